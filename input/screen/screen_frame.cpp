// The frames and header, title line and status box of kovaip's screen.
#include "input/screen/screen_frame.h"

#include "common/fixed_format.h"
#include "toolkit/interaction/screen_frame.h"

namespace kova::input {
namespace {

// Indexed by CodeOf(ElementType) without a range check, so the order must follow those codes and a
// new element type needs its name here.
const char* const kTypeNames[] = {"UNDEFINED",  "TRUSS",      "BEAM",
                                  "PLN STRESS", "PLN STRAIN", "AXISYMMETR"};

}  // namespace

void DrawTitle(InputState& state) {
  Platform& p = state.platform();
  const int y = state.ui.layout.titleY;
  // Writing the old title again in the background colour erases it, so OldTitle must be exactly
  // the text on the screen. It is updated only after the new title is drawn.
  state.colour(kBackground);
  p.outtextxy(0, y, state.model.OldTitle);
  state.colour(kTextColour);
  p.outtextxy(0, y, state.model.Title);
  state.model.OldTitle = state.model.Title;
}

void DrawScreenFrame(InputState& state) {
  DrawFrames(state.ui);
  DrawTitle(state);
  DrawHeader(state.ui, "INPUT PROCESSOR");
}

std::array<std::string, kStatusLines> StatusTexts(const ModelStore& m) {
  return {kTypeNames[CodeOf(m.ElementType)],
          "ELEMENT ",
          "# NODES " + FormatInteger(m.MaxNode, 3),
          "# ELEMS " + FormatInteger(m.ElementCount, 3),
          "# MATLS " + FormatInteger(m.MaterialCount, 3),
          "CUR MATL " + FormatInteger(m.CurrentMaterial, 2)};
}

// The texts must be those now shown, at the same positions, or remains stay visible.
void EraseStatusTexts(InputState& state, const std::array<std::string, kStatusLines>& texts) {
  const Layout& l = state.ui.layout;
  state.colour(kBackground);
  for (int k = 0; k < kStatusLines; ++k) {
    state.platform().outtextxy(l.statusX, l.statusY + k * l.lineStep,
                               texts[static_cast<std::size_t>(k)]);
  }
}

void UpdateStatus(InputState& state) {
  const Layout& l = state.ui.layout;
  // Erase first, then replace StatusText: it is the only record here of what the box shows. When a
  // count goes from 9 to 10, the old line has to be wiped with its 9.
  EraseStatusTexts(state, state.model.StatusText);
  state.model.StatusText = StatusTexts(state.model);
  state.colour(kMenuColour);
  for (int k = 0; k < kStatusLines; ++k) {
    state.platform().outtextxy(l.statusX, l.statusY + k * l.lineStep,
                               state.model.StatusText[static_cast<std::size_t>(k)]);
  }
  state.colour(kTextColour);
}

}  // namespace kova::input

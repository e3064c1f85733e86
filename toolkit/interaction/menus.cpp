// Function-key menus in the menu column.
#include "toolkit/interaction/menus.h"

namespace kova {
namespace {

constexpr const char* kSelectA = "SELECT A";
constexpr const char* kFunctionKey = "FUNCTION KEY";
constexpr int kLabelX = 1;
constexpr int kPromptX = 5;

// Draws and also erases: a second call with the same labels in colour entry 0 covers the texts of
// the first, so labels and layout must stay unchanged between the two.
void drawMenu(Ui& ui, const MenuLabels& labels, int labelColour, int promptColour) {
  Platform& p = ui.platform;
  p.setcolor(labelColour);
  for (std::size_t k = 0; k < labels.size(); ++k) {
    const int y = ui.layout.menuLabelY + static_cast<int>(k) * ui.layout.lineStep;
    p.outtextxy(kLabelX, y, labels[k]);
  }
  p.setcolor(promptColour);
  p.outtextxy(kPromptX, ui.layout.message1Y, kSelectA);
  p.outtextxy(kPromptX, ui.layout.message2Y, kFunctionKey);
}

}  // namespace

std::uint16_t SelectFunctionKey(Ui& ui, const MenuLabels& labels, std::uint16_t highest) {
  drawMenu(ui, labels, ui.colours[11], ui.colours[12]);
  const std::uint16_t key = ReadFunctionKey(ui, 1, highest);
  drawMenu(ui, labels, ui.colours[0], ui.colours[0]);
  ui.platform.setcolor(ui.colours[15]);
  return key;
}

std::uint16_t ReadFunctionKey(Ui& ui, std::uint16_t lowest, std::uint16_t highest) {
  for (;;) {
    // An extended key arrives as 0 followed by its scan code; a nonzero value is an ordinary key,
    // which goes to the hook and leaves the menu waiting.
    if (const int key = ui.platform.readkey(); key != 0) {
      if (ui.menuHooks.otherKey) ui.menuHooks.otherKey(key);
      continue;
    }
    // F1 to F10 have scan codes 59 to 68, giving 1 to 10. A smaller code wraps around, 30 becoming
    // 65508, and so fails the upper bound.
    const auto k = static_cast<std::uint16_t>(ui.platform.readkey() - 58);
    if ((lowest <= k && k <= highest) || k == 10) {
      if (ui.menuHooks.chosen) ui.menuHooks.chosen();
      return k;
    }
  }
}

}  // namespace kova

// ELEM TYPE, MATL PROP and SELEC MATL.
#include "input/commands/type_and_materials.h"

#include "common/fixed_format.h"
#include "input/editing/model_edits.h"
#include "input/screen/model_steps.h"
#include "input/screen/screen_frame.h"
#include "toolkit/interaction/answers.h"
#include "toolkit/interaction/input_line.h"
#include "toolkit/interaction/menus.h"
#include "toolkit/interaction/parsers.h"

namespace kova::input {
namespace {

bool isPlane(ElementType type) {
  return type == ElementType::kPlaneStress || type == ElementType::kPlaneStrain;
}

constexpr const char* kSelectTypeFirst = "SELECT ELEMENT TYPE FIRST";

// A value of a material query: blank or minus, d.dd, E, sign, two digits.
std::string queryValue(double value) {
  // Nine characters hold the whole form: 30000000 gives " 3.00E+07" and -0.25 gives "-2.50E-01".
  return FormatScientific(value, 9, 2);
}

}  // namespace

const Menu<ElementType> kElementTypeMenu{5,
                                         {{1, "F1 TRUSS     ", ElementType::kTruss},
                                          {2, "F2 BEAM      ", ElementType::kBeam},
                                          {3, "F3 PLN STRESS", ElementType::kPlaneStress},
                                          {4, "F4 PLN STRAIN", ElementType::kPlaneStrain},
                                          {5, "F5 AXISYMMETR", ElementType::kAxisymmetric}}};
const Menu<MaterialAction> kMaterialMenu{2,
                                         {{1, "F1 INPUT     ", MaterialAction::kInput},
                                          {2, "F2 QUERY     ", MaterialAction::kQuery},
                                          {10, "F10 PREV MENU"}}};

void SelectElementType(InputState& state) {
  ModelStore& m = state.model;
  Ui& ui = state.ui;
  if (m.ElementType != ElementType::kNone) {
    ShowMessage(ui, "ELEMENT TYPE ALREADY SELECTED");
    if (!IsYes(InputLine(ui, "OK TO CHANGE (Y or N) "))) return;
  }
  for (;;) {
    const std::uint16_t key = kElementTypeMenu.select(ui);
    // Read after the menu, which may have undone or redone a step.
    const ElementType current = m.ElementType;
    const ElementType chosen = kElementTypeMenu.command(key);
    if (chosen == ElementType::kNone) continue;  // F10 does not leave this menu
    if (chosen == ElementType::kBeam && current == ElementType::kTruss) {
      ShowMessage(ui, "REENTER ALL MATERIAL PROPERTY SETS PREVIOUSLY ENTERED");
      ShowMessage(ui, "AND ADD ANY ROTATION BOUNDARY RESTRAINTS NEEDED FOR A BEAM MODEL");
    }
    const bool crosses = (IsTwoNodeType(current) && IsQuadrilateralType(chosen)) ||
                         (IsQuadrilateralType(current) && IsTwoNodeType(chosen));
    if (m.ElementCount > 0 && crosses) {
      ShowMessage(ui, "ILLEGAL ELEMENT CHANGE WITH ELEMENTS ALREADY DEFINED");
      continue;
    }
    if (current == ElementType::kAxisymmetric && isPlane(chosen)) {
      ShowMessage(ui, "THE AXISYMMETRIC SOLID MODEL HAS BECOME A 2-D PLANE MODEL");
    }
    if (isPlane(current) && chosen == ElementType::kAxisymmetric) {
      ShowMessage(ui, "THE 2-D PLANE MODEL HAS BECOME AN AXISYMMETRIC SOLID MODEL");
    }
    SetElementType(m, chosen);
    RecordStep(state, "ELEMENT TYPE SET TO " + StatusTexts(m)[0]);
    return;
  }
}

std::string MaterialQueryText(ElementType elementType, const MaterialSet& set) {
  const auto& v = set.value;
  if (elementType == ElementType::kTruss) {
    return "E = " + queryValue(v[0]) + ",  A = " + queryValue(v[1]);
  }
  if (elementType == ElementType::kBeam) {
    return "E = " + queryValue(v[0]) + ",  A = " + queryValue(v[1]) + ",  I = " + queryValue(v[2]) +
           ",  c = " + queryValue(v[3]);
  }
  return "E = " + queryValue(v[0]) + ",  Nu = " + queryValue(v[1]);
}

void MaterialProperties(InputState& state) {
  ModelStore& m = state.model;
  Ui& ui = state.ui;
  if (m.ElementType == ElementType::kNone) {
    ShowMessage(ui, kSelectTypeFirst);
    return;
  }
  for (;;) {
    const MaterialAction action = kMaterialMenu.command(kMaterialMenu.select(ui));
    if (action == MaterialAction::kNone) return;
    // An undo at the menu may have taken the element type back.
    if (m.ElementType == ElementType::kNone) {
      ShowMessage(ui, kSelectTypeFirst);
      return;
    }
    const std::string number = InputLine(ui, "ENTER MATERIAL SET NUMBER # ");
    if (number.empty()) continue;
    const auto set = ParseWholeInteger(number);
    if (!set) {
      ShowMessage(ui, InputErrorText(number));
      continue;
    }
    if (*set < 1 || *set > kMaxMaterials) {
      ShowMessage(ui, "MATERIAL # " + number + " IS OUTSIDE ALLOWABLE RANGE");
      continue;
    }
    const int n = static_cast<int>(*set);
    if (action == MaterialAction::kQuery) {
      ShowMessage(ui, MaterialQueryText(m.ElementType, m.Materials[n]));
      continue;
    }
    const bool beam = m.ElementType == ElementType::kBeam;
    const std::string constants =
        m.ElementType == ElementType::kTruss ? "E, A " : (beam ? "E, A, I, c " : "E, Nu ");
    const std::string answer =
        InputLine(ui, "ENTER " + constants + " FOR MATERIAL # " + std::to_string(n) + " = ");
    if (answer.empty()) continue;
    MaterialSet values;
    if (beam) {
      const FourReals r = ParseFourReals(answer);
      if (!r.ok()) {
        ShowMessage(ui, InputErrorText(answer));
        continue;
      }
      values.value = {r.value[0], r.value[1], r.value[2], r.value[3]};
    } else {
      const TwoReals r = ParseTwoReals(answer);
      if (!r.ok()) {
        ShowMessage(ui, InputErrorText(answer));
        continue;
      }
      values.value = {r.value1, r.value2, 0, 0};
    }
    m.Materials[n] = values;
    if (m.MaterialCount < n) m.MaterialCount = static_cast<std::int16_t>(n);
    for (int k = 1; k <= m.MaterialCount; ++k) {
      if (m.Materials[k].E() == 0)
        ShowMessage(ui, "MATL SET # " + std::to_string(k) + " IS UNDEFINED");
    }
    UpdateStatus(state);
    RecordStep(state, "MATERIAL SET " + std::to_string(n) + " ENTERED");
  }
}

std::string AskCurrentMaterial(InputState& state) {
  for (;;) {
    const std::string answer = InputLine(state.ui, "ENTER MATERIAL SET NUMBER #");
    // Enter alone asks again, so the question ends only with a number in range.
    if (answer.empty()) continue;
    const auto set = ParseWholeInteger(answer);
    if (!set) {
      ShowMessage(state.ui, InputErrorText(answer));
      continue;
    }
    if (*set < 1 || *set > kMaxMaterials) {
      ShowMessage(state.ui, "MATERIAL # " + answer + " OUTSIDE ALLOWABLE RANGE");
      continue;
    }
    state.model.CurrentMaterial = static_cast<std::int16_t>(*set);
    return answer;
  }
}

void SelectCurrentMaterial(InputState& state) {
  ModelStore& m = state.model;
  if (m.MaterialCount <= 1) {
    ShowMessage(state.ui, "MULTIPLE MATL SETS NOT DEFINED");
    return;
  }
  const std::string answer = AskCurrentMaterial(state);
  ShowMessage(state.ui, "Elements defined next will have material type " + answer);
  // The question checks only against kMaxMaterials. With 2 sets entered, an answer of 5 gets
  // through it and falls back to set 1 here.
  if (m.CurrentMaterial > m.MaterialCount) {
    ShowMessage(state.ui, "UNDEFINED MATERIAL");
    m.CurrentMaterial = 1;
  }
  UpdateStatus(state);
  RecordStep(state, "CURRENT MATERIAL SET TO " + std::to_string(m.CurrentMaterial));
}

}  // namespace kova::input

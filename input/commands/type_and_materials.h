// ELEM TYPE, MATL PROP and SELEC MATL: the model's element type, its material property sets and
// the material given to elements defined next.
#pragma once

#include <string>

#include "input/screen/input_state.h"

namespace kova::input {

// The element type menu: each key chooses the element type of its code. F10 does not leave it.
extern const Menu<ElementType> kElementTypeMenu;
// What a key of the material menu does with the set number asked next.
enum class MaterialAction { kNone, kInput, kQuery };
extern const Menu<MaterialAction> kMaterialMenu;

// The element type menu and its checks; the caller runs UpdateStatus afterwards.
void SelectElementType(InputState& state);
// The material menu: input and query of material sets.
void MaterialProperties(InputState& state);
// SELEC MATL: the material set of elements defined next.
void SelectCurrentMaterial(InputState& state);
// The question of SELEC MATL alone ("ENTER MATERIAL SET NUMBER #", asked until it gives a set
// number 1 to 10): sets CurrentMaterial and returns the answer as typed.
std::string AskCurrentMaterial(InputState& state);

// The query text of a material set for the model's element type.
std::string MaterialQueryText(ElementType elementType, const MaterialSet& set);

}  // namespace kova::input

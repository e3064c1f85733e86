// Beam element groups: two-node plane frame members with axial and bending stiffness.
#pragma once

#include "analysis/elements/element_family.h"

namespace kova {

extern const ElementFamily kBeamFamily;

}  // namespace kova

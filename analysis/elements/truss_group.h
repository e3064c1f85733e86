// Truss element groups: two-node bars with axial force only, plane or spatial.
#pragma once

#include "analysis/elements/element_family.h"

namespace kova {

extern const ElementFamily kTrussFamily;

}  // namespace kova

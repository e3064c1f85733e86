// Quadrilateral element groups: plane stress, plane strain and axisymmetric four-node elements.
#pragma once

#include "analysis/elements/element_family.h"

namespace kova {

extern const ElementFamily kQuadFamily;

}  // namespace kova

// What a run keeps of its model beside the storage pool for the sections behind the element
// groups: every group's element nodes and, for bars and beams, their ends and materials (kept
// as the groups are read), the load case numbers, and the sections as read and checked, turned
// into the loads of each load case and combination.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "analysis/run/member_loading.h"
#include "common/element_types.h"
#include "common/frame_sections.h"

namespace kova {

// One element group as the sections see it.
struct ModelGroup {
  ElementType type = ElementType::kTruss;
  std::int32_t elementCount = 0;
  int nodesPerElement = 2;
  std::vector<std::int32_t> nodes;  // nodesPerElement per element, in order
  // Two-node groups only: each element's ends (xI, yI, xJ, yJ) and material set, and the sets'
  // constants (E, A and, for beams, I and c).
  std::vector<std::array<double, 4>> ends;
  std::vector<std::int32_t> materialOf;
  std::vector<std::array<double, 4>> materials;  // index set - 1
  // Beam groups: bit 1 a hinge at node I, bit 2 at node J; empty when no end is released.
  std::vector<std::uint8_t> hinges;

  std::int32_t Node(std::int32_t element, int i) const {
    return nodes[static_cast<std::size_t>(element - 1) * static_cast<std::size_t>(nodesPerElement) +
                 static_cast<std::size_t>(i)];
  }
  bool HingeAt(std::int32_t element, int end) const {
    return !hinges.empty() && (hinges[static_cast<std::size_t>(element - 1)] & (1 << end)) != 0;
  }
};

// A degree of freedom of a node: dof 1 X, 2 Y, 3 Z.
using NodeDof = std::pair<std::int32_t, int>;

// The loads the sections add to one load case or combination.
struct SectionLoads {
  // Per group (index group - 1): the loads along each loaded member, in its local axes.
  std::vector<std::map<std::int32_t, MemberLoading>> members;
  // Per group: the self-weight's force per unit volume (gX, gY times the density).
  std::vector<std::array<double, 2>> weight;
  // The prescribed displacements of fixed degrees of freedom.
  std::map<NodeDof, double> settlements;

  bool Empty() const;
  // Adds `factor` times `other` (a term of a combination).
  void AddScaled(const SectionLoads& other, double factor);
};

struct FrameModel {
  FrameSections sections;
  // The nodes' coordinates, for the moments about the origin.
  std::vector<double> nodeX, nodeY;
  // Springs summed by degree of freedom.
  std::map<NodeDof, double> springs;
  // Rotations no member end holds any more (every end at the node released, no spring, not
  // fixed): they drop out and list as 0.
  std::vector<std::int32_t> droppedRotations;
  // Per load case in file order, then per combination in file order.
  std::vector<SectionLoads> cases, combinations;
  // Each combination's terms: the index in file order of the load case, and its factor.
  std::vector<std::vector<std::pair<std::size_t, double>>> combinationTerms;
};

}  // namespace kova

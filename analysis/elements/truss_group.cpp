// Truss element groups: two-node bars with axial force only, plane or spatial.
#include "analysis/elements/truss_group.h"

#include <ostream>

#include "analysis/elements/frame_loads.h"
#include "analysis/elements/truss_element.h"
#include "analysis/run/finite_checks.h"
#include "common/fixed_format.h"

namespace kova {
namespace {

// The arrays of a truss group's blocks.
struct TrussArrays : GroupLocations {
  TrussArrays(const GroupHeader& g, const GroupBlocks& b) : GroupLocations(g, b, 6) {}
  double& Modulus(std::int32_t s) const { return blocks.reals(2 * (s - 1) + 1); }
  double& Area(std::int32_t s) const { return blocks.reals(2 * (s - 1) + 2); }
  // X, Y, Z of node I (i = 1 to 3), then of node J (i = 4 to 6).
  double& Coordinate(std::int32_t k, int i) const {
    // With 3 material sets, element 2 starts at 2 * 3 + 6 * 1 + 1 = 13, behind six material
    // constants and the first element's coordinates.
    return blocks.reals(2 * group.materialCount + 6 * (k - 1) + i);
  }
  const double* Coordinates(std::int32_t k) const { return &Coordinate(k, 1); }
};

void input(Analysis& a, const GroupHeader& group) {
  const std::int64_t n = group.elementCount, m = group.materialCount;
  // The integers hold six equation numbers and a material set for each element; the reals hold two
  // constants a set and six coordinates an element.
  const GroupBlocks blocks = StartGroup(a, group, 7 * n, 2 * m + 6 * n, true);
  const TrussArrays t(group, blocks);

  ReadMaterialSets(
      a, group, " TRUSS ELEMENTS IN THIS GROUP", "SET #        MODULUS           AREA\n",
      [&](const MaterialRecord& r) {
        a.listing << Integer(r.set, 5) << Scientific(r.constants[0], 15, 3)
                  << Scientific(r.constants[1], 15, 3) << '\n';
      },
      [&](const MaterialRecord& r) {
        t.Modulus(r.set) = r.constants[0];
        t.Area(r.set) = r.constants[1];
      });

  ReadMemberElements(a, t, "", [&](std::int32_t k, std::int32_t ni, std::int32_t nj) {
    t.Coordinate(k, 1) = a.X(ni);
    t.Coordinate(k, 2) = a.Y(ni);
    t.Coordinate(k, 3) = a.Z(ni);
    t.Coordinate(k, 4) = a.X(nj);
    t.Coordinate(k, 5) = a.Y(nj);
    t.Coordinate(k, 6) = a.Z(nj);
  });
  StoreGroup(a, group, blocks, 0);
}

void matrices(const GroupHeader& group, const GroupBlocks& blocks, const ModelGroup&,
              const ElementMatrixVisit& visit) {
  const TrussArrays t(group, blocks);
  VisitGroupMatrices(t, visit, [&](std::int32_t k, double* packed) {
    const std::int32_t s = t.Material(k);
    // A false return means that `packed` was not filled, so a bar of zero length is turned over to
    // ZeroLengthElement by its number.
    if (!TrussStiffnessMatrix(t.Coordinates(k), t.Modulus(s), t.Area(s), packed)) {
      ZeroLengthElement(k);
    }
  });
}

void results(Analysis& a, const GroupHeader& group, const GroupBlocks& blocks,
             const PoolArray<double>& u) {
  const TrussArrays t(group, blocks);
  a.listing << "\n S T R E S S E S  I N  T R U S S  E L E M E N T \n"
            << " G R O U P" << Integer(group.number, 4) << '\n'
            << "ELEM #     FORCE         STRESS\n\n";
  for (std::int32_t k = 1; k <= group.elementCount; ++k) {
    const std::int32_t s = t.Material(k);
    double displacement[6];
    bool used[6];
    ElementDisplacements(t, k, u, displacement, used);
    double force = 0, stress = 0;
    // Without section loads the stress follows from the solved displacements alone. writeResults
    // sets this pointer for the case or combination being written and clears it afterwards.
    if (a.reportedLoads == nullptr) {
      stress = TrussStress(t.Coordinates(k), t.Modulus(s), displacement, used);
      force = t.Area(s) * stress;
    } else {
      // The settled ends move the bar; its free strain is held back by its ends.
      const ModelGroup& model = a.groups[static_cast<std::size_t>(group.number - 1)];
      // Has to come before TrussStress, which reads both arrays; 3 is the number of directions at
      // a node.
      AddSettledValues(a.reportedLoads, model, k, 3, displacement, used);
      stress = TrussStress(t.Coordinates(k), t.Modulus(s), displacement, used);
      const MemberLoading loading =
          LoadingOf(a, static_cast<std::size_t>(group.number - 1), k, *a.reportedLoads);
      if (!loading.Empty()) {
        double fixedEnd[6];
        FixedEndForces(model, k, loading, fixedEnd);
        // The fixed-end force becomes a stress before it is taken off. With a stress of 100, an
        // area of 2 and fixedEnd[0] = 50, the bar is left with 75.
        stress -= fixedEnd[0] / t.Area(s);
      }
      // Worked out after the correction, so that the listed force and stress still agree: 2 * 75 =
      // 150 in the same example.
      force = t.Area(s) * stress;
    }
    const double values[2] = {force, stress};
    // Both values are checked before either reaches the listing or the nodal values file.
    CheckElementResults(group, k, values, 2);
    a.listing << Integer(k, 6) << Scientific(force, 15, 3) << Scientific(stress, 15, 3) << '\n';
    a.nodalValues << Scientific(force, 11, 3) << Scientific(stress, 11, 3) << '\n';
  }
}

void motion(const GroupHeader& group, const GroupBlocks& blocks, const ModelGroup&,
            const PoolArray<double>& u, MotionMeasure& measure) {
  const TrussArrays t(group, blocks);
  for (std::int32_t k = 1; k <= group.elementCount; ++k) {
    const std::int32_t s = t.Material(k);
    double displacement[6];
    bool used[6];
    ElementDisplacements(t, k, u, displacement, used);
    // A zero modulus or a zero area makes the product 0. Such a bar adds no elongation to the
    // measure, while its displacements still count.
    const bool stiff = t.Modulus(s) * t.Area(s) != 0;
    measure.Add(stiff ? TrussElongation(t.Coordinates(k), displacement) : 0,
                LargestMagnitude(displacement, 6));
  }
}

}  // namespace

// The null last entry stands where the quadrilateral family has its body load function, so code
// that uses this entry must allow for null.
const ElementFamily kTrussFamily{6, input, matrices, results, motion, nullptr};

}  // namespace kova

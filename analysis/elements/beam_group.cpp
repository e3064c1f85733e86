// Beam element groups: two-node plane frame members with axial and bending stiffness.
#include "analysis/elements/beam_group.h"

#include <algorithm>
#include <cmath>
#include <ostream>

#include "analysis/elements/beam_element.h"
#include "analysis/elements/frame_loads.h"
#include "analysis/run/finite_checks.h"
#include "common/fixed_format.h"

namespace kova {
namespace {

// Supplies the beam family's phases, which kBeamFamily collects at the end. Input copies material
// constants and end coordinates into the group's real block and stores it; the later phases view a
// loaded block through BeamArrays and recompute the member factors from it. Members with a hinge
// at either end take their matrix, and with reported loads their end forces, from a condensed
// stiffness instead of the plain formulas. The results phase also needs working space directly
// behind the real block.
struct BeamArrays : GroupLocations {
  BeamArrays(const GroupHeader& g, const GroupBlocks& b) : GroupLocations(g, b, 6) {}
  // E, A, I, c of set s for i = 1 to 4.
  double& Constant(std::int32_t s, int i) const { return blocks.reals(4 * (s - 1) + i); }
  // xI, yI, xJ, yJ for i = 1 to 4.
  double& Coordinate(std::int32_t k, int i) const {
    // The coordinates follow the constants of all sets. With 2 sets, xI of element 3 is at 4 * 2 +
    // 4 * 2 + 1 = 17.
    return blocks.reals(4 * group.materialCount + 4 * (k - 1) + i);
  }
};

// The factors of element k; ERROR 8 for an element of zero length.
BeamFactors factorsOf(const BeamArrays& b, std::int32_t k) {
  const std::int32_t set = b.Material(k);
  BeamFactors g;
  if (!BeamFactorsOf(b.Coordinate(k, 1), b.Coordinate(k, 2), b.Coordinate(k, 3), b.Coordinate(k, 4),
                     b.Constant(set, 1), b.Constant(set, 2), b.Constant(set, 3), g)) {
    ZeroLengthElement(k);
  }
  return g;
}

void input(Analysis& a, const GroupHeader& group) {
  const std::int64_t n = group.elementCount, m = group.materialCount;
  // The real size must agree with BeamArrays: four constants per set, then four coordinates per
  // element.
  const GroupBlocks blocks = StartGroup(a, group, 7 * n, 4 * m + 4 * n, false);
  const BeamArrays b(group, blocks);

  ReadMaterialSets(
      a, group, " BEAM ELEMENTS IN THIS GROUP",
      "SET   MODULUS   AREA  MOM. OF INER.  DIST. TO N.A.\n"
      " #       E         A           I          C \n",
      [&](const MaterialRecord& r) {
        a.listing << Integer(r.set, 2);
        for (double value : r.constants) a.listing << Scientific(value, 11, 3);
        a.listing << '\n';
      },
      [&](const MaterialRecord& r) {
        // Constants count from 1 in the block but from 0 in the record.
        for (int c = 1; c <= 4; ++c) b.Constant(r.set, c) = r.constants[c - 1];
      });

  // The coordinates are copied into the block so that factorsOf can work from it alone, without
  // looking up nodes.
  ReadMemberElements(a, b, "\n", [&](std::int32_t k, std::int32_t ni, std::int32_t nj) {
    b.Coordinate(k, 1) = a.X(ni);
    b.Coordinate(k, 2) = a.Y(ni);
    b.Coordinate(k, 3) = a.X(nj);
    b.Coordinate(k, 4) = a.Y(nj);
  });
  // The solution phases need 4 reals per element beyond the blocks for the end forces.
  StoreGroup(a, group, blocks, 4 * n);
}

bool released(const ModelGroup& model, std::int32_t k) {
  return model.HingeAt(k, 0) || model.HingeAt(k, 1);
}

void matrices(const GroupHeader& group, const GroupBlocks& blocks, const ModelGroup& model,
              const ElementMatrixVisit& visit) {
  const BeamArrays b(group, blocks);
  VisitGroupMatrices(b, visit, [&](std::int32_t k, double* packed) {
    // Computed before the branch although the released case does not use it, so a zero-length
    // member is reported whether or not it has hinges.
    const BeamFactors g = factorsOf(b, k);
    if (released(model, k)) {
      ReleasedBeamMatrix(model, k, packed);
    } else {
      BeamStiffnessMatrix(g, packed);
    }
  });
}

// The end forces of a member with a released end: its condensed stiffness times its end
// displacements.
BeamEndForces releasedEndForces(const ModelGroup& model, std::int32_t k, const double d[6]) {
  // The condensed stiffness is in member axes, so the global displacements are turned into them
  // before multiplying.
  const MemberAxes axes = AxesOf(model, k);
  const LocalMatrix stiffness = ReleasedLocalStiffness(model, k);
  double local[6], f[6] = {0, 0, 0, 0, 0, 0};
  ToLocal(d, axes.c, axes.s, local);
  for (int i = 0; i < 6; ++i) {
    for (int j = 0; j < 6; ++j) f[i] += stiffness.k[i][j] * local[j];
  }
  BeamEndForces forces;
  forces.axial = f[0];
  forces.shear = f[1];
  forces.momentI = f[2];
  forces.momentJ = f[5];
  return forces;
}

// The end forces of member k: its stiffness part and, with sections, its fixed-end forces.
BeamEndForces endForcesOf(Analysis& a, const BeamArrays& b, std::int32_t k, const BeamFactors& g,
                          double d[6], bool used[6]) {
  // Without reported loads the plain formula is the whole answer, and neither a.groups nor any
  // member loading is consulted.
  if (a.reportedLoads == nullptr) return BeamEndForcesOf(g, d);
  // Group numbers start at 1, the entries of a.groups at 0.
  const std::size_t index = static_cast<std::size_t>(b.group.number - 1);
  const ModelGroup& model = a.groups[index];
  // Must come before the forces are computed, since both force routines work from `d`.
  AddSettledValues(a.reportedLoads, model, k, 3, d, used);
  BeamEndForces f = released(model, k) ? releasedEndForces(model, k, d) : BeamEndForcesOf(g, d);
  const MemberLoading loading = LoadingOf(a, index, k, *a.reportedLoads);
  if (!loading.Empty()) {
    double fixedEnd[6];
    FixedEndForces(model, k, loading, fixedEnd);
    // Fixed-end forces are added to the stiffness part after it is complete. They use the same six
    // positions as the condensed forces, so entries 0, 1, 2 and 5 are taken here too.
    f.axial += fixedEnd[0];
    f.shear += fixedEnd[1];
    f.momentI += fixedEnd[2];
    f.momentJ += fixedEnd[5];
  }
  return f;
}

// The end forces of every element, kept in `work` until the force table is written, and the
// stress table with its nodal values lines.
void stressTable(Analysis& a, const BeamArrays& b, const PoolArray<double>& u,
                 PoolArray<double>& work) {
  const GroupHeader& group = b.group;
  a.listing << "\nS T R E S S E S   I N    B E A M    E L E M E N T\n"
            << " G R O U P " << Integer(group.number, 4) << '\n'
            << "ELEM      AXIAL      FLEXURE STRESS     AVG SHEAR\n"
            << "   #     STRESS     NODE I     NODE J     STRESS\n";
  for (std::int32_t k = 1; k <= group.elementCount; ++k) {
    const BeamFactors g = factorsOf(b, k);
    double d[6];
    bool used[6];
    ElementDisplacements(b, k, u, d, used);
    const BeamEndForces f = endForcesOf(a, b, k, g, d, used);
    // Four words per element, in the column order of the force table that `results` prints:
    // element 3 uses words 9 to 12.
    work(4 * (k - 1) + 1) = f.axial;
    work(4 * (k - 1) + 2) = f.momentI;
    work(4 * (k - 1) + 3) = f.momentJ;
    work(4 * (k - 1) + 4) = f.shear;

    const std::int32_t set = b.Material(k);
    const BeamStresses st =
        BeamStressesOf(f, b.Constant(set, 2), b.Constant(set, 3), b.Constant(set, 4));
    const double stresses[4] = {st.axial, st.flexureI, st.flexureJ, st.shear};
    const double values[8] = {f.axial,     f.momentI,   f.momentJ,   f.shear,
                              stresses[0], stresses[1], stresses[2], stresses[3]};
    // Forces and stresses are checked together before this element's stress line is written, and
    // before the force table is begun.
    CheckElementResults(group, k, values, 8);
    a.listing << Integer(k, 4);
    for (double value : stresses) a.listing << Scientific(value, 11, 2);
    a.listing << '\n';
    for (double value : stresses) a.nodalValues << Scientific(value, 11, 3);
    a.nodalValues << '\n';
  }
}

void results(Analysis& a, const GroupHeader& group, const GroupBlocks& blocks,
             const PoolArray<double>& u) {
  const BeamArrays b(group, blocks);
  // The work area starts at the first word after the real block, because the constants and
  // coordinates are still read while it fills. With 10 elements and 1 set it is the 40 words after
  // the block's 44. Input announces this space through the work size it gives StoreGroup.
  PoolArray<double> work = a.pool.Reals(blocks.reals.start() + blocks.reals.size(),
                                        4 * std::int64_t{group.elementCount});
  stressTable(a, b, u, work);
  a.listing << "\n F O R C E S    I N     B E A M    E L E M E N T\n"
            << " G R O U P \n"
            << "ELEM      AXIAL         MOMENT AT     TRAN. SHEAR\n"
            << "   #      FORCE     NODE I     NODE J      FORCE\n";
  for (std::int32_t k = 1; k <= group.elementCount; ++k) {
    a.listing << Integer(k, 4);
    for (int i = 1; i <= 4; ++i) a.listing << Scientific(work(4 * (k - 1) + i), 11, 2);
    a.listing << '\n';
  }
}

void motion(const GroupHeader& group, const GroupBlocks& blocks, const ModelGroup& model,
            const PoolArray<double>& u, MotionMeasure& measure) {
  const BeamArrays b(group, blocks);
  for (std::int32_t k = 1; k <= group.elementCount; ++k) {
    const BeamFactors g = factorsOf(b, k);
    double d[6];
    bool used[6];
    ElementDisplacements(b, k, u, d, used);
    const std::int32_t set = b.Material(k);
    // A member with EA = 0 has no axial stiffness, so a change of length does not count as
    // deformation; EI = 0 rules out bending likewise.
    const bool axial = b.Constant(set, 1) * b.Constant(set, 2) != 0;
    bool bending = b.Constant(set, 1) * b.Constant(set, 3) != 0;
    // A released end turns apart from its node: its rotation bends the member no more. With
    // both ends released the member is a bar.
    if (model.HingeAt(k, 0) && model.HingeAt(k, 1)) bending = false;
    // The chord's rotation is the difference in transverse displacement over the length. Putting
    // it in place of a released end's rotation makes that end's term in BeamDeformation zero,
    // while an end still held keeps its own.
    const double chord = (g.c * (d[4] - d[1]) - g.s * (d[3] - d[0])) / g.length;
    if (model.HingeAt(k, 0)) d[2] = chord;
    if (model.HingeAt(k, 1)) d[5] = chord;
    // Rotations are multiplied by the length so that they compare with translations: 0.01 on a
    // member of length 4 counts as 0.04. The released ends' replaced rotations are the ones used
    // here.
    const double size =
        std::max({LargestMagnitude(d, 2), LargestMagnitude(d + 3, 2),
                  std::fabs(d[2]) * g.length, std::fabs(d[5]) * g.length});
    measure.Add(BeamDeformation(g, d, axial, bending), size);
  }
}

}  // namespace

// The entries are positional, so their order must follow ElementFamily. The 6 is the length of an
// element's location vector and must equal the one BeamArrays passes to GroupLocations.
const ElementFamily kBeamFamily{6, input, matrices, results, motion, nullptr};

}  // namespace kova

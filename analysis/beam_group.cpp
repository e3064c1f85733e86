// Beam element groups: two-node plane frame members with axial and bending stiffness.
#include "analysis/beam_group.h"

#include <ostream>

#include "analysis/beam_element.h"
#include "analysis/error_stop.h"
#include "analysis/finite_checks.h"
#include "analysis/reactions.h"
#include "analysis/skyline.h"
#include "common/fixed_format.h"

namespace kova {
namespace {

// Carries beam groups from input to results by way of an integer and a real block per group.
// BeamGroupInput fills the blocks and passes them to StoreGroup; the stiffness and result
// functions take such blocks and read them through BeamArrays, which holds only references and
// index arithmetic, so the header and blocks must outlive it. Stiffness factors are not stored:
// factorsOf derives them anew from the coordinates and the material set. Indices start at 1: with
// 10 elements and 2 sets, the material of element 3 is integer 63 and its xI is real 17.
struct BeamArrays {
  BeamArrays(const GroupHeader& g, const GroupBlocks& b) : group(g), blocks(b) {}
  const GroupHeader& group;
  const GroupBlocks& blocks;
  std::int32_t& Location(std::int32_t k, int i) const { return blocks.ints(6 * (k - 1) + i); }
  std::int32_t& Material(std::int32_t k) const { return blocks.ints(6 * group.elementCount + k); }
  // E, A, I, c of set s for i = 1 to 4.
  double& Constant(std::int32_t s, int i) const { return blocks.reals(4 * (s - 1) + i); }
  // xI, yI, xJ, yJ for i = 1 to 4.
  double& Coordinate(std::int32_t k, int i) const {
    return blocks.reals(4 * group.materialCount + 4 * (k - 1) + i);
  }
};

// The factors of element k; ERROR 8 for an element of zero length.
BeamFactors factorsOf(const BeamArrays& b, std::int32_t k) {
  const std::int32_t set = b.Material(k);
  BeamFactors g;
  if (!BeamFactorsOf(b.Coordinate(k, 1), b.Coordinate(k, 2), b.Coordinate(k, 3), b.Coordinate(k, 4),
                     b.Constant(set, 1), b.Constant(set, 2), b.Constant(set, 3), g)) {
    // BeamGroupInput does not test the length, so coincident nodes stop the run only when the
    // element's factors are first needed.
    ErrorStop stop;
    stop.listing = {" ERROR 8 - YOU HAVE A ZERO LENGTH ELEMENT #" + FormatInteger(k, 4)};
    stop.console = stop.listing;
    throw stop;
  }
  return g;
}

}  // namespace

void BeamGroupInput(Analysis& a, const GroupHeader& group) {
  const std::int64_t n = group.elementCount, m = group.materialCount;
  // Per element 6 equation numbers and a material number; 4 reals per material set, then 4 per
  // element. For 10 elements and 2 sets that is 70 integers and 48 reals.
  const GroupBlocks blocks = AllocateGroup(a, 7 * n, 4 * m + 4 * n);
  const BeamArrays b(group, blocks);
  WriteMeshNodes(a, group, false);

  a.listing << Integer(n, 5) << " BEAM ELEMENTS IN THIS GROUP\n"
            << Integer(m, 5) << " MATERIAL PROPERTY SET(S) IN THIS GROUP\n"
            << "\nMATERIAL PROPERTIES\n"
            << "SET   MODULUS   AREA  MOM. OF INER.  DIST. TO N.A.\n"
            << " #       E         A           I          C \n";
  MaterialRecord record;
  for (std::int64_t i = 1; i <= m; ++i) {
    a.input->ReadMaterial(record, group.elementType);
    a.listing << Integer(record.set, 2);
    for (double value : record.constants) a.listing << Scientific(value, 11, 3);
    a.listing << '\n';
    // The set number picks the slot written below, so it is checked before the store. The echo
    // comes earlier still, so the listing already has the values as read if the check throws.
    a.input->CheckMaterialSet(group, record.set);
    for (int c = 1; c <= 4; ++c) b.Constant(record.set, c) = record.constants[c - 1];
  }

  a.listing << "\nELEMENT DEFINITION\n"
            << "EL #    NODE #    NODE #     MAT #     GEN #\n\n";
  a.input->ReadElements(group, a.control.nodeCount,
                        [&](std::int32_t k, const std::int32_t* nodes, std::int32_t material) {
                          KeepElementNodes(a, group, 2, nodes);
                          const std::int32_t ni = nodes[0], nj = nodes[1];
                          // Copied into the group's own block because the real pool holds the node
                          // coordinates during the input phases only, while the factors are needed
                          // later.
                          b.Coordinate(k, 1) = a.X(ni);
                          b.Coordinate(k, 2) = a.Y(ni);
                          b.Coordinate(k, 3) = a.X(nj);
                          b.Coordinate(k, 4) = a.Y(nj);
                          b.Material(k) = material;
                          for (int dof = kX; dof <= kZ; ++dof) {
                            b.Location(k, dof) = a.Equation(ni, dof);
                            b.Location(k, dof + 3) = a.Equation(nj, dof);
                          }
                          // Reads the locations as 6 consecutive integers, so it must follow the
                          // loop that fills them.
                          UpdateColumnHeights(a, &b.Location(k, 1), 6);
                          a.listing << Integer(k, 4) << Integer(ni, 10) << Integer(nj, 10)
                                    << Integer(material, 10) << '\n';
                          a.mesh << Integer(ni, 6) << Integer(nj, 6) << '\n';
                        });
  // The 4 * n matches the reals that BeamResults takes behind the real block.
  StoreGroup(a, group, blocks, 4 * n);
}

void BeamStiffness(Analysis&, const GroupHeader& group, const GroupBlocks& blocks,
                   GlobalMatrix& matrix) {
  const BeamArrays b(group, blocks);
  for (std::int32_t k = 1; k <= group.elementCount; ++k) {
    double packed[21];
    BeamStiffnessMatrix(factorsOf(b, k), packed);
    // Checked while the element number is at hand: once added to the global matrix, a term no
    // longer shows which element it came from.
    CheckElementMatrix(group, k, packed, 21);
    AddElementMatrix(matrix, packed, &b.Location(k, 1), 6);
  }
}

// The listing puts the whole stress table before the force table, so one loop computes both and
// parks the forces, and a second loop only prints them. The work area is refilled on each call.
void BeamResults(Analysis& a, const GroupHeader& group, const GroupBlocks& blocks,
                 const PoolArray<double>& u) {
  const BeamArrays b(group, blocks);
  // End forces P, Mi, Mj, V of every element, kept until the force table is written.
  PoolArray<double> work = a.pool.Reals(blocks.reals.start() + blocks.reals.size(),
                                        4 * std::int64_t{group.elementCount});
  a.listing << "\nS T R E S S E S   I N    B E A M    E L E M E N T\n"
            << " G R O U P " << Integer(group.number, 4) << '\n'
            << "ELEM      AXIAL      FLEXURE STRESS     AVG SHEAR\n"
            << "   #     STRESS     NODE I     NODE J     STRESS\n";
  for (std::int32_t k = 1; k <= group.elementCount; ++k) {
    const BeamFactors g = factorsOf(b, k);
    double d[6];
    for (int i = 0; i < 6; ++i) {
      const std::int32_t e = b.Location(k, i + 1);
      // Equation number 0 marks a fixed degree of freedom, which has no entry in `u`. Locations 0,
      // 0, 0, 1, 2, 3 give d = 0, 0, 0, u(1), u(2), u(3).
      d[i] = e != 0 ? u(e) : 0.0;
    }
    const BeamEndForces f = BeamEndForcesOf(g, d);
    // Element 3 fills places 9 to 12; the force table below reads them back in this same order.
    work(4 * (k - 1) + 1) = f.axial;
    work(4 * (k - 1) + 2) = f.momentI;
    work(4 * (k - 1) + 3) = f.momentJ;
    work(4 * (k - 1) + 4) = f.shear;

    const std::int32_t set = b.Material(k);
    const BeamStresses st =
        BeamStressesOf(f, b.Constant(set, 2), b.Constant(set, 3), b.Constant(set, 4));
    const double stresses[4] = {st.axial, st.flexureI, st.flexureJ, st.shear};
    const double results[8] = {f.axial,     f.momentI,   f.momentJ,   f.shear,
                               stresses[0], stresses[1], stresses[2], stresses[3]};
    // Forces and stresses are checked together before the element's row is begun, although the
    // forces are printed only in the second table.
    CheckElementResults(group, k, results, 8);
    a.listing << Integer(k, 4);
    for (double value : stresses) a.listing << Scientific(value, 11, 2);
    a.listing << '\n';
    for (double value : stresses) a.nodalValues << Scientific(value, 11, 3);
    a.nodalValues << '\n';
  }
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

// Builds and checks each matrix as BeamStiffness does, but hands it to `visit` instead of adding
// it. `packed` lives for one pass of the loop, so a visitor that needs the terms later must copy
// them.
void BeamMatrices(const GroupHeader& group, const GroupBlocks& blocks,
                  const ElementMatrixVisit& visit) {
  const BeamArrays b(group, blocks);
  for (std::int32_t k = 1; k <= group.elementCount; ++k) {
    double packed[21];
    BeamStiffnessMatrix(factorsOf(b, k), packed);
    CheckElementMatrix(group, k, packed, 21);
    visit(k, packed, &b.Location(k, 1));
  }
}

}  // namespace kova

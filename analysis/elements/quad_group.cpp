// Quadrilateral element groups: plane stress, plane strain and axisymmetric four-node elements.
#include "analysis/elements/quad_group.h"

#include <ostream>

#include "analysis/elements/frame_loads.h"
#include "analysis/elements/quad_element.h"
#include "analysis/reading/column_heights.h"
#include "analysis/run/error_stop.h"
#include "analysis/run/finite_checks.h"
#include "common/fixed_format.h"
#include "common/von_mises.h"

namespace kova {
namespace {

// Reads, assembles and reports groups of four-node quadrilateral elements through the functions
// gathered in kQuadFamily at the end. Reading fills one integer and one real block for the group
// and hands them to StoreGroup; the later phases wrap such blocks in QuadArrays again and run over
// the elements by number. Sets, elements and block positions count from 1, with the material
// constants ahead of the corner coordinates. The element formulas work on plain arrays and answer
// with a point status, and one other than kGood ends in an error stop. FactorCache serves both the
// stiffness and the stress loop.
struct QuadArrays : GroupLocations {
  QuadArrays(const GroupHeader& g, const GroupBlocks& b) : GroupLocations(g, b, 8) {}
  double& Modulus(std::int32_t s) const { return blocks.reals(2 * (s - 1) + 1); }
  double& Poisson(std::int32_t s) const { return blocks.reals(2 * (s - 1) + 2); }
  // x1, y1, ..., x4, y4 for i = 1 to 8.
  double& Coordinate(std::int32_t k, int i) const {
    // With 2 material sets, element 3 starts at 2 * 2 + 8 * 2 + 1 = 21, behind four material
    // constants and the 16 coordinates of elements 1 and 2.
    return blocks.reals(2 * group.materialCount + 8 * (k - 1) + i);
  }
  const double* Corners(std::int32_t k) const { return &Coordinate(k, 1); }
};

// Call it only for a status other than kGood: whatever is not kBadJacobian is reported as a radius
// of 0 or less.
[[noreturn]] void pointFailure(PointStatus status, std::int32_t k) {
  if (status == PointStatus::kBadJacobian) {
    throw ErrorToListing({" ERROR 9 - BAD ELEMENT #" + FormatInteger(k, 4)});
  }
  throw ErrorToBoth({" ERROR - AXISYMMETRIC ELEMENT #" + FormatInteger(k, 4) +
                     " HAS AN INTEGRATION POINT AT RADIUS 0 OR LESS"});
}

// Keeps the material factor of the previous element until the material set changes.
class FactorCache {
 public:
  FactorCache(const QuadArrays& q) : q_(q) {}
  // Only the last set is kept, so elements with sets 1, 1, 2, 1 cost three computations. The
  // reference returned shows new contents after a call for another set.
  const MaterialFactor& Of(std::int32_t k) {
    const std::int32_t set = q_.Material(k);
    if (set != set_) {
      factor_ = MaterialFactorOf(q_.group.elementType, q_.Modulus(set), q_.Poisson(set));
      set_ = set;
    }
    return factor_;
  }

 private:
  const QuadArrays& q_;
  // Sets count from 1, so -1 matches none and the first call always fills factor_.
  std::int32_t set_ = -1;
  MaterialFactor factor_;
};

const char* groupText(ElementType type) {
  if (type == ElementType::kPlaneStress) return " 2-D PLANE STRESS QUAD ELEMENTS IN THIS GROUP";
  if (type == ElementType::kPlaneStrain) return " 2-D PLANE STRAIN QUAD ELEMENTS IN THIS GROUP";
  return " 2-D AXISYMMETRIC QUAD ELEMENTS IN THIS GROUP";
}

void input(Analysis& a, const GroupHeader& group) {
  // The counts are widened to 64 bits before they are multiplied: 9 * 300,000,000 = 2,700,000,000
  // would not fit in 32.
  const std::int64_t n = group.elementCount, m = group.materialCount;
  const GroupBlocks blocks = StartGroup(a, group, 9 * n, 2 * m + 8 * n, false);
  const QuadArrays q(group, blocks);

  ReadMaterialSets(
      a, group, groupText(group.elementType), "SET #       MODULUS    POISSON RATIO\n",
      [&](const MaterialRecord& r) {
        a.listing << Integer(r.set, 5) << Scientific(r.constants[0], 14, 3)
                  << FormatFixed(r.constants[1], 17, 3) << '\n';
      },
      [&](const MaterialRecord& r) {
        q.Modulus(r.set) = r.constants[0];
        q.Poisson(r.set) = r.constants[1];
      });

  a.listing << "\nELEMENT DEFINITION\n"
            << "EL #  NODE #  NODE #  NODE #  NODE #  MAT #  GEN #\n";
  a.input->ReadElements(group, a.control.nodeCount,
                        [&](std::int32_t k, const std::int32_t* nodes, std::int32_t material) {
                          a.groups.back().nodes.insert(a.groups.back().nodes.end(), nodes,
                                                       nodes + 4);
                          for (int j = 0; j < 4; ++j) {
                            // Coordinates and equation numbers share one numbering: the third
                            // corner (j = 2) takes places 5 for X and 6 for Y in both.
                            q.Coordinate(k, 2 * j + 1) = a.X(nodes[j]);
                            q.Coordinate(k, 2 * j + 2) = a.Y(nodes[j]);
                            q.Location(k, 2 * j + 1) = a.Equation(nodes[j], kX);
                            q.Location(k, 2 * j + 2) = a.Equation(nodes[j], kY);
                          }
                          q.Material(k) = material;
                          // Needs all eight equation numbers in place, so it follows the loop over
                          // the corners.
                          UpdateColumnHeights(a, &q.Location(k, 1), 8);
                          a.listing << Integer(k, 4);
                          for (int j = 0; j < 4; ++j) a.listing << Integer(nodes[j], 8);
                          a.listing << Integer(material, 7) << '\n';
                          for (int j = 0; j < 4; ++j) a.mesh << Integer(nodes[j], 6);
                          a.mesh << '\n';
                        });
  // The blocks must be complete here: AllocateGroup hands out the same pool area for each group
  // and zeroes it.
  StoreGroup(a, group, blocks, 0);
}

void results(Analysis& a, const GroupHeader& group, const GroupBlocks& blocks,
                 const PoolArray<double>& u) {
  const QuadArrays q(group, blocks);
  const bool axisymmetric = group.elementType == ElementType::kAxisymmetric;
  if (group.elementType == ElementType::kPlaneStress) {
    a.listing << "\nS T R E S S E S   I N   P L A N E   S T R E S S\n";
  } else if (group.elementType == ElementType::kPlaneStrain) {
    a.listing << "\nS T R E S S E S   I N   P L A N E   S T R A I N\n";
  } else {
    a.listing << "\nS T R E S S E S   I N   A X I S Y M M E T R I C\n";
  }
  a.listing << (axisymmetric ? " Q U A D     E L E M E N T    G R O U P"
                             : " Q U A D    E L E M E N T    G R O U P")
            << Integer(group.number, 4) << '\n';
  if (axisymmetric) {
    a.listing << "ELEM #    SIGX       SIGY      TAUXY       SIGT    VON-MISES\n\n";
  } else {
    a.listing << "ELEM #    SIGX       SIGY      TAUXY    VON-MISES\n";
  }

  FactorCache factors(q);
  // These are 1 + sqrt(3)/2, -1/2 and 1 - sqrt(3)/2. Each row of weights sums to 1.8660254 - 0.5 +
  // 0.1339746 - 0.5 = 1, so a stress equal at the four points comes out unchanged at the corners.
  const double wa = 1.8660254, wb = -0.5, wc = 0.1339746;
  for (std::int32_t k = 1; k <= group.elementCount; ++k) {
    double displacement[8];
    bool used[8];
    ElementDisplacements(q, k, u, displacement, used);
    // writeResults sets reportedLoads only while it writes a case's results. The settled values
    // must be in before the stresses are taken from the displacements; 2 is the number of
    // directions at a node.
    if (a.reportedLoads != nullptr) {
      AddSettledValues(a.reportedLoads, a.groups[static_cast<std::size_t>(group.number - 1)], k, 2,
                       displacement, used);
    }
    double p[4][5];
    const PointStatus status =
        QuadPointStresses(q.Corners(k), factors.Of(k), displacement, used, p);
    if (status != PointStatus::kGood) pointFailure(status, k);

    // Corner values, corner by corner, each as sigma x, y, xy, theta: corner k weighs the
    // point nearest to it by a, its two neighbours by b and the opposite point by c.
    const double weight[4][4] = {
        {wa, wb, wc, wb}, {wb, wa, wb, wc}, {wc, wb, wa, wb}, {wb, wc, wb, wa}};
    double results[17];
    for (int c = 0; c < 4; ++c) {
      for (int i = 1; i <= 4; ++i) {
        // Column 0 of p is not read, hence i - 1: the shear stress (i = 3) of the second corner (c
        // = 1) lands in results[4 + 2], that is results[6].
        results[4 * c + i - 1] = weight[c][0] * p[0][i] + weight[c][1] * p[1][i] +
                                 weight[c][2] * p[2][i] + weight[c][3] * p[3][i];
      }
    }

    double average[5];
    for (int i = 1; i <= 4; ++i) average[i] = (p[0][i] + p[1][i] + p[2][i] + p[3][i]) / 4;
    const double sx = average[1], sy = average[2], txy = average[3], st = average[4];
    // Taken from the averaged components, which is not the average of four von Mises values. It
    // fills the last of the 17 places so that the check below covers it too.
    results[16] = VonMises(sx, sy, txy, st);
    CheckElementResults(group, k, results, 17);
    for (int i = 0; i < 16; ++i) a.nodalValues << Scientific(results[i], 11, 3);
    a.nodalValues << '\n';
    a.listing << Integer(k, 6) << Scientific(sx, 11, 2) << Scientific(sy, 11, 2)
              << Scientific(txy, 11, 2);
    // The plane types leave sigma theta out of the listing, though it still enters the von Mises
    // stress and the nodal values.
    if (axisymmetric) a.listing << Scientific(st, 11, 2);
    a.listing << Scientific(results[16], 11, 2) << '\n';
  }
}

void matrices(const GroupHeader& group, const GroupBlocks& blocks, const ModelGroup&,
              const ElementMatrixVisit& visit) {
  const QuadArrays q(group, blocks);
  FactorCache factors(q);
  VisitGroupMatrices(q, visit, [&](std::int32_t k, double* packed) {
    const PointStatus status = QuadStiffnessMatrix(q.Corners(k), factors.Of(k), packed);
    if (status != PointStatus::kGood) pointFailure(status, k);
  });
}

void motion(const GroupHeader& group, const GroupBlocks& blocks, const ModelGroup&,
            const PoolArray<double>& u, MotionMeasure& measure) {
  const QuadArrays q(group, blocks);
  const bool axisymmetric = group.elementType == ElementType::kAxisymmetric;
  for (std::int32_t k = 1; k <= group.elementCount; ++k) {
    double displacement[8];
    bool used[8];
    ElementDisplacements(q, k, u, displacement, used);
    // An element without stiffness reports no deformation, but its displacements still count
    // towards the largest magnitude.
    const bool stiff = q.Modulus(q.Material(k)) != 0;
    measure.Add(stiff ? QuadDeformation(q.Corners(k), axisymmetric, displacement) : 0,
                LargestMagnitude(displacement, 8));
  }
}

}  // namespace

void bodyLoads(const GroupHeader& group, const GroupBlocks& blocks, double bx, double by,
               const std::function<void(std::int32_t k, const double loads[8])>& visit) {
  const QuadArrays q(group, blocks);
  const bool axisymmetric = group.elementType == ElementType::kAxisymmetric;
  for (std::int32_t k = 1; k <= group.elementCount; ++k) {
    double loads[8];
    QuadBodyLoads(q.Corners(k), axisymmetric, bx, by, loads);
    // The array is a local of this pass, so the visitor must use or copy the loads before it
    // returns.
    visit(k, loads);
  }
}

// The entries go by position, and matrices stands before results here. The extern declaration in
// the header gives this constant external linkage.
const ElementFamily kQuadFamily{8, input, matrices, results, motion, bodyLoads};

}  // namespace kova

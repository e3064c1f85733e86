// Mechanisms and near-singular matrices: refused with ERROR 10 at any orientation by both
// solvers, while sound models of large stiffness contrasts still solve to their closed forms.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "analysis/solvers/sparse_factor.h"
#include "model_run.h"

namespace kova::test {
namespace {

constexpr double kPi = 3.14159265358979323846;

std::string real(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.17g", v);
  return text;
}

// A model of one element group and one load case, built node by node in a frame turned by
// `degrees` about the origin, so that every case can be tried at any orientation.
struct ModelText {
  explicit ModelText(double degrees)
      : c(std::cos(degrees * kPi / 180)), s(std::sin(degrees * kPi / 180)) {}
  double c, s;
  std::vector<std::string> nodes, inclined, loads, materials, elements;
  int type = 1;

  // A node at (x, y) of the turned frame with its three codes ("1 1 0": X and Y fixed).
  void Node(double x, double y, const char* codes) {
    nodes.push_back(std::to_string(nodes.size() + 1) + " " + codes + " " + real(c * x - s * y) +
                    " " + real(s * x + c * y) + " 0 0");
  }
  // A force (fx, fy) of the turned frame at `node`.
  void Force(int node, double fx, double fy) {
    loads.push_back(std::to_string(node) + " 1 " + real(c * fx - s * fy));
    loads.push_back(std::to_string(node) + " 2 " + real(s * fx + c * fy));
  }
  // A roller at `node` along the direction `degrees` of the turned frame.
  void Roller(int node, double degrees) {
    double angle = degrees + std::atan2(s, c) * 180 / kPi;
    while (angle > 90) angle -= 180;
    while (angle < -90) angle += 180;
    inclined.push_back(std::to_string(node) + " " + real(angle));
  }
  void Material(const std::string& constants) {
    materials.push_back(std::to_string(materials.size() + 1) + " " + constants);
  }
  void Element(const std::string& nodeNumbers, int material = 1) {
    elements.push_back(std::to_string(elements.size() + 1) + " " + nodeNumbers + " " +
                       std::to_string(material) + " 0");
  }
  // The analysis file; `reversed` numbers the nodes from the last one given, so that a case is
  // tried in two numberings.
  std::string Text(bool reversed = false) const {
    const int count = static_cast<int>(nodes.size());
    // Rewrites the node numbers standing in the fields `first` to `last` of a record.
    auto renumber = [&](const std::string& record, int first, int last) {
      if (!reversed) return record;
      std::istringstream in(record);
      std::vector<std::string> fields;
      for (std::string f; in >> f;) fields.push_back(f);
      std::string out;
      for (int i = 0; i < static_cast<int>(fields.size()); ++i) {
        const bool node = i >= first && i <= last;
        out +=
            (i ? " " : "") + (node ? std::to_string(count + 1 - std::stoi(fields[i])) : fields[i]);
      }
      return out;
    };
    std::string t = "MECHANISM\n" + std::to_string(count) + " 1 1\n";
    for (int i = 0; i < count; ++i) {
      const std::string& n = nodes[static_cast<std::size_t>(reversed ? count - 1 - i : i)];
      t += std::to_string(i + 1) + n.substr(n.find(' ')) + "\n";
    }
    t += std::to_string(inclined.size()) + "\n";
    for (const std::string& i : inclined) t += renumber(i, 0, 0) + "\n";
    t += "1 " + std::to_string(loads.size()) + "\n";
    for (const std::string& l : loads) t += renumber(l, 0, 0) + "\n";
    t += std::to_string(type) + " " + std::to_string(elements.size()) + " " +
         std::to_string(materials.size()) + "\n";
    for (const std::string& m : materials) t += m + "\n";
    const int last = type >= 3 ? 4 : 2;
    for (const std::string& e : elements) t += renumber(e, 1, last) + "\n";
    return t;
  }
};

const char* const kBeam = "2E8 0.01 8E-5 0.1";

// A straight beam of four elements of length 0.3 pinned at its first node only.
ModelText pinnedBeam(double degrees) {
  ModelText m(degrees);
  m.type = 2;
  m.Material(kBeam);
  for (int i = 0; i <= 4; ++i) m.Node(0.3 * i, 0, i == 0 ? "1 1 0" : "0 0 0");
  for (int i = 1; i <= 4; ++i) m.Element(std::to_string(i) + " " + std::to_string(i + 1));
  m.Force(5, 0, -10);
  return m;
}

// A square of four bars without its diagonal, pinned at one corner and on a roller at the next.
ModelText panelWithoutDiagonal(double degrees) {
  ModelText m(degrees);
  m.Material("2E5 1");
  m.Node(0, 0, "1 1 1");
  m.Node(3, 0, "0 1 1");
  m.Node(3, 3, "0 0 1");
  m.Node(0, 3, "0 0 1");
  for (const char* bar : {"1 2", "2 3", "3 4", "4 1"}) m.Element(bar);
  m.Force(3, 10, 0);
  return m;
}

// A plate of 4 x 2 quadrilaterals; `held` fixes its first node in X and Y.
ModelText plate(double degrees, bool held) {
  ModelText m(degrees);
  m.type = 3;
  m.Material("2E5 0.3");
  for (int j = 0; j <= 2; ++j) {
    for (int i = 0; i <= 4; ++i) m.Node(i, j, held && i == 0 && j == 0 ? "1 1 1" : "0 0 1");
  }
  for (int j = 0; j < 2; ++j) {
    for (int i = 0; i < 4; ++i) {
      const int n = 5 * j + i + 1;
      m.Element(std::to_string(n) + " " + std::to_string(n + 1) + " " + std::to_string(n + 6) +
                " " + std::to_string(n + 5));
    }
  }
  m.Force(15, 0, -100);
  return m;
}

// Four bars on one line between two pins, loaded across the line at the middle node.
ModelText collinearBars(double degrees) {
  ModelText m(degrees);
  m.Material("2E5 1");
  for (int i = 0; i <= 4; ++i) m.Node(i, 0, i == 0 || i == 4 ? "1 1 1" : "0 0 1");
  for (int i = 1; i <= 4; ++i) m.Element(std::to_string(i) + " " + std::to_string(i + 1));
  m.Force(3, 0, -10);
  return m;
}

// A square truss panel with its diagonal and no restraint at all.
ModelText freeTruss(double degrees) {
  ModelText m(degrees);
  m.Material("2E5 1");
  m.Node(0, 0, "0 0 1");
  m.Node(3, 0, "0 0 1");
  m.Node(3, 3, "0 0 1");
  m.Node(0, 3, "0 0 1");
  for (const char* bar : {"1 2", "2 3", "3 4", "4 1", "1 3"}) m.Element(bar);
  m.Force(3, 10, 0);
  return m;
}

// A portal frame of three beams with no restraint at all.
ModelText freeFrame(double degrees) {
  ModelText m(degrees);
  m.type = 2;
  m.Material(kBeam);
  m.Node(0, 0, "0 0 0");
  m.Node(0, 4, "0 0 0");
  m.Node(6, 4, "0 0 0");
  m.Node(6, 0, "0 0 0");
  for (const char* beam : {"1 2", "2 3", "3 4"}) m.Element(beam);
  m.Force(2, 10, 0);
  return m;
}

// Two bars on one line between two pins, their middle node on a roller across the line.
ModelText rollerAcrossBars(double degrees) {
  ModelText m(degrees);
  m.Material("2E5 1");
  m.Node(0, 0, "1 1 1");
  m.Node(2, 0, "0 0 1");
  m.Node(4, 0, "1 1 1");
  m.Element("1 2");
  m.Element("2 3");
  m.Roller(2, 90);
  m.Force(2, 0, -10);
  return m;
}

// One bar along X pinned at node 1, node 2 on a roller at `rollerDegrees` (given `records`
// times), loaded along X.
ModelText barOnRoller(const std::string& material, double rollerDegrees, int records = 1) {
  ModelText m(0);
  m.Material(material);
  m.Node(0, 0, "1 1 1");
  m.Node(2, 0, "0 0 1");
  m.Element("1 2");
  for (int r = 0; r < records; ++r) m.Roller(2, rollerDegrees);
  m.Force(2, 10, 0);
  return m;
}

// Bars of length 1 along X, held in Y: a soft one from the fixed node 1, then one `contrast`
// times stiffer, pulled at its free end by 10.
ModelText barsInSeries(double contrast) {
  ModelText m(0);
  m.Material("2E5 1");
  m.Material(real(2E5 * contrast) + " 1");
  m.Node(0, 0, "1 1 1");
  m.Node(1, 0, "0 1 1");
  m.Node(2, 0, "0 1 1");
  m.Element("1 2", 1);
  m.Element("2 3", 2);
  m.Force(3, 10, 0);
  return m;
}

// A cantilever of 200 beam elements, 10 long, clamped at x = 0 and loaded by 1 across at its
// tip; `fromTip` numbers the nodes from the free end.
ModelText cantilever(double degrees, bool fromTip, int count = 200) {
  ModelText m(degrees);
  m.type = 2;
  m.Material(kBeam);
  for (int i = 0; i <= count; ++i) {
    const int k = fromTip ? count - i : i;
    m.Node(10.0 * k / count, 0, k == 0 ? "1 1 1" : "0 0 0");
  }
  for (int i = 1; i <= count; ++i) m.Element(std::to_string(i) + " " + std::to_string(i + 1));
  m.Force(fromTip ? 1 : count + 1, 0, -1);
  return m;
}

// A plane stress plate of 8 x 2 squares clamped along x = 0 and pulled down along x = 8, its
// column of elements at the clamped edge `contrast` times softer than the rest.
ModelText softEdgePlate(double contrast) {
  ModelText m(0);
  m.type = 3;
  m.Material("2E5 0.3");
  m.Material(real(2E5 / contrast) + " 0.3");
  for (int j = 0; j <= 2; ++j) {
    for (int i = 0; i <= 8; ++i) m.Node(i, j, i == 0 ? "1 1 1" : "0 0 1");
  }
  for (int j = 0; j < 2; ++j) {
    for (int i = 0; i < 8; ++i) {
      const int n = 9 * j + i + 1;
      m.Element(std::to_string(n) + " " + std::to_string(n + 1) + " " + std::to_string(n + 10) +
                    " " + std::to_string(n + 9),
                i == 0 ? 2 : 1);
    }
  }
  for (int j = 0; j <= 2; ++j) m.Force(9 * j + 9, 0, -1);
  return m;
}

// A plane frame of `bays` bays of 6 and `storeys` storeys of 3.5, its columns clamped at the
// ground, pushed sideways by 10 at every floor of its first column.
ModelText storeyFrame(int bays, int storeys) {
  ModelText m(0);
  m.type = 2;
  m.Material("2E8 0.02 3E-4 0.15");
  m.Material("2E8 0.01 2E-4 0.2");
  const int row = bays + 1;
  for (int j = 0; j <= storeys; ++j) {
    for (int i = 0; i <= bays; ++i) m.Node(6.0 * i, 3.5 * j, j == 0 ? "1 1 1" : "0 0 0");
  }
  for (int j = 1; j <= storeys; ++j) {
    for (int i = 1; i <= row; ++i) {
      m.Element(std::to_string((j - 1) * row + i) + " " + std::to_string(j * row + i), 1);
    }
    for (int i = 1; i <= bays; ++i) {
      m.Element(std::to_string(j * row + i) + " " + std::to_string(j * row + i + 1), 2);
    }
  }
  for (int j = 1; j <= storeys; ++j) m.Force(j * row + 1, 10, 0);
  return m;
}

struct MechanismCase {
  std::string name;
  ModelText model;
  int equation;  // the equation ERROR 10 names; 0: any; -1: the model is sound and solves
  // For a sound model: the node, the degree of freedom and the displacement it must have.
  int node = 0, dof = 0;
  double displacement = 0;
};

std::vector<MechanismCase> cases() {
  std::vector<MechanismCase> all;
  auto add = [&all](const std::string& name, ModelText (*model)(double),
                    std::initializer_list<double> orientations) {
    for (double degrees : orientations) {
      char at[32];
      std::snprintf(at, sizeof at, " at %g degrees", degrees);
      all.push_back({name + at, model(degrees), 0});
    }
  };
  // The orientations are some of those where rounding used to leave a small positive pivot.
  add("beam pinned at one end only", pinnedBeam, {0, 30, 135});
  add("4 x 2 plate held at one node", [](double d) { return plate(d, true); }, {30, 102, 147});
  add("square panel without its diagonal", panelWithoutDiagonal, {45, 120, 165});
  add("four collinear bars between two pins", collinearBars, {33.3, 66});
  add("roller across two collinear bars", rollerAcrossBars, {24, 137.2, -71.3});
  add("unrestrained truss", freeTruss, {21, 165});
  add("unrestrained plate", [](double d) { return plate(d, false); }, {24, 135});
  add("unrestrained frame", freeFrame, {57, 102});
  // A negative stiffness on a roller: the master equation (X below 45 degrees) takes the
  // ordinary test; above 45 degrees the slave (X) comes first and its pivot is not negative.
  all.push_back({"negative modulus on a 30 degree roller", barOnRoller("-2E5 1", 30), 1});
  all.push_back({"negative area on a 30 degree roller", barOnRoller("2E5 -1", 30), 1});
  all.push_back({"negative modulus on a 60 degree roller", barOnRoller("-2E5 1", 60), 1});

  // Sound models. Bars in series: u = F (L / EA1 + L / EA2).
  all.push_back({"a bar 1E8 times stiffer than the next one in series", barsInSeries(1E8), -1, 3, 1,
                 10 * (1 / 2E5 + 1 / 2E13)});
  // The cantilever: the tip deflection F L^3 / (3 E I), which beam elements give exactly.
  const double tip = -1.0 * 1000 / (3 * 2E8 * 8E-5);
  all.push_back({"cantilever of 200 beam elements", cantilever(0, false), -1, 201, 2, tip});
  all.push_back({"cantilever of 200 beam elements numbered from its tip", cantilever(0, true), -1,
                 1, 2, tip});
  const double c30 = std::cos(30 * kPi / 180);
  all.push_back({"cantilever of 200 beam elements at 30 degrees", cantilever(30, false), -1, 201, 2,
                 tip * c30});
  // A sound bar on a 30 degree roller: the bar alone resists X, so X = F L / (E A).
  all.push_back({"bar on a 30 degree roller", barOnRoller("2E5 1", 30), -1, 2, 1, 10 / 1E5});
  all.push_back({"bar on a 60 degree roller", barOnRoller("2E5 1", 60), -1, 2, 1, 10 / 1E5});
  // A roller given twice turns the slave's diagonal negative and back: its pivot is positive.
  all.push_back(
      {"bar on a 30 degree roller given twice", barOnRoller("2E5 1", 30, 2), -1, 2, 1, 10 / 1E5});
  all.push_back({"bar on a 30 degree roller given three times", barOnRoller("2E5 1", 30, 3), -1, 2,
                 1, 10 / 1E5});
  return all;
}

// Both solvers: the sparse one refuses the same mechanisms and solves the same sound models,
// though the equation it names may differ, since its ordering is its own.
TEST(Mechanisms, AreRefusedAndSoundContrastsSolve) {
  const std::string heading = " ERROR 10 - STIFFNESS MATRIX NOT POSITIVE DEFINITE  ";
  const std::string equationLine = " NEGATIVE STIFFNESS DIAGONAL TERM FOR EQUATION ";
  const std::string smallLine = " STIFFNESS DIAGONAL TERM FOR EQUATION ";
  std::string reason;
  std::vector<std::pair<const char*, RunOptions>> solvers = {{"skyline", RunOptions{}}};
  if (SparseFactor::Available(reason)) {
    solvers.push_back({"sparse", Options(RunOptions::Pool::kAuto, RunOptions::Solver::kSparse)});
  }
  int k = 0;
  for (const MechanismCase& c : cases()) {
    const int nodes = static_cast<int>(c.model.nodes.size());
    for (const auto& [solver, options] : solvers) {
      for (const bool reversed : {false, true}) {
        const bool skyline = options.solver != RunOptions::Solver::kSparse;
        // The sparse solver refuses a node on more than one inclined boundary outright.
        if (!skyline && c.name.find(" given ") != std::string::npos) continue;
        SCOPED_TRACE(c.name + ", " + solver + (reversed ? ", numbered backwards" : ""));
        const ModelRun run =
            Analyse("CASE" + std::to_string(++k), c.model.Text(reversed), "", options);
        if (c.equation < 0) {
          EXPECT_EQ(run.status, 0) << run.console;
          if (run.status != 0) continue;
          const int node = reversed ? nodes + 1 - c.node : c.node;
          EXPECT_NEAR(run.Displacement(node, c.dof), c.displacement,
                      1E-6 * std::fabs(c.displacement));
          continue;
        }
        EXPECT_EQ(run.status, 1) << run.console;
        const std::vector<std::string> lines = Lines(run.listing);
        const auto at = std::find(lines.begin(), lines.end(), heading);
        ASSERT_NE(at, lines.end()) << run.listing;
        const std::vector<std::string> last(at, lines.end());
        ASSERT_GE(last.size(), 5u);
        // A pivot that is not positive, or one small compared with its diagonal whose mode moves
        // every element rigidly; the second names the diagonal too.
        const bool small = last[2].find(" SMALL COMPARED WITH THE DIAGONAL") != std::string::npos;
        const std::string& named = small ? smallLine : equationLine;
        EXPECT_EQ(last[2].substr(0, named.size()), named);
        if (c.equation > 0 && skyline && !reversed) {
          EXPECT_EQ(std::stoi(last[2].substr(named.size())), c.equation);
        }
        EXPECT_EQ(last[4].substr(0, 9), " VALUE = ");
        if (small) {
          ASSERT_GE(last.size(), 6u);
          EXPECT_EQ(last[5].substr(0, 12), " DIAGONAL = ");
        }
        const std::string block = heading + "\n\n" + last[2] + "\n\n" + last[4];
        EXPECT_NE(run.console.find(block), std::string::npos);
      }
    }
  }
}

// Sound models whose pivots are small compared with their diagonals: each solves on both solvers
// in either numbering, to its closed form as far as rounding lets it.
TEST(Mechanisms, SoftModelsSolveOnBothSolversInEitherNumbering) {
  std::string reason;
  ASSERT_TRUE(SparseFactor::Available(reason)) << "this build has no sparse factor: " << reason;
  const std::vector<std::pair<const char*, RunOptions>> solvers = {
      {"skyline", Options(RunOptions::Pool::kAuto, RunOptions::Solver::kSkyline)},
      {"sparse", Options(RunOptions::Pool::kAuto, RunOptions::Solver::kSparse)}};
  // The cantilever of 10,000 beam elements: F L^3 / (3 E I). Numbered from its clamped end the
  // skyline keeps only some 2 digits of the tip's stiffness.
  const ModelText longCantilever = cantilever(0, false, 10000);
  const double tip = -1.0 * 1000 / (3 * 2E8 * 8E-5);
  for (const auto& [solver, options] : solvers) {
    for (const bool reversed : {false, true}) {
      SCOPED_TRACE(std::string("cantilever, ") + solver + (reversed ? ", from its tip" : ""));
      const ModelRun run = Analyse("LONG", longCantilever.Text(reversed), "", options);
      ASSERT_EQ(run.status, 0) << run.console;
      EXPECT_NEAR(run.Displacement(reversed ? 1 : 10001, 2) / tip, 1.0, 0.05);
    }
  }
  // The plate's tip: the soft column's share grows with the contrast, the rest stays, so the
  // deflection per unit of contrast tends to that of the soft column alone.
  double perContrast = 0;
  for (const double contrast : {1E8, 1E10, 1E12}) {
    const ModelText plateModel = softEdgePlate(contrast);
    for (const auto& [solver, options] : solvers) {
      for (const bool reversed : {false, true}) {
        SCOPED_TRACE("plate of contrast " + real(contrast) + ", " + solver +
                     (reversed ? ", numbered backwards" : ""));
        const ModelRun run = Analyse("SOFT", plateModel.Text(reversed), "", options);
        ASSERT_EQ(run.status, 0) << run.console;
        const double scaled = run.Displacement(reversed ? 1 : 27, 2) / contrast;
        if (perContrast == 0) perContrast = scaled;
        EXPECT_LT(scaled, 0);
        EXPECT_NEAR(scaled / perContrast, 1.0, 0.1);
      }
    }
  }
  // A frame of 101,000 members: the solvers agree on its sway.
  const ModelText frame = storeyFrame(50, 1000);
  std::vector<double> sway;
  for (const auto& [solver, options] : solvers) {
    SCOPED_TRACE(std::string("frame, ") + solver);
    const ModelRun run = Analyse("FRAME", frame.Text(), "", options);
    ASSERT_EQ(run.status, 0) << run.console;
    sway.push_back(run.Displacement(1000 * 51 + 1, 1));
  }
  EXPECT_GT(sway[0], 0);
  EXPECT_NEAR(sway[1] / sway[0], 1.0, 1E-6);
}

}  // namespace
}  // namespace kova::test

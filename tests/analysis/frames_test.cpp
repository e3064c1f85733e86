// Frames with the sections behind the element groups, against the closed forms of beam theory:
// member loads, hinges, springs, settlements, temperature, self-weight and combinations, through
// the whole analysis, with the force file's internal forces and the reactions at full
// precision; and each fault of a section named with its line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "model_run.h"
#include "support/program_run.h"

namespace kova::test {
namespace {

constexpr double kE = 2e8, kA = 1e-2, kI = 8e-5;
constexpr double kEI = kE * kI, kEA = kE * kA;

// A plane frame written as an analysis file: nodes with their fixed directions, one beam group
// of one material, load cases of nodal loads, and the sections as text.
struct Frame {
  struct Node {
    double x, y;
    int fx, fy, fz;
  };
  std::vector<Node> nodes;
  std::vector<std::pair<int, int>> members;
  std::vector<std::vector<std::string>> cases = {{}};  // each case's load records
  std::vector<int> caseNumbers;                         // 1, 2, ... unless given
  std::string sections;

  std::string Text() const {
    std::ostringstream t;
    t << "FRAME\n" << nodes.size() << " 1 " << cases.size() << "\n";
    for (std::size_t n = 0; n < nodes.size(); ++n) {
      const Node& d = nodes[n];
      t << n + 1 << ' ' << d.fx << ' ' << d.fy << ' ' << d.fz << ' ' << d.x << ' ' << d.y
        << " 0 0\n";
    }
    t << "0\n";
    for (std::size_t c = 0; c < cases.size(); ++c) {
      t << (caseNumbers.empty() ? static_cast<int>(c + 1) : caseNumbers[c]) << ' '
        << cases[c].size() << '\n';
      for (const std::string& load : cases[c]) t << load << '\n';
    }
    t << "2 " << members.size() << " 1\n1 " << kE << ' ' << kA << ' ' << kI << " 0.1\n";
    for (std::size_t m = 0; m < members.size(); ++m) {
      t << m + 1 << ' ' << members[m].first << ' ' << members[m].second << " 1 0\n";
    }
    return t.str() + sections;
  }
};

// A straight beam along x from 0 to `length` in `elements` equal members.
Frame beam(double length, int elements, int start[3], int end[3]) {
  Frame f;
  for (int n = 0; n <= elements; ++n) {
    const int* fixed = n == 0 ? start : n == elements ? end : nullptr;
    f.nodes.push_back({length * n / elements, 0, fixed ? fixed[0] : 0, fixed ? fixed[1] : 0,
                       fixed ? fixed[2] : 0});
  }
  for (int m = 1; m <= elements; ++m) f.members.push_back({m, m + 1});
  return f;
}

int kFixed[3] = {1, 1, 1}, kPinned[3] = {1, 1, 0}, kRoller[3] = {0, 1, 0}, kFree[3] = {0, 0, 0};

// The force file: for each set (kind, number) the points x, N, V, M of each member.
struct ForceFile {
  std::map<std::pair<int, int>, std::map<int, std::vector<std::vector<double>>>> sets;
  const std::vector<std::vector<double>>& Member(int kind, int number, int element) const {
    return sets.at({kind, number}).at(element);
  }
};

ForceFile readForces(const std::string& text) {
  ForceFile f;
  std::istringstream in(text);
  std::string title;
  std::getline(in, title);
  int nodes = 0, members = 0, sets = 0;
  in >> nodes >> members >> sets;
  for (int s = 0; s < sets; ++s) {
    int kind = 0, number = 0;
    in >> kind >> number;
    for (int n = 0; n < nodes; ++n) {
      double node, x, y, z;
      in >> node >> x >> y >> z;
    }
    for (int m = 0; m < members; ++m) {
      int group, element, ni, nj, points;
      in >> group >> element >> ni >> nj >> points;
      auto& rows = f.sets[{kind, number}][element];
      for (int p = 0; p < points; ++p) {
        std::vector<double> row(4);
        in >> row[0] >> row[1] >> row[2] >> row[3];
        rows.push_back(row);
      }
    }
  }
  return f;
}

struct FrameRun {
  ModelRun run;
  ForceFile forces;
};

// The frame analysed by the skyline; the sparse solver must reach the same verdict and the
// same displacements.
FrameRun analyse(const Frame& frame) {
  RunOptions options;
  options.reactions = true;
  FrameRun r;
  r.run = Analyse("FRAME", frame.Text(), "", options);
  r.forces = readForces(r.run.forces);
  options.solver = RunOptions::Solver::kSparse;
  options.pool = RunOptions::Pool::kAuto;
  const ModelRun sparse = Analyse("FRAME", frame.Text(), "", options);
  EXPECT_EQ(sparse.status, r.run.status) << sparse.console;
  if (sparse.status == 0 && r.run.status == 0) {
    double largest = 0;
    for (double d : r.run.displacement) largest = std::max(largest, std::fabs(d));
    for (std::size_t i = 0; i < r.run.displacement.size(); ++i) {
      EXPECT_NEAR(sparse.displacement[i], r.run.displacement[i], 1e-8 * largest) << i;
    }
  }
  return r;
}

// The internal forces of member `element` of load case 1 at x (the first point there, or the
// second with `after`).
std::vector<double> at(const FrameRun& r, int element, double x, bool after = false,
                       int kind = 1, int number = 1) {
  const auto& rows = r.forces.Member(kind, number, element);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (std::fabs(rows[i][0] - x) < 1e-6) {
      if (after && i + 1 < rows.size() && std::fabs(rows[i + 1][0] - x) < 1e-6) return rows[i + 1];
      return rows[i];
    }
  }
  ADD_FAILURE() << "no point at " << x;
  return {0, 0, 0, 0};
}

double reaction(const FrameRun& r, int node, int dof) {
  for (const ReactionRow& row : r.run.reactions->rows) {
    if (row.node == node) return row.value[dof - 1];
  }
  ADD_FAILURE() << "no reaction row of node " << node;
  return 0;
}

// Relative to the scale of the expected value: the force file holds 7 digits.
void expectNear(double actual, double expected, const std::string& what, double scale = 0) {
  const double tolerance = 2e-6 * std::max(std::fabs(expected), scale);
  EXPECT_NEAR(actual, expected, tolerance) << what;
}

TEST(Frames, BeamsUnderSpanLoadsMatchTheClosedForms) {
  const double L = 6, w = 10, P = 12, a = 2, b = L - a, M0 = 9;
  {
    Frame f = beam(L, 2, kFixed, kFixed);
    f.sections = "*MEMBER LOADS\n1 1 1 1 2 -10\n1 1 2 1 2 -10\n";
    const FrameRun r = analyse(f);
    ASSERT_EQ(r.run.status, 0) << r.run.console;
    expectNear(reaction(r, 1, 2), w * L / 2, "fixed ends: end shear");
    expectNear(reaction(r, 1, 3), w * L * L / 12, "fixed ends: end moment");
    expectNear(at(r, 1, 0)[3], -w * L * L / 12, "fixed ends: M at the end");
    expectNear(at(r, 1, 3)[3], w * L * L / 24, "fixed ends: M at midspan");
    expectNear(r.run.Displacement(2, 2), -w * std::pow(L, 4) / (384 * kEI), "midspan deflection");
  }
  {
    Frame f = beam(L, 2, kFixed, kPinned);
    f.sections = "*MEMBER LOADS\n1 1 1 1 2 -10\n1 1 2 1 2 -10\n";
    const FrameRun r = analyse(f);
    ASSERT_EQ(r.run.status, 0) << r.run.console;
    expectNear(reaction(r, 1, 3), w * L * L / 8, "propped cantilever: fixed-end moment");
    expectNear(reaction(r, 3, 2), 3 * w * L / 8, "propped cantilever: prop");
    expectNear(at(r, 2, 5 * L / 8 - 3)[3], 9 * w * L * L / 128, "propped cantilever: span",
               w * L * L);
  }
  {
    Frame f = beam(L, 1, kPinned, kRoller);
    f.sections = "*MEMBER LOADS\n1 1 1 3 2 -12 2\n";
    const FrameRun r = analyse(f);
    ASSERT_EQ(r.run.status, 0) << r.run.console;
    expectNear(at(r, 1, a)[3], P * a * b / L, "point load: M under it");
    expectNear(at(r, 1, a)[2], P * b / L, "point load: V before it");
    expectNear(at(r, 1, a, true)[2], -P * a / L, "point load: V after it");
  }
  {
    Frame f = beam(L, 1, kPinned, kRoller);
    f.sections = "*MEMBER LOADS\n1 1 1 2 2 0 -10 0 6\n";
    const FrameRun r = analyse(f);
    ASSERT_EQ(r.run.status, 0) << r.run.console;
    expectNear(reaction(r, 1, 2), w * L / 6, "triangle: left reaction");
    expectNear(reaction(r, 2, 2), w * L / 3, "triangle: right reaction");
    expectNear(at(r, 1, L / std::sqrt(3.0))[3], w * L * L / (9 * std::sqrt(3.0)),
               "triangle: largest M, where V is 0");
  }
  {
    Frame f = beam(L, 1, kPinned, kRoller);
    f.sections = "*MEMBER LOADS\n1 1 1 4 0 9 2\n";
    const FrameRun r = analyse(f);
    ASSERT_EQ(r.run.status, 0) << r.run.console;
    expectNear(at(r, 1, a)[3], M0 * a / L, "couple: M before it");
    expectNear(at(r, 1, a, true)[3], -M0 * b / L, "couple: M after it");
  }
}

TEST(Frames, AThreeHingedPortalIsStaticallyDeterminate) {
  // Pinned bases 6 apart, columns 4 high, a hinge in the middle of the beam; 10 across the top
  // left corner.
  Frame f;
  f.nodes = {{0, 0, 1, 1, 0}, {0, 4, 0, 0, 0}, {3, 4, 0, 0, 0}, {6, 4, 0, 0, 0}, {6, 0, 1, 1, 0}};
  f.members = {{1, 2}, {2, 3}, {3, 4}, {4, 5}};
  f.cases = {{"2 1 10"}};
  f.sections = "*RELEASES\n1 2 0 1\n";
  const FrameRun r = analyse(f);
  ASSERT_EQ(r.run.status, 0) << r.run.console;
  expectNear(reaction(r, 1, 1), -5, "left horizontal");
  expectNear(reaction(r, 5, 1), -5, "right horizontal");
  expectNear(reaction(r, 1, 2), -40.0 / 6, "left vertical");
  expectNear(reaction(r, 5, 2), 40.0 / 6, "right vertical");
  expectNear(at(r, 2, 3)[3], 0, "no moment at the hinge", 20);
  expectNear(std::fabs(at(r, 1, 4)[3]), 20, "the corner's moment: 5 times 4");
}

TEST(Frames, SpringsSettlementsTemperatureAndSelfWeight) {
  const double L = 6, tip = 3 * kEI / (L * L * L);
  for (const double k : {0.0, tip, 1e6 * tip}) {
    Frame f = beam(L, 1, kFixed, kFree);
    f.cases = {{"2 2 -1"}};
    std::ostringstream s;
    s.precision(17);
    s << "*SPRINGS\n2 2 " << k << "\n";
    f.sections = s.str();
    const FrameRun r = analyse(f);
    ASSERT_EQ(r.run.status, 0) << r.run.console;
    const double deflection = -1 / (k + tip);
    EXPECT_NEAR(r.run.Displacement(2, 2), deflection, 1e-9 * std::fabs(deflection)) << k;
    if (k > 0) expectNear(reaction(r, 2, 2), -k * deflection, "the spring's reaction");
  }
  {
    // A beam held up by two soft springs alone: solved, each spring taking half the load.
    int xOnly[3] = {1, 0, 0};
    Frame f = beam(L, 1, xOnly, kFree);
    const double k = 1e-6 * kEI / (L * L * L);
    std::ostringstream s;
    s.precision(17);
    s << "*SPRINGS\n1 2 " << k << "\n2 2 " << k << "\n*MEMBER LOADS\n1 1 1 1 2 -10\n";
    f.sections = s.str();
    const FrameRun r = analyse(f);
    ASSERT_EQ(r.run.status, 0) << r.run.console;
    EXPECT_NEAR(r.run.Displacement(1, 2), -10 * L / 2 / k, 1e-6 * 10 * L / 2 / k);
    expectNear(reaction(r, 2, 2), 10 * L / 2, "a soft spring's reaction");
  }
  {
    // The middle support of a two-span beam fixed at both ends settles by 0.01.
    Frame f = beam(2 * L, 2, kFixed, kFixed);
    f.nodes[1].fy = 1;
    f.sections = "*SUPPORT DISPLACEMENTS\n1 2 2 -0.01\n";
    const FrameRun r = analyse(f);
    ASSERT_EQ(r.run.status, 0) << r.run.console;
    expectNear(std::fabs(reaction(r, 1, 3)), 6 * kEI * 0.01 / (L * L), "settlement: end moment");
    EXPECT_NE(r.run.listing.find("   2    0.0000E+00   -1.0000E-02"), std::string::npos)
        << "the settled node lists its prescribed value";
  }
  {
    Frame f = beam(L, 1, kFixed, kFixed);
    f.sections = "*TEMPERATURE\n1 1 1 1.2E-5 30 10 0.4\n";
    const FrameRun r = analyse(f);
    ASSERT_EQ(r.run.status, 0) << r.run.console;
    expectNear(at(r, 1, L / 2)[1], -kEA * 1.2e-5 * 30, "uniform change: EA alpha dT");
    expectNear(at(r, 1, L / 2)[3], -kEI * 1.2e-5 * 10 / 0.4, "gradient: EI alpha diff / depth");
  }
  {
    Frame f = beam(L, 3, kFixed, kFree);
    f.sections = "*GRAVITY\n1 1 7850 0 -9.81\n";
    const FrameRun r = analyse(f);
    ASSERT_EQ(r.run.status, 0) << r.run.console;
    const double weight = 7850 * kA * 9.81;
    expectNear(reaction(r, 1, 2), weight * L, "self-weight: vertical reaction");
    expectNear(reaction(r, 1, 3), weight * L * L / 2, "self-weight: fixed-end moment");
    // Every load balanced, the moments about the origin too.
    const ReactionTable& t = *r.run.reactions;
    EXPECT_NEAR(t.sum[1] + t.load[1], 0, 1e-9 * weight * L);
    EXPECT_NEAR(t.sumMoment + t.loadMoment, 0, 1e-9 * weight * L * L);
  }
}

TEST(Frames, ACombinationIsTheSumOfItsFactoredCases) {
  const double L = 6;
  Frame f = beam(L, 2, kFixed, kPinned);
  f.cases = {{"2 2 -5"}, {"2 1 3"}};
  f.caseNumbers = {7, 3};
  f.sections = "*MEMBER LOADS\n7 1 1 1 2 -10\n*COMBINATIONS\n1 2 7 1.35 3 1.5\n";
  const std::string text = f.Text();
  std::vector<double> cases[2];
  for (int c = 0; c < 2; ++c) {
    Frame one = f;
    one.sections = "*MEMBER LOADS\n7 1 1 1 2 -10\n";
    if (c == 1) {
      one.cases = {{}, {"2 1 3"}};
    } else {
      one.cases = {{"2 2 -5"}};
      one.caseNumbers = {7};
    }
    const FrameRun r = analyse(one);
    ASSERT_EQ(r.run.status, 0) << r.run.console;
    cases[c] = r.run.displacement;
  }
  const FrameRun r = analyse(f);
  ASSERT_EQ(r.run.status, 0) << r.run.console;
  // The last set solved is the combination.
  for (std::size_t i = 0; i < r.run.displacement.size(); ++i) {
    const double expected = 1.35 * cases[0][i] + 1.5 * cases[1][i];
    EXPECT_NEAR(r.run.displacement[i], expected, 1e-12 + 1e-12 * std::fabs(expected)) << i;
  }
  EXPECT_NE(r.run.listing.find("\n L O A D    C O M B I N A T I O N    1\n"), std::string::npos);
  EXPECT_NE(r.run.listing.find("\n E N V E L O P E\n"), std::string::npos);
  // The combination's diagram is the factored sum of the cases'.
  const auto c7 = at(r, 1, 3, false, 1, 7), c3 = at(r, 1, 3, false, 1, 3),
             comb = at(r, 1, 3, false, 2, 1);
  for (int q = 1; q <= 3; ++q) expectNear(comb[q], 1.35 * c7[q] + 1.5 * c3[q], "N V M", 100);
}

TEST(Frames, ARotationNoMemberEndHoldsDropsOut) {
  // Two cantilevers joined by a hinge at node 2: each carries half the load there.
  const double L = 6;
  Frame f = beam(2 * L, 2, kFixed, kFixed);
  f.cases = {{"2 2 -1"}};
  f.sections = "*RELEASES\n1 1 0 1\n1 2 1 0\n";
  const FrameRun r = analyse(f);
  ASSERT_EQ(r.run.status, 0) << r.run.console;
  EXPECT_NEAR(r.run.Displacement(2, 2), -0.5 * L * L * L / (3 * kEI), 1e-12);
  EXPECT_EQ(r.run.Displacement(2, 3), 0.0);
  // The rotation is out of the equations, and no support holds it.
  EXPECT_NE(r.run.listing.find("NUMBER OF EQUATIONS. . . . . . . . . . .  =    2\n"),
            std::string::npos);
  for (const ReactionRow& row : r.run.reactions->rows) EXPECT_NE(row.node, 2);
  // A moment on it would be lost: refused.
  f.cases = {{"2 3 1"}};
  const FrameRun moment = analyse(f);
  EXPECT_EQ(moment.run.status, 1);
  EXPECT_NE(moment.run.console.find("NODE 2 TAKES A MOMENT, BUT EVERY MEMBER END AT IT IS RELEASED"),
            std::string::npos)
      << moment.run.console;
}

TEST(Frames, AFaultOfASectionNamesItsLine) {
  Frame f = beam(6, 2, kFixed, kPinned);
  const int first = static_cast<int>(Lines(f.Text()).size()) + 2;  // behind the keyword line
  const struct {
    const char* section;
    int status;
    bool onKeyword;  // the fault is the keyword line's, not the record's behind it
    const char* message;
  } cases[] = {
      {"*MEMBER LOADS\n2 1 1 1 2 -10\n", 1, false, "LOAD CASE 2 DOES NOT EXIST"},
      {"*MEMBER LOADS\n1 2 1 1 2 -10\n", 1, false, "GROUP 2 IS NOT BETWEEN 1 AND 1"},
      {"*MEMBER LOADS\n1 1 3 1 2 -10\n", 1, false, "ELEMENT 3 IS NOT BETWEEN 1 AND 2"},
      {"*MEMBER LOADS\n1 1 1 3 2 -10 3.5\n", 1, false, "DISTANCE A 3.5 IS NOT BETWEEN 0"},
      {"*MEMBER LOADS\n1 1 1 2 2 -1 -1 2 1\n", 1, false, "IS NOT SHORT OF DISTANCE B"},
      {"*SPRINGS\n1 2 100\n", 1, false, "DIRECTION 2 OF NODE 1 IS FIXED"},
      {"*SUPPORT DISPLACEMENTS\n1 2 2 0.1\n", 1, false, "DIRECTION 2 OF NODE 2 IS FREE"},
      {"*SPRINGS\n9 2 100\n", 1, false, "NODE 9 IS NOT BETWEEN 1 AND 3"},
      {"*COMBINATIONS\n1 2 1 1.0 4 1.0\n", 1, false, "LOAD CASE 4 DOES NOT EXIST"},
      {"*GRAVITY\n1 2 7.85 0 -9.81\n", 1, false, "GROUP 2 IS NOT BETWEEN 1 AND 1"},
      {"*TEMPERATURE\n1 1 1 1E-5 20 5 0\n", 1, false, "DEPTH 0 IS NOT POSITIVE"},
      {"*RELEASES\n1 1 0 2\n", 1, false, "HINGE AT J 2 IS NOT BETWEEN 0 AND 1"},
      {"*SPRING\n2 2 100\n", 2, true, "UNKNOWN KEYWORD \"*SPRING\""},
      {"*SPRINGS\n2 2\n", 2, false, "THE LINE HOLDS 2 VALUES WHERE THE RECORD NEEDS 3"},
  };
  for (const auto& c : cases) {
    f.sections = c.section;
    const FrameRun r = analyse(f);
    EXPECT_EQ(r.run.status, c.status) << c.section << r.run.console;
    EXPECT_NE(r.run.console.find(c.message), std::string::npos) << c.section << r.run.console;
    const std::string line = std::to_string(c.onKeyword ? first - 1 : first);
    const std::string where = c.status == 1 ? " AT LINE " + line + " OF " : ", LINE " + line + ",";
    EXPECT_NE(r.run.console.find(where), std::string::npos) << c.section << r.run.console;
    // The listing holds the error too, and nothing was solved.
    EXPECT_EQ(r.run.listing.find("\n D I S P L A C E M E N T S \n"), std::string::npos)
        << c.section;
  }
}

}  // namespace
}  // namespace kova::test

namespace kova::test {
namespace {

// An independent solve of a generated frame: its dense stiffness matrix assembled from the
// textbook member matrix, a released end given a rotation of its own (the member turns apart
// from its node), span loads by their closed-form fixed-end forces, then Gauss elimination.
struct DenseFrame {
  int bays = 3, storeys = 3;
  double width = 5, height = 3.5;
  int Node(int column, int floor) const { return floor * (bays + 1) + column + 1; }
  int NodeCount() const { return (bays + 1) * (storeys + 1); }
};

TEST(Frames, AGeneratedFrameMatchesAnIndependentDenseSolve) {
  const DenseFrame g;
  Frame f;
  for (int floor = 0; floor <= g.storeys; ++floor) {
    for (int column = 0; column <= g.bays; ++column) {
      const int fixed = floor == 0 ? 1 : 0;
      f.nodes.push_back({column * g.width, floor * g.height, fixed, fixed, fixed});
    }
  }
  struct Load {
    int member;
    double w, p, a;  // uniform w and a point force p at a, along global Y (beams only)
  };
  std::vector<Load> loads;
  std::vector<int> released;  // members hinged at node J
  for (int floor = 0; floor < g.storeys; ++floor) {
    for (int column = 0; column <= g.bays; ++column) {
      f.members.push_back({g.Node(column, floor), g.Node(column, floor + 1)});
    }
  }
  for (int floor = 1; floor <= g.storeys; ++floor) {
    for (int column = 0; column < g.bays; ++column) {
      f.members.push_back({g.Node(column, floor), g.Node(column + 1, floor)});
      const int m = static_cast<int>(f.members.size());
      loads.push_back({m, -(8.0 + m % 5), m % 2 ? -(10.0 + m) : 0.0, 1.0 + 0.25 * (m % 7)});
      if (m % 4 == 0) released.push_back(m);
    }
  }
  const int sway = g.Node(0, g.storeys), braced = g.Node(g.bays, g.storeys);
  f.cases = {{std::to_string(sway) + " 1 12.5", std::to_string(g.Node(0, 1)) + " 1 7"}};
  const double brace = 4000;
  std::ostringstream s;
  s.precision(17);
  s << "*RELEASES\n";
  for (int m : released) s << "1 " << m << " 0 1\n";
  s << "*SPRINGS\n" << braced << " 1 " << brace << "\n*MEMBER LOADS\n";
  for (const Load& l : loads) {
    s << "1 1 " << l.member << " 1 2 " << l.w << "\n";
    if (l.p != 0) s << "1 1 " << l.member << " 3 2 " << l.p << ' ' << l.a << "\n";
  }
  f.sections = s.str();
  const FrameRun r = analyse(f);
  ASSERT_EQ(r.run.status, 0) << r.run.console;

  // Unknowns: X, Y, rotation of every node, then one rotation per released end.
  const int nodes = g.NodeCount();
  const int unknowns = 3 * nodes + static_cast<int>(released.size());
  std::vector<std::vector<double>> K(unknowns, std::vector<double>(unknowns, 0.0));
  std::vector<double> F(unknowns, 0.0);
  for (std::size_t mi = 0; mi < f.members.size(); ++mi) {
    const int m = static_cast<int>(mi) + 1;
    const auto [ni, nj] = f.members[mi];
    const double dx = f.nodes[nj - 1].x - f.nodes[ni - 1].x, dy = f.nodes[nj - 1].y - f.nodes[ni - 1].y;
    const double L = std::hypot(dx, dy), c = dx / L, sn = dy / L;
    const double a = kEA / L, b = kEI / (L * L * L);
    const double k[6][6] = {{a, 0, 0, -a, 0, 0},
                            {0, 12 * b, 6 * b * L, 0, -12 * b, 6 * b * L},
                            {0, 6 * b * L, 4 * b * L * L, 0, -6 * b * L, 2 * b * L * L},
                            {-a, 0, 0, a, 0, 0},
                            {0, -12 * b, -6 * b * L, 0, 12 * b, -6 * b * L},
                            {0, 6 * b * L, 2 * b * L * L, 0, -6 * b * L, 4 * b * L * L}};
    double t[6][6] = {};
    for (int e = 0; e < 2; ++e) {
      t[3 * e][3 * e] = c, t[3 * e][3 * e + 1] = sn;
      t[3 * e + 1][3 * e] = -sn, t[3 * e + 1][3 * e + 1] = c;
      t[3 * e + 2][3 * e + 2] = 1;
    }
    int dof[6] = {3 * (ni - 1), 3 * (ni - 1) + 1, 3 * (ni - 1) + 2,
                  3 * (nj - 1), 3 * (nj - 1) + 1, 3 * (nj - 1) + 2};
    for (std::size_t h = 0; h < released.size(); ++h) {
      if (released[h] == m) dof[5] = 3 * nodes + static_cast<int>(h);
    }
    for (int i = 0; i < 6; ++i) {
      for (int j = 0; j < 6; ++j) {
        double sum = 0;
        for (int p = 0; p < 6; ++p) {
          for (int q = 0; q < 6; ++q) sum += t[p][i] * k[p][q] * t[q][j];
        }
        K[dof[i]][dof[j]] += sum;
      }
    }
    for (const Load& l : loads) {
      if (l.member != m) continue;
      // Horizontal beams from left to right: global Y is local y.
      double fl[6] = {0, l.w * L / 2, l.w * L * L / 12, 0, l.w * L / 2, -l.w * L * L / 12};
      if (l.p != 0) {
        const double pa = l.a, pb = L - l.a;
        fl[1] += l.p * pb * pb * (3 * pa + pb) / (L * L * L);
        fl[2] += l.p * pa * pb * pb / (L * L);
        fl[4] += l.p * pa * pa * (pa + 3 * pb) / (L * L * L);
        fl[5] -= l.p * pa * pa * pb / (L * L);
      }
      for (int i = 0; i < 6; ++i) F[dof[i]] += fl[i];
    }
  }
  K[3 * (braced - 1)][3 * (braced - 1)] += brace;
  F[3 * (sway - 1)] += 12.5;
  F[3 * (g.Node(0, 1) - 1)] += 7;
  // The fixed feet drop out: their rows and columns become the identity.
  for (int column = 0; column <= g.bays; ++column) {
    for (int d = 0; d < 3; ++d) {
      const int i = 3 * (g.Node(column, 0) - 1) + d;
      for (int j = 0; j < unknowns; ++j) K[i][j] = K[j][i] = 0;
      K[i][i] = 1;
      F[i] = 0;
    }
  }
  // Gauss elimination with partial pivoting.
  for (int col = 0; col < unknowns; ++col) {
    int pivot = col;
    for (int row = col + 1; row < unknowns; ++row) {
      if (std::fabs(K[row][col]) > std::fabs(K[pivot][col])) pivot = row;
    }
    std::swap(K[col], K[pivot]);
    std::swap(F[col], F[pivot]);
    for (int row = col + 1; row < unknowns; ++row) {
      const double factor = K[row][col] / K[col][col];
      for (int j = col; j < unknowns; ++j) K[row][j] -= factor * K[col][j];
      F[row] -= factor * F[col];
    }
  }
  std::vector<double> u(unknowns, 0.0);
  for (int row = unknowns - 1; row >= 0; --row) {
    double sum = F[row];
    for (int j = row + 1; j < unknowns; ++j) sum -= K[row][j] * u[j];
    u[row] = sum / K[row][row];
  }
  double largest = 0;
  for (int i = 0; i < 3 * nodes; ++i) largest = std::max(largest, std::fabs(u[i]));
  for (int n = 1; n <= nodes; ++n) {
    for (int d = 1; d <= 3; ++d) {
      EXPECT_NEAR(r.run.Displacement(n, d), u[3 * (n - 1) + d - 1], 1e-9 * largest)
          << "node " << n << " dof " << d;
    }
  }
}

}  // namespace
}  // namespace kova::test

namespace kova::test {
namespace {

RunOptions withReactions() {
  RunOptions o;
  o.reactions = true;
  return o;
}

TEST(Frames, BarsAndQuadrilateralsTakeTemperatureAndSelfWeight) {
  // A bar between two fixed pins, heated, and weighed: its force is -EA alpha dT and its
  // weight goes to the supports.
  const std::string bar =
      "BAR\n2 1 1\n1 1 1 1 0 0 0 0\n2 1 1 1 4 0 0 0\n0\n1 0\n1 1 1\n1 2E8 1E-2\n1 1 2 1 0\n"
      "*TEMPERATURE\n1 1 1 1.2E-5 30 0 0\n*GRAVITY\n1 1 7.85 0 -9.81\n";
  const ModelRun heated = Analyse("BAR", bar, "", withReactions());
  ASSERT_EQ(heated.status, 0) << heated.console;
  const double force = -2e8 * 1e-2 * 1.2e-5 * 30;
  EXPECT_NEAR(heated.ElementValues(2).at(0).at(0), force, 1e-3 * std::fabs(force));
  EXPECT_NEAR(heated.reactions->sum[1], 7.85 * 9.81 * 1e-2 * 4, 1e-9);
  // A square plate 2 by 2 on its lower edge, and the same square as a ring from radius 1 to 3:
  // the weight is density x area, or density x the integral of r over the area per radian.
  for (const auto& [type, weight] : {std::pair{3, 10.0 * 4}, {5, 10.0 * 8}}) {
    std::ostringstream t;
    t << "PLATE\n4 1 1\n1 1 1 1 1 0 0 0\n2 1 1 1 3 0 0 0\n3 0 0 1 3 2 0 0\n4 0 0 1 1 2 0 0\n0\n"
      << "1 0\n" << type << " 1 1\n1 1E6 0.3\n1 1 2 3 4 1 0\n*GRAVITY\n1 1 10 0 -1\n";
    const ModelRun plate = Analyse("PLATE", t.str(), "", withReactions());
    ASSERT_EQ(plate.status, 0) << plate.console;
    EXPECT_NEAR(plate.reactions->sum[1], weight, 1e-9 * weight) << type;
    EXPECT_NEAR(plate.reactions->load[1], -weight, 1e-9 * weight) << type;
  }
}

}  // namespace
}  // namespace kova::test

namespace kova::test {
namespace {

TEST(Frames, ACaseNumberTwoCasesCarryCannotBeNamed) {
  Frame f = beam(6, 2, kFixed, kPinned);
  f.cases = {{}, {}};
  f.caseNumbers = {5, 5};
  f.sections = "*MEMBER LOADS\n5 1 1 1 2 -10\n";
  const FrameRun r = analyse(f);
  EXPECT_EQ(r.run.status, 1);
  EXPECT_NE(r.run.console.find("LOAD CASE 5 IS THE NUMBER OF 2 LOAD CASES"), std::string::npos)
      << r.run.console;
  // Without a record naming it, the file runs as before.
  f.sections = "*RELEASES\n1 1 0 1\n";
  EXPECT_EQ(analyse(f).run.status, 0);
}

TEST(Frames, ARunWithoutMembersRemovesAnEarlierForceFile) {
  const std::filesystem::path folder = TestFolder();
  Frame f = beam(6, 1, kFixed, kFree);
  f.cases = {{"2 2 -1"}};
  WriteFile(folder / "M.ANA", f.Text());
  std::string console;
  ASSERT_EQ(RunProgram(folder, "M", &console), 0) << console;
  ASSERT_TRUE(std::filesystem::exists(folder / "M.FRC"));
  // The same name now holds a plate: its run leaves no force file of the frame beside its
  // results.
  WriteFile(folder / "M.ANA",
            "PLATE\n4 1 1\n1 1 1 1 0 0 0 0\n2 1 1 1 2 0 0 0\n3 0 0 1 2 2 0 0\n4 0 0 1 0 2 0 0\n0\n"
            "1 1\n3 2 -1\n3 1 1\n1 1E6 0.3\n1 1 2 3 4 1 0\n");
  ASSERT_EQ(RunProgram(folder, "M", &console), 0) << console;
  EXPECT_TRUE(std::filesystem::exists(folder / "M.NVL"));
  EXPECT_FALSE(std::filesystem::exists(folder / "M.FRC"));
}

}  // namespace
}  // namespace kova::test

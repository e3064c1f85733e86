// Frames with the sections behind the element groups, against the closed forms of beam theory:
// member loads, hinges, springs, settlements, temperature, self-weight and combinations, through
// the whole analysis, with the force file's internal forces and the reactions at full
// precision; and each fault of a section named with its line.
#include <gtest/gtest.h>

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

FrameRun analyse(const Frame& frame) {
  FrameRun r;
  r.run = Analyse("FRAME", frame.Text(), "", [] {
    RunOptions o;
    o.reactions = true;
    return o;
  }());
  r.forces = readForces(r.run.forces);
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

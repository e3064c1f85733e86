// Node and element generation between records.
#include <gtest/gtest.h>

#include <algorithm>
#include <iomanip>
#include <sstream>

#include "model_run.h"

namespace kova::test {
namespace {

// The node table lines of the listing, node 1 first.
std::vector<std::string> nodeLines(const ModelRun& run, int count) {
  const std::vector<std::string> lines = Lines(run.listing);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i] == "  #  X  Y  Z        X          Y          Z    INC") {
      return std::vector<std::string>(lines.begin() + i + 1, lines.begin() + i + 1 + count);
    }
  }
  return {};
}

TEST(NodeGeneration, IncrementsTwoAndThree) {
  // Records 1 (increment 2) and 9 make nodes 3, 5 and 7 with the codes of node 1; the even
  // nodes keep zero coordinates and free codes.
  const ModelRun two = Analyse("GEN2", "G\n9 0 0\n1 1 0 1 0 0 0 2\n9 0 0 0 8 4 2 0\n0\n");
  const std::vector<std::string> expected = {"  1  1  0  1   0.000E+00  0.000E+00  0.000E+00   0",
                                             "  2  0  0  0   0.000E+00  0.000E+00  0.000E+00   0",
                                             "  3  1  0  1   2.000E+00  1.000E+00  5.000E-01   0",
                                             "  4  0  0  0   0.000E+00  0.000E+00  0.000E+00   0",
                                             "  5  1  0  1   4.000E+00  2.000E+00  1.000E+00   0",
                                             "  6  0  0  0   0.000E+00  0.000E+00  0.000E+00   0",
                                             "  7  1  0  1   6.000E+00  3.000E+00  1.500E+00   0",
                                             "  8  0  0  0   0.000E+00  0.000E+00  0.000E+00   0",
                                             "  9  0  0  0   8.000E+00  4.000E+00  2.000E+00   0"};
  EXPECT_EQ(nodeLines(two, 9), expected) << two.listing;

  // Records 1 (increment 3) and 8: (8 - 1) / 3 = 2 steps, so only node 4, half way; the last
  // record's increment (5) is shown on every line.
  const ModelRun three = Analyse("GEN3", "G\n8 0 0\n1 1 1 1 0 0 0 3\n8 0 0 0 7 0 0 5\n0\n");
  const std::vector<std::string> lines = nodeLines(three, 8);
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[3], "  4  1  1  1   3.500E+00  0.000E+00  0.000E+00   5");
  EXPECT_EQ(lines[6], "  7  0  0  0   0.000E+00  0.000E+00  0.000E+00   5");
  // Equation numbers skip the fixed degrees of freedom.
  EXPECT_NE(three.listing.find("       2       1    2    3\n"), std::string::npos);
  EXPECT_NE(three.listing.find("       4       0    0    0\n"), std::string::npos);
}

// Ten nodes on a line, then one group of `type` with `count` elements from `records`; the
// listing's element table shows the nodes of each element made, written here as the mesh file
// writes them. (A line of elements is a mechanism: the run stops after the table.)
std::vector<std::string> madeElements(const std::string& name, int type, int count,
                                      const std::string& records) {
  std::string model = "E\n10 1 0\n1 0 0 1 0 0 0 1\n10 0 0 1 9 1 0 0\n0\n" + std::to_string(type) +
                      " " + std::to_string(count) + " 1\n" +
                      (type == 2 ? "1 1 1 1 1\n" : "1 1 1\n") + records;
  const ModelRun run = Analyse(name, model);
  const std::vector<std::string> lines = Lines(run.listing);
  auto line = std::find_if(lines.begin(), lines.end(),
                           [](const std::string& text) { return text.rfind("EL #", 0) == 0; });
  const int nodes = type >= 3 ? 4 : 2;
  std::vector<std::string> made;
  while (static_cast<int>(made.size()) < count && line != lines.end() && ++line != lines.end()) {
    if (line->empty()) continue;  // the beam table's header ends with an empty line
    std::istringstream fields(*line);
    std::ostringstream element;
    int number = 0, node = 0;
    fields >> number;
    for (int k = 0; k < nodes && fields >> node; ++k) element << std::setw(6) << node;
    made.push_back(element.str());
  }
  if (static_cast<int>(made.size()) < count) return {"stopped: " + run.console};
  return made;
}

TEST(ElementGeneration, RecordsAndIncrements) {
  struct Case {
    const char* name;
    int type, count;
    const char* records;
    std::vector<std::string> elements;
  };
  const Case cases[] = {
      // A truss increment of 0 counts as 1.
      {"truss0",
       1,
       4,
       "1 1 2 1 0\n4 4 5 1 0\n",
       {"     1     2", "     2     3", "     3     4", "     4     5"}},
      // Increment 2; record 3 is used for element 3 itself.
      {"truss2", 1, 3, "1 1 2 1 2\n3 5 6 1 0\n", {"     1     2", "     3     4", "     5     6"}},
      // A beam increment of 0 stays 0: element 2 repeats the nodes of element 1.
      {"beam0", 2, 3, "1 1 2 1 0\n3 7 8 1 0\n", {"     1     2", "     1     2", "     7     8"}},
      // A record number above the count only finishes the group from the previous record.
      {"above", 1, 3, "1 1 2 1 1\n9 7 8 1 0\n", {"     1     2", "     2     3", "     3     4"}},
      // A record number not above the last element made makes one more from the previous.
      {"repeat", 1, 2, "1 1 2 1 3\n1 9 9 1 0\n", {"     1     2", "     4     5"}},
      // Quadrilaterals add the increment to all four nodes.
      {"quad",
       3,
       3,
       "1 1 2 7 6 1 1\n3 3 4 9 8 1 0\n",
       {"     1     2     7     6", "     2     3     8     7", "     3     4     9     8"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(madeElements(c.name, c.type, c.count, c.records), c.elements) << c.name;
  }
}

}  // namespace
}  // namespace kova::test

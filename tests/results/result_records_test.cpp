// The records of the result files: the count of the element groups behind the first.
#include "results/result_records.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace kova {
namespace {

TEST(ResultFiles, FurtherGroupsAreCountedUntilSomethingElse) {
  const struct {
    std::string rest;
    int groups;
  } cases[] = {{"", 0},
               {"\n   \n", 0},
               {"2 1 1\n0 0\n1 0\n1 2\n", 1},
               {"2 1 1\n0 0\n1 0\n1 2\n1 0 3\n5 5\n", 2},
               {"2 1 1\n0 0\n", 1},  // ends inside its node lines: still a group
               {"2 1 1 x\n0 0\n1 0\n1 2\n", 0},
               {"-2 1 1\n", 0},
               {"garbage\n2 1 1\n0 0\n1 0\n1 2\n", 0}};
  for (const auto& c : cases) {
    std::istringstream in(c.rest);
    EXPECT_EQ(CountFurtherGroups(in), c.groups) << c.rest;
  }
  std::istringstream two("2 1 1\n0 0\n1 0\n1 2\n1 0 3\n5 5\n2 0 9\n0 0\n0 0\n");
  EXPECT_EQ(FurtherGroupTypes(two),
            (std::vector<ElementType>{ElementType::kTruss, ElementType::kPlaneStress,
                                      ElementType::kNone}));
}

}  // namespace
}  // namespace kova

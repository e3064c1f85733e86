// Physical group names read as the rules of a model: every form, any case and real form, and the
// names that fit none.
#include "gmsh/group_rules.h"

#include <gtest/gtest.h>

namespace kova::mesh {
namespace {

// Each name must parse, and the rule is then compared by kind, fixed directions and values. The
// rows also vary blanks, tabs, signs and exponent letters: "Force +1.5D+02 .5 -2" must give 150,
// 0.5 and -2, so D counts as an exponent like E.
TEST(GroupRules, EveryFormInAnyCaseAndRealForm) {
  const struct {
    const char* name;
    RuleKind kind;
    const char* fixed;  // the directions of a FIX
    std::vector<double> values;
  } cases[] = {
      {"FIX X", RuleKind::kFix, "X", {}},
      {"fix y", RuleKind::kFix, "Y", {}},
      {"Fix  xY", RuleKind::kFix, "XY", {}},
      {"FIX YX", RuleKind::kFix, "XY", {}},
      {"FIX XYZ", RuleKind::kFix, "XYZ", {}},
      {"FIX Z", RuleKind::kFix, "Z", {}},
      {"ROLLER 30", RuleKind::kRoller, "", {30}},
      {"roller -89.99", RuleKind::kRoller, "", {-89.99}},
      {"ROLLER 89.99", RuleKind::kRoller, "", {89.99}},
      {"FORCE 0 -1E3", RuleKind::kForce, "", {0, -1000}},
      {"Force +1.5D+02 .5 -2", RuleKind::kForce, "", {150, 0.5, -2}},
      {"\tPRESSURE\t-1. ", RuleKind::kPressure, "", {-1}},
      {"MATERIAL 2e5 0.3", RuleKind::kMaterial, "", {2e5, 0.3}},
      {"material 2E8 1E-2 8E-5 0.1", RuleKind::kMaterial, "", {2e8, 0.01, 8e-5, 0.1}},
  };
  for (const auto& c : cases) {
    GroupRule rule;
    std::string problem;
    ASSERT_TRUE(ParseGroupName(c.name, &rule, &problem)) << c.name << ": " << problem;
    EXPECT_EQ(rule.kind, c.kind) << c.name;
    // The flags are spelled in the fixed order X, Y, Z, whatever order the name used: "FIX YX"
    // sets fixX and fixY and compares as "XY".
    const std::string fixed =
        std::string(rule.fixX ? "X" : "") + (rule.fixY ? "Y" : "") + (rule.fixZ ? "Z" : "");
    EXPECT_EQ(fixed, c.fixed) << c.name;
    // Vector equality checks the count too, so a FIX must leave the values empty.
    EXPECT_EQ(rule.values, c.values) << c.name;
  }
}

// The roller limits are met from both sides: -89.99 parses in the test above, -89.995 must fail
// here.
TEST(GroupRules, NamesThatFitNoRule) {
  const struct {
    const char* name;
    const char* problem;  // empty: the keyword itself is unknown
  } cases[] = {
      {"", "a group needs a name"},
      {"SUPPORT", ""},
      {"FIXED X", ""},
      {"FIX", "FIX takes the directions"},
      {"FIX XX", "FIX takes the directions"},
      {"FIX XW", "FIX takes the directions"},
      {"FIX X Y", "FIX takes the directions"},
      {"ROLLER", "ROLLER takes one angle"},
      {"ROLLER 90", "between -89.99 and 89.99"},
      {"ROLLER -89.995", "between -89.99 and 89.99"},
      {"FORCE 10", "FORCE takes fx and fy"},
      {"FORCE 1 2 3 4", "FORCE takes fx and fy"},
      {"FORCE 1,5 2", "\"1,5\" is not a number"},
      {"PRESSURE ten", "\"ten\" is not a number"},
      {"PRESSURE 1E999", "\"1E999\" is not a number"},
      {"MATERIAL 2E5", "MATERIAL takes E and nu"},
      {"MATERIAL 1 2 3", "MATERIAL takes E and nu"},
  };
  for (const auto& c : cases) {
    GroupRule rule;
    // Starts non-empty so that an unknown keyword passes only if ParseGroupName clears the string
    // itself.
    std::string problem = "left over";
    EXPECT_FALSE(ParseGroupName(c.name, &rule, &problem)) << c.name;
    // Needs its own branch because find("") succeeds in any string, so the search below would
    // accept whatever message came back.
    if (*c.problem == '\0') {
      EXPECT_EQ(problem, "") << c.name;
    } else {
      EXPECT_NE(problem.find(c.problem), std::string::npos) << c.name << ": " << problem;
    }
  }
}

}  // namespace
}  // namespace kova::mesh

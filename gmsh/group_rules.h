// The physical group names that describe a KOVA model: supports, forces, pressures and
// materials, each a keyword followed by its numbers ("FIX XY", "ROLLER 30", "FORCE 0 -1E3",
// "PRESSURE 2.5", "MATERIAL 2E5 0.3"). Keywords and direction letters may be written in any
// case, the numbers in any real form the analysis file takes (1, -2.5, 2E5, 2.5D+02).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kova::mesh {

enum class RuleKind { kFix, kRoller, kForce, kPressure, kMaterial };

struct GroupRule {
  RuleKind kind = RuleKind::kFix;
  bool fixX = false, fixY = false, fixZ = false;  // FIX
  std::vector<double> values;  // ROLLER angle; FORCE fx fy [mz]; PRESSURE p; MATERIAL constants
};

// The rules, one a line, as the refusal of a name shows them.
extern const char* const kGroupRulesText;

// The rule a group name stands for. False when the name fits none of the forms; `problem` then
// says what is wrong when the keyword is known ("ROLLER takes one angle"), or stays empty.
bool ParseGroupName(std::string_view name, GroupRule* rule, std::string* problem);

// The longest physical group name read as a rule.
inline constexpr std::size_t kLongestGroupName = 255;

// The roller angles an analysis file takes: -89.99 to 89.99 degrees.
inline constexpr double kMaxRollerAngle = 89.99;

}  // namespace kova::mesh

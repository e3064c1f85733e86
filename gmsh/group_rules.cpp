// Reading a physical group's name as one of the rules of a KOVA model.
#include "gmsh/group_rules.h"

#include <cctype>

#include "common/printable_bytes.h"
#include "common/record_reader.h"

namespace kova::mesh {

// Turns a physical group's name into a rule: the name is split into words, the first is looked up
// in a keyword table, and the rest are read as directions for FIX or as numbers for the others. A
// false result has two meanings, told apart by `problem`: empty when the first word is no keyword,
// filled when the name is empty or a rule is malformed. Whether a rule suits the model's element
// type is not decided here; ApplyGroupLoads refuses FIX Z or a moment outside beam models.
const char* const kGroupRulesText =
    "  FIX X, FIX Y, FIX XY      those directions fixed at every node of the group\n"
    "  FIX Z, FIX XZ, FIX YZ, FIX XYZ\n"
    "                            beams: the rotation (Z) fixed too\n"
    "  ROLLER a                  an inclined roller at a degrees from X, -89.99 to 89.99\n"
    "  FORCE fx fy               that force at every node of the group (beams: FORCE fx fy mz)\n"
    "  PRESSURE p                an edge pressure along the group's curves, positive into the\n"
    "                            elements\n"
    "  MATERIAL E nu             the material of the group's elements: E and nu (2-D),\n"
    "                            MATERIAL E A (truss), MATERIAL E A I c (beam)\n"
    "  Names may be in any case; numbers in any real form (2E5, 0.3, -1.5D+03).\n";

namespace {

// The words are views into `name`, so they last only as long as its characters do.
std::vector<std::string_view> words(std::string_view name) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < name.size()) {
    while (i < name.size() && (name[i] == ' ' || name[i] == '\t')) ++i;
    const std::size_t start = i;
    while (i < name.size() && name[i] != ' ' && name[i] != '\t') ++i;
    // After trailing blanks the scan ends with i equal to start, and no empty word is added.
    if (i > start) out.push_back(name.substr(start, i - start));
  }
  return out;
}

// Only `word` is folded, so `upper` must already be in capitals.
bool sameWord(std::string_view word, std::string_view upper) {
  if (word.size() != upper.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    // The cast matters because toupper is undefined for negative values, which a plain char can
    // hold for bytes above 127.
    if (std::toupper(static_cast<unsigned char>(word[i])) != upper[i]) return false;
  }
  return true;
}

// Each of X, Y and Z at most once, in any order.
bool readDirections(std::string_view word, GroupRule* rule) {
  for (char c : word) {
    bool* flag = nullptr;
    switch (std::toupper(static_cast<unsigned char>(c))) {
      case 'X':
        flag = &rule->fixX;
        break;
      case 'Y':
        flag = &rule->fixY;
        break;
      case 'Z':
        flag = &rule->fixZ;
        break;
      default:
        return false;
    }
    // A repeated letter is refused: "XYX" sets X and Y, then fails at the third letter. The flags
    // already set stay set, so the rule means nothing after a false result.
    if (*flag) return false;
    *flag = true;
  }
  return !word.empty();
}

}  // namespace

bool ParseGroupName(std::string_view name, GroupRule* rule, std::string* problem) {
  // Cleared first, because an empty `problem` is what marks a name that is not a rule.
  problem->clear();
  *rule = GroupRule{};
  const std::vector<std::string_view> w = words(name);
  if (w.empty()) {
    *problem = "a group needs a name";
    return false;
  }
  struct Keyword {
    const char* word;
    RuleKind kind;
    const char* numbers;  // what follows, for the message
  };
  static const Keyword keywords[] = {
      {"FIX", RuleKind::kFix,
       "FIX takes the directions fixed: X, Y, XY (beams also Z, XZ, YZ, XYZ)"},
      {"ROLLER", RuleKind::kRoller, "ROLLER takes one angle in degrees"},
      {"FORCE", RuleKind::kForce, "FORCE takes fx and fy (beams: fx, fy and mz)"},
      {"PRESSURE", RuleKind::kPressure, "PRESSURE takes one pressure"},
      {"MATERIAL", RuleKind::kMaterial, "MATERIAL takes E and nu, E and A, or E, A, I and c"},
  };
  const Keyword* keyword = nullptr;
  for (const Keyword& k : keywords) {
    if (sameWord(w[0], k.word)) keyword = &k;
  }
  // A name such as "Inlet" leaves here with no problem text.
  if (keyword == nullptr) return false;
  rule->kind = keyword->kind;

  // The directions must form one word: "FIX XY" passes, while "FIX X Y" has three words and is
  // refused.
  if (rule->kind == RuleKind::kFix) {
    if (w.size() != 2 || !readDirections(w[1], rule)) {
      *problem = keyword->numbers;
      return false;
    }
    return true;
  }
  for (std::size_t i = 1; i < w.size(); ++i) {
    double value = 0;
    if (!ParseReal(w[i], &value)) {
      *problem = "\"" + PrintableBytes(w[i]) + "\" is not a number; " + keyword->numbers;
      return false;
    }
    rule->values.push_back(value);
  }
  // "MATERIAL 2E5 0.3" gives n = 2 and passes, three numbers are refused, and a bare "PRESSURE"
  // gives n = 0 and fails.
  const std::size_t n = rule->values.size();
  bool countFits = false;
  switch (rule->kind) {
    case RuleKind::kRoller:
    case RuleKind::kPressure:
      countFits = n == 1;
      break;
    case RuleKind::kForce:
      countFits = n == 2 || n == 3;
      break;
    case RuleKind::kMaterial:
      countFits = n == 2 || n == 4;
      break;
    // FIX has already returned above, so this case is there only to complete the switch.
    case RuleKind::kFix:
      break;
  }
  if (!countFits) {
    *problem = keyword->numbers;
    return false;
  }
  // The count check has made sure that values[0] exists. The limits themselves are accepted.
  if (rule->kind == RuleKind::kRoller &&
      (rule->values[0] < -kMaxRollerAngle || rule->values[0] > kMaxRollerAngle)) {
    *problem = "the roller angle must lie between -89.99 and 89.99 degrees";
    return false;
  }
  return true;
}

}  // namespace kova::mesh

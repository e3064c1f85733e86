// Typed answers: one whole integer, one real, yes or no.
#include "toolkit/interaction/answers.h"

#include <cctype>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "toolkit/interaction/input_line.h"
#include "toolkit/interaction/parsers.h"

namespace kova {
namespace {

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

std::optional<long long> ParseWholeInteger(const std::string& text) {
  std::size_t k = 0;
  while (k < text.size() && text[k] == ' ') ++k;
  bool negative = false;
  if (k < text.size() && (text[k] == '+' || text[k] == '-')) negative = text[k++] == '-';
  // Blank text and a lone sign stop here; otherwise they would read as 0.
  if (k == text.size()) return std::nullopt;
  long long value = 0;
  for (; k < text.size(); ++k) {
    if (!isDigit(text[k])) return std::nullopt;
    const int digit = text[k] - '0';
    // The limit is tested before multiplying, so nothing overflows: 922337203685477580 followed by
    // 7 gives exactly LLONG_MAX, followed by 8 it clamps. Once clamped, further digits leave it
    // there.
    value = value > (LLONG_MAX - digit) / 10 ? LLONG_MAX : value * 10 + digit;
  }
  // The smallest result is -LLONG_MAX, so the negation cannot overflow.
  return negative ? -value : value;
}

std::optional<double> ParseOneReal(const std::string& text) {
  const TypedRealScan scan = ScanTypedReal(text);
  if (!scan.valid) return std::nullopt;
  // With no end pointer, strtod would ignore trailing text, so the scan has to pass first. A huge
  // exponent gives infinity, refused below.
  const double value = std::strtod(text.c_str() + scan.start, nullptr);
  if (!std::isfinite(value) || std::fabs(value) > kRealMax) return std::nullopt;
  return value;
}

bool IsYes(const std::string& answer) {
  // Blanks are not skipped: " Y" counts as no.
  return !answer.empty() && (answer[0] == 'Y' || answer[0] == 'y');
}

bool IsYesByDefault(const std::string& answer) {
  return answer.empty() || IsYes(answer);
}

std::string AskUntilAnswered(Ui& ui, const std::string& question) {
  for (;;) {
    std::string answer = InputLine(ui, question);
    // Enter alone repeats the question, but a single space is an answer.
    if (!answer.empty()) return answer;
  }
}

bool AskYesNo(Ui& ui, const std::string& question) {
  return IsYes(AskUntilAnswered(ui, question));
}

bool AskYesByDefault(Ui& ui, const std::string& question) {
  return IsYesByDefault(InputLine(ui, question));
}

void AskMonoColour(Ui& ui) {
  const bool mono = ui.colours.monoMode;
  const char* question =
      mono ? "OK TO SWITCH MONO TO COLOR [Y]? " : "OK TO SWITCH COLOR TO MONO [Y]? ";
  // The table is rebuilt even when the mode stays the same.
  ui.colours.build(AskYesByDefault(ui, question) ? !mono : mono);
}

}  // namespace kova

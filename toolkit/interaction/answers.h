// Typed answers that the field parsers do not cover, for both graphical programs: one whole
// integer, one real, and yes-or-no questions.
#pragma once

#include <optional>
#include <string>

#include "toolkit/interaction/ui.h"

namespace kova {

// The whole answer as a decimal integer (leading blanks skipped, optional sign, digits, nothing
// behind). Numbers of any size are read; values beyond the long long range are clamped to it,
// so they still count as outside any allowed range. No value when the text is not an integer.
std::optional<long long> ParseWholeInteger(const std::string& text);

// The whole answer as one decimal real (leading blanks skipped, optional sign, digits with an
// optional decimal point, optional exponent with E or e). No value when it is not one real or
// is too large for the stored real (kRealMax).
std::optional<double> ParseOneReal(const std::string& text);

// Yes when the first character is "Y" or "y".
bool IsYes(const std::string& answer);
// For questions ending in "[Y]": an empty answer is yes as well.
bool IsYesByDefault(const std::string& answer);

// Asks a question with the input line until the answer is not empty.
std::string AskUntilAnswered(Ui& ui, const std::string& question);
// A yes-or-no question asked until it is answered: true for a yes.
bool AskYesNo(Ui& ui, const std::string& question);
// A question ending in "[Y]", asked once: true for a yes or an empty answer.
bool AskYesByDefault(Ui& ui, const std::string& question);

// F4 MONO/COLOR of both programs' display options: asks whether to switch between colour and
// mono drawing ("[Y]" questions) and rebuilds the colour table for the answer. The caller
// redraws what it shows.
void AskMonoColour(Ui& ui);

}  // namespace kova

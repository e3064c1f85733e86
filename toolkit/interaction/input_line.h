// The prompted input line on the prompt line and the message box that waits for a key.
#pragma once

#include <string>

#include "toolkit/interaction/ui.h"

namespace kova {

inline constexpr std::size_t kMaxAnswer = 255;

// Shows the prompt in colour 12 and reads one line (at most 255 characters) with echo;
// erases prompt and answer afterwards and sets colour 15.
std::string InputLine(Ui& ui, const std::string& prompt);
void BlinkInputCursor(Ui& ui);
bool KeyWaiting(Ui& ui);
// The wait that ends every message and query: discards waiting keys, writes "PRESS A KEY" and
// "TO CONTINUE" at x = 10 on the two message lines in colour table entry `entry`, reads one key
// and erases both texts again, leaving colour 15 set.
void PressAKeyToContinue(Ui& ui, int entry);
// Shows the text on the prompt line in colour 12 and waits with PressAKeyToContinue; erases
// the text afterwards.
void ShowMessage(Ui& ui, const std::string& text);
// A prompt at the left end of the prompt line in colour 12; erased by drawing it again in
// colour 0, which leaves colour 15 set. The Ui remembers the prompt while it stands.
void WritePrompt(Ui& ui, const std::string& text);
void ErasePrompt(Ui& ui, const std::string& text);
// "INPUT ERROR IN \"answer\", TRY AGAIN"
std::string InputErrorText(const std::string& answer);

}  // namespace kova

// The prompted input line with its blinking cursor, and the message box.
#include "toolkit/interaction/input_line.h"

namespace kova {
namespace {

constexpr const char* kPressAKey = "PRESS A KEY";
constexpr const char* kToContinue = "TO CONTINUE";
constexpr int kMessageX = 10;
constexpr int kKeyEnter = 13;
constexpr int kKeyBackspace = 8;

}  // namespace

bool KeyWaiting(Ui& ui) {
  return ui.platform.keypressed();
}

void BlinkInputCursor(Ui& ui) {
  Platform& p = ui.platform;
  const int x = p.getx(), y = p.gety();
  while (!KeyWaiting(ui)) {
    p.setcolor(ui.colours[12]);
    p.line(x, y + 8, x + 7, y + 8);
    p.delay(150);
    p.setcolor(ui.colours[0]);
    p.line(x, y + 8, x + 7, y + 8);
    p.delay(100);
  }
  p.setcolor(ui.colours[12]);
}

std::string InputLine(Ui& ui, const std::string& prompt) {
  Platform& p = ui.platform;
  std::string answer;
  p.setcolor(ui.colours[12]);
  p.moveto(0, ui.layout.promptY);
  p.outtext(prompt);
  for (;;) {
    BlinkInputCursor(ui);
    const int key = p.readkey();
    if (key == kKeyEnter) break;
    if (key == 0) {
      p.readkey();  // the scan code of an extended key: ignored
    } else if (key == kKeyBackspace) {
      if (!answer.empty()) {
        const std::string last(1, answer.back());
        p.moverel(-8, 0);
        p.setcolor(ui.colours[0]);
        p.outtext(last);
        answer.pop_back();
        p.moverel(-8, 0);
        p.setcolor(ui.colours[12]);
      }
    } else if (key >= 32 && key <= 126 && answer.size() < kMaxAnswer) {
      const std::string typed(1, static_cast<char>(key));
      p.outtext(typed);
      answer += typed;
    }
  }
  p.setcolor(ui.colours[0]);
  p.moveto(0, ui.layout.promptY);
  p.outtext(prompt + answer);
  p.setcolor(ui.colours[15]);
  return answer;
}

void WritePrompt(Ui& ui, const std::string& text) {
  ui.platform.setcolor(ui.colours[12]);
  ui.platform.outtextxy(0, ui.layout.promptY, text);
  ui.promptShown = text;
}

void ErasePrompt(Ui& ui, const std::string& text) {
  ui.platform.setcolor(ui.colours[0]);
  ui.platform.outtextxy(0, ui.layout.promptY, text);
  ui.platform.setcolor(ui.colours[15]);
  ui.promptShown.clear();
}

void PressAKeyToContinue(Ui& ui, int entry) {
  Platform& p = ui.platform;
  while (KeyWaiting(ui)) p.readkey();
  auto draw = [&](int colour) {
    p.setcolor(colour);
    p.outtextxy(kMessageX, ui.layout.message1Y, kPressAKey);
    p.outtextxy(kMessageX, ui.layout.message2Y, kToContinue);
  };
  draw(ui.colours[entry]);
  // One key; an extended key's scan code belongs to it and is read too, so that it cannot
  // be taken as a typed character by whatever reads keys next.
  if (p.readkey() == 0) p.readkey();
  draw(ui.colours[0]);
  p.setcolor(ui.colours[15]);
}

void ShowMessage(Ui& ui, const std::string& text) {
  Platform& p = ui.platform;
  // Keys typed before the message are discarded by the wait, once, right after the message
  // appears.
  p.setcolor(ui.colours[12]);
  p.outtextxy(0, ui.layout.promptY, text);
  PressAKeyToContinue(ui, 12);
  p.setcolor(ui.colours[0]);
  p.outtextxy(0, ui.layout.promptY, text);
  p.setcolor(ui.colours[15]);
}

std::string InputErrorText(const std::string& answer) {
  return "INPUT ERROR IN \"" + answer + "\", TRY AGAIN";
}

}  // namespace kova

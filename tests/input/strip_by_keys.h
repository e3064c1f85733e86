// One editing path that builds a model from nothing by keys, typed lines and picks: a plane
// stress strip 4 long and 2 high (nodes 1 to 15 in three rows, eight elements), pinned at node 1,
// held in X along the left edge, an inclined roller at 0 degrees at node 5, a pressure of 10 on
// the right edge's lower side and forces of -5 at nodes 10 and 15, which together load the right
// edge with a uniform pressure of 10. The same steps drive a headless session and a real window.
#pragma once

#include <string>
#include <vector>

#include "input/commands/file_menu.h"
#include "tests/input/screen_points.h"

namespace kova::input::testing {

struct EditStep {
  enum class Kind {
    kKey,      // one function key or Space, by its script name (f1 .. f10, space)
    kLine,     // a typed line ended with Enter
    kPick,     // a left click at a world position, where the pick marker then appears
    kFinish,   // a right click that ends a command; its menu appears again
    kMessage,  // a message waits for a key: `text` is the message, Space answers it
  };
  Kind kind;
  std::string text;
  double x = 0, y = 0;
};

inline std::vector<EditStep> StripSteps(const std::string& name) {
  using K = EditStep::Kind;
  std::vector<EditStep> s;
  const auto key = [&](const char* k) { s.push_back({K::kKey, k}); };
  const auto line = [&](const std::string& t) { s.push_back({K::kLine, t}); };
  const auto pick = [&](double x, double y) { s.push_back({K::kPick, "", x, y}); };
  const auto finish = [&] { s.push_back({K::kFinish, ""}); };
  // A redraw with the same view (magnify by 1), which clears the pick markers.
  const auto redraw = [&] {
    key("f8");
    key("f3");
    line("1");
    key("f10");
  };
  key("f4");
  line("STRIP BY KEYS");
  key("f2");  // model data
  key("f1");  // element type: none yet, so the type menu at once
  key("f3");  // plane stress
  key("f2");  // materials
  key("f1");
  line("1");
  line("1000, 0.25");
  key("f10");
  key("f3");  // nodes: the corners of the three rows typed, the rows generated
  key("f1");
  for (const char* n : {"1 0 0", "5 4 0", "6,0,1", "10, 4, 1", "11 0 2", "15 4.0 2.0"}) line(n);
  line("");
  key("f2");
  for (double y : {0.0, 1.0, 2.0}) {
    pick(0, y);
    pick(4, y);
    line("");  // increment 1
  }
  finish();
  key("f10");
  redraw();
  key("f4");  // elements: 1-2-7-6 picked, the rest generated
  key("f2");
  pick(0, 0);
  pick(1, 0);
  pick(1, 1);
  pick(0, 1);
  finish();
  key("f3");
  pick(0.5, 0.5);  // element 1 with increment 5 gives 6-7-12-11
  line("1");
  line("5");
  pick(0.5, 1.5);  // element 2 gives the rest of the top row
  line("3");
  line("1");
  finish();
  redraw();
  key("f3");
  pick(0.5, 0.5);  // element 1 gives the rest of the bottom row
  line("3");
  line("1");
  finish();
  key("f10");
  key("f5");  // restraints
  key("f1");
  key("f2");  // X fixed
  key("f1");  // Y free
  pick(0, 1);
  pick(0, 2);
  finish();
  key("f1");
  key("f2");
  key("f2");
  pick(0, 0);
  finish();
  key("f1");
  key("f3");  // an inclined roller along the X axis
  line("0");
  pick(4, 0);
  finish();
  key("f10");
  key("f6");  // loads
  key("f1");
  line("-5");
  line("");
  pick(4, 1);
  pick(4, 2);
  finish();
  key("f2");
  line("10");
  pick(4, 0.5);  // the side 5-10
  finish();
  key("f10");
  key("f10");
  key("f1");  // store
  key("f2");
  line(name);
  s.push_back({K::kMessage, AddExtension(name, "mod") + " Model file written"});
  s.push_back({K::kMessage, AddExtension(name, "ana") + " Analysis file written"});
  key("f7");
  line("y");
  return s;
}

// The headless script of the steps: clicks at the screen pixels of the start view.
inline std::string HeadlessScript(const std::vector<EditStep>& steps) {
  std::string script;
  for (const EditStep& step : steps) {
    switch (step.kind) {
      case EditStep::Kind::kKey:
        script += "key " + step.text + "\n";
        break;
      case EditStep::Kind::kLine:
        script += "line " + step.text + "\n";
        break;
      case EditStep::Kind::kPick:
        script += ClickOn(step.x, step.y);
        break;
      case EditStep::Kind::kFinish:
        script += ClickOn(5, 5, StartView(), "right");
        break;
      case EditStep::Kind::kMessage:
        script += "key space\n";
        break;
    }
  }
  return script;
}

}  // namespace kova::input::testing

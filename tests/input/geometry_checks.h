// Pieces shared by the geometry and mesher tests: the finishing click, points made in the
// model directly, the messages a session showed, and the signed area of a quadrilateral.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "input/editing/geometry_edits.h"
#include "input/model/model_store.h"
#include "tests/input/headless_session.h"

namespace kova::input::testing {

// The right button in the drawing area: Enter at a pick.
inline const std::string kFinishClick = "click right 300 300\n";

// Points NextPoint, NextPoint + 1, ... at the given positions, made in the model directly.
inline void AddPoints(ModelStore& m, std::initializer_list<std::pair<double, double>> at) {
  for (const auto& [x, y] : at) AddPoint(m, x, y);
}

// Every message shown with ShowMessage, in order: the prompt-line texts that "PRESS A KEY"
// follows.
inline std::vector<std::string> ShownMessages(Session& s) {
  std::vector<std::string> out;
  const auto& texts = s.platform().texts;
  for (std::size_t k = 0; k + 1 < texts.size(); ++k) {
    if (texts[k].y == s.layout().promptY && texts[k].x == 0 && texts[k].colour == 12 &&
        texts[k + 1].text == "PRESS A KEY") {
      out.push_back(texts[k].text);
    }
  }
  return out;
}

// The area of an element's outline NodeI, NodeJ, NodeK, NodeL over a node table: positive
// when the nodes run counter-clockwise.
inline double SignedArea(const Table<Triple, kMaxNodes>& nodes, const Element& e) {
  const int n[4] = {e.NodeI, e.NodeJ, e.NodeK, e.NodeL};
  double area = 0;
  for (int k = 0; k < 4; ++k) {
    const Triple& a = nodes[n[k]];
    const Triple& b = nodes[n[(k + 1) % 4]];
    area += a.x * b.y - b.x * a.y;
  }
  return area / 2;
}

}  // namespace kova::input::testing

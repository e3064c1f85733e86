// An analysis file NAME.ANA taken into the editor without a screen: read with kova's own reader,
// refused when the editor cannot hold it, adjusted where the editor writes it otherwise.
#pragma once

#include <istream>
#include <memory>
#include <string>
#include <vector>

#include "input/model/model_store.h"

namespace kova::input {

struct AnalysisImport {
  enum class Outcome {
    kImported,
    kRefused,     // the file reads, but the editor cannot hold the model
    kUnreadable,  // a record kova cannot read or refuses
  };
  Outcome outcome = Outcome::kUnreadable;
  // Refused or unreadable: the whole message, naming the file and the reason (for bad input
  // the file, line, record and token, as kova gives them).
  std::string problem;
  // Imported: the new model, and the messages to show about it (one message counting every
  // kind of adjustment).
  std::unique_ptr<ModelStore> model;
  std::vector<std::string> notes;
};

// Reads `in` (named `fileName` in messages) into a new model. What was drawn of the `current`
// model (its title and status texts, so that they can be erased) and its display switches
// carry over; everything else comes from the file:
// - the title ("TITLE: " put in front when the file's title lacks it), the element type, the
//   material sets, the nodes with their restraint codes (rollers as the editor's angle codes),
//   the elements (triangles kept) and the first load case's nodal forces;
// - the other load cases and the sections behind the element group, carried as they are (the
//   first case keeps its number), but for the records that do not fit the model;
// - a node is defined when a record gives it, generation makes it or an element uses it;
// - the autoscale window is left for the caller to fit to the nodes.
AnalysisImport ImportAnalysis(std::istream& in, const std::string& fileName,
                              const ModelStore& current);

}  // namespace kova::input

// F3 N/V/M of the plot menu: the N, V and M diagrams and the deformed frame of a load case or
// combination of NAME.FRC, over every truss and beam member of the model.
#pragma once

#include <optional>
#include <string>

#include "output/diagram_geometry.h"
#include "output/output_state.h"
#include "results/force_file.h"

namespace kova {

// The colours of a diagram's positive and negative parts (through the colour table).
inline constexpr int kPositiveDiagramColour = 11;
inline constexpr int kNegativeDiagramColour = 12;

// F3 N/V/M: reads NAME.FRC, asks for the set and the quantity, draws the plot and runs the view
// menu until F10. False, after the message, when NAME.FRC is missing or cannot be used.
bool FrameDiagrams(OutputState& state);

// NAME.FRC of the loaded model, read and checked against the mesh; on failure the message is
// shown ("cannot find force file NAME.FRC", or the file, line and fault) and nothing returned.
std::optional<ForceFile> LoadForceFile(OutputState& state);

// The questions: the load case or combination, then the quantity.
const ForceSet& ChooseForceSet(OutputState& state, const ForceFile& forces);
Diagram ChooseDiagram(OutputState& state);

// One drawing of the diagram (or the deformed frame) of the set in the drawing area.
void DrawDiagramPlot(OutputState& state, const ForceSet& set, Diagram diagram);
void DrawDiagramLegend(OutputState& state, const ForceSet& set, Diagram diagram, bool erase);

}  // namespace kova

// The sections behind the last element group: read, checked against the model, listed, and
// kept as the run's frame model.
#pragma once

#include "analysis/run/analysis.h"

namespace kova {

// Reads the sections left in the analysis file after the element groups. Without any the run
// goes on as before; otherwise every record is checked against the model (a fault is a range
// error naming the record's line), the sections are listed as read, and analysis.frames holds
// them as the loads of every load case and combination.
void FrameSectionInput(Analysis& analysis);

}  // namespace kova

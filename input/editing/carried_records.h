// The carried load cases and sections of a model kept in step with its edits: a record that
// names a deleted node or element is dropped, one behind a deleted element is renumbered, and
// any record that no longer fits the model (its node, element, degree of freedom, load case or
// position along the member) is dropped rather than written into a file the analysis refuses.
#pragma once

#include <string>

#include "common/frame_sections.h"
#include "input/model/model_store.h"

namespace kova::input {

// Every record carried: the loads of the carried cases and the records of the sections.
int CarriedRecordCount(const ModelStore& model);

// The carried records without those that do not fit the model as it is.
CarriedRecords FittingCarriedRecords(const ModelStore& model);
// Drops the carried records that do not fit the model; returns how many.
int FitCarriedRecords(ModelStore& model);

// After element `element` was removed and the elements behind it moved down: its records
// dropped, those of the elements behind it renumbered.
void CarriedElementRemoved(ModelStore& model, int element);
// Element `element` got other nodes: its records dropped.
void CarriedElementChanged(ModelStore& model, int element);
// Node `node` was deleted: the records naming it dropped.
void CarriedNodeDeleted(ModelStore& model, int node);
// The nodes and elements were replaced by new ones: every record naming a node or an element
// dropped.
void CarriedMeshReplaced(ModelStore& model);

// The message of records dropped by an edit.
std::string CarriedDroppedText(int dropped);

// The carried sections as read, for the drawing; empty when the text does not read.
FrameSections CarriedSections(const ModelStore& model);

}  // namespace kova::input

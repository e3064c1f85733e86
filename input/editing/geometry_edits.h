// Edits of the geometry entities without a screen: points, lines and arcs with their counters
// and Active flags, and the replacement of the finite element model by a generated mesh.
//
// Numbers are given in creation order (NextPoint, NextLine, NextArc) and never reused; a
// deleted entity keeps its record with Active cleared.
#pragma once

#include <vector>

#include "input/editing/mesh_grid.h"
#include "input/model/model_store.h"

namespace kova::input {

bool PointExists(const ModelStore& model, int point);
bool LineExists(const ModelStore& model, int line);
bool ArcExists(const ModelStore& model, int arc);

// Point NextPoint at (x, y); returns its number, or 0 when all 100 points are used.
int AddPoint(ModelStore& model, double x, double y);
// Line NextLine from `start` to `end`; returns its number, or 0 when all 30 lines are used.
int AddLine(ModelStore& model, int start, int end);
// Gives a line new end points and makes it active again.
void SetLine(ModelStore& model, int line, int start, int end);

enum class ArcOutcome {
  kBuilt,
  kStraight,     // the three points lie on a straight line, or so nearly that the centre lies
                 // beyond the coordinates a model holds: nothing created
  kNoFreePoint,  // all 100 points are used, none is left for the centre: nothing created
  kTableFull,    // all 20 arcs are used
};

struct ArcEdit {
  ArcOutcome outcome = ArcOutcome::kBuilt;
  int arc = 0;     // the arc built or rebuilt
  int centre = 0;  // its new centre point
};

// Arc NextArc through start, mid and end; its centre becomes a new point.
ArcEdit AddArc(ModelStore& model, int start, int mid, int end);
// Arc `arc` built again through the given points with a new centre point; the former centre
// stays as an ordinary point. A refused construction leaves the arc as it was.
ArcEdit RedefineArc(ModelStore& model, int arc, int start, int mid, int end);

// Moves a point and rebuilds every active arc that uses it (as start, mid, end or centre),
// each with a new centre point; the former centres stay as ordinary points. An arc that can no
// longer be built (its points now on a straight line, or no point free for its centre) is
// deleted: kept, its centre, radius and angle would no longer fit its own points. Returns the
// outcome of every arc touched, in arc order.
std::vector<ArcEdit> MovePoint(ModelStore& model, int point, double x, double y);

// Deletes a point and every line and arc that uses it (an arc also through its centre); the
// point's coordinates stay in its record.
void DeletePoint(ModelStore& model, int point);
void DeleteLine(ModelStore& model, int line);
// The arc alone: its points, the centre included, stay.
void DeleteArc(ModelStore& model, int arc);

// Swaps the start and end point; an arc also changes the sign of its angle (mid point, centre
// and radius stay).
void ReverseLine(ModelStore& model, int line);
void ReverseArc(ModelStore& model, int arc);

// The finite element model (nodes, elements, restraints, forces, pressures, the edge list)
// discarded and replaced by the mesh; the element type, the materials and the geometry stay.
void ReplaceModelByMesh(ModelStore& model, const MeshPreview& mesh);

}  // namespace kova::input

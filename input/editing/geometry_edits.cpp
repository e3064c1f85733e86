// Edits of the geometry entities without a screen, and the replacement of the model by a mesh.
#include "input/editing/geometry_edits.h"

#include <cmath>
#include <utility>

#include "input/editing/arc_construction.h"
#include "input/editing/carried_records.h"
#include "input/model/model_file.h"

namespace kova::input {
namespace {

// Adds, rebuilds, reverses and deletes points, lines and arcs in the tables of a ModelStore, and
// puts a generated mesh in place of the finite element part. Lines and arcs name their points by
// number, so deleting or moving a point scans those tables for the entities that use it. Adding
// and redefining an arc share one construction, which checks the shape before it takes a point for
// the centre. The move, delete and reverse edits index the tables with the given number unchecked,
// so it has to be tested beforehand.
std::int16_t number(int n) {
  return static_cast<std::int16_t>(n);
}

bool validPoint(int point) {
  return point >= 1 && point <= kMaxPoints;
}

bool usesPoint(const Arc& a, int point) {
  return a.StartPoint == point || a.MidPoint == point || a.EndPoint == point ||
         a.CenterPoint == point;
}

// The construction through three points with its centre created as a new point.
ArcOutcome construct(ModelStore& m, int start, int mid, int end, int& centre,
                     ArcGeometry& geometry) {
  // Only the range is tested, not Active, so a deleted point still serves with the coordinates
  // left in its record.
  if (!validPoint(start) || !validPoint(mid) || !validPoint(end)) return ArcOutcome::kStraight;
  const Point& p1 = m.Points[start];
  const Point& p2 = m.Points[mid];
  const Point& p3 = m.Points[end];
  const ArcShape shape = ConstructArc(p1.x, p1.y, p2.x, p2.y, p3.x, p3.y);
  if (shape.straight) return ArcOutcome::kStraight;
  // Points so nearly in line that the centre lies beyond any coordinate a model can hold (or
  // is not a number at all) are in line for every purpose of the model.
  if (!StorableCoordinate(shape.cx) || !StorableCoordinate(shape.cy) ||
      !std::isfinite(shape.radius) || !std::isfinite(shape.theta)) {
    return ArcOutcome::kStraight;
  }
  // The centre is taken last, after the shape has passed its tests, so a straight or unstorable
  // arc uses up no point number.
  centre = AddPoint(m, shape.cx, shape.cy);
  if (centre == 0) return ArcOutcome::kNoFreePoint;
  geometry = {shape.radius, shape.theta};
  return ArcOutcome::kBuilt;
}

}  // namespace

bool PointExists(const ModelStore& m, int point) {
  return point >= 1 && point < m.NextPoint && point <= kMaxPoints && m.Points[point].Active > 0;
}

bool LineExists(const ModelStore& m, int line) {
  return line >= 1 && line < m.NextLine && line <= kMaxLines && m.Lines[line].Active == 1;
}

bool ArcExists(const ModelStore& m, int arc) {
  return arc >= 1 && arc < m.NextArc && arc <= kMaxArcs && m.Arcs[arc].Active == 1;
}

int AddPoint(ModelStore& m, double x, double y) {
  // With 100 points, number 100 is given while NextPoint is 100; NextPoint then becomes 101 and
  // the next call returns 0, which is no valid number.
  if (m.NextPoint > kMaxPoints || m.NextPoint < 1) return 0;
  const int point = m.NextPoint++;
  m.Points[point] = {x, y, 0, 1.0};
  return point;
}

int AddLine(ModelStore& m, int start, int end) {
  if (m.NextLine > kMaxLines || m.NextLine < 1) return 0;
  const int line = m.NextLine++;
  m.Lines[line] = {number(start), number(end), 1};
  return line;
}

void SetLine(ModelStore& m, int line, int start, int end) {
  m.Lines[line] = {number(start), number(end), 1};
}

ArcEdit AddArc(ModelStore& m, int start, int mid, int end) {
  ArcEdit edit;
  // The arc table is tested before the construction, because construct creates the centre point;
  // in the other order a full table would leave a stray point behind.
  if (m.NextArc > kMaxArcs || m.NextArc < 1) {
    edit.outcome = ArcOutcome::kTableFull;
    return edit;
  }
  ArcGeometry geometry;
  edit.outcome = construct(m, start, mid, end, edit.centre, geometry);
  if (edit.outcome != ArcOutcome::kBuilt) return edit;
  edit.arc = m.NextArc++;
  m.Arcs[edit.arc] = {number(start), number(mid), number(end), number(edit.centre), 1};
  m.ArcGeom[edit.arc] = geometry;
  return edit;
}

ArcEdit RedefineArc(ModelStore& m, int arc, int start, int mid, int end) {
  ArcEdit edit;
  // Set before the construction, so that a refused edit still names its arc in the list MovePoint
  // returns.
  edit.arc = arc;
  ArcGeometry geometry;
  edit.outcome = construct(m, start, mid, end, edit.centre, geometry);
  if (edit.outcome != ArcOutcome::kBuilt) return edit;
  m.Arcs[arc] = {number(start), number(mid), number(end), number(edit.centre), 1};
  m.ArcGeom[arc] = geometry;
  return edit;
}

std::vector<ArcEdit> MovePoint(ModelStore& m, int point, double x, double y) {
  std::vector<ArcEdit> edits;
  // The new coordinates must be stored first: RedefineArc reads them from the point table.
  m.Points[point].x = x;
  m.Points[point].y = y;
  const int arcs = m.NextArc - 1;
  for (int k = 1; k <= arcs && k <= kMaxArcs; ++k) {
    const Arc a = m.Arcs[k];
    // If the point is only the arc's centre, the three points that define the arc have not moved:
    // the arc keeps its shape and gets a new centre point, and the moved one no longer belongs to
    // it.
    if (a.Active != 1 || !usesPoint(a, point)) continue;
    ArcEdit edit = RedefineArc(m, k, a.StartPoint, a.MidPoint, a.EndPoint);
    // Each rebuild uses up one point number. If three arcs share the point and two numbers are
    // left, the third arc ends with kNoFreePoint and is cleared here.
    if (edit.outcome != ArcOutcome::kBuilt) m.Arcs[k].Active = 0;
    edits.push_back(edit);
  }
  return edits;
}

void DeletePoint(ModelStore& m, int point) {
  m.Points[point].Active = 0.0;
  for (int k = 1; k < m.NextLine && k <= kMaxLines; ++k) {
    Line& l = m.Lines[k];
    if (l.StartPoint == point || l.EndPoint == point) l.Active = 0;
  }
  for (int k = 1; k < m.NextArc && k <= kMaxArcs; ++k) {
    if (usesPoint(m.Arcs[k], point)) m.Arcs[k].Active = 0;
  }
}

void DeleteLine(ModelStore& m, int line) {
  m.Lines[line].Active = 0;
}

void DeleteArc(ModelStore& m, int arc) {
  m.Arcs[arc].Active = 0;
}

void ReverseLine(ModelStore& m, int line) {
  Line& l = m.Lines[line];
  std::swap(l.StartPoint, l.EndPoint);
}

void ReverseArc(ModelStore& m, int arc) {
  Arc& a = m.Arcs[arc];
  std::swap(a.StartPoint, a.EndPoint);
  // From the other end the same sweep runs the opposite way: 0.5 becomes -0.5. With the old sign
  // the arc would leave its new start point in the wrong direction.
  m.ArcGeom[arc].angle = -m.ArcGeom[arc].angle;
}

void ReplaceModelByMesh(ModelStore& m, const MeshPreview& mesh) {
  // The whole table is cleared, not just 1 .. MaxNode, so no force or restraint of the old model
  // can reappear on a node of the new mesh.
  for (int n = 1; n <= kMaxNodes; ++n) {
    m.NodeDefined[n] = false;
    m.NodeXY[n] = {};
    m.NodeForce[n] = {};
    m.PressureForce[n] = {};
    m.NodeSpare[n] = 0;
    m.RestraintCode[n] = 0;
  }
  for (int k = 1; k <= kMaxEdges; ++k) m.EdgePressure[k] = 0;
  for (int e = 1; e <= kMaxElements; ++e) m.Elements[e] = {};
  // The old Edges entries stay in the table, but with EdgeCount 0 the loops over the list no
  // longer reach them.
  m.EdgeCount = 0;
  m.EdgesStale = true;
  m.ForceScale = 1.0;
  for (int n = 1; n <= mesh.nodeCount && n <= kMaxNodes; ++n) {
    m.NodeDefined[n] = true;
    m.NodeXY[n] = mesh.nodes[n];
  }
  for (int e = 1; e <= mesh.elementCount && e <= kMaxElements; ++e)
    m.Elements[e] = mesh.elements[e];
  m.MaxNode = number(mesh.nodeCount);
  m.ElementCount = number(mesh.elementCount);
  CarriedMeshReplaced(m);
}

}  // namespace kova::input

// The result model as a VTK XML unstructured grid (NAME.vtu, ASCII) for ParaView.
#include "vtk/vtu_writer.h"

#include <charconv>
#include <cstdint>
#include <functional>

namespace kova {
namespace {

class Text {
 public:
  explicit Text(std::string& out) : out_(out) {}
  Text& operator<<(const char* text) {
    out_ += text;
    return *this;
  }
  Text& operator<<(const std::string& text) {
    out_ += text;
    return *this;
  }
  // Shortest round-trip form; negative zero is written as 0.
  void Real(double value) {
    if (value == 0) value = 0;
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out_.append(buffer, result.ptr);
  }
  void Integer(long long value) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out_.append(buffer, result.ptr);
  }
  void Blank() { out_ += ' '; }
  void NewLine() { out_ += '\n'; }

 private:
  std::string& out_;
};

// Scalars are written ten to a line, tuples of several components one to a line.
constexpr int kPerLine = 10;

void beginArray(Text& t, const char* type, const std::string& name, int components) {
  t << "        <DataArray type=\"" << type << "\"";
  if (!name.empty()) t << " Name=\"" << name << "\"";
  if (components > 1) t << " NumberOfComponents=\"" << std::to_string(components) << "\"";
  t << " format=\"ascii\">\n";
}

void endArray(Text& t) {
  t << "        </DataArray>\n";
}

// A Float64 array of `count` tuples, value(i, c) for tuple i and component c.
void realArray(Text& t, const std::string& name, int count, int components,
               const std::function<double(int, int)>& value) {
  beginArray(t, "Float64", name, components);
  int onLine = 0;
  for (int i = 0; i < count; ++i) {
    for (int c = 0; c < components; ++c) {
      if (onLine > 0) t.Blank();
      t.Real(value(i, c));
      if (++onLine == kPerLine || (components > 1 && c + 1 == components)) {
        t.NewLine();
        onLine = 0;
      }
    }
  }
  if (onLine > 0) t.NewLine();
  endArray(t);
}

void integerArray(Text& t, const char* type, const std::string& name, int count,
                  const std::function<long long(int)>& value) {
  beginArray(t, type, name, 1);
  for (int i = 0; i < count; ++i) {
    t.Integer(value(i));
    if ((i + 1) % kPerLine == 0 || i + 1 == count) {
      t.NewLine();
    } else {
      t.Blank();
    }
  }
  endArray(t);
}

// One cell per element of every group, in group order.
struct Cell {
  int group = 0;  // 1-based
  const ResultGroup* source = nullptr;
  int element = 0;  // 0-based within its group
  int type = kVtkLine;
  int pointCount = 2;
};

std::vector<Cell> cellsOf(const ResultModel& model) {
  std::vector<Cell> cells;
  cells.reserve(model.ElementCount());
  int g = 0;
  for (const ResultGroup& group : model.groups) {
    ++g;
    for (int e = 0; e < static_cast<int>(group.elements.size()); ++e) {
      Cell cell{g, &group, e, kVtkLine, 2};
      if (group.isTwoD()) {
        const bool triangle = group.elements[e].isTriangle();
        cell.type = triangle ? kVtkTriangle : kVtkQuad;
        cell.pointCount = triangle ? 3 : 4;
      }
      cells.push_back(cell);
    }
  }
  return cells;
}

// A line element's result `index` for cells of `elementType`, 0 for every other cell.
std::function<double(int, int)> lineResult(const std::vector<Cell>& cells, int elementType,
                                           int index) {
  return [&cells, elementType, index](int i, int) {
    const Cell& cell = cells[i];
    if (cell.source->elementType != elementType) return 0.0;
    return cell.source->lineResults[cell.element][index];
  };
}

}  // namespace

std::string VtuText(const ResultModel& model) {
  const std::vector<Cell> cells = cellsOf(model);
  const int points = model.nodeCount;
  const int cellCount = static_cast<int>(cells.size());
  std::string out;
  // About 20 characters per written real.
  out.reserve(static_cast<std::size_t>(points) * 200 + static_cast<std::size_t>(cellCount) * 120 +
              2000);
  Text t(out);
  t << "<?xml version=\"1.0\"?>\n"
    << "<VTKFile type=\"UnstructuredGrid\" version=\"1.0\" byte_order=\"LittleEndian\""
       " header_type=\"UInt64\">\n"
    << "  <UnstructuredGrid>\n"
    << "    <Piece NumberOfPoints=\"" << std::to_string(points) << "\" NumberOfCells=\""
    << std::to_string(cellCount) << "\">\n";

  t << "      <Points>\n";
  realArray(t, "Points", points, 3, [&](int i, int c) {
    const int n = i + 1;
    return c == 0 ? model.x[n] : c == 1 ? model.y[n] : model.z[n];
  });
  t << "      </Points>\n";

  t << "      <Cells>\n";
  beginArray(t, "Int64", "connectivity", 1);
  for (const Cell& cell : cells) {
    const ElementNodes& nodes = cell.source->elements[cell.element];
    for (int k = 1; k <= cell.pointCount; ++k) {
      if (k > 1) t.Blank();
      t.Integer(nodes.corner[k] - 1);  // points are numbered from 0
    }
    t.NewLine();
  }
  endArray(t);
  std::vector<long long> offsets(cellCount);
  long long offset = 0;
  for (int i = 0; i < cellCount; ++i) offsets[i] = offset += cells[i].pointCount;
  integerArray(t, "Int64", "offsets", cellCount, [&](int i) { return offsets[i]; });
  integerArray(t, "UInt8", "types", cellCount, [&](int i) { return cells[i].type; });
  t << "      </Cells>\n";

  const bool beams = model.Has(kBeam);
  t << "      <PointData Vectors=\"Displacement\"";
  if (model.HasTwoD()) t << " Scalars=\"VonMises\"";
  t << ">\n";
  realArray(t, "Displacement", points, 3, [&](int i, int c) {
    const NodeDisplacement& d = model.displacement[i + 1];
    return c == 0 ? d.ux : c == 1 ? d.uy : beams ? 0.0 : d.rz;
  });
  if (beams) {
    realArray(t, "Rotation", points, 1, [&](int i, int) { return model.displacement[i + 1].rz; });
  }
  if (model.HasTwoD()) {
    const char* names[5] = {"StressX", "StressY", "StressXY", "StressT", "VonMises"};
    for (int column = 1; column <= 5; ++column) {
      realArray(t, names[column - 1], points, 1,
                [&](int i, int) { return model.nodalStress[i + 1][column]; });
    }
  }
  t << "      </PointData>\n";

  t << "      <CellData Scalars=\"Group\">\n";
  integerArray(t, "Int32", "Group", cellCount, [&](int i) { return cells[i].group; });
  if (model.Has(kTruss)) {
    realArray(t, "TrussForce", cellCount, 1, lineResult(cells, kTruss, 0));
    realArray(t, "TrussStress", cellCount, 1, lineResult(cells, kTruss, 1));
  }
  if (beams) {
    const char* names[4] = {"BeamAxialStress", "BeamFlexureStressI", "BeamFlexureStressJ",
                            "BeamShearStress"};
    for (int index = 0; index < 4; ++index) {
      realArray(t, names[index], cellCount, 1, lineResult(cells, kBeam, index));
    }
  }
  t << "      </CellData>\n";

  t << "    </Piece>\n"
    << "  </UnstructuredGrid>\n"
    << "</VTKFile>\n";
  return out;
}

}  // namespace kova

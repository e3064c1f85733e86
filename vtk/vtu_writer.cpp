// The result model as a VTK XML unstructured grid (NAME.vtu) for ParaView: data arrays as text,
// or as raw binary data appended behind the XML.
#include "vtk/vtu_writer.h"

#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <functional>
#include <ostream>
#include <sstream>
#include <vector>

namespace kova {
namespace {

// The bytes of a value in the file's byte order (little-endian, as the header says).
static_assert(std::endian::native == std::endian::little, "the binary arrays are little-endian");

// The file, written through one buffer.
class Output {
 public:
  explicit Output(std::ostream& out) : out_(out) { buffer_.reserve(kSize + 64); }
  ~Output() { Flush(); }
  Output& operator<<(const char* text) { return append(text, std::strlen(text)); }
  Output& operator<<(const std::string& text) { return append(text.data(), text.size()); }
  Output& append(const char* data, std::size_t size) {
    buffer_.append(data, size);
    if (buffer_.size() >= kSize) Flush();
    return *this;
  }
  template <typename T>
  void Raw(T value) {
    char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    append(bytes, sizeof(T));
  }
  // Shortest round-trip form; negative zero is written as 0.
  void Real(double value) {
    if (value == 0) value = 0;
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    append(text, result.ptr - text);
  }
  void Integer(long long value) {
    char text[24];
    const auto result = std::to_chars(text, text + sizeof text, value);
    append(text, result.ptr - text);
  }
  void Blank() { append(" ", 1); }
  void NewLine() { append("\n", 1); }
  void Flush() {
    out_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
    buffer_.clear();
  }

 private:
  static constexpr std::size_t kSize = 1 << 20;
  std::ostream& out_;
  std::string buffer_;
};

// Scalars are written ten to a line, tuples of several components one to a line.
constexpr int kPerLine = 10;

enum class Kind { kFloat64, kInt64, kInt32, kUInt8 };

const char* typeName(Kind kind) {
  switch (kind) {
    case Kind::kFloat64:
      return "Float64";
    case Kind::kInt64:
      return "Int64";
    case Kind::kInt32:
      return "Int32";
    case Kind::kUInt8:
      return "UInt8";
  }
  return "";
}

std::uint64_t bytesOf(Kind kind) {
  return kind == Kind::kUInt8 ? 1 : kind == Kind::kInt32 ? 4 : 8;
}

// One data array: its values come from `real` (Float64) or `integer` (the integer kinds), value
// i of `count`.
struct Array {
  Kind kind;
  std::string name;
  int components;
  std::int64_t count;  // values (tuples times components)
  std::function<double(std::int64_t)> real;
  std::function<long long(std::int64_t)> integer;
  // Text lines: values per line, or the tuple length when each tuple takes a line; connectivity
  // gives the length of each cell's line instead.
  std::function<int(std::int64_t)> lineOf;  // the values on the line starting at value i
};

class Writer {
 public:
  Writer(Output& out, VtuEncoding encoding)
      : out_(out), appended_(encoding == VtuEncoding::kAppended) {}

  void Write(Array array) {
    out_ << "        <DataArray type=\"" << typeName(array.kind) << "\"";
    if (!array.name.empty()) out_ << " Name=\"" << array.name << "\"";
    if (array.components > 1) {
      out_ << " NumberOfComponents=\"" << std::to_string(array.components) << "\"";
    }
    if (appended_) {
      out_ << " format=\"appended\" offset=\"" << std::to_string(offset_) << "\"/>\n";
      offset_ += 8 + bytesOf(array.kind) * static_cast<std::uint64_t>(array.count);
      pending_.push_back(std::move(array));
      return;
    }
    out_ << " format=\"ascii\">\n";
    std::int64_t i = 0;
    while (i < array.count) {
      const std::int64_t end = std::min<std::int64_t>(array.count, i + array.lineOf(i));
      for (std::int64_t k = i; k < end; ++k) {
        if (k > i) out_.Blank();
        if (array.kind == Kind::kFloat64) {
          out_.Real(array.real(k));
        } else {
          out_.Integer(array.integer(k));
        }
      }
      out_.NewLine();
      i = end;
    }
    out_ << "        </DataArray>\n";
  }

  // The appended section: every array's byte count and raw values, in the order written.
  void Finish() {
    if (!appended_) return;
    out_ << "  <AppendedData encoding=\"raw\">\n   _";
    for (const Array& array : pending_) {
      out_.Raw<std::uint64_t>(bytesOf(array.kind) * static_cast<std::uint64_t>(array.count));
      for (std::int64_t i = 0; i < array.count; ++i) {
        switch (array.kind) {
          case Kind::kFloat64:
            out_.Raw<double>(array.real(i));
            break;
          case Kind::kInt64:
            out_.Raw<std::int64_t>(array.integer(i));
            break;
          case Kind::kInt32:
            out_.Raw<std::int32_t>(static_cast<std::int32_t>(array.integer(i)));
            break;
          case Kind::kUInt8:
            out_.Raw<std::uint8_t>(static_cast<std::uint8_t>(array.integer(i)));
            break;
        }
      }
    }
    out_ << "\n  </AppendedData>\n";
  }

 private:
  Output& out_;
  bool appended_;
  std::uint64_t offset_ = 0;
  std::vector<Array> pending_;
};

// A Float64 array of `count` tuples, value(i, c) for tuple i and component c.
Array realArray(const std::string& name, std::int64_t count, int components,
                std::function<double(std::int64_t, int)> value) {
  Array a{Kind::kFloat64, name, components, count * components, nullptr, nullptr, nullptr};
  a.real = [value = std::move(value), components](std::int64_t i) {
    return value(i / components, static_cast<int>(i % components));
  };
  a.lineOf = [components](std::int64_t) { return components > 1 ? components : kPerLine; };
  return a;
}

Array integerArray(Kind kind, const std::string& name, std::int64_t count,
                   std::function<long long(std::int64_t)> value) {
  Array a{kind, name, 1, count, nullptr, std::move(value), nullptr};
  a.lineOf = [](std::int64_t) { return kPerLine; };
  return a;
}

// One cell per element of every group, in group order.
struct Cell {
  int group = 0;  // 1-based
  const ResultGroup* source = nullptr;
  int element = 0;  // 0-based within its group
  int type = kVtkLine;
  int pointCount = 2;
};

// The cells with the tables of their connectivity: where each cell's points end in it (VTK's
// offsets) and the cell of each of its values. The arrays written read them up to the end of the
// file, appended data included.
struct CellTable {
  std::vector<Cell> cells;
  std::vector<std::int64_t> offsets;
  std::vector<std::int64_t> cellAt;
  std::int64_t count() const { return static_cast<std::int64_t>(cells.size()); }
  std::int64_t connectivityCount() const { return offsets.empty() ? 0 : offsets.back(); }
};

CellTable cellTableOf(const ResultModel& model) {
  CellTable table;
  table.cells.reserve(model.ElementCount());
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
      table.cells.push_back(cell);
    }
  }
  const std::vector<Cell>& cells = table.cells;
  table.offsets.resize(cells.size());
  std::int64_t offset = 0;
  for (std::size_t i = 0; i < cells.size(); ++i) table.offsets[i] = offset += cells[i].pointCount;
  table.cellAt.reserve(static_cast<std::size_t>(offset));
  for (std::size_t i = 0; i < cells.size(); ++i) {
    for (int k = 0; k < cells[i].pointCount; ++k) {
      table.cellAt.push_back(static_cast<std::int64_t>(i));
    }
  }
  return table;
}

// A line element's result `index` for cells of `elementType`, 0 for every other cell.
std::function<double(std::int64_t, int)> lineResult(const std::vector<Cell>& cells,
                                                    ElementType elementType, int index) {
  return [&cells, elementType, index](std::int64_t i, int) {
    const Cell& cell = cells[i];
    if (cell.source->elementType != elementType) return 0.0;
    return cell.source->lineResults[cell.element][index];
  };
}

// The functions below write one section of the piece each. In appended data an array's values
// are taken only when the file ends: what they read must outlive the section.

void writeStart(Output& out, int points, std::int64_t cells) {
  out << "<?xml version=\"1.0\"?>\n"
      << "<VTKFile type=\"UnstructuredGrid\" version=\"1.0\" byte_order=\"LittleEndian\""
         " header_type=\"UInt64\">\n"
      << "  <UnstructuredGrid>\n"
      << "    <Piece NumberOfPoints=\"" << std::to_string(points) << "\" NumberOfCells=\""
      << std::to_string(cells) << "\">\n";
}

// The nodes as points: X, Y and Z.
void writePoints(Output& out, Writer& w, const ResultModel& model) {
  out << "      <Points>\n";
  w.Write(realArray("Points", model.nodeCount, 3, [&model](std::int64_t i, int c) {
    const std::int64_t n = i + 1;
    return c == 0 ? model.x[n] : c == 1 ? model.y[n] : model.z[n];
  }));
  out << "      </Points>\n";
}

// The elements as cells: their points (numbered from 0; in text a cell a line), the offsets
// and the cell types.
void writeCells(Output& out, Writer& w, const CellTable& table) {
  out << "      <Cells>\n";
  Array connectivity = integerArray(
      Kind::kInt64, "connectivity", table.connectivityCount(), [&table](std::int64_t v) {
        const std::int64_t i = table.cellAt[v];
        const Cell& cell = table.cells[i];
        const std::int64_t k = v - (table.offsets[i] - cell.pointCount);
        return static_cast<long long>(cell.source->elements[cell.element].corner[k + 1] - 1);
      });
  connectivity.lineOf = [&table](std::int64_t v) {
    return table.cells[table.cellAt[v]].pointCount;
  };
  w.Write(std::move(connectivity));
  w.Write(integerArray(Kind::kInt64, "offsets", table.count(), [&table](std::int64_t i) {
    return static_cast<long long>(table.offsets[i]);
  }));
  w.Write(integerArray(Kind::kUInt8, "types", table.count(), [&table](std::int64_t i) {
    return static_cast<long long>(table.cells[i].type);
  }));
  out << "      </Cells>\n";
}

// The displacements (with beams the rotation apart) and the averaged stresses of 2-D elements.
void writePointData(Output& out, Writer& w, const ResultModel& model) {
  const int points = model.nodeCount;
  const bool beams = model.Has(ElementType::kBeam);
  out << "      <PointData Vectors=\"Displacement\"";
  if (model.HasTwoD()) out << " Scalars=\"VonMises\"";
  out << ">\n";
  w.Write(realArray("Displacement", points, 3, [&model, beams](std::int64_t i, int c) {
    const NodeDisplacement& d = model.displacement[i + 1];
    return c == 0 ? d.ux : c == 1 ? d.uy : beams ? 0.0 : d.rz;
  }));
  if (beams) {
    w.Write(realArray("Rotation", points, 1,
                      [&model](std::int64_t i, int) { return model.displacement[i + 1].rz; }));
  }
  if (model.HasTwoD()) {
    const char* names[5] = {"StressX", "StressY", "StressXY", "StressT", "VonMises"};
    for (int column = 1; column <= 5; ++column) {
      w.Write(realArray(names[column - 1], points, 1, [&model, column](std::int64_t i, int) {
        return model.nodalStress[i + 1][column];
      }));
    }
  }
  out << "      </PointData>\n";
}

// Each element's group number and the results of truss and beam elements.
void writeCellData(Output& out, Writer& w, const ResultModel& model, const CellTable& table) {
  const std::vector<Cell>& cells = table.cells;
  out << "      <CellData Scalars=\"Group\">\n";
  w.Write(integerArray(Kind::kInt32, "Group", table.count(), [&cells](std::int64_t i) {
    return static_cast<long long>(cells[i].group);
  }));
  if (model.Has(ElementType::kTruss)) {
    w.Write(realArray("TrussForce", table.count(), 1, lineResult(cells, ElementType::kTruss, 0)));
    w.Write(realArray("TrussStress", table.count(), 1, lineResult(cells, ElementType::kTruss, 1)));
  }
  if (model.Has(ElementType::kBeam)) {
    const char* names[4] = {"BeamAxialStress", "BeamFlexureStressI", "BeamFlexureStressJ",
                            "BeamShearStress"};
    for (int index = 0; index < 4; ++index) {
      w.Write(
          realArray(names[index], table.count(), 1, lineResult(cells, ElementType::kBeam, index)));
    }
  }
  out << "      </CellData>\n";
}

}  // namespace

void WriteVtu(const ResultModel& model, VtuEncoding encoding, std::ostream& stream) {
  const CellTable table = cellTableOf(model);
  Output out(stream);
  Writer w(out, encoding);
  writeStart(out, model.nodeCount, table.count());
  writePoints(out, w, model);
  writeCells(out, w, table);
  writePointData(out, w, model);
  writeCellData(out, w, model, table);
  out << "    </Piece>\n"
      << "  </UnstructuredGrid>\n";
  w.Finish();
  out << "</VTKFile>\n";
}

std::string VtuText(const ResultModel& model, VtuEncoding encoding) {
  std::ostringstream out;
  WriteVtu(model, encoding, out);
  return out.str();
}

}  // namespace kova

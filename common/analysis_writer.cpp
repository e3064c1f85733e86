// The free-form writer of analysis file records.
#include "common/analysis_writer.h"

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <system_error>

namespace kova {
namespace {

// The widest field: a sign, 17 digits, the point, "E-308", with room to spare; an int64 is 20.
constexpr std::size_t kFieldRoom = 32;
// 1 MiB, far more than one field, so many records share each write to the stream.
constexpr std::size_t kBufferSize = 1 << 20;

// Writes `value` at `out` in the writer's real form and returns the position behind it.
char* writeReal(char* out, double value) {
  // std::to_chars would write text such as "inf" or "nan" here, which is no number for a record.
  if (!std::isfinite(value)) {
    throw std::invalid_argument("analysis file real is not finite");
  }
  // Minus zero compares equal to 0, so it is replaced too and comes out as "0E+00".
  if (value == 0) value = 0;  // no "-0"
  // Without a precision argument std::to_chars gives the shortest digits that read back exactly:
  // 200000 becomes "2e+05". The longest double takes 24 characters, so the field always has room.
  const auto result = std::to_chars(out, out + kFieldRoom, value, std::chars_format::scientific);
  for (char* c = out; c != result.ptr; ++c) {
    if (*c == 'e') *c = 'E';
  }
  return result.ptr;
}

}  // namespace

std::string FreeFormReal(double value) {
  char field[kFieldRoom];
  const char* end = writeReal(field, value);
  // The field has no terminating null, so the string is built from both ends.
  return std::string(static_cast<const char*>(field), end);
}

// The buffer has its full size from the start, and used_ marks how much of it is filled. The
// stream is held by reference and must outlive the writer, whose destructor still writes to it.
AnalysisWriter::AnalysisWriter(std::ostream& out) : out_(out), buffer_(kBufferSize, ' ') {}

AnalysisWriter::~AnalysisWriter() {
  // A writer left by an exception still hands on what it holds; the stream's state tells.
  flushBuffer();
}

// Makes space for `room` more characters. With 1,048,560 used, a request for 33 passes 1,048,576,
// so the buffer is emptied first. Callers take their pointer after this call, since it can reset
// used_ or move the storage.
void AnalysisWriter::reserve(std::size_t room) {
  if (used_ + room > buffer_.size()) flushBuffer();
  if (room > buffer_.size()) buffer_.resize(room);
}

// used_ is reset even when the write fails; the stream's own state keeps the failure for Finish.
void AnalysisWriter::flushBuffer() {
  if (used_ > 0) out_.write(buffer_.data(), static_cast<std::streamsize>(used_));
  used_ = 0;
}

// Every field but the first of a record has one blank in front of it.
void AnalysisWriter::integer(std::int64_t value) {
  // One character more than the field, for the blank in front.
  reserve(kFieldRoom + 1);
  char* at = buffer_.data() + used_;
  if (inRecord_) *at++ = ' ';
  inRecord_ = true;
  at = std::to_chars(at, at + kFieldRoom, value).ptr;
  used_ = static_cast<std::size_t>(at - buffer_.data());
}

void AnalysisWriter::real(double value) {
  reserve(kFieldRoom + 1);
  char* at = buffer_.data() + used_;
  if (inRecord_) *at++ = ' ';
  inRecord_ = true;
  at = writeReal(at, value);
  // Moved on only after writeReal has succeeded, so a refused value leaves neither its blank nor a
  // partial field behind.
  used_ = static_cast<std::size_t>(at - buffer_.data());
}

void AnalysisWriter::endRecord() {
  reserve(1);
  buffer_[used_++] = '\n';
  // The next field then starts its line without a blank.
  inRecord_ = false;
}

void AnalysisWriter::Title(std::string_view text) {
  if (text.size() > 80) text = text.substr(0, 80);
  reserve(text.size() + 1);
  // Replaced one for one, so the length reserved above still holds; a line end kept here would
  // push the rest of the title into the control record.
  for (char c : text) buffer_[used_++] = c == '\n' || c == '\r' ? ' ' : c;
  endRecord();
}

void AnalysisWriter::Control(std::int64_t nodeCount, std::int64_t groupCount,
                             std::int64_t loadCaseCount) {
  integer(nodeCount);
  integer(groupCount);
  integer(loadCaseCount);
  integer(1);
  endRecord();
}

void AnalysisWriter::Node(std::int64_t number, int codeX, int codeY, int codeZ, double x, double y,
                          double z, std::int64_t increment) {
  integer(number);
  integer(codeX);
  integer(codeY);
  integer(codeZ);
  real(x);
  real(y);
  real(z);
  integer(increment);
  endRecord();
}

void AnalysisWriter::InclinedCount(std::int64_t count) {
  integer(count);
  endRecord();
}

void AnalysisWriter::Inclined(std::int64_t node, double angle) {
  integer(node);
  real(angle);
  endRecord();
}

void AnalysisWriter::LoadCase(std::int64_t number, std::int64_t loadCount) {
  integer(number);
  integer(loadCount);
  endRecord();
}

void AnalysisWriter::Load(std::int64_t node, int direction, double magnitude) {
  integer(node);
  integer(direction);
  real(magnitude);
  endRecord();
}

void AnalysisWriter::GroupHeader(ElementType elementType, std::int64_t elementCount,
                                 std::int64_t materialCount) {
  integer(CodeOf(elementType));
  integer(elementCount);
  integer(materialCount);
  endRecord();
}

void AnalysisWriter::Material(std::int64_t set, std::span<const double> constants) {
  integer(set);
  // Writes as many constants as the span holds, so the caller passes the number that suits the
  // group's type.
  for (double c : constants) real(c);
  endRecord();
}

void AnalysisWriter::Element(std::int64_t number, std::span<const std::int64_t> nodes,
                             std::int64_t material, std::int64_t increment) {
  integer(number);
  // Element 5 with nodes 1 and 2, material 1 and increment 0 becomes "5 1 2 1 0".
  for (std::int64_t n : nodes) integer(n);
  integer(material);
  integer(increment);
  endRecord();
}

bool AnalysisWriter::Finish() {
  flushBuffer();
  // Flushed before the state is read, so that a failure showing up only at this point is reported
  // too.
  out_.flush();
  return static_cast<bool>(out_);
}

}  // namespace kova

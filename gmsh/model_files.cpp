// Writing a converted mesh as NAME.ANA (through the shared record writer) and NAME.MAP.
#include "gmsh/model_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <vector>

#include "common/analysis_writer.h"
#include "common/element_types.h"
#include "common/file_names.h"
#include "common/file_operations.h"

namespace kova::mesh {

// The counts of inclined nodes and loads go out ahead of the records they announce, so the first
// node loop gathers both while it writes the nodes. The later loops must test exactly the same
// conditions, or a count would disagree with the records after it.
void WriteAnalysisFile(const KovaModel& m, const std::string& title, std::ostream& out) {
  AnalysisWriter w(out);
  const bool beam = m.elementType == ElementType::kBeam;
  const std::size_t n = m.x.size();
  w.Title(title);
  w.Control(m.nodeCount(), 1, 1);
  std::int64_t inclined = 0, loads = 0;
  for (std::size_t i = 0; i < n; ++i) {
    // A plane model holds Z everywhere; a beam's Z, its rotation, only where a group fixes it.
    const int z = !beam || (m.fixed[i] & kFixZ) ? 1 : 0;
    w.Node(static_cast<std::int64_t>(i) + 1, m.fixed[i] & kFixX ? 1 : 0, m.fixed[i] & kFixY ? 1 : 0,
           z, m.x[i], m.y[i], 0.0);
    if (m.onRoller(i)) ++inclined;
    // Each nonzero component becomes a record of its own: fx = 5, fy = 0, mz = 2 adds 2 for a
    // beam, but 1 for other element types, whose mz is not written.
    loads += (m.fx[i] != 0) + (m.fy[i] != 0) + (beam && m.mz[i] != 0);
  }
  w.InclinedCount(inclined);
  for (std::size_t i = 0; i < n; ++i) {
    if (m.onRoller(i)) w.Inclined(static_cast<std::int64_t>(i) + 1, m.rollerAngle[i]);
  }
  w.LoadCase(1, loads);
  for (std::size_t i = 0; i < n; ++i) {
    const auto node = static_cast<std::int64_t>(i) + 1;
    if (m.fx[i] != 0) w.Load(node, 1, m.fx[i]);
    if (m.fy[i] != 0) w.Load(node, 2, m.fy[i]);
    if (beam && m.mz[i] != 0) w.Load(node, 3, m.mz[i]);
  }
  w.GroupHeader(m.elementType, m.elementCount(), static_cast<std::int64_t>(m.materials.size()));
  for (std::size_t s = 0; s < m.materials.size(); ++s) {
    w.Material(static_cast<std::int64_t>(s) + 1, m.materials[s]);
  }
  const auto per = static_cast<std::size_t>(m.nodesPerElement);
  // Room for the largest element, a quadrilateral; nodesPerElement must not exceed 4.
  std::int64_t nodes[4];
  for (std::size_t e = 0; e < m.elementMaterial.size(); ++e) {
    // The model's indexes start at 0 and the file's node numbers at 1, so 0, 4, 5 is written as 1,
    // 5, 6.
    for (std::size_t k = 0; k < per; ++k) nodes[k] = m.elementNodes[e * per + k] + 1;
    w.Element(static_cast<std::int64_t>(e) + 1, std::span<const std::int64_t>(nodes, per),
              m.elementMaterial[e]);
  }
  w.Finish();
}

void WriteNodeMap(const KovaModel& m, std::ostream& out) {
  std::string buffer = "GMSH NODE  KOVA NODE\n";
  // Holds one line: two numbers of at most 20 digits each, the most a 64-bit value needs, a space
  // and a newline, 42 characters in all.
  char field[48];
  for (std::size_t i = 0; i < m.gmshTag.size(); ++i) {
    char* at = std::to_chars(field, field + 20, m.gmshTag[i]).ptr;
    *at++ = ' ';
    at = std::to_chars(at, at + 20, i + 1).ptr;
    *at++ = '\n';
    buffer.append(field, at);
    // Text goes out in pieces of about 1 MiB, so a large mesh never has its whole map in memory.
    if (buffer.size() > (1 << 20)) {
      out << buffer;
      buffer.clear();
    }
  }
  out << buffer;
}

DescriptorStream::Buffer::Buffer(int descriptor) : fd(descriptor) {
  setp(bytes_, bytes_ + sizeof bytes_);
}

// A write may take only part of the bytes, so the loop goes on from where the last one stopped and
// repeats a call that a signal interrupted. The buffer is emptied only once everything is out.
bool DescriptorStream::Buffer::drain() {
  const char* at = pbase();
  while (at < pptr()) {
    const ssize_t n = ::write(fd, at, static_cast<std::size_t>(pptr() - at));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    at += n;
  }
  setp(bytes_, bytes_ + sizeof bytes_);
  return true;
}

// Runs when the buffer is full. Draining first makes room for c, and not_eof keeps a successful
// call with eof from looking like a failure.
int DescriptorStream::Buffer::overflow(int c) {
  if (!drain()) return traits_type::eof();
  if (c != traits_type::eof()) {
    *pptr() = static_cast<char>(c);
    pbump(1);
  }
  return traits_type::not_eof(c);
}

int DescriptorStream::Buffer::sync() {
  return drain() ? 0 : -1;
}

// The base class is built before buffer_, so it starts without a buffer; rdbuf then attaches it
// and clears the badbit that the null buffer had set.
DescriptorStream::DescriptorStream(int fd) : std::ostream(nullptr), buffer_(fd) {
  rdbuf(&buffer_);
}

// A failure of this last flush reaches no caller, so whoever must know flushes and checks the
// stream before destroying it.
DescriptorStream::~DescriptorStream() {
  flush();
  if (buffer_.fd >= 0) ::close(buffer_.fd);
}

TemporaryFile CreateTemporaryFile(const std::filesystem::path& path, std::string& error) {
  constexpr std::size_t kLongestName = 255;
  const std::string ending = ".KOVATMP" + std::string(6, 'X');
  std::string name = path.filename().string();
  // The ending takes 14 bytes, which leaves 241 for the file's own name.
  name = name.substr(0, kLongestName - ending.size()) + ending;
  TemporaryFile file;
  std::string pattern = (path.parent_path() / name).string();
  // mkostemp replaces the six X's inside pattern itself, so the real name can be read from it
  // afterwards.
  file.fd = mkostemp(pattern.data(), O_CLOEXEC);
  if (file.fd < 0) {
    error = "cannot write " + path.string() + ": " + std::strerror(errno);
    return file;
  }
  file.path = pattern;
  return file;
}

// The result tells whether a map was called for, not whether the writes succeeded; that is in the
// state of the two streams.
bool WriteModelStreams(const KovaModel& model, const std::string& title, std::ostream& ana,
                       std::ostream& map) {
  WriteAnalysisFile(model, title, ana);
  if (!model.numbersDiffer()) return false;
  WriteNodeMap(model, map);
  return true;
}

WrittenFiles PlaceModelFiles(const std::filesystem::path& anaTemporary,
                             const std::filesystem::path& ana,
                             const std::filesystem::path& mapTemporary,
                             const std::filesystem::path& map, bool mapWritten) {
  WrittenFiles result;
  std::error_code ignored;
  // Captures result by reference, so a mapWritten set before the call is returned along with the
  // error.
  const auto fail = [&](const std::filesystem::path& path, const std::string& why) {
    std::filesystem::remove(anaTemporary, ignored);
    std::filesystem::remove(mapTemporary, ignored);
    result.error = "cannot write " + path.string() + ": " + why;
    return result;
  };
  // Folders are ruled out for both names before the first move, so such a refusal leaves the
  // earlier files untouched.
  if (std::filesystem::is_directory(ana, ignored)) return fail(ana, "it is a folder");
  std::vector<FileMove> moves;
  if (mapWritten) {
    if (std::filesystem::is_directory(map, ignored)) return fail(map, "it is a folder");
    moves.push_back({mapTemporary, map});
  } else {
    std::filesystem::remove(mapTemporary, ignored);
  }
  moves.push_back({anaTemporary, ana});
  // Each file reaches the disk before it takes its name, the map before NAME.ANA.
  if (const auto failed = MoveIntoPlace(RealFileOperations(), {}, moves)) {
    // The map moves first, so a failure at NAME.ANA means the new map is already in place.
    result.mapWritten = mapWritten && failed->file != map;
    return fail(failed->file, "it cannot be put in place");
  }
  result.mapWritten = mapWritten;
  if (!mapWritten) {
    // A map of an earlier run would now tell wrong numbers.
    const std::filesystem::path old = FindExistingFile(map);
    // Reached only after NAME.ANA is in place, so a failed run keeps the older map beside the
    // older analysis file.
    if (std::filesystem::is_regular_file(old, ignored) && std::filesystem::remove(old, ignored)) {
      result.mapRemoved = true;
    }
  }
  return result;
}

}  // namespace kova::mesh

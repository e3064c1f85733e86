// The files kovamsh writes: the analysis file NAME.ANA of a converted mesh and, where KOVA's node
// numbers are not Gmsh's, the node map NAME.MAP.
#pragma once

#include <filesystem>
#include <ostream>
#include <streambuf>
#include <string>

#include "gmsh/mesh_model.h"

namespace kova::mesh {

// The analysis file's records: the title, one element group, one load case.
void WriteAnalysisFile(const KovaModel& model, const std::string& title, std::ostream& out);

// The header line "GMSH NODE  KOVA NODE", then per KOVA node its Gmsh tag and its number.
void WriteNodeMap(const KovaModel& model, std::ostream& out);

// An output stream on an open file descriptor (the files a child writes that its parent made);
// the descriptor is closed with it. A failed write sets badbit.
class DescriptorStream : public std::ostream {
 public:
  explicit DescriptorStream(int fd);
  ~DescriptorStream() override;
  DescriptorStream(const DescriptorStream&) = delete;
  DescriptorStream& operator=(const DescriptorStream&) = delete;

 private:
  class Buffer : public std::streambuf {
   public:
    explicit Buffer(int fd);
    int fd;

   protected:
    int overflow(int c) override;
    int sync() override;

   private:
    bool drain();
    char bytes_[1 << 16];
  };
  Buffer buffer_;
};

// An empty file made to be renamed to `path` later: in path's folder, named path's own name (cut
// so that the whole stays within 255 bytes) with ".KOVATMP" and six characters of its own, so
// that no two runs share one. fd is -1 and `error` says why when it cannot be made.
struct TemporaryFile {
  std::filesystem::path path;
  int fd = -1;
};
TemporaryFile CreateTemporaryFile(const std::filesystem::path& path, std::string& error);

// Writes the analysis file to `ana` and, when the numbers differ, the node map to `map`; true
// when the map was written.
bool WriteModelStreams(const KovaModel& model, const std::string& title, std::ostream& ana,
                       std::ostream& map);

struct WrittenFiles {
  std::string error;  // empty when everything was written
  bool mapWritten = false;
  bool mapRemoved = false;  // an older NAME.MAP taken away, the numbers being Gmsh's again
};

// Puts the written files in place: `mapTemporary` over `map` when the map was written (else it
// is removed, with an older map of that name in any case), then `anaTemporary` over `ana`. A file
// that cannot be put in place leaves the earlier one of its name as it was, and both temporary
// files are removed.
WrittenFiles PlaceModelFiles(const std::filesystem::path& anaTemporary,
                             const std::filesystem::path& ana,
                             const std::filesystem::path& mapTemporary,
                             const std::filesystem::path& map, bool mapWritten);

}  // namespace kova::mesh

// The files kovamsh writes: the analysis file NAME.ANA of a converted mesh and, where KOVA's node
// numbers are not Gmsh's, the node map NAME.MAP.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>

#include "gmsh/mesh_model.h"

namespace kova::mesh {

// The analysis file's records: the title, one element group, one load case.
void WriteAnalysisFile(const KovaModel& model, const std::string& title, std::ostream& out);

// The header line "GMSH NODE  KOVA NODE", then per KOVA node its Gmsh tag and its number.
void WriteNodeMap(const KovaModel& model, std::ostream& out);

struct WrittenFiles {
  std::string error;  // empty when everything was written
  bool mapWritten = false;
  bool mapRemoved = false;  // an older NAME.MAP taken away, the numbers being Gmsh's again
};

// Writes `ana` and, when the numbers differ, `map`, each whole under a temporary name that is
// renamed into place; when they do not differ, an existing map of that name (in any case) is
// removed. A file that cannot be written leaves the earlier one of its name as it was.
WrittenFiles WriteModelFiles(const KovaModel& model, const std::string& title,
                             const std::filesystem::path& ana, const std::filesystem::path& map);

// The temporary name a file is written under before it takes its own.
std::filesystem::path TemporaryName(const std::filesystem::path& path);

}  // namespace kova::mesh

// F4 IMP FN.ANA of the file menu: an analysis file opened in the editor, with what the editor
// refuses or adjusts shown in the prompt area.
#include "input/commands/import_file.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "common/file_names.h"
#include "input/commands/file_menu.h"
#include "input/commands/view.h"
#include "input/editing/analysis_import.h"
#include "input/screen/drawing.h"
#include "input/screen/model_steps.h"
#include "input/screen/screen_frame.h"
#include "toolkit/interaction/input_line.h"

namespace kova::input {
namespace {

constexpr int kGlyph = 8;
const std::string kShortened = "...";

// The imported model in place of the one in the editor, the view fitted to its nodes and the
// whole screen drawn again.
// The imported model takes the editor's place as one undo step. It counts as changed until it
// is stored, since it differs from what was last stored or recalled (undoing the import brings
// that back, unchanged).
void TakeImportedModel(InputState& state, ModelStore& imported, const std::string& name) {
  state.model = std::move(imported);
  ComputeAutoscaleWindow(state.model);
  FitAutoscaleWindow(state);
  DrawTitle(state);
  Redraw(state);
  RecordReplacement(state, name + " IMPORTED");
}

// Whether `name` ends in `extension` (".ANA", ".MOD"), in any case.
bool endsWith(const std::string& name, const std::string& extension) {
  if (name.size() < extension.size()) return false;
  std::string tail = name.substr(name.size() - extension.size());
  for (char& c : tail) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return tail == extension;
}

}  // namespace

std::vector<std::string> PromptAreaLines(const std::string& text, std::size_t columns,
                                         std::size_t rows) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    if (lines.size() + 1 == rows && text.size() - at > columns) {
      // The last line of the area: as much as fits before the mark that more was left out.
      lines.push_back(text.substr(at, columns - kShortened.size()) + kShortened);
      return lines;
    }
    std::size_t length = std::min(columns, text.size() - at);
    if (at + length < text.size()) {
      const std::size_t blank = text.rfind(' ', at + length);
      if (blank != std::string::npos && blank > at) length = blank - at;
    }
    lines.push_back(text.substr(at, length));
    at += length;
    while (at < text.size() && text[at] == ' ') ++at;
  }
  return lines;
}

void ShowPromptAreaMessage(InputState& state, const std::string& text) {
  Ui& ui = state.ui;
  const Layout& l = ui.layout;
  const auto columns = static_cast<std::size_t>((l.maxX + 1) / kGlyph);
  const auto rows = static_cast<std::size_t>(std::max(1, (l.drawFrameTop - l.promptY) / kGlyph));
  const std::vector<std::string> lines = PromptAreaLines(text, columns, rows);
  auto draw = [&](int entry) {
    state.colour(entry);
    for (std::size_t k = 0; k < lines.size(); ++k) {
      ui.platform.outtextxy(0, l.promptY + static_cast<int>(k) * kGlyph, lines[k]);
    }
  };
  draw(kPromptColour);
  PressAKeyToContinue(ui, kPromptColour);
  draw(kBackground);
  state.colour(kTextColour);
}

bool ImportModel(InputState& state, const std::string& typedName) {
  const std::string name = AddExtension(typedName, "ana");
  const std::filesystem::path path = FindExistingFile(name);
  std::error_code error;
  std::ifstream file;
  if (std::filesystem::is_regular_file(path, error)) file.open(path, std::ios::binary);
  if (!file.is_open()) {
    ShowMessage(state.ui, "cannot find analysis file " + name);
    return false;
  }
  AnalysisImport result = ImportAnalysis(file, path.string(), state.model);
  if (result.outcome != AnalysisImport::Outcome::kImported) {
    std::cerr << result.problem << '\n' << std::flush;
    ShowPromptAreaMessage(state, result.problem);
    return false;
  }
  TakeImportedModel(state, *result.model, name);
  for (const std::string& note : result.notes) ShowPromptAreaMessage(state, note);
  return true;
}

void OpenNamedModel(InputState& state, const std::string& name) {
  // The commands add the extension to the name they are given.
  const std::string stem = name.substr(0, name.size() - 4);
  if (endsWith(name, ".ANA")) {
    ImportModel(state, stem);
  } else {
    RecallModel(state, endsWith(name, ".MOD") ? stem : name);
  }
}

}  // namespace kova::input

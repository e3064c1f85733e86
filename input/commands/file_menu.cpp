// FILES: recall NAME.MOD, store NAME.MOD together with the analysis file NAME.ANA, and import
// an analysis file (import_file.h).
//
// A store writes both files whole under temporary names before it changes anything, so that a
// failed write never leaves a partly written file and NAME.ANA never disagrees with NAME.MOD
// (input/model/file_writing.h). When the model file cannot be written both files stay as they
// were. A store that cannot write NAME.ANA leaves no NAME.ANA: the analysis program then finds
// no file rather than one that does not match the stored model. So does an incomplete model,
// which has no analysis file: an older NAME.ANA is removed.
#include "input/commands/file_menu.h"

#include <fstream>
#include <optional>
#include <string_view>

#include "common/file_names.h"
#include "input/commands/import_file.h"
#include "input/commands/view.h"
#include "input/editing/export.h"
#include "input/model/file_writing.h"
#include "input/model/model_file.h"
#include "input/screen/drawing.h"
#include "input/screen/model_steps.h"
#include "input/screen/prompts.h"
#include "input/screen/screen_frame.h"
#include "toolkit/interaction/answers.h"
#include "toolkit/interaction/input_line.h"
#include "toolkit/interaction/menus.h"

namespace kova::input {
namespace {

// The largest model file is about 25 000 bytes; a recall never reads more than this, whatever
// file the name leads to (bytes behind the last block are not used anyway).
constexpr std::size_t kModelFileReadLimit = 65536;

bool readModelFile(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  bytes.resize(kModelFileReadLimit);
  file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  bytes.resize(static_cast<std::size_t>(file.gcount()));
  return true;
}

std::string keptText(const std::string& model, const std::string& analysis) {
  return model + " and " + analysis + " left as they were";
}

// The messages of a store whose model file could not be written: nothing was changed.
void modelNotWritten(Ui& ui, WriteStatus status, const std::string& model,
                     const std::string& analysis) {
  if (status == WriteStatus::kCannotCreate) {
    ShowMessage(
        ui, "Error - cannot write .mod & .ana files " + model + " - Check disk drive or file name");
  } else {
    ShowMessage(ui, "Error writing model file " + model + " - Disk may be full");
  }
  ShowMessage(ui, keptText(model, analysis));
}

// The messages about the analysis file once the model file is in place; true when the store is
// done (back to the main menu).
bool analysisMessages(Ui& ui, const StoreOutcome& outcome, const AnalysisExport& exported,
                      const std::string& name) {
  switch (outcome.analysis) {
    case WriteStatus::kOk:
      break;
    case WriteStatus::kCannotCreate:
      ShowMessage(
          ui, "Error - cannot write analysis file " + name + " - Check disk drive or file name");
      return false;
    case WriteStatus::kWriteFailed:
      ShowMessage(ui, "Error writing analysis file " + name + " - Disk may be full");
      return false;
  }
  if (outcome.notPlaced) {
    ShowMessage(ui, "Error closing file " + name);
    return false;
  }
  if (exported.complete()) {
    ShowMessage(ui, name + " Analysis file written");
  } else if (exported.empty) {
    ShowMessage(ui, EmptyModelText(name));
  } else {
    for (const std::string& message : exported.missing) ShowMessage(ui, message);
    ShowMessage(ui, NotWrittenText(name));
  }
  return true;
}

// A name that leads out of the current folder, by an absolute path or by "..".
bool leavesFolder(const std::string& name) {
  const std::filesystem::path path = std::filesystem::path(name).lexically_normal();
  return path.has_root_path() || (!path.empty() && *path.begin() == "..");
}

}  // namespace

std::string AddExtension(const std::string& name, const std::string& extension) {
  return UpperCaseFileName(name + "." + extension).string();
}

bool RecallModel(InputState& state, const std::string& typedName) {
  Ui& ui = state.ui;
  const std::string name = AddExtension(typedName, "mod");
  std::vector<std::uint8_t> bytes;
  if (!readModelFile(FindExistingFile(name), bytes)) {
    ShowMessage(ui, "cannot find model file " + name);
    return false;
  }
  const auto shownStatus = state.model.StatusText;
  switch (DecodeModel(bytes, state.model)) {
    case DecodeStatus::kOk:
      break;
    case DecodeStatus::kShortFile:
      ShowMessage(ui, "Error reading model file " + name + " - Try again");
      return false;
    case DecodeStatus::kBadCounts:
      ShowMessage(ui, "Error reading model file " + name + " - Not a valid model file");
      return false;
  }
  FitAutoscaleWindow(state);
  DrawTitle(state);
  EraseStatusTexts(state, shownStatus);
  Redraw(state);
  RecordReplacement(state, name + " RECALLED");
  MarkStored(state);
  return true;
}

bool StoreModel(InputState& state, const std::string& typedName) {
  return StoreModel(state, typedName, RealFileOperations());
}

bool StoreModel(InputState& state, const std::string& typedName, FileOperations& files) {
  Ui& ui = state.ui;
  const std::string name = AddExtension(typedName, "mod");
  const std::string analysisName = AddExtension(typedName, "ana");
  if (ui.platform.filesStayInFolder() && leavesFolder(name)) {
    // The browser page keeps its own folder only: a file stored outside it would be lost.
    ShowMessage(ui, "Error - " + name + " is outside the page's folder - Nothing stored");
    return false;
  }
  if (FileExistsCaseBlind(name)) {
    const std::string answer =
        AskUntilAnswered(state, name + " FILE EXISTS - OK TO WRITE OVER?(Y OR N)# ");
    if (!IsYes(answer)) {
      ShowMessage(ui, name + " FILE NOT OVERWRITTEN");
      return false;
    }
  }
  const EncodedModel encoded = EncodeModel(state.model);
  if (!encoded.ok) {
    // A value the 6-byte reals cannot hold: neither file is written, rather than a model file
    // with a wrong value or an analysis file without its model file.
    ShowMessage(ui, "Error writing model file " + name + " - " + encoded.badValue +
                        " too large for the model file");
    ShowMessage(ui, keptText(name, analysisName));
    return false;
  }
  // The export reads the model and leaves it as it is. An incomplete model has no analysis
  // file: NAME.MOD is stored alone.
  const AnalysisExport exported = ExportAnalysis(state.model);
  std::optional<std::string_view> analysis;
  if (exported.complete()) analysis = exported.text;
  const StoreOutcome outcome = StoreFiles(
      files, name,
      std::string_view(reinterpret_cast<const char*>(encoded.bytes.data()), encoded.bytes.size()),
      analysisName, analysis);
  if (outcome.model != WriteStatus::kOk) {
    modelNotWritten(ui, outcome.model, name, analysisName);
    return false;
  }
  if (outcome.notPlaced && outcome.notPlaced->removing) {
    // An old analysis file could not be removed: nothing changed.
    ShowMessage(ui, "Error closing file " + analysisName);
    ShowMessage(ui, keptText(name, analysisName));
    return false;
  }
  if (outcome.notPlaced && outcome.notPlaced->file == outcome.modelTarget) {
    // The old analysis files are gone already; the old model file stays.
    ShowMessage(ui, "Error closing file " + name);
    ShowMessage(ui, name + " left as it was, " + analysisName + " removed");
    return false;
  }
  // Stored from here on, also while the message waits for its key.
  MarkStored(state);
  ShowMessage(ui, name + " Model file written");
  return analysisMessages(ui, outcome, exported, analysisName);
}

const Menu<FileCommand> kFileMenu{4,
                                  {{1, "F1 RCL FN.MOD", RecallModel},
                                   {2, "F2 STO FN.MOD", StoreModel},
                                   {3, "     & FN.ANA"},
                                   {4, "F4 IMP FN.ANA", ImportModel},
                                   {10, "F10 PREV MENU"}}};

void FileMenu(InputState& state) {
  for (;;) {
    const std::uint16_t key = kFileMenu.select(state.ui);
    if (key == 10) return;
    // F3 stands beside the store's second label line and does nothing.
    const FileCommand command = kFileMenu.command(key);
    if (command == nullptr) continue;
    // A recall or an import replaces the model: the name question warns first when it has
    // changed.
    const std::string question = "ENTER FILE NAME - NO EXT# ";
    const std::string answer = InputLine(
        state.ui, key == 1 || key == 4 ? WithChangedWarning(state, question) : question);
    if (answer.empty()) continue;
    if (command(state, answer)) return;
  }
}

}  // namespace kova::input

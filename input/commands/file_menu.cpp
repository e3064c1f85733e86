// FILES: recall NAME.MOD, store NAME.MOD together with the analysis file NAME.ANA, and import
// an analysis file (import_file.h).
//
// Both files are written whole to a temporary file and renamed into place, so that a failed
// write never leaves a partly written model or analysis file. A store that cannot write
// NAME.ANA removes any earlier NAME.ANA: the analysis program then finds no file rather than one
// that does not match the stored model. An incomplete model leaves NAME.ANA empty, which the
// analysis program refuses to read.
#include "input/commands/file_menu.h"

#include <fstream>

#include "common/file_names.h"
#include "input/commands/import_file.h"
#include "input/commands/view.h"
#include "input/editing/export.h"
#include "input/model/file_writing.h"
#include "input/model/model_file.h"
#include "input/screen/drawing.h"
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

// NAME.ANA after the model file; true when the store is done (back to the main menu).
bool storeAnalysisFile(InputState& state, const std::string& name) {
  Ui& ui = state.ui;
  // The export reads the model and leaves it as it is. An incomplete model gives an empty text,
  // so NAME.ANA is left empty.
  const AnalysisExport result = ExportAnalysis(state.model);
  switch (WriteFileWhole(TargetFile(name), result.text)) {
    case WriteStatus::kOk:
      if (result.complete()) {
        ShowMessage(ui, name + " Analysis file written");
      } else {
        for (const std::string& message : result.missing) ShowMessage(ui, message);
        ShowMessage(ui, NotWrittenText(name));
      }
      return true;
    case WriteStatus::kCannotCreate:
      ShowMessage(
          ui, "Error - cannot write analysis file " + name + " - Check disk drive or file name");
      break;
    case WriteStatus::kWriteFailed:
      ShowMessage(ui, "Error writing analysis file " + name + " - Disk may be full");
      break;
    case WriteStatus::kCloseFailed:
      ShowMessage(ui, "Error closing file " + name);
      break;
  }
  RemoveFileCaseBlind(name);
  return false;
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
  return true;
}

bool StoreModel(InputState& state, const std::string& typedName) {
  Ui& ui = state.ui;
  const std::string name = AddExtension(typedName, "mod");
  if (FileExistsCaseBlind(name)) {
    const std::string answer =
        AskUntilAnswered(state, name + " FILE EXISTS - OK TO WRITE OVER?(Y OR N)# ");
    if (!IsYes(answer)) {
      ShowMessage(ui, name + " FILE NOT OVERWRITTEN");
      return false;
    }
  }
  // A model file that failed to write still lets the analysis file follow; the store then ends
  // in the file menu, as every failed file step does, so that the user may try again.
  bool modelWritten = false;
  const EncodedModel encoded = EncodeModel(state.model);
  if (!encoded.ok) {
    // A value the 6-byte reals cannot hold: the model file is not written at all, rather than
    // written with a wrong value; the analysis file still follows.
    ShowMessage(ui, "Error writing model file " + name + " - " + encoded.badValue +
                        " too large for the model file");
  } else {
    switch (
        WriteFileWhole(TargetFile(name), std::string(encoded.bytes.begin(), encoded.bytes.end()))) {
      case WriteStatus::kOk:
        ShowMessage(ui, name + " Model file written");
        modelWritten = true;
        break;
      case WriteStatus::kCannotCreate:
        ShowMessage(ui, "Error - cannot write .mod & .ana files " + name +
                            " - Check disk drive or file name");
        return false;
      case WriteStatus::kWriteFailed:
        ShowMessage(ui, "Error writing model file " + name + " - Disk may be full");
        break;
      case WriteStatus::kCloseFailed:
        ShowMessage(ui, "Error closing file " + name);
        return false;
    }
  }
  const bool analysisWritten = storeAnalysisFile(state, AddExtension(typedName, "ana"));
  return modelWritten && analysisWritten;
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
    const std::string answer = InputLine(state.ui, "ENTER FILE NAME - NO EXT# ");
    if (answer.empty()) continue;
    if (command(state, answer)) return;
  }
}

}  // namespace kova::input

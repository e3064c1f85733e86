// kovainp: a KOVA analysis file NAME.ANA written as NAME.inp for CalculiX ccx.
#include "ccx/kovainp.h"

#include <fstream>
#include <istream>
#include <ostream>

#include "ccx/inp_writer.h"
#include "common/analysis_model.h"
#include "common/command_line.h"
#include "common/file_names.h"
#include "common/printable_bytes.h"

namespace kova {
namespace {

// Closes the messages for a model that was read but refused: the output file is opened only after
// the checks, so an earlier NAME.inp is still as it was.
const char* const kNothingWritten = "KOVAINP: nothing written";

// Returns the failure status so that a caller can report a problem and leave in one statement.
int fail(std::ostream& errors, const std::string& text) {
  errors << text << '\n';
  return kKovainpFailure;
}

// A file name as the messages write it: its control bytes cannot act on the terminal.
std::string shown(const std::filesystem::path& path) {
  return PrintableText(path.string());
}

}  // namespace

// The name comes from the argument, not from the file found on disk, so the spelling of an
// existing analysis file does not change the deck's name.
std::filesystem::path InpFileName(const std::string& modelName) {
  std::filesystem::path path = ArgumentFileName(modelName, "ANA");
  path.replace_extension(".inp");
  return path;
}

// The deck is built whole in memory before NAME.inp is opened. A model that is refused therefore
// leaves an older deck untouched, and a new one is never left half converted.
int ConvertToCalculix(const std::string& modelName, std::ostream& out, std::ostream& errors) {
  const std::filesystem::path wanted = ArgumentFileName(modelName, "ANA");
  const std::filesystem::path found = FindExistingFile(wanted);
  std::error_code error;
  // A folder is tested for first, because opening one as a stream can succeed on Linux and would
  // fail only at the first read. With the error code a missing path does not throw: it gives false
  // here and is reported by the open check below.
  if (std::filesystem::is_directory(found, error)) {
    return fail(errors, " " + shown(found) + " is a folder, not a file");
  }
  std::ifstream file(found, std::ios::binary);
  if (!file.is_open()) return fail(errors, " cannot find analysis file " + shown(wanted));

  InpDeck deck;
  try {
    out << "KOVAINP: Reading " << shown(found) << "\n";
    const AnalysisModel model = ReadAnalysisModel(file, found.string());
    if (!model.sections.Empty()) {
      // A deck without the member loads, hinges or combinations would be another model.
      const SectionBlock& first = model.sections.blocks.front();
      return fail(errors, " " + shown(found) + ", LINE " + std::to_string(first.line) + ": *" +
                              SectionKeyword(first.section) +
                              " - KOVAINP TAKES NO SECTIONS BEHIND THE ELEMENT GROUPS\n" +
                              kNothingWritten);
    }
    // Only the file's own name goes into the deck, so its text does not depend on the folder.
    deck = CalculixInput(model, found.filename().string());
  } catch (const RecordError& bad) {
    return fail(errors, " INPUT ERROR - FILE " + PrintableText(bad.file()) + ", LINE " +
                            std::to_string(bad.line()) + ", " + bad.record() + ": " +
                            bad.problem() + "\nKOVAINP: the analysis file cannot be used, " +
                            "nothing written");
  } catch (const AnalysisLimitExceeded& limit) {
    return fail(errors, " " + shown(found) + ": " + std::to_string(limit.count()) + " " +
                            limit.counted() + ", KOVAINP TAKES AT MOST " +
                            std::to_string(limit.limit()) + "\n" + kNothingWritten);
  } catch (const InpRefusal& refusal) {
    return fail(errors, " " + shown(found) + ": " + refusal.what() + "\n" + kNothingWritten);
  }

  const std::filesystem::path inpPath = InpFileName(modelName);
  {
    std::ofstream inp(inpPath, std::ios::binary | std::ios::trunc);
    inp.write(deck.text.data(), static_cast<std::streamsize>(deck.text.size()));
    // Closing before the test brings out errors that appear only when the buffer is flushed. A
    // file that could not be opened fails the same test, since the write has already marked the
    // stream.
    inp.close();
    if (!inp) {
      // A deck cut short by a full disk would still run in ccx on part of the model: none is
      // left.
      if (!std::filesystem::is_directory(inpPath, error)) std::filesystem::remove(inpPath, error);
      return fail(errors, " cannot write " + shown(inpPath));
    }
  }
  out << "KOVAINP: " << shown(inpPath) << " written, " << deck.nodes << " nodes, " << deck.elements
      << " elements, " << deck.steps << " steps\n";
  if (deck.axisymmetricTriangles > 0) {
    out << "KOVAINP: " << deck.axisymmetricTriangles
        << " axisymmetric triangles written as CAX3, a different element from kova's: expect "
           "displacements that differ a little\n";
  }
  return 0;
}

int RunKovainp(const std::vector<std::string>& arguments, std::istream& in, std::ostream& out,
               std::ostream& errors) {
  const CommandLine command = ParseCommandLine(arguments);
  if (command.action == CommandLine::Action::kRun) {
    if (!command.modelName.empty()) return ConvertToCalculix(command.modelName, out, errors);
    // The prompt has no line feed, so it is flushed to be seen before the program waits for the
    // name.
    out << " ENTER MODEL FILE NAME - " << std::flush;
    std::string typed;
    std::getline(in, typed);
    return ConvertToCalculix(TrimmedName(typed), out, errors);
  }
  // Whatever is not a run ends up here, and AnswerCommandLine supplies both the text and the exit
  // status.
  const ProgramUsage program{
      "kovainp", kKovainpVersion,
      "Writes NAME.inp for CalculiX ccx from the analysis file NAME.ANA; without NAME it asks for"
      " the name.",
      "the model name, with or without a folder and extension (plate, models/plate.ana)", ""};
  return AnswerCommandLine(command, program, out, errors);
}

}  // namespace kova

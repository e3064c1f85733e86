// kovaip: the interactive model editor of KOVA.
#include <iostream>
#include <string>
#include <vector>

#include "input/program/shell.h"
#include "toolkit/interaction/command_line.h"
#include "toolkit/platform/platform.h"

// Turns the arguments after the program name into a command and lets the command handler act on it
// first. A status of zero or more ends the process with that code before any platform is created.
// Otherwise the platform is created here, outlives the input program that borrows it, and the
// program's result becomes the exit code.
int main(int argc, char** argv) {
  const kova::ProgramDescription program{
      "kovaip",
      "Edits a plane finite element model and stores it as NAME.MOD and the analysis file\n"
      "NAME.ANA; with NAME it starts with NAME.MOD recalled, with NAME.ANA with that analysis\n"
      "file imported.",
      "the model name, with or without a folder (beam1, models/beam1, models/beam1.ana)", true};
  const kova::CommandLine command =
      kova::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (const int status = kova::HandleCommandLine(command, program, std::cout, std::cerr);
      status >= 0) {
    return status;
  }
  // Headless over a script when KOVA_SCRIPT is set, otherwise an SDL window.
  std::unique_ptr<kova::Platform> platform = kova::CreatePlatform();
  return kova::input::RunInputProgram(*platform, command.modelName);
}

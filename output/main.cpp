// kovaop: the output program of KOVA, showing the results of an analysis.
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "output/shell.h"
#include "toolkit/interaction/command_line.h"

// Turns the command line into a model name, creates the platform and the program state, and hands
// both to the interactive shell, whose result becomes the exit status.
int main(int argc, char** argv) {
  const kova::ProgramDescription program{
      "kovaop",
      "Shows the results that kova wrote for NAME (NAME.MSH and NAME.NVL); without\n"
      "NAME it asks for the name.",
      "the model name, a folder allowed, .MSH or .NVL too (plate, results/plate.msh)", false};
  const kova::CommandLine command =
      kova::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  // A negative status means carry on; zero or more ends the program before any platform is
  // created.
  if (const int status = kova::HandleCommandLine(command, program, std::cout, std::cerr);
      status >= 0) {
    return status;
  }
  auto platform = kova::CreatePlatform();
  auto state = std::make_unique<kova::OutputState>(*platform);
  return kova::RunKovaop(*state, command.modelName);
}

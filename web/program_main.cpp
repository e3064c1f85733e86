// The entry point of a graphical program in the WebAssembly build. The program waits for the
// user by suspending (Asyncify); once main has suspended, its return value has nowhere to go
// when it finally returns, so the program's own main is compiled as kova_program_main and this
// one ends the process with its status, which the page then sees.
#include <cstdlib>

#undef main
int kova_program_main(int argc, char** argv);

int main(int argc, char** argv) {
  std::exit(kova_program_main(argc, argv));
}

// kovamsh and the files it cannot trust: a .geo that runs commands or writes files, one that
// ends Gmsh, one that needs more memory than its limit, one that never ends and a kovamsh
// stopped meanwhile; what Gmsh's library would write in the home folder and under /etc; files
// whose bytes or names would upset the terminal or the file system.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "analysis/model_run.h"
#include "support/program_run.h"

namespace kova::test {
namespace {

namespace fs = std::filesystem;

const fs::path kFixtures = fs::path(KOVA_SOURCE_DIR) / "tests" / "gmsh" / "fixtures";

ProgramRun Kovamsh(const fs::path& folder, const std::string& arguments) {
  return RunInFolder(folder, "'" KOVAMSH_PROGRAM "' " + arguments);
}

const std::string kSquare =
    "Point(1)={0,0,0,1}; Point(2)={1,0,0,1}; Point(3)={1,1,0,1}; Point(4)={0,1,0,1};\n"
    "Line(1)={1,2}; Line(2)={2,3}; Line(3)={3,4}; Line(4)={4,1};\n"
    "Curve Loop(1)={1,2,3,4}; Plane Surface(1)={1};\n"
    "Physical Surface(\"MATERIAL 1 0.3\")={1};\n";

fs::path FolderWithFile(const char* name, const std::string& text) {
  const fs::path folder = TestFolder();
  WriteFile(folder / name, text);
  return folder;
}

// A run that ends with status 2 and says `message` (at the start of a line).
void ExpectRefusal(const ProgramRun& run, const std::string& message) {
  EXPECT_EQ(run.status, 2) << message;
  EXPECT_TRUE(run.errors.rfind(message, 0) == 0 ||
              run.errors.find("\n" + message) != std::string::npos)
      << run.errors;
}

// The files in `folder`, sorted, but for those of RunInFolder (run.in, run.out, run.err).
std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("run.", 0) != 0) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

TEST(KovamshSandbox, WhatAGeometryFileRunsOrWritesDoesNotHappenAndIsRefused) {
  const char* const start = "the file tried to start a program (SystemCall or the like";
  const char* const write = "the file tried to write, rename or remove a file";
  const char* const program = "a .geo file is a program";
  const struct {
    const char* name;
    std::string statements;  // after the square; TARGET stands for a file beside bad.geo
    const char* included;    // the text of inc.geo, if any
    const char* message;     // "" for a model
  } cases[] = {
      {"SystemCall", "SystemCall \"touch TARGET\";", nullptr, start},
      {"Printf >", "Printf(\"x\") > \"TARGET\";", nullptr, write},
      {"Printf >>", "Printf(\"x\") >> \"TARGET\";", nullptr, write},
      {"Printf > relative", "Printf(\"x\") > \"target.msh\";", nullptr, write},
      {"Save", "Mesh 2; Save \"TARGET\";", nullptr, write},
      {"Exit", "Exit;", nullptr, "the file ends Gmsh (Exit) before its mesh is made"},
      {"Include", "Include \"inc.geo\";", "SystemCall \"touch TARGET\";", start},
      {"Macro and Call", "Macro Writes\n Printf(\"x\") > \"TARGET\";\nReturn\nCall Writes;",
       nullptr, write},
      {"Include of a Macro", "Include \"inc.geo\";\nCall Leaves;", "Macro Leaves\n Exit;\nReturn\n",
       "(Exit)"},
      // Gmsh's threads start and work in the sandbox.
      {"threads", "General.NumThreads = 4; Mesh.CharacteristicLengthMax = 0.05;", nullptr, ""},
  };
  for (const auto& c : cases) {
    const fs::path folder = TestFolder();
    const fs::path target = folder / "target.msh";
    std::string text = kSquare + c.statements + "\n";
    for (std::size_t at; (at = text.find("TARGET")) != std::string::npos;) {
      text.replace(at, 6, target.string());
    }
    WriteFile(folder / "bad.geo", text);
    if (c.included) WriteFile(folder / "inc.geo", c.included);
    WriteFile(folder / "BAD.ANA", "EARLIER\n");
    const std::vector<std::string> before = Names(folder);
    const ProgramRun run = Kovamsh(folder, "bad.geo");
    const std::vector<std::string> after = Names(folder);
    if (*c.message == '\0') {
      EXPECT_EQ(run.status, 0) << c.name << run.errors;
      continue;
    }
    EXPECT_EQ(run.status, 2) << c.name;
    EXPECT_EQ(run.errors.find("kovamsh: bad.geo: "), 0u) << c.name << run.errors;
    EXPECT_NE(run.errors.find(c.message), std::string::npos) << c.name << run.errors;
    if (c.message != std::string("(Exit)") && c.statements.find("Exit") == std::string::npos) {
      EXPECT_NE(run.errors.find(program), std::string::npos) << c.name << run.errors;
    }
    EXPECT_NE(run.errors.find("kovamsh: BAD.ANA not written\n"), std::string::npos) << c.name;
    EXPECT_FALSE(fs::exists(target)) << c.name;
    EXPECT_EQ(ReadFile(folder / "BAD.ANA"), "EARLIER\n") << c.name;
    EXPECT_EQ(after, before) << c.name;  // and no temporary file left
  }
}

// The state of a path as a file's writing would change it: absent, or its time of change.
std::string StateOf(const fs::path& path) {
  struct stat s {};
  if (stat(path.c_str(), &s) != 0) return "absent";
  return std::to_string(s.st_ctim.tv_sec) + "." + std::to_string(s.st_ctim.tv_nsec);
}

TEST(KovamshSandbox, NothingIsWrittenInTheHomeFolderNorUnderEtc) {
  const fs::path folder = TestFolder();
  const fs::path home = folder / "home";
  fs::create_directory(home);
  fs::copy_file(kFixtures / "patch.geo", folder / "patch.geo");
  const std::vector<fs::path> watched = {"/etc/fltk", "/etc/fltk/fltk.org",
                                         "/etc/fltk/fltk.org/fltk.prefs"};
  const auto states = [&] {
    std::vector<std::string> s;
    for (const fs::path& p : watched) s.push_back(StateOf(p));
    return s;
  };
  // Another program on the machine may rewrite Gmsh's preferences meanwhile: a run that leaves
  // them as they were out of a few shows that kovamsh does not write them.
  bool untouched = false;
  for (int attempt = 0; attempt < 5 && !untouched; ++attempt) {
    const std::vector<std::string> before = states();
    const ProgramRun run =
        RunInFolder(folder, "HOME='" + home.string() + "' '" KOVAMSH_PROGRAM "' patch.geo");
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_TRUE(fs::is_empty(home));
    untouched = states() == before;
  }
  EXPECT_TRUE(untouched) << "Gmsh's preferences under /etc changed with every run";
  // The child's own folder, in TMPDIR (here none: the system's), is gone with it.
  EXPECT_EQ(Names(folder), (std::vector<std::string>{"PATCH.ANA", "home", "patch.geo"}));
}

// A mesh that declares three billion nodes: Gmsh would take every byte of the machine for it.
const char* const kMemoryBomb =
    "$MeshFormat\n4.1 0 8\n$EndMeshFormat\n$Nodes\n1 3000000000 1 3000000000\n"
    "2 1 0 3000000000\n1\n";

TEST(KovamshSandbox, AFileThatNeedsMoreMemoryThanItsLimitIsRefusedNamingTheLimitAndTheOption) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "a build with AddressSanitizer runs Gmsh without a memory limit";
#endif
  const fs::path folder = FolderWithFile("bomb.msh", kMemoryBomb);
  ExpectRefusal(Kovamsh(folder, "bomb.msh"),
                "kovamsh: bomb.msh: Gmsh needs more memory than the 4096 MiB kovamsh gives it for"
                " this file; --memory MIB raises the limit\nkovamsh: BOMB.ANA not written\n");
  fs::copy_file(kFixtures / "patch.geo", folder / "patch.geo");
  const ProgramRun small = Kovamsh(folder, "--memory 200 patch.geo");
  EXPECT_EQ(small.status, 0) << small.errors;
  const ProgramRun tiny = Kovamsh(folder, "--memory=150 bomb.msh");
  EXPECT_NE(tiny.errors.find("than the 150 MiB kovamsh gives it"), std::string::npos)
      << tiny.errors;
  for (const char* bad :
       {"--memory 0 patch.geo", "--memory lots patch.geo", "patch.geo --memory"}) {
    const ProgramRun usage = Kovamsh(folder, bad);
    EXPECT_EQ(usage.status, 64) << bad;
    EXPECT_EQ(usage.errors.find("kovamsh: --memory "), 0u) << usage.errors;
  }
}

// The process whose parent is `parent`, or 0 while there is none.
pid_t ChildOf(pid_t parent) {
  for (const auto& entry : fs::directory_iterator("/proc")) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    std::getline(stat, line);
    const std::size_t end = line.rfind(')');
    if (end == std::string::npos) continue;
    std::istringstream fields(line.substr(end + 2));
    char state = 0;
    pid_t ppid = 0;
    fields >> state >> ppid;
    if (ppid == parent) return static_cast<pid_t>(std::stoi(name));
  }
  return 0;
}

// Waits for `pid` (a child of this process) at most ten seconds; its wait status, or -1.
int WaitAtMostTenSeconds(pid_t pid) {
  for (int i = 0; i < 1000; ++i) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) return status;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return -1;
}

TEST(KovamshSandbox, TheChildNeverOutlivesKovamshAndNoAnalysisFileAppearsAfterIt) {
  // Orphans come to this process, so that the child's end can be waited for here.
  prctl(PR_SET_CHILD_SUBREAPER, 1);
  for (const int signal : {SIGTERM, SIGINT, SIGKILL}) {
    const fs::path folder =
        FolderWithFile("endless.geo", kSquare + "For i In {1:2000000000}\n  x = i;\nEndFor\n");
    const pid_t kovamsh = fork();
    ASSERT_GE(kovamsh, 0);
    if (kovamsh == 0) {
      setpgid(0, 0);
      const int null = open("/dev/null", O_RDWR);
      dup2(null, 1);
      dup2(null, 2);
      chdir(folder.c_str());
      execl(KOVAMSH_PROGRAM, "kovamsh", "endless.geo", nullptr);
      _exit(127);
    }
    pid_t gmsh = 0;
    for (int i = 0; i < 1000 && gmsh == 0; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      gmsh = ChildOf(kovamsh);
    }
    ASSERT_NE(gmsh, 0) << "no child of kovamsh";
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // well inside Gmsh's loop
    kill(kovamsh, signal);
    const int ended = WaitAtMostTenSeconds(kovamsh);
    ASSERT_NE(ended, -1) << "kovamsh still runs after signal " << signal;
    EXPECT_TRUE(WIFSIGNALED(ended) && WTERMSIG(ended) == signal) << signal;
    if (signal == SIGKILL) {
      // The parent-death signal ends the orphan, now this process's child.
      const int gmshEnded = WaitAtMostTenSeconds(gmsh);
      ASSERT_NE(gmshEnded, -1) << "the child outlived kovamsh";
      EXPECT_TRUE(WIFSIGNALED(gmshEnded) && WTERMSIG(gmshEnded) == SIGKILL);
    } else {
      EXPECT_NE(kill(gmsh, 0), 0) << "the child outlived kovamsh after signal " << signal;
      EXPECT_EQ(Names(folder), std::vector<std::string>{"endless.geo"}) << signal;
    }
    EXPECT_FALSE(fs::exists(folder / "ENDLESS.ANA"));
  }
  prctl(PR_SET_CHILD_SUBREAPER, 0);
}

TEST(KovamshSandbox, TheFilesBytesReachTheTerminalEscaped) {
  // A group name and a Gmsh message quoting the file, both with an escape sequence.
  const std::string escape = "\x1b[2J";
  const fs::path folder =
      FolderWithFile("names.geo", kSquare + "Physical Curve(\"FIX " + escape + "\")={1};\n");
  const ProgramRun named = Kovamsh(folder, "names.geo");
  ExpectRefusal(named,
                "kovamsh: names.geo: physical group \"FIX \\x1B[2J\" (curve group 2) fits"
                " no rule");
  WriteFile(folder / "message.geo", kSquare + "Unknown" + escape + "(1);\n");
  const ProgramRun message = Kovamsh(folder, "message.geo");
  EXPECT_EQ(message.status, 2);
  EXPECT_NE(message.errors.find("\\x1B"), std::string::npos) << message.errors;
  for (const ProgramRun* run : {&named, &message}) {
    EXPECT_EQ((run->errors + run->out).find('\x1b'), std::string::npos) << run->errors;
  }
}

TEST(KovamshSandbox, LongNamesFifosAndTitles) {
  // A model file name of 250 characters: NAME.ANA is 250 too, its temporary name no longer.
  const std::string stem(246, 'p');
  const fs::path folder = TestFolder();
  fs::copy_file(kFixtures / "patch.geo", folder / (stem + ".geo"));
  const ProgramRun longName = Kovamsh(folder, stem + ".geo");
  EXPECT_EQ(longName.status, 0) << longName.errors;
  std::string upper = stem;
  for (char& c : upper) c = 'P';
  EXPECT_TRUE(fs::exists(folder / (upper + ".ANA")));
  EXPECT_EQ(Lines(ReadFile(folder / (upper + ".ANA")))[0].size(), 80u);  // the title, cut

  // A FIFO is refused at once, never opened (which would wait for a writer).
  ASSERT_EQ(mkfifo((folder / "pipe.geo").c_str(), 0644), 0);
  ExpectRefusal(Kovamsh(folder, "pipe.geo"),
                "kovamsh: pipe.geo is a FIFO, not a regular file: kovamsh reads mesh and geometry"
                " files\n");

  fs::copy_file(kFixtures / "patch.geo", folder / "patch.geo");
  const struct {
    const char* arguments;
    const char* title;
  } titles[] = {
      {"patch.geo", "TITLE: patch.geo"},
      {"--title 'A PATCH TEST' patch.geo", "A PATCH TEST"},
      {"patch.geo --title='tension, 10 MPa'", "tension, 10 MPa"},
      {"--title '' patch.geo", ""},
  };
  for (const auto& t : titles) {
    const ProgramRun run = Kovamsh(folder, t.arguments);
    ASSERT_EQ(run.status, 0) << t.arguments << run.errors;
    EXPECT_EQ(Lines(ReadFile(folder / "PATCH.ANA"))[0], t.title) << t.arguments;
  }
  EXPECT_EQ(Kovamsh(folder, "patch.geo --title").status, 64);
}

TEST(KovamshSandbox, ElementsOfTwoOrdersAndCoordinatesBeyondADoubleInAMeshAreNamed) {
  const fs::path folder = TestFolder();
  fs::copy_file(kFixtures / "mixed-orders.msh", folder / "mixed.msh");
  ExpectRefusal(Kovamsh(folder, "mixed.msh"),
                "kovamsh: mixed.msh: 1 surface element is of another order than the others of its"
                " surface (the first is element 2, of kind \"Quadrilateral 9\")");
  std::string huge = ReadFile(kFixtures / "patch-41.msh");
  const std::size_t nodes = huge.find("$Nodes");
  const std::size_t first = huge.find("\n0 0 0\n", nodes);
  ASSERT_NE(first, std::string::npos);
  for (const char* value : {"nan", "1e999"}) {
    std::string text = huge;
    text.replace(first, 7, std::string("\n") + value + " 0 0\n");
    WriteFile(folder / "coordinate.msh", text);
    const ProgramRun run = Kovamsh(folder, "coordinate.msh");
    ExpectRefusal(run, "kovamsh: coordinate.msh: node ");
    EXPECT_NE(run.errors.find(" has a"), std::string::npos) << value << run.errors;
  }
}

}  // namespace
}  // namespace kova::test

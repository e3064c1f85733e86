// Test support: file operations that log every step of a write sequence and, at a chosen step,
// fail it, throw from it, or stop the program right after it as a kill would.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/file_operations.h"

namespace kova::test {

// Thrown right after the chosen step: no handler of the programs catches it, so the run ends
// there, as if it were killed, leaving the files as they are at that moment.
struct Stopped {};

class FaultyFiles : public FileOperations {
 public:
  enum class Fault {
    kNone,
    kStopAfter,  // the step is done, then the run stops (Stopped)
    kFail,       // the step fails: nothing is created, written, removed or renamed
    kFullDisk,   // the disk is full: a create opens a device that refuses every write
                 // (/dev/full), a whole write leaves half the file
    kThrow,      // an ordinary exception instead of the step (a fault of the program)
  };
  struct Injection {
    Fault fault = Fault::kNone;
    int step = 0;  // 1 for the first step
  };

  FaultyFiles() = default;
  explicit FaultyFiles(std::vector<Injection> injections, bool syncSteps = false)
      : syncSteps_(syncSteps), injections_(std::move(injections)) {}

  // Every step taken, in order: "create NAME", "write NAME", "remove NAME", "rename A NAME",
  // and, when the syncs are steps too, "sync NAME" ("sync NAME/" for a folder). A sync changes
  // no file, so a test of what the files hold after each step may leave the syncs out.
  std::vector<std::string> steps;

  bool Create(std::ofstream& file, const std::filesystem::path& path) override {
    const Fault fault = take("create " + path.filename().string());
    if (fault == Fault::kFail) return false;
    if (fault == Fault::kFullDisk) return FileOperations::Create(file, "/dev/full");
    const bool done = FileOperations::Create(file, path);
    return finish(fault, done);
  }
  WholeWrite WriteWhole(const std::filesystem::path& path, std::string_view data) override {
    const Fault fault = take("write " + path.filename().string());
    if (fault == Fault::kFail) return WholeWrite::kCannotCreate;
    if (fault == Fault::kFullDisk) {
      FileOperations::WriteWhole(path, data.substr(0, data.size() / 2));
      return WholeWrite::kWriteFailed;
    }
    const WholeWrite done = FileOperations::WriteWhole(path, data);
    if (fault == Fault::kStopAfter) throw Stopped{};
    return done;
  }
  bool Remove(const std::filesystem::path& path) override {
    const Fault fault = take("remove " + path.filename().string());
    if (fault == Fault::kFail) return false;
    return finish(fault, FileOperations::Remove(path));
  }
  bool Rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
    const Fault fault = take("rename " + from.filename().string() + " " + to.filename().string());
    if (fault == Fault::kFail) return false;
    return finish(fault, FileOperations::Rename(from, to));
  }
  bool Sync(const std::filesystem::path& path) override {
    if (!syncSteps_) return FileOperations::Sync(path);
    const bool folder = std::filesystem::is_directory(path);
    const Fault fault = take("sync " + path.filename().string() + (folder ? "/" : ""));
    if (fault == Fault::kFail) return false;
    return finish(fault, FileOperations::Sync(path));
  }

 private:
  Fault take(const std::string& step) {
    steps.push_back(step);
    for (const Injection& i : injections_) {
      if (i.step != static_cast<int>(steps.size())) continue;
      if (i.fault == Fault::kThrow) throw std::runtime_error("a fault injected by the test");
      return i.fault;
    }
    return Fault::kNone;
  }
  static bool finish(Fault fault, bool done) {
    if (fault == Fault::kStopAfter) throw Stopped{};
    return done;
  }
  bool syncSteps_ = false;
  std::vector<Injection> injections_;
};

}  // namespace kova::test

// F4 IMP FN.ANA through the headless backend: the imported model drawn, refusals and bad input
// over the prompt area and in full on the error stream, the model kept after them.
#include "input/commands/import_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "input/commands/file_menu.h"
#include "input/model/model_file.h"
#include "tests/input/headless_session.h"
#include "tests/input/sample_models.h"

namespace kova::input {
namespace {

namespace fs = std::filesystem;
using testing::Session;
using Texts = std::vector<std::string>;

// Read from the source tree, so these inputs are found whatever directory the tests run in, while
// the folders the tests write to are relative to the working directory.
const fs::path kExamples = fs::path(KOVA_SOURCE_DIR) / "examples";

// Two models count as equal when they encode to the same bytes, so a comparison through this
// covers what EncodeModel writes and nothing else.
std::vector<std::uint8_t> bytes(ModelStore m) {
  return EncodeModel(m).bytes;
}

// The texts drawn in the prompt colour at the left end of the rows of the prompt area, as
// (row, text), in order.
std::vector<std::pair<int, std::string>> promptArea(Session& s) {
  std::vector<std::pair<int, std::string>> out;
  const int top = s.layout().promptY;
  for (const testing::DrawnText& t : s.platform().texts) {
    // Erasing draws blanks in colour 0, so the colour test keeps those out of the result. Rows are
    // 8 pixels high: a text at promptY + 8 is row 1.
    if (t.x == 0 && t.colour == 12 && t.y >= top && t.y < s.layout().drawFrameTop) {
      out.push_back({(t.y - top) / 8, t.text});
    }
  }
  return out;
}

class ImportFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Named after the running test, so no two tests of this fixture share files.
    folder_ = fs::path("imports") / ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // Clears what an earlier run left, since nothing is removed afterwards. Without this the
    // copy_file calls would fail on the second run, as they do not overwrite an existing file.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  std::string typed(const std::string& name) const { return (folder_ / name).string(); }
  void write(const std::string& file, const std::string& text) const {
    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // an import reads it.
    std::ofstream(folder_ / file, std::ios::binary) << text;
  }
  fs::path folder_;
};

TEST_F(ImportFileTest, FourthKeyOfTheFileMenuImportsAndDrawsTheModel) {
  fs::copy_file(kExamples / "TRUSS.ANA", folder_ / "truss.ana");  // found in any case
  Session s("key f4\nline " + typed("TRUSS") + "\n");
  s.model() = testing::EveryTable();
  EXPECT_TRUE(s.run([](InputState& st) { FileMenu(st); }));
  const ModelStore& m = s.model();
  EXPECT_EQ(m.ElementType, ElementType::kTruss);
  EXPECT_EQ(m.MaxNode, 6);
  EXPECT_EQ(m.ElementCount, 9);
  // The autoscale window around the nodes (0 to 9 by 0 to 4), the title and the status box.
  EXPECT_DOUBLE_EQ(m.WinXMin, 4.5 - 0.6 * 9);
  // The window reaches 0.6 of the extent to each side of the middle: x starts at 4.5 - 5.4 = -0.9
  // and y ends at 2 + 2.4 = 4.4.
  EXPECT_DOUBLE_EQ(m.WinYMax, 2 + 0.6 * 4);
  EXPECT_TRUE(s.textAt(0, s.layout().titleY, m.Title, 15));
  EXPECT_EQ(m.Title, "TITLE: PLANE TRUSS, THREE PANELS, 10 AT EACH INNER BOTTOM NODE");
  EXPECT_TRUE(s.textAt(s.layout().statusX, s.layout().statusY, "TRUSS", 11));
  // The model it replaced had never been stored: the name question warned first.
  EXPECT_EQ(s.promptLine(), (Texts{"MODEL CHANGED SINCE LAST STORE  ENTER FILE NAME - NO EXT# "}));
}

TEST_F(ImportFileTest, ThirdKeyOfTheFileMenuDoesNothing) {
  Session s("key f3\nkey f10\n");
  EXPECT_TRUE(s.run([](InputState& st) { FileMenu(st); }));
  EXPECT_TRUE(s.promptLine().empty());
}

TEST_F(ImportFileTest, RefusalsAndBadInputKeepTheModelAndGoToTheErrorStream) {
  const std::string nodes = "1 1 1 1 0 0 0 0\n2 0 0 1 1 0 0 0\n";
  const struct {
    std::string text;
    std::string message;  // behind the file name
  } cases[] = {
      {"T\n2 2 1\n" + nodes + "0\n1 0\n", " NOT IMPORTED: 2 ELEMENT GROUPS, THE EDITOR HOLDS 1"},
      {"T\n2 1 1\n1 1 1 1 0 0 0 0\n2 0 0 1 1 0 0 ten\n", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    write("BAD.ANA", c.text);
    const std::string file = (folder_ / "BAD.ANA").string();
    const std::string message =
        c.message.empty()
            ? "INPUT ERROR - FILE " + file + ", LINE 4, NODE RECORD: \"ten\" IS NOT AN INTEGER"
            : file + c.message;
    Session s("key space\n");
    s.model() = testing::TwoBarTruss();
    const auto before = bytes(s.model());
    ::testing::internal::CaptureStderr();
    // Starts as true, so the check for false also shows that ImportModel was reached and returned.
    bool imported = true;
    EXPECT_TRUE(s.run([&](InputState& st) { imported = ImportModel(st, typed("bad")); }));
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(imported);
    EXPECT_EQ(bytes(s.model()), before);
    EXPECT_EQ(errors, message + "\n");
    // Only the first row is compared here; at() throws when nothing was drawn, which fails the
    // test instead of reading past the end.
    EXPECT_EQ(promptArea(s).at(0).second, PromptAreaLines(message, 80, 2).front());
  }
}

TEST_F(ImportFileTest, ALongMessageTakesTheLinesOfThePromptAreaOrIsShortened) {
  // A folder name long enough that the message needs three lines of 80 characters.
  const std::string deep = std::string(70, 'd');
  fs::create_directories(folder_ / deep);
  std::ofstream(folder_ / deep / "TWO.ANA") << "T\n2 2 1\n1 1 1 1 0 0 0 0\n2 0 0 1 1 0 0 0\n";
  const std::string file = (folder_ / deep / "TWO.ANA").string();
  const std::string message = file + " NOT IMPORTED: 2 ELEMENT GROUPS, THE EDITOR HOLDS 1";
  // Two rows of 80 hold 160 characters, so a longer message must be shortened even on VGA, and the
  // check for the dots below holds in both modes.
  ASSERT_GT(message.size(), 160u);
  for (const bool ega : {false, true}) {
    SCOPED_TRACE(ega ? "EGA" : "VGA");
    Session s("key space\n", {ega, true});
    ::testing::internal::CaptureStderr();
    EXPECT_TRUE(s.run([&](InputState& st) { ImportModel(st, (folder_ / deep / "two").string()); }));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), message + "\n");
    const Texts lines = PromptAreaLines(message, 80, ega ? 1 : 2);
    std::vector<std::pair<int, std::string>> expected;
    for (std::size_t k = 0; k < lines.size(); ++k) expected.push_back({int(k), lines[k]});
    EXPECT_EQ(promptArea(s), expected);
    // A shortened last line fills the full width: 77 characters of text, then the three dots.
    EXPECT_EQ(lines.back().substr(77), "...");
    // Erased again after the key.
    EXPECT_TRUE(s.textAt(0, s.layout().promptY, std::string(80, ' '), 0));
  }
}

TEST_F(ImportFileTest, NotesFollowTheImportAndAMissingFileIsNamed) {
  fs::copy_file(fs::path(KOVA_SOURCE_DIR) / "tests/analysis/fixtures/TWOBAR.ANA",
                folder_ / "TWOBAR.ANA");
  // One key for each message: the missing file, then the note on the load cases.
  Session s("key space\nkey space\n");
  s.model() = testing::TwoBarTruss();
  EXPECT_TRUE(s.run([&](InputState& st) {
    EXPECT_FALSE(ImportModel(st, typed("none")));
    EXPECT_TRUE(ImportModel(st, typed("twobar")));
  }));
  // The name typed as "none" is reported in capitals with its extension, while the folder keeps
  // its case.
  EXPECT_EQ(s.promptLine(), (Texts{"cannot find analysis file " + typed("NONE.ANA"),
                                   "THE FIRST OF 2 LOAD CASES EDITED, THE OTHERS CARRIED AS THEY ARE"}));
  EXPECT_EQ(s.model().Title, "TITLE: TWO-BAR TRUSS, TWO LOAD CASES");
}

TEST(PromptAreaLines, BreaksAtBlanksAndShortensWhatDoesNotFit) {
  // The blank at a break is dropped. Shortening ignores blanks and keeps columns - 3 characters of
  // what is left: at 8 columns "THREE FOUR" becomes "THREE...", and with a single row the whole
  // text becomes "ONE T...". A text of exactly the width gets no dots.
  const struct {
    std::string text;
    std::size_t columns, rows;
    Texts lines;
  } cases[] = {
      {"SHORT", 10, 2, {"SHORT"}},
      {"ONE TWO THREE", 8, 3, {"ONE TWO", "THREE"}},
      {"ABCDEFGHIJKL", 5, 3, {"ABCDE", "FGHIJ", "KL"}},  // no blank: cut
      {"ONE TWO THREE FOUR", 8, 2, {"ONE TWO", "THREE..."}},
      {"ONE TWO THREE FOUR", 8, 1, {"ONE T..."}},
      {"EXACTLY8", 8, 1, {"EXACTLY8"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PromptAreaLines(c.text, c.columns, c.rows), c.lines) << c.text;
  }
}

}  // namespace
}  // namespace kova::input

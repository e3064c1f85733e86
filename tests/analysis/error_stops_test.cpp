// Error stops: their exact listing and console texts and the non-zero exit of the program.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model_run.h"

namespace kova::test {
namespace {

const char* const kStopLine = " ERROR - CHECK FILENAME.LST FILE";

// A plane truss of three nodes and two bars; pieces of it are replaced to make each fault.
std::string truss(const std::string& nodes = "2 0 0 1 4 0 0 0\n",
                  const std::string& inclined = "0\n", const std::string& loads = "1 1\n2 2 -10\n",
                  const std::string& group = "1 2 1\n1 1000 1\n",
                  const std::string& elements = "1 1 2 1 1\n2 3 2 1 0\n") {
  return "TRUSS\n3 1 1\n1 1 1 1 0 0 0 0\n" + nodes + "3 1 1 1 0 3 0 0\n" + inclined + loads +
         group + elements;
}

std::string quad(const std::string& type, const std::string& element) {
  return "QUAD\n4 1 1\n1 1 1 1 0 0 0 0\n2 0 0 1 1 0 0 0\n3 0 0 1 1 1 0 0\n4 1 1 1 0 1 0 0\n"
         "0\n1 1\n3 2 -1\n" +
         type + " 1 1\n1 1000 0.3\n" + element;
}

// A model of `nodeCount` nodes, all fixed except `freeNodes` free in X, with no groups.
std::string manyNodes(int nodeCount, bool freeFirst, int groups = 0) {
  return "MANY\n" + std::to_string(nodeCount) + " " + std::to_string(groups) + " 0\n" +
         (freeFirst ? "1 0 1 1 0 0 0 1\n" : "1 1 1 1 0 0 0 1\n") + std::to_string(nodeCount) +
         " 1 1 1 1 0 0 0\n0\n";
}

// The fan: node 1 joined by a bar to every other node, so every column reaches equation 1
// and the matrix needs about EquationCount^2 / 2 words.
std::string fan(int nodeCount, int materialCount) {
  std::string text = "FAN\n" + std::to_string(nodeCount) + " 1 1\n1 0 0 1 0 0 0 0\n";
  for (int n = 2; n <= nodeCount; ++n) {
    const char* codes = n == 2 ? "1 1 1" : n == 3 ? "0 1 1" : "0 0 1";
    text += std::to_string(n) + " " + codes + " " + std::to_string(n - 2) + " 1 0 0\n";
  }
  const int elements = 2 * nodeCount - 3;
  text +=
      "0\n1 1\n1 2 -1\n1 " + std::to_string(elements) + " " + std::to_string(materialCount) + "\n";
  for (int s = 1; s <= materialCount; ++s) text += std::to_string(s) + " 1000 1\n";
  int k = 1;
  for (int n = 2; n <= nodeCount; ++n) {
    text += std::to_string(k++) + " 1 " + std::to_string(n) + " 1 0\n";
  }
  for (int n = 2; n < nodeCount; ++n) {
    text += std::to_string(k++) + " " + std::to_string(n) + " " + std::to_string(n + 1) + " 1 0\n";
  }
  return text;
}

// One free node on `count` inclined records, the last one at `lastAngle` degrees.
std::string inclinedNodes(int count, const std::string& lastAngle) {
  std::string text = "INCLINED\n1 0 0\n1 0 0 1 0 0 0 0\n" + std::to_string(count) + "\n";
  for (int i = 1; i < count; ++i) text += "1 30\n";
  return text + "1 " + lastAngle + "\n";
}

struct ErrorCase {
  const char* name;
  std::string model;
  std::vector<std::string> listingTail;  // the last lines of the listing
  std::vector<std::string> consoleTail;  // the console lines before the stop line
  int status;
};

std::vector<std::string> tail(const std::vector<std::string>& lines, std::size_t count) {
  if (lines.size() < count) return lines;
  return std::vector<std::string>(lines.end() - count, lines.end());
}

void expectStop(const ErrorCase& c) {
  const std::filesystem::path folder = TestFolder() / c.name;
  std::filesystem::create_directories(folder);
  WriteFile(folder / "MODEL.ANA", c.model);
  std::string console;
  EXPECT_EQ(RunProgram(folder, "model", &console), c.status) << c.name;
  const std::vector<std::string> consoleLines = Lines(console);
  std::vector<std::string> wantConsole = c.consoleTail;
  wantConsole.push_back(kStopLine);
  EXPECT_EQ(tail(consoleLines, wantConsole.size()), wantConsole) << c.name << "\n" << console;
  if (!c.listingTail.empty()) {
    const std::string listing = ReadFile(folder / "MODEL.LST");
    EXPECT_EQ(tail(Lines(listing), c.listingTail.size()), c.listingTail) << c.name << listing;
  }
}

TEST(ErrorStops, NumberedErrorsWriteTheirTextsAndExitNonZero) {
  const std::vector<std::string> error11 = {
      "", "", " ERROR 11 - INCLINED BOUNDARY ANGLE MUST BE BETWEEN -89.99 AND +89.99 DEGR"};
  const std::vector<std::string> error2 = {
      "", "", " ERROR 2 - NODE   2 HAS BEEN PLACED ON AN INCLINED BOUNDARY,",
      " BUT IT IS ALSO CONSTRAINED AGAINST X OR Y DISP. OR BOTH"};
  const std::vector<std::string> error6 = {
      "", "", " ERROR 6 -     3 ELEM IS HIGHER THAN NO. OF ELEMENTS IN THE GROUP"};
  const std::vector<std::string> error7 = {"", "", " ERROR 7 - ELEMENT NO 1 IS NOT DEFINED FIRST"};
  const std::vector<std::string> error8 = {" ERROR 8 - YOU HAVE A ZERO LENGTH ELEMENT #   1"};
  const std::vector<std::string> error10 = {"",
                                            "",
                                            " ERROR 10 - STIFFNESS MATRIX NOT POSITIVE DEFINITE  ",
                                            "",
                                            " NEGATIVE STIFFNESS DIAGONAL TERM FOR EQUATION    2",
                                            "",
                                            " VALUE =   0.000000000000E+00"};
  auto capacity = [](int n) {
    return std::vector<std::string>{
        "", "", " ERROR 1 - OUT OF SPACE, MODEL IS TOO LARGE (" + std::to_string(n) + ")"};
  };
  // The console also says how to lift the limit, with the name as it was typed; the listing
  // does not.
  auto lift = [&](int n) {
    std::vector<std::string> lines = capacity(n);
    lines.push_back(" (kova --pool auto model lifts this limit)");
    return lines;
  };
  const ErrorCase cases[] = {
      {"check1", manyNodes(1667, false), capacity(1), lift(1), 1},
      // 1666 nodes pass check 1 (4999); one free equation then fails check 4 (5002).
      {"check4", manyNodes(1666, true), capacity(4), lift(4), 1},
      {"check5", truss("2 0 0 1 4 0 0 0\n", "0\n", "1 0\n", "1 800 1\n1 1000 1\n", ""), capacity(5),
       lift(5), 1},
      {"check6", truss("2 0 0 1 4 0 0 0\n", "0\n", "1 0\n", "1 2 6000\n", ""), capacity(6),
       lift(6), 1},
      {"check7", fan(80, 1), capacity(7), lift(7), 1},
      {"error2", truss("2 1 0 1 4 0 0 0\n", "1\n2 30\n"), error2, error2, 1},
      {"error2 without load cases",
       "T\n3 1 0\n1 1 1 1 0 0 0 0\n2 0 1 1 4 0 0 0\n3 1 1 1 0 3 0 0\n1\n2 60\n1 2 1\n1 1 1\n"
       "1 1 2 1 1\n2 3 2 1 0\n",
       error2, error2, 1},
      {"error6",
       "B\n2 1 0\n1 1 1 1 0 0 0 0\n2 0 0 0 1 0 0 0\n0\n2 2 1\n1 1 1 1 1\n"
       "1 1 2 1 0\n3 1 2 1 0\n",
       error6, error6, 1},
      {"error7 truss",
       truss("2 0 0 1 4 0 0 0\n", "0\n", "1 1\n2 2 -10\n", "1 2 1\n1 1000 1\n", "2 1 2 1 1\n"),
       error7, error7, 1},
      {"error7 quad", quad("3", "2 1 2 3 4 1 0\n"), error7, error7, 1},
      {"error8", truss("2 0 0 1 0 0 0 0\n"), error8, error8, 1},
      {"error9 clockwise",
       quad("3", "1 1 4 3 2 1 0\n"),
       {"", "", " ERROR 9 - BAD ELEMENT #   1"},
       {" COMPUTING ELEMENT STIFFNESS AND ASSEMBLY"},
       1},
      {"error10",
       truss("2 0 0 1 4 0 0 0\n", "0\n", "1 1\n2 1 5\n", "1 1 1\n1 1000 1\n", "1 1 2 1 0\n"),
       error10, error10, 1},
      // An inclined node that no element reaches has zero diagonals: a zero pivot is refused
      // even on an inclined equation (the negative slave pivot is the only one let through).
      {"error10 inclined node without elements",
       "T\n3 1 1\n1 1 1 1 0 0 0 0\n2 0 1 1 4 0 0 0\n3 0 0 1 0 3 0 0\n1\n3 30\n1 1\n2 1 5\n"
       "1 1 1\n1 1000 1\n1 1 2 1 0\n",
       error10, error10, 1},
      {"error11", truss("2 0 0 1 4 0 0 0\n", "1\n2 89.995\n"), error11, error11, 1},
      {"error11 negative", truss("2 0 0 1 4 0 0 0\n", "1\n2 -90\n"), error11, error11, 1},
      // 4997 inclined records behind the 3 words of one node end exactly on the last word of
      // the integer pool: they are read (the last one's angle is refused) before check 4.
      {"error11 inclined nodes filling the integer pool", inclinedNodes(4997, "95"), error11,
       error11, 1},
      {"check4 inclined nodes beyond the integer pool", inclinedNodes(4998, "30"), capacity(4),
       lift(4), 1},
  };
  for (const ErrorCase& c : cases) expectStop(c);
}

TEST(ErrorStops, ValuesOutsideTheirRangesNameTheRecordAndItsLine) {
  auto both = [](const std::string& text) {
    return std::vector<std::string>{"", "", " ERROR - " + text};
  };
  const std::string equal = "2 1 1\n1 1 1 1 0 0 0 0\n2 0 1 1 1 0 0 0\n0\n1 1\n";
  const ErrorCase cases[] = {
      {"node record", "T\n3 1 1\n1 1 1 1 0 0 0 0\n5 1 1 1 0 0 0 0\n",
       both("NODE RECORD AT LINE 4 OF MODEL.ANA: NODE 5 IS NOT BETWEEN 1 AND 3"),
       both("NODE RECORD AT LINE 4 OF MODEL.ANA: NODE 5 IS NOT BETWEEN 1 AND 3"), 1},
      {"inclined node", truss("2 0 0 1 4 0 0 0\n", "1\n0 30\n"),
       both("INCLINED RECORD AT LINE 7 OF MODEL.ANA: NODE 0 IS NOT BETWEEN 1 AND 3"),
       both("INCLINED RECORD AT LINE 7 OF MODEL.ANA: NODE 0 IS NOT BETWEEN 1 AND 3"), 1},
      {"load node", truss("2 0 0 1 4 0 0 0\n", "0\n", "1 1\n7 2 -10\n"),
       both("LOAD RECORD AT LINE 8 OF MODEL.ANA: NODE 7 IS NOT BETWEEN 1 AND 3"),
       both("LOAD RECORD AT LINE 8 OF MODEL.ANA: NODE 7 IS NOT BETWEEN 1 AND 3"), 1},
      {"load direction", truss("2 0 0 1 4 0 0 0\n", "0\n", "1 1\n2 4 -10\n"),
       both("LOAD RECORD AT LINE 8 OF MODEL.ANA: DIRECTION 4 IS NOT BETWEEN 1 AND 3"),
       both("LOAD RECORD AT LINE 8 OF MODEL.ANA: DIRECTION 4 IS NOT BETWEEN 1 AND 3"), 1},
      {"material record", truss("2 0 0 1 4 0 0 0\n", "0\n", "1 0\n", "1 2 1\n2 1000 1\n"),
       both("MATERIAL RECORD AT LINE 9 OF MODEL.ANA: MATERIAL SET 2 IS NOT BETWEEN 1 AND 1"),
       both("MATERIAL RECORD AT LINE 9 OF MODEL.ANA: MATERIAL SET 2 IS NOT BETWEEN 1 AND 1"), 1},
      {"element node",
       truss("2 0 0 1 4 0 0 0\n", "0\n", "1 0\n", "1 2 1\n1 1000 1\n", "1 1 2 1 1\n2 3 9 1 0\n"),
       both("ELEMENT RECORD AT LINE 11 OF MODEL.ANA: ELEMENT 2: NODE 9 IS NOT BETWEEN 1 AND 3"),
       both("ELEMENT RECORD AT LINE 11 OF MODEL.ANA: ELEMENT 2: NODE 9 IS NOT BETWEEN 1 AND 3"), 1},
      // A generated element whose nodes run past NodeCount.
      {"generated node",
       truss("2 0 0 1 4 0 0 0\n", "0\n", "1 0\n", "1 3 1\n1 1000 1\n", "1 2 3 1 1\n3 1 2 1 0\n"),
       both("ELEMENT RECORD AT LINE 11 OF MODEL.ANA: ELEMENT 2: NODE 4 IS NOT BETWEEN 1 AND 3"),
       both("ELEMENT RECORD AT LINE 11 OF MODEL.ANA: ELEMENT 2: NODE 4 IS NOT BETWEEN 1 AND 3"), 1},
      // An increment so large that the generated node number leaves the 32-bit range.
      {"huge increment",
       truss("2 0 0 1 4 0 0 0\n", "0\n", "1 0\n", "1 3 1\n1 1000 1\n",
             "1 1 2 1 2147483647\n3 1 2 1 0\n"),
       both("ELEMENT RECORD AT LINE 11 OF MODEL.ANA: ELEMENT 2: NODE 2147483648 IS NOT BETWEEN 1 "
            "AND 3"),
       {},
       1},
      {"element material",
       truss("2 0 0 1 4 0 0 0\n", "0\n", "1 0\n", "1 2 1\n1 1000 1\n", "1 1 2 3 1\n"),
       both("ELEMENT RECORD AT LINE 10 OF MODEL.ANA: ELEMENT 1: MATERIAL SET 3 IS NOT BETWEEN "
            "1 AND 1"),
       {},
       1},
      {"element count",
       truss("2 0 0 1 4 0 0 0\n", "0\n", "1 0\n", "1 0 1\n"),
       both("GROUP HEADER RECORD AT LINE 8 OF MODEL.ANA: THE NUMBER OF ELEMENTS 0 IS NOT "
            "POSITIVE"),
       {},
       1},
      {"no equations", "T\n" + equal.substr(0, 2) + "0 0\n1 1 1 1 0 0 0 0\n2 1 1 1 1 0 0 0\n0\n",
       both("NO FREE DEGREE OF FREEDOM: THE MODEL HAS NO EQUATIONS"),
       both("NO FREE DEGREE OF FREEDOM: THE MODEL HAS NO EQUATIONS"), 1},
      {"axisymmetric axis",
       "A\n4 1 1\n1 1 1 1 -1 0 0 0\n2 0 1 1 1 0 0 0\n3 0 1 1 1 1 0 0\n4 1 1 1 -1 1 0 0\n0\n"
       "1 0\n5 1 1\n1 1000 0.3\n1 1 2 3 4 1 0\n",
       both("AXISYMMETRIC ELEMENT #   1 HAS AN INTEGRATION POINT AT RADIUS 0 OR LESS"),
       both("AXISYMMETRIC ELEMENT #   1 HAS AN INTEGRATION POINT AT RADIUS 0 OR LESS"), 1},
  };
  for (const ErrorCase& c : cases) expectStop(c);
}

TEST(ErrorStops, InputFailuresNameTheFileTheRecordAndTheLine) {
  auto line = [](const std::string& text) { return std::vector<std::string>{"", "", text}; };
  const ErrorCase cases[] = {
      {"letter", "T\n3 1 1\n1 1 1 1 0 0 0 0\n2 0 0 1 4 O 0 0\n",
       line(" INPUT ERROR - FILE MODEL.ANA, LINE 4, NODE RECORD: \"O\" IS NOT A NUMBER"),
       line(" INPUT ERROR - FILE MODEL.ANA, LINE 4, NODE RECORD: \"O\" IS NOT A NUMBER"), 2},
      {"end of file",
       truss("2 0 0 1 4 0 0 0\n", "0\n", "1 1\n2 2 -10\n", "1 2 1\n1 1000 1\n", "1 1 2 1 0\n"),
       line(" INPUT ERROR - FILE MODEL.ANA, LINE 12, ELEMENT RECORD: END OF FILE"),
       line(" INPUT ERROR - FILE MODEL.ANA, LINE 12, ELEMENT RECORD: END OF FILE"), 2},
      {"empty file",
       "",
       {},
       line(" INPUT ERROR - FILE MODEL.ANA, LINE 1, TITLE RECORD: END OF FILE"),
       2},
      {"integer expected",
       "T\n3.5 1 1\n",
       {},
       line(" INPUT ERROR - FILE MODEL.ANA, LINE 2, CONTROL RECORD: \"3.5\" IS NOT AN INTEGER"),
       2},
  };
  for (const ErrorCase& c : cases) expectStop(c);

  // The bytes of the file that a message quotes reach no terminal as they stand: an escape
  // sequence and binary bytes are written out as \xNN, a long token is cut to 40 characters.
  // The listing's copy of the title is no message and keeps its bytes.
  std::string binary;
  for (int b = 0x80; b < 0x80 + 60; ++b) binary += static_cast<char>(b);
  std::string shown;
  for (int b = 0x80; b < 0x80 + 40; ++b) {
    const char* const hex = "0123456789ABCDEF";
    shown += std::string("\\x") + hex[b >> 4] + hex[b & 15];
  }
  const ErrorCase quoted[] = {
      {"escape sequence", "T\x1B[2J\n3 1 1\n1 1 1 1 0 0 0 0\n2 0 0 1 4 \x1B]0;owned\x07 0 0\n",
       line(" INPUT ERROR - FILE MODEL.ANA, LINE 4, NODE RECORD: \"\\x1B]0;owned\\x07\" IS NOT A "
            "NUMBER"),
       line(" INPUT ERROR - FILE MODEL.ANA, LINE 4, NODE RECORD: \"\\x1B]0;owned\\x07\" IS NOT A "
            "NUMBER"),
       2},
      {"binary", "T\n" + binary + "\n", {},
       line(" INPUT ERROR - FILE MODEL.ANA, LINE 2, CONTROL RECORD: \"" + shown +
            "...\" IS NOT AN INTEGER"),
       2},
  };
  for (const ErrorCase& c : quoted) expectStop(c);
  const ModelRun run = Analyse("ESCAPE", quoted[0].model);
  EXPECT_EQ(run.listing.substr(0, 7), " T\x1B[2J ");
  for (const char c : run.console) {
    EXPECT_TRUE(c == '\n' || (c >= ' ' && c < 0x7F)) << static_cast<int>(c);
  }

  // A missing NAME.ANA: no listing yet, one clear line and the stop line.
  const std::filesystem::path folder = TestFolder();
  std::string console;
  EXPECT_EQ(RunProgram(folder, "nothing", &console), 2);
  EXPECT_EQ(tail(Lines(console), 2),
            (std::vector<std::string>{" INPUT ERROR - CANNOT OPEN FILE NOTHING.ANA", kStopLine}));
}

TEST(ErrorStops, CapacityCheckSevenLetsTheMatrixFillThePoolToItsLastWord) {
  // The fan of 72 nodes: 141 equations and 10011 matrix terms; its group block holds 251
  // material sets and 141 bars: 10011 + 141 + 2 * 251 + 6 * 141 = 11500.
  const ModelRun full = Analyse("FULL", fan(72, 251));
  ASSERT_EQ(full.status, 0) << full.console << full.listing;
  // The reactions take no word of the pool.
  RunOptions reactions;
  reactions.reactions = true;
  const ModelRun withReactions = Analyse("FULLR", fan(72, 251), "", reactions);
  ASSERT_EQ(withReactions.status, 0) << withReactions.console;
  EXPECT_NE(withReactions.listing.find(" R E A C T I O N S "), std::string::npos);
  EXPECT_NE(full.listing.find("NUMBER OF EQUATIONS. . . . . . . . . . .  =  141\n"
                              "NUMBER OF STIFFNESS MATRIX TERMS . . . .  =10011\n"),
            std::string::npos);
  // One more material set is one word too many.
  const ModelRun over = Analyse("OVER", fan(72, 252));
  EXPECT_EQ(over.status, 1);
  EXPECT_NE(over.console.find(" ERROR 1 - OUT OF SPACE, MODEL IS TOO LARGE (7)"),
            std::string::npos);
}

TEST(ErrorStops, BeamResultsWorkAreaCountsInCheckSeven) {
  // A beam chain whose matrix, load vector and group block fill the pool exactly but whose
  // results need 4 more reals per element: refused by check 7 instead of running past the pool.
  // Chain of n elements, nodes 1..n+1, node 1 fixed: E = 3n, column heights 3 or 5.
  auto chain = [](int n, int materials) {
    std::string text = "CHAIN\n" + std::to_string(n + 1) + " 1 1\n1 1 1 1 0 0 0 1\n" +
                       std::to_string(n + 1) + " 0 0 0 " + std::to_string(n) + " 0 0 0\n0\n" +
                       "1 1\n" + std::to_string(n + 1) + " 2 -1\n2 " + std::to_string(n) + " " +
                       std::to_string(materials) + "\n";
    for (int s = 1; s <= materials; ++s) text += std::to_string(s) + " 1000 1 1 1\n";
    return text + "1 1 2 1 1\n" + std::to_string(n) + " " + std::to_string(n) + " " +
           std::to_string(n + 1) + " 1 0\n";
  };
  // n = 100: E = 300, terms = 1 + 2 + 3 + 99 * (4 + 5 + 6) = 1491 ... found by the model's own
  // listing; pick the material count so that the block alone fits and the work area does not.
  const ModelRun probe = Analyse("PROBE", chain(100, 1));
  ASSERT_EQ(probe.status, 0) << probe.console;
  const std::string label = "NUMBER OF STIFFNESS MATRIX TERMS . . . .  =";
  const int terms = std::stoi(probe.listing.substr(probe.listing.find(label) + label.size(), 5));
  const int free = 11500 - terms - 300 - 4 * 100;  // words left for the material table
  const int materials = free / 4;                  // the real block fits without the work area
  ASSERT_GT(materials, 100);
  const ModelRun run = Analyse("CHAIN", chain(100, materials));
  EXPECT_EQ(run.status, 1) << run.console;
  EXPECT_NE(run.console.find("(7)"), std::string::npos) << run.console;
  const ModelRun fits = Analyse("FITS", chain(100, materials - 100));
  EXPECT_EQ(fits.status, 0) << fits.console;
}

}  // namespace
}  // namespace kova::test

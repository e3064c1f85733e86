// The byte layout of NAME.MOD: sizes, block positions, store-then-recall and refused files.
#include "input/model/model_file.h"

#include <gtest/gtest.h>

#include "input/model/real6.h"
#include "tests/input/sample_models.h"

namespace kova::input {
namespace {

using testing::EveryTable;

// The low byte comes first. The cast to 16 bits gives the sign back: FF FF joins to 65535 and
// reads as -1, where a plain int would stay 65535.
int int16At(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::int16_t>(b[at] | (b[at + 1] << 8));
}

// Copies six bytes from any offset into a Real6, so the file's reals are checked through the same
// decoder that real6_test.cpp pins to known byte patterns.
double realAt(const std::vector<std::uint8_t>& b, std::size_t at) {
  Real6 r;
  for (std::size_t k = 0; k < 6; ++k) r[k] = b[at + k];
  return DecodeReal6(r);
}

// The sum is 190: title, status texts, entity switches, label switches, then five 6-byte reals
// starting at 160. The ten 16-bit counters fill bytes 190 to 209, so the tables start at 210.
constexpr std::size_t kCountersAt = 70 + 78 + 7 + 5 + 30;  // block 6

// 263 is 190 bytes before the counters, 20 of counters, 24 + 12 + 6 + 10 for one point, arc
// geometry, line and arc record, and 1 for the last flag. The single records are there because the
// Next counters start at 1 and the file holds that many records, one more than are in use.
TEST(ModelFile, EmptyStoreWrites263Bytes) {
  ModelStore m;
  m.FormatFlag = 0;
  const EncodedModel e = EncodeModel(m);
  ASSERT_TRUE(e.ok);
  ASSERT_EQ(e.bytes.size(), 263u);
  // The flag was set to 0 above, so the 1 can only come from EncodeModel, which changes the store
  // it is given.
  EXPECT_EQ(m.FormatFlag, 1);
  // Title block: its length byte and "TITLE: ".
  EXPECT_EQ(e.bytes[0], 7);
  EXPECT_EQ(std::string(e.bytes.begin() + 1, e.bytes.begin() + 8), "TITLE: ");
  // Status texts: one blank each.
  EXPECT_EQ(e.bytes[70], 1);
  EXPECT_EQ(e.bytes[71], ' ');
  // Switches: all entities on, all labels off.
  for (std::size_t k = 148; k < 155; ++k) EXPECT_EQ(e.bytes[k], 1);
  for (std::size_t k = 155; k < 160; ++k) EXPECT_EQ(e.bytes[k], 0);
  // The reals stand six bytes apart: 160 is the first window value, 178 = 160 + 3 * 6 the fourth,
  // and 184 the force scale.
  EXPECT_DOUBLE_EQ(realAt(e.bytes, 160), -0.5);
  EXPECT_DOUBLE_EQ(realAt(e.bytes, 178), 10.5);
  EXPECT_DOUBLE_EQ(realAt(e.bytes, 184), 1.0);
  const int counters[10] = {0, 0, 0, 0, 1, 1, 1, 1, 1, 0};
  for (int k = 0; k < 10; ++k) EXPECT_EQ(int16At(e.bytes, kCountersAt + 2 * k), counters[k]);
  // One zero point record, arc geometry, line and arc record, then EdgesStale = 1.
  for (std::size_t k = kCountersAt + 20; k < 262; ++k) EXPECT_EQ(e.bytes[k], 0) << k;
  EXPECT_EQ(e.bytes[262], 1);
}

TEST(ModelFile, BlockSizesFollowTheCounts) {
  ModelStore m = EveryTable();
  const EncodedModel e = EncodeModel(m);
  ASSERT_TRUE(e.ok);
  // Points, lines and arcs are record counts, one above the last number in use: four point records
  // hold points 1 to 3 and the free one after them. Nodes counts up to MaxNode, including the
  // undefined node 4.
  const std::size_t nodes = 5, elements = 1, materials = 2, points = 4, lines = 2, arcs = 2,
                    edges = 1;
  // The terms stand in file order, and the restraint offset below repeats the first part of them.
  // With these counts the file has 756 bytes, and a term that is wrong or missing shows up in the
  // total.
  const std::size_t expected = 70 + 78 + 7 + 5 + 30 + 20 + nodes + 24 * points + 18 * nodes +
                               18 * nodes + 6 * nodes + 24 * materials + 12 * arcs + 4 * nodes +
                               10 * elements + 6 * lines + 10 * arcs + 4 * edges + 18 * nodes +
                               6 * edges + 1;
  EXPECT_EQ(e.bytes.size(), expected);
  // The restraint codes are 32-bit little-endian: node 2 holds -12000.
  const std::size_t restraints =
      kCountersAt + 20 + nodes + 24 * points + 36 * nodes + 6 * nodes + 24 * materials + 12 * arcs;
  // The offset is 593 and node 1 takes the first four bytes, so node 2 starts at + 4. -12000 is
  // FFFFD120, stored as 20 D1 FF FF. The top byte is widened to unsigned before the shift because
  // FF shifted by 24 does not fit a signed int.
  const std::uint32_t code = e.bytes[restraints + 4] | (e.bytes[restraints + 5] << 8) |
                             (e.bytes[restraints + 6] << 16) |
                             (static_cast<std::uint32_t>(e.bytes[restraints + 7]) << 24);
  EXPECT_EQ(static_cast<std::int32_t>(code), -12000);
}

TEST(ModelFile, StoreThenRecallReproducesTheModel) {
  ModelStore original = EveryTable();
  const EncodedModel e = EncodeModel(original);
  ASSERT_TRUE(e.ok);
  ModelStore recalled;
  ASSERT_EQ(DecodeModel(e.bytes, recalled), DecodeStatus::kOk);
  EXPECT_EQ(recalled.Title, "TITLE: EVERY TABLE");
  EXPECT_EQ(recalled.StatusText, original.StatusText);
  EXPECT_EQ(recalled.EntitySwitch, original.EntitySwitch);
  EXPECT_EQ(recalled.LabelSwitch, original.LabelSwitch);
  // -0.2 and 1.65 have no exact 6-byte form, so they come back rounded and need a tolerance.
  // Values such as 12.5 and 10.0 are exact in binary and are compared for equality.
  EXPECT_NEAR(recalled.WinXMin, -0.2, 1e-12);
  EXPECT_NEAR(recalled.WinYMax, 1.65, 1e-12);
  EXPECT_EQ(recalled.ForceScale, 12.5);
  EXPECT_EQ(recalled.MaxNode, 5);
  EXPECT_EQ(recalled.ElementType, ElementType::kPlaneStress);
  EXPECT_EQ(recalled.CurrentMaterial, 2);
  // Node 4 is a gap in the numbering. The node tables run to the highest number, not to the number
  // of defined nodes, so the gap must survive the round trip.
  EXPECT_FALSE(recalled.NodeDefined[4]);
  EXPECT_TRUE(recalled.NodeDefined[5]);
  EXPECT_EQ(recalled.RestraintCode[2], -12000);
  EXPECT_EQ(recalled.Elements[1].NodeL, 5);
  EXPECT_EQ(recalled.Elements[1].Material, 2);
  EXPECT_NEAR(recalled.ArcGeom[1].radius, 1.4142135623731, 1.4142135623731 * 1e-11);
  EXPECT_NEAR(recalled.Materials[2].value[1], 0.25, 1e-12);
  EXPECT_EQ(recalled.Points[3].Active, 0.0);
  EXPECT_EQ(recalled.Arcs[1].CenterPoint, 3);
  EXPECT_EQ(recalled.Edges[1].Node2, 5);
  EXPECT_EQ(recalled.EdgePressure[1], 10.0);
  EXPECT_FALSE(recalled.EdgesStale);
  // Everything stored comes back: storing the recalled model gives the same bytes.
  EXPECT_EQ(EncodeModel(recalled).bytes, e.bytes);
}

TEST(ModelFile, SeventyCharacterTitleKeepsSixtyNine) {
  ModelStore m;
  // The prefix has 7 characters, so this makes 7 + 62 + 1 = 70. The title block is 70 bytes
  // including its length byte, which leaves room for 69, and the Z is the one that falls off. The
  // block has a fixed width, so the file size does not change.
  m.Title = kTitlePrefix + std::string(62, 'A') + "Z";  // 70 characters
  const EncodedModel e = EncodeModel(m);
  ASSERT_EQ(e.bytes.size(), 263u);
  EXPECT_EQ(e.bytes[0], 69);
  ModelStore recalled;
  ASSERT_EQ(DecodeModel(e.bytes, recalled), DecodeStatus::kOk);
  EXPECT_EQ(recalled.Title, m.Title.substr(0, 69));
}

TEST(ModelFile, FullTablesWriteAndDiscardTheRecordAfterTheLast) {
  ModelStore m;
  // A full table leaves its Next counter one past the last entry, and the file still gets that
  // many records. The record after the last has no place in the table, so neither direction may
  // index with it.
  m.NextPoint = kMaxPoints + 1;
  m.NextLine = kMaxLines + 1;
  m.NextArc = kMaxArcs + 1;
  for (int k = 1; k <= kMaxPoints; ++k) m.Points[k] = {double(k), 0, 0, 1.0};
  const EncodedModel e = EncodeModel(m);
  ASSERT_TRUE(e.ok);
  // The 263 bytes already hold one record of each kind, so only the 100 points, 20 arc geometries,
  // 30 lines and 20 arcs are added, 3283 bytes in all.
  EXPECT_EQ(e.bytes.size(), 263u + 24 * 100 + 12 * 20 + 6 * 30 + 10 * 20);
  ModelStore recalled;
  ASSERT_EQ(DecodeModel(e.bytes, recalled), DecodeStatus::kOk);
  EXPECT_EQ(recalled.Points[kMaxPoints].x, 100.0);
  EXPECT_EQ(recalled.NextPoint, kMaxPoints + 1);
}

TEST(ModelFile, FullestModelFileFitsTheRecallReadLimit) {
  ModelStore m;
  m.MaxNode = kMaxNodes;
  m.ElementCount = kMaxElements;
  m.MaterialCount = kMaxMaterials;
  m.NextPoint = kMaxPoints + 1;
  m.NextLine = kMaxLines + 1;
  m.NextArc = kMaxArcs + 1;
  m.EdgeCount = kMaxEdges;
  // Elements name defined nodes and a material set, or the recall refuses them.
  for (int k = 1; k <= kMaxElements; ++k) m.Elements[k] = Element{1, 2, 0, 0, 1};
  const EncodedModel e = EncodeModel(m);
  ASSERT_TRUE(e.ok);
  EXPECT_EQ(e.bytes.size(), 24773u);
  EXPECT_LT(e.bytes.size(), 65536u);
  // Bytes behind the last block are not used.
  std::vector<std::uint8_t> longer = e.bytes;
  longer.resize(longer.size() + 100, 0xAB);
  ModelStore recalled;
  EXPECT_EQ(DecodeModel(longer, recalled), DecodeStatus::kOk);
  EXPECT_EQ(recalled.EdgeCount, kMaxEdges);
}

TEST(ModelFile, ValueTooLargeForTheFormatIsRefused) {
  ModelStore m = EveryTable();
  // The largest 6-byte real is just under 2^127, about 1.7e38. The encoder reports the refused
  // value by name instead of writing a wrapped one.
  m.NodeXY[3].x = 1.0e39;
  const EncodedModel e = EncodeModel(m);
  EXPECT_FALSE(e.ok);
  EXPECT_EQ(e.badValue, "node X");
}

// A file with the counter `index` of block 6 replaced by `value`.
std::vector<std::uint8_t> withCounter(int index, int value) {
  // Only the counter changes, and the tables behind it keep their length. Counters that ask for
  // more records than the file holds must still give kBadCounts, so the ranges have to be checked
  // before the length.
  ModelStore m = EveryTable();
  std::vector<std::uint8_t> bytes = EncodeModel(m).bytes;
  // Going through 16 unsigned bits gives negative values their two's complement bytes: -1 becomes
  // FF FF, -5 becomes FB FF.
  const auto v = static_cast<std::uint16_t>(value);
  bytes[kCountersAt + 2 * index] = v & 0xFF;
  bytes[kCountersAt + 2 * index + 1] = v >> 8;
  return bytes;
}

TEST(ModelFile, CorruptFilesAreRefusedAndTheModelKept) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    DecodeStatus status;
  };
  // The upper cases are one past what is accepted. For points, lines and arcs that is the table
  // size plus 2, since a full table of 100 points validly writes 101 records. The 100-byte header
  // ends before the counters at 190, so it is short and its counts are never judged.
  const Case cases[] = {
      {"negative node count", withCounter(0, -1), DecodeStatus::kBadCounts},
      {"251 nodes", withCounter(0, 251), DecodeStatus::kBadCounts},
      {"negative element count", withCounter(1, -5), DecodeStatus::kBadCounts},
      {"11 material sets", withCounter(2, 11), DecodeStatus::kBadCounts},
      {"element type 6", withCounter(3, 6), DecodeStatus::kBadCounts},
      {"element type -1", withCounter(3, -1), DecodeStatus::kBadCounts},
      {"102 point records", withCounter(4, 102), DecodeStatus::kBadCounts},
      {"32 line records", withCounter(5, 32), DecodeStatus::kBadCounts},
      {"22 arc records", withCounter(6, 22), DecodeStatus::kBadCounts},
      {"251 edges", withCounter(9, 251), DecodeStatus::kBadCounts},
      {"short header", std::vector<std::uint8_t>(100, 0), DecodeStatus::kShortFile},
      {"empty file", {}, DecodeStatus::kShortFile},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ModelStore m = testing::TwoBarTruss();
    EXPECT_EQ(DecodeModel(c.bytes, m), c.status);
    // The patched files carry five nodes and another title, so a partial recall before the refusal
    // would show here.
    EXPECT_EQ(m.MaxNode, 3);
    EXPECT_EQ(m.Title, kTitlePrefix);
    EXPECT_EQ(m.NodeXY[2].y, 3.0);
  }
}

TEST(ModelFile, ShortOrBadReferenceFilesChangeNothing) {
  ModelStore source = EveryTable();
  std::vector<std::uint8_t> bytes = EncodeModel(source).bytes;
  // The byte left off is the very last one, the EdgesStale flag. All tables before it read
  // completely, so this shows that nothing reaches the model until the whole file has been read.
  std::vector<std::uint8_t> truncated(bytes.begin(), bytes.end() - 1);
  ModelStore m = testing::TwoBarTruss();
  EXPECT_EQ(DecodeModel(truncated, m), DecodeStatus::kShortFile);
  EXPECT_EQ(m.Title, kTitlePrefix);
  EXPECT_EQ(m.ElementType, ElementType::kTruss);

  // Element 1's NodeI (the first 16-bit value of block 15) set to 300.
  ModelStore probe = EveryTable();
  // The encoder does not check references, so the bad node number gets into the file, and the
  // decoder has to catch it against the five nodes.
  probe.Elements[1].NodeI = 300;
  std::vector<std::uint8_t> badReference = EncodeModel(probe).bytes;
  EXPECT_EQ(DecodeModel(badReference, m), DecodeStatus::kBadCounts);
  EXPECT_EQ(m.ElementType, ElementType::kTruss);
}

// A model with carried load cases and sections, as an import leaves them.
ModelStore withCarried() {
  ModelStore m = EveryTable();
  m.Carried.editedCase = 10;
  // A load is node, direction and magnitude. Node 5 is the highest allowed here, 1/3 would lose
  // digits as a 6-byte real, and case 30 has no loads but must still come back.
  m.Carried.cases = {{20, {{1, 1, 2.5}, {5, 2, 1.0 / 3.0}}}, {30, {}}};
  // The comment line, the lower-case keyword and the text after the numbers are there to show that
  // the sections are kept letter for letter.
  m.Carried.sections = "** own weight\n*gravity\n10,1,7.85 0 -9.81  rest ignored\n";
  return m;
}

TEST(ModelFile, CarriedRecordsStandBehindTheLastBlockAndComeBackExactly) {
  ModelStore plain = EveryTable();
  const std::vector<std::uint8_t> plainBytes = EncodeModel(plain).bytes;
  ModelStore m = withCarried();
  const EncodedModel e = EncodeModel(m);
  ASSERT_TRUE(e.ok);
  // Blocks 1 to 21 as without them, then the marker.
  ASSERT_GT(e.bytes.size(), plainBytes.size());
  EXPECT_TRUE(std::equal(plainBytes.begin(), plainBytes.end(), e.bytes.begin()));
  EXPECT_EQ(std::string(e.bytes.begin() + static_cast<std::ptrdiff_t>(plainBytes.size()),
                        e.bytes.begin() +
                            static_cast<std::ptrdiff_t>(plainBytes.size() + kCarriedMarker.size())),
            kCarriedMarker);

  ModelStore recalled = testing::TwoBarTruss();
  ASSERT_EQ(DecodeModel(e.bytes, recalled), DecodeStatus::kOk);
  EXPECT_TRUE(recalled.Carried == m.Carried);
  EXPECT_EQ(recalled.Carried.cases[0].loads[1].magnitude, 1.0 / 3.0);  // not a 6-byte real
  EXPECT_EQ(EncodeModel(recalled).bytes, e.bytes);

  // A file without them recalls over a model with them: none are left.
  ASSERT_EQ(DecodeModel(plainBytes, recalled), DecodeStatus::kOk);
  EXPECT_TRUE(recalled.Carried.Empty());
  // Other bytes behind block 21 are not read, as before.
  std::vector<std::uint8_t> trailing = plainBytes;
  trailing.insert(trailing.end(), {'J', 'U', 'N', 'K'});
  // Filled again first, as the recall above left it empty and the check below would otherwise pass
  // without any clearing.
  recalled = withCarried();
  ASSERT_EQ(DecodeModel(trailing, recalled), DecodeStatus::kOk);
  EXPECT_TRUE(recalled.Carried.Empty());
}

TEST(ModelFile, CutOrDamagedCarriedRecordsAreRefusedAndTheModelKept) {
  ModelStore source = withCarried();
  const std::vector<std::uint8_t> bytes = EncodeModel(source).bytes;
  ModelStore plain = EveryTable();
  const std::size_t blocksEnd = EncodeModel(plain).bytes.size();
  // Cut anywhere inside the marker, the lengths or the texts: short, as any cut file.
  for (std::size_t size = blocksEnd + 1; size < bytes.size(); ++size) {
    ModelStore m = testing::TwoBarTruss();
    const std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<long>(size));
    ASSERT_EQ(DecodeModel(cut, m), DecodeStatus::kShortFile) << size;
    EXPECT_EQ(m.MaxNode, 3);
    EXPECT_TRUE(m.Carried.Empty());
  }
  struct Case {
    const char* what;
    CarriedRecords carried;
  };
  // The encoder stores these records as they are, and the decoder parses them again and refuses
  // them. EveryTable has five nodes, so a load on node 6 is the first one out of range.
  const Case cases[] = {
      {"unknown keyword", {10, {}, "*WIND\n1 2\n"}},
      {"a record that does not read", {10, {}, "*SPRINGS\n1 X 5\n"}},
      {"no keyword line", {10, {}, "1 2 3\n"}},
      {"last line not ended", {10, {}, "*SPRINGS\n1 1 5"}},
      {"a load beyond the nodes", {10, {{20, {{6, 1, 1.0}}}}, ""}},
      {"a load direction 4", {10, {{20, {{1, 4, 1.0}}}}, ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ModelStore damaged = EveryTable();
    damaged.Carried = c.carried;
    const EncodedModel e = EncodeModel(damaged);
    ASSERT_TRUE(e.ok);
    ModelStore m = testing::TwoBarTruss();
    EXPECT_EQ(DecodeModel(e.bytes, m), DecodeStatus::kBadCounts);
    EXPECT_EQ(m.MaxNode, 3);
  }
  // Lengths beyond the file or the limit.
  std::vector<std::uint8_t> huge = bytes;
  const std::size_t casesLength = blocksEnd + kCarriedMarker.size() + 8;
  // The length is little-endian, so byte 3 is the highest: 7F there makes it over two thousand
  // million. That is beyond the limit, which is tested before the file size and gives kBadCounts.
  huge[casesLength + 3] = 0x7F;
  ModelStore m = testing::TwoBarTruss();
  EXPECT_EQ(DecodeModel(huge, m), DecodeStatus::kBadCounts);
  huge[casesLength + 3] = 0;
  // Byte 2 adds 65536, which is within the limit but more than the file has left, so the same
  // field now gives kShortFile.
  huge[casesLength + 2] = 0x01;  // 65536 more bytes than the file holds
  EXPECT_EQ(DecodeModel(huge, m), DecodeStatus::kShortFile);
  EXPECT_EQ(m.MaxNode, 3);
}

TEST(ModelFile, CarriedTextBeyondItsLimitIsNotStored) {
  ModelStore m = EveryTable();
  // The keyword line has 9 characters and the closing newline 1, so this text is 10 over the
  // limit. The second one, with 12 blanks fewer, is 2 under it.
  m.Carried.sections = "*GRAVITY\n" + std::string(kMaxCarriedText, ' ') + "\n";
  const EncodedModel e = EncodeModel(m);
  EXPECT_FALSE(e.ok);
  EXPECT_EQ(e.badValue, "carried load cases and sections");
  m.Carried.sections = "*GRAVITY\n" + std::string(kMaxCarriedText - 12, ' ') + "\n";
  const EncodedModel fits = EncodeModel(m);
  ASSERT_TRUE(fits.ok);
  EXPECT_LE(fits.bytes.size(), kModelFileReadLimit);
}

TEST(ModelFile, RecallKeepsEntriesBeyondTheRecalledCounts) {
  ModelStore m = testing::TwoBarTruss();
  // An entry far above the three nodes in use. The recall writes only the entries its counts cover
  // and does not clear the tables first.
  m.NodeXY[200] = {7, 7, 0};
  ModelStore small;
  testing::AddNode(small, 1, 1, 1);
  ASSERT_EQ(DecodeModel(EncodeModel(small).bytes, m), DecodeStatus::kOk);
  EXPECT_EQ(m.MaxNode, 1);
  EXPECT_EQ(m.NodeXY[200].x, 7.0);
  EXPECT_EQ(m.NodeXY[2].y, 3.0);  // beyond MaxNode 1: kept
}

TEST(ModelFile, NodesBeyondTheRecalledModelDoNotComeBack) {
  // Six nodes, node 3 fixed, node 6 loaded; then a model of one node recalled over them.
  ModelStore m;
  testing::AddTwoSquares(m);
  m.RestraintCode[3] = 3;
  m.NodeForce[6] = {0, -10, 0};
  m.PressureForce[5] = {0, -2, 0};
  ModelStore small;
  testing::AddNode(small, 1, 1, 1);
  ASSERT_EQ(DecodeModel(EncodeModel(small).bytes, m), DecodeStatus::kOk);
  // A node defined above the recalled MaxNode brings back none of the nodes before, nor their
  // restraints and loads; it starts free and unloaded itself.
  DefineNode(m, 6, 4, 4);
  // Node 1 belongs to the recalled model and node 6 was just defined, so 2 to 5 are the ones that
  // could come back by mistake. Old coordinates may stay in the table, but the defined flags,
  // restraints and loads may not.
  for (int k = 2; k <= 5; ++k) EXPECT_FALSE(m.NodeDefined[k]) << k;
  EXPECT_EQ(m.RestraintCode[3], 0);
  // Node 6 had a force of -10 before the recall, and using the same number again must not bring it
  // back.
  EXPECT_EQ(m.NodeForce[6].y, 0.0);
  EXPECT_EQ(m.PressureForce[5].y, 0.0);
  EXPECT_EQ(m.NodeXY[6].x, 4.0);
}

}  // namespace
}  // namespace kova::input

// The byte image of the model store in NAME.MOD, written and read without any screen.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "input/model/model_store.h"

namespace kova::input {

// The stored title keeps its length byte and 69 characters: a title of 70 characters is stored
// without its last character.
inline constexpr std::size_t kStoredTitle = 69;

// The largest magnitude of a node or point coordinate. The autoscale window reaches 0.6 of the
// model's extent beyond its centre, at most 1.2 times the largest coordinate, and must itself
// fit the 6-byte reals of the model file (about 1.7E38).
inline constexpr double kLargestCoordinate = 1.0E38;

// Whether a coordinate can be given to a node or a point: finite and within
// kLargestCoordinate, so that the model, its autoscale window included, can be stored.
bool StorableCoordinate(double value);

struct EncodedModel {
  bool ok = false;       // false when a real is too large for the 6-byte format
  std::string badValue;  // then: which value (for the message)
  std::vector<std::uint8_t> bytes;
};

// The mark in front of the carried records behind block 21.
inline constexpr std::string_view kCarriedMarker = "KOVA CARRIED RECORDS";

// The largest model file: blocks 1 to 21 of a full model take about 25 000 bytes, the carried
// records at most kMaxCarriedText and their marker and lengths.
inline constexpr std::size_t kModelFileReadLimit = 65536 + kMaxCarriedText + 64;

// Blocks 1 to 21 of the model file, and behind them the carried records when the model has
// any (their text too long for the file is refused like a real too large). Sets FormatFlag to
// 1 first.
EncodedModel EncodeModel(ModelStore& model);

enum class DecodeStatus {
  kOk,
  kShortFile,  // the file ends inside a block
  kBadCounts,  // a count, the element type or a table reference lies outside the tables, the
               // title holds a control character, an arc's angle exceeds a full turn or a
               // coordinate exceeds kLargestCoordinate
};

// Reads blocks 1 to 21 over `model`, and the carried records behind them (none when the file
// ends with block 21 or holds other bytes there; a file cut inside them is short, and records
// that do not read as their text are bad counts). Table entries beyond the recalled counts keep
// what they held, except that no node beyond the recalled MaxNode stays defined, restrained or
// loaded. The model changes only when the whole file was read and every count and reference lies
// within the tables; otherwise it is left as it was.
DecodeStatus DecodeModel(const std::vector<std::uint8_t>& bytes, ModelStore& model);

}  // namespace kova::input

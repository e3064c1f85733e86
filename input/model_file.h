// The byte image of the model store in NAME.MOD, written and read without any screen.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "input/model_store.h"

namespace kova::input {

// The stored title keeps its length byte and 69 characters: a title of 70 characters is stored
// without its last character.
inline constexpr std::size_t kStoredTitle = 69;

struct EncodedModel {
  bool ok = false;       // false when a real is too large for the 6-byte format
  std::string badValue;  // then: which value (for the message)
  std::vector<std::uint8_t> bytes;
};

// Blocks 1 to 21 of the model file. Sets FormatFlag to 1 first.
EncodedModel EncodeModel(ModelStore& model);

enum class DecodeStatus {
  kOk,
  kShortFile,  // the file ends inside a block
  kBadCounts,  // a count, the element type or a table reference lies outside the tables
};

// Reads blocks 1 to 21 over `model`. Table entries beyond the recalled counts keep what they
// held. The model changes only when the whole file was read and every count and reference lies
// within the tables; otherwise it is left as it was.
DecodeStatus DecodeModel(const std::vector<std::uint8_t>& bytes, ModelStore& model);

}  // namespace kova::input

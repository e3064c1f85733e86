// Bytes of a file quoted in a message, written so that they cannot act on a terminal.
#include "common/printable_bytes.h"

namespace kova {

std::string PrintableBytes(std::string_view bytes) {
  const bool cut = bytes.size() > kLongestQuotedToken;
  std::string text = PrintableText(cut ? bytes.substr(0, kLongestQuotedToken) : bytes);
  if (cut) text += "...";
  return text;
}

std::string PrintableText(std::string_view bytes) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string text;
  text.reserve(bytes.size());
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte >= 0x7F) {
      text += "\\x";
      text += kHex[byte >> 4];
      text += kHex[byte & 0xF];
    } else {
      text += c;
    }
  }
  return text;
}

}  // namespace kova

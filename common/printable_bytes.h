// Bytes of a file quoted in a message, written so that they cannot act on a terminal.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kova {

// The longest token a message quotes whole; a longer one is cut to its first 40 characters.
inline constexpr std::size_t kLongestQuotedToken = 40;

// `bytes` of a file as every message that quotes them writes them (on the console, the screen
// or the error stream): each byte below 0x20, the byte 0x7F and each byte from 0x80 up as \xNN
// with two upper-case hexadecimal digits, so that an escape sequence or a binary file in the
// input reaches no terminal as it stands; a token of more than 40 characters is cut to its
// first 40, followed by "...". So the escape byte 0x1B becomes the four characters \x1B.
std::string PrintableBytes(std::string_view bytes);

// The same escaping of a longer text (a message of another program, a name), never cut.
std::string PrintableText(std::string_view bytes);

}  // namespace kova

// The bytes of a file as messages quote them: control and non-ASCII bytes written out, long
// tokens cut.
#include "common/printable_bytes.h"

#include <gtest/gtest.h>

#include <string>

namespace kova {
namespace {

TEST(PrintableBytes, ControlAndNonAsciiBytesAreWrittenOutAndLongTokensCut) {
  const std::string forty(40, 'x');
  std::string fortyEscapes;
  for (int i = 0; i < 40; ++i) fortyEscapes += "\\x1B";
  struct Case {
    std::string bytes, shown;
  };
  const Case cases[] = {
      {"", ""},
      {"1.5E+02", "1.5E+02"},
      // Every printable byte stands as it is, the blank, the backslash and the tilde included.
      {" !\\~", " !\\~"},
      // A window title set by ESC ] 0 ; ... BEL, and a cleared screen by ESC [ 2 J.
      {"\x1B]0;owned\x07", "\\x1B]0;owned\\x07"},
      {"12\x1B[2J", "12\\x1B[2J"},
      {std::string("a\0b", 3), "a\\x00b"},
      {"\t\r\n", "\\x09\\x0D\\x0A"},
      {"\x1F\x7F\x80\xFF", "\\x1F\\x7F\\x80\\xFF"},
      {"\xC3\xA9t\xC3\xA9", "\\xC3\\xA9t\\xC3\\xA9"},  // UTF-8 is bytes like any other
      {forty, forty},
      {forty + "y", forty + "..."},
      // The cut counts the token's own characters, before they are written out.
      {std::string(41, '\x1B'), fortyEscapes + "..."},
  };
  for (const Case& c : cases) EXPECT_EQ(PrintableBytes(c.bytes), c.shown) << c.shown;
}

TEST(PrintableText, WritesOutLikePrintableBytesButCutsNothing) {
  const std::string long_(100, 'x');
  EXPECT_EQ(PrintableText(long_ + "\n*STEP"), long_ + "\\x0A*STEP");
  EXPECT_EQ(PrintableText("a\x1B\xFF"), PrintableBytes("a\x1B\xFF"));
}

}  // namespace
}  // namespace kova

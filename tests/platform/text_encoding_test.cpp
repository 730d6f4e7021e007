/*
 * Converts text between UTF-8 and CP932 and compares the exact bytes, using hex escapes where the
 * source encoding must not matter. The remaining tests cover the bounds of the lead byte ranges
 * and the escaping of control characters before text is shown on a terminal.
 */
#include "platform/text_encoding.h"

#include <gtest/gtest.h>

namespace kwal::platform {
namespace {

TEST(TextEncoding, RoundTripsJapanese) {
  const std::string utf8 = "ゲームを終了します。よろしいですか？";
  const std::string cp932 = Utf8ToCp932(utf8);
  EXPECT_EQ(cp932.size(), 36u);  // 18 full-width characters, two bytes each
  // A round trip alone would also pass if both directions shared the same mistake, so the size and
  // the first byte pin down the encoded form.
  EXPECT_EQ(static_cast<unsigned char>(cp932[0]), 0x83);
  EXPECT_EQ(Cp932ToUtf8(cp932), utf8);
}

TEST(TextEncoding, UsesCp932NotPlainShiftJis) {
  // 0x8160 is the wave dash in CP932 (U+FF5E), not U+301C as in plain Shift-JIS.
  EXPECT_EQ(Cp932ToUtf8("\x81\x60"), "\xEF\xBD\x9E");
}

TEST(TextEncoding, InvalidBytesBecomeReplacementWithoutOverrun) {
  EXPECT_EQ(Cp932ToUtf8("A\x82"), "A\xEF\xBF\xBD");  // a lone lead byte at the end
  EXPECT_EQ(Utf8ToCp932("a\xF0\x9F\x98\x80z"), "a?z");  // no CP932 emoji
}

// Lead bytes lie in two ranges, 0x81 to 0x9F and 0xE0 to 0xFC. Bytes in the gap between them stand
// alone, among them the half-width katakana.
TEST(TextEncoding, LeadBytes) {
  EXPECT_TRUE(IsCp932LeadByte(0x81));
  EXPECT_TRUE(IsCp932LeadByte(0x9F));
  EXPECT_FALSE(IsCp932LeadByte(0xA0));
  EXPECT_TRUE(IsCp932LeadByte(0xE0));
  EXPECT_TRUE(IsCp932LeadByte(0xFC));
  EXPECT_FALSE(IsCp932LeadByte(0xFD));
}

TEST(TextEncoding, ControlCharactersAreEscapedForTheTerminal) {
  struct Case {
    const char* name;
    // A std::string rather than a C string, because one case contains a zero byte; its length of 4
    // is given explicitly so that the b after the zero is kept.
    std::string text;
    std::string shown;
  };
  const Case cases[] = {
      {"lines and tabs stay", "a\tb\nc", "a\tb\nc"},
      {"a Windows line end is a newline", "a\r\nb\r\n", "a\nb\n"},
      {"a lone carriage return", "abc\rX", "abc\\x0dX"},
      {"an escape sequence", "\x1b[2J\x1b]0;title\x07", "\\x1b[2J\\x1b]0;title\\x07"},
      {"delete and a zero byte", std::string("a\x7f\0b", 4), "a\\x7f\\x00b"},
      {"a C1 control",
       "\xc2\x9b"
       "31m",
       "\\u009b31m"},
      {"other characters stay", "\xc2\xa9 \xe3\x82\xb2", "\xc2\xa9 \xe3\x82\xb2"},
  };
  for (const Case& c : cases) EXPECT_EQ(EscapeControlCharacters(c.text), c.shown) << c.name;
}

}  // namespace
}  // namespace kwal::platform

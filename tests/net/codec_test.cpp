/*
 * Checks how data is turned into text for the event server and back: MD5 as hex digits, percent
 * coding, the form builder and Base64 for clone records. The tests need no server and share no
 * state. The Base64 functions take a size that goes in as the output's capacity and comes back as
 * a length, so most checks there look at the result, the size and the bytes just past the output.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "net/base64.h"
#include "net/md5_hex.h"
#include "net/url_form.h"

namespace kwal {
namespace {

TEST(Md5HexTest, KnownDigests) {
  EXPECT_EQ(Md5Hex("", 0), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(Md5Hex("abc", 3), "900150983cd24fb0d6963f7d28e17f72");
  // The second form writes into the caller's buffer, which needs one byte beyond the digits. The
  // question marks show that the closing zero is really written.
  char text[kMd5HexLength + 1];
  std::memset(text, '?', sizeof text);
  Md5Hex("abc", 3, text);
  EXPECT_STREQ(text, "900150983cd24fb0d6963f7d28e17f72");
}

TEST(UrlEscapeTest, LettersDigitsAndTheMarksStayOtherBytesArePercentCoded) {
  // A space becomes a plus sign, and coded bytes use lower-case hex digits. The string with a zero
  // byte needs an explicit length.
  const std::pair<std::string, std::string> cases[] = {
      {"Az09$-_.!*'(),", "Az09$-_.!*'(),"}, {"a b", "a+b"},
      {"/+&=%", "%2f%2b%26%3d%25"},         {"\x82\xA0", "%82%a0"},
      {std::string("\0\n", 2), "%00%0a"},
  };
  for (const auto& [text, expected] : cases) {
    std::string out;
    for (char c : text) UrlEscapeChar(static_cast<std::uint8_t>(c), out);
    EXPECT_EQ(out, expected) << text;
  }
}

TEST(FormBuilderTest, FieldsAreJoinedAndTheFormEndsWithAZeroByte) {
  FormBuilder form;
  form.AddDecimal("a", -7);
  form.AddTwoDigit("b", 8);
  form.AddDate("c", 1990, 4, 5);
  form.AddEscaped("d", "x&y=z");
  form.AddRaw("e", "");
  EXPECT_EQ(form.text(), "a=-7&b=08&c=1990-04-05&d=x%26y%3dz&e=");
  // The closing zero counts toward the size, so even an empty form is one byte long.
  const std::vector<std::uint8_t> bytes = form.Finish();
  ASSERT_EQ(bytes.size(), form.text().size() + 1);
  EXPECT_EQ(bytes.back(), 0);
  EXPECT_EQ(FormBuilder().Finish(), std::vector<std::uint8_t>{0});
}

TEST(Base64Test, ACloneRecordEncodesWithoutPaddingAndDecodesBack) {
  CloneRecord record{};
  record.bytes[0] = 1;
  const std::uint8_t version[4] = {0x30, 0x11, 0x07, 0x20};
  std::memcpy(record.bytes + 4, version, 4);
  for (std::size_t i = 100; i < kCloneRecordSize; ++i) record.bytes[i] = static_cast<std::uint8_t>(i * 7);
  std::string text(kCloneBase64Length, '\0');
  std::size_t size = text.size();
  ASSERT_TRUE(Base64EncodeClone(text.data(), &record, &size));
  // 8151 bytes are encoded, a multiple of three: 8151 / 3 * 4 = 10868 characters, hence no
  // padding.
  EXPECT_EQ(size, 10868u);
  EXPECT_EQ(text.substr(0, 16), "AQAAADARByAAAAAA");
  EXPECT_EQ(text.find('='), std::string::npos);

  CloneRecord decoded{};
  // A marker past the decoded range, which must survive.
  decoded.bytes[kCloneRecordSize - 1] = 0x5A;
  std::size_t decoded_size = kCloneRecordSize;
  ASSERT_TRUE(Base64Decode(text.size(), text.data(), decoded.bytes, &decoded_size));
  EXPECT_EQ(decoded_size, 8151u);
  EXPECT_TRUE(std::equal(record.bytes, record.bytes + 8151, decoded.bytes));
  EXPECT_EQ(decoded.bytes[kCloneRecordSize - 1], 0x5A);
}

// A refused call also leaves the size as it was.
TEST(Base64Test, EncodingRefusesAShortOutputAndWritesNothing) {
  CloneRecord record{};
  std::string text(kCloneBase64Length - 1, '#');
  std::size_t size = text.size();
  EXPECT_FALSE(Base64EncodeClone(text.data(), &record, &size));
  EXPECT_EQ(size, kCloneBase64Length - 1);
  EXPECT_EQ(text, std::string(kCloneBase64Length - 1, '#'));
  EXPECT_FALSE(Base64EncodeClone(nullptr, &record, &size));
}

// Padding is skipped like any foreign character, so a group may simply end early: QUI yields two
// bytes. With capacity 5, QUJDREVG needs 6: the call fails, reports 6 and writes only the first
// group.
TEST(Base64Test, DecodingSkipsForeignCharactersAndStopsAtTheCapacity) {
  struct Case {
    const char* text;
    std::size_t capacity;
    bool fitted;
    std::size_t length;
    std::string written;
  };
  const Case cases[] = {
      {"QUJD", 8, true, 3, "ABC"},
      {"QUI", 8, true, 2, "AB"},
      {"Q U\nJ=D", 8, true, 3, "ABC"},
      {"QUJDRA", 8, true, 4, "ABCD"},
      // The second group does not fit: it and everything after stay unwritten.
      {"QUJDREVG", 5, false, 6, "ABC"},
      {"", 8, true, 0, ""},
  };
  for (const Case& c : cases) {
    std::string out(8, '.');
    std::size_t size = c.capacity;
    EXPECT_EQ(Base64Decode(std::strlen(c.text), c.text, reinterpret_cast<std::uint8_t*>(out.data()), &size),
              c.fitted)
        << c.text;
    EXPECT_EQ(size, c.length) << c.text;
    EXPECT_EQ(out.substr(0, c.written.size()), c.written) << c.text;
    EXPECT_EQ(out[c.written.size()], '.') << c.text;
  }
  // Without an output the call fails but still reports the needed length.
  std::size_t measured = 0;
  EXPECT_FALSE(Base64Decode(4, "QUJD", nullptr, &measured));
  EXPECT_EQ(measured, 3u);
}

}  // namespace
}  // namespace kwal

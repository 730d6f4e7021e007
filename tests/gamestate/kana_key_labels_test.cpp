/*
 * Checks the kana legend given for a character code, by sample and by length over all 256 codes.
 * Labels come as CP932 and are converted to UTF-8 to compare with the literals here.
 */
#include "gamestate/kana_key_labels.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/text_encoding.h"

namespace kwal {
namespace {

std::string Label(int code) {
  return platform::Cp932ToUtf8(GetKanaKeyLabel(static_cast<std::uint8_t>(code)));
}

TEST(KanaKeyLabels, JisKeyLegends) {
  struct Case {
    int code;
    const char* label;
  };
  const Case kCases[] = {
      {0, " "},    {32, " "},   {33, "ぬ"},  {49, "ぬ"},  {60, "、"},  {61, "ほ"},  {62, "。"},  {63, "・"},
      {64, "゛"},  {65, "ち"},  {90, "っ"},  {96, "゛"},  {97, "ち"},  {122, "つ"}, {125, "む"}, {126, "　"},
      {159, "　"}, {160, "。"}, {200, "の"}, {222, "゜"}, {223, "　"}, {255, "　"},
  };
  for (const Case& c : kCases) EXPECT_EQ(Label(c.code), c.label) << c.code;
}

TEST(KanaKeyLabels, EveryLabelIsOneCharacter) {
  for (int code = 0; code < 256; ++code) {
    const std::string cp932 = GetKanaKeyLabel(static_cast<std::uint8_t>(code));
    // Codes up to 32 give a one-byte space, the rest a two-byte character.
    EXPECT_EQ(cp932.size(), code <= 32 ? 1u : 2u) << code;
  }
}

}  // namespace
}  // namespace kwal

// Arbitrary reading bytes and key sequences through the typing judge. Input:
// byte 0 picks the layout (low two bits; 3 is not a layout) and whether a
// preference table is given (bit 4, filled from bits 5 to 7 so that indexes
// beyond a unit's spellings occur); byte 1 is the reading's length; then the
// reading; every further byte is a key, except 0x01 which restarts the word.

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "typing/typing_judge.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

void CheckDisplay(const kwal::TypingJudge& judge) {
  const kwal::JudgeDisplay display = kwal::GetJudgeDisplay(judge);
  Check(display.total_length >= 0 && display.total_length < kwal::kJudgeBufferSize);
  Check(display.typed_length >= 0 && display.typed_length <= display.total_length);
  const kwal::JudgeUnits units = kwal::GetJudgeUnits(judge);
  Check(units.unit <= units.unit_count);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const auto layout = static_cast<kwal::InputLayout>(data[0] & 3);
  static std::array<std::uint8_t, kwal::kPreferredSpellingCount> preferences;
  preferences.fill(static_cast<std::uint8_t>((data[0] >> 5) * 7));
  std::span<std::uint8_t> preferred;
  if ((data[0] & 0x10) != 0) preferred = preferences;
  const std::size_t reading_size = std::min<std::size_t>(data[1], size - 2);
  const std::string_view reading(reinterpret_cast<const char*>(data + 2), reading_size);

  auto judge = std::make_unique<kwal::TypingJudge>();
  kwal::ResetTypingJudge(*judge);
  const bool accepted = kwal::SetJudgeWord(*judge, reading, reading, 0, 0, 0, 0, layout, preferred);
  (void)kwal::JudgeWordHasDigit(*judge);
  (void)kwal::JudgeWordHasShiftSymbol(*judge, true);
  // A refused word may still be typable in its own layout (ヵ in romaji);
  // one the judge cannot type leaves no first keys behind.
  const bool typable = accepted || kwal::IsJudgeTypable(*judge);
  Check(typable || kwal::GetJudgeFirstKeys(*judge).empty());
  CheckDisplay(*judge);

  std::int32_t now = 0;
  for (std::size_t i = 2 + reading_size; i < size; ++i) {
    if (data[i] == 0x01) {
      kwal::RestartJudgeWordCounted(*judge);
      continue;
    }
    std::uint8_t key = data[i];
    const kwal::JudgeResult result = kwal::FeedJudgeKey(*judge, key, now += 7);
    Check(typable || result == kwal::JudgeResult::kIgnored);
    kwal::JudgeKeyLog log;
    Check(kwal::CopyKeyLogIfComplete(*judge, log) == (typable && judge->units[judge->unit] == 0));
    CheckDisplay(*judge);
  }
  return 0;
}

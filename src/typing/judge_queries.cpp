// What the word boxes, word selection and the statistics read from a judge.

#include <algorithm>
#include <cstring>

#include "typing/judge_spelling.h"
#include "typing/typing_judge.h"
#include "typing/unit_split.h"

namespace kwal {
namespace {

// The view points into the judge's buffer and ends at the first NUL, so it holds only while that
// buffer lives unchanged.
std::string_view ViewOf(const JudgeString& text) { return std::string_view(text.data()); }

// Tests every accepted spelling of every unit, typed or not, and not just the spelling on display.
// One matching alternative is enough for true; a judge without a table gives false.
template <typename Predicate>
bool AnySpellingCharacter(const TypingJudge& judge, Predicate predicate) {
  const KanaUnitTable table = ActiveJudgeTable(judge);
  if (table.empty()) return false;
  for (std::size_t i = 0; judge.units[i] != 0; ++i) {
    for (const char* spelling : table[judge.units[i]].spellings) {
      if (spelling == nullptr) break;
      for (const char* c = spelling; *c != '\0'; ++c) {
        if (predicate(static_cast<unsigned char>(*c))) return true;
      }
    }
  }
  return false;
}

}  // namespace

// Joins one piece per unit into the key string and measures how much of it is typed. With shown
// pieces "ka" and "shi", unit 1 and position 2, typed_length is 2 + 2 = 4 and total_length is 5.
// Without a table only the text and the reading are filled.
JudgeDisplay GetJudgeDisplay(const TypingJudge& judge) {
  JudgeDisplay display;
  display.text = ViewOf(judge.text);
  display.reading = ViewOf(judge.reading);
  KeyStringBuilder keys(display.keys);
  const KanaUnitTable table = ActiveJudgeTable(judge);
  if (table.empty()) return display;
  for (std::int32_t i = 0; judge.units[i] != 0; ++i) {
    const int unit_index = judge.units[i];
    const KanaUnit& unit = table[unit_index];
    // The first spelling stands for the keypad layout; the other two layouts replace it below.
    const char* piece = unit.spellings[0];
    if (judge.layout == InputLayout::kKanaKeys) {
      // The kana-key display shows the kana themselves.
      piece = unit.kana;
    } else if (judge.layout == InputLayout::kRomaji) {
      piece = unit.spellings[ShownSpelling(judge, unit_index)];
    }
    keys.Append(piece);
    // Units before the current one count in full. Lengths are in bytes, so a two-byte kana adds 2.
    if (i < judge.unit) display.typed_length += static_cast<std::int32_t>(std::strlen(piece));
  }
  // The kana display marks whole kana only.
  if (judge.layout != InputLayout::kKanaKeys) display.typed_length += judge.position;
  display.total_length = static_cast<std::int32_t>(keys.length());
  // Without a preference table the standard spelling is shown even while a
  // longer one is typed; the typed mark must still stay inside the string.
  display.typed_length = std::min(display.typed_length, display.total_length);
  return display;
}

// out is written even when the result is false; false means no key has been logged, and the values
// are then not a real key press.
bool GetJudgeLastKey(const TypingJudge& judge, JudgeLastKey& out) {
  out.key = judge.last_key;
  out.interval = judge.key_interval;
  return judge.log_count != 0;
}

std::uint8_t GetJudgeMissKey(const TypingJudge& judge) { return judge.miss_key; }

// unit_count leaves out the ending 0, and the count stops at the buffer size should no 0 be found.
JudgeUnits GetJudgeUnits(const TypingJudge& judge) {
  JudgeUnits units;
  units.units = judge.units;
  units.unit = judge.unit;
  units.position = judge.position;
  while (units.unit_count < kJudgeBufferSize && judge.units[units.unit_count] != 0) ++units.unit_count;
  return units;
}

std::string_view GetJudgeFirstKeys(const TypingJudge& judge) { return ViewOf(judge.first_keys_all); }

std::string_view GetJudgeRomajiFirstKeys(const TypingJudge& judge) { return ViewOf(judge.first_keys_romaji); }

std::string_view GetJudgeKanaFirstKeys(const TypingJudge& judge) { return ViewOf(judge.first_keys_kana); }

bool JudgeWordHasDigit(const TypingJudge& judge) {
  return AnySpellingCharacter(judge, [](unsigned char c) { return c >= '0' && c <= '9'; });
}

bool JudgeWordHasShiftSymbol(const TypingJudge& judge, bool kana_keys) {
  static constexpr std::string_view kShiftSymbols = "!\"#$%&'()\xA6=~?";
  return AnySpellingCharacter(judge, [kana_keys](unsigned char c) {
    // The byte is turned back into char so that 0xA6 compares equal to the same byte in the
    // literal. 'E' counts only when the caller asks about kana keys.
    return kShiftSymbols.find(static_cast<char>(c)) != std::string_view::npos || (kana_keys && c == 'E');
  });
}

}  // namespace kwal

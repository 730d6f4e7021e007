#include "typing/typing_judge.h"

#include <algorithm>
#include <cstring>

#include "typing/jis_kana_units.h"
#include "typing/judge_spelling.h"
#include "typing/key_weights.h"
#include "typing/keypad_units.h"
#include "typing/romaji_table.h"
#include "typing/unit_split.h"

namespace kwal {
namespace {

using SpellingMask = std::array<std::uint8_t, kUnitSpellingSlots>;

// Differences of tick times wrap like the 32-bit clock they come from.
std::int32_t Elapsed(std::int32_t since, std::int32_t now) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(now) - static_cast<std::uint32_t>(since));
}

std::string_view UpToNul(std::string_view text) { return text.substr(0, text.find('\0')); }

void CopyString(JudgeString& out, std::string_view text) {
  out.fill('\0');
  std::memcpy(out.data(), text.data(), text.size());
}

void UseTable(TypingJudge& judge, KanaUnitTable table) {
  judge.table = table.data();
  judge.table_count = static_cast<std::int32_t>(table.size());
}

// The first characters of every spelling of the reading's first unit.
void AppendFirstKeys(KanaUnitTable table, const char* reading, KeyStringBuilder& all, KeyStringBuilder& own) {
  const int first = FindFirstUnit(table, reading);
  if (first == 0) return;
  for (const char* spelling : table[first].spellings) {
    if (spelling == nullptr) break;
    all.Append(std::string_view(spelling, 1));
    own.Append(std::string_view(spelling, 1));
  }
}

void SetJudgeFirstKeys(TypingJudge& judge) {
  KeyStringBuilder all(judge.first_keys_all);
  KeyStringBuilder romaji(judge.first_keys_romaji);
  KeyStringBuilder kana(judge.first_keys_kana);
  AppendFirstKeys(RomajiUnits(), judge.reading.data(), all, romaji);
  AppendFirstKeys(JisKanaUnits, judge.reading.data(), all, kana);
}

// Splits the reading with `table`, makes it active and rebuilds the key
// string from the standard spellings. The cost weighs those keys and every
// byte of the reading; 0 when the split fails or the keys don't fit, and
// `*too_long` is raised when they don't fit.
std::int32_t SplitAndCost(TypingJudge& judge, KanaUnitTable table, bool* too_long) {
  UseTable(judge, table);
  judge.keys.fill('\0');
  if (!SplitReading(table, judge.reading.data(), judge.units)) return 0;
  KeyStringBuilder keys(judge.keys);
  std::int32_t cost = 0;
  for (std::size_t i = 0; judge.units[i] != 0; ++i) {
    const char* spelling = table[judge.units[i]].spellings[0];
    if (!keys.Append(spelling)) {
      *too_long = true;
      return 0;
    }
    for (const char* c = spelling; *c != '\0'; ++c) cost += KeyWeight(static_cast<unsigned char>(*c));
  }
  return cost + 5 * static_cast<std::int32_t>(std::strlen(judge.reading.data()));
}

// The longest key string the display can show for the word: in romaji any
// spelling may be the preferred one.
std::size_t LongestDisplay(const TypingJudge& judge) {
  const KanaUnitTable table = ActiveJudgeTable(judge);
  std::size_t total = 0;
  for (std::size_t i = 0; judge.units[i] != 0; ++i) {
    const KanaUnit& unit = table[judge.units[i]];
    if (judge.layout == InputLayout::kKanaKeys) {
      total += std::strlen(unit.kana);
    } else if (judge.layout == InputLayout::kKeypad) {
      total += std::strlen(unit.spellings[0]);
    } else {
      std::size_t longest = 0;
      for (const char* spelling : unit.spellings) {
        if (spelling == nullptr) break;
        longest = std::max(longest, std::strlen(spelling));
      }
      total += longest;
    }
  }
  return total;
}

void DropJudgeWord(TypingJudge& judge) {
  judge.text.fill('\0');
  judge.reading.fill('\0');
  judge.keys.fill('\0');
  judge.first_keys_all.fill('\0');
  judge.first_keys_romaji.fill('\0');
  judge.first_keys_kana.fill('\0');
  judge.units.fill(0);
  judge.table = nullptr;
  judge.table_count = 0;
  judge.cost = 0;
  judge.romaji_cost = 0;
  judge.kana_cost = 0;
}

// Remembers the spelling the player actually types, so the next time the
// unit comes up it is shown that way (typing SHI once makes し show as SHI).
void UpdateShownSpelling(TypingJudge& judge, int unit_index, const SpellingMask& match) {
  if (judge.layout != InputLayout::kRomaji) return;
  if (static_cast<std::size_t>(unit_index) >= judge.preferred.size()) return;
  if (match[ShownSpelling(judge, unit_index)] != 0) return;
  for (int k = 0; k < kUnitSpellingSlots; ++k) {
    if (match[k] != 0) {
      judge.preferred[unit_index] = static_cast<std::uint8_t>(k);
      return;
    }
  }
}

void LogJudgeKey(TypingJudge& judge, std::uint8_t key, std::int32_t now) {
  JudgeKeyLogEntry& entry = judge.key_log.entries[judge.log_count];
  entry.key = key;
  entry.time = now;
  ++judge.log_count;
  judge.key_log.count = judge.log_count;
}

// Misses count against the entry that the next correct key will fill.
void LogJudgeMiss(TypingJudge& judge, std::uint8_t key, std::int32_t now) {
  judge.miss_key = key;
  if (judge.log_count == 0) return;
  JudgeKeyLogEntry& next = judge.key_log.entries[judge.log_count];
  next.misses += 1;
  next.miss_delay = Elapsed(judge.key_log.entries[judge.log_count - 1].time, now);
}

bool IsComplete(const TypingJudge& judge) { return judge.table != nullptr && judge.units[judge.unit] == 0; }

}  // namespace

void ResetTypingJudge(TypingJudge& judge) { judge = TypingJudge{}; }

bool SetJudgeWord(TypingJudge& judge, std::string_view text, std::string_view reading, std::int32_t genre,
                  std::int32_t category, std::int32_t attributes, std::int32_t flags, InputLayout layout,
                  std::span<std::uint8_t> preferred) {
  text = UpToNul(text);
  reading = UpToNul(reading);
  if (layout != InputLayout::kKanaKeys && layout != InputLayout::kKeypad) layout = InputLayout::kRomaji;

  judge.genre = genre;
  judge.category = category;
  judge.attributes = attributes;
  judge.flags = flags;
  judge.preferred = preferred;
  judge.unit = 0;
  judge.position = 0;
  judge.alive.fill(1);
  judge.locked = 0;
  judge.log_count = 0;
  judge.last_key = 0;
  judge.key_interval = 0;
  judge.miss_key = 0;
  judge.key_log = JudgeKeyLog{};
  judge.layout = layout;
  DropJudgeWord(judge);
  if (text.size() >= kJudgeBufferSize || reading.size() >= kJudgeBufferSize) return false;
  CopyString(judge.text, text);
  CopyString(judge.reading, reading);

  SetJudgeFirstKeys(judge);
  // Whether the table left active (the layout's own) could split the word,
  // and whether a key string of either table outgrew the judge's buffer.
  bool active_split = true;
  bool too_long = false;
  switch (layout) {
    case InputLayout::kRomaji:
      judge.kana_cost = SplitAndCost(judge, JisKanaUnits, &too_long);
      judge.romaji_cost = SplitAndCost(judge, RomajiUnits(), &too_long);
      active_split = judge.romaji_cost != 0;
      break;
    case InputLayout::kKanaKeys:
      judge.romaji_cost = SplitAndCost(judge, RomajiUnits(), &too_long);
      judge.kana_cost = SplitAndCost(judge, JisKanaUnits, &too_long);
      active_split = judge.kana_cost != 0;
      break;
    case InputLayout::kKeypad:
      judge.romaji_cost = SplitAndCost(judge, RomajiUnits(), &too_long);
      judge.kana_cost = SplitAndCost(judge, JisKanaUnits, &too_long);
      UseTable(judge, KeypadUnits);
      active_split = SplitReading(KeypadUnits, judge.reading.data(), judge.units);
      break;
  }
  judge.cost = static_cast<std::uint32_t>(judge.romaji_cost + judge.kana_cost) / 2;

  // A word the other layout cannot split (ヵ has no kana key) is still typed
  // in this one; a word this layout cannot type, or too long to hold, leaves
  // the judge empty.
  if (!active_split || too_long || judge.units[0] == 0 || LongestDisplay(judge) >= kJudgeBufferSize) {
    DropJudgeWord(judge);
    return false;
  }
  return true;
}

bool IsJudgeTypable(const TypingJudge& judge) { return judge.table != nullptr && judge.units[0] != 0; }

JudgeResult FeedJudgeKey(TypingJudge& judge, std::uint8_t& key, std::int32_t now) {
  if (key == 0 || IsComplete(judge)) return JudgeResult::kIgnored;
  if (judge.layout == InputLayout::kRomaji && key >= 'a' && key <= 'z') key = key - 'a' + 'A';
  judge.last_key = key;
  judge.miss_key = 0;
  judge.key_interval = Elapsed(judge.last_key_time, now);
  judge.last_key_time = now;
  if (judge.table == nullptr) return JudgeResult::kIgnored;

  const int unit_index = judge.units[judge.unit];
  const KanaUnit& unit = judge.table[unit_index];
  SpellingMask match{};
  bool matched = false;
  for (int k = 0; key != kCertainMissKey && k < kMaxUnitSpellings && unit.spellings[k] != nullptr; ++k) {
    // A spelling that stopped agreeing may be shorter than the keys typed,
    // so only live ones are read at this position.
    if (judge.alive[k] == 0) continue;
    const char* spelling = unit.spellings[k];
    const auto expected = static_cast<std::uint8_t>(spelling[judge.position]);
    if (expected == 0) continue;
    if (expected != key && key != kAnyCorrectKey) continue;
    // From here on only spellings with this same character match, which is
    // what makes the any-key code follow the first spelling still alive.
    key = expected;
    judge.last_key = key;
    match[k] = 1;
    matched = true;
    // The first spelling that ends here finishes the unit, so a shorter
    // spelling wins over a longer one with the same start (N before NN).
    if (spelling[judge.position + 1] == '\0') {
      UpdateShownSpelling(judge, unit_index, match);
      ++judge.unit;
      judge.position = 0;
      judge.alive.fill(1);
      if (judge.units[judge.unit] == 0) {
        judge.key_log.complete_time = now;
        LogJudgeKey(judge, key, now);
        return JudgeResult::kComplete;
      }
      LogJudgeKey(judge, key, now);
      return JudgeResult::kCorrect;
    }
  }

  if (!matched) {
    // A stray key before the word is started does not count against it.
    if (judge.unit == 0 && judge.position == 0) return JudgeResult::kIgnored;
    LogJudgeMiss(judge, key, now);
    return JudgeResult::kMiss;
  }
  UpdateShownSpelling(judge, unit_index, match);
  ++judge.position;
  judge.alive = match;
  LogJudgeKey(judge, key, now);
  return JudgeResult::kCorrect;
}

JudgeResult JudgeKey(SideKeyCounter& counter, int side, TypingJudge& judge, std::uint8_t& key,
                     std::int32_t now) {
  const JudgeResult result = FeedJudgeKey(judge, key, now);
  if (result != JudgeResult::kIgnored) counter.CountJudgedKey(side, result != JudgeResult::kMiss);
  return result;
}

void RestartJudgeWord(TypingJudge& judge) {
  judge.unit = 0;
  judge.position = 0;
  judge.alive.fill(1);
  judge.locked = 0;
  judge.log_count = 0;
}

void RestartJudgeWordCounted(TypingJudge& judge) {
  RestartJudgeWord(judge);
  ++judge.key_log.restarts;
}

void StartJudgeTimer(TypingJudge& judge, bool force, std::int32_t now) {
  if (judge.key_log.shown_time != 0 && !force) return;
  judge.key_log.shown_time = now;
  judge.key_log.lock_time = 0;
}

void SetJudgeLocked(TypingJudge& judge, bool locked, std::int32_t now) {
  if (locked) {
    judge.key_log.layout = static_cast<std::int32_t>(judge.layout);
    judge.key_log.lock_time = now;
  }
  judge.locked = locked ? 1 : 0;
}

bool IsJudgeComplete(const TypingJudge& judge) { return IsComplete(judge); }

bool CopyKeyLogIfComplete(const TypingJudge& judge, JudgeKeyLog& out) {
  if (!IsComplete(judge)) return false;
  out = judge.key_log;
  return true;
}

bool CopyJudgeKeyLog(const TypingJudge& judge, JudgeKeyLog& out) {
  if (judge.log_count == 0) return false;
  out = judge.key_log;
  return true;
}

}  // namespace kwal

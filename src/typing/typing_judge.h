#pragma once
// The keystroke matcher of one word for one player. Every typing target holds
// two (player 0 and player 1); each key a player types at the word goes
// through its judge, which answers ignored, miss, correct or word complete,
// and keeps what the game measures: the key string to show, the word's typing
// cost, when the word was shown, locked on and completed, and a log of the
// correct keys with the misses before each.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "typing/input_layout.h"
#include "typing/kana_unit.h"

namespace kwal {

// Text, reading and every key string hold at most 255 bytes and a NUL.
inline constexpr int kJudgeBufferSize = 256;
inline constexpr int kJudgeLogSize = 256;
// One preferred spelling index per romaji unit, kept in each player's profile.
inline constexpr int kPreferredSpellingCount = 1024;

// Keys with a meaning of their own: any correct key (how the clone opponent
// and the any-key assist type) and a certain miss (how the clone misses).
inline constexpr std::uint8_t kAnyCorrectKey = 255;
inline constexpr std::uint8_t kCertainMissKey = 254;

enum class JudgeResult : int { kIgnored = 0, kMiss = 1, kCorrect = 2, kComplete = 3 };

struct JudgeKeyLogEntry {
  std::uint8_t key = 0;
  std::int32_t time = 0;        // when this correct key came
  std::int32_t misses = 0;      // missed keys since the previous correct key
  std::int32_t miss_delay = 0;  // from the previous correct key to the last of those misses
};

// `JudgeKeyLog`: copied out whole for the statistics and for grading.
struct JudgeKeyLog {
  std::uint8_t count = 0;   // copy of the judge's log count after every logged key
  std::int32_t layout = 0;  // written when a player locks on
  std::array<JudgeKeyLogEntry, kJudgeLogSize> entries{};
  std::int32_t shown_time = 0;     // when the word became typable
  std::int32_t lock_time = 0;      // when a player locked on
  std::int32_t complete_time = 0;  // when the word's last key came
  std::uint8_t restarts = 0;       // restarts that count against the word
};

using JudgeString = std::array<char, kJudgeBufferSize>;

// `TypingJudge`. Times are milliseconds of the game's tick clock.
struct TypingJudge {
  std::uint8_t locked = 0;
  JudgeString text{};     // display text (CP932)
  JudgeString reading{};  // kana reading, which is what is typed
  JudgeString keys{};     // the standard spelling of every unit, concatenated
  // First characters of every spelling of the word's first unit: romaji,
  // kana keys, and both (romaji first). Keep the words on screen distinct.
  JudgeString first_keys_all{};
  JudgeString first_keys_romaji{};
  JudgeString first_keys_kana{};
  std::int32_t genre = 0;
  std::int32_t category = 0;
  std::int32_t attributes = 0;
  std::int32_t flags = 0;
  std::array<std::int32_t, kJudgeBufferSize> units{};    // unit indexes of the reading, ended by 0
  std::int32_t unit = 0;                                 // index into units of the unit being typed
  std::int32_t position = 0;                             // keys typed within that unit
  std::array<std::uint8_t, kUnitSpellingSlots> alive{};  // spellings still agreeing with those keys
  InputLayout layout = InputLayout::kRomaji;
  std::uint32_t cost = 0;  // (romaji_cost + kana_cost) / 2
  std::int32_t romaji_cost = 0;
  std::int32_t kana_cost = 0;
  const KanaUnit* table = nullptr;  // the active unit table; null while the judge has no word
  std::int32_t table_count = 0;
  std::span<std::uint8_t> preferred;  // the player's preferred spelling per romaji unit
  std::int32_t last_key = 0;
  std::int32_t key_interval = 0;
  std::uint8_t miss_key = 0;
  std::int32_t last_key_time = 0;
  JudgeKeyLog key_log;
  std::uint8_t log_count = 0;  // correct keys logged (wraps at 256)
  std::int32_t record_index = 0;
};

// `JudgeDisplay`: the key string to show with its typed part.
struct JudgeDisplay {
  std::string_view text;
  std::string_view reading;
  JudgeString keys{};
  std::int32_t typed_length = 0;  // never beyond total_length
  std::int32_t total_length = 0;
};

struct JudgeUnits {
  std::array<std::int32_t, kJudgeBufferSize> units{};
  std::int32_t unit = 0;
  std::int32_t unit_count = 0;
  std::int32_t position = 0;
};

struct JudgeLastKey {
  std::int32_t key = 0;
  std::int32_t interval = 0;
};

// Where `JudgeKey` counts each side's keys: the stage's per-side records.
class SideKeyCounter {
 public:
  virtual void CountJudgedKey(int side, bool correct) = 0;

 protected:
  ~SideKeyCounter() = default;
};

// Clears every field.
void ResetTypingJudge(TypingJudge& judge);

// Sets the judge up for a word in the given layout. The reading is split by
// first match in table order into units of the romaji and kana-key tables
// (both give a cost) and, for the keypad, of the keypad table; the last
// table split stays active. `preferred` is the player's preferred spelling
// table (may be empty: the standard spellings are shown then).
// True when the judge keeps the word: the table of its own layout can type
// it (IsJudgeTypable), even when the other table cannot split it (ヵ and ヶ
// have no kana keys, so their kana-key cost stays 0). False, and the judge
// holds no word and ignores every key, when its own table cannot split the
// reading, the reading is empty, or the text, the reading or a key string it
// can show does not fit the judge's buffers.
[[nodiscard]] bool SetJudgeWord(TypingJudge& judge, std::string_view text, std::string_view reading,
                                std::int32_t genre, std::int32_t category, std::int32_t attributes,
                                std::int32_t flags, InputLayout layout, std::span<std::uint8_t> preferred);

// Whether the judge holds a word that the table of its layout can type.
bool IsJudgeTypable(const TypingJudge& judge);

// Judges one key. On a match the key is replaced by the character that
// matched, which resolves kAnyCorrectKey and the romaji case folding. A key
// of 0, a key before anything was typed that matches nothing, and any key
// once the word is complete are ignored.
JudgeResult FeedJudgeKey(TypingJudge& judge, std::uint8_t& key, std::int32_t now);

// `FeedJudgeKey`, and counts the key for the side: every judged key in the
// total, correct and completing keys also as correct.
JudgeResult JudgeKey(SideKeyCounter& counter, int side, TypingJudge& judge, std::uint8_t& key,
                     std::int32_t now);

JudgeDisplay GetJudgeDisplay(const TypingJudge& judge);

// The last key fed and the time since the key before it; false while no
// correct key is logged.
bool GetJudgeLastKey(const TypingJudge& judge, JudgeLastKey& out);

// The last missed key; 0 when the last key fed was not a miss.
std::uint8_t GetJudgeMissKey(const TypingJudge& judge);

// Whether the word is typed to its end.
bool IsJudgeComplete(const TypingJudge& judge);
// True when the word is complete: the copy is what grading measures.
bool CopyKeyLogIfComplete(const TypingJudge& judge, JudgeKeyLog& out);
// True when any correct key is logged.
bool CopyJudgeKeyLog(const TypingJudge& judge, JudgeKeyLog& out);

JudgeUnits GetJudgeUnits(const TypingJudge& judge);

std::string_view GetJudgeFirstKeys(const TypingJudge& judge);
std::string_view GetJudgeRomajiFirstKeys(const TypingJudge& judge);
std::string_view GetJudgeKanaFirstKeys(const TypingJudge& judge);

// Back to the start of the word, unlocked. The log's entries and times stay.
void RestartJudgeWord(TypingJudge& judge);
// The same, counted against the word's score.
void RestartJudgeWordCounted(TypingJudge& judge);

// Marks the word as shown now, when it was not yet shown or `force` is set;
// the lock-on time starts over.
void StartJudgeTimer(TypingJudge& judge, bool force, std::int32_t now);

void SetJudgeLocked(TypingJudge& judge, bool locked, std::int32_t now);

// Whether any spelling of any unit of the word contains a digit.
bool JudgeWordHasDigit(const TypingJudge& judge);
// Whether any spelling of any unit needs a shifted symbol key (and, with
// `kana_keys`, the kana key E, which is ぃ).
bool JudgeWordHasShiftSymbol(const TypingJudge& judge, bool kana_keys);

}  // namespace kwal

#pragma once
// What the typing statistics read of the judge a side typed at, in the game
// state's own terms: the typing core fills it from its `TypingJudge` (the game
// state sits below the typing core and does not see the judge itself).
//
// From the judge: the key log (`CopyJudgeKeyLog`) entry by entry, each key
// taken as a signed 8-bit code (the judge's key byte), its time and its
// misses; appearance_time := shown time, first_key_time := lock-on time,
// last_key_time := completion time, end_flag := restarts; current_unit and
// unit_count from `GetJudgeUnits`; last_key from `GetJudgeLastKey`; miss_key
// from `GetJudgeMissKey`; word_weight := the judge's cost; genre := its genre;
// outcome_flags := its attributes (0x2000 the right answer of a judgement
// word, 0x4000 a wrong one).

#include <array>
#include <cstdint>

namespace kwal {

inline constexpr int kStatsKeyLogSize = 256;

struct StatsKeyLogEntry {
  // Codes 1 to 127 are counted; 0 ends the log; negative codes are skipped.
  std::int8_t code = 0;
  std::int32_t time = 0;    // ms, the judge's clock
  std::int32_t misses = 0;  // missed keys before this one
};

struct StatsKeyLog {
  std::array<StatsKeyLogEntry, kStatsKeyLogSize> entries{};
  std::int32_t appearance_time = 0;
  std::int32_t first_key_time = 0;
  std::int32_t last_key_time = 0;
  std::uint8_t end_flag = 0;  // non-zero: the word was restarted, its keys earn nothing
};

struct JudgeStatsView {
  StatsKeyLog key_log;
  std::int32_t current_unit = 0;  // index of the unit being typed
  std::int32_t unit_count = 0;
  std::int32_t last_key = 0;  // the key just judged
  std::uint8_t miss_key = 0;  // the key just missed; 0 when none
  std::uint32_t word_weight = 0;
  std::int32_t genre = 0;  // 0 to 5 count; others do not
  std::int32_t outcome_flags = 0;
};

}  // namespace kwal

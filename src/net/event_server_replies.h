#pragma once
// The parsed replies of the event server, and the parsers that fill them
// from a finished request (status 3, result code 0, not erased yet). A data
// parser checks the payload's digest first: on a mismatch, or a payload it
// cannot take, it returns false and leaves its output as it was; an empty
// text is a valid answer without data. Every field is bounded: a line with
// a field longer than its limit is not taken.

#include <array>
#include <cstdint>
#include <string_view>

#include "gamestate/player_data.h"
#include "modes/net/deviation_table.h"
#include "net/record_keys.h"

namespace kwal {

// The lower typing-score bounds of the ranks S, A, B, C and D (E starts at
// 0): -1 for a line without a value, 0 where no line named the rank; then a
// closing 0.
struct RankBoundaries {
  std::uint8_t valid = 0;
  std::array<std::int16_t, 6> bounds{};  // SA, AB, BC, CD, DE, 0
};

inline constexpr std::size_t kCloneSummaryCodeSize = 20;
inline constexpr std::size_t kCloneSummaryNameSize = 33;
inline constexpr int kCloneSummaryFieldCount = 23;
inline constexpr int kMaxCloneSummaries = 10;

struct CloneSummary {
  std::uint8_t valid = 0;  // 1 when the line had exactly 23 fields and none too long
  char code[kCloneSummaryCodeSize] = {};
  char name[kCloneSummaryNameSize] = {};  // CP932, zero-terminated
  std::uint16_t model = 0;
  std::uint16_t birth_year = 0;
  std::uint8_t birth_month = 0;
  std::uint8_t birth_day = 0;
  std::uint8_t sex = 0;
  std::uint8_t location = 0;
  std::uint16_t reg_year = 0;
  std::uint8_t reg_month = 0;
  std::uint8_t reg_day = 0;
  float score = 0;
  float abilities[6] = {};  // TSE, ALE, ARE, RFE, JGE, FAW
  float genres[6] = {};     // ACD, CUL, TRD, PLS, CMN, SPO
  std::uint16_t wins = 0;
  std::uint16_t losses = 0;
  std::uint16_t draws = 0;
};

struct CloneSummaryList {
  std::int32_t count = 0;
  std::array<CloneSummary, kMaxCloneSummaries> items{};
};

inline constexpr std::size_t kEventCodeLength = 8;

struct EventInfo {
  char code[kEventCodeLength + 1] = {};  // eight letters or digits
  std::int32_t state = 0;
};

bool ParseDeviationReply(std::int32_t id, DeviationTable& table);
bool ParseRankReply(std::int32_t id, RankBoundaries& boundaries);
bool ParseCloneListReply(std::int32_t id, CloneSummaryList& list);
// Decodes the clone record into `record`; the text must give exactly the
// 8,151 bytes of an upload (the record's last byte stays as it was). An
// empty answer writes a zero first byte.
bool ParseCloneReply(std::int32_t id, CloneRecord& record);
// The event information: an event code, a TAB and the event's state.
bool ParseEventInfoReply(std::int32_t id, EventInfo& info);
// The prize check: true in `won` when the reply names the same event code
// (an event code, optionally a TAB and more text). False for a reply
// without a valid code.
bool ParsePrizeCheckReply(std::int32_t id, const EventInfo& event, bool& won);

// The same on a reply's payload (up to its first zero byte).
bool ParseDeviationPayload(std::string_view payload, DeviationTable& table);
bool ParseRankPayload(std::string_view payload, RankBoundaries& boundaries);
bool ParseCloneListPayload(std::string_view payload, CloneSummaryList& list);
bool ParseClonePayload(std::string_view payload, CloneRecord& record);
bool ParseEventInfoPayload(std::string_view payload, EventInfo& info);
bool ParsePrizeCheckPayload(std::string_view payload, const EventInfo& event, bool& won);

// The text parsers after the digest check (for the fuzz targets).
void ParseDeviationText(std::string_view text, DeviationTable& table);
// False, leaving the bounds as they were, when a bound lies outside 16 bits.
bool ParseRankText(std::string_view text, RankBoundaries& boundaries);
void ParseCloneListText(std::string_view text, CloneSummaryList& list);

bool IsValidEventCode(std::string_view code);

}  // namespace kwal

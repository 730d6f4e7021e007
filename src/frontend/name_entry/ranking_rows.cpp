/*
 * Works out where new scores belong in the ranking table and merges them into it. PlaceByScore
 * only reads the table and returns row numbers that already allow for both sides being inserted.
 * WriteRankingRows takes those numbers later and rebuilds the table around them, so the table must
 * not change in between. Both rely on the table being sorted from the highest score down.
 */
#include "frontend/name_entry/ranking_rows.h"

#include <cstring>

namespace kwal {
namespace {

// The first old row whose score is below `score`: an equal score stays
// under the rows already there.
std::int32_t FirstRowBelow(const RankingEntry (&table)[kRankingEntryCount], std::int32_t score) {
  for (int row = 0; row < kRankingEntryCount; ++row) {
    // The comparison is signed, so a stored score with its top bit set counts as negative.
    if (static_cast<std::int32_t>(static_cast<std::uint32_t>(table[row].score)) < score) return row;
  }
  return kRankingEntryCount;
}

void PutTwoDigits(char (&out)[2], std::int64_t value) {
  // Keeps only the last two digits (123 gives "23") and adds no terminator; CopyTwoDigits adds it
  // for the table's three-character fields.
  out[0] = static_cast<char>('0' + value / 10 % 10);
  out[1] = static_cast<char>('0' + value % 10);
}

void CopyTwoDigits(char (&to)[3], const char (&from)[2]) {
  to[0] = from[0];
  to[1] = from[1];
  to[2] = 0;
}

}  // namespace

std::array<std::int32_t, kNameEntrySides> PlaceByScore(
    const RankingEntry (&table)[kRankingEntryCount],
    const std::array<RankingCandidate, kNameEntrySides>& sides) {
  std::array<std::int32_t, kNameEntrySides> rows = {-1, -1};
  // The better side goes in first; the other then counts it as a row above
  // it when its score is not higher.
  const int first = !sides[1].enters || (sides[0].enters && sides[0].score >= sides[1].score) ? 0 : 1;
  const int second = 1 - first;
  std::int32_t first_row = kRankingEntryCount;
  if (sides[first].enters) {
    first_row = FirstRowBelow(table, sides[first].score);
    if (first_row < kRankingEntryCount) rows[first] = first_row;
  }
  if (sides[second].enters) {
    std::int32_t row = FirstRowBelow(table, sides[second].score);
    // With 900, 800 and 700 on top and both sides at 850, each finds row 1; side 0 takes it and
    // side 1 moves to row 2. If the first side takes the last row, the second is pushed past the
    // end and keeps -1.
    if (rows[first] >= 0 && rows[first] <= row) ++row;
    if (row < kRankingEntryCount) rows[second] = row;
  }
  return rows;
}

// At 60 frames a second, 5025 frames give 1 minute, 1425 / 60 = 23 seconds and 45 * 100 / 60 = 75
// hundredths, so 01:23.75. A rate of 0 or less counts as 60, and negative frames as 0.
RankingPlayTime MakeRankingPlayTime(std::int64_t frames, std::int32_t rate) {
  RankingPlayTime time{};
  if (rate <= 0) rate = 60;
  if (frames < 0) frames = 0;
  const std::int64_t per_minute = static_cast<std::int64_t>(rate) * 60;
  std::int64_t minutes = frames / per_minute;
  std::int64_t seconds = frames % per_minute / rate;
  std::int64_t hundredths = frames % rate * 100 / rate;
  if (minutes > 99) {
    minutes = 99;
    seconds = 59;
    hundredths = 99;
  }
  PutTwoDigits(time.minutes, minutes);
  PutTwoDigits(time.seconds, seconds);
  PutTwoDigits(time.hundredths, hundredths);
  return time;
}

void WriteRankingRows(RankingEntry (&table)[kRankingEntryCount],
                      const std::array<RankingNewRow, kNameEntrySides>& rows, const RankingPlayTime& time) {
  // The merge goes to a separate copy, since old rows move down and would be overwritten in place
  // before being read.
  RankingEntry work[kRankingEntryCount];
  int next_old = 0;
  for (int row = 0; row < kRankingEntryCount; ++row) {
    const RankingNewRow* written = nullptr;
    for (const RankingNewRow& candidate : rows) {
      if (candidate.row == row) written = &candidate;
    }
    if (written == nullptr) {
      // next_old advances only on rows without a new entry. With one new row at 3, old row 3 lands
      // at 4 and old row 9 is not copied.
      work[row] = table[next_old++];
      continue;
    }
    RankingEntry& entry = work[row];
    std::memset(&entry, 0, sizeof(entry));
    for (int i = 0; i < kInitialsLength; ++i)
      entry.letters[i] = static_cast<std::uint8_t>(written->initials[i]);
    entry.value = static_cast<std::uint32_t>(written->progress);
    entry.score = static_cast<std::uint32_t>(written->score);
    CopyTwoDigits(entry.minutes, time.minutes);
    CopyTwoDigits(entry.seconds, time.seconds);
    CopyTwoDigits(entry.hundredths, time.hundredths);
  }
  std::memcpy(table, work, sizeof(work));
}

}  // namespace kwal

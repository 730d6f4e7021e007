/*
 * Holds the records of both sides and the side globals in static storage, and offers them directly
 * and through the PlaySides interface. The book keeps no data of its own, so a change made by
 * either way, or a reset, shows at once in the other. Its write methods ignore side numbers other
 * than 0 and 1.
 */
#include "stage/side_record.h"

#include <array>

namespace kwal {
namespace {

constexpr std::int32_t kNotPlaying = 9;

std::array<PlayerSideRecord, kPlaySideCount> InitialRecords() {
  std::array<PlayerSideRecord, kPlaySideCount> records{};
  for (int side = 0; side < kPlaySideCount; ++side) {
    records[side].side = side;
    records[side].state = kNotPlaying;
  }
  return records;
}

std::array<PlayerSideRecord, kPlaySideCount> g_side_records = InitialRecords();
SideGlobals g_side_globals;

bool IsSide(int side) { return side >= 0 && side < kPlaySideCount; }

class SideRecordBook final : public PlaySides {
 public:
  void CountJudgedKey(int side, bool correct) override {
    // GetSideRecord answers side 0's record for a bad side number, so without this check a stray
    // key would count for side 0.
    if (!IsSide(side)) return;
    PlayerSideRecord& record = GetSideRecord(side);
    ++record.total_keys;
    if (correct) ++record.correct_keys;
  }

  int PlayStyle() const override { return g_side_globals.play_style; }

  int SideState(int side) const override { return GetSideRecord(side).state; }

  std::int32_t SideScore(int side) const override { return IsSide(side) ? GetSideRecord(side).score : 0; }

  void SetSideScore(int side, std::int32_t score) override {
    if (IsSide(side)) GetSideRecord(side).score = score;
  }
};

}  // namespace

PlayerSideRecord& GetSideRecord(int side) { return g_side_records[IsSide(side) ? side : 0]; }

void ResetSideRecords() {
  g_side_records = InitialRecords();
  g_side_globals = SideGlobals{};
}

SideGlobals& GetSideGlobals() { return g_side_globals; }

int GetSidePlayState(int side) { return IsSide(side) ? g_side_records[side].state : kNotPlaying; }

void SetSidePlayState(int side, int state) {
  if (IsSide(side)) g_side_records[side].state = state;
}

bool IsSideActive(int side) {
  // A bad side number reads as 9, outside 4 to 8, and so is inactive.
  const int state = GetSidePlayState(side);
  return state >= 4 && state <= 8;
}

PlaySides& GetSideRecordBook() {
  static SideRecordBook book;
  return book;
}

}  // namespace kwal

// The boss select list: its entries, and the refusals (the staff roll, and
// a stage the event file has no script for) that change nothing.
#include <gtest/gtest.h>

#include <cstring>

#include "app/scenes/game_globals.h"
#include "frontend/vs_boss_select_scene.h"
#include "gamestate/credits.h"
#include "gamestate/play_kind.h"
#include "gamestate/stage_number.h"

namespace kwal {
namespace {

TEST(VsBossSelectTest, TheTenEntriesInShiftJis) {
  EXPECT_STREQ(VsBossEntryText(0), "\x83\x66\x83\x58\x20\x41");          // デス A
  EXPECT_STREQ(VsBossEntryText(8), "\x89\x5E\x96\xBD\x82\xCC\x97\xD6");  // 運命の輪
  EXPECT_STREQ(VsBossEntryText(9), "\x83\x58\x83\x5E\x83\x62\x83\x74\x83\x8D\x81\x5B\x83\x8B");
  EXPECT_STREQ(VsBossEntryText(10), "");
}

TEST(VsBossSelectTest, ARefusedEntryChangesNothing) {
  // No event file is loaded here, so no stage has a script; the staff roll
  // is refused in any case.
  const int stage_before = GetStageNumber();
  const std::int32_t kind_before = GetPlayKind();
  const std::int16_t credit_flag_before = CreditLogicFlag;
  for (int column : {0, 4, 9}) {
    SetStageNumber(3);
    SetPlayKind(-1);
    CreditLogicFlag = 0;
    ClearStartPress();
    EXPECT_FALSE(DecideVsBossEntry(column)) << column;
    EXPECT_EQ(GetStageNumber(), 3) << column;
    EXPECT_EQ(GetPlayKind(), -1) << column;
    EXPECT_EQ(CreditLogicFlag, 0) << column;
    EXPECT_FALSE(IsStartPressQueued()) << column;
  }
  SetStageNumber(stage_before);
  SetPlayKind(kind_before);
  CreditLogicFlag = credit_flag_before;
}

}  // namespace
}  // namespace kwal

// The boss select list: its entries, the stage each starts, the refusals
// (the staff roll, and a stage the event file has no script for) that
// change nothing, and each boss named alike here and on the boss battle
// selection's navigator.
#include <gtest/gtest.h>

#include <cstring>

#include "app/scenes/game_globals.h"
#include "frontend/mode_select/gm_vs_boss_class.h"
#include "frontend/vs_boss_select_scene.h"
#include "gamestate/credits.h"
#include "gamestate/play_kind.h"
#include "gamestate/stage_flow.h"
#include "gamestate/stage_number.h"
#include "platform/text_encoding.h"

namespace kwal {
namespace {

TEST(VsBossSelectTest, TheTenEntriesInShiftJis) {
  EXPECT_STREQ(VsBossEntryText(0), "\x83\x66\x83\x58\x20\x41");          // デス A
  EXPECT_STREQ(VsBossEntryText(8), "\x89\x5E\x96\xBD\x82\xCC\x97\xD6");  // 運命の輪
  EXPECT_STREQ(VsBossEntryText(9), "\x83\x58\x83\x5E\x83\x62\x83\x74\x83\x8D\x81\x5B\x83\x8B");
  EXPECT_STREQ(VsBossEntryText(10), "");
}

TEST(VsBossSelectTest, EachBossIsNamedAsTheBossBattleSelectionNamesIt) {
  // The entry of a boss starts the stage the boss battle selection starts
  // for it, and the navigator calls it by the same name (in Latin letters).
  struct Named {
    const char* entry;
    const char* caption;
  };
  const Named names[9] = {
      {"デス A", "ＤＥＡＴＨ　Ａ　と"},           {"デス B", "ＤＥＡＴＨ　Ｂ　と"},
      {"フール L", "ＦＯＯＬ　Ｌ　と"},           {"フール R", "ＦＯＯＬ　Ｒ　と"},
      {"サン L", "ＳＵＮ　Ｌ　と"},               {"サン R", "ＳＵＮ　Ｒ　と"},
      {"デス C (西棟)", "ＤＥＡＴＨ　Ｃ　Ｗｅｓｔ　と"}, {"デス C (東棟)", "ＤＥＡＴＨ　Ｃ　Ｅａｓｔ　と"},
      {"運命の輪", "ＷＨＥＥＬ　ＯＦ　ＦＡＴＥ　と"},
  };
  for (int id = 0; id < 9; ++id) {
    EXPECT_EQ(VsBossEntryStage(id), VsBossStageOf(id)) << id;
    EXPECT_EQ(platform::Cp932ToUtf8(VsBossEntryText(id)), names[id].entry) << id;
    for (int navigator = 0; navigator < 2; ++navigator) {
      EXPECT_EQ(platform::Cp932ToUtf8(VsBossCaption(id, navigator)).rfind(names[id].caption, 0), 0u)
          << id << " " << platform::Cp932ToUtf8(VsBossCaption(id, navigator));
    }
  }
  EXPECT_EQ(VsBossEntryStage(0), 11);
  EXPECT_EQ(VsBossEntryStage(1), 10);
}

TEST(VsBossSelectTest, ARefusedEntryChangesNothing) {
  // No event file is loaded here, so no stage has a script; the staff roll
  // is refused in any case.
  const int stage_before = GetStageNumber();
  const std::int32_t kind_before = GetPlayKind();
  const std::int32_t stage_select_before = GetModeStageValues().stage_select;
  for (int column : {0, 4, 9}) {
    SetStageNumber(3);
    SetPlayKind(-1);
    GetModeStageValues().stage_select = 0;
    ClearStartPress();
    EXPECT_FALSE(DecideVsBossEntry(column)) << column;
    EXPECT_EQ(GetStageNumber(), 3) << column;
    EXPECT_EQ(GetPlayKind(), -1) << column;
    EXPECT_EQ(GetModeStageValues().stage_select, 0) << column;
    EXPECT_FALSE(IsStartPressQueued()) << column;
  }
  SetStageNumber(stage_before);
  SetPlayKind(kind_before);
  GetModeStageValues().stage_select = stage_select_before;
}

}  // namespace
}  // namespace kwal

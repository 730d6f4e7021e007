// The ranking name entry as the started game runs it: the stage play's
// result steps hand over to the name entry (play state 13), the player types
// on the local keyboard, and after the closing fade the row lands in the
// ranking table by its score and the game over follows; the table reaches
// USER.BIN at that scene change.
#include <gtest/gtest.h>

#include <cstring>

#include "app/scenes/scene_machine.h"
#include "frontend/name_entry/name_ent_ctrl_task.h"
#include "game/pause/pause_fixture.h"
#include "gamestate/game_record.h"
#include "gamestate/user_data_store.h"
#include "stage/play/name_entry_steps.h"
#include "stage/side_record.h"
#include "stage/stage_play_globals.h"

namespace kwal {
namespace {

constexpr std::uint8_t kKeyA = 0x1E;
constexpr std::uint8_t kKeyB = 0x30;
constexpr std::uint8_t kKeyC = 0x2E;
constexpr std::uint8_t kKeyReturn = 0x1C;
constexpr int kGameOverScene = 11;

class NameEntryGameTest : public testing::PauseTest {
 protected:
  // Stage play from time mode's result steps (states 11 and 12) to the
  // set-up of the name entry, side 0 with `score` and side 1 out.
  void EnterNameEntry(std::int32_t score) {
    StartStage();
    GetSideRecord(0).score = score;
    GetSideRecord(0).player_rank = 3;
    GetSideRecord(1).state = 9;
    GetPlayState().state = 11;
    IdleFrames(3);
  }
  void TypeInitials() {
    for (std::uint8_t key : {kKeyA, kKeyB, kKeyC, kKeyReturn}) PressAndRelease(key);
  }
  int FramesUntilGameOver(int limit) {
    for (int frame = 0; frame < limit; ++frame) {
      if (GetCurrentScene() == kGameOverScene) return frame;
      IdleFrames(1);
    }
    return -1;
  }
};

TEST_F(NameEntryGameTest, TypedInitialsAreRankedByScoreAndSaved) {
  RankingEntry before[kRankingEntryCount];
  std::memcpy(before, GetUserData().ranking, sizeof(before));
  const std::uint32_t third = before[2].score;
  const std::int32_t score = static_cast<std::int32_t>(third) + 1;
  EnterNameEntry(score);
  EXPECT_EQ(GetPlayState().state, kPlayStateNameEntryRun);
  EXPECT_EQ(LogCount("name entry: side 0 row 2, side 1 row -1"), 1);
  TypeInitials();
  EXPECT_EQ(LogCount("name entry: side 0 enters 0 1 2"), 1);
  EXPECT_NE(GetCurrentScene(), kGameOverScene) << "the closing fade runs first";
  const int frames = FramesUntilGameOver(120);
  ASSERT_GE(frames, 55) << "the fade lasts 60 frames";
  const RankingEntry& row = GetUserData().ranking[2];
  EXPECT_EQ(row.letters[0], 0);
  EXPECT_EQ(row.letters[1], 1);
  EXPECT_EQ(row.letters[2], 2);
  EXPECT_EQ(static_cast<std::uint32_t>(row.score), static_cast<std::uint32_t>(score));
  EXPECT_EQ(static_cast<std::uint32_t>(row.value), 3u);
  EXPECT_EQ(std::memcmp(&GetUserData().ranking[0], &before[0], 2 * sizeof(RankingEntry)), 0);
  EXPECT_EQ(std::memcmp(&GetUserData().ranking[3], &before[2], 7 * sizeof(RankingEntry)), 0)
      << "the rows below move down and the last drops out";
  EXPECT_FALSE(HasUnsavedUserData()) << "saved at the scene change";
  UserDataStore saved;
  ASSERT_TRUE(saved.Load(user_.path(), StartSwitches{}));
  EXPECT_EQ(std::memcmp(&saved.record().ranking[2], &row, sizeof(row)), 0);
}

TEST_F(NameEntryGameTest, AScoreBelowTheTableGoesStraightToTheGameOver) {
  RankingEntry before[kRankingEntryCount];
  std::memcpy(before, GetUserData().ranking, sizeof(before));
  EnterNameEntry(0);
  EXPECT_EQ(LogCount("name entry: no score reaches the ranking"), 1);
  EXPECT_EQ(FramesUntilGameOver(3), 1) << "the request is taken up in the next frame";
  EXPECT_EQ(std::memcmp(GetUserData().ranking, before, sizeof(before)), 0);
}

}  // namespace
}  // namespace kwal

// The stage's presentation pieces, spawned by scripts through the game's own
// stage-scene spawner chain: the chapter movie and the skip, the intro
// caption's three seconds, the boss chapter title waiting for play, and the
// edition mark.
#include "stage/presentation/presentation_tasks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/movie/movie_player.h"
#include "app/objects/tbl_obj_task.h"
#include "app/scenes/game_globals.h"
#include "platform/game_path.h"
#include "stage/event/event_interpreter.h"
#include "stage/event/event_script_state.h"
#include "stage/event/spawn_table.h"
#include "stage/play/stage_build.h"
#include "stage/play/stage_play_fixture.h"
#include "stage/side_record.h"
#include "stage/stage_play_globals.h"
#include "game/wiring/stage_play_wiring.h"

namespace kwal {
namespace {

constexpr int kStageSceneKind = 14;
constexpr std::uint32_t kQuietFlag = 0x4;

TEST(PresentationTest, TheBossTitleStandsAndIsBarredByStage) {
  struct Case {
    int stage;
    float x;
    int bar;
  };
  for (const Case& c : {Case{2, 56, 26}, Case{49, 56, 26}, Case{3, 368, 34}, Case{17, 368, 22},
                        Case{52, 368, 36}, Case{1, 368, 20}}) {
    EXPECT_EQ(BossTitlePosition(c.stage).x, c.x) << c.stage;
    EXPECT_EQ(BossTitlePosition(c.stage).y, 88.0f) << c.stage;
    EXPECT_EQ(BossTitleBarSprite(c.stage), c.bar) << c.stage;
  }
}

TEST(PresentationTest, TheChapterMoviesAreNamedByChapter) {
  EXPECT_EQ(ChapterMovieFile(0), "MVI\\CHAPTER0_JP.sfd");
  EXPECT_EQ(ChapterMovieFile(5), "MVI\\CHAPTER5_JP.sfd");
}

TEST(PresentationTest, AnIntroCaptionFadesInHoldsAndFadesOut) {
  EXPECT_EQ(IntroCaptionAlpha(0, 180), 0.0f);
  EXPECT_FLOAT_EQ(IntroCaptionAlpha(10, 180), 0.5f);
  EXPECT_EQ(IntroCaptionAlpha(20, 180), 1.0f);
  EXPECT_EQ(IntroCaptionAlpha(149, 180), 1.0f);
  EXPECT_FLOAT_EQ(IntroCaptionAlpha(165, 180), 0.5f);
  EXPECT_FLOAT_EQ(IntroCaptionAlpha(179, 180), 1.0f / 30.0f);
}

// `EVENT_ENTB` gets its handler from the enemy subsystem; here each entry
// is spawned plainly.
void SpawnEntries(const EventRecord& record) {
  for (int i = 1; record.Word(i) != -1 && 4 * static_cast<std::size_t>(i) < record.length; ++i) {
    spawnEventObject(record.offset + 4 * static_cast<EventOffset>(i));
  }
  AdvanceEventScript(record);
}

std::string StageSceneRecord(const char* name, int sub_code) {
  return std::string("data ") + name + "\n u8 14 0\n u16 0 0 0\n f32 0 0 0\n i32 " + std::to_string(sub_code) +
         "\n";
}

class PresentationStageTest : public testing::StagePlayTest {
 protected:
  void SetUp() override {
    StagePlayTest::SetUp();
    previous_data_folder_ = platform::GetDataFolder();
    platform::SetDataFolder(KWAL_TEST_DATA_DIR);
    SetEventOpcodeHandler(1, &SpawnEntries);
    InstallStagePlay();  // the game's own spawner chain
    InitMovieKit();
    GameFlags &= ~kQuietFlag;
  }
  void TearDown() override {
    StagePlayTest::TearDown();
    ShutdownMovieKit();
    SetEventOpcodeHandler(1, nullptr);
    GetEventSkipState() = EventSkipState{};
    platform::SetDataFolder(previous_data_folder_);
  }
  // A frame of the stage and the game frame's movie step.
  void MovieFrame() {
    Frame();
    UpdateMovieFrame();
  }
  // The frames in which a stage-scene object was there, until it left (at
  // most `limit` frames).
  int Lifetime(int limit) {
    int alive = 0;
    for (int frame = 0; frame < limit; ++frame) {
      Frame();
      if (CountTableObjectsOfKind(kStageSceneKind) > 0) {
        ++alive;
      } else if (alive > 0) {
        break;
      }
    }
    return alive;
  }

  std::filesystem::path previous_data_folder_;
};

const char* const kMovieScript =
    "script 1 0 0\n EVENT_InitScene\n EVENT_SKIP 1\n EVENT_ENTB @cancel\n EVENT_ENTB @movie\n"
    " EVENT_WAIT_FRM 600\n EVENT_SKIP 0\n EVENT_WAIT\n"
    "data cancel\n u8 15 0\n u16 0 0 0\n f32 0 0 0\n";

TEST_F(PresentationStageTest, ASkipEndsTheChapterMovieInItsFrameAndTheScriptGoesOn) {
  UseScripts(std::string(kMovieScript) + StageSceneRecord("movie", 0));
  EnterStage(1);
  SetSidePlayState(0, 0);  // side 0 starts, as a mode selection leaves it
  for (int frame = 0; frame < 20; ++frame) MovieFrame();
  ASSERT_NE(GameFlags & kQuietFlag, 0u) << "the movie plays";
  GetEventSkipState().skip_requested = 1;
  MovieFrame();
  EXPECT_EQ(GameFlags & kQuietFlag, 0u) << "the movie ended in the frame of the skip";
  for (int frame = 0; frame < 3; ++frame) MovieFrame();
  EXPECT_EQ(GetEventSkipState().skippable, 0) << "the 600-frame wait completed and the section closed";
  EXPECT_EQ(LogCount("KZ_ERROR"), 0);
}

TEST_F(PresentationStageTest, AChapterMovieWithoutItsFileEndsAndTheScriptGoesOn) {
  UseScripts(std::string(kMovieScript) + StageSceneRecord("movie", 0));
  GetStagePosition().chapter_counter = 5;  // the demo has no movie of chapter 5
  ASSERT_FALSE(std::filesystem::exists(KWAL_TEST_DATA_DIR "/MVI/CHAPTER5_JP.sfd"));
  EnterStage(1);
  SetSidePlayState(0, 0);  // side 0 starts, as a mode selection leaves it
  GetStagePosition().chapter_counter = 5;
  for (int frame = 0; frame < 10; ++frame) MovieFrame();
  EXPECT_EQ(GameFlags & kQuietFlag, 0u);
  EXPECT_EQ(GetEventSkipState().skippable, 0) << "the movie's end skipped the wait";
}

TEST_F(PresentationStageTest, AnIntroCaptionLastsThreeSeconds) {
  UseScripts("script 1 0 0\n EVENT_InitScene\n EVENT_ENTB @intro\n EVENT_WAIT\n" + StageSceneRecord("intro", 72));
  EnterStage(1);
  SetSidePlayState(0, 0);  // side 0 starts, as a mode selection leaves it
  EXPECT_EQ(Lifetime(400), 180);  // drawn in 180 frames: it joins the table a frame before it runs
}

TEST_F(PresentationStageTest, TheNoticeLastsFourSecondsAndTheNoiseUntilASkip) {
  UseScripts("script 1 0 0\n EVENT_InitScene\n EVENT_ENTB @notice\n EVENT_WAIT\n" + StageSceneRecord("notice", 20));
  EnterStage(1);
  SetSidePlayState(0, 0);  // side 0 starts, as a mode selection leaves it
  EXPECT_EQ(Lifetime(400), 240);

  UseScripts(
      "script 1 0 0\n EVENT_InitScene\n EVENT_SKIP 1\n EVENT_ENTB @cancel\n EVENT_ENTB @noise\n"
      " EVENT_WAIT_FRM 600\n EVENT_SKIP 0\n EVENT_WAIT\n"
      "data cancel\n u8 15 0\n u16 0 0 0\n f32 0 0 0\n" +
      StageSceneRecord("noise", 21));
  KillStageTasks();
  EnterStage(1);
  SetSidePlayState(0, 0);
  Frames(300);
  ASSERT_EQ(CountTableObjectsOfKind(kStageSceneKind), 1);
  GetEventSkipState().skip_requested = 1;
  Frames(2);
  EXPECT_EQ(CountTableObjectsOfKind(kStageSceneKind), 0);
}

// The staff roll's scroll position rests for half a second, then rises by
// 3.8 a frame.
TEST_F(PresentationStageTest, TheStaffRollScrollsAfterHalfASecond) {
  UseScripts("script 1 0 0\n EVENT_InitScene\n EVENT_ENTB @staff\n EVENT_WAIT\n" + StageSceneRecord("staff", 60));
  EnterStage(1);
  SetSidePlayState(0, 0);
  float last = 0.0f;
  int still = 0;
  for (int frame = 0; frame < 100; ++frame) {
    Frame();
    const float scroll = GetStaffScrollPosition();
    if (scroll == 640.0f) ++still;
    if (frame == 99) last = scroll;
  }
  EXPECT_GE(still, 30);
  EXPECT_NEAR(last, 640.0f - 3.8f * static_cast<float>(100 - still), 0.01f);
  EXPECT_FALSE(IsStaffPictureLoaded(0)) << "the demo data has no staff pictures";
}

TEST_F(PresentationStageTest, TheBossTitleHoldsUntilPlayBeginsThenFadesForHalfASecond) {
  UseScripts("script 1 0 0\n EVENT_InitScene\n EVENT_ENTB @title\n EVENT_WAIT_FRM 100\n EVENT_CHGSM 1\n"
             " EVENT_WAIT\n" +
             StageSceneRecord("title", 10));
  EnterStage(1);
  SetSidePlayState(0, 0);  // side 0 starts, as a mode selection leaves it
  const int lifetime = Lifetime(400);
  // The screen opens in the 101st frame; the fade ends 30 counted frames on.
  EXPECT_GE(lifetime, 100 + 30);
  EXPECT_LE(lifetime, 100 + 32);
}

TEST_F(PresentationStageTest, TheEditionMarkRisesHoldsAndIsClearedAfterEightSeconds) {
  UseScripts("script 1 0 0\n EVENT_InitScene\n EVENT_ENTB @mark\n EVENT_WAIT\n" + StageSceneRecord("mark", 22));
  EnterStage(1);
  SetSidePlayState(0, 0);  // side 0 starts, as a mode selection leaves it
  const StagePlayGlobals& globals = GetStagePlayGlobals();
  int alive = 0;
  for (int frame = 0; frame < 600; ++frame) {
    Frame();
    if (CountTableObjectsOfKind(kStageSceneKind) == 0) {
      if (alive > 0) break;
      continue;
    }
    ++alive;
    if (alive == 31) {  // half a second shown
      EXPECT_EQ(globals.edition_mark, 1);
      EXPECT_NEAR(globals.edition_mark_alpha, 0.5f, 0.02f);
    }
    if (alive == 200) EXPECT_EQ(globals.edition_mark_alpha, 1.0f);
  }
  EXPECT_EQ(alive, 8 * 60);
  EXPECT_EQ(globals.edition_mark, 0);
  EXPECT_EQ(globals.edition_mark_alpha, 0.0f);
}

}  // namespace
}  // namespace kwal

// The in-game display: the part masks of each side by play style, flags,
// scene and stage; the display task on a task list of its own, serving its
// request queue into pop-ups and drawing its panels, with every sheet quad
// recorded.

#include "stage/display/game_spr_disp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/scenes/game_globals.h"
#include "engine/task_heap.h"
#include "engine/task_runner.h"
#include "engine/task_system.h"
#include "gamestate/clone_slots.h"
#include "gamestate/items.h"
#include "gamestate/stage_number.h"
#include "gamestate/typing_stats.h"
#include "render3d/render_core_switches.h"
#include "stage/display/hud_popups.h"
#include "stage/display/hud_requests.h"
#include "stage/result_flags.h"
#include "stage/side_record.h"
#include "stage/stage_play_globals.h"
#include "support/sheet_draw_recorder.h"

namespace kwal {
namespace {

using testing::RecordedSprite;

// Each row feeds one set of inputs to UpdateHudMasks and checks three results separately: a part
// mask for each side and the switch for the whole display. The switch does not follow from the
// masks. The quiz row keeps 0xEE with the display off, and drill 34 has both masks 0 with the
// display on.
TEST(HudPartMasks, FollowThePlayStyleFlagsSceneAndStage) {
  struct Case {
    const char* what;
    // The rows fill this in the order play style, play flags, stage number, scene, clone. Play
    // style 0 is side 0 alone, 1 is side 1 alone and 2 is both.
    HudMaskInputs in;
    std::uint32_t side0;
    std::uint32_t side1;
    bool on;
  };
  // The masks are easiest to compare bit by bit. Drill 20's 0x288 is the 0x88 of lesson play plus
  // 0x200; drill 22 adds 0x2 to that, drill 25 adds 0x4 and drill 32 adds 0x400. In drills 22 and
  // 30 the clone gives side 1 the same mask as side 0 although only side 0 plays, but in drill 33
  // side 1 stays at 0.
  const Case cases[] = {
      {"side 0 alone", {0, 0, 1, 10, false}, 0xEE, 0, true},
      {"side 1 alone", {1, 0, 1, 10, false}, 0, 0xEE, true},
      {"both", {2, 0, 1, 10, false}, 0xEE, 0xEE, true},
      {"lesson play", {0, 0, 64, 30, false}, 0x88, 0, true},
      {"stage 77", {2, 0, 77, 10, false}, 0x8C, 0xEE, true},
      {"stage 70", {2, 0, 70, 10, false}, 0x88, 0x88, true},
      {"drill 20", {0, 0, 20, 10, false}, 0x288, 0, true},
      {"drill 22 against a clone", {0, 0, 22, 10, true}, 0x28A, 0x28A, true},
      {"drill 25", {0, 0, 25, 10, false}, 0x28C, 0, true},
      {"drill 29", {0, 0, 29, 10, false}, 0xA00, 0, true},
      {"drill 32", {0, 0, 32, 10, false}, 0x688, 0, true},
      {"drill 30 against a clone", {0, 0, 30, 10, true}, 0x200, 0x200, true},
      {"drill 33 has no multiplier", {0, 0, 33, 10, true}, 0x88, 0, true},
      {"drill 34", {2, 0, 34, 10, false}, 0, 0, true},
      {"quiz stages", {0, 0, 55, 10, false}, 0xEE, 0, false},
      {"story stage 7", {0, 0, 7, 10, false}, 0xEE, 0, false},
      {"boss stage 19", {0, 0, 19, 10, false}, 0xEE, 0, false},
      {"play flag 0x4", {0, 0x4, 1, 10, false}, 0xEE, 0, false},
      {"play flag 0x40", {0, 0x40, 1, 10, false}, 0xEE, 0, false},
      {"play flag 0x2 leaves it on", {0, 0x2, 1, 10, false}, 0xEE, 0, true},
  };
  for (const Case& c : cases) {
    // A fresh HudMasks for each row, because an update can leave the old masks standing and a
    // shared object could carry one row's result into the next.
    HudMasks masks;
    UpdateHudMasks(masks, c.in);
    EXPECT_EQ(masks.side[0], c.side0) << c.what;
    EXPECT_EQ(masks.side[1], c.side1) << c.what;
    EXPECT_EQ(masks.display_on, c.on) << c.what;
  }
}

// Play style -1 means nobody plays. The first update gives both sides 0xEE, and the second must
// leave those values alone instead of clearing them.
TEST(HudPartMasks, NobodyPlayingKeepsLastFramesMasks) {
  HudMasks masks;
  UpdateHudMasks(masks, {2, 0, 1, 10, false});
  UpdateHudMasks(masks, {-1, 0, 1, 10, false});
  EXPECT_EQ(masks.side[0], 0xEEu);
  EXPECT_EQ(masks.side[1], 0xEEu);
}

// Phase 0 goes from five times the width and no height to full size over 15 frames while alpha
// climbs from 0 to 255. Phase 1 holds that look. Phase 2 reverses the stretch, but its alpha
// starts at 128, so there is a step down from 255 when the hold ends.
TEST(HudPopupLook, TheRankAndSpeedStretchInHoldAndStretchOut) {
  struct Case {
    int phase;
    int frames;
    StretchLook look;
  };
  for (const Case& c : {Case{0, 0, {0, 5.0f, 0.0f}}, Case{0, 15, {255, 1.0f, 1.0f}}, Case{1, 20, {255, 1.0f, 1.0f}},
                        Case{2, 0, {128, 1.0f, 1.0f}}, Case{2, 15, {0, 5.0f, 0.0f}}}) {
    const StretchLook look = StretchPopupLook(c.phase, c.frames);
    EXPECT_EQ(look.alpha, c.look.alpha) << c.phase << "/" << c.frames;
    EXPECT_FLOAT_EQ(look.width_scale, c.look.width_scale) << c.phase << "/" << c.frames;
    EXPECT_FLOAT_EQ(look.height_scale, c.look.height_scale) << c.phase << "/" << c.frames;
  }
}

// Runs the display task on a private task list, without the rest of the stage. Tests queue
// requests with the RequestHud functions, call Frame() to have the display serve them, then look
// at what was drawn or which pop-up tasks are on the list. The inputs are globals, so a test
// changes play style, flags or screen state and the next Frame() picks them up.
class InGameDisplay : public ::testing::Test {
 protected:
  void SetUp() override {
    MallocInit();
    draws_.Start();
    SetStageNumber(1);
    GameFlags = 0;
    // Side 1 does not play by default, so requests for it are dropped. A test that needs side 1
    // must change the play style before the frame that serves the request.
    GetSideGlobals().play_style = kSide0Alone;
    GetStagePlayGlobals().screen_state = kScreenPlay;
    ClearSideTypingStats(0);
    ClearSideTypingStats(1);
    // No stage grade to show.
    GetSideRecord(0).stage_statuses[0] = kStageNotEntered;
    list_ = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
    ASSERT_NE(list_, nullptr);
    // The head has to be initialised before the display is created on it. The list is circular,
    // and a walk ends when it comes back to this head.
    TaskListHeadInit(list_, nullptr);
    CreateGameSprDispClass(list_);
    ASSERT_NE(GetGameSprDisp(), nullptr);
  }
  // Killing the list is what ends the display, and the global display pointer must be null
  // afterwards. The globals set by SetUp or by a test are then put back, so that later tests do
  // not inherit them.
  void TearDown() override {
    KillTaskList(list_);
    EXPECT_EQ(GetGameSprDisp(), nullptr);
    GetSideGlobals().play_style = kNobodyPlays;
    GetStagePlayGlobals() = StagePlayGlobals{};
    SetCloneEnabled(false);
    SetStageNumber(0);
    GameFlags = 0;
    draws_.Stop();
    MallocInit();
  }

  // The recorder is cleared first, so after a call it holds this frame's drawing alone, and a
  // count of 0 means the sprite was not drawn on this frame.
  void Frame() {
    draws_.Clear();
    RunTaskList(list_);
  }
  // Counts by the end of the texture name, so "_combo.dds" finds the label while "_combo_1.dds"
  // finds a digit.
  std::size_t Sprites(const std::string& suffix) const { return draws_.SpritesOf(suffix).size(); }
  // Counts live tasks, not drawings: a pop-up that is hidden but still running is included. Tasks
  // of other classes fail the dynamic_cast and are passed over.
  template <class Popup>
  int Popups() const {
    int count = 0;
    for (SYSTEM_TASK* node = list_->next; node != list_; node = node->next) {
      if (dynamic_cast<Popup*>(ClassTaskOf(node)) != nullptr) ++count;
    }
    return count;
  }

  SYSTEM_TASK* list_ = nullptr;
  testing::SheetDrawRecorder draws_;
};

TEST_F(InGameDisplay, FourComboSparksStartOnFrames0_5_9And12AfterTheirRequest) {
  RequestHudComboEffect(0);
  // One request queues all four sparks at once; those with a later start wait in the queue until
  // their frame.
  EXPECT_EQ(HudRequestQueue().size(), 4u);
  std::vector<int> started;
  std::size_t live = 0;
  for (int frame = 0; frame < 20; ++frame) {
    Frame();
    // A rise in the number of blocks marks a start. This works because a spark lasts 47 frames, so
    // none ends within these 20 and hides a new one.
    if (draws_.blocks.size() > live) started.push_back(frame);
    live = draws_.blocks.size();
  }
  EXPECT_EQ(started, (std::vector<int>{0, 5, 9, 12}));
  EXPECT_TRUE(HudRequestQueue().empty());
}

TEST_F(InGameDisplay, AComboSparkFliesDownItsSidesCurveFor47Frames) {
  // With side 0 alone, side 1's mask would be empty and the spark would be dropped.
  GetSideGlobals().play_style = kBothSidesPlay;
  RequestHudComboEffect(1);
  // Keeps just the first of the four sparks, the one that starts at once, so that a single block
  // can be followed.
  HudRequestQueue().resize(1);
  Frame();
  ASSERT_EQ(draws_.blocks.size(), 1u);
  EXPECT_FLOAT_EQ(draws_.blocks[0].x, 490.0f);
  EXPECT_FLOAT_EQ(draws_.blocks[0].y, 55.0f);
  // The first Frame() drew spark frame 0, so these 45 calls end on frame 45. Frame 46 is then the
  // last one drawn, which makes 47 in all.
  for (int frame = 1; frame < 46; ++frame) Frame();
  ASSERT_EQ(draws_.blocks.size(), 1u);
  EXPECT_NEAR(draws_.blocks[0].x, 500.0f, 0.5f) << "frame 45 ends the curve";
  EXPECT_NEAR(draws_.blocks[0].y, 400.0f, 0.5f);
  Frame();
  EXPECT_EQ(draws_.blocks.size(), 1u) << "frame 46 is drawn too";
  Frame();
  EXPECT_TRUE(draws_.blocks.empty());
}

TEST_F(InGameDisplay, ARequestTheSidesMaskLacksIsDroppedNotKept) {
  // Side 1 does not play: its mask is empty.
  RequestHudRank(1, 3, 100, 100, 0.0001f);
  RequestHudSpeed(0, 0, 100, 100, 0.0001f);
  EXPECT_EQ(HudRequestQueue().size(), 1u) << "a speed of 0 is not queued";
  Frame();
  EXPECT_TRUE(HudRequestQueue().empty());
  EXPECT_EQ(Sprites("_rank_c.dds"), 0u);
  // Giving side 1 a mask afterwards shows that the rank was really discarded. Had it merely been
  // waiting, it would appear on the next frame.
  GetSideGlobals().play_style = kBothSidesPlay;
  Frame();
  EXPECT_EQ(Sprites("_rank_c.dds"), 0u);
}

TEST_F(InGameDisplay, WhileTheDisplayIsOffRequestsAreDroppedAndNoPanelIsDrawn) {
  GameFlags = 0x10;
  RequestHudMiss(0);
  Frame();
  EXPECT_TRUE(HudRequestQueue().empty());
  EXPECT_TRUE(draws_.sprites.empty());
  EXPECT_FALSE(IsHudDisplayOn());
  // The display comes back on, but the miss requested while it was off must not turn up late.
  GameFlags = 0;
  Frame();
  EXPECT_EQ(Sprites("_miss.dds"), 0u);
  EXPECT_TRUE(IsHudDisplayOn());
}

TEST_F(InGameDisplay, PopUpsOfTheLastWordAreNotDrawnOverAResultYetEndOnTime) {
  // The last word's answers, then the result opens on the next frame: its
  // flag turns the display off, and the pop-ups under way draw nothing
  // while it is off, though they keep counting.
  RequestHudCombo(0, 5);
  RequestHudRank(0, 1, 200, 150, 0.0001f);
  RequestHudSpeed(0, 345, 300, 200, 0.0001f);
  RequestHudMiss(0);
  RequestHudComboBreak(0, 4);
  Frame();
  EXPECT_EQ(Sprites("_rank_a.dds"), 1u);
  EXPECT_FALSE(draws_.sprites.empty());
  GameFlags = kStageFlowResultShown;
  // Runs 39 hidden frames after the one visible frame. Blocks are checked as well as sprites
  // because the combo sparks are recorded separately.
  for (int frame = 1; frame < 40; ++frame) {
    Frame();
    EXPECT_TRUE(draws_.sprites.empty()) << frame;
    EXPECT_TRUE(draws_.blocks.empty()) << frame;
  }
  EXPECT_EQ(Popups<GameSprDispRankClass>(), 1) << "still counting";
  // A display back on before their end shows the rest of them: the rank
  // pop-up's 63 frames run from its first, hidden ones included.
  GameFlags = 0;
  // Starts at the frames already run: 1 shown and 39 hidden.
  int frames = 40;
  // The body must run before the test, since the last hidden frame drew no grade and a plain while
  // loop would stop at once. The count ends at 64, the first frame without the grade.
  do {
    Frame();
    ++frames;
  } while (Sprites("_rank_a.dds") == 1 && frames < 100);
  EXPECT_EQ(frames, 64);
}

TEST_F(InGameDisplay, TheRankPopUpStretchesInAtTheBoxAndLasts63Frames) {
  RequestHudRank(0, 1, 200, 150, 0.0001f);
  Frame();
  std::vector<RecordedSprite> grade = draws_.SpritesOf("_rank_a.dds");
  ASSERT_EQ(grade.size(), 1u);
  // The top byte of argb is alpha. Alpha 0 and height 0 are the look StretchPopupLook gives for
  // phase 0, frame 0; the sprite is still drawn and so still counted.
  EXPECT_EQ(grade[0].argb >> 24, 0u) << "transparent on its first frame";
  EXPECT_EQ(grade[0].h, 0.0f);
  int frames = 1;
  // The count includes the first frame without the grade, so 64 means 63 drawn. The limit of 100
  // keeps a pop-up that never ends from hanging the test.
  while (Sprites("_rank_a.dds") == 1 && frames < 100) {
    Frame();
    ++frames;
  }
  EXPECT_EQ(frames, 64) << "drawn on 63 frames";
}

// Words typed one after another at one box: the newer word's rank, speed
// and combo number end the earlier ones instead of standing over them.
TEST_F(InGameDisplay, ASidesNewerRankSpeedAndComboEndTheEarlierOnes) {
  GetSideGlobals().play_style = kBothSidesPlay;
  Frame();
  RequestHudRank(0, 1, 200, 150, 0.0001f);
  RequestHudSpeed(0, 345, 300, 200, 0.0001f);
  RequestHudCombo(0, 1);
  // Twenty frames is well inside the rank pop-up's 63, so the first grade is still running when
  // its successor arrives and can only vanish by being ended.
  for (int frame = 0; frame < 20; ++frame) Frame();
  RequestHudRank(0, 0, 205, 150, 0.0001f);
  RequestHudSpeed(0, 456, 305, 200, 0.0001f);
  RequestHudCombo(0, 2);
  RequestHudRank(1, 2, 400, 150, 0.0001f);
  RequestHudCombo(1, 7);
  Frame();
  EXPECT_EQ(Sprites("_rank_a.dds"), 0u) << "the earlier grade ended";
  EXPECT_EQ(Sprites("_rank_s.dds"), 1u);
  EXPECT_EQ(Sprites("_speed_3.dds"), 0u) << "the earlier speed ended";
  EXPECT_EQ(Sprites("_speed_4.dds") + Sprites("_speed_5.dds") + Sprites("_speed_6.dds"), 3u);
  EXPECT_EQ(Sprites("_combo_1.dds"), 0u) << "the earlier combo number ended";
  EXPECT_EQ(Sprites("_combo_2.dds"), 1u);
  for (int frame = 0; frame < 3; ++frame) Frame();
  // Two means side 0's newer pop-up and side 1's own. Counting tasks shows that the earlier one is
  // gone from the list and not just undrawn.
  EXPECT_EQ(Popups<GameSprDispRankClass>(), 2) << "the other side's keeps its own";
  EXPECT_EQ(Popups<GameSprDispComboClass>(), 2) << "the other side's keeps its own";
}

TEST_F(InGameDisplay, TheSpeedPopUpShowsTheWordsSpeed) {
  RequestHudSpeed(0, 345, 300, 200, 0.0001f);
  // Enough frames to pass the 15-frame stretch in. The speed 345 then shows one sprite for each
  // digit plus the label.
  for (int frame = 0; frame < 20; ++frame) Frame();
  EXPECT_EQ(Sprites("_speed_3.dds") + Sprites("_speed_4.dds") + Sprites("_speed_5.dds"), 3u);
  EXPECT_EQ(Sprites("_speed.dds"), 1u);
}

TEST_F(InGameDisplay, TheMissMarkBlinksForSixtyOneFramesAtItsSide) {
  GetSideGlobals().play_style = kSide1Alone;
  RequestHudMiss(1);
  std::string shown;
  for (int frame = 0; frame < 64; ++frame) {
    Frame();
    const std::vector<RecordedSprite> marks = draws_.SpritesOf("_miss.dds");
    // Builds a timeline with one character per frame. The mark is on for ten frames and off for
    // ten, so frame 60 begins a fourth "on" stretch, and the mark ends after that single frame.
    shown += marks.empty() ? '.' : '#';
    if (!marks.empty()) EXPECT_FLOAT_EQ(marks[0].x, 577.0f) << "centred there";
  }
  EXPECT_EQ(shown.substr(0, 22), "##########..........##");
  EXPECT_EQ(shown.substr(60), "#...") << "frame 60 is the last";
}

TEST_F(InGameDisplay, ThePlayingSidesPanelsShowItsComboScoreAndGauge) {
  PlayerTypingStats& stats = GetPlayerTypingStats(0);
  stats.perfect_streak = 12;
  stats.score = 4321;
  stats.gauge = 25.0f;
  // Slot index 1 belongs to F2. The other three slots are empty, so F1, F3 and F4 have their lit
  // sprites and F2 does not.
  stats.item_slots[1] = 22;
  Frame();
  const std::vector<RecordedSprite> keys = draws_.SpritesOf("_botton_fk.dds");
  ASSERT_EQ(keys.size(), 4u);
  EXPECT_EQ(keys[3].x, 170.0f);
  EXPECT_EQ(keys[3].y, 430.0f);
  EXPECT_EQ(Sprites("_botton_f1.dds") + Sprites("_botton_f3.dds") + Sprites("_botton_f4.dds"), 3u);
  EXPECT_EQ(Sprites("_botton_f2.dds"), 0u) << "a filled slot is not lit";
  EXPECT_EQ(Sprites("_combo.dds"), 1u);
  EXPECT_EQ(Sprites("_combo_1.dds") + Sprites("_combo_2.dds"), 2u);
  // Four digits of the eight places, the last at 88 + 7 x 22.
  const std::vector<RecordedSprite> ones = draws_.SpritesOf("_survival_brain_time_1.dds");
  ASSERT_EQ(ones.size(), 1u);
  // The digits of 4321 all differ, so the single "1" is the units digit. Its x of 88 + 154 = 242
  // shows that the score is aligned to the right of its eight places.
  EXPECT_EQ(ones[0].x, 88.0f + 7 * 22.0f);
  const std::vector<RecordedSprite> bar = draws_.SpritesOf("_scorebar_bar.dds");
  ASSERT_EQ(bar.size(), 1u);
  EXPECT_FLOAT_EQ(bar[0].w, 61.0f);
  EXPECT_EQ(bar[0].x, 26.0f);
  EXPECT_EQ(keys[0].x, 20.0f);
}

// A side waiting to continue has its credit prompt where its function keys
// stand: the keys and their items' models come back with the side's play.
TEST_F(InGameDisplay, ASideWaitingToContinueShowsNoFunctionKeys) {
  GetPlayerTypingStats(0).item_slots[0] = 22;
  // TearDown does not restore a side's play state, so the test saves it here and puts it back at
  // the end.
  const int state_before = GetSidePlayState(0);
  SetSidePlayState(0, 4);
  Frame();
  EXPECT_EQ(Sprites("_botton_fk.dds"), 0u);
  EXPECT_EQ(Sprites("_combo.dds"), 1u) << "the other panels stay";
  SetSidePlayState(0, 5);
  Frame();
  EXPECT_EQ(Sprites("_botton_fk.dds"), 4u);
  SetSidePlayState(0, state_before);
}

// While a combo or combo-break pop-up draws its number in the counter's
// place, the counter shows its label alone: one number there at a time.
TEST_F(InGameDisplay, TheComboCounterLeavesItsNumberToItsPopUp) {
  // The pop-up is made from its request after the counter's drawing, and
  // at its first size stands exactly over the counter's number.
  GetPlayerTypingStats(0).perfect_streak = 25;
  RequestHudCombo(0, 25);
  Frame();
  // The second frame is the first on which the counter is drawn with the pop-up already on the
  // list, so it is the one that can be checked for a doubled number.
  Frame();
  EXPECT_EQ(Sprites("_combo.dds"), 1u) << "the label stays";
  EXPECT_EQ(Sprites("_combo_2.dds") + Sprites("_combo_5.dds"), 2u) << "the pop-up's number alone";
  // The digit count is 2 both while the pop-up runs and after it, so the loop waits for the task
  // itself to go. The extra frame then shows the counter drawing alone.
  for (int frame = 1; frame < 60 && Popups<GameSprDispComboClass>() > 0; ++frame) Frame();
  Frame();
  EXPECT_EQ(Sprites("_combo_2.dds") + Sprites("_combo_5.dds"), 2u) << "the counter's number is back";

  // Here the counter holds 0 and the pop-up 25, so the digit sheets tell which of the two drew a
  // number.
  GetPlayerTypingStats(0).perfect_streak = 0;
  RequestHudComboBreak(0, 25);
  Frame();
  Frame();
  EXPECT_EQ(Sprites("_combo_0.dds"), 0u) << "not the new 0 under the lost 25";
  EXPECT_EQ(Sprites("_combo_2.dds") + Sprites("_combo_5.dds"), 2u);
  for (int frame = 1; frame < 60 && Popups<GameSprDispComboBreakClass>() > 0; ++frame) Frame();
  Frame();
  EXPECT_EQ(Sprites("_combo_0.dds"), 1u);
}

// The panels, the item models' preview between them and the pop-ups: all
// the art is drawn unfiltered, and the switch is clear after the frame.
TEST_F(InGameDisplay, ThePanelsAndPopUpsAreDrawnPointSampled) {
  GetPlayerTypingStats(0).perfect_streak = 3;
  GetPlayerTypingStats(0).item_slots[0] = 22;
  RequestHudRank(0, 1, 200, 150, 0.0001f);
  RequestHudMiss(0);
  Frame();
  Frame();
  // These checks make sure that panels and pop-ups are both among the recorded sprites, so the
  // loop below cannot pass on an empty or partial list.
  ASSERT_EQ(Sprites("_botton_fk.dds"), 4u);
  ASSERT_EQ(Sprites("_combo.dds"), 1u) << "drawn after the item models";
  ASSERT_EQ(Sprites("_rank_a.dds"), 1u);
  ASSERT_EQ(Sprites("_miss.dds"), 1u);
  for (const RecordedSprite& sprite : draws_.sprites) EXPECT_TRUE(sprite.point_sampled) << sprite.texture;
  EXPECT_EQ(KzPointSample2D, 0);
}

TEST_F(InGameDisplay, TheLetterboxAndTheScriptsFlagsHideThePanels) {
  GetStagePlayGlobals().screen_state = kScreenLetterbox;
  Frame();
  EXPECT_TRUE(draws_.sprites.empty());
  EXPECT_FALSE(IsHudDisplayOn());
  GetStagePlayGlobals().screen_state = kScreenPlay;
  // Flag 0x200 hides the panels alone, unlike 0x10, which turns the whole display off and drops
  // its requests.
  GameFlags = 0x200;
  Frame();
  EXPECT_TRUE(draws_.sprites.empty());
  EXPECT_TRUE(IsHudDisplayOn()) << "pop-ups still show";
}

TEST_F(InGameDisplay, TheScreenTintIsAFullScreenRectangleUnlessTransparent) {
  DrawHudScreenTint();
  EXPECT_TRUE(draws_.sprites.empty());
  // Alpha 0x40 over pure red. The tint is drawn by a direct call, so no Frame() is needed and the
  // recorder still holds nothing from before.
  SetHudScreenTint(0x40ff0000);
  DrawHudScreenTint();
  ASSERT_EQ(draws_.sprites.size(), 1u);
  EXPECT_EQ(draws_.sprites[0].argb, 0x40ff0000u);
  EXPECT_EQ(draws_.sprites[0].w, 640.0f);
  EXPECT_EQ(draws_.sprites[0].h, 480.0f);
}

constexpr int kSedative = 35;  // makes the enemies weak while it lasts

// A used item's effect starts with its pop-up, tints the screen in its
// colour and ends once its frames pass the duration.
TEST_F(InGameDisplay, AKeptItemsEffectAndTintLastItsDuration) {
  RequestHudItemKeep(0, kSedative, 60, 0, 0, 255);
  EXPECT_FALSE(GetWeakEnemyFlag()) << "nothing starts before the pop-up";
  Frame();
  ASSERT_EQ(Popups<GameSprDispItemKeepClass>(), 1);
  EXPECT_TRUE(GetWeakEnemyFlag());
  // The request's colour 0, 0, 255 becomes the low three bytes, under an alpha of 0x40.
  EXPECT_EQ(GetGameSprDisp()->screen_tint, 0x400000ffu);
  int frames = 1;
  while (GetWeakEnemyFlag() && frames < 200) {
    Frame();
    ++frames;
  }
  EXPECT_EQ(frames, 62) << "frames 0 to 60 shown, ended on the next";
  // Only the alpha is checked, since a tint with alpha 0 is not drawn whatever its colour bytes
  // hold.
  EXPECT_EQ(GetGameSprDisp()->screen_tint >> 24, 0u);
}

TEST_F(InGameDisplay, AKeptItemEndsEarlyWithThePlayFlagTheClosingBarsOrTheStagesEnd) {
  struct Case {
    const char* what;
    std::uint32_t flags;
    std::uint8_t screen;
  };
  // Each case lets the effect run for one frame and then changes one condition. It must end on the
  // very next frame, long before its 60 are up.
  for (const Case& c : {Case{"play flag 0x8", 0x8, kScreenPlay}, Case{"bars closing", 0, kScreenBarsClosing},
                        Case{"letterbox", 0, kScreenLetterbox}}) {
    RequestHudItemKeep(0, kSedative, 60, 0, 0, 255);
    Frame();
    ASSERT_TRUE(GetWeakEnemyFlag()) << c.what;
    GameFlags = c.flags;
    GetStagePlayGlobals().screen_state = c.screen;
    Frame();
    EXPECT_FALSE(GetWeakEnemyFlag()) << c.what;
    EXPECT_EQ(GetGameSprDisp()->screen_tint >> 24, 0u) << c.what;
    GameFlags = 0;
    GetStagePlayGlobals().screen_state = kScreenPlay;
    // One frame under normal conditions, so that the next case's request meets a display that is
    // on again.
    Frame();
  }
  RequestHudItemKeep(0, kSedative, 60, 0, 0, 255);
  Frame();
  ASSERT_TRUE(GetWeakEnemyFlag());
  KillTaskList(list_);
  EXPECT_FALSE(GetWeakEnemyFlag()) << "the stage's end ends the effect";
  // TearDown kills list_ once more, so it needs a valid head. The new list stays empty, and the
  // display pointer remains null as TearDown expects.
  list_ = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
  TaskListHeadInit(list_, nullptr);
}

TEST_F(InGameDisplay, ASidesSecondItemWindowWaitsForTheFirstToClose) {
  RequestHudItemGet(0, 36);
  RequestHudItemGet(0, 37);
  Frame();
  EXPECT_EQ(Popups<GameSprDispItemGetClass>(), 1);
  // The second request stays in the queue, unlike one for a part the side's mask lacks, which is
  // dropped. The side's item_get_shown flag is set while its window is open.
  EXPECT_EQ(HudRequestQueue().size(), 1u);
  EXPECT_TRUE(GetGameSprDisp()->item_get_shown[0]);
  int frames = 1;
  while (!HudRequestQueue().empty() && frames < 400) {
    Frame();
    ++frames;
  }
  EXPECT_EQ(frames, 182) << "181 frames shown, the next served on the frame after";
  // The flag is set again because the second window opened on the frame that emptied the queue.
  EXPECT_TRUE(GetGameSprDisp()->item_get_shown[0]);
}

TEST(HudItemWindow, StandsInTheMiddleOfItsSidesHalfAndFitsItsTexts) {
  struct Case {
    int side;
    const char* name;
    const char* description;
    float x;
    float width;
  };
  // The longer text sets the width: ten characters of description give 176 and twelve of name give
  // 192, which both fit 96 plus 8 a character. Side 0's window then starts at -8 + 72 = 64 and
  // side 1's at 328 + 64 = 392. Without a name the description is ignored and the window takes the
  // full 320 from the left edge of its half.
  const Case cases[] = {
      {0, "ABCD", "0123456789", -8.0f + (320.0f - 176.0f) / 2.0f, 176.0f},
      {1, "ABCDEFGHIJKL", "", 328.0f + (320.0f - 192.0f) / 2.0f, 192.0f},
      {0, nullptr, "ignored", -8.0f, 320.0f},
  };
  for (const Case& c : cases) {
    const ItemWindowFrame frame = ItemGetWindowFrame(c.side, c.name, c.description);
    EXPECT_FLOAT_EQ(frame.x, c.x) << c.side << " " << (c.name != nullptr ? c.name : "(none)");
    EXPECT_FLOAT_EQ(frame.width, c.width) << c.side << " " << (c.name != nullptr ? c.name : "(none)");
  }
}

}  // namespace
}  // namespace kwal

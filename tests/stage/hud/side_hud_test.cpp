/*
 * These tests drive the drawing of one side's heads-up display, and the damage and shot effects
 * that go with it, and check what comes out. Sprite puts reach g_puts through a hook and sound
 * keys reach the fixture's sink, so a test compares recorded calls and not pixels. Some tests set
 * the global side records by hand and call a draw function directly; others start player tasks on
 * the fixture's list and step them with RunTaskList, one run per frame. The records, globals,
 * hooks and task heap are shared state, which SetUp and TearDown put back around each test.
 */
#include "stage/hud/side_hud.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/input/pad_library.h"
#include "app/input/pads.h"
#include "app/pause/game_state_stack.h"
#include "app/scenes/game_globals.h"
#include "engine/load_queue.h"
#include "engine/task_heap.h"
#include "engine/task_runner.h"
#include "engine/task_system.h"
#include "gamestate/credits.h"
#include "gamestate/game_record.h"
#include "gamestate/sound_sink.h"
#include "gamestate/stage_number.h"
#include "stage/camera/camera_task.h"
#include "stage/effects/effect_recorder_fixture.h"
#include "stage/hud/damage_effect.h"
#include "stage/hud/shot_effects.h"
#include "stage/pad/pad_vibration.h"
#include "stage/player/player_services.h"
#include "stage/player/player_task.h"
#include "stage/side_record.h"
#include "stage/stage_play_globals.h"

namespace kwal {
namespace {

// Only the put arguments kept here can be compared; RecordPut drops the ones it leaves unnamed.
struct PutCall {
  int sprite;
  float x, y;
  std::uint16_t anchor;
  float scale_y;
};
// A global, because the hook is a plain function pointer and cannot reach the fixture. It grows
// until it is cleared, so a test that looks at one frame clears it before that frame.
std::vector<PutCall> g_puts;

// The signature has to match the hook's type. The anchor comes first here but fourth in PutCall,
// so the order of the braces matters.
void RecordPut(std::uint16_t anchor, int sprite, float x, float y, float, float, float scale_y, float) {
  g_puts.push_back({sprite, x, y, anchor, scale_y});
}

// Keeps the keys in the order played, so the length of the list tells when a sound started and its
// entries tell which.
class SoundKeys : public SoundSink {
 public:
  void PlaySe(std::int32_t key) override { keys.push_back(key); }
  std::vector<std::int32_t> keys;
};

class SideHudTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MallocInit();
    InitLoadQueue();
    ClearGameStateStack();
    ResetCredits();
    SetStageNumber(1);
    // Both records start from their defaults in state 9; a test that needs a playing or game-over
    // side sets that state itself before it creates the player task.
    for (int side = 0; side < 2; ++side) {
      GetSideRecord(side) = PlayerSideRecord{};
      GetSideRecord(side).side = side;
      GetSideRecord(side).state = 9;
    }
    GetSideGlobals() = SideGlobals{};
    GetPlayClock() = PlayClock{};
    GetPlayClock().play_active = 1;
    GetStagePlayGlobals() = StagePlayGlobals{};
    GetStagePlayGlobals().screen_state = kScreenPlay;
    g_puts.clear();
    SetHudSpritePut(&RecordPut);
    SetSoundSink(&sound_);
  }
  // The sink points into the fixture, so it must be taken out before the fixture goes. The list is
  // killed before MallocInit runs again, since its head came from TaskAlloc.
  void TearDown() override {
    SetHudSpritePut(nullptr);
    SetSoundSink(nullptr);
    DisplayFlags = 0;
    // Still null in tests that only call draw functions, because List() makes the head on demand.
    if (list_ != nullptr) KillTaskList(list_);
    SetStageNumber(0);
    InitLoadQueue();
    MallocInit();
  }
  // Makes the list head on the first call and returns the same head afterwards, so the tasks made
  // by StartPlaying are the ones a later RunTaskList(List()) steps.
  SYSTEM_TASK* List() {
    if (list_ == nullptr) {
      list_ = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
      TaskListHeadInit(list_, nullptr);
    }
    return list_;
  }
  // A playing side run by its own player task.
  void StartPlaying(int side, int lives) {
    PlayerSideRecord& record = GetSideRecord(side);
    record.state = kPlayerPlaying;
    record.lives = lives;
    // Both are 1 whichever side is given, so a hit in these tests is taken with a single side in
    // play.
    GetSideGlobals().playing_side_count = 1;
    GetSideGlobals().sides_in_game = 1;
    if (side == 0) {
      CreatePlayerTask0(List());
    } else {
      CreatePlayerTask1(List());
    }
    CreatePostPlayerTask(List());
  }
  // Both ends are included, so equal bounds select one sprite. The order of the puts is kept,
  // which lets tests compare sequences.
  std::vector<PutCall> Sprites(int first, int last) const {
    std::vector<PutCall> found;
    for (const PutCall& put : g_puts) {
      if (put.sprite >= first && put.sprite <= last) found.push_back(put);
    }
    return found;
  }

  SoundKeys sound_;
  SYSTEM_TASK* list_ = nullptr;
};

TEST_F(SideHudTest, FiveIconsUpToFiveLivesAndACounterFromSix) {
  // Icons stand 32 apart. With up to five lives side 1 mirrors side 0 around a sum of 610: 59 and
  // 551, 91 and 519. From six lives a single icon and a numeral replace the row.
  struct Case {
    int side;
    int lives;
    std::vector<float> icon_x;
    int numeral;  // 0: no counter
    float numeral_x;
  };
  const Case cases[] = {
      {0, 1, {59}, 0, 0},
      {0, 3, {59, 91, 123}, 0, 0},
      {0, 5, {59, 91, 123, 155, 187}, 0, 0},
      {1, 5, {551, 519, 487, 455, 423}, 0, 0},
      {0, 6, {59}, 331, 107},
      {0, 7, {59}, 332, 107},
      {1, 9, {519}, 340, 567},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "side " << c.side << ", " << c.lives << " lives");
    GetSideRecord(c.side).lives = c.lives;
    g_puts.clear();
    DrawSideHud(c.side);
    // Thirty sprites are searched for each side, 263 to 292 and 293 to 322, which keeps the blink
    // sprites from 323 on out of the icon count.
    const int icon_base = c.side == 0 ? 263 : 293;
    std::vector<float> icons;
    for (const PutCall& put : Sprites(icon_base, icon_base + 29)) {
      EXPECT_EQ(put.y, 373.0f);
      icons.push_back(put.x);
    }
    // Comparing whole vectors checks the number and the order too: side 0 fills from left to
    // right, side 1 from right to left.
    EXPECT_EQ(icons, c.icon_x);
    EXPECT_EQ(Sprites(140 + c.side, 140 + c.side).size(), 1u);  // the frame
    // Four numerals for each side stand for six to nine lives: 7 lives on side 0 give 331 + 1 =
    // 332, and 9 on side 1 give 337 + 3 = 340.
    const std::vector<PutCall> numerals = Sprites(c.side == 0 ? 331 : 337, c.side == 0 ? 334 : 340);
    if (c.numeral == 0) {
      EXPECT_TRUE(numerals.empty());
    } else {
      ASSERT_EQ(numerals.size(), 1u);
      EXPECT_EQ(numerals[0].sprite, c.numeral);
      EXPECT_EQ(numerals[0].x, c.numeral_x);
      EXPECT_EQ(numerals[0].y, 397.0f);
      EXPECT_EQ(numerals[0].anchor, 9);
      EXPECT_EQ(Sprites(c.side == 0 ? 335 : 341, c.side == 0 ? 335 : 341).size(), 1u);  // the sign
    }
  }
}

TEST_F(SideHudTest, NoHudOutsidePlayScreensOrWithoutControlOrOnStageSeventy) {
  GetSideRecord(0).lives = 3;
  // Each of the three conditions is tried alone, with the one before it put back first, so each
  // must suppress the drawing by itself. The single check after them covers all three calls.
  GetStagePlayGlobals().screen_state = kScreenLetterbox;
  DrawSideHud(0);
  GetStagePlayGlobals().screen_state = kScreenPlay;
  GetStagePlayGlobals().player_control = 0;
  DrawSideHud(0);
  GetStagePlayGlobals().player_control = 1;
  SetStageNumber(70);
  DrawSideHud(0);
  EXPECT_TRUE(g_puts.empty());
  // The notice side shows only its frame.
  SetStageNumber(1);
  // The side still has three lives here, so the missing icons come from the notice and not from an
  // empty row.
  GetSideGlobals().notice_side = 0;
  DrawSideHud(0);
  ASSERT_EQ(g_puts.size(), 1u);
  EXPECT_EQ(g_puts[0].sprite, 140);
  EXPECT_EQ(g_puts[0].x, 19.0f);
  EXPECT_EQ(g_puts[0].y, 389.0f);
}

TEST_F(SideHudTest, TheIconBlinksOverSevenFramesOfEverySixtyMirroredOnSideOne) {
  GetSideRecord(0).lives = 1;
  GetSideRecord(1).lives = 1;
  std::vector<int> side0;
  std::vector<int> side1;
  // 124 frames make 62 icon frames. Frames 12 and 13 are icon frame 6, the last of the blink;
  // nothing shows from frame 14 to 119; frame 120 is icon frame 60 and starts it again.
  for (int frame = 0; frame < 124; ++frame) {  // icon frames count in halves
    g_puts.clear();
    DrawSideHud(0);
    DrawSideHud(1);
    for (const PutCall& put : Sprites(323, 329)) {
      EXPECT_EQ(put.y, 389.0f);
      // Both sides use the same seven sprites, so only the mirror bit 0x10 of the anchor tells
      // whose put it is.
      if ((put.anchor & 0x10) != 0) {
        side1.push_back(put.sprite);
      } else {
        side0.push_back(put.sprite);
      }
    }
  }
  // Two sprites per icon frame, icon frames 0 to 6 and 60 to 61.
  const std::vector<int> expected0 = {323, 323, 324, 324, 325, 325, 326, 326, 327,
                                      327, 328, 328, 329, 329, 323, 323, 324, 324};
  // The same steps run backwards: each entry is 652 minus side 0's, as in 652 - 323 = 329.
  const std::vector<int> expected1 = {329, 329, 328, 328, 327, 327, 326, 326, 325,
                                      325, 324, 324, 323, 323, 329, 329, 328, 328};
  EXPECT_EQ(side0, expected0);
  EXPECT_EQ(side1, expected1);
}

TEST_F(SideHudTest, ALifeLostFromThreeBurstsAtTheThirdSlotFor34Frames) {
  StartPlaying(0, 3);
  ASSERT_EQ(DamagePlayer(0, 0, 0), 1);
  // The life is gone as soon as DamagePlayer returns, before a task has run; the burst that
  // follows only shows the loss.
  EXPECT_EQ(GetSideRecord(0).lives, 2);
  std::vector<int> bursts;
  // Forty frames are more than the burst needs, so the count of 34 also proves that it stops.
  for (int frame = 0; frame < 40; ++frame) {
    g_puts.clear();
    RunTaskList(List());
    for (const PutCall& put : Sprites(246, 262)) {
      // 123 is the third icon's place in the row 59, 91, 123: the burst stands where the lost life
      // was, although two lives are left by now.
      EXPECT_EQ(put.x, 123.0f);
      EXPECT_EQ(put.y, 400.0f);
      bursts.push_back(put.sprite);
    }
  }
  // The 17 sprites from 246 to 262 are held for two frames each, 17 x 2 = 34.
  ASSERT_EQ(bursts.size(), 34u);
  EXPECT_EQ(bursts.front(), 246);  // (34 - 1) / 2 = 16 steps in
  EXPECT_EQ(bursts.back(), 262);
}

TEST_F(SideHudTest, TheHurtVoiceStartsInTheFifthFrameOfTheDamageEffect) {
  StartPlaying(0, 3);
  // The damage argument packs two values: the low byte is the kind, and the bits above it stay in
  // place as the roll, so 0x0102 gives 0x100 and not 1.
  ASSERT_EQ(DamagePlayer(0, 0, 0x0102), 1);  // kind 2, roll 0x100
  RunTaskList(List());                       // the effect starts, with the kind's sound
  ASSERT_EQ(sound_.keys.size(), 1u);
  EXPECT_EQ(sound_.keys[0], 0x60EA9);
  EXPECT_EQ(GetSideRecord(0).damage_effect.roll, 0x100);
  // Counting starts at 2 because the run above was frame 1. Going on to frame 6 shows that the
  // voice is played once and not again in the next frame.
  for (int frame = 2; frame <= 6; ++frame) {
    RunTaskList(List());
    const bool voice = frame == 5;
    EXPECT_EQ(sound_.keys.size(), voice || frame > 5 ? 2u : 1u) << "frame " << frame;
  }
  EXPECT_EQ(sound_.keys[1], 0x100FA9);
  // The next damage takes the next voice of the list, then the list starts over.
  std::int32_t index = GetSideRecord(0).damage_effect.hurt_voice_index;
  // NextHurtVoice reads and advances the index it is given. This list has two voices, so the
  // second call wraps around to the first. The index is a local copy, which leaves the record as
  // it was.
  EXPECT_EQ(NextHurtVoice(0, 0, &index), 0x110FA9);
  EXPECT_EQ(NextHurtVoice(0, 0, &index), 0x100FA9);
  index = 0;
  // Other arguments select another list, read here from its start.
  EXPECT_EQ(NextHurtVoice(1, 2, &index), 0x1A0FA9);
}

TEST_F(SideHudTest, ADamageWhileTheEffectRunsStartsNoNewEffect) {
  PlayerSideRecord& record = GetSideRecord(0);
  record.damage_effect.source = 8;
  StartDamageEffect(0);
  // A count of the test's own: if the second start were accepted, both it and the kind would
  // change and a second sound would be played.
  record.damage_effect.frames = 40;
  record.damage_effect.source = 15;
  StartDamageEffect(0);
  EXPECT_EQ(record.damage_effect.kind, 8);
  EXPECT_EQ(record.damage_effect.frames, 40);
  EXPECT_EQ(sound_.keys, std::vector<std::int32_t>{0x90EA9});
}

TEST_F(SideHudTest, TheFlipBookShowsConsecutiveModelsForTheKindsFrames) {
  struct Case {
    int kind;
    int sides;
    int frames;
    std::size_t models;
    int first_model;
    float scale_x, scale_y;
  };
  // The count runs down and the model number runs up: 567 + (59 - 46) = 580. Kinds 18 and 255 lie
  // past the table's rows and must give an empty result.
  const Case cases[] = {
      {0, 1, 59, 1, 567, 0.13f, 0.13f},   // first frame
      {0, 1, 46, 1, 580, 0.13f, 0.13f},   // the 14th and last of 15
      {0, 1, 45, 0, 0, 0, 0},             // over
      {2, 1, 59, 1, 567, -0.1f, 0.1f},    // mirrored
      {4, 1, 59, 2, 567, 0.1f, 0.1f},     // and once more behind
      {13, 1, 59, 0, 0, 0, 0},            // bound effect, no model
      {15, 2, 59, 1, 594, 0.13f, 0.13f},  // two sides at the hit
      {17, 1, 59, 7, 624, 0.13f, 0.13f},  // the fan
      {18, 1, 59, 0, 0, 0, 0},            // no row: nothing
      {255, 1, 59, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "kind " << c.kind << " at frames " << c.frames);
    // The record is filled by hand, so any frame of the effect can be examined without running
    // tasks up to it.
    SideDamageEffect effect{};
    effect.active = 1;
    effect.kind = c.kind;
    effect.frames = c.frames;
    effect.sides_at_hit = c.sides;
    const std::vector<OverlayModelPlacement> models = DamageEffectModels(effect);
    ASSERT_EQ(models.size(), c.models);
    // An empty result has no first model to look at.
    if (c.models == 0) continue;
    EXPECT_EQ(models[0].model, c.first_model);
    EXPECT_FLOAT_EQ(models[0].scale_x, c.scale_x);
    EXPECT_FLOAT_EQ(models[0].scale_y, c.scale_y);
    EXPECT_FLOAT_EQ(models[0].z, -1.02f);
  }
  SideDamageEffect fan{};
  fan.active = 1;
  fan.kind = 17;
  fan.frames = 50;
  const std::vector<OverlayModelPlacement> copies = DamageEffectModels(fan);
  EXPECT_EQ(copies[1].rotation_z, 5461);
  // Copy 6 lies five steps of 10922 beyond copy 1: 5461 + 54610 = 60071. That is still below
  // 65536, so the 16-bit mask changes nothing for this copy.
  EXPECT_EQ(copies[6].rotation_z, (5461 + 5 * 10922) & 0xffff);
}

TEST_F(SideHudTest, AnUnknownKindRunsWithoutSoundOrModelsAndStillHurts) {
  StartPlaying(0, 3);
  ASSERT_EQ(DamagePlayer(0, 0, 40), 1);
  // Sixty frames are enough for the effect to run out, so the check of the active flag below sees
  // it finished although its kind has no row.
  for (int frame = 0; frame < 60; ++frame) RunTaskList(List());
  EXPECT_EQ(sound_.keys, std::vector<std::int32_t>{0x100FA9});  // the hurt voice only
  EXPECT_EQ(GetSideRecord(0).damage_effect.active, 0);
}

// Kind 13 draws no model: in its effect's second frame it starts the slime
// effect bound to the side's damage record, which lives while the record's
// effect is active.
TEST_F(SideHudTest, KindThirteenStartsTheEffectBoundToTheSidesDamageRecordOnce) {
  // Has to exist before the tasks run, so that it catches the effect when it is started.
  testing::EffectRecorder effects;
  StartPlaying(0, 3);
  ASSERT_EQ(DamagePlayer(0, 0, 13), 1);
  // Runs well past the effect's second frame, so that a second start would be caught too.
  for (int frame = 0; frame < 20; ++frame) RunTaskList(List());
  const std::vector<testing::RecordedEffect> started = effects.Take();
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0].call, "CreateFcvFlagEffect");
  // The address is compared, not the value: the started effect has to watch this very field to end
  // together with the damage effect.
  EXPECT_EQ(started[0].flag, &GetSideRecord(0).damage_effect.active);
  EXPECT_FLOAT_EQ(started[0].position.z, -1.02f);
  EXPECT_FLOAT_EQ(started[0].scale.x, 0.09f) << "one side at the hit";
}

TEST_F(SideHudTest, AFourthShotReusesTheFirstRecordAndAFlashLastsTenFrames) {
  PlayerSideRecord& record = GetSideRecord(0);
  for (int shot = 0; shot < 4; ++shot) FireShotAt(Vec3{10.0f, -5.0f, -100.0f}, 0);
  // Three records are used in turn, so the index goes 1, 2, 0, 1 over the four shots.
  EXPECT_EQ(record.next_shot_effect, 1);
  // A perspective projection: x times the focal length over the distance, which is 100 for a
  // target at z = -100.
  EXPECT_FLOAT_EQ(record.aim_x, 10.0f * GetCameraFocalLength() / 100.0f);
  for (const SideShotEffect& shot : record.shot_effects) {
    EXPECT_EQ(shot.active, 1);
    EXPECT_EQ(shot.roll % 4, 0);
  }
  // Drawing also counts the effect on. The record is still active after eleven draws, and the
  // twelfth clears it.
  for (int frame = 0; frame < 11; ++frame) DrawShotEffects(0);
  EXPECT_EQ(record.shot_effects[0].active, 1);
  DrawShotEffects(0);
  EXPECT_EQ(record.shot_effects[0].active, 0);
}

// A light gun's shot shakes the pad of the side's player for five frames;
// a pad that is no gun stays still.
TEST_F(SideHudTest, ALightGunsShotVibratesItsPlayersPadForFiveFrames) {
  ResetPadLibrary();
  PollPadLibrary();
  *GetPadRecord(0)->kind = kPadKindGun;
  // Taken after the kind is overwritten, so the snapshot sees pad 0 as a gun.
  UpdatePadSnapshot();
  // The pads are crossed: pad 0, the gun, goes with player 1, and pad 1 with player 0.
  SetPlayerPad(0, 1);
  SetPlayerPad(1, 0);
  ClearAllPadVibration();
  testing::EffectRecorder effects;
  FireShotAt(Vec3{10.0f, -5.0f, -100.0f}, 0);
  FireShotAt(Vec3{10.0f, -5.0f, -100.0f}, 1);
  // The gun's recoil: FCV effect 9 in camera space, holding a ticket of
  // channel 0 (put flags 3), only for the gun.
  const std::vector<testing::RecordedEffect> recoils = effects.Take();
  ASSERT_EQ(recoils.size(), 1u);
  EXPECT_EQ(recoils[0].call, "CreateFcvEffect");
  EXPECT_EQ(recoils[0].effect, 9);
  EXPECT_EQ(recoils[0].put_flags, 3);
  // Both sides fired at the same point, so side 0's aim serves for the comparison whichever shot
  // caused the recoil.
  EXPECT_FLOAT_EQ(recoils[0].position.x, 2.0f * GetSideRecord(0).aim_x);
  EXPECT_FLOAT_EQ(recoils[0].position.z, -2.0f);
  EXPECT_FLOAT_EQ(recoils[0].scale.x, 0.2f);
  int gun_slots = 0;
  // The test does not fix which slot is taken, only that exactly one is active.
  for (const VibrationSlot& slot : GetPadVibration(0)->slots) {
    if (slot.active == 0) continue;
    ++gun_slots;
    EXPECT_EQ(slot.frames_left, 5);
    EXPECT_FLOAT_EQ(slot.strength_a, 0.5f);
    EXPECT_FLOAT_EQ(slot.strength_b, 0.5f);
  }
  EXPECT_EQ(gun_slots, 1);
  for (const VibrationSlot& slot : GetPadVibration(1)->slots) EXPECT_EQ(slot.active, 0);
  // Pad state is global and TearDown does not touch it, so the test undoes its own changes.
  ClearAllPadVibration();
  SetPlayerPad(0, -1);
  SetPlayerPad(1, -1);
  ResetPadLibrary();
  UpdatePadSnapshot();
}

TEST_F(SideHudTest, ScoreReadoutSkipsLeadingZerosOnlyWithTheFlag) {
  PlayerSideRecord& record = GetSideRecord(1);
  record.state = kPlayerPlaying;
  record.score = 4031;
  // The first call fails for want of the display flag, the second although the flag is set; both
  // must leave the list empty.
  DrawSideScoreReadout(1);
  EXPECT_TRUE(g_puts.empty());
  DisplayFlags = kDisplayFlagExtraReadout;
  DrawSideScoreReadout(1);  // not in stage play
  EXPECT_TRUE(g_puts.empty());
  DrawScoreDigits(4031, 470.0f, 45.0f, false);
  ASSERT_EQ(g_puts.size(), 4u);
  // Digit sprites count up from 129 for zero, so 4 is 129 + 4 = 133. Of seven places the first
  // three are skipped, which puts the 4 at 3 x 12.8. The zero inside 4031 is still drawn.
  EXPECT_EQ(g_puts[0].sprite, 133);
  EXPECT_FLOAT_EQ(g_puts[0].x, 470.0f + 3 * 12.8f);
  EXPECT_EQ(g_puts[1].sprite, 129);
  g_puts.clear();
  DrawScoreDigits(12, 0.0f, 0.0f, true);
  // With leading zeros all seven places are drawn, five of them before the 12.
  EXPECT_EQ(g_puts.size(), 7u);
}

TEST_F(SideHudTest, ContinueDigitsAndTheGameOverMark) {
  GetSideRecord(1).continue_counter = 0x9fff;
  DrawContinueCountdown(1);
  ASSERT_EQ(g_puts.size(), 2u);
  EXPECT_EQ(g_puts[0].sprite, 231);
  EXPECT_EQ(g_puts[0].x, 400.0f);
  EXPECT_EQ(g_puts[1].sprite, 241);
  EXPECT_EQ(g_puts[1].x, 464.0f);
  EXPECT_EQ(g_puts[1].y, 224.0f);
  g_puts.clear();
  // The game-over mark shows from the state's second frame while its timer runs.
  GetSideRecord(0).state = kPlayerGameOver;
  // The task is made directly, because StartPlaying would overwrite the game-over state with
  // playing.
  CreatePlayerTask0(List());
  RunTaskList(List());
  EXPECT_TRUE(g_puts.empty());
  RunTaskList(List());
  ASSERT_EQ(g_puts.size(), 1u);
  EXPECT_EQ(g_puts[0].sprite, 139);
  EXPECT_EQ(g_puts[0].x, 56.0f);
}

}  // namespace
}  // namespace kwal

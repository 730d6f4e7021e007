// The fifth boss in a running stage over the demo data: the stage-play
// scene builds its task tree, the test's event script spawns the boss and
// its table minions through the spawn kinds as the game's own wiring
// installs them, and the test types at them by marking their targets as
// the word-box manager does.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "app/models/model_banks.h"
#include "app/pause/game_state_stack.h"
#include "app/pause/pause_textures.h"
#include "app/scenes/game_globals.h"
#include "app/scenes/scene_machine.h"
#include "boss/boss5/boss5_komono.h"
#include "boss/boss5/boss5_komono_link.h"
#include "boss/boss5/boss5_sounds.h"
#include "boss/boss5/boss5_task.h"
#include "boss/boss5/boss5_wordbox.h"
#include "boss/boss_stage_fixture.h"
#include "enemy/enemy_ctrl_master.h"
#include "engine/load_queue.h"
#include "engine/call_trace.h"
#include "engine/task_state.h"
#include "game/scenes/scene_machine.h"
#include "game/wiring/boss_wiring.h"
#include "game/wiring/enemy_wiring.h"
#include "gamestate/credits.h"
#include "gamestate/game_record.h"
#include "gamestate/game_vars.h"
#include "gamestate/player_slot.h"
#include "gamestate/stage_number.h"
#include "platform/log.h"
#include "stage/camera/camera_task.h"
#include "stage/enemy_counts.h"
#include "stage/event/event_interpreter.h"
#include "stage/event/event_script_state.h"
#include "stage/event/spawn_table.h"
#include "stage/play/stage_build.h"
#include "stage/player/player_services.h"
#include "stage/side_record.h"
#include "stage/stage_play_globals.h"
#include "stage_script_compiler.h"
#include "support/temp_folder.h"
#include "typing/play_sides.h"
#include "typing/typing_judge.h"
#include "typing/word_box_commands.h"
#include "world/camera_point.h"

namespace kwal {
namespace {

// Runs the fifth boss inside a real stage 18, driving it one frame at a time and checking what
// each frame leaves behind. Start splices spawn lines into the script, enters the stage and stops
// at the script's wait; FightingBoss goes on from there through the entrance into the summon
// attack. A test then raises hit bits or writes fight fields by hand, calls Frame, and reads the
// boss's behaviour bits, the shared fight state, the recorded sounds and the log. Hits have to be
// raised before the Frame that is to consume them. Tests that loop over whole fights end each case
// with KillStageTasks and clear the sounds, so the counts stay per case.
constexpr int kBossStage = 18;

// SPAWNS and MODE are placeholders that Start replaces before the script is compiled. The script
// number has to match kBossStage. In the boss record the first byte is the spawn kind, the middle
// word of the u16 row is the start mode, and the floats are the position, so the boss is expected
// at height 60.
constexpr char kScript[] = R"(
script 18 0 0
  EVENT_InitScene
  EVENT_ENTRYK3DO 33
  EVENT_ENTRYMOT 128
  EVENT_ENTRYMOT 129
  EVENT_ENTRYMOT 130
  EVENT_ENTRYMOT 131
  EVENT_FLUSHDATA
  EVENT_CCTB 0 112 0 0 60 110 0 60 0
  EVENT_CHGSM 1
  EVENT_WAIT_FLUSHDATA
SPAWNS
  EVENT_WAIT

data boss
  u8 6 33
  u16 0 MODE 0
  f32 0 60 0
data minion
  u8 25 0
  u16 0 0 0
  f32 0 15 -80
data blast
  u8 27 0
  u16 0 0 0
  f32 0 15 -80
)";

// Kept at file scope so that the free function NoteSound can reach it. SetUp empties it, and tests
// that run several cases empty it again between them, because SoundCount counts the whole list.
std::vector<std::string> g_sounds;
// What RideCamera reports to the game. It keeps its value from one test to the next, so a test
// that installs RideCamera calls RideTo before its next Frame.
CameraPathProgress g_ride;
// Stores its own copy of the name, so the list does not depend on how long the caller's text
// lives.
void NoteSound(std::string_view name) { g_sounds.emplace_back(name); }

class Boss5StageTest : public testing::BossStageTest {
 protected:
  void SetUp() override {
    BossStageTest::SetUp();
    // A failed ASSERT in the base SetUp only returns from that function. Without this check the
    // set-up would carry on over a stage environment that was not built.
    if (HasFatalFailure()) return;
    g_sounds.clear();
    SetBoss5SoundSink(&NoteSound);
  }

  void TearDown() override {
    // Both hooks come off before the base tears the stage down, so sounds of the teardown are not
    // recorded. The camera source is cleared here too because the entrance, ride and finale tests
    // install it and leave it in place.
    SetBoss5SoundSink(nullptr);
    SetCameraPathProgressSource(nullptr);
    BossStageTest::TearDown();
  }

  // Runs the stage until its script halts, with the spawn lines given.
  void Start(const std::string& spawns, int mode = 1) {
    std::string script = kScript;
    // The 6 and the 4 below are the lengths of the placeholder words and must change with them.
    // MODE is searched for after the spawn lines are in, so a spawn line containing that word
    // would be replaced instead of the boss's start mode.
    script.replace(script.find("SPAWNS"), 6, spawns);
    script.replace(script.find("MODE"), 4, std::to_string(mode));
    // A failed ASSERT here leaves Start but not the test that called it. Callers therefore check
    // the boss or minion pointer for null before they use it.
    ASSERT_TRUE(EnterStage(script, kBossStage));
    ASSERT_TRUE(RunUntilTheScriptWaits());
  }

  // The camera of the entrance's ride: path 139, then the end of 141.
  static CameraPathProgress RideCamera() { return g_ride; }
  static void RideTo(std::int32_t path, float time) { g_ride = {path, time, 1.0f}; }

  // The boss past its entrance, its guard open as the summon attack begins.
  Boss5Task* FightingBoss(int selector = 0) {
    // Returns null when the stage did not produce a boss. It does not itself check that the
    // entrance ended, so a test that depends on the attack asserts the pattern.
    Start("  EVENT_ENTB @boss\n");
    Boss5Task* boss = GetCurrentBoss5();
    if (boss == nullptr) return nullptr;
    SetCameraPathProgressSource(&RideCamera);
    RideTo(139, 0.0f);
    Frame();
    RideTo(141, 200.0f);
    // Path 141 at time 200 is the point that ends the entrance, but the boss moves through its
    // entrance steps over several frames. The limit of four keeps a boss stuck in the entrance
    // from hanging the test.
    for (int frame = 0; frame < 4 && boss->pattern == kBoss5Entrance; ++frame) Frame();
    SetCameraPathProgressSource(nullptr);
    // The ride ends at the arena's watch point, 250 before the boss.
    SetCameraPos(Vec3{0.0f, 0.0f, 0.0f});
    // One frame of the summon attack runs here with the camera at the origin, so a test that
    // records the attack's steps joins it after its first frame.
    Frame();
    SetSides(selector);
    return boss;
  }

  // Sets the play style and the number of playing sides together so that they agree:
  // kBothSidesPlay gives 2 sides, any other selector gives 1.
  static void SetSides(int selector) {
    GetSideGlobals().play_style = selector;
    GetSideGlobals().playing_side_count = static_cast<std::int16_t>(selector == kBothSidesPlay ? 2 : 1);
  }

  // A completed word on the boss's own box, as the word-box manager marks it.
  static void TypeBossWord(Boss5Task& boss, int side = 0) {
    // The side's bit says who typed the word, and kColliHitWaits marks it as not yet taken. The
    // mark serves one hit, so a test that wants a second one calls this again after the Frame.
    boss.ColliObjTask::flags |= (side == 0 ? kColliHitBySide0 : kColliHitBySide1) | kColliHitWaits;
    boss.hit_state = 1;
    boss.hit_value = 1;
  }

  // A zoom minion of the holding boss (no attack of its own counts minions)
  // launched and on its way to the camera (step 3); null when it never got
  // there.
  Boss5KomonoTask* LaunchedZoomMinion(Boss5Task* boss) {
    // With no pattern function the boss makes no minions of its own, so live_minions and the
    // sounds come only from the minion made here.
    boss->pattern_function = nullptr;
    // Static because a local class cannot use the automatic variables of the function around it,
    // and Make has to hand its result back through something.
    static Boss5KomonoTask* zoom = nullptr;
    struct Maker {
      static void Make() { zoom = CreateBoss5Komono(kKomonoZoom, Vec3{0.0f, 0.0f, 0.0f}); }
      static void Idle() {}
    };
    // The static outlives the call. Without the reset, a second call whose Make never ran would
    // return the minion of the first one.
    zoom = nullptr;
    Boss5FightState& fight = GetBoss5FightState();
    fight.live_minions = 1;
    AddState(boss, &Maker::Make, 0x2, "&Boss5StageTest::Make");
    Frame();
    // Swaps the state's function for an empty one after a single frame; otherwise Make would
    // create another minion on every frame that follows.
    SetStateByName(boss, &Maker::Idle, "&Boss5StageTest::Make");
    if (zoom == nullptr) return nullptr;
    fight.window = 1;
    // The loop stops at step 3 or beyond, and the return accepts exactly 3. A minion that jumped
    // past the launch, or was still waiting after 2000 frames, is reported as null.
    for (int frame = 0; frame < 2000 && zoom->step < 3; ++frame) Frame();
    return zoom->step == 3 ? zoom : nullptr;
  }

  static int SoundCount(std::string_view name) {
    int count = 0;
    for (const std::string& sound : g_sounds) count += sound == name ? 1 : 0;
    return count;
  }
};

TEST_F(Boss5StageTest, SpawnKind6PlacesTheBossWithItsRotorBodyAndCounters) {
  Start("  EVENT_ENTB @boss\n");
  Boss5Task* boss = GetCurrentBoss5();
  ASSERT_NE(boss, nullptr);
  EXPECT_EQ(LogCount("is a stand-in; nothing spawned"), 0);
  EXPECT_EQ(boss->start_mode, 1);
  EXPECT_FLOAT_EQ(boss->life, 1600.0f);
  EXPECT_FLOAT_EQ(boss->guard, 150.0f);
  EXPECT_FLOAT_EQ(boss->position.y, 60.0f);
  EXPECT_EQ(boss->angle_y, 0x8000);
  EXPECT_EQ(GetLiveTargetCount(), 1);
  EXPECT_EQ(GetActiveEnemyCount(), 1);
  EXPECT_EQ(GetBoss5FightState().boss, boss);
  // The rotor body rides with it.
  EXPECT_EQ(LogCount("boss 5: companion of kind 0"), 1);
  // The names and priorities are compared in list order, so the test fixes the sequence
  // preparation, control, follow-up as well as the presence of the states. The null check in the
  // loop comes before each read because a shorter list would otherwise be dereferenced past its
  // end.
  const char* names[] = {"&Boss5Task::PreCtrl", "&Boss5Task::Ctrl", "&Boss5Task::PostCtrl"};
  const std::int32_t priorities[] = {0x1, 0x10004, 0x20001};
  const TaskState* state = boss->task_node.first_state;
  for (int i = 0; i < 3; ++i) {
    ASSERT_NE(state, nullptr);
    EXPECT_STREQ(state->name, names[i]);
    EXPECT_EQ(state->priority, priorities[i]);
    state = state->next;
  }
}

// Start writes 3 into the boss record in place of MODE. The fallback has to change the stored mode
// itself, and the log has to mention it once. No camera source is installed, so the boss stays in
// the entrance with its hold bit set.
TEST_F(Boss5StageTest, AnUnknownStartModeStartsAsModeOne) {
  Start("  EVENT_ENTB @boss\n", 3);
  Boss5Task* boss = GetCurrentBoss5();
  ASSERT_NE(boss, nullptr);
  EXPECT_EQ(boss->start_mode, 1);
  EXPECT_EQ(LogCount("start mode 3 is unknown"), 1);
  // Mode 1: the entrance, waiting for the camera's ride in.
  Frame();
  Frame();
  EXPECT_EQ(boss->pattern, kBoss5Entrance);
  EXPECT_NE(boss->behaviour & kBoss5Hold, 0u);
}

TEST_F(Boss5StageTest, DeflectedHitsLeaveLifeAndGuard) {
  Boss5Task* boss = FightingBoss();
  ASSERT_NE(boss, nullptr);
  struct Case {
    const char* why;
    bool invulnerable;
    int cooldown;
  };
  const Case cases[] = {{"invulnerable", true, 0}, {"cooling down", false, 5}};
  for (const Case& c : cases) {
    g_sounds.clear();
    // Both cases share one boss, so each writes both conditions: the first has the invulnerable
    // bit with cooldown 0, the second clears that bit and sets cooldown 5. That way only one cause
    // can turn the hit away in each case.
    boss->behaviour =
        c.invulnerable ? (boss->behaviour | kBoss5Invulnerable) : (boss->behaviour & ~kBoss5Invulnerable);
    boss->hit_cooldown = c.cooldown;
    boss->ColliObjTask::flags |= kColliHitBySide0 | kColliHitWaits;
    const float guard = boss->guard;
    Frame();
    EXPECT_FLOAT_EQ(boss->life, 1600.0f) << c.why;
    EXPECT_FLOAT_EQ(boss->guard, guard) << c.why;
    EXPECT_EQ(SoundCount("lsbs_shot9"), 1) << c.why;
    EXPECT_NE(boss->behaviour & kBoss5DeflectGlow, 0u) << c.why;
    EXPECT_EQ(boss->behaviour & kBoss5Downed, 0u) << c.why;
  }
}

// Each case starts a fresh stage, since the life, rank and sound counts are measured from a boss
// that has not been hit.
TEST_F(Boss5StageTest, ATypedWordBreaksTheGuardDownsTheBossAndCutsLifeOncePerSide) {
  struct Case {
    int selector;
    float life;
  };
  // Only side 0 types in both cases. With both sides in play that one word still costs two shares,
  // 1600 - 268.33 = 1331.67 against 1465.83 for one side, and raises the rank by 2 instead of 1.
  const Case cases[] = {{0, 1600.0f - 134.16667f}, {kBothSidesPlay, 1600.0f - 2 * 134.16667f}};
  for (const Case& c : cases) {
    Boss5Task* boss = FightingBoss(c.selector);
    ASSERT_NE(boss, nullptr);
    ASSERT_EQ(boss->pattern, kBoss5Summon);
    const int rank = GetBoss5FightState().rank;
    TypeBossWord(*boss);
    Frame();
    EXPECT_NEAR(boss->life, c.life, 0.01f) << c.selector;
    EXPECT_FLOAT_EQ(boss->guard, 0.0f);
    EXPECT_NE(boss->behaviour & kBoss5Downed, 0u);
    EXPECT_EQ(boss->behaviour & kBoss5GuardOpen, 0u);
    EXPECT_EQ(GetBoss5FightState().rank, rank + (c.selector == kBothSidesPlay ? 2 : 1));
    // The breaking guard and the damage are each heard once, even when the life was cut twice.
    EXPECT_EQ(SoundCount("glass1"), 1);
    EXPECT_EQ(SoundCount("las_dmgs01"), 1);
    KillStageTasks();
    g_sounds.clear();
  }
}

TEST_F(Boss5StageTest, LifeCutsPerPattern) {
  struct Case {
    int pattern;
    float cut;
  };
  // The cut depends on the pattern that is running when the word lands. The tolerance of 0.01
  // below is tight enough to tell the zoom's 134.0 from the 134.16667 of the orbit and the ram.
  const Case cases[] = {{kBoss5Orbit, 134.16667f},
                        {kBoss5Ram, 134.16667f},
                        {kBoss5Zoom, 134.0f},
                        {kBoss5Barrage, 100.75f},
                        {kBoss5Roulette, 0.0f}};
  for (const Case& c : cases) {
    Boss5Task* boss = FightingBoss();
    ASSERT_NE(boss, nullptr);
    // The pattern gets one frame of its own before the word is typed, so the hit meets a running
    // attack and not one that was only just selected.
    boss->SetPattern(c.pattern);
    Frame();
    TypeBossWord(*boss);
    if (c.pattern == kBoss5Roulette) boss->ColliObjTask::flags |= kColliHitBySide0 | kColliHitWaits;
    Frame();
    EXPECT_NEAR(boss->life, 1600.0f - c.cut, 0.01f) << c.pattern;
    if (c.pattern == kBoss5Roulette) {
      // The roulette's hits are weak: they empty the guard but down nobody.
      EXPECT_EQ(boss->behaviour & kBoss5Downed, 0u);
      EXPECT_FLOAT_EQ(boss->guard, 0.0f);
    }
    KillStageTasks();
  }
}

// The first word has already taken the guard to 0, and the downed state must not act as
// protection: the second word costs the same 134.17 and leaves 1331.67.
TEST_F(Boss5StageTest, ASecondHitWhileDownedStillCutsLife) {
  Boss5Task* boss = FightingBoss();
  ASSERT_NE(boss, nullptr);
  TypeBossWord(*boss);
  Frame();
  ASSERT_NE(boss->behaviour & kBoss5Downed, 0u);
  const float after_first = boss->life;
  TypeBossWord(*boss);
  Frame();
  EXPECT_NEAR(boss->life, after_first - 134.16667f, 0.01f);
}

TEST_F(Boss5StageTest, AForwardedMinionHitCountsAndMarksTheBrokenGuard) {
  Boss5Task* boss = FightingBoss();
  ASSERT_NE(boss, nullptr);
  Boss5FightState& fight = GetBoss5FightState();
  // This is what a minion leaves for the boss when it passes a word on: the side's bit and the
  // pending bit. The boss consumes the low three bits within the frame and raises
  // kForwardedBrokeGuard in the same field as its answer, so the field is both request and reply.
  fight.forwarded_hits = kForwardedSide0 | kForwardedPending;
  Frame();
  EXPECT_NEAR(boss->life, 1600.0f - 134.16667f, 0.01f);
  EXPECT_NE(boss->behaviour & kBoss5Downed, 0u);
  EXPECT_EQ(fight.forwarded_hits & 0x7u, 0u);
  EXPECT_NE(fight.forwarded_hits & kForwardedBrokeGuard, 0u);
  // A forwarded hit plays no shot of its own.
  EXPECT_EQ(SoundCount("lsbs_shot1"), 0);
}

TEST_F(Boss5StageTest, AForwardedHitThatEmptiesTheLifeStartsTheDefeatInTheSameFrame) {
  Boss5Task* boss = FightingBoss();
  ASSERT_NE(boss, nullptr);
  // Less than one share of 134.17, so the hit would go to -84.17 if life were not stopped at 0.
  boss->life = 50.0f;
  // Confirmed as 1 first, so the 0 read after the hit must come from the defeat.
  EXPECT_EQ(GetStagePlayGlobals().damage_enabled, 1) << "from the stage start";
  GetBoss5FightState().forwarded_hits = kForwardedSide0 | kForwardedPending;
  Frame();
  EXPECT_FLOAT_EQ(boss->life, 0.0f);
  EXPECT_EQ(boss->pattern, kBoss5Defeat);
  EXPECT_NE(boss->behaviour & kBoss5Defeated, 0u);
  EXPECT_NE(boss->behaviour & kBoss5Invulnerable, 0u);
  // The shots and minions still about hurt nobody through the fall.
  EXPECT_EQ(GetStagePlayGlobals().damage_enabled, 0);
  // With the invincible frames gone CanTakeDamage holds, so the 0 returned by DamagePlayer shows
  // that the stage's damage switch stopped the damage, not the player's own protection.
  GetSideRecord(0).invincible_frames = 0;
  ASSERT_TRUE(CanTakeDamage(0));
  EXPECT_EQ(DamagePlayer(0, 0, 0), 0);
  // The first finishing set is up once the defeat's flash has run.
  for (int frame = 0; frame < 70 && GetBoss5FightState().live_finish_boxes == 0; ++frame) Frame();
  EXPECT_EQ(GetBoss5FightState().live_finish_boxes, 4);
}

TEST_F(Boss5StageTest, TheDownEndsAndTheSchedulerPicksTheRoulette) {
  Boss5Task* boss = FightingBoss();
  ASSERT_NE(boss, nullptr);
  TypeBossWord(*boss);
  Frame();
  ASSERT_NE(boss->behaviour & kBoss5Downed, 0u);
  // The down has to end by itself. The 200 frames are only a limit, and the check after the loop
  // tells a finished down from one that ran out of frames.
  for (int frame = 0; frame < 200 && (boss->behaviour & kBoss5Downed) != 0; ++frame) Frame();
  EXPECT_EQ(boss->behaviour & kBoss5Downed, 0u);
  EXPECT_EQ(boss->pattern, kBoss5Roulette);
  EXPECT_EQ(boss->previous_pattern, kBoss5Summon);
}

TEST_F(Boss5StageTest, FinishingSetsCountOnceEvenWhenTwoBoxesAreTypedInOneFrame) {
  Boss5Task* boss = FightingBoss();
  ASSERT_NE(boss, nullptr);
  boss->life = 1.0f;
  TypeBossWord(*boss);
  Frame();
  ASSERT_EQ(boss->pattern, kBoss5Defeat);
  Boss5FightState& fight = GetBoss5FightState();
  for (int frame = 0; frame < 70 && fight.live_finish_boxes == 0; ++frame) Frame();
  for (int set = 0; set < kBoss5FinishSets; ++set) {
    // From the second round on, this also requires that the two frames of the round before have
    // already put up the next four boxes.
    ASSERT_EQ(fight.live_finish_boxes, 4) << set;
    int typed = 0;
    // The fight state holds the boxes as plain tasks, so the cast both reaches the hit fields and
    // proves that a finishing box sits in each of the slots.
    for (SystemTask2* task : fight.finish_boxes) {
      auto* box = dynamic_cast<Boss5WordboxTask2*>(task);
      ASSERT_NE(box, nullptr);
      if (typed++ < 2) {
        box->flags |= kColliHitBySide0 | kColliHitWaits;
        box->hit_state = 1;
      }
    }
    Frame();
    Frame();
    // Two of the four boxes were hit in the same frame, yet the count has to grow by one. Counting
    // boxes instead of sets would reach 2 after the first round.
    EXPECT_EQ(fight.sets_done, set + 1);
  }
  // The fourth set done, the boss rises, leaves the counters and waits for
  // its finale's camera.
  for (int frame = 0; frame < 400 && boss->pattern == kBoss5Defeat; ++frame) Frame();
  EXPECT_EQ(boss->pattern, kBoss5Finale);
  EXPECT_EQ(GetActiveEnemyCount(), 0);
  EXPECT_EQ(GetLiveTargetCount(), 0);
}

// Boxes 2 and 4 are both hit before the same frame, so the order in which the boxes run decides.
// Box 2 was made earlier and its genre has to win; box 4 must not overwrite the choice.
TEST_F(Boss5StageTest, TheGenreRaceGoesToTheFirstBoxThatRuns) {
  Start("  EVENT_ENTB @boss\n");
  Boss5Task* boss = GetCurrentBoss5();
  ASSERT_NE(boss, nullptr);
  // The genre boxes are made by the boss's own turn, as the roulette does.
  Boss5FightState& fight = GetBoss5FightState();
  struct Maker {
    static void Make() {
      Boss5FightState& f = GetBoss5FightState();
      for (int i = 0; i < kBoss5GenreBoxCount; ++i)
        f.genre_boxes[static_cast<std::size_t>(i)] = CreateBoss5Wordbox(i);
    }
    static void Idle() {}
  };
  AddState(boss, &Maker::Make, 0x2, "&Boss5StageTest::Make");
  Frame();
  SetStateByName(boss, &Maker::Idle, "&Boss5StageTest::Make");
  auto* first = dynamic_cast<Boss5WordboxTask*>(fight.genre_boxes[2]);
  auto* second = dynamic_cast<Boss5WordboxTask*>(fight.genre_boxes[4]);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  // Read before the frame, because the choice makes the boxes go away and this pointer must not be
  // used afterwards.
  const std::int32_t genre_first = GetWordBoxWordGenre(first->word_box_id);
  for (Boss5WordboxTask* box : {first, second}) {
    box->flags |= kColliHitBySide0 | kColliHitWaits;
    box->hit_state = 1;
  }
  Frame();
  EXPECT_EQ(fight.genre_chosen, 1);
  EXPECT_EQ(fight.chosen_genre, genre_first);
  Frame();
  // The choice clears the whole array one frame later, the boxes nobody typed at included.
  for (SystemTask2* task : fight.genre_boxes) EXPECT_EQ(task, nullptr);
}

// Eighteen spawns run: seventeen minions and then a blast. The seventeenth minion is refused with
// one log line. The blast adds no second refusal and does not raise the enemy count, so it uses no
// slot of the table.
TEST_F(Boss5StageTest, TheMinionTableTakesSixteenAndRefusesTheSeventeenth) {
  std::string spawns;
  for (int i = 0; i < 17; ++i) spawns += "  EVENT_ENTB @minion\n";
  spawns += "  EVENT_ENTB @blast\n";
  Start(spawns);
  EXPECT_EQ(Boss5KomonoCount(), 16);
  EXPECT_EQ(GetActiveEnemyCount(), 16);
  EXPECT_EQ(LogCount("the minion table is full"), 1);
  EXPECT_EQ(LogCount("is a stand-in; nothing spawned"), 0);
  for (int slot = 0; slot < kKomonoSlotCount; ++slot) {
    ASSERT_NE(Boss5KomonoGetObject(slot), nullptr);
    // The minion's own slot number and its place in the table must agree, because the lookups by
    // slot rely on that.
    EXPECT_EQ(Boss5KomonoGetObject(slot)->slot, slot);
    EXPECT_GE(Boss5KomonoGetBoxId(slot), 0);
    ASSERT_NE(Boss5KomonoGetLink(slot), nullptr);
    EXPECT_NE(Boss5KomonoGetLink(slot)->text[0], 0) << "the minion's word";
  }
  // Numbers just below and just above the table give null instead of reading outside it.
  EXPECT_EQ(Boss5KomonoGetLink(-1), nullptr);
  EXPECT_EQ(Boss5KomonoGetLink(kKomonoSlotCount), nullptr);
}

TEST_F(Boss5StageTest, KillEndsAMinionSilentlyAndKillAllBlowsThemAllUp) {
  std::string spawns;
  for (int i = 0; i < 3; ++i) spawns += "  EVENT_ENTB @minion\n";
  Start(spawns);
  ASSERT_EQ(Boss5KomonoCount(), 3);
  // The slot is free as soon as the call returns, before any frame runs. Slots 0 and 2 are left
  // standing, and the enemy count is checked only after the next frame.
  Boss5KomonoKill(1);
  EXPECT_EQ(Boss5KomonoGetObject(1), nullptr);
  Frame();
  EXPECT_EQ(SoundCount("tama_koware"), 0);
  EXPECT_EQ(GetActiveEnemyCount(), 2);
  // The table is empty at once, while the two explosions are heard in the frame that follows. That
  // is why the count is checked before Frame and the sounds after it.
  Boss5KomonoKillAll();
  EXPECT_EQ(Boss5KomonoCount(), 0);
  Frame();
  EXPECT_EQ(SoundCount("tama_koware"), 2);
  EXPECT_EQ(GetActiveEnemyCount(), 0);
  // The lookups on an emptied slot answer false, -1 and null, so callers can ask about a slot
  // without first checking that it is in use.
  EXPECT_FALSE(Boss5KomonoShowBox(0, true));
  EXPECT_EQ(Boss5KomonoGetBoxId(0), -1);
  EXPECT_EQ(Boss5KomonoGetLink(0), nullptr);
}

// The modes' end of every enemy (the boss battle's, the word quiz's, the
// drills' and the tutorial's) ends the fifth boss's minions with them.
TEST_F(Boss5StageTest, KillingEveryEnemyBlowsUpTheMinionsToo) {
  std::string spawns;
  for (int i = 0; i < 3; ++i) spawns += "  EVENT_ENTB @minion\n";
  Start(spawns);
  ASSERT_EQ(Boss5KomonoCount(), 3);
  KillAllEnemies();
  EXPECT_EQ(Boss5KomonoCount(), 0);
  Frame();
  EXPECT_EQ(SoundCount("tama_koware"), 3);
  EXPECT_EQ(GetActiveEnemyCount(), 0);
}

TEST_F(Boss5StageTest, ATypedTableMinionExplodesAndFreesItsSlot) {
  Start("  EVENT_ENTB @minion\n");
  Boss5KomonoTask* minion = Boss5KomonoGetObject(0);
  ASSERT_NE(minion, nullptr);
  // This test does not go through FightingBoss, so the play style and side count have to be set
  // here before the word is typed.
  SetSides(0);
  minion->ColliObjTask::flags |= kColliHitBySide0 | kColliHitWaits;
  minion->hit_value = 1;
  Frame();
  EXPECT_EQ(Boss5KomonoGetObject(0), nullptr);
  EXPECT_EQ(SoundCount("tama_koware"), 1);
  EXPECT_EQ(GetStagePlayGlobals().quake_level > 0, true);
}

TEST_F(Boss5StageTest, AHomingShotCannotBeHitBeforeItsCountdownRunsOut) {
  Boss5Task* boss = FightingBoss();
  ASSERT_NE(boss, nullptr);
  // The boss holds still, so that no attack of its own counts minions.
  boss->pattern_function = nullptr;
  static Boss5KomonoTask* shot = nullptr;
  struct Maker {
    static void Make() { shot = CreateBoss5Komono(kKomonoShot, Vec3{0.0f, 0.0f, -250.0f}); }
    static void Idle() {}
  };
  shot = nullptr;
  AddState(boss, &Maker::Make, 0x2, "&Boss5StageTest::Make");
  Frame();
  SetStateByName(boss, &Maker::Idle, "&Boss5StageTest::Make");
  ASSERT_NE(shot, nullptr);
  GetBoss5FightState().window = 1;
  for (int frame = 0; frame < 40 && shot->step != 3; ++frame) Frame();
  ASSERT_EQ(shot->step, 3);
  // The countdown is 60 frames less the shot's speed (16 at rank 0).
  EXPECT_EQ(shot->step_countdown, 60 - 16);
  // A word typed during the countdown must be ignored: the shot keeps its one hit point and makes
  // no sound. The bits are raised again once the countdown is at 0, and that second word destroys
  // it.
  shot->ColliObjTask::flags |= kColliHitBySide0 | kColliHitWaits;
  Frame();
  EXPECT_EQ(shot->hit_points, 1);
  EXPECT_EQ(SoundCount("tama_koware"), 0);
  while (shot->step_countdown > 0) Frame();
  // Read after the wait, so that the difference of one point below is due to the destroyed shot
  // alone.
  const float guard = boss->guard;
  shot->ColliObjTask::flags |= kColliHitBySide0 | kColliHitWaits;
  Frame();
  EXPECT_EQ(SoundCount("tama_koware"), 1);
  EXPECT_FLOAT_EQ(boss->guard, guard - 1.0f);
}

TEST_F(Boss5StageTest, TheBeamEndsWhenAForwardedHitBreaksTheGuardOrTheMinionsAreSignalled) {
  struct Case {
    const char* why;
    bool break_guard;
  };
  const Case cases[] = {{"the guard broke", true}, {"the minions were signalled", false}};
  for (const Case& c : cases) {
    Boss5Task* boss = FightingBoss();
    ASSERT_NE(boss, nullptr);
    static Boss5KomonoTask* beam = nullptr;
    struct Maker {
      static void Make() { beam = CreateBoss5Komono(kKomonoBeam, Vec3{10.0f, 0.0f, 0.0f}); }
      static void Idle() {}
    };
    beam = nullptr;
    AddState(boss, &Maker::Make, 0x2, "&Boss5StageTest::Make");
    Frame();
    SetStateByName(boss, &Maker::Idle, "&Boss5StageTest::Make");
    ASSERT_NE(beam, nullptr);
    Boss5FightState& fight = GetBoss5FightState();
    EXPECT_EQ(fight.beam_active, 1) << c.why;
    for (int frame = 0; frame < 20 && beam->step != 2; ++frame) Frame();
    ASSERT_EQ(beam->step, 2) << c.why;
    EXPECT_EQ(SoundCount("engy_chrg_02"), 1) << c.why;
    if (c.break_guard) {
      // A typed hit on the beam is forwarded to the boss, whose open guard breaks.
      beam->ColliObjTask::flags |= kColliHitBySide0 | kColliHitWaits;
      Frame();  // the beam forwards the hit
      Frame();  // the boss takes it
      EXPECT_NE(boss->behaviour & kBoss5Downed, 0u) << c.why;
    } else {
      // The second way to end the beam: the boss raises its signal bit and no hit is involved, so
      // its guard stays whole.
      boss->behaviour |= kBoss5MinionSignal;
    }
    for (int frame = 0; frame < 4 && beam->step < 10; ++frame) Frame();
    EXPECT_GE(beam->step, 10) << c.why;
    for (int frame = 0; frame < 70 && fight.beam_active != 0; ++frame) Frame();
    EXPECT_EQ(fight.beam_active, 0) << c.why;
    // The end of the beam accounts for one glass sound in both cases. The broken guard adds its
    // own, which makes 2 when the hit was forwarded and 1 when the minions were only signalled.
    EXPECT_EQ(SoundCount("glass1"), c.break_guard ? 2 : 1) << c.why;
    KillStageTasks();
    g_sounds.clear();
  }
}

TEST_F(Boss5StageTest, BarrageMinionsWithAnEvenOrdinalLeaveBeforeTheyAttack) {
  Boss5Task* boss = FightingBoss();
  ASSERT_NE(boss, nullptr);
  // The boss holds still, so that no attack of its own counts minions.
  boss->pattern_function = nullptr;
  struct Maker {
    static void Make() {
      CreateBoss5Komono(kKomonoBarrage, Vec3{0.0f, 0.0f, 0.0f});
      CreateBoss5Komono(kKomonoBarrage, Vec3{1.0f, 0.0f, 0.0f});
    }
    static void Idle() {}
  };
  Boss5FightState& fight = GetBoss5FightState();
  // Written by hand to match the two minions made below, since the held boss does not count them.
  // Both have to take themselves off again, the one that leaves early as well as the one that
  // strikes.
  fight.live_minions = 2;
  AddState(boss, &Maker::Make, 0x2, "&Boss5StageTest::Make");
  Frame();
  SetStateByName(boss, &Maker::Idle, "&Boss5StageTest::Make");
  fight.window = 1;
  for (int frame = 0; frame < 600 && fight.live_minions > 0; ++frame) Frame();
  EXPECT_EQ(fight.live_minions, 0);
  EXPECT_EQ(LogCount("boss 5: companion of kind 62"), 2);
  // Only the odd one came on to the players and struck.
  EXPECT_EQ(SoundCount("thunder_07"), 1);
  EXPECT_EQ(SoundCount("thunder_06"), 1);
  EXPECT_EQ(fight.minion_struck, 1);
  EXPECT_EQ(fight.look_lock, 1);
}

TEST_F(Boss5StageTest, ZoomMinionsLaunchAtTheCameraAndATypedOneLowersTheGuard) {
  Boss5Task* boss = FightingBoss();
  ASSERT_NE(boss, nullptr);
  Boss5KomonoTask* zoom = LaunchedZoomMinion(boss);
  ASSERT_NE(zoom, nullptr);
  Boss5FightState& fight = GetBoss5FightState();
  EXPECT_EQ(SoundCount("lsbs_shot10"), 1);
  const float guard = boss->guard;
  zoom->ColliObjTask::flags |= kColliHitBySide0 | kColliHitWaits;
  Frame();
  EXPECT_FLOAT_EQ(boss->guard, guard - 1.0f);
  EXPECT_EQ(SoundCount("tama_koware"), 1);
  // LaunchedZoomMinion set the count to 1, so 0 means that the typed minion took itself off.
  EXPECT_EQ(fight.live_minions, 0);
}

// The word that takes the guard's last point reaches the boss as its hit of
// the wave: the zoom attack's share of life goes and the guard breaks; a
// word that leaves guard points forwards nothing.
TEST_F(Boss5StageTest, TheZoomMinionThatEmptiesTheGuardForwardsItsHit) {
  Boss5Task* boss = FightingBoss();
  ASSERT_NE(boss, nullptr);
  // With 2 points the word leaves 1, and neither the life nor the downed bit changes. With 1 point
  // it leaves 0, so the hit is passed on, 134 life goes and the boss is downed.
  const struct {
    float guard;
    bool forwards;
  } kCases[] = {{2.0f, false}, {1.0f, true}};
  for (const auto& c : kCases) {
    Boss5KomonoTask* zoom = LaunchedZoomMinion(boss);
    ASSERT_NE(zoom, nullptr);
    // Written straight into the field: the boss stays held without a pattern function, yet the hit
    // is charged at the zoom's rate of 134.0 and not the summon's 134.16667.
    boss->pattern = kBoss5Zoom;
    // An invulnerable or cooling boss would deflect the forwarded hit, so each case clears both
    // conditions and opens the guard again.
    boss->behaviour = (boss->behaviour & ~(kBoss5Invulnerable | kBoss5Downed)) | kBoss5GuardOpen;
    boss->hit_cooldown = 0;
    boss->guard = c.guard;
    const float life = boss->life;
    zoom->ColliObjTask::flags |= kColliHitBySide0 | kColliHitWaits;
    // Two frames, because the minion takes the word in the first and the boss may only see the
    // forwarded hit in the second.
    Frame();
    Frame();
    EXPECT_NEAR(boss->life, c.forwards ? life - 134.0f : life, 0.01f) << c.guard;
    EXPECT_EQ((boss->behaviour & kBoss5Downed) != 0, c.forwards) << c.guard;
    EXPECT_FLOAT_EQ(boss->guard, c.guard - 1.0f);
  }
}

// ----- The patterns, each on a scripted camera --------------------------------

TEST_F(Boss5StageTest, TheEntranceFollowsTheRideInAndOpensTheGuard) {
  Start("  EVENT_ENTB @boss\n");
  Boss5Task* boss = GetCurrentBoss5();
  ASSERT_NE(boss, nullptr);
  SetCameraPathProgressSource(&RideCamera);
  struct Step {
    std::int32_t path;
    float time;
    int step;  // the entrance's step after the frame
  };
  // The boss stage skips the ride's effects: from path 139 straight to the
  // wait for path 141, whose time 200 starts the fight.
  const Step steps[] = {{0, 0.0f, 1}, {139, 1.0f, 3}, {140, 10.0f, 3}, {141, 10.0f, 4}, {141, 199.0f, 4}};
  // Path 0 leaves the boss waiting at step 1, path 139 takes it to 3, where path 140 holds it, and
  // path 141 takes it to 4. Time 199 still holds it there, just under the 200 that starts the
  // fight.
  for (const Step& s : steps) {
    RideTo(s.path, s.time);
    Frame();
    ASSERT_EQ(boss->pattern, kBoss5Entrance) << s.path << " " << s.time;
    EXPECT_EQ(boss->pattern_step, s.step) << s.path << " " << s.time;
  }
  // These two bits are already clear while the entrance pattern is still running, so they do not
  // mark the start of the fight.
  EXPECT_EQ(boss->behaviour & kBoss5BeforeRotor, 0u);
  EXPECT_EQ(boss->behaviour & kBoss5Hold, 0u);
  RideTo(141, 200.0f);
  Frame();
  Frame();
  EXPECT_EQ(boss->pattern, kBoss5Summon);
  EXPECT_NE(boss->behaviour & kBoss5GuardOpen, 0u);
  EXPECT_FLOAT_EQ(boss->position.z, -250.0f);
  EXPECT_EQ(LogCount("the entrance ends; the fight begins"), 1);
}

// On the ride down (path 140) debris falls once in 16 frames at full life,
// and a coin from the game's random draws lets half of those pieces crackle;
// from the path's time 970 on the debris falls silently.
TEST_F(Boss5StageTest, TheRideDownCracklesWithHalfOfTheDebrisUntilTime970) {
  Start("  EVENT_ENTB @boss\n");
  Boss5Task* boss = GetCurrentBoss5();
  ASSERT_NE(boss, nullptr);
  SetCameraPathProgressSource(&RideCamera);
  RideTo(139, 1.0f);
  Frame();
  constexpr int kFrames = 1600;
  RideTo(140, 10.0f);
  for (int frame = 0; frame < kFrames; ++frame) Frame();
  ASSERT_EQ(boss->pattern, kBoss5Entrance);
  const int crackles = SoundCount("arc_kuttuki");
  // About kFrames / 16 / 2 = 50.
  EXPECT_GT(crackles, 25);
  EXPECT_LT(crackles, 75);
  RideTo(140, 970.0f);
  for (int frame = 0; frame < kFrames; ++frame) Frame();
  // The same number of frames again, now from time 970 on. The count must stay exactly where it
  // was, since a single late crackle would raise it.
  EXPECT_EQ(SoundCount("arc_kuttuki"), crackles);
}

TEST_F(Boss5StageTest, TheSummonFliesInOpensItsGuardAndLaunchesFourShots) {
  Boss5Task* boss = FightingBoss();
  ASSERT_NE(boss, nullptr);
  std::vector<int> steps;
  Boss5FightState& fight = GetBoss5FightState();
  for (int frame = 0; frame < 400 && fight.minions_launched < 4; ++frame) {
    Frame();
    // Records a step only when it changes, so the list shows the route through the attack and not
    // how many frames each step took.
    if (steps.empty() || steps.back() != boss->pattern_step) steps.push_back(boss->pattern_step);
  }
  const std::vector<int> expected = {2, 3, 10, 11, 12};
  EXPECT_EQ(steps, expected);
  EXPECT_EQ(fight.minions_launched, 4);
  EXPECT_EQ(fight.live_minions, 4);
  EXPECT_EQ(SoundCount("lsbs_mov2"), 1);
  EXPECT_NE(boss->behaviour & kBoss5GuardOpen, 0u);
}

TEST_F(Boss5StageTest, TheRouletteSpinsStopsOnASectorAndSetsTheMood) {
  struct Case {
    float life;
    bool genre_boxes;
  };
  // A life of 700 is below half of 1600, and there the roulette must run the same steps without
  // putting up genre boxes.
  const Case cases[] = {{1600.0f, true}, {700.0f, false}};
  for (const Case& c : cases) {
    Boss5Task* boss = FightingBoss();
    ASSERT_NE(boss, nullptr);
    boss->life = c.life;
    boss->SetPattern(kBoss5Roulette);
    Boss5FightState& fight = GetBoss5FightState();
    std::vector<int> steps;
    int genre_boxes = 0;
    for (int frame = 0; frame < 3000 && boss->pattern == kBoss5Roulette; ++frame) {
      Frame();
      if (steps.empty() || steps.back() != boss->pattern_step) steps.push_back(boss->pattern_step);
      if (boss->pattern_step == 11) {
        // Counted afresh on each frame of step 11, so the value that remains is the one from the
        // step's last frame.
        genre_boxes = 0;
        for (SystemTask2* box : fight.genre_boxes) genre_boxes += box != nullptr ? 1 : 0;
      }
    }
    ASSERT_NE(boss->pattern, kBoss5Roulette) << c.life;
    const std::vector<int> expected = {4, 5, 6, 9, 10, 11, 12, 13, 14, 15, 16};
    std::vector<int> seen;
    for (int step : steps) {
      // The loop above also records the step on the frame that leaves the roulette, which can
      // already be the 0 of the next pattern. Zeros are dropped, and neighbours that become equal
      // are merged.
      if (step != 0 && (seen.empty() || seen.back() != step)) seen.push_back(step);
    }
    // The braking step may wait a frame to set the wheel down on a sector.
    seen.erase(std::unique(seen.begin(), seen.end()), seen.end());
    EXPECT_EQ(seen, expected) << c.life;
    EXPECT_EQ(genre_boxes, c.genre_boxes ? kBoss5GenreBoxCount : 0) << c.life;
    if (c.genre_boxes) {
      // The wheel stopped inside the chosen genre's window, on a whole sector.
      EXPECT_EQ(fight.genre_chosen, 1);
      EXPECT_EQ(LogCount("the roulette chooses genre"), 1);
    } else {
      EXPECT_EQ(fight.mood, 0);  // the second half's roulette always ends calm
    }
    EXPECT_EQ(SoundCount("rrte_stop_01"), 2) << c.life;
    KillStageTasks();
    // LogCount and SoundCount add up everything recorded so far, so both lists have to be emptied
    // before the next case.
    log_.clear();
    g_sounds.clear();
  }
}

TEST_F(Boss5StageTest, PanelsBreakInPairsAsTheBossLosesLife) {
  Boss5Task* boss = FightingBoss();
  ASSERT_NE(boss, nullptr);
  // A break picks a panel of 0 to 48 and breaks it with its twin 48 further
  // on. Panels 0 to 47 break only when picked, and panel 96 only with 48:
  // panel 48 is also panel 0's twin, so counting every broken panel would
  // count a pick of both 0 and 48 as three panels.
  auto breaks = [boss]() {
    // Starts with panel 96 and adds 0 to 47, which counts picks and not panels. Picks of 0 and 48
    // break panels 0, 48 and 96 and give 1 + 1 = 2; a pick of 48 alone gives 1 through panel 96.
    int n = boss->panel_broken[96];
    for (int k = 0; k < 48; ++k) n += boss->panel_broken[static_cast<std::size_t>(k)];
    return n;
  };
  EXPECT_EQ(breaks(), 0);
  // One 48th of the life is 33.33, so a cut of 134.17 covers 4.025 of them and only the four whole
  // ones break a pair.
  TypeBossWord(*boss);
  Frame();
  Frame();
  // 134.17 of 1600 is four 48ths: four pairs.
  EXPECT_EQ(breaks(), 4);
}

// What a raised game-state level must hold still, and what it must not.
struct Boss5LevelZeroCounters {
  std::array<std::int32_t, 3> spin_angles{};
  std::array<std::int32_t, kBoss5PanelCount> panel_delay{};
  std::array<std::uint8_t, kBoss5PanelCount> panel_picture{};
  std::int32_t side_wall_roll = 0;
  std::int32_t pattern_timer = 0;
  int pattern_step = 0;
  Vec3 position{};

  static Boss5LevelZeroCounters Of(const Boss5Task& boss) {
    // Aggregate initialisation fills the fields by position, so this list must keep the order in
    // which they are declared. The spin angles come from the shared fight state, the rest from the
    // boss.
    return {GetBoss5FightState().spin_angles,
            boss.panel_delay,
            boss.panel_picture,
            boss.side_wall_roll,
            boss.pattern_timer,
            boss.pattern_step,
            boss.position};
  }
  // Positions are compared exactly, without a tolerance, because a held boss must not move by even
  // a rounding step.
  bool operator==(const Boss5LevelZeroCounters& o) const {
    return spin_angles == o.spin_angles && panel_delay == o.panel_delay && panel_picture == o.panel_picture &&
           side_wall_roll == o.side_wall_roll && pattern_timer == o.pattern_timer &&
           pattern_step == o.pattern_step && position.x == o.position.x && position.y == o.position.y &&
           position.z == o.position.z;
  }
};

TEST_F(Boss5StageTest, RaisedGameStateLevelsKeepTheFightDrawnAndHoldItsLevelZeroCounters) {
  Boss5Task* boss = FightingBoss();
  ASSERT_NE(boss, nullptr);
  for (int frame = 0; frame < 20; ++frame) Frame();
  for (std::uint16_t level : {std::uint16_t{1}, std::uint16_t{2}, std::uint16_t{3}}) {
    const Boss5LevelZeroCounters before = Boss5LevelZeroCounters::Of(*boss);
    // Popped again before the next level is tried, so the levels are tested one at a time and do
    // not pile up.
    PushGameState(level);
    for (int frame = 0; frame < 5; ++frame) {
      // Cleared before each frame, so each of the five frames has to draw something itself and
      // cannot pass on the triangles of an earlier one.
      ClearDrawnModelCounters();
      Frame();
      EXPECT_GT(GetDrawnTriangleCount(), 0u) << "level " << level << ": the boss and its arena are drawn";
    }
    EXPECT_TRUE(Boss5LevelZeroCounters::Of(*boss) == before) << "level " << level;
    PopGameState();
    Frame();
    // The counters must move again in the first frame after the pop. Without this check, counters
    // that never changed at all would also pass the comparison above.
    EXPECT_NE(GetBoss5FightState().spin_angles, before.spin_angles) << "level " << level << ", then 0";
    EXPECT_FALSE(Boss5LevelZeroCounters::Of(*boss) == before) << "level " << level << ", then 0";
  }
}

TEST_F(Boss5StageTest, TheDefeatRisesAndTheFinaleEndsTheBossOnTheLastPath) {
  Boss5Task* boss = FightingBoss();
  ASSERT_NE(boss, nullptr);
  boss->life = 1.0f;
  TypeBossWord(*boss);
  Frame();
  ASSERT_EQ(boss->pattern, kBoss5Defeat);
  Boss5FightState& fight = GetBoss5FightState();
  for (int set = 0; set < kBoss5FinishSets; ++set) {
    for (int frame = 0; frame < 120 && fight.live_finish_boxes < 4; ++frame) Frame();
    // One typed box out of the four is enough to finish a set, so only the first slot is used
    // here.
    auto* box = dynamic_cast<Boss5WordboxTask2*>(fight.finish_boxes[0]);
    ASSERT_NE(box, nullptr) << set;
    box->flags |= kColliHitBySide0 | kColliHitWaits;
    box->hit_state = 1;
    Frame();
    Frame();
  }
  for (int frame = 0; frame < 600 && boss->pattern == kBoss5Defeat; ++frame) Frame();
  ASSERT_EQ(boss->pattern, kBoss5Finale);
  EXPECT_EQ(GetLiveTargetCount(), 0);
  // By the end of the defeat no panel is left whole, including those the loss of life had not
  // broken before.
  for (std::uint8_t b : boss->panel_broken) ASSERT_EQ(b, 1);
  SetCameraPathProgressSource(&RideCamera);
  struct Ride {
    std::int32_t path;
    float time;
    int step;
  };
  const Ride rides[] = {{142, 10.0f, 1},  {143, 10.0f, 2}, {143, 460.0f, 2}, {144, 0.0f, 3},
                        {144, 160.0f, 4}, {145, 0.0f, 6},  {145, 140.0f, 7}};
  for (const Ride& r : rides) {
    RideTo(r.path, r.time);
    // Runs until the boss reaches the row's step, with 60 frames as the limit, so a row fixes
    // where the boss arrives and not how fast it gets there.
    for (int frame = 0; frame < 60 && boss->pattern_step < r.step; ++frame) Frame();
    ASSERT_EQ(GetCurrentBoss5(), boss) << r.path;
    EXPECT_EQ(boss->pattern_step, r.step) << r.path << " " << r.time;
  }
  Frame();
  Frame();
  // The boss has ended itself by now, so the check asks the game for the current boss and does not
  // touch the old pointer.
  EXPECT_EQ(GetCurrentBoss5(), nullptr);
  EXPECT_EQ(LogCount("boss 5: the finale ends"), 1);
}

}  // namespace
}  // namespace kwal

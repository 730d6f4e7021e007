#include "enemy/ene_human.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/models/body_loader.h"
#include "app/models/model_data_fixture.h"
#include "app/pause/game_state_stack.h"
#include "app/pause/pause_textures.h"
#include "app/scenes/game_globals.h"
#include "app/scenes/scene_machine.h"
#include "app/shadows/shadow_manager.h"
#include "app/shadows/shadow_registry.h"
#include "app/sound/se_tables.h"
#include "app/sound/sound_manager.h"
#include "enemy/body_copies.h"
#include "enemy/enemy_ctrl_master.h"
#include "enemy/enemy_parts.h"
#include "enemy/enemy_sound_rows.h"
#include "engine/load_queue.h"
#include "engine/random.h"
#include "engine/task_heap.h"
#include "engine/task_runner.h"
#include "engine/task_system.h"
#include "game/scenes/scene_machine.h"
#include "game/wiring/enemy_wiring.h"
#include "game/wiring/record_services_wiring.h"
#include "gamestate/credits.h"
#include "gamestate/game_record.h"
#include "gamestate/game_vars.h"
#include "gamestate/player_slot.h"
#include "gamestate/stage_number.h"
#include "platform/audio_device.h"
#include "platform/log.h"
#include "render3d/actor_access.h"
#include "render3d/node_tree.h"
#include "stage/effects/effect_recorder_fixture.h"
#include "stage/enemy_counts.h"
#include "stage/event/event_interpreter.h"
#include "stage/event/event_script_state.h"
#include "stage/event/spawn_table.h"
#include "stage/play/command_line_stage.h"
#include "stage/play/stage_build.h"
#include "stage/side_record.h"
#include "stage/stage_play_globals.h"
#include "stage_script_compiler.h"
#include "support/temp_folder.h"

namespace kwal {
namespace {

constexpr int kGameOverScene = 11;

// ----- The damage of a shot by how near it passed --------------------------

TEST(HumanDamageTest, AShotDealsItsShareByHowNearItPassedAndHowDeepTheEnemyStands) {
  struct Case {
    const char* what;
    float miss, depth;
    int head_damage;  // body 0's head row damage at depth 20 is 200, twice that at a full hit
  };
  const Case cases[] = {
      {"a direct hit at depth 20", 0.0f, 20.0f, 400},
      {"a miss by the hit width at depth 20", 1.47f, 20.0f, 40},
      {"a miss twice that wide still deals a tenth", 2.94f, 20.0f, 40},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(static_cast<int>(200.0f * DamageMultiplier(c.miss, c.depth) * 2.0f), c.head_damage) << c.what;
  }
  // Beyond depth 100 a near miss is a full hit, a wide one a tenth.
  EXPECT_EQ(DamageMultiplier(0.0f, 150.0f), 1.0f);
  EXPECT_NEAR(DamageMultiplier(7.5f, 150.0f), 0.1f, 1e-6f);
}

// ----- The behaviour stream without a stage ---------------------------------

// A placement record of kind 7, body 0, with `stream` as its behaviour words.
std::vector<std::uint8_t> HumanRecord(const std::vector<std::int16_t>& stream, float z = -60.0f,
                                      std::int16_t shadow_style = 4) {
  std::vector<std::uint8_t> bytes(20 + 24, 0);
  bytes[0] = 7;
  const float position[3] = {0.0f, 0.0f, z};
  std::memcpy(&bytes[8], position, sizeof position);
  std::memcpy(&bytes[20 + 22], &shadow_style, 2);
  for (const std::int16_t word : stream) {
    std::uint8_t le[2];
    std::memcpy(le, &word, 2);
    bytes.insert(bytes.end(), le, le + 2);
  }
  return bytes;
}

class HumanStreamTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MallocInit();
    InitLoadQueue();  // the enemies ask for their body; there is no data here
    ClearGameStateStack();
    ClearEnemyCounts();
    SetStageNumber(1);
    GetEventItemFlags().fill(0);
    list_ = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
    TaskListHeadInit(list_, nullptr);
    CreateEnemyCtrlMaster(list_);
  }
  void TearDown() override {
    KillTaskList(list_);
    GetEventItemFlags().fill(0);
    SetStageNumber(0);
    MallocInit();
  }
  EneHuman* NewEnemy(const std::vector<std::int16_t>& stream) {
    record_ = HumanRecord(stream);
    EneHuman* enemy =
        CreateTask<EneHuman>(list_, list_->prev, nullptr, std::span<const std::uint8_t>(record_));
    if (enemy != nullptr) AddState(enemy, &EneHuman::Ctrl, kHumanCtrlPriority, "&EneHuman::Ctrl", enemy);
    return enemy;
  }
  void Frame() {
    ++GlobalFrameCount;
    RunTaskList(list_);
  }
  bool Chases(const EneHuman& enemy) const { return enemy.behaviour == EneHuman::kCommandTable[0]; }

  SYSTEM_TASK* list_ = nullptr;
  std::vector<std::uint8_t> record_;
};

TEST_F(HumanStreamTest, TheStreamEndsAtTheEndWordOrAtACommandOutsideTheTable) {
  struct Case {
    const char* what;
    std::vector<std::int16_t> stream;
    bool active_after;  // 25 0 (inactive) follows the end where it should never run
  };
  const Case cases[] = {
      {"the end word first", {-1, 25, 0}, true},
      {"an unknown command after a cannot-die switch", {44, 1, 99, 25, 0, -1}, true},
      {"an unknown command 68", {68, 25, 0, -1}, true},
      {"the stream runs off the record's end", {44, 1}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EneHuman* enemy = NewEnemy(c.stream);
    ASSERT_NE(enemy, nullptr);
    Frame();
    EXPECT_TRUE(Chases(*enemy));
    EXPECT_EQ((enemy->enemy_flags & kEnemyImmortal), 0u);
    EXPECT_EQ((enemy->enemy_flags & kEnemyActive) != 0, c.active_after);
    enemy->Kill();
    Frame();
  }
}

TEST_F(HumanStreamTest, ALoopWithoutItsMarkDoesNothingAndTheNextCommandRuns) {
  EneHuman* enemy = NewEnemy({57, 25, 0, 14, 100, -1});
  ASSERT_NE(enemy, nullptr);
  Frame();
  EXPECT_EQ((enemy->enemy_flags & kEnemyActive), 0u);  // 25 0 ran after the 57
  EXPECT_FALSE(Chases(*enemy));                        // and the wait holds
}

TEST_F(HumanStreamTest, ALoopOfCommandsThatAllFinishAtOnceIsCutEachFrame) {
  // 56 marks, 58 counts item 7, 57 jumps back: nothing in the loop waits.
  EneHuman* enemy = NewEnemy({56, 58, 7, 57});
  ASSERT_NE(enemy, nullptr);
  Frame();
  EXPECT_EQ(enemy->CommandsRunThisFrame(), kCommandsPerFrameLimit);
  const int counted = GetEventItemFlags()[7];
  EXPECT_NE(counted, 0);
  Frame();  // the next frame carries on where the last stopped
  EXPECT_EQ(enemy->CommandsRunThisFrame(), kCommandsPerFrameLimit);
  EXPECT_NE(GetEventItemFlags()[7], counted);
}

TEST_F(HumanStreamTest, ALoopRepeatsItsCommandsOnePassPerWaitInside) {
  // 56, wait 2 frames, count item 9, 57: the count follows the wait's end
  // in the next frame, so passes end in frames 3, 5, 7 and 9.
  EneHuman* enemy = NewEnemy({56, 14, 2, 58, 9, 57});
  ASSERT_NE(enemy, nullptr);
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_EQ(GetEventItemFlags()[9], 4);
}

TEST_F(HumanStreamTest, TimedCommandsWaitTheirFramesAndImmediateOnesRunInTheSameFrame) {
  // Wait 3 frames, then switch off the camera look and the active flag at
  // once, then chase.
  EneHuman* enemy = NewEnemy({14, 3, 31, 0, 25, 0, -1});
  ASSERT_NE(enemy, nullptr);
  Frame();
  Frame();
  EXPECT_NE((enemy->enemy_flags & kEnemyActive), 0u);
  Frame();  // the wait is met: the next commands run from the next frame
  Frame();
  EXPECT_EQ((enemy->enemy_flags & (kEnemyActive | kEnemyCameraLooks)), 0u);
  EXPECT_TRUE(Chases(*enemy));
}

// Command 43 starts an FCV effect at the enemy (bone 0) with its angles.
TEST_F(HumanStreamTest, CommandFortyThreeStartsAnEffectAtTheEnemy) {
  testing::EffectRecorder effects;
  EneHuman* enemy = NewEnemy({43, 78, 0, 14, 100, -1});
  ASSERT_NE(enemy, nullptr);
  enemy->angle_y = 0x4000;
  Frame();
  const std::vector<testing::RecordedEffect> started = effects.Take();
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0].call, "CreateFcvEffect");
  EXPECT_EQ(started[0].effect, 78);
  EXPECT_EQ(started[0].rotation.y, 0x4000);
  EXPECT_FLOAT_EQ(started[0].position.z, enemy->position.z);
}

// ----- A human-type enemy in a stage --------------------------------------

// A stage whose event scene 0 loads what the enemies need and brings in the
// record `enemy` (of the sub-type, whose body it loads too), then waits
// until no target is left.
std::string StageWithEnemy(const std::string& block_and_stream, float z, int shadow_style, int sub_type = 0) {
  const std::string body = sub_type != 0 ? "  EVENT_ENTRYK3DO " + std::to_string(sub_type) + "\n" : "";
  return std::string(R"(
script 2 0 0
  EVENT_InitScene
  EVENT_ENTRYK3DO 0
)") + body +
         R"(  EVENT_ENTRYMOT 18
  EVENT_ENTRYBANK 3
  EVENT_ENTRYSHABNK 10
  EVENT_ENTRYCAMP 1
  EVENT_FLUSHDATA
  EVENT_CCTB 0 112 0 0 15 0 0 15 -100
  EVENT_CCTB 0 64 0 30000 3 1
  EVENT_CCTB 0 16 0
  EVENT_CHGSM 1
  EVENT_WAIT_FLUSHDATA
  EVENT_ENTB @enemy
  EVENT_WAIT_FRM 30
  EVENT_WAIT_ENNUM 0
  EVENT_NEXTEV

data enemy
  u8 7 )" +
         std::to_string(sub_type) + R"(
  u16 0 0 0
  f32 0 0 )" +
         std::to_string(z) + "\n  i16 1132 0 0 0 0 0 0 0 0 0 0 " + std::to_string(shadow_style) + "\n  i16 " +
         block_and_stream + "\n";
}

class HumanStageTest : public testing::ModelDataTest {
 protected:
  void SetUp() override {
    ModelDataTest::SetUp();
    if (HasFatalFailure()) return;
    platform::SetLogLevel(platform::LogLevel::kDebug);
    platform::SetLogSink(
        [this](platform::LogLevel, std::string_view message) { log_.emplace_back(message); });
    loadUserData(user_.path(), {});
    SelectPlayerSlot(kGuestSlot);
    ClearGameVars();
    ClearGameStateStack();
    ResetCredits();
    InstallEnemyServices();
    GetStagePosition() = StagePosition{};
    GetStagePlayGlobals() = StagePlayGlobals{};
    ClearVisitLists();
    GetPlayState() = PlayState{};
    GetPlayClock() = PlayClock{};
    for (int side = 0; side < kPlaySideCount; ++side) {
      GetSideRecord(side) = PlayerSideRecord{};
      GetSideRecord(side).side = side;
      GetSideRecord(side).state = 9;
    }
  }
  void TearDown() override {
    KillStageTasks();
    ClearSceneState();
    InitSceneMachine();
    ClearGameStateStack();
    ResetCredits();
    ClearGameVars();
    SetEventImageOverride({});
    ReleasePauseTextures();  // before the model fixture frees every texture
    platform::SetLogSink({});
    platform::SetLogLevel(platform::LogLevel::kInfo);
    ModelDataTest::TearDown();
  }
  // Enters stage 2 with the script and runs until the enemy is there.
  EneHuman* Start(const std::string& stream, float z = -60.0f, int shadow_style = 2, int sub_type = 0) {
    compiled_ = datagen::CompileStageScripts(StageWithEnemy(stream, z, shadow_style, sub_type), "test");
    EXPECT_TRUE(compiled_.ok()) << compiled_.error;
    SetEventImageOverride(compiled_.image);
    SetStageNumber(2);
    RequestScene(kSceneStagePlay);
    ApplySceneRequest();
    SetSidePlayState(0, 0);  // side 0 plays, as a mode selection leaves it
    for (int frame = 0; frame < 200 && GetLiveTargetCount() == 0; ++frame) Frame();
    EneHuman* found = nullptr;
    Frame();  // the enemy registers with the controller
    ForEachEnemy(
        [](EnemyTask* enemy, void* out) {
          *static_cast<EneHuman**>(out) = dynamic_cast<EneHuman*>(enemy);
          return false;
        },
        &found);
    return found;
  }
  void Frame() {
    ++GlobalFrameCount;
    if (SceneFrameFunction frame = GetSceneFrameFunction()) frame();
    if (GetLoadQueuePending() > 0) StepLoadQueue();
  }
  int LogCount(std::string_view text) const {
    int count = 0;
    for (const std::string& line : log_) count += line.find(text) != std::string::npos ? 1 : 0;
    return count;
  }
  // What the word-box manager leaves on a target whose word side 0 typed.
  static void TypeWord(EneHuman* enemy, bool last_word) {
    enemy->ColliObjTask::flags |= kColliHitBySide0 | kColliHitWaits;
    enemy->hit_value = static_cast<std::int16_t>(last_word ? 1 : 100);
    enemy->hit_state = last_word ? 1 : 0;
  }

  TempFolder user_;
  datagen::CompiledStageScripts compiled_;
  std::vector<std::string> log_;
};

TEST_F(HumanStageTest, APlacedEnemyWaitsItsStreamThenWalksUpAndStrikesTheSideWithinItsReach) {
  EneHuman* enemy = Start("48 0 14 20 -1");
  ASSERT_NE(enemy, nullptr);
  EXPECT_TRUE(enemy->HasModel());
  EXPECT_EQ(enemy->Motion(), 1132);
  EXPECT_FALSE(enemy->behaviour == EneHuman::kCommandTable[0]);  // still waiting
  for (int frame = 0; frame < 25; ++frame) Frame();
  EXPECT_TRUE(enemy->behaviour == EneHuman::kCommandTable[0]);
  const float start_z = enemy->position.z;
  int frames = 0;
  float distance_at_blow = 0.0f;
  while (GetSideRecord(0).damage_count == 0 && frames < 1500) {
    distance_at_blow = enemy->target_distance;
    Frame();
    ++frames;
  }
  ASSERT_EQ(GetSideRecord(0).damage_count, 1) << "no blow in " << frames << " frames";
  EXPECT_GT(enemy->position.z, start_z + 20.0f);  // it came toward the camera
  // The blow comes from where the attack begins: the reach of its row.
  EXPECT_NEAR(distance_at_blow, enemy->reach, 6.0f);
  EXPECT_EQ(enemy->action, kActionAttackEnd);
}

TEST_F(HumanStageTest, ATypedWordWithWordsLeftMakesItFlinchAndTheLastWordKillsIt) {
  // Reaction chance 0: a hit does not switch it to running, which would
  // replace the flinch at once.
  EneHuman* enemy = Start("48 0 13 0 -1", -80.0f);
  ASSERT_NE(enemy, nullptr);
  GetSideRecord(0).aim_x = 300.0f;  // the cursor far from the enemy: a weak shot
  TypeWord(enemy, false);
  Frame();
  EXPECT_FALSE(enemy->IsDead());
  EXPECT_LT(enemy->life(), 100);
  EXPECT_GT(enemy->life(), 0);
  ASSERT_NE(enemy->channel1_active, 0);  // the flinch blends in over the body
  const int* flinches = enemy->reactions->Row(0);
  EXPECT_EQ(enemy->channels[1].motion, flinches[enemy->last_hit_group]);

  for (int frame = 0; frame < 40; ++frame) Frame();
  TypeWord(enemy, true);
  Frame();
  ASSERT_TRUE(enemy->IsDead());  // the damage routine's mark
  Frame();                       // the death test's kill, then the death motion
  EXPECT_EQ(enemy->Motion(), enemy->reactions->death[enemy->last_hit_group]);
  EXPECT_EQ(LogCount("typed down by side 0"), 1);
  int frames = 0;
  while (GetLiveTargetCount() > 0 && frames < 300) {
    Frame();
    ++frames;
  }
  EXPECT_EQ(GetLiveTargetCount(), 0);
  EXPECT_GT(frames, 40);  // it fell through its death motion first
}

// A hit that leaves the enemy alive asks, one time in two, for its hit
// voice a few frames on: the key its stage's sound row gave it.
TEST_F(HumanStageTest, AHitRequestsTheHitVoiceOfTheEnemysSoundRow) {
  EneHuman* enemy = Start("48 0 13 0 -1", -80.0f);
  ASSERT_NE(enemy, nullptr);
  const EnemySoundRow row = EnemySoundRowOf(2, enemy->body);
  EXPECT_TRUE(std::equal(row.begin(), row.end(), enemy->sound_keys));
  const int hit_voice = enemy->sound_keys[kHitVoice];
  ASSERT_NE(hit_voice, 0);

  const SoundManager kept = GetSoundManager();
  SetSoundVolumes(255, 255, 255);
  GetSoundManager().ready = 1;
  InitSound(platform::SoundDevice::CreateOffline(22050));
  const auto heard = [] {
    std::vector<int> keys;
    for (int key : GetSoundManager().frame_keys) {
      if (key == -1) break;
      keys.push_back(key);
    }
    return keys;
  };
  GetSideRecord(0).aim_x = 300.0f;  // weak shots: many hits before it falls
  // The coin of each hit comes from the game's generator: start it at the
  // same place whatever the tests before drew from it.
  SeedRandom(1);
  int voices = 0;
  int hits = 0;
  // Each frame's keys, the list emptied after it as the game frame does.
  const auto frame = [&] {
    Frame();
    const std::vector<int> keys = heard();
    ClearSeFrameList();
    return static_cast<int>(std::count(keys.begin(), keys.end(), hit_voice));
  };
  for (; hits < 8 && !enemy->IsDead(); ++hits) {
    TypeWord(enemy, false);
    for (int n = 0; n < 36; ++n) voices += frame();
  }
  ShutdownSound();
  GetSoundManager() = kept;
  EXPECT_GT(voices, 0) << hits << " hits";
  EXPECT_LE(voices, hits);
}

// Each stage's sound row names the six voices from its area's table (the
// first area's where a stage has none of its own), in the order of the
// enemy's keys; no body has a fifth sound.
TEST(EnemySoundRowTest, EveryStagesRowNamesTheSixVoices) {
  const char* const voices[] = {kSeFileEnemyMoan, kSeFileEnemySecondMoan, kSeFileEnemyAttack,
                                kSeFileEnemyStep, nullptr,                kSeFileEnemyHit,
                                kSeFileEnemyDeath};
  struct Case {
    int stage;
    int area;
  };
  constexpr Case kCases[] = {{0, 0}, {1, 1}, {37, 1}, {2, 2}, {3, 3}, {4, 4},
                             {5, 5}, {7, 6}, {9, 0},  {20, 4}, {80, 0}};
  for (const Case& c : kCases) {
    for (int body : {0, 22}) {
      const EnemySoundRow row = EnemySoundRowOf(c.stage, body);
      for (int k = 0; k < kEnemySoundRowKeys; ++k) {
        SCOPED_TRACE(::testing::Message() << "stage " << c.stage << ", body " << body << ", key " << k);
        if (voices[k] == nullptr) {
          EXPECT_EQ(row[static_cast<std::size_t>(k)], 0);
          continue;
        }
        const SeTableEntry* entry = nullptr;
        for (const SeTableEntry& candidate : GetAreaSeTable(SeSet::kPlay, c.area)) {
          if (candidate.key == row[static_cast<std::size_t>(k)]) entry = &candidate;
        }
        ASSERT_NE(entry, nullptr);
        EXPECT_STREQ(entry->name, voices[k]);
        EXPECT_EQ(entry->value, kSeOneShot);
      }
    }
  }
}

// An ENALV wait for one enemy left standing leaves this, the only active
// enemy, out of the camera's look: it keeps no frames on the screen for
// its kill grade while the wait is pending, and does again once it is not.
TEST_F(HumanStageTest, AnEnemyAPendingCountWaitLeavesStandingIsNotKeptOnTheScreen) {
  EneHuman* enemy = Start("48 0 13 0 -1", -80.0f);
  ASSERT_NE(enemy, nullptr);
  GetStagePlayGlobals().screen_state = kScreenPlay;
  ASSERT_EQ(GetActiveEnemyCount(), 1);
  struct Case {
    std::int32_t active_enemy_wait;
    bool counted;
  };
  for (const Case& c : {Case{1, false}, Case{0, true}, Case{1, false}}) {
    GetEventScriptState().active_enemy_wait = c.active_enemy_wait;
    const int before = enemy->on_screen_frames;
    for (int frame = 0; frame < 10; ++frame) Frame();
    EXPECT_EQ(enemy->on_screen_frames > before, c.counted) << "wait target " << c.active_enemy_wait;
  }
  GetEventScriptState().active_enemy_wait = 0;
}

// Every part a shot hits shows its effects at its bone: a flash and a spark
// on a limb, blood falling from the head, lower chest and hips (the nearer
// the enemy, the larger the kind). The shots walk through the parts: the
// first five hit limbs, the sixth the lower chest.
TEST_F(HumanStageTest, AShotPartShowsAFlashAndASparkOrBloodAtItsBone) {
  EneHuman* enemy = Start("48 0 13 0 -1", -80.0f);
  ASSERT_NE(enemy, nullptr);
  GetSideRecord(0).aim_x = 300.0f;  // weak shots: it lives through six
  testing::EffectRecorder effects;
  for (int word = 0; word < 6; ++word) {
    TypeWord(enemy, false);
    Frame();
    const std::vector<testing::RecordedEffect> hit = effects.Take();
    ASSERT_FALSE(enemy->IsDead());
    if (word < 5) {
      ASSERT_EQ(hit.size(), 2u) << "word " << word;
      EXPECT_EQ(hit[0].call, "CreateEffectAt");
      EXPECT_EQ(hit[0].effect, 5);
      EXPECT_FLOAT_EQ(hit[0].scale.x, 2.0f);
      EXPECT_EQ(hit[1].call, "CreateHitSpark");
      EXPECT_FLOAT_EQ(hit[1].position.y, hit[0].position.y);
      EXPECT_NEAR(hit[1].position.z, enemy->position.z, 10.0f) << "at the enemy";
    } else {
      ASSERT_EQ(hit.size(), 1u);
      EXPECT_EQ(hit[0].call, "CreateBloodFall");
      const float depth = enemy->view_position.z;
      EXPECT_EQ(hit[0].effect, depth > -20.0f   ? 0
                               : depth > -40.0f ? 1
                                                : 2)
          << "its kind by the depth " << depth;
      EXPECT_NEAR(hit[0].position.z, enemy->position.z, 10.0f);
    }
    for (int frame = 0; frame < 40; ++frame) Frame();
    effects.Take();
  }
}

// On the demo Kageo's own parts: a torn upper arm takes the forearm and the
// hand with it and leaves the shoulder; without tearing it stays wounded;
// the hips stop short of the stump until the legs are gone.
TEST_F(HumanStageTest, DamageTearsALimbWithWhatHangsBelowItAndTheHipsWaitForTheLegLoss) {
  constexpr int kKageo = 2;
  constexpr int kUpperArmPart = 5;
  constexpr int kShoulder = 5, kUpperArm = 7, kForearm = 8, kHand = 10, kOtherHand = 16;
  EneHuman* kageo = Start("48 0 14 30000 -1", -80.0f, 2, kKageo);
  ASSERT_NE(kageo, nullptr);
  ASSERT_EQ(kageo->PartSlot(kUpperArmPart), kUpperArm);
  const auto variant = [&](int slot) { return kageo->bone_slots[slot].part_variant; };
  const auto last = [&](int slot) { return PartVariantCount(*kageo, slot) - 1; };
  ASSERT_GT(last(kUpperArm), 0) << "the demo Kageo has parts";
  kageo->enemy_flags &= ~kEnemyTearsParts;
  // One more hit of any shared increment reaches the last variant (30).
  kageo->part_damage[kUpperArm] = 29;
  kageo->DamagePart(kUpperArmPart);
  EXPECT_EQ(variant(kUpperArm), last(kUpperArm) - 1) << "held back without tearing";
  EXPECT_EQ(variant(kForearm), 0);

  kageo->enemy_flags |= kEnemyTearsParts;
  kageo->DamagePart(kUpperArmPart);
  EXPECT_EQ(variant(kUpperArm), last(kUpperArm));
  EXPECT_EQ(variant(kForearm), last(kForearm)) << "what hangs below goes with it";
  EXPECT_EQ(variant(kHand), last(kHand));
  EXPECT_EQ(variant(kShoulder), 0) << "the bone above keeps its part";
  EXPECT_EQ(variant(kOtherHand), 0);

  const int hips = kageo->PartSlot(kPartHips);
  ASSERT_NE(kageo->enemy_flags & kEnemyLegsAttached, 0u) << "an upright Kageo stands on its legs";
  kageo->part_damage[hips] = 100;
  kageo->DamagePart(kPartHips);
  EXPECT_EQ(variant(hips), last(hips) - 2) << "a level short of the stump while standing";
  kageo->enemy_flags &= ~kEnemyLegsAttached;
  kageo->DamagePart(kPartHips);
  EXPECT_EQ(variant(hips), last(hips) - 1) << "the stump once the legs are gone";
}

TEST_F(HumanStageTest, ABlobShadowFollowsItsEnemyAndFadesOutAfterItsDeath) {
  EneHuman* enemy = Start("48 0 -1", -90.0f, 2);
  ASSERT_NE(enemy, nullptr);
  maruiKageTask* shadow = enemy->blob_shadow;
  ASSERT_NE(shadow, nullptr);
  float highest = 0.0f;
  for (int frame = 0; frame < 60; ++frame) {
    Frame();
    highest = std::max(highest, shadow->alpha);
  }
  EXPECT_FLOAT_EQ(highest, 0.8f);  // it rises to its target and no further
  const Matrix4 place = shadow->PlaceMatrix();
  EXPECT_FLOAT_EQ(place.m[3][0], enemy->position.x);
  EXPECT_FLOAT_EQ(place.m[3][2], enemy->position.z);
  EXPECT_NEAR(place.m[3][1], enemy->position.y, 0.1f);
  EXPECT_GT(enemy->position.z, -90.0f);  // the enemy walked, the shadow with it

  TypeWord(enemy, true);
  Frame();
  ASSERT_TRUE(enemy->IsDead());
  int frames = 0;
  while (enemy->blob_shadow != nullptr && frames < 60) {
    Frame();
    ++frames;
  }
  EXPECT_EQ(enemy->blob_shadow, nullptr);
  EXPECT_LE(frames, 31);  // 30 frames of fading out
}

// The texture of the first material stage of every mesh of a node tree, in
// the order the tree is walked.
void CollectFirstTextures(const Kz3DNode* node, std::vector<KzTexture*>* textures) {
  for (; node != nullptr; node = node->sibling) {
    for (int32_t m = 0; m < node->model_count && m < kNodeModelSlots; ++m) {
      const Kz3DModel* model = node->models[m];
      for (int32_t i = 0; model != nullptr && i < model->mesh_count; ++i) {
        if (model->meshes[i].layer_count > 0) textures->push_back(model->meshes[i].layers[0].texture);
      }
    }
    CollectFirstTextures(node->child, textures);
  }
}

std::vector<KzTexture*> FirstTextures(const Kz3DNode* tree) {
  std::vector<KzTexture*> textures;
  CollectFirstTextures(tree, &textures);
  return textures;
}

TEST_F(HumanStageTest, ATextureSetIsWornOverBothMeshListsAndTheOwnTexturesComeBack) {
  EneHuman* enemy = Start("48 0 14 600 -1");
  ASSERT_NE(enemy, nullptr);
  Kz3DNode* const trees[2] = {enemy->model_trees[0], enemy->model_trees[1]};
  const std::vector<KzTexture*> own[2] = {FirstTextures(trees[0]), FirstTextures(trees[1])};
  ASSERT_FALSE(own[0].empty());
  ASSERT_EQ(enemy->materials.Count(), own[0].size() + own[1].size()) << "every mesh of both lists recorded";
  KzTexture* const skin = GetTextureSet(3);
  ASSERT_NE(skin, nullptr) << "the game bank's model 347 carries set 3";
  EXPECT_EQ(GetTextureSet(kNoTextureSet), nullptr);

  // What EVENT_CHG_REPSHDTEX writes: the controller's index.
  *GetTextureSetIndexCell() = 3;
  Frame();
  EXPECT_EQ(enemy->texture_set_applied, 3);
  for (const Kz3DNode* tree : trees) {
    for (KzTexture* texture : FirstTextures(tree)) EXPECT_EQ(texture, skin);
  }
  *GetTextureSetIndexCell() = kNoTextureSet;
  Frame();
  EXPECT_EQ(enemy->texture_set_applied, kNoTextureSet);
  EXPECT_EQ(FirstTextures(trees[0]), own[0]);
  EXPECT_EQ(FirstTextures(trees[1]), own[1]);

  // Worn when the enemy ends, the set leaves with it: the pooled trees go
  // back with their own textures.
  *GetTextureSetIndexCell() = 3;
  Frame();
  TypeWord(enemy, true);
  for (int frame = 0; frame < 600 && GetLiveTargetCount() > 0; ++frame) Frame();
  ASSERT_EQ(GetLiveTargetCount(), 0);
  EXPECT_EQ(FirstTextures(trees[0]), own[0]);
  EXPECT_EQ(FirstTextures(trees[1]), own[1]);
}

// Command 35 stops the motion clocks; stopped, the model stands in its
// default pose in both mesh lists instead of keeping its last frame.
TEST_F(HumanStageTest, StoppedMotionLeavesTheModelInItsDefaultPose) {
  EneHuman* enemy = Start("48 0 14 20 35 0 14 60 35 1 -1");
  ASSERT_NE(enemy, nullptr);
  const BodyRecord* body = GetBodyRecord(enemy->model_set_index);
  ASSERT_NE(body, nullptr);
  ASSERT_FALSE(body->rest_pose.empty());
  const auto bones_off_rest = [&] {
    int off = 0;
    for (std::size_t bone = 0; bone < body->rest_pose.size(); ++bone) {
      const Kz3DActorNode* node = Kz3DActorGetNode(enemy->actor, static_cast<int32_t>(bone));
      if (!body->rest_pose[bone].present || node == nullptr) continue;
      const Vec3& rest = body->rest_pose[bone].rotation;
      const Vec3& now = node->rotation;
      if (std::fabs(now.x - rest.x) + std::fabs(now.y - rest.y) + std::fabs(now.z - rest.z) > 1e-4f) ++off;
    }
    return off;
  };
  for (int frame = 0; frame < 10; ++frame) Frame();
  ASSERT_NE(enemy->enemy_flags & kEnemyMotionClocks, 0u);
  EXPECT_GT(bones_off_rest(), 0) << "walking";
  for (int frame = 0; frame < 15; ++frame) Frame();
  ASSERT_EQ(enemy->enemy_flags & kEnemyMotionClocks, 0u);
  EXPECT_EQ(bones_off_rest(), 0);
  // Both mesh lists hold the pose: the hand sits where it does in the other.
  const Kz3DNode* hands[2] = {Kz3DNodeFind(enemy->model_trees[0], "j_lte"),
                              Kz3DNodeFind(enemy->model_trees[1], "j_lte")};
  ASSERT_NE(hands[0], nullptr);
  ASSERT_NE(hands[1], nullptr);
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      EXPECT_FLOAT_EQ(hands[0]->local.m[row][column], hands[1]->local.m[row][column]) << row << "," << column;
    }
  }
  for (int frame = 0; frame < 70; ++frame) Frame();
  EXPECT_NE(enemy->enemy_flags & kEnemyMotionClocks, 0u) << "command 35 on again";
  EXPECT_GT(bones_off_rest(), 0) << "walking again";
}

// An enemy poses and draws its first mesh list every frame, odd or even; the
// second waits, and is brought up to date when the pooled body goes back, so
// that a next user drawing the two by turns finds them alike.
TEST_F(HumanStageTest, AnEnemyPosesItsFirstMeshListEveryFrameAndHandsBothBackAlike) {
  EneHuman* enemy = Start("48 0 14 600 -1");
  ASSERT_NE(enemy, nullptr);
  ASSERT_EQ(enemy->MotObjTask::flags & kMotOwnsModels, 0u) << "a pooled body";
  const Kz3DInstance* lists[2] = {enemy->instances[0], enemy->instances[1]};
  ASSERT_NE(lists[0], nullptr);
  ASSERT_NE(lists[1], nullptr);
  // The matrices of a list's nodes that bones drive, or of those bones.
  const auto pose = [](const Kz3DInstance* list, bool of_bones = false) {
    std::vector<Matrix4> matrices;
    for (const Kz3DInstanceElement* e = list->first; e != nullptr; e = e->next) {
      if (e->model_node == nullptr || (e->node->flags & kActorDriven) == 0) continue;
      matrices.push_back(of_bones ? e->node->local : e->model_node->local);
    }
    return matrices;
  };
  const auto same = [](const std::vector<Matrix4>& a, const std::vector<Matrix4>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(Matrix4)) == 0;
  };
  for (int frame = 0; frame < 10; ++frame) Frame();
  ASSERT_FALSE(pose(lists[0]).empty());
  const std::vector<Matrix4> second = pose(lists[1]);
  std::vector<Matrix4> last = pose(lists[0]);
  int moves = 0;
  for (int frame = 0; frame < 8; ++frame) {
    Frame();
    const std::vector<Matrix4> now = pose(lists[0]);
    EXPECT_TRUE(same(now, pose(lists[0], true))) << "frame " << GlobalFrameCount;
    if (!same(now, last)) ++moves;
    last = now;
  }
  EXPECT_GE(moves, 6) << "the body moves while the enemy walks";
  EXPECT_TRUE(same(pose(lists[1]), second)) << "the second list is not posed";

  const BodyRecord* body = GetBodyRecord(enemy->model_set_index);
  ASSERT_NE(body, nullptr);
  const Kz3DNode* tree = enemy->model_trees[0];
  const auto taken = [&] {
    for (const BodyEntry& entry : body->entries) {
      if (entry.trees[0] == tree) return entry.owner != nullptr;
    }
    return false;
  };
  ASSERT_TRUE(taken());
  TypeWord(enemy, true);
  for (int frame = 0; frame < 900 && taken(); ++frame) Frame();
  ASSERT_FALSE(taken()) << "the enemy is gone and its body back in the pool";
  EXPECT_TRUE(same(pose(lists[0]), pose(lists[1])));
}

// The demo's second stage as "--stage 2" starts it, with no keys: its three
// enemies walk up and strike until side 0 has no life left, and the game
// ends once the continue countdown has run out.
TEST_F(HumanStageTest, UntypedTheDemoStagesEnemiesTakeEveryLifeAndTheGameEnds) {
  std::ifstream file(std::string(KWAL_TEST_DATA_DIR) + "/FS/EVTBL.BIN", std::ios::binary);
  const std::vector<std::uint8_t> demo_image{std::istreambuf_iterator<char>(file),
                                             std::istreambuf_iterator<char>()};
  ASSERT_FALSE(demo_image.empty());
  SetEventImageOverride(demo_image);
  InstallRecordServices();  // the stage flow reaches the game record through them
  EnterCommandLineStage(2);
  ApplySceneRequest();
  ASSERT_EQ(GetCurrentScene(), kSceneStagePlay);
  int frames = 0;
  while (GetPendingSceneRequest() != kGameOverScene && frames < 3000) {
    Frame();
    ++frames;
  }
  EXPECT_EQ(GetPendingSceneRequest(), kGameOverScene);
  EXPECT_EQ(GetSideRecord(0).lives, 0);
  EXPECT_EQ(GetSideRecord(0).damage_count, 3);
  EXPECT_EQ(LogCount("typed down"), 0);
}

TEST_F(HumanStageTest, ShadowsByBoneJoinTheShadowRegistryAndLeaveItWithTheEnemy) {
  EneHuman* enemy = Start("48 0 -1", -90.0f, 0);
  ASSERT_NE(enemy, nullptr);
  EXPECT_EQ(enemy->shadow_node_count, 13);
  EXPECT_EQ(CountShadowObjects(10), 13);
  ASSERT_NE(GetShadowManager(), nullptr);
  const auto& putters = GetShadowManager()->putters;
  EXPECT_NE(std::find(putters.begin(), putters.end(), static_cast<IShadowPutter*>(enemy)), putters.end());
  TypeWord(enemy, true);
  for (int frame = 0; frame < 300 && GetLiveTargetCount() > 0; ++frame) Frame();
  ASSERT_EQ(GetLiveTargetCount(), 0);
  EXPECT_EQ(CountShadowObjects(10), 0);
  EXPECT_TRUE(GetShadowManager()->putters.empty());
}

}  // namespace
}  // namespace kwal

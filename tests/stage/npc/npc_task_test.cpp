// Story NPCs over the demo data: the job commands on a test NPC, the waits,
// the ends, the cast choice written back into the placement record, the
// shadow nodes by model set and the held objects with their release.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/models/model_data_fixture.h"
#include "app/pause/pause_state.h"
#include "app/shadows/shadow_registry.h"
#include "engine/math_table.h"
#include "engine/task_heap.h"
#include "engine/task_runner.h"
#include "engine/task_state.h"
#include "engine/task_system.h"
#include "gamestate/game_record.h"
#include "gamestate/player_slot.h"
#include "gamestate/stage_number.h"
#include "stage/camera/camera_task.h"
#include "stage/event/event_script_state.h"
#include "stage/event/spawn_table.h"
#include "stage/npc/npc_task.h"
#include "support/recording_cloth.h"

namespace kwal {
namespace {

using testing::ModelDataTest;

// A placement record: kind 1, the sub-type, angles 0, the position, then the
// parameter words and the job commands.
class NpcRecord {
 public:
  // Builds the fixed part: 20 zeroed bytes with the kind and sub-type in the first two, then four
  // 16-bit parameters. The job commands therefore start at byte 20 + 8 = 28.
  explicit NpcRecord(std::uint8_t sub_type, std::int16_t first_motion = 153, std::int16_t end_path = 0,
                     std::int16_t end_time = 0) {
    bytes_.assign(20, 0);
    bytes_[0] = 1;
    bytes_[1] = sub_type;
    Half(first_motion);
    Half(0);
    Half(end_path);
    Half(end_time);
  }
  // Appends the low byte first and keeps the lower 16 bits, so negative values go in as two's
  // complement: -0x300 becomes 0xFD00, stored as 00 FD.
  NpcRecord& Half(std::int32_t value) {
    bytes_.push_back(static_cast<std::uint8_t>(value & 0xFF));
    bytes_.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
    return *this;
  }
  // The low half goes first, which keeps the whole word little-endian: 0x3FC00000, the bits of
  // 1.5f, is stored as 00 00 C0 3F.
  NpcRecord& Word(std::uint32_t value) {
    Half(static_cast<std::int32_t>(value & 0xFFFF));
    return Half(static_cast<std::int32_t>(value >> 16));
  }
  NpcRecord& Float(float value) {
    std::uint32_t word = 0;
    // Copies the bits as they are. A cast would convert the value to an integer.
    std::memcpy(&word, &value, sizeof(word));
    return Word(word);
  }
  // Commands of 4 bytes (opcode, i16) and 8 bytes (opcode, 0, u32).
  NpcRecord& Short(std::int32_t opcode, std::int32_t argument) { return Half(opcode).Half(argument); }
  NpcRecord& Long(std::int32_t opcode, std::uint32_t argument) { return Half(opcode).Half(0).Word(argument); }
  // The halt is a bare opcode of two bytes, without the argument that Short adds.
  NpcRecord& Halt() { return Half(28); }
  // Not const, because a spawn writes the chosen model set back into the record. A span taken from
  // it points into the vector, so the record must be complete before it is used and must stay
  // alive as long as the span: a later append could move the bytes.
  std::vector<std::uint8_t>& bytes() { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
};

// A task whose one state spawns an NPC from a record, as the event script's
// spawn does (the NPC joins the list of the task running the spawn).
class SpawningTask : public virtual SystemTask2 {
 public:
  explicit SpawningTask(std::span<const std::uint8_t> record) : record_(record) {
    AddState(this, &SpawningTask::Spawn, 0, "&SpawningTask::Spawn", this);
  }
  void Spawn() {
    spawned = CreateNpcTask(record_);
    // Taking the state away after its first run keeps the task from spawning another NPC each
    // frame.
    RemoveState(this);
  }
  NpcTask* spawned = nullptr;

 private:
  std::span<const std::uint8_t> record_;
};

// Tests write to the event, skip, stage and cast data, which are shared, so SetUp puts them in a
// known state and TearDown puts them back or clears them.
class NpcTaskTest : public ModelDataTest {
 protected:
  void SetUp() override {
    ModelDataTest::SetUp();
    if (HasFatalFailure()) return;
    InitMathTable();
    ResetEventStageState();
    GetEventSkipState() = EventSkipState{};
    GetStagePosition() = StagePosition{};
    SetStageNumber(1);
    list_ = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
    TaskListHeadInit(list_, nullptr);
    CreateGameCameraTask(list_);
    ASSERT_NE(GetCameraTask(), nullptr);
    // The camera rides a path no NPC here ends on, and holds still.
    GetCameraTask()->slots[0].path_id = 99;
    // With no speed the path time stays where a test puts it, so limits such as 49.5 against 50
    // can be tried exactly.
    GetCameraTask()->slots[0].speed = 0.0f;
    // The cast rows as the game rules reset them.
    UserData& user = GetUserData();
    // The rows are copied before they are overwritten below, and TearDown writes the copies back.
    kept_cast_[0] = user.model_substitution[0];
    kept_cast_[1] = user.model_substitution[1];
    kept_cast_[2] = user.model_substitution[2];
    user.model_substitution[0].replacement_bank = '1';
    user.model_substitution[1].replacement_bank = '4';
    user.model_substitution[2].replacement_bank = '5';
  }
  void TearDown() override {
    if (list_ != nullptr) KillTaskList(list_);
    list_ = nullptr;
    for (int row = 0; row < 3; ++row) GetUserData().model_substitution[row] = kept_cast_[row];
    SetStageNumber(0);
    ResetEventStageState();
    GetEventSkipState() = EventSkipState{};
    ModelDataTest::TearDown();
  }

  // Goes the game's way: a spawner task creates the NPC during a run of the list. The list has
  // thus already run once when this returns, and the read of spawned relies on the spawner
  // outliving the removal of its state.
  NpcTask* Spawn(NpcRecord& record) {
    auto* spawner = CreateTask<SpawningTask>(list_, list_->prev, nullptr, record.bytes());
    if (spawner == nullptr) return nullptr;
    RunTaskList(list_);
    return spawner->spawned;
  }
  // The NPC alone, before its first frame.
  NpcTask* Make(NpcRecord& record) {
    // Runs the constructor and nothing else, which is enough for the commands that stand before
    // the first wait.
    return CreateTask<NpcTask>(list_, list_->prev, nullptr, std::span<const std::uint8_t>(record.bytes()));
  }
  // Compares addresses without following them, so it may be asked about an NPC that has already
  // ended.
  bool Alive(const NpcTask* npc) const {
    for (int i = 0; i < kLiveNpcCount; ++i) {
      if (GetLiveNpc(i) == npc) return true;
    }
    return false;
  }

  SYSTEM_TASK* list_ = nullptr;
  ModelSubstitutionRow kept_cast_[3] = {};
};

TEST_F(NpcTaskTest, CommandsThatDoNotWaitRunInTheConstructorUpToTheFirstWait) {
  NpcRecord record('3');
  // Commands 9 and 10 set and clear NPC flags, 7 and 8 do the same to the motion flags, 15 places
  // the NPC, 16 turns it and 26 writes an item flag. Command 2 is the first that waits. The 0x80
  // set behind it is the marker that shows whether the wait has been passed.
  record.Long(9, 0x40)
      .Long(10, kNpcEndsOnSkip)
      .Long(7, 0x100)
      .Long(8, kMotRootMotionXZ)
      .Half(15).Half(0).Float(1.5f).Float(2.5f).Float(-3.5f)
      .Half(16).Half(0x100).Half(0x200).Half(-0x300)
      .Half(26).Half(12).Half(5).Half(0)
      .Short(24, 3)
      .Short(0, 0)
      .Short(2, 1)
      .Long(9, 0x80)
      .Halt();
  NpcTask* npc = Make(record);
  ASSERT_NE(npc, nullptr);
  EXPECT_EQ(npc->model_set_index, '3');
  EXPECT_EQ(npc->npc_flags, (kNpcStartFlags | 0x40) & ~kNpcEndsOnSkip);
  // The qualified name picks the flags of the motion object, which commands 7 and 8 change, and
  // not npc_flags.
  EXPECT_NE(npc->MotObjTask::flags & 0x100, 0u);
  EXPECT_EQ(npc->MotObjTask::flags & kMotRootMotionXZ, 0u);
  EXPECT_FLOAT_EQ(npc->position.x, 1.5f);
  EXPECT_FLOAT_EQ(npc->position.z, -3.5f);
  EXPECT_EQ(npc->angle_x, 0x100);
  EXPECT_EQ(npc->angle_z, -0x300);
  EXPECT_EQ(GetEventItemFlags()[12], 5);
  EXPECT_EQ(npc->run_counter, 0) << "command 0 with 0 stops the clocks and does not wait";
  EXPECT_EQ(npc->wait_mode, kNpcWaitFrames);
  // The marker is still missing, so the constructor stopped at the wait and did not read on.
  EXPECT_EQ(npc->npc_flags & 0x80, 0u);

  // A wait of one frame ends in the next frame's wait step.
  RunTaskList(list_);
  EXPECT_NE(npc->npc_flags & 0x80, 0u);
  EXPECT_EQ(npc->wait_mode, kNpcHalted);
  const std::size_t halted_at = npc->job_offset;
  RunTaskList(list_);
  EXPECT_EQ(npc->job_offset, halted_at) << "the halt keeps the pointer on its command";
}

TEST_F(NpcTaskTest, WaitsOnTheClockTheItemFlagsAndTheCameraPath) {
  NpcRecord record('3');
  // Three waits in a row: the motion clock reaching 4, item flag 30, and the camera at time 50 of
  // path 7. Flag 0x100 then marks the end of the chain.
  record.Short(1, 4).Short(25, 30).Half(3).Half(7).Half(50).Half(0).Long(9, 0x100).Halt();
  NpcTask* npc = Spawn(record);
  ASSERT_NE(npc, nullptr);
  EXPECT_EQ(npc->wait_mode, kNpcWaitClock);
  int frames = 0;
  // The limit of 30 frames ends the loop if the clock never gets to 4.
  while (npc->wait_mode == kNpcWaitClock && frames < 30) {
    RunTaskList(list_);
    ++frames;
  }
  EXPECT_GE(npc->channels[0].time, 4.0f);
  EXPECT_EQ(npc->wait_mode, kNpcWaitItemFlag);
  // One more run with the flag still unset shows that the wait holds and does not just last a
  // frame.
  RunTaskList(list_);
  EXPECT_EQ(npc->wait_mode, kNpcWaitItemFlag);
  GetEventItemFlags()[30] = 1;
  RunTaskList(list_);
  EXPECT_EQ(npc->wait_mode, kNpcWaitCameraPath);
  CameraSlot& slot = GetCameraTask()->slots[0];
  slot.path_id = 7;
  // On the right path but half a frame short: 49.5 must not be rounded up to 50.
  slot.path_time = 49.5f;
  RunTaskList(list_);
  EXPECT_EQ(npc->wait_mode, kNpcWaitCameraPath);
  slot.path_time = 50.0f;
  RunTaskList(list_);
  // The run that ends the wait also carries out the command behind it.
  EXPECT_NE(npc->npc_flags & 0x100, 0u);
}

TEST_F(NpcTaskTest, AStoppedClockHoldsThePose) {
  NpcRecord record('3');
  // Command 6 with 0.0 stops the motion clock. Since nothing is added to the time any more, it can
  // be compared exactly below.
  record.Half(6).Half(0).Float(0.0f).Halt();
  NpcTask* npc = Spawn(record);
  ASSERT_NE(npc, nullptr);
  const float time = npc->channels[0].time;
  for (int frame = 0; frame < 5; ++frame) RunTaskList(list_);
  EXPECT_EQ(npc->channels[0].time, time);
}

TEST_F(NpcTaskTest, AJobPastTheLastCommandOrTheRecordHalts) {
  NpcRecord unknown('3');
  // The halt is opcode 28, so 29 is the first number past the last command.
  unknown.Short(29, 0);
  NpcTask* npc = Spawn(unknown);
  ASSERT_NE(npc, nullptr);
  EXPECT_EQ(npc->wait_mode, kNpcHalted);

  NpcRecord cut('3');
  cut.Half(15).Half(0).Float(1.0f);  // a position command missing two floats
  npc = Spawn(cut);
  ASSERT_NE(npc, nullptr);
  EXPECT_EQ(npc->wait_mode, kNpcHalted);
  // The one float that is present, 1.0, must not reach position.x: a command cut off by the end of
  // the record is not carried out in part. This one needs 4 + 12 bytes and has 8.
  EXPECT_EQ(npc->position.x, 0.0f);
}

TEST_F(NpcTaskTest, AnNpcEndingOnSkipsEndsAtTheFirstRunThatFindsTheScriptSkipping) {
  NpcRecord record('3');
  record.Long(9, kNpcEndsOnSkip).Long(10, kNpcNotCollidable).Halt();
  NpcTask* npc = Spawn(record);
  ASSERT_NE(npc, nullptr);
  // A run without a skip comes first, to show that the flag alone does not end the NPC.
  RunTaskList(list_);
  EXPECT_TRUE(Alive(npc));
  GetEventSkipState().skip_in_progress = 1;
  RunTaskList(list_);
  EXPECT_EQ(npc->end_requested, 1);
  // The request is made in one run and the NPC leaves the live list in later ones, so two more
  // follow before it is looked up.
  RunTaskList(list_);
  RunTaskList(list_);
  EXPECT_FALSE(Alive(npc));
}

TEST_F(NpcTaskTest, AnNpcEndsInTheFirstFrameTheCameraReachesItsEndPoint) {
  NpcRecord record('3', 153, 5, 100);
  record.Halt();
  NpcTask* npc = Spawn(record);
  ASSERT_NE(npc, nullptr);
  CameraSlot& slot = GetCameraTask()->slots[0];
  slot.path_id = 5;
  // Truncated, 99.9 is 99 and so short of the end time of 100. Rounding would end the NPC here,
  // one step too early.
  slot.path_time = 99.9f;
  RunTaskList(list_);
  EXPECT_EQ(npc->end_requested, 0);
  slot.path_time = 100.2f;  // truncated, 100 reaches the end time
  RunTaskList(list_);
  EXPECT_EQ(npc->end_requested, 1);
  RunTaskList(list_);
  RunTaskList(list_);
  EXPECT_FALSE(Alive(npc));
}

TEST_F(NpcTaskTest, TheChosenModelSetIsWrittenIntoTheRecordAndARespawnKeepsIt) {
  UserData& user = GetUserData();
  // Row 1 is the one read for sub-type '4'. SetUp makes it name '4' itself, so a different value
  // is needed to see the replacement.
  user.model_substitution[1].replacement_bank = '7';
  NpcRecord record('4');
  record.Halt();
  NpcTask* first = Spawn(record);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(record.bytes()[1], '7');
  EXPECT_EQ(first->model_set_index, '7');

  // The cast row changes; the record no longer says '4', so the row is not
  // read again.
  user.model_substitution[1].replacement_bank = '8';
  NpcTask* second = Spawn(record);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->model_set_index, '7');
  EXPECT_EQ(record.bytes()[1], '7');
}

TEST_F(NpcTaskTest, TheCastChoiceFollowsTheStageAndTheEventScene) {
  // Gives the player a character, 6, that none of the fixed answers in the table uses.
  GetPlayerData(GetPlayerSlot()).profile_values[1] = 6;
  struct Case {
    std::uint8_t sub_type;
    std::int16_t stage;
    std::int16_t scene;
    std::uint8_t model_set;
    std::int16_t character;
  };
  // The stored character counts for player slots below 4. For other slots the expected character
  // is 1.
  const bool saved = GetPlayerSlot() < 4;
  const std::int16_t player = saved ? 6 : 1;
  // SetUp's rows replace '4' and '5' with themselves, so the model set comes back unchanged and
  // the table is about the character. For '4' the row with stage 5 and scene 2 gives none, while
  // '5' in that same place keeps the player's.
  const Case cases[] = {
      {'4', 7, 3, '4', player},  // stage 7: the player's character
      {'4', 5, 2, '4', 0},       // stage 5 in event scene 2: none
      {'4', 5, 1, '4', player},
      {'5', 5, 2, '5', player},
      {'5', 4, 2, '5', 0},
      {'3', 0, 0, '3', 1},
      {'3', 2, 0, '3', 0},
      {'!', 2, 0, '!', 0},
  };
  for (const Case& c : cases) {
    SetStageNumber(c.stage);
    GetStagePosition().event_scene = c.scene;
    const NpcCast cast = ChooseNpcCast(c.sub_type);
    EXPECT_EQ(cast.model_set, c.model_set) << c.sub_type << " " << c.stage << " " << c.scene;
    EXPECT_EQ(cast.character, c.character) << c.sub_type << " " << c.stage << " " << c.scene;
  }
}

TEST_F(NpcTaskTest, ShadowNodesOnlyForModelSetsWithAList) {
  NpcRecord with('3');  // model set 51: fifteen nodes
  with.Halt();
  NpcTask* npc = Spawn(with);
  ASSERT_NE(npc, nullptr);
  EXPECT_EQ(npc->shadow_node_count, 15);

  NpcRecord without('<');  // model set 60: none
  without.Halt();
  NpcTask* plain = Spawn(without);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->shadow_node_count, 0);
  int shadow_states = 0;
  // Walks the task's own states, because an NPC without nodes should not have the shadow state at
  // all, not merely one that finds nothing to do.
  for (TaskState* state = plain->task_node.first_state; state != nullptr; state = state->next) {
    if (state->name != nullptr && std::string(state->name) == "&NpcTask::AddNpcShadow") ++shadow_states;
  }
  EXPECT_EQ(shadow_states, 0);
}

TEST_F(NpcTaskTest, DroppingTheHeldObjectsEndsTheStatesThatUseThem) {
  NpcRecord record('3', 271);
  // Command 11 brings the objects, command 2 waits three frames and command 22 drops them. The
  // wait leaves a span in which both objects can be seen.
  record.Short(11, 1).Short(2, 3).Short(22, 0).Halt();
  NpcTask* npc = Spawn(record);
  ASSERT_NE(npc, nullptr);
  RunTaskList(list_);
  EXPECT_TRUE(npc->left_held != nullptr);
  EXPECT_TRUE(npc->right_held != nullptr);
  // Five frames are more than the wait of three, so the drop is over and the job has halted.
  for (int frame = 0; frame < 5; ++frame) RunTaskList(list_);
  EXPECT_EQ(npc->wait_mode, kNpcHalted);
  EXPECT_EQ(npc->left_held, nullptr);
  EXPECT_EQ(npc->right_held, nullptr);
  // The held-object states are gone and nothing reaches the freed objects.
  for (int frame = 0; frame < 3; ++frame) RunTaskList(list_);
  int held_states = 0;
  for (TaskState* state = npc->task_node.first_state; state != nullptr; state = state->next) {
    const std::string name = state->name != nullptr ? state->name : "";
    // A search within the name finds every state that mentions the held objects' prefix, whatever
    // method it names.
    if (name.find("st1_p01_g") != std::string::npos) ++held_states;
  }
  EXPECT_EQ(held_states, 0);
}

// The other tests call the create function or the constructor directly. This one ties the spawn
// kind to the function behind it.
TEST_F(NpcTaskTest, SpawnKindOneMakesAnNpc) {
  EXPECT_EQ(GetSpawner(kSpawnKindNpc), &SpawnNpcTask);
}

// The character of model set 49 wears cloths of kinds 10, 12 and 13 on
// motion slot 4: placed afresh on the frame after a reset request (job
// commands 5 and 23), stepped on the others, drawn, stepped once and then
// held while the game is paused, and deleted with the NPC.
TEST_F(NpcTaskTest, ModelSetFortyNineWearsThreeClothsOnMotionSlotFour) {
  // Has to stand before the NPC is made, because the constructor already makes the cloths.
  testing::RecordingClothMaker maker;
  NpcRecord record(49);
  record.Short(5, 153).Short(2, 3).Short(23, 0).Halt();
  NpcTask* npc = Make(record);
  ASSERT_NE(npc, nullptr);
  const auto& made = testing::MadeCloths();
  ASSERT_EQ(made.size(), 3u);
  EXPECT_EQ(made[0]->kind, 10);
  EXPECT_EQ(made[1]->kind, 12);
  EXPECT_EQ(made[2]->kind, 13);
  // Checks the running totals, not the change since the last call, and expects them to be the same
  // for all three cloths.
  const auto each = [&](int resets, int steps, int draws) {
    for (const auto& cloth : made) {
      EXPECT_EQ(cloth->resets, resets);
      EXPECT_EQ(cloth->steps, steps);
      EXPECT_EQ(cloth->draws, draws);
    }
  };
  RunTaskList(list_);
  // The first frame takes up the reset asked for by command 5, so it places and draws the cloths
  // but does not step them.
  each(1, 0, 1);
  EXPECT_EQ(std::memcmp(&made[0]->last, &npc->bone_slots[kClothSlot].world_matrix, sizeof(Matrix4)), 0);
  RunTaskList(list_);
  RunTaskList(list_);
  // Two ordinary frames add two steps and two draws to the totals.
  each(1, 2, 3);
  RunTaskList(list_);  // the wait of three frames ended: command 23
  each(2, 2, 4);
  GetPauseBlock().paused = true;
  RunTaskList(list_);
  RunTaskList(list_);
  GetPauseBlock().paused = false;
  // Two paused frames: both draw, 4 + 2 = 6, but only the first steps, 2 + 1 = 3.
  each(2, 3, 6);
  RunTaskList(list_);
  each(2, 4, 7);
  KillTaskList(list_);
  // The list is already gone. Without the null, TearDown would kill it a second time.
  list_ = nullptr;
  for (const auto& cloth : made) EXPECT_FALSE(cloth->alive);
}

// Gives the same command 5 as the test above, so the missing cloths are due to the model set.
TEST_F(NpcTaskTest, OtherModelSetsWearNoCloth) {
  testing::RecordingClothMaker maker;
  NpcRecord record('3');
  record.Short(5, 153).Halt();
  ASSERT_NE(Make(record), nullptr);
  RunTaskList(list_);
  EXPECT_TRUE(testing::MadeCloths().empty());
}

}  // namespace
}  // namespace kwal

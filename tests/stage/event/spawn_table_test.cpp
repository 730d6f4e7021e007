#include "stage/event/spawn_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/call_trace.h"
#include "gamestate/hook_slots.h"
#include "gamestate/stage_number.h"
#include "stage/enemy_counts.h"
#include "stage/event/event_interpreter.h"
#include "stage/event/event_script_fixture.h"
#include "stage/side_record.h"
#include "typing/play_sides.h"

namespace kwal {
namespace {

using testing::EventScriptTest;

// Records of every kind the tests spawn; `list` is an entry list of them.
constexpr char kRecords[] = R"(
script 0 0 0
  EVENT_WAIT
data list
  i32 @kind0 @kind2 @kind7 @kind22 @kind31 @kind8 -1
data kind0
  u8 0 0
data kind2
  u8 2 0
data kind7
  u8 7 3
data kind22
  u8 22 0
data kind31
  u8 31 0
data kind8
  u8 8 0
data flock_entry
  i32 @kind9 -1
data kind9
  u8 9 0
)";

std::vector<int> g_spawned;

template <int kKind>
void Record(std::span<const std::uint8_t> record) {
  EXPECT_EQ(record[0], kKind);
  g_spawned.push_back(kKind);
}

class SpawnTableTest : public EventScriptTest {
 protected:
  void SetUp() override {
    EventScriptTest::SetUp();
    g_spawned.clear();
    // One side plays: three word targets, whatever an earlier test left.
    SetPlaySides(&GetSideRecordBook());
    GetSideGlobals() = SideGlobals{};
    GetSideGlobals().play_style = kSide0Alone;
    SetSpawner(2, &Record<2>);
    SetSpawner(7, &Record<7>);
    SetSpawner(8, &Record<8>);
    SetSpawner(22, &Record<22>);
    Load(kRecords);
  }
  void TearDown() override {
    for (int kind : {2, 7, 8, 22}) SetSpawner(kind, nullptr);
    SetSpawnHook(nullptr);
    SetStageNumber(0);
    GetSideGlobals() = SideGlobals{};
    SetPlaySides(nullptr);
    EventScriptTest::TearDown();
  }
  // Spawns entry `index` of the list.
  void Spawn(int index) { spawnEventObject(LabelOffset("list") + 4 * index); }
};

TEST_F(SpawnTableTest, EachKindGoesToItsSpawnerAndKindsOutsideTheTableSpawnNothing) {
  for (int index = 0; index < 6; ++index) Spawn(index);
  EXPECT_EQ(g_spawned, (std::vector<int>{2, 7, 22, 8}));
  EXPECT_EQ(Errors("has kind 0"), 1);
  EXPECT_EQ(Errors("has kind 31"), 1);
}

TEST_F(SpawnTableTest, TheSpawnLimitRefusesEnemiesWhileTheWordTargetsAreFull) {
  struct Case {
    int stage;
    int active_enemies;
    std::vector<int> spawned;
  };
  // One side plays: three word targets.
  const Case cases[] = {
      {1, 2, {2, 7, 22, 8}},
      {1, 3, {2, 22}},
      {19, 3, {2, 7, 22, 8}},
      {27, 5, {2, 7, 22, 8}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stage);
    g_spawned.clear();
    SetStageNumber(static_cast<std::int16_t>(c.stage));
    ClearEnemyCounts();
    AddActiveEnemies(c.active_enemies);
    for (int index = 0; index < 6; ++index) Spawn(index);
    EXPECT_EQ(g_spawned, c.spawned);
  }
}

TEST_F(SpawnTableTest, TheSpawnFilterChoosesTheRecordAndItsKind) {
  static std::uint8_t replacement[kSpawnFilterRecordBytes] = {22};
  SetSpawnHook([](void* record) -> void* {
    return static_cast<std::uint8_t*>(record)[0] == 2 ? replacement : record;
  });
  Spawn(1);
  Spawn(2);
  EXPECT_EQ(g_spawned, (std::vector<int>{22, 7}));
}

// The flocks and swarms install their spawners with the enemies: without
// them a spawn of their kinds makes nothing, and nothing stands in for them.
TEST_F(SpawnTableTest, TheFlockAndSwarmKindsHaveNoStandIn) {
  constexpr int kKinds[] = {5, 8, 9, 10};
  Spawner installed[4];
  for (int i = 0; i < 4; ++i) {
    installed[i] = GetSpawner(kKinds[i]);
    SetSpawner(kKinds[i], nullptr);
    EXPECT_EQ(GetSpawner(kKinds[i]), nullptr) << kKinds[i];
  }
  EXPECT_NE(GetSpawner(15), nullptr) << "the stage's own event skip stays";
  std::vector<std::string> stand_ins;
  SetCallTraceObserver([&](std::string_view name) { stand_ins.emplace_back(name); });
  spawnEventObject(LabelOffset("flock_entry"));
  SetCallTraceObserver({});
  EXPECT_TRUE(stand_ins.empty());
  EXPECT_TRUE(g_spawned.empty());
  for (int i = 0; i < 4; ++i) SetSpawner(kKinds[i], installed[i]);
}

// Such an entry is damage: the event file is reported as unusable data,
// once, whatever else in it is found damaged afterwards.
TEST_F(SpawnTableTest, AnEntryOutsideTheFileSpawnsNothing) {
  spawnEventObject(static_cast<EventOffset>(compiled_.image.size()));
  spawnEventObject(LabelOffset("list") + 4 * 6);  // the list's -1
  EXPECT_TRUE(g_spawned.empty());
  EXPECT_EQ(Errors("EVTBL.BIN\" cannot be used: the spawn entry at offset"), 1);
}

// The feeler (kind 12) is installed with the enemies; nothing stands in.
TEST_F(SpawnTableTest, TheFeelerKindHasNoStandIn) {
  const Spawner installed = GetSpawner(12);
  SetSpawner(12, nullptr);
  EXPECT_EQ(GetSpawner(12), nullptr);
  SetSpawner(12, installed);
}

}  // namespace
}  // namespace kwal

/*
 * Installs recording functions as hooks and checks that the runners hand them the right arguments,
 * and that an empty slot gives a neutral result: 0 for events, the same record for spawns, no call
 * for target drops. The recorders write to globals that outlive a test, so a test that checks for
 * silence must reset them first.
 */
#include "gamestate/hook_slots.h"

#include <gtest/gtest.h>

#include "gamestate/record_fixture.h"

namespace kwal {
namespace {

using HookSlotsTest = test::RecordServicesTest;

std::int32_t g_event_args[3];
std::int32_t RecordEventArgs(std::int32_t x, std::int32_t y, std::int32_t z) {
  g_event_args[0] = x;
  g_event_args[1] = y;
  g_event_args[2] = z;
  // Differs from the 0 of an empty slot, so the result alone tells whether the hook ran.
  return 1;
}

int g_record = 0;
void* ReplaceRecord(void*) { return &g_record; }

int g_drop_side = -1;
SingleWordBoxClass* g_drop_box = nullptr;
void RecordDrop(int side, SingleWordBoxClass* box) {
  g_drop_side = side;
  g_drop_box = box;
}

TEST_F(HookSlotsTest, EventHooksByIndex) {
  SetEventHook(RecordEventArgs, 255);
  EXPECT_EQ(CallEventHook(255, 4, 5, 6), 1);
  EXPECT_EQ(g_event_args[0], 4);
  EXPECT_EQ(g_event_args[1], 5);
  EXPECT_EQ(g_event_args[2], 6);
  EXPECT_EQ(CallEventHook(254, 1, 2, 3), 0) << "an empty slot answers 0";
  SetEventHook(RecordEventArgs, 256);  // outside the table: ignored
  EXPECT_EQ(CallEventHook(256, 1, 2, 3), 0);
  EXPECT_EQ(CallEventHook(-1, 1, 2, 3), 0);
  ClearEventHooks();
  EXPECT_EQ(CallEventHook(255, 4, 5, 6), 0);
}

TEST_F(HookSlotsTest, SpawnHookAnswersOrPassesTheRecordThrough) {
  int record = 0;
  EXPECT_EQ(RunSpawnHook(&record), &record);
  SetSpawnHook(ReplaceRecord);
  EXPECT_EQ(RunSpawnHook(&record), &g_record);
}

TEST_F(HookSlotsTest, ManagerHooksGetTheSideAndTheBox) {
  // Just an address to compare; the recorder stores the pointer without reading through it.
  auto* box = reinterpret_cast<SingleWordBoxClass*>(&g_record);
  RunTargetDropHook(1, box);  // no hook: nothing
  EXPECT_EQ(g_drop_side, -1);
  SetTargetDropHook(RecordDrop);
  RunTargetDropHook(1, box);
  EXPECT_EQ(g_drop_side, 1);
  EXPECT_EQ(g_drop_box, box);
  ClearStageHooks();
  g_drop_side = -1;
  RunTargetDropHook(0, box);
  EXPECT_EQ(g_drop_side, -1);
}

}  // namespace
}  // namespace kwal

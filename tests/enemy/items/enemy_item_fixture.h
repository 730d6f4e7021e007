#pragma once
// Enemies of the enemy base with their items and thrown objects, run frame
// by frame in a task list of their own with the stage's enemy controller;
// the effects they start and the effect stand-ins' calls are recorded.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "enemy/enemy_task.h"
#include "engine/task_node.h"
#include "stage/effects/effect_recorder_fixture.h"

namespace kwal::testing {

// A placement record of spawn kind 7: sub-type, position, the item variant
// (block word 8), and a stream that starts with command 47 (no word).
std::vector<std::uint8_t> EnemyRecord(int sub_type, const Vec3& position, std::int16_t item_variant = 0);

class EnemyItemTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  EnemyTask* NewEnemy(int sub_type, const Vec3& position = {0.0f, 0.0f, -60.0f}, std::int16_t variant = 0);
  void Frame();
  void Frames(int count);
  // The live class tasks in the list (the enemy controller included).
  int TaskCount() const;
  // How many times the effect hook or stand-in `name` was called since the
  // last look.
  int Calls(const std::string& name);

  SYSTEM_TASK* list_ = nullptr;
  std::vector<std::string> calls_;
  EffectRecorder effects_;
};

}  // namespace kwal::testing

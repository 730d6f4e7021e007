// The demo's third-boss stage run as the program runs it, untyped so that
// its parts strike: every tentacle draws its head (body 37) at its chain's
// tip and bites through frame 36 of its motion, and a burst root draws its
// body (38) with the head, where it is shot at, well above the ground it
// came out of.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "boss/boss3/boss3_root_task.h"
#include "boss/boss3/boss3_tentacle_task.h"
#include "engine/matrix_stack.h"
#include "engine/task_system.h"
#include "support/whole_program_run.h"

namespace kwal {
namespace {

// The untyped fight: the volley, both tentacle attacks and the roots' strike.
constexpr int kFrames = 2300;

float Distance(const Vec3& a, const Vec3& b) {
  return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

Vec3 BonePoint(const MotObjTask& part, int bone) {
  Vec3 point{};
  KzPushIdentity();
  KzLoadMatrixFrom(part.bone_slots[bone].world_matrix);
  KzGetTranslation(&point);
  KzPopMatrix();
  return point;
}

struct PartLook {
  int tentacles_seen = 0;
  int tentacles_without_head = 0;
  int heads_off_the_tip = 0;
  float farthest_bite = 0.0f;
  int roots_burst = 0;
  int roots_without_body = 0;
  float highest_root_head = 0.0f;
};

void LookAtParts(PartLook& look) {
  Boss3Task* boss = GetCurrentBoss3();
  if (boss == nullptr) return;
  SYSTEM_TASK* list = static_cast<SystemTask*>(boss)->task_node.list;
  for (SYSTEM_TASK* node = list->next; node != list; node = node->next) {
    if (node->tag != kLiveTaskTag) continue;
    SystemTask* task = ClassTaskOf(node);
    if (auto* tentacle = dynamic_cast<Boss3TentacleTask*>(task)) {
      ++look.tentacles_seen;
      if (tentacle->actor == nullptr || tentacle->model_set_index != kBoss3TentacleModelSet) {
        ++look.tentacles_without_head;
        continue;
      }
      // The jaws' bone hangs on the head, which is drawn where the tip is.
      if (Distance(BonePoint(*tentacle, 1), tentacle->position) > 6.0f) ++look.heads_off_the_tip;
      if (tentacle->state == kTentacleRecoil)
        look.farthest_bite = std::max(look.farthest_bite, tentacle->channels[0].time);
    } else if (auto* root = dynamic_cast<Boss3RootTask*>(task)) {
      if (root->state != kRootStrike || root->channels[0].time <= 0.0f) continue;
      ++look.roots_burst;
      if (root->actor == nullptr || root->model_set_index != kBoss3RootModelSet) {
        ++look.roots_without_body;
        continue;
      }
      look.highest_root_head = std::max(look.highest_root_head, Distance(root->bone_point, root->position));
    }
  }
}

TEST(Boss3PartModelsTest, TentaclesBiteWithTheirHeadsAndRootsBurstOutWithTheirBodies) {
  testing::WholeProgramRun program;
  PartLook look;
  const FrameStepObserver observer = [&](std::uint64_t) { LookAtParts(look); };
  ASSERT_EQ(program.Run({"--stage", "14", "--frames", std::to_string(kFrames)}, observer), 0) << program.log();
  EXPECT_EQ(program.log().find("cannot be loaded"), std::string::npos) << program.log();
  ASSERT_GT(look.tentacles_seen, 0);
  EXPECT_EQ(look.tentacles_without_head, 0);
  EXPECT_EQ(look.heads_off_the_tip, 0);
  EXPECT_GE(look.farthest_bite, kTentacleStrikeFrame) << "a tentacle bites before it recoils";
  ASSERT_GT(look.roots_burst, 0) << "the run reaches the roots' strike";
  EXPECT_EQ(look.roots_without_body, 0);
  EXPECT_GT(look.highest_root_head, 15.0f) << "the collision rides the burst body's head";
}

}  // namespace
}  // namespace kwal

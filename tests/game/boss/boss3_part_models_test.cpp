// The demo's third-boss stage run as the program runs it, untyped so that
// its parts strike: every tentacle draws its head (body 37) at its chain's
// tip and bites through frame 36 of its motion, and a burst root draws its
// body (38) with the head, where it is shot at, well above the ground it
// came out of. A growing root carries a small target mark, a burst one a
// big mark, and every frame the root clears the hit marks of its slots 1
// to 11.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "boss/boss3/boss3_parts_common.h"
#include "boss/boss3/boss3_root_task.h"
#include "boss/boss3/boss3_target_fcv_task.h"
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
  // Each root's frame counter when its slots were marked: only a root that
  // ran a frame since (none do while the fight is held) is judged.
  std::map<const Boss3RootTask*, std::int32_t> slots_marked_at;
  int tentacles_seen = 0;
  int tentacles_without_head = 0;
  int heads_off_the_tip = 0;
  float farthest_bite = 0.0f;
  int roots_burst = 0;
  int roots_without_body = 0;
  float highest_root_head = 0.0f;
  int small_marks_on_growing_roots = 0;
  int big_marks_on_burst_roots = 0;
  int marks_astray = 0;        // on a root that no longer attacks, or not its root's own
  int roots_unmarked = 0;      // growing or burst without its mark
  int slot_marks_kept = 0;     // slots 1..11 still marked a frame later
  int outer_slot_marks_lost = 0;  // slots 0 and 12 are not the root's to clear
};

// Marks every slot 0..12 of the roots with a body; the next look finds
// which ones the root cleared in its frame.
void MarkRootSlots(Boss3RootTask& root) {
  for (int slot = 0; slot <= 12; ++slot) root.bone_slots[slot].words[0] |= kBoss3SlotHitMark;
}

void LookAtSlotMarks(const Boss3RootTask& root, PartLook& look) {
  for (int slot = 0; slot <= 12; ++slot) {
    const bool marked = (root.bone_slots[slot].words[0] & kBoss3SlotHitMark) != 0;
    const bool cleared_by_root = slot >= kRootFirstMarkedSlot && slot <= kRootLastMarkedSlot;
    if (cleared_by_root && marked) ++look.slot_marks_kept;
    if (!cleared_by_root && !marked) ++look.outer_slot_marks_lost;
  }
}

void LookAtMark(const Boss3TargetFcvTask& mark, PartLook& look) {
  const Boss3RootTask* root = mark.root;
  if (root == nullptr || root->target_mark != &mark || (root->part_flags & kPartAttacking) == 0) {
    ++look.marks_astray;
  } else if (!mark.big && root->state == kRootGrow) {
    ++look.small_marks_on_growing_roots;
  } else if (mark.big && root->state == kRootStrike) {
    ++look.big_marks_on_burst_roots;
  }
}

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
    } else if (auto* mark = dynamic_cast<Boss3TargetFcvTask*>(task)) {
      LookAtMark(*mark, look);
    } else if (auto* root = dynamic_cast<Boss3RootTask*>(task)) {
      if (root->bone_slots != nullptr) {
        const auto marked = look.slots_marked_at.find(root);
        if (marked != look.slots_marked_at.end() && marked->second != root->frame_counter)
          LookAtSlotMarks(*root, look);
        MarkRootSlots(*root);
        look.slots_marked_at[root] = root->frame_counter;
      }
      if ((root->state == kRootGrow || root->state == kRootStrike) && (root->part_flags & kPartAttacking) != 0 &&
          root->target_mark == nullptr)
        ++look.roots_unmarked;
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
  EXPECT_GT(look.small_marks_on_growing_roots, 0);
  EXPECT_GT(look.big_marks_on_burst_roots, 0);
  EXPECT_EQ(look.marks_astray, 0);
  EXPECT_EQ(look.roots_unmarked, 0);
  ASSERT_FALSE(look.slots_marked_at.empty());
  EXPECT_EQ(look.slot_marks_kept, 0) << "the root clears the hit marks of its slots 1 to 11";
  EXPECT_EQ(look.outer_slot_marks_lost, 0);
}

}  // namespace
}  // namespace kwal

// `BossLifeMeterTask`: the boss's life bar during a boss phase: the total
// and up to four parts, following the life block the boss writes (a hit
// shows at once, a heal climbs), blinking for two seconds when the boss
// dies and then gone.
#include <algorithm>

#include "app/pause/game_state_stack.h"
#include "app/scenes/game_globals.h"
#include "engine/task_state.h"
#include "engine/task_system.h"
#include "gamestate/stage_number.h"
#include "render2d/sprite_put.h"
#include "stage/support/event_support_tasks.h"

namespace kwal {
namespace {

constexpr float kClimbPerFrame = 0.02f;
constexpr float kDepth = 0.0001f;
constexpr std::uint16_t kAnchorTopLeft = 5;
constexpr std::uint16_t kPartFlags = 0x4000 | kAnchorTopLeft;
constexpr std::uint32_t kHiddenLayerFlags = 0x8 | 0x10;

BossLife g_life;

bool ShownOnStage(int stage) {
  if (stage < 36 || stage > 52) return true;
  return (stage >= 38 && stage <= 41) || (stage >= 44 && stage <= 47);
}

class BossLifeMeterTask : public virtual SystemTask2 {
 public:
  BossLifeMeterTask() { AddState(this, &BossLifeMeterTask::ctrl, 0, "&BossLifeMeterTask::ctrl", this); }

  void ctrl() {
    g_life.part_count = std::clamp(g_life.part_count, 1, 4);
    const bool unpaused = IsTopStateBelow(1);
    if (g_life.total <= 0.0f && dying_ < 0) dying_ = 0;
    if (dying_ >= 0 && unpaused && ++dying_ >= 2 * FrameRate) {
      KillSelf();
      return;
    }
    if (unpaused) {
      total_ = FollowLife(total_, g_life.total);
      for (int i = 0; i < 4; ++i) parts_[i] = FollowLife(parts_[i], g_life.parts[static_cast<std::size_t>(i)]);
    }
    if (!BossLifeMeterShows()) return;
    if (dying_ >= 0 && dying_ % 10 < 5) return;
    PutSprite(0, kAnchorTopLeft, 115, 160.0f, 64.0f, kDepth, 1.0f, 1.0f, 1.0f);
    PutSprite(0, kAnchorTopLeft, 120, 168.0f, 72.0f, kDepth, 38.0f * total_, 1.0f, 1.0f);
    const float count = static_cast<float>(g_life.part_count);
    float x = 296.0f;
    for (int i = 0; i < g_life.part_count; ++i) {
      const float scale = 14.0f * parts_[i] / count;
      PutSprite(0, kPartFlags, 116 + i, x, 88.0f, kDepth, scale, 1.0f, 1.0f);
      x += 8.0f * scale;
    }
  }

 private:
  float total_ = 1.0f;
  float parts_[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  int dying_ = -1;
};

}  // namespace

BossLife& GetBossLife() { return g_life; }

float FollowLife(float shown, float target) {
  if (target <= shown) return target;
  return std::min(shown + kClimbPerFrame, target);
}

bool BossLifeMeterShows() {
  return g_life.visible != 0 && GetSubStageNumber() != 0 && (GameFlags & kHiddenLayerFlags) == 0 &&
         ShownOnStage(GetStageNumber());
}

void CreateBossLifeMeter() {
  g_life = BossLife{};
  g_life.visible = 1;
  if (CurrentTaskForSpawn() == nullptr) return;
  SpawnTask<BossLifeMeterTask>();
}

}  // namespace kwal

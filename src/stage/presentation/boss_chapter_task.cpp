// `BossChapterTask`: a boss chapter's title. The title animates in over a
// few frames, its bar grows under it, it holds, waits until the letterbox
// opens for play, then fades out over half a second.
#include <array>

#include "app/objects/tbl_obj_task.h"
#include "app/pause/game_state_stack.h"
#include "app/scenes/game_globals.h"
#include "app/sound/sound_effects.h"
#include "engine/task_state.h"
#include "engine/task_system.h"
#include "gamestate/stage_number.h"
#include "render2d/sprite_put.h"
#include "stage/presentation/presentation_common.h"
#include "stage/presentation/presentation_tasks.h"
#include "stage/stage_play_globals.h"

namespace kwal {
namespace {

using presentation::kAnchorLeftMiddle;
using presentation::kAnchorTopLeft;
using presentation::kDepth;

constexpr int kTitleBoard = 5;
// Step picks the index as q_ / 2 after raising q_, so sprite 1 lasts one step and the others two;
// 6 then stays up as the finished title.
constexpr std::array<int, 5> kTitleFrames = {1, 2, 3, 4, 6};
constexpr std::int32_t kTitleSound = 0x6E0EA9;
constexpr int kBarGrowthFrames = 20;
constexpr int kHoldFrames = 20;  // ten steps of two frames

// The order counts: Draw shows the bar for every state from kBarGrowth on by comparing with >=.
enum SubState { kTitleIn, kBarGrowth, kHold, kWaitForPlay, kFadeOut, kEnd };

class BossChapterTask : public TblObjTask, public virtual SystemTask2 {
 public:
  explicit BossChapterTask(std::span<const std::uint8_t> record) {
    static_cast<void>(Init(record));
    const int stage = GetStageNumber();
    place_ = BossTitlePosition(stage);
    bar_sprite_ = BossTitleBarSprite(stage);
    AddState(this, &BossChapterTask::ctrl, 0, "&BossChapterTask::ctrl", this);
  }

  void ctrl() {
    // A skip is honoured even while the steps are held back, and the title is not drawn again.
    if (presentation::Skipping()) sub_state_ = kEnd;
    // When this test fails the counters stand still but Draw still runs, so the title stays frozen
    // on screen.
    if (IsTopStateBelow(1) && sub_state_ != kEnd) Step();
    if (sub_state_ == kEnd) {
      KillSelf();
      return;
    }
    Draw();
  }

 private:
  void Step() {
    ++q_;
    if (sub_state_ == kTitleIn) {
      const std::size_t frame = static_cast<std::size_t>(q_ / 2);
      if (frame < kTitleFrames.size()) {
        title_sprite_ = kTitleFrames[frame];
        return;
      }
      // Reached at q_ = 10, since 10 / 2 is past the last index. The count restarts and control
      // runs on into the switch in the same step, so the bar starts at scale 0 and is full 20
      // steps later.
      q_ = 0;
      PlaySe(kTitleSound);
      sub_state_ = kBarGrowth;
    }
    switch (sub_state_) {
      case kBarGrowth:
        bar_scale_ = static_cast<float>(q_) / kBarGrowthFrames;
        if (q_ >= kBarGrowthFrames) {
          bar_scale_ = 1.0f;
          q_ = 0;
          sub_state_ = kHold;
        }
        break;
      case kHold:
        if (q_ >= kHoldFrames) {
          q_ = 0;
          sub_state_ = kWaitForPlay;
        }
        break;
      case kWaitForPlay: {
        // This wait has no time limit; q_ goes on counting here but nothing reads it again.
        const std::uint8_t screen = GetStagePlayGlobals().screen_state;
        if (screen == kScreenBarsOpening || screen == kScreenPlay) sub_state_ = kFadeOut;
        break;
      }
      case kFadeOut: {
        // With a FrameRate of 60 the fade takes 30 steps, and f_ = 15 gives alpha 0.5. The step
        // that reaches 0 also sets kEnd, so ctrl removes the task before drawing and the last
        // alpha shown is 1/30.
        ++f_;
        const int fade_frames = FrameRate / 2;
        alpha_ = 1.0f - static_cast<float>(f_) / static_cast<float>(fade_frames);
        if (f_ >= fade_frames) sub_state_ = kEnd;
        break;
      }
      default:
        break;
    }
  }

  void Draw() const {
    PutSprite(0, kAnchorTopLeft, kTitleBoard, place_.x, place_.y, kDepth, 1.0f, 1.0f, alpha_);
    const float x = place_.x + 16.0f;
    const float y = place_.y + 148.0f;
    PutSprite(0, kAnchorLeftMiddle, title_sprite_, x, y, kDepth, 1.0f, 1.0f, alpha_);
    if (sub_state_ >= kBarGrowth) {
      // The bar shares the title's anchor point, and only its second scale factor grows.
      PutSprite(0, kAnchorLeftMiddle, bar_sprite_, x, y, kDepth, 1.0f, bar_scale_, alpha_);
    }
  }

  int sub_state_ = kTitleIn;
  int q_ = 0;
  int f_ = 0;
  float alpha_ = 1.0f;
  float bar_scale_ = 0.0f;
  int title_sprite_ = kTitleFrames[0];
  int bar_sprite_ = 20;
  BossTitlePlace place_{};
};

}  // namespace

// The stages placed on the left are the same four that get bar sprite 26 below.
BossTitlePlace BossTitlePosition(int stage) {
  const bool left = stage == 2 || stage == 12 || stage == 13 || stage == 49;
  return {left ? 56.0f : 368.0f, 88.0f};
}

int BossTitleBarSprite(int stage) {
  switch (stage) {
    case 2:
    case 12:
    case 13:
    case 49:
      return 26;
    case 3:
    case 14:
    case 15:
    case 50:
      return 34;
    case 4:
    case 16:
    case 17:
    case 51:
      return 22;
    case 5:
    case 18:
    case 52:
      return 36;
    default:
      return 20;
  }
}

void CreateBossChapterTask(std::span<const std::uint8_t> record) { SpawnTask<BossChapterTask>(record); }

}  // namespace kwal

// `EtcDispTask`: the small screen displays of the script: a four-second
// animated notice (kind 20), a full-screen noise picture that lasts until
// the stage ends or the script skips (kind 21), and the edition mark of the
// screen layer (kind 22).
#include <array>

#include "app/objects/tbl_obj_task.h"
#include "app/pause/game_state_stack.h"
#include "app/scenes/game_globals.h"
#include "engine/random.h"
#include "engine/task_state.h"
#include "engine/task_system.h"
#include "render2d/sprite_put.h"
#include "stage/presentation/presentation_common.h"
#include "stage/presentation/presentation_tasks.h"
#include "stage/stage_play_globals.h"

namespace kwal {
namespace {

using presentation::kAnchorTopLeft;
using presentation::kDepth;

constexpr int kNoticeKind = 20;
constexpr int kNoiseKind = 21;
constexpr int kEditionMarkKind = 22;
constexpr std::uint16_t kMirrorH = 0x10;
constexpr std::uint16_t kMirrorV = 0x20;

void Put(int sprite, float x, float y, float alpha) {
  PutSprite(0, kAnchorTopLeft, sprite, x, y, kDepth, 1.0f, 1.0f, alpha);
}

class EtcDispTask : public TblObjTask, public virtual SystemTask2 {
 public:
  EtcDispTask(std::span<const std::uint8_t> record, int kind) : kind_(kind) {
    static_cast<void>(Init(record));
    AddState(this, &EtcDispTask::ctrl, 0, "&EtcDispTask::ctrl", this);
  }
  ~EtcDispTask() override {
    if (kind_ == kEditionMarkKind) {
      GetStagePlayGlobals().edition_mark = 0;
      GetStagePlayGlobals().edition_mark_alpha = 0.0f;
    }
  }

  void ctrl() {
    if (presentation::Skipping()) {
      KillSelf();
      return;
    }
    int end = 0;  // none
    switch (kind_) {
      case kNoticeKind:
        Notice();
        end = 4 * FrameRate;
        break;
      case kNoiseKind:
        Noise();
        break;
      default:
        EditionMark();
        end = 8 * FrameRate;
        break;
    }
    if (IsTopStateBelow(1)) ++counter_;
    if (end > 0 && counter_ >= end) KillSelf();
  }

 private:
  // Kind 20: an animation, then its last picture held with a blinking mark,
  // under a caption; four seconds.
  void Notice() const {
    const int c = counter_;
    if (c < 86) {
      Put(1321 + c / 2, 104.0f, 208.0f, 1.0f);
    } else {
      const float alpha = c < 180 ? 1.0f : 1.0f - static_cast<float>(c - 180) / 60.0f;
      Put(1363, 104.0f, 208.0f, alpha);
      if (c % 30 >= 15) Put(1364, 528.0f, 240.0f, alpha);
    }
    const float caption = c < 20 ? static_cast<float>(c) / 20.0f
                          : c < 210 ? 1.0f
                                    : 1.0f - static_cast<float>(c - 210) / 30.0f;
    Put(1320, 168.0f, 280.0f, caption);
  }

  // Kind 21: one of four noise pictures over the whole screen, mirrored at
  // random, chosen again every second frame.
  void Noise() {
    if (counter_ % 2 == 0) {
      random_[0] = NextRandom() % 4;
      random_[1] = NextRandom() % 2;
      random_[2] = NextRandom() % 2;
    }
    const std::uint16_t flags = static_cast<std::uint16_t>(kAnchorTopLeft | (random_[1] != 0 ? kMirrorH : 0) |
                                                           (random_[2] != 0 ? kMirrorV : 0));
    PutSprite(0, flags, 108 + random_[0], 0.0f, 0.0f, kDepth, 2.0f, 2.0f, 1.0f);
  }

  // Kind 22: the screen layer's edition mark: in over a second, held until
  // second 7, out by second 8.
  void EditionMark() const {
    const float seconds = static_cast<float>(counter_) / static_cast<float>(FrameRate);
    StagePlayGlobals& globals = GetStagePlayGlobals();
    globals.edition_mark = 1;
    globals.edition_mark_alpha = seconds < 1.0f ? seconds : seconds < 7.0f ? 1.0f : 8.0f - seconds;
  }

  int kind_;
  int counter_ = 0;
  std::array<int, 3> random_{};
};

}  // namespace

void CreateEtcDispTask(std::span<const std::uint8_t> record, int kind) {
  if (kind < kNoticeKind || kind > kEditionMarkKind) return;
  SpawnTask<EtcDispTask>(record, kind);
}

}  // namespace kwal

// `IntroTask`: one of the chapter intro captions: its one or two pictures
// fade in over 20 frames, stay, and fade out over the last 30 frames of its
// three seconds.
#include <array>

#include "app/objects/tbl_obj_task.h"
#include "app/pause/game_state_stack.h"
#include "app/scenes/game_globals.h"
#include "engine/task_state.h"
#include "engine/task_system.h"
#include "render2d/sprite_put.h"
#include "stage/presentation/presentation_common.h"
#include "stage/presentation/presentation_tasks.h"

namespace kwal {
namespace {

using presentation::kAnchorTopLeft;
using presentation::kDepth;

constexpr int kFadeInFrames = 20;
constexpr int kFadeOutFrames = 30;

struct CaptionPicture {
  int sprite;  // 0: none
  float x;
  float y;
};
// Indexed by the caption number; a caption with a single picture fills its second place with
// sprite 0, which ctrl passes over.
constexpr std::array<std::array<CaptionPicture, 2>, 6> kCaptions = {{
    {{{188, 56, 264}, {186, 54, 312}}},
    {{{189, 384, 88}, {187, 232, 136}}},
    {{{193, 56, 264}, {191, 54, 312}}},
    {{{192, 384, 264}, {190, 228, 312}}},
    {{{195, 384, 256}, {194, 228, 304}}},
    {{{107, 32, 64}, {0, 0, 0}}},
}};

class IntroTask : public TblObjTask, public virtual SystemTask2 {
 public:
  IntroTask(std::span<const std::uint8_t> record, int caption) : caption_(caption) {
    static_cast<void>(Init(record));
    AddState(this, &IntroTask::ctrl, 0, "&IntroTask::ctrl", this);
  }

  void ctrl() {
    if (presentation::Skipping()) {
      KillSelf();
      return;
    }
    const int frames = 3 * FrameRate;
    // The alpha is taken before the counter moves, so the first frame is drawn at 0 and the last
    // at 1/30.
    const float alpha = IntroCaptionAlpha(counter_, frames);
    for (const CaptionPicture& picture : kCaptions[static_cast<std::size_t>(caption_)]) {
      if (picture.sprite != 0) {
        PutSprite(0, kAnchorTopLeft, picture.sprite, picture.x, picture.y, kDepth, 1.0f, 1.0f, alpha);
      }
    }
    // While this test fails the caption stays on screen at its present alpha and its three seconds
    // do not run on.
    if (IsTopStateBelow(1)) ++counter_;
    if (counter_ >= frames) KillSelf();
  }

 private:
  int caption_;
  int counter_ = 0;
};

}  // namespace

// With 180 frames, counter 10 gives 0.5, 20 to 150 give 1, 165 gives 0.5 and 180 or more gives 0.
// The fade-in is tested first, so it wins if a short length makes the two fades overlap.
float IntroCaptionAlpha(int counter, int frames) {
  if (counter < kFadeInFrames) return static_cast<float>(counter) / kFadeInFrames;
  if (counter < frames - kFadeOutFrames) return 1.0f;
  const int left = frames - counter;
  return left <= 0 ? 0.0f : static_cast<float>(left) / kFadeOutFrames;
}

void CreateIntroTask(std::span<const std::uint8_t> record, int caption) {
  // ctrl indexes kCaptions without a check of its own, so a number outside 0 to 5 must create no
  // task.
  if (caption < 0 || caption >= static_cast<int>(kCaptions.size())) return;
  SpawnTask<IntroTask>(record, caption);
}

}  // namespace kwal

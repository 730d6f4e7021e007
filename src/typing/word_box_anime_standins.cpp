// STAND-IN: see word_box_anime_standins.h.
#include "typing/word_box_anime_standins.h"

#include "engine/standin_trace.h"

namespace kwal {
namespace {

// Step tests for this value before comparing, since frames >= -1 would otherwise end the animation
// at its first step.
constexpr int kRunsUntilRemoved = -1;

class StandInAnime final : public WordBoxAnimeClass {
 public:
  StandInAnime(int kind, int side, SingleWordBoxClass* owner, int last_frame, KzTexture* texture = nullptr)
      : WordBoxAnimeClass(kind, side, owner), last_frame_(last_frame), texture_(texture) {}
  bool Start() override { return true; }
  // With last_frame 30, frames climbs from 0 to 30 over thirty true results; the thirty-first call
  // returns false, and the list deletes the object one update later.
  bool Step() override {
    if (last_frame_ != kRunsUntilRemoved && frames >= last_frame_) return false;
    ++frames;
    return true;
  }

 private:
  int last_frame_;
  [[maybe_unused]] KzTexture* texture_;
};

std::unique_ptr<WordBoxAnimeClass> Make(int kind, int side, SingleWordBoxClass* owner, int last_frame,
                                        const char* name, KzTexture* texture = nullptr) {
  NoteStandInCall(name);
  return std::make_unique<StandInAnime>(kind, side, owner, last_frame, texture);
}

}  // namespace

std::unique_ptr<WordBoxAnimeClass> MakeKeyFlashAnime(SingleWordBoxClass* box, int side) {
  return Make(kAnimeKeyFlash, side, box, 30, "FontAnimeClass");
}

std::unique_ptr<WordBoxAnimeClass> MakeMissFlashAnime(SingleWordBoxClass* box, int side) {
  return Make(kAnimeMissFlash, side, box, 30, "MissAnimeClass");
}

// The mark has no owner and takes the whole-box side, so removing the animations of side 0 or 1
// leaves it in place.
std::unique_ptr<WordBoxAnimeClass> MakeMissMarkAnime(const WordBoxRect& rect) {
  auto animation = Make(kAnimeMissMark, kAnimeWholeBox, nullptr, 31, "MissAnime2Class");
  animation->rect = rect;
  return animation;
}

// Step never ends this one: it goes when the list removes it by side or is cleared, or when its
// state is set to finished.
std::unique_ptr<WordBoxAnimeClass> MakeTargetAnime(SingleWordBoxClass* box, int side) {
  return Make(kAnimeTarget, side, box, kRunsUntilRemoved, "TargetAnimeClass");
}

std::unique_ptr<WordBoxAnimeClass> MakeBrokenAnime(KzTexture* texture, const WordBoxRect& rect) {
  auto animation = Make(kAnimeBroken, kAnimeNoSide, nullptr, 50, "BrokenAnimeClass", texture);
  animation->rect = rect;
  return animation;
}

std::unique_ptr<WordBoxAnimeClass> MakeBlinkAnime(KzTexture* texture, const WordBoxRect& rect, float) {
  auto animation = Make(kAnimeBlinkOrFade, kAnimeNoSide, nullptr, 60, "BlinkAnimeClass", texture);
  animation->rect = rect;
  return animation;
}

// Shares its kind and side with the blink effect, so CountKind and RemoveBySideKind treat the two
// alike.
std::unique_ptr<WordBoxAnimeClass> MakeFadeOutAnime(KzTexture* texture, const WordBoxRect& rect, float) {
  auto animation = Make(kAnimeBlinkOrFade, kAnimeNoSide, nullptr, 60, "FadeOutAnimeClass", texture);
  animation->rect = rect;
  return animation;
}

}  // namespace kwal

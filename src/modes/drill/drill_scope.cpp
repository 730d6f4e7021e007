#include "modes/drill/drill_scope.h"

#include <algorithm>

#include "enemy/ene_human.h"
#include "modes/drill/drill_camera_ease.h"
#include "platform/log.h"
#include "typing/single_word_box.h"
#include "typing/typing_judge.h"
#include "typing/word_box_commands.h"

namespace kwal {
namespace {

constexpr int kScopeFrames = 15;
constexpr float kAimX = 50.0f, kAimY = 66.0f, kAimZ = -1170.0f;

// A lost aim alerts the targets: each human-type enemy with a word drops
// what it was doing and starts its behaviour over. They are found through
// their word boxes: the enemy control's list is rebuilt every frame and may
// be empty while the keys are judged.
void RestartBehaviours() {
  const int count = GetWordBoxCount();
  for (int n = 0; n < count; ++n) {
    const SingleWordBoxClass* box = GetWordBoxAt(n);
    auto* human = box != nullptr ? dynamic_cast<EneHuman*>(box->owner) : nullptr;
    if (human != nullptr && !human->IsDead()) human->ResetBehaviour();
  }
}

}  // namespace

bool DrillScopeMissCounts(int side, const SingleWordBoxClass* box, bool clone_enabled) {
  if (!clone_enabled || box == nullptr) return true;
  return GetTargetWordBoxId(1 - side) != box->id;
}

float DrillScopeShare(int typed, int length) {
  if (length <= 3) return 1.0f;
  return std::min(1.0f, static_cast<float>(typed) / static_cast<float>(length - 3));
}

void DrillScopeZoom(SingleWordBoxClass* box) {
  if (box == nullptr) return;
  float t = 0.0f;
  for (int side = 0; side < 2; ++side) {
    const TypingJudge* judge = box->Judge(side);
    if (judge == nullptr) continue;
    const JudgeDisplay shown = GetJudgeDisplay(*judge);
    t = std::max(t, DrillScopeShare(shown.typed_length, shown.total_length));
  }
  platform::LogDebug("drill mode: scope zoom %.2f", static_cast<double>(t));
  DrillCameraCommand(kScopeFrames, 50.0f * t, 51.0f * t + 13.0f, 28.0f - 1128.0f * t, kAimX, kAimY, kAimZ);
}

void DrillScopeReset(int side, SingleWordBoxClass* box) {
  platform::LogDebug("drill mode: scope reset");
  DrillCameraCommand(kScopeFrames, 0.0f, 13.0f, 28.0f, kAimX, kAimY, kAimZ);
  if (box != nullptr) box->ResetJudge(side);
  RestartBehaviours();
}

}  // namespace kwal

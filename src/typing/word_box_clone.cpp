// The clone opponent's moves on the word boxes: it picks a box to type at,
// joins player 0's target or gives its own up by the commands it replays.

#include "typing/colli_obj_task.h"
#include "engine/random.h"
#include "typing/clone_opponent.h"
#include "typing/word_box_mgr.h"

namespace kwal {
namespace {

// Targets of this owner kind are never given to the clone.
constexpr std::uint8_t kOwnerKindNotForClone = 2;
constexpr std::int32_t kQuizWordAttributes = 0x1000 | 0x4000;

}  // namespace

// Gathers the boxes the clone may take and draws one at random, or returns null when there are
// none. A box without an owner can be chosen.
SingleWordBoxClass* WordBoxMgrClass::PickCloneTarget() {
  std::vector<SingleWordBoxClass*> candidates;
  for (const auto& [id, box] : boxes_) {
    if (box->enabled == 0 || box->visible == 0 || box->state != kBoxShown) continue;
    const ColliObjTask* owner = box->owner;
    if (owner != nullptr && (owner->not_targetable != 0 || owner->creation_mark == kOwnerKindNotForClone)) {
      continue;
    }
    const TypingJudge* side0 = box->Judge(0);
    // Either attribute bit is enough to rule the box out.
    if (side0 != nullptr && (side0->attributes & kQuizWordAttributes) != 0) continue;
    // Player 0's box is left out here; sharing it takes a command in StepCloneOpponent.
    if (box.get() == targets[0]) continue;
    candidates.push_back(box.get());
  }
  if (candidates.empty()) return nullptr;
  return candidates[static_cast<std::size_t>(StdRand()) % candidates.size()];
}

void WordBoxMgrClass::StepCloneOpponent() {
  CloneOpponent& clone = GetCloneOpponent();
  // A target that has been hidden is wound up first, so the rest of the step works with what
  // remains.
  if (SingleWordBoxClass* own = clone.GetTarget(); own != nullptr && own->visible == 0) AfterWordComplete(1);

  const int command = clone.GetChar();
  if (targets[1] == nullptr) {
    if (clone.GetRawMode() != kCloneModeIdle || clone.GetTarget() != nullptr) return;
    const TypingJudge* leader = targets[0] != nullptr ? targets[0]->Judge(0) : nullptr;
    if (command == '1' && leader != nullptr) {
      const JudgeUnits units = GetJudgeUnits(*leader);
      // Joining is allowed only in the first half, rounded down: with 7 units, at units 0 to 2.
      if (units.unit < units.unit_count / 2) {
        clone.SetTarget(targets[0]);
        clone.SetMode(kCloneModeJudged);
        return;
      }
    }
    if (SingleWordBoxClass* pick = PickCloneTarget()) {
      clone.SetTarget(pick);
      clone.SetMode(kCloneModeTargetGiven);
    } else {
      clone.SetTarget(nullptr);
      clone.SetMode(kCloneModeIdle);
    }
    return;
  }

  if (targets[1] == targets[0]) {
    // A clone that is holding ignores its command while it shares player 0's box.
    if (clone.IsHolding()) return;
    if (command == '*') {
      DropTarget(1, false);
      clone.SetDoneFlag();
    } else if (command == '+') {
      DropTarget(1, true);
    } else if (command == '0') {
      const TypingJudge* own = targets[1]->Judge(1);
      if (own != nullptr) {
        const JudgeUnits units = GetJudgeUnits(*own);
        // Gives up only on the last unit or beyond: with 5 units, from unit 4.
        if (units.unit + 1 >= units.unit_count) {
          DropTarget(1, false);
          clone.SetDoneFlag();
        }
      }
    }
    return;
  }

  // Leaves its own box for player 0's; the old target is dropped before the new one is set.
  if (targets[0] != nullptr && command == '-') {
    DropTarget(1, true);
    clone.SetTarget(targets[0]);
    clone.SetMode(kCloneModeTargetGiven);
  }
}

}  // namespace kwal

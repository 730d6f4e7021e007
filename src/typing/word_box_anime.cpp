/*
 * Runs animations through a life of states kept in the objects themselves: new, running, finished,
 * deleted. Update makes these transitions, calling Start, Step and End on the way, while SetState
 * and SetPhase restart the frame count for whatever comes next. Draw reads the state to decide
 * what shows, and the other methods search, trim or notify the same list.
 */
#include "typing/word_box_anime.h"

#include <iterator>
#include <utility>

#include "typing/word_box_mgr.h"

namespace kwal {

WordBoxAnimeClass::WordBoxAnimeClass(int kind_value, int side_value, SingleWordBoxClass* owner_box)
    : kind(kind_value), side(side_value), owner(owner_box) {}

// Counts the frame and ends, so a kind that doesn't override this runs for a single step.
bool WordBoxAnimeClass::Step() {
  ++frames;
  return false;
}

void WordBoxAnimeClass::SetState(int new_state) {
  state = new_state;
  phase = 0;
  frames = 0;
}

void WordBoxAnimeClass::SetPhase(int new_phase) {
  phase = new_phase;
  frames = 0;
}

bool IsAnimeDrawnInState(int state) { return state == kAnimeRunning || (state >= 3 && state <= 7); }

void WordBoxAnimeMgrClass::Update() {
  for (auto it = list_.begin(); it != list_.end();) {
    WordBoxAnimeClass& animation = **it;
    if (animation.state == kAnimeNew) {
      if (!animation.Start()) {
        // A kind that cannot start is dropped and the rest wait a frame.
        list_.erase(it);
        return;
      }
      // Control goes on to Step below, so an animation gets its first step in the frame it starts.
      animation.state = kAnimeRunning;
    } else if (animation.state == kAnimeFinished) {
      animation.End();
      it = list_.erase(it);
      continue;
    }
    // A finished animation stays listed and counted, but undrawn, until the next Update calls End
    // and deletes it.
    if (!animation.Step()) animation.state = kAnimeFinished;
    ++it;
  }
}

void WordBoxAnimeMgrClass::Draw() {
  if (list_.empty() || GetWordBoxMgr() == nullptr) return;
  for (const std::unique_ptr<WordBoxAnimeClass>& animation : list_) {
    if (IsAnimeDrawnInState(animation->state)) animation->Draw();
  }
}

bool WordBoxAnimeMgrClass::Add(std::unique_ptr<WordBoxAnimeClass> animation) {
  if (animation == nullptr) return false;
  list_.push_back(std::move(animation));
  return true;
}

// Matching animations are destroyed at once, without a call to End.
void WordBoxAnimeMgrClass::RemoveBySideKind(int side, int kind) {
  list_.remove_if([&](const std::unique_ptr<WordBoxAnimeClass>& animation) {
    return animation->side == side && animation->kind == kind;
  });
}

void WordBoxAnimeMgrClass::RemoveBySide(int side) {
  list_.remove_if(
      [&](const std::unique_ptr<WordBoxAnimeClass>& animation) { return animation->side == side; });
}

int WordBoxAnimeMgrClass::CountKind(int kind) const {
  int count = 0;
  for (const std::unique_ptr<WordBoxAnimeClass>& animation : list_) {
    if (animation->kind == kind) ++count;
  }
  return count;
}

WordBoxAnimeClass* WordBoxAnimeMgrClass::GetAt(int i) const {
  if (i < 0 || i >= Count()) return nullptr;
  return std::next(list_.begin(), i)->get();
}

void WordBoxAnimeMgrClass::Invalidate() {
  for (const std::unique_ptr<WordBoxAnimeClass>& animation : list_) animation->Invalidate();
}

void WordBoxAnimeMgrClass::Restore() {
  for (const std::unique_ptr<WordBoxAnimeClass>& animation : list_) animation->Restore();
}

}  // namespace kwal

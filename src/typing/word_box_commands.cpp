/*
 * Lets other code act on word boxes by id or player number without handling the manager itself.
 * Each call fetches the manager afresh and passes the work to it or to one box; nothing is stored
 * here. Without a manager, or with an id that has no box, commands do nothing and queries return
 * null, 0, false or -1. The state behind the calls is the manager's: its boxes, the two players'
 * targets and the list of finishing effects. InvalidateWordBoxes and RestoreWordBoxes belong
 * together around a loss of the textures.
 */
#include "typing/word_box_commands.h"

#include <iterator>

#include "typing/colli_obj_task.h"
#include "typing/clone_opponent.h"
#include "typing/play_sides.h"
#include "typing/text_texture_pool.h"
#include "typing/typing_clock.h"
#include "typing/word_box_animes.h"
#include "typing/word_box_kinds.h"
#include "typing/word_box_mgr.h"

namespace kwal {
namespace {

// Looks the box up on each call, so no pointer to a removed box can linger here. Callers only have
// to test for null.
SingleWordBoxClass* Box(int id) {
  WordBoxMgrClass* manager = GetWordBoxMgr();
  return manager != nullptr ? manager->FindWordBox(id) : nullptr;
}

// Covers both players' judges and skips a side that has none. The force argument is handed on
// unchanged: showing a box passes false, lifting the hold passes true.
void StartBothJudgeTimers(SingleWordBoxClass& box, bool force) {
  for (int side = 0; side < 2; ++side) {
    if (TypingJudge* judge = box.Judge(side)) StartJudgeTimer(*judge, force, TypingNow());
  }
}

// Must come before indexing the per-player arrays: the cast to size_t would turn a player of -1
// into a huge index.
bool IsPlayer(int player) { return player == 0 || player == 1; }

}  // namespace

int RegisterWordBox(ColliObjTask* owner, WordJudges& judges) {
  WordBoxMgrClass* manager = GetWordBoxMgr();
  return manager != nullptr ? manager->RegisterWordBox(owner, judges) : -1;
}

void RemoveWordBox(int id) {
  if (WordBoxMgrClass* manager = GetWordBoxMgr()) manager->RemoveWordBox(id);
}

void RemoveAllWordBoxes() {
  if (WordBoxMgrClass* manager = GetWordBoxMgr()) manager->RemoveAllWordBoxes();
}

SingleWordBoxClass* FindWordBox(int id) { return Box(id); }

// The same lookup as FindWordBox under a second name.
SingleWordBoxClass* GetWordBox(int id) { return Box(id); }

// Compares the id that each box reports for its owner, not the key it is stored under, so all
// boxes may have to be visited. The first match in the container's order wins.
SingleWordBoxClass* FindOwnedWordBox(int id) {
  WordBoxMgrClass* manager = GetWordBoxMgr();
  if (manager == nullptr) return nullptr;
  for (const auto& [key, box] : manager->Boxes()) {
    if (box->GetOwnerBoxId() == id) return box.get();
  }
  return nullptr;
}

int GetWordBoxCount() {
  WordBoxMgrClass* manager = GetWordBoxMgr();
  return manager != nullptr ? static_cast<int>(manager->Boxes().size()) : 0;
}

SingleWordBoxClass* GetWordBoxAt(int n) {
  WordBoxMgrClass* manager = GetWordBoxMgr();
  if (manager == nullptr) return nullptr;
  const auto& boxes = manager->Boxes();
  const int count = static_cast<int>(boxes.size());
  // Negative positions count from the end: with 5 boxes, -1 becomes 4, the last one, and -6
  // becomes -1 and yields null. A position is not an id and may mean another box once boxes come
  // or go.
  if (n < 0) n += count;
  if (n < 0 || n >= count) return nullptr;
  return std::next(boxes.begin(), n)->second.get();
}

int CountActiveWordBoxes() {
  WordBoxMgrClass* manager = GetWordBoxMgr();
  if (manager == nullptr) return 0;
  int count = 0;
  for (const auto& [id, box] : manager->Boxes()) {
    if (box->visible != 0 && box->enabled != 0) ++count;
  }
  return count;
}

int CountBehindWordBoxes() {
  WordBoxMgrClass* manager = GetWordBoxMgr();
  if (manager == nullptr) return 0;
  int count = 0;
  for (const auto& [id, box] : manager->Boxes()) {
    // Counts the active boxes whose owner has a negative view depth. The null test has to come
    // before the depth is read, and a box without an owner is not counted.
    if (box->visible != 0 && box->enabled != 0 && box->owner != nullptr &&
        box->owner->view_position.z < 0.0f) {
      ++count;
    }
  }
  return count;
}

// True when the target is the owner or one of the members of a multi-word box in use. A box that
// is being rendered to a texture does not count, even if it is visible and enabled.
bool HasActiveMultiWordBox(const ColliObjTask* target) {
  WordBoxMgrClass* manager = GetWordBoxMgr();
  if (manager == nullptr) return false;
  for (const auto& [id, box] : manager->Boxes()) {
    const MultiWordBoxClass* multi = AsMultiWordBox(box.get());
    if (multi == nullptr || multi->visible == 0 || multi->enabled == 0 || multi->rendering_to_texture != 0) {
      continue;
    }
    if (multi->owner == target) return true;
    for (const ColliObjTask* member : multi->members) {
      if (member == target) return true;
    }
  }
  return false;
}

void AcquireWordBoxText(int id) {
  if (SingleWordBoxClass* box = Box(id)) box->AcquireText();
}

void ReleaseWordBoxText(int id) {
  if (SingleWordBoxClass* box = Box(id)) box->ReleaseText();
}

void RestartWordBox(int id) {
  if (SingleWordBoxClass* box = Box(id)) {
    // Clears the box's own effects only. The finishing effects are in the manager's list and play
    // on.
    box->animes.Clear();
    box->SetState(kBoxOpening);
  }
}

void FinishWordBox(int id) {
  if (SingleWordBoxClass* box = Box(id)) {
    box->animes.Clear();
    box->SetState(kBoxFinishing);
  }
}

void ShowWordBox(int id, bool visible) {
  if (SingleWordBoxClass* box = Box(id)) {
    box->SetVisible(visible);
    // Runs on hiding as well as on showing, and without force.
    StartBothJudgeTimers(*box, false);
  }
}

void EnableWordBox(int id, bool enabled) {
  if (SingleWordBoxClass* box = Box(id)) box->SetEnabled(enabled);
}

void SetWordBoxFlags(int id, std::uint32_t bits) {
  if (SingleWordBoxClass* box = Box(id)) box->flags |= bits;
}

void ClearWordBoxFlags(int id, std::uint32_t bits) {
  SingleWordBoxClass* box = Box(id);
  if (box == nullptr) return;
  // The test below looks at the bits passed in, not at those that were set, so clearing kBoxHeld
  // forces the timers even on a box that was not held.
  box->flags &= ~bits;
  // A held word becomes typable only now.
  if ((bits & kBoxHeld) != 0) StartBothJudgeTimers(*box, true);
}

std::uint32_t GetWordBoxFlags(int id) {
  const SingleWordBoxClass* box = Box(id);
  return box != nullptr ? box->flags : 0;
}

void SetWordBoxColourMode(int id, std::uint32_t mode_bits) {
  if (SingleWordBoxClass* box = Box(id)) {
    // Replaces the colour bits and leaves the others alone; stray bits in mode_bits are masked
    // off. If the mask were 0x30, flags 0x15 with mode 0x2f would become 0x25.
    box->flags = (box->flags & ~kBoxColourClassMask) | (mode_bits & kBoxColourClassMask);
  }
}

void SetWordBoxOffset(int id, float dx, float dy) {
  if (SingleWordBoxClass* box = Box(id)) {
    box->offset_x = dx;
    box->offset_y = dy;
  }
}

void SetWordBoxPopupRise(int id, int pixels) {
  if (SingleWordBoxClass* box = Box(id)) box->popup_rise = pixels;
}

void PlaceWordBox(int id, float x, float y, float z) {
  if (SingleWordBoxClass* box = Box(id)) box->PlaceAt(x, y, z);
}

void PlaceWordBoxAlt(int id, float x, float y, float z) {
  if (SingleWordBoxClass* box = Box(id)) box->PlaceAtAlt(x, y, z);
}

void SetWordBoxFixedWidth(int id) {
  if (SingleWordBoxClass* box = Box(id)) box->SetFixedWidth();
}

void SetKind4WordBoxValue(int id, float value) {
  // The cast gives null both for an unknown id and for a box of another class, so neither is
  // touched. Scaling by depth is switched off along with it, as the scale is now set by hand.
  if (auto* zoom = dynamic_cast<ZoomWordBoxClass*>(Box(id))) {
    zoom->scale = value;
    zoom->zoom_by_depth = 0;
  }
}

void SetQuizQuestionTextSize(int id) {
  if (auto* question = dynamic_cast<QuizQuestionWordBoxClass*>(Box(id))) question->text_size = kQuizLargeTextSize;
}

void SetWordBoxParamsState6(int id, float x, float y, float z) {
  if (SingleWordBoxClass* box = Box(id)) {
    // The starting point is stored before the state changes, so it is in place when the flight
    // begins.
    box->fly_from = {x, y, z};
    box->SetState(kBoxFlyingIn);
  }
}

void TriggerWordBoxReaction(int id) {
  if (SingleWordBoxClass* box = Box(id)) box->React(kReactFinish, kReactWholeBox);
}

// Hands the texture over to the effect, which gives it back to the pool. The box is only tested
// for null and not passed on, so the effect does not depend on the box's lifetime.
void AddBrokenAnime(SingleWordBoxClass* box, KzTexture* texture, const WordBoxRect& rect) {
  WordBoxMgrClass* manager = GetWordBoxMgr();
  // On this early return no effect takes the texture over, so it is still the caller's to give
  // back.
  if (manager == nullptr || box == nullptr) return;
  manager->Animes().Add(std::make_unique<BrokenAnimeClass>(texture, rect));
}

// The texture changes hands as in AddBrokenAnime; the scale keeps the image at the size passed in.
void AddBlinkAnime(SingleWordBoxClass* box, KzTexture* texture, const WordBoxRect& rect, float scale) {
  WordBoxMgrClass* manager = GetWordBoxMgr();
  if (manager == nullptr || box == nullptr) return;
  manager->Animes().Add(std::make_unique<BlinkAnimeClass>(texture, rect, scale));
}

// Follows the same ownership rule: the texture passes to the effect only if one is created.
void AddFadeOutAnime(SingleWordBoxClass* box, KzTexture* texture, const WordBoxRect& rect, float scale) {
  WordBoxMgrClass* manager = GetWordBoxMgr();
  if (manager == nullptr || box == nullptr) return;
  manager->Animes().Add(std::make_unique<FadeOutAnimeClass>(texture, rect, scale));
}

void InvalidateWordBoxes() {
  WordBoxMgrClass* manager = GetWordBoxMgr();
  if (manager == nullptr) return;
  for (const auto& [id, box] : manager->Boxes()) box->Invalidate();
  manager->Animes().Invalidate();
  // Has to come last: the boxes and effects let go of their textures first, so none of them is
  // left pointing into a freed pool.
  FreeTextTextures();
}

void RestoreWordBoxes() {
  WordBoxMgrClass* manager = GetWordBoxMgr();
  if (manager == nullptr) return;
  for (const auto& [id, box] : manager->Boxes()) box->Restore();
  // Effects that lost their texture take a new, empty one here, so their former image does not
  // return.
  manager->Animes().Restore();
}

int GetTargetWordBoxId(int player) {
  WordBoxMgrClass* manager = GetWordBoxMgr();
  if (manager == nullptr || !IsPlayer(player)) return -1;
  // A player without a target gives -1, just like a player number out of range.
  const SingleWordBoxClass* target = manager->targets[static_cast<std::size_t>(player)];
  return target != nullptr ? target->id : -1;
}

void ReleaseWordBoxTarget(int id) {
  WordBoxMgrClass* manager = GetWordBoxMgr();
  SingleWordBoxClass* box = Box(id);
  if (manager == nullptr || box == nullptr) return;
  CloneOpponent& clone = GetCloneOpponent();
  // The clone keeps a target of its own, which StepCloneOpponent can set while targets[1] is still
  // null, so checking the manager's targets alone would miss it.
  if (clone.GetTarget() == box) clone.SetTarget(nullptr);
  for (int player = 0; player < 2; ++player) {
    // Both players can have the same box as their target, so the loop goes on after a match.
    if (manager->targets[static_cast<std::size_t>(player)] != box) continue;
    box->CancelReaction(kReactTarget, player);
    box->ResetJudge(player);
    manager->targets[static_cast<std::size_t>(player)] = nullptr;
  }
}

void ClearTargetWordBox(int player) {
  WordBoxMgrClass* manager = GetWordBoxMgr();
  if (manager != nullptr && IsPlayer(player)) manager->ReleaseTarget(player);
}

void DropTargetWordBox(int player) {
  WordBoxMgrClass* manager = GetWordBoxMgr();
  if (manager != nullptr && IsPlayer(player)) manager->DropTarget(player, true);
}

void ForceTargetWordBox(SingleWordBoxClass* box) {
  WordBoxMgrClass* manager = GetWordBoxMgr();
  if (manager == nullptr || box == nullptr) return;
  // Player 0's previous box loses its typing progress before it is released. That also holds if it
  // is the box passed in, which then starts afresh as the target.
  if (SingleWordBoxClass* old = manager->targets[0]) {
    old->ResetJudge(0);
    manager->ReleaseTarget(0);
  }
  manager->targets[0] = box;
  box->React(kReactTarget, 0);
}

void DefeatWordBoxOwner(int id) {
  SingleWordBoxClass* box = Box(id);
  if (box == nullptr || box->owner == nullptr) return;
  // The owner is read from the box again on the next line, so the hit must leave both of them in
  // place.
  WordBoxMgrClass::HitOwner(box->owner, 0);
  box->owner->CloseWordBox();
}

int GetWordBoxLock(int id, int player) {
  const SingleWordBoxClass* box = Box(id);
  return box != nullptr && IsPlayer(player) ? box->lock[static_cast<std::size_t>(player)] : 0;
}

void InjectTypedKey(std::uint8_t key) {
  // There is one slot, not a queue: a second key set before the first has been used replaces it.
  if (WordBoxMgrClass* manager = GetWordBoxMgr()) manager->injected_key = key;
}

void ProcessWordBoxKeys() {
  if (WordBoxMgrClass* manager = GetWordBoxMgr()) manager->ProcessWordBoxKeys();
}

int GetSideWordBoxValue(int player) {
  WordBoxMgrClass* manager = GetWordBoxMgr();
  return manager != nullptr && IsPlayer(player) ? manager->typed_char[static_cast<std::size_t>(player)] : 0;
}

void SetWordBoxMgrParam(int id) {
  if (WordBoxMgrClass* manager = GetWordBoxMgr()) manager->sequential_id = id;
}

namespace {

// Word data is read from player 0's judge, so a box without one reports the defaults below even if
// player 1 has a judge.
const TypingJudge* WordOf(int id) {
  const SingleWordBoxClass* box = Box(id);
  return box != nullptr ? box->Judge(0) : nullptr;
}

}  // namespace

std::int32_t GetWordBoxWordGenre(int id) {
  const TypingJudge* judge = WordOf(id);
  return judge != nullptr ? judge->genre : 0;
}

std::int32_t GetWordBoxWordCategory(int id) {
  const TypingJudge* judge = WordOf(id);
  return judge != nullptr ? judge->category : 0;
}

std::int32_t GetWordBoxWordAttributes(int id) {
  const TypingJudge* judge = WordOf(id);
  return judge != nullptr ? judge->attributes : 0;
}

std::int32_t GetWordBoxRecordIndex(int id) {
  const TypingJudge* judge = WordOf(id);
  // Uses -1 for no word, since 0 can be a real index.
  return judge != nullptr ? judge->record_index : -1;
}

void EnableWordBoxMgr() {
  // Only switches the manager on; no function here switches it off again.
  if (WordBoxMgrClass* manager = GetWordBoxMgr()) manager->run = 1;
}

void SetWordBoxesRunWhilePaused(bool on) {
  if (WordBoxMgrClass* manager = GetWordBoxMgr()) manager->run_while_paused = on ? 1 : 0;
}

void ClearWordEntryLists() {
  if (WordBoxMgrClass* manager = GetWordBoxMgr()) manager->ClearWordEntryLists();
}

void ResetWordBoxKinds() {
  if (WordBoxMgrClass* manager = GetWordBoxMgr()) manager->ResetWordBoxKinds();
}

void SetZoomBoxKind() {
  if (WordBoxMgrClass* manager = GetWordBoxMgr()) manager->SetZoomBoxKind();
}

void SetStaffRollBoxKind() {
  if (WordBoxMgrClass* manager = GetWordBoxMgr()) manager->SetStaffRollBoxKind();
}

void SetManagerWordEntries(std::span<const WordEntry> entries, int count, int time_limit) {
  if (WordBoxMgrClass* manager = GetWordBoxMgr()) manager->SetManagerWordEntries(entries, count, time_limit);
}

// The inner call takes an argument and so picks the overload for PlaySides; it does not recurse.
// Without a manager the answer is false and the sides are not looked at.
bool BothSidesInPlay() { return GetWordBoxMgr() != nullptr && BothSidesInPlay(PlaySidesOrNone()); }

}  // namespace kwal

// The typed keys' path through the word-box manager: each frame each
// player's keys lock on to a box, go to that box's judge, and a miss, a
// correct key or a completed word has its sound, statistics, grade and hit
// on the typing target.

#include "app/input/app_input_flags.h"
#include "app/input/keyboard_channels.h"
#include "app/scenes/game_globals.h"
#include "gamestate/clone_slots.h"
#include "gamestate/game_vars.h"
#include "gamestate/hook_slots.h"
#include "gamestate/key_sounds.h"
#include "gamestate/record_services_host.h"
#include "gamestate/sound_ids.h"
#include "gamestate/stage_number.h"
#include "gamestate/typing_stats.h"
#include "platform/log.h"
#include "typing/clone_opponent.h"
#include "typing/colli_obj_task.h"
#include "typing/judge_stats_bridge.h"
#include "typing/play_sides.h"
#include "typing/typing_clock.h"
#include "typing/word_box_animes.h"
#include "typing/word_box_kinds.h"
#include "typing/word_box_mgr.h"
#include "typing/word_box_stage_view.h"
#include "typing/word_grading.h"
#include "typing/word_services.h"

namespace kwal {
namespace {

// The clone's lock-on waits while any of these game flags is set.
constexpr std::uint32_t kCloneLockBlockingFlags = 0x24C;
// Game variable 15 at 1: completed words show the drill's time buckets.
constexpr std::int32_t kDrillPresentationVar = 15;
constexpr float kPopupDepth = 0.0001f;
// The multi-word bonus to the player's typing points.
constexpr std::uint32_t kMultiWordPoints = 3000;

std::uint32_t HitFlagOf(int player) { return player == 1 ? kPlayer1HitFlag : kPlayer0HitFlag; }

}  // namespace

void WordBoxMgrClass::ProcessWordBoxKeys() {
  if (GetStageNumber() == kDemoStage || GetRecordServicesHost().IsTopStateBelow(1)) {
    ServeWordBoxKeys();
  } else {
    ClearTypedKeyQueues();
  }
}

void WordBoxMgrClass::ServeWordBoxKeys() {
  if (boxes_.empty() || !GetWordBoxStageView().PlayActive()) {
    ClearTypedKeyQueues();
    return;
  }
  // The players take turns at being served first.
  const int first = (GlobalFrameCount & 1) != 0 ? 0 : 1;
  serve_order = {first, 1 - first};
  ProcessTypedKeys(first);
  ProcessTypedKeys(1 - first);
}

void WordBoxMgrClass::ProcessTypedKeys(int player) {
  if (GetAppInputFlags().KeysHeldBack()) return;
  int& delay = key_delay[static_cast<std::size_t>(player)];
  if (delay > 0) {
    --delay;
    return;
  }
  if (GetStageNumber() == kDemoStage) {
    // The demo plays itself: one injected key every tenth frame.
    if (player == 0 && GlobalFrameCount % 10 == 0 && injected_key != 0) {
      FindTargetBox(0, injected_key);
      JudgeTypedKey(0, injected_key);
    }
    return;
  }
  if (!IsSideInPlay(PlaySidesOrNone(), player) || player == GetKeyboardExcludedSide()) return;
  if (player == 1 && IsCloneActive()) StepCloneOpponent();

  WordBoxStageView& view = GetWordBoxStageView();
  int& typed = typed_char[static_cast<std::size_t>(player)];
  typed = 0;
  const auto read_key = [&]() -> std::uint8_t {
    std::uint8_t key = NextTypedChar(player);
    if (key != 0) {
      typed = key;
      if (view.AnyKeyAssist(player)) key = kAnyCorrectKey;
    }
    CheckDashCompletion(player);
    return key;
  };
  // A key nobody took goes to the game mode's hook. A key 0 is no key: it is
  // what side 1 serves on frames without typing, so that the clone can type.
  const auto serve = [&](std::uint8_t key) {
    const bool locked = FindTargetBox(player, key);
    const bool handled = JudgeTypedKey(player, key);
    if (!locked && !handled && key != 0) RunStrayKeyHook(player, key);
  };

  if (player == 0) {
    for (std::uint8_t key = read_key(); key != 0; key = read_key()) serve(key);
    return;
  }
  // Side 1 is served one character a frame, with or without one.
  const std::uint8_t key = read_key();
  if (IsCloneActive() && GetCloneOpponent().GetMode() == kCloneModeNone) return;
  serve(key);
}

bool WordBoxMgrClass::IsCandidate(const SingleWordBoxClass& box, int player) const {
  if (box.state != kBoxShown) return false;
  // A quiz question only shows, whatever enabled it.
  if (box.type == kBoxQuizQuestion) return false;
  if (box.type == kBoxSequential && box.GetOwnerBoxId() != sequential_id) return false;
  if (box.type == kBoxDash && &box == targets[static_cast<std::size_t>(1 - player)]) return false;
  if (box.owner != nullptr && box.owner->not_targetable != 0) return false;
  if (box.Judge(player) == nullptr) return false;
  return box.visible != 0 && box.enabled != 0 && box.side_active[static_cast<std::size_t>(player)] != 0;
}

bool WordBoxMgrClass::FindTargetBox(int player, std::uint8_t key) {
  if (targets[static_cast<std::size_t>(player)] != nullptr) return false;
  CloneOpponent& clone = GetCloneOpponent();
  for (const auto& [id, box] : boxes_) {
    if (!IsCandidate(*box, player)) continue;
    std::uint8_t fed = key;
    if (player == 1 && clone.GetMode() != kCloneModeNone) {
      if (box.get() != clone.GetTarget() || clone.GetMode() != kCloneModeLocking ||
          (GameFlags & kCloneLockBlockingFlags) != 0) {
        continue;
      }
      fed = kAnyCorrectKey;
      platform::LogDebug("clone: locks on to box %d in mode %d", box->id, clone.GetMode());
      clone.SetMode(kCloneModeJudged);
    }
    TypingJudge& judge = *box->Judge(player);
    // Only a test whether the key starts the word: it is judged, and
    // counted in the side's key totals, once, as the word's first key right
    // after the lock-on. The test starts from the word's beginning: a word
    // this player typed part of before losing the box (a miss that dropped
    // it, the box hidden) would take any key as a miss, and lock the player
    // on to a word whose keys it then ignores.
    RestartJudgeWord(judge);
    if (FeedJudgeKey(judge, fed, TypingNow()) == JudgeResult::kIgnored) continue;
    RestartJudgeWord(judge);
    targets[static_cast<std::size_t>(player)] = box.get();
    SetJudgeLocked(judge, true, TypingNow());
    box->React(kReactTarget, player);
    platform::LogDebug("side %d locks on to word box %d at frame %u", player, id,
                       static_cast<unsigned>(GlobalFrameCount));
    return true;
  }
  // No key is no press to show or to sound.
  if (key != 0) {
    GetRecordServicesHost().FlashOnScreenKey(key);
    if (IsLessonStage()) PlaySoundId(kStrayKeyLessonSoundId);
  }
  return false;
}

bool WordBoxMgrClass::JudgeTypedKey(int player, std::uint8_t key) {
  const auto p = static_cast<std::size_t>(player);
  SingleWordBoxClass* target = targets[p];
  ColliObjTask* owner = target != nullptr ? target->owner : nullptr;
  TypingJudge* judge = owner != nullptr ? owner->judges.For(player) : nullptr;
  if (judge == nullptr) return false;
  SingleWordBoxClass* box = FindWordBox(owner->word_box_id);
  if (box == nullptr) box = target;

  if (key == kEscapeChar) {
    if (GetStageNumber() != kEscapeKeepsTargetStage) DropTarget(player, true);
    return true;
  }
  if (target->visible == 0) {
    target->CancelReaction(kReactTarget, player);
    targets[p] = nullptr;
    return false;
  }
  if (target->enabled == 0 || target->side_active[p] == 0) return false;

  CloneOpponent& clone = GetCloneOpponent();
  if (player == 1 && clone.GetMode() != kCloneModeNone) {
    if (box != clone.GetTarget() || clone.GetMode() != kCloneModeTyping) return false;
    key = clone.NextKeyIsMiss() ? kCertainMissKey : kAnyCorrectKey;
    platform::LogDebug("clone: %s key fed to box %d in mode %d",
                       key == kAnyCorrectKey ? "a right" : "a wrong", box->id, clone.GetMode());
    clone.SetMode(kCloneModeJudged);
  }

  MultiWordBoxClass* multi = AsMultiWordBox(target);
  switch (JudgeKey(PlaySidesOrNone(), player, *judge, key, TypingNow())) {
    case JudgeResult::kMiss:
      if ((box->flags & kBoxLockOnMiss) != 0) {
        PlaySeByKey(kLockMissSound);
        box->lock[p] = kBoxLockFrames;
        key_delay[p] = kLockDelayFrames;
        if (box->type != kBoxQuizInput) animes_.Add(std::make_unique<MissAnime2Class>(box->rect));
      } else {
        box->React(kReactMiss, player);
      }
      PlayTypingSound(player, kKeySoundMiss);
      RecordMissKeyStats(player, box);
      return true;
    case JudgeResult::kCorrect:
      box->React(kReactCorrect, player);
      PlayTypingSound(player, kKeySoundCorrect);
      // Boxes that take a shot per key hit their targets on every key.
      if (target->HitKind() == static_cast<int>(kHitKindShotPerKey)) {
        if (multi != nullptr) {
          for (ColliObjTask* member : multi->members) {
            member->flags |= HitFlagOf(player);
            member->hit_value = kHitValuePerKey;
          }
        }
        owner->flags |= HitFlagOf(player);
        owner->hit_value = kHitValuePerKey;
      }
      RecordCorrectKeyStats(player, box);
      return true;
    case JudgeResult::kComplete:
      CompleteWord(player, target, owner, *judge, box);
      return true;
    case JudgeResult::kIgnored:
      break;
  }
  return true;
}

void WordBoxMgrClass::CompleteWord(int player, SingleWordBoxClass* target, ColliObjTask* owner,
                                   TypingJudge& judge, SingleWordBoxClass* box) {
  if (MultiWordBoxClass* multi = AsMultiWordBox(box)) {
    for (ColliObjTask* member : multi->members) HitOwner(member, player);
    HitOwner(owner, player);
    GetPlayerTypingStats(player).score += kMultiWordPoints;
    PlaySeByKey(kMultiWordSound);
  }

  const int stage = GetStageNumber();
  int grade = kWorstWordGrade;
  std::int32_t score = 0;
  int shown_speed = 0;
  if ((judge.attributes & kWordQuizWrong) != 0) {
    // A wrong quiz answer is neither graded nor shown.
  } else if (stage == kRankOnlyStage) {
    shown_speed = static_cast<int>(box->GetWordSpeed(player));
  } else {
    box->React(kReactCorrect, player);
    const WordGrade graded =
        GradeCompletedWord(judge, player, box->compact != 0, AsMultiWordBox(box) != nullptr,
                           GetWordRecordServices(), PlaySidesOrNone());
    grade = graded.grade;
    score = graded.score;
    const float cx = static_cast<float>(box->CentreX() + 48);
    const float cy = static_cast<float>(box->CentreY() - box->popup_rise);
    WordBoxStageView& view = GetWordBoxStageView();
    if (GetGameVar(kDrillPresentationVar) == 1 || stage == kTimedWordStage) {
      const JudgeKeyLog& log = judge.key_log;
      if (static_cast<std::uint32_t>(log.complete_time) >= static_cast<std::uint32_t>(log.lock_time)) {
        view.PopWordRank(player, DrillTimeBucket(log), cx - 100.0f, cy - 60.0f, kPopupDepth);
      }
    } else {
      if (box->compact == 0) view.PopWordRank(player, grade, cx - 210.0f, cy - 60.0f, kPopupDepth);
      const float speed = box->GetWordSpeed(player);
      shown_speed = static_cast<int>(speed);
      if (speed > 0.0f) view.PopWordSpeed(player, shown_speed, cx, cy, kPopupDepth);
    }
  }
  RecordWordStats(player, box, grade, shown_speed, score);

  if (stage == kWordScoreSoundStage) {
    PlaySeByKey(kStage24WordSound);
  } else {
    PlayTypingSound(player, kKeySoundWord);
  }

  owner->flags |= HitFlagOf(player);
  owner->hit_state = 1;
  RestartOtherWordTimers(player);

  switch (static_cast<std::uint32_t>(target->HitKind())) {
    case kHitKindShotPerKey:
    case kHitKindWordsLeft:
      if (target->WordsLeft() != 0) {
        const auto left = static_cast<std::uint32_t>(target->WordsLeft() - 1);
        target->flags = (target->flags & ~kBoxWordsLeftMask) | (left << kBoxWordsLeftShift);
        owner->hit_value = kHitValueWordsLeft;
        owner->CloseWordBox();
        owner->ResetWord();
      } else {
        owner->hit_value = kHitValueLastWord;
        owner->CloseWordBox();
      }
      AfterWordComplete(player);
      break;
    case kHitKindNewWord:
      owner->CloseWordBox();
      owner->ResetWord();
      // The new word clears the hit mark; the owner still has to learn
      // that this hit completed a word, or it never counts one.
      owner->hit_state = 1;
      AfterWordComplete(player);
      break;
    default:
      // The target and its box handle the hit themselves.
      break;
  }
}

void WordBoxMgrClass::CheckDashCompletion(int player) {
  CountActiveFrame(player);
  SingleWordBoxClass* target = targets[static_cast<std::size_t>(player)];
  if (target == nullptr || target->type != kBoxDash || FindWordBox(target->GetOwnerBoxId()) != target) return;
  const auto* dash = dynamic_cast<const DashWordBoxClass*>(target);
  if (dash == nullptr || !dash->IsDone()) return;
  target->flags = (target->flags & ~kBoxHitKindMask) | kHitKindShotPerKey;
  target->React(kReactCorrect, player);
  if (const TypingJudge* judge = target->Judge(player)) {
    GradeCompletedWord(*judge, player, target->compact != 0, false, GetWordRecordServices(),
                       PlaySidesOrNone());
  }
  PlaySeByKey(kDashDoneSound[player == 1 ? 1 : 0]);
  ColliObjTask* owner = target->owner;
  HitOwner(owner, player);
  if (owner != nullptr) owner->CloseWordBox();
  AfterWordComplete(player);
}

void WordBoxMgrClass::ReleaseTarget(int player) {
  SingleWordBoxClass*& target = targets[static_cast<std::size_t>(player)];
  if (target != nullptr) target->CancelReaction(kReactTarget, player);
  target = nullptr;
}

void WordBoxMgrClass::AfterWordComplete(int player) {
  CloneOpponent& clone = GetCloneOpponent();
  if (player == 1 && IsCloneActive()) clone.SetTarget(nullptr);
  if (targets[0] != nullptr && targets[0] == targets[1]) {
    ReleaseTarget(0);
    ReleaseTarget(1);
    if (IsCloneActive()) clone.SetTarget(nullptr);
  } else {
    ReleaseTarget(player);
  }
}

void WordBoxMgrClass::DropTarget(int player, bool release) {
  PlaySeByKey(kDropTargetSound);
  SingleWordBoxClass* target = targets[static_cast<std::size_t>(player)];
  if (target == nullptr) return;
  // Taking the word up again later earns it nothing.
  if (TypingJudge* judge = target->Judge(player)) RestartJudgeWordCounted(*judge);
  RunTargetDropHook(player, target);
  if (!release) return;
  target->CancelReaction(kReactTarget, player);
  if (player == 1 && IsCloneActive()) GetCloneOpponent().SetTarget(nullptr);
  targets[static_cast<std::size_t>(player)] = nullptr;
}

void WordBoxMgrClass::RestartOtherWordTimers(int player) {
  // A word's reaction time runs from the later of its appearance and the
  // player's previous completed word.
  if (GetRecordServicesHost().CurrentScene() == kLessonPlaySceneNumber || GetStageNumber() == kTimedWordStage)
    return;
  SingleWordBoxClass* target = targets[static_cast<std::size_t>(player)];
  for (const auto& [id, box] : boxes_) {
    if (box.get() == target) continue;
    if (TypingJudge* judge = box->Judge(player)) StartJudgeTimer(*judge, true, TypingNow());
  }
}

void WordBoxMgrClass::PlayTypingSound(int player, int variant) const {
  PlaySeByKey(GetKeySoundId(player, variant));
}

}  // namespace kwal

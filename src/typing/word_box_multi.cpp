// Multi-word groups: the targets of a group wait until the last one attaches
// its word, then share one box; when the box's time runs out it splits into
// a box per target again.

#include <algorithm>
#include <string>

#include "app/scenes/game_globals.h"
#include "platform/log.h"
#include "typing/colli_obj_task.h"
#include "typing/word_box_animes.h"
#include "typing/word_box_commands.h"
#include "typing/word_box_kinds.h"
#include "typing/word_box_mgr.h"
#include "typing/word_selection.h"

namespace kwal {
namespace {

void SetWord(WordJudges& judges, const WordEntry& entry) {
  SetTargetWord(judges, entry.text, entry.reading, entry.genre, entry.category, entry.attributes,
                entry.flags);
}

// The part of the player's key string typed so far.
std::string TypedPart(const SingleWordBoxClass& box, int player) {
  const TypingJudge* judge = box.Judge(player);
  if (judge == nullptr) return {};
  const JudgeDisplay display = GetJudgeDisplay(*judge);
  return std::string(display.keys.data(), static_cast<std::size_t>(display.typed_length));
}

}  // namespace

void MultiWordBoxClass::React(int kind, int side) {
  switch (kind) {
    case kReactTimeBar:
      animes.RemoveBySideKind(side, kAnimeMultiTimer);
      animes.Add(std::make_unique<MWTimerAnimeClass>(this, side, time_limit));
      break;
    case kReactTrail:
      animes.RemoveBySideKind(side, kAnimeMultiBlur);
      animes.Add(std::make_unique<MWBlurAnimeClass>(this, side));
      break;
    default:
      SingleWordBoxClass::React(kind, side);
      break;
  }
}

MultiWordBoxClass* AsMultiWordBox(SingleWordBoxClass* box) {
  return box != nullptr && box->type == kBoxMulti ? dynamic_cast<MultiWordBoxClass*>(box) : nullptr;
}

int WordBoxMgrClass::CollectMultiWordOwner(ColliObjTask* owner) {
  if (owner == nullptr) return -1;
  // A target that attaches again while it waits (a human-type enemy attaches
  // its word kind, then its plain word) is in the group once.
  if (std::find(pending_owners_.begin(), pending_owners_.end(), owner) != pending_owners_.end()) return -1;
  pending_owners_.push_back(owner);
  if (static_cast<int>(pending_owners_.size()) < entry_count_) return -1;

  // The caller, the group's last target, owns the box and types its word.
  pending_owners_.pop_back();
  auto box = std::make_unique<MultiWordBoxClass>();
  box->group_count = entry_count_;
  box->time_limit = entry_time_limit_;
  if (!entries_.empty()) {
    SetWord(owner->judges, entries_.front());
    box->entries.assign(entries_.begin() + 1, entries_.end());
  }
  box->members = std::move(pending_owners_);
  entries_.clear();
  pending_owners_.clear();
  entry_count_ = 0;
  if (!owner->judges.BothExist()) return -1;
  const std::size_t others = box->members.size();
  const int id = Register(std::move(box), owner);
  platform::LogDebug("multi-word box %d registered at frame %u for \"%s\", %zu more targets", id,
                     static_cast<unsigned>(GlobalFrameCount), GetJudgeDisplay(*owner->judges.player[0]).keys.data(),
                     others);
  return id;
}

void WordBoxMgrClass::SplitMultiWordBox(int id) {
  MultiWordBoxClass* multi = AsMultiWordBox(FindWordBox(id));
  if (multi == nullptr) return;
  // New boxes register at once while the split runs, not into a group.
  const int saved_count = std::exchange(entry_count_, 0);

  const std::string typed[2] = {TypedPart(*multi, 0), TypedPart(*multi, 1)};
  const int leader = typed[0].size() < typed[1].size() ? 1 : 0;
  const float centre_x = static_cast<float>(multi->CentreX());
  const float centre_y = static_cast<float>(multi->CentreY());
  ColliObjTask* const owner = multi->owner;
  const std::vector<WordEntry> entries = std::move(multi->entries);
  const std::vector<ColliObjTask*> members = std::move(multi->members);
  multi->entries.clear();
  multi->members.clear();

  const auto give_word = [&](ColliObjTask* target, const WordEntry& entry) {
    target->RemoveWordBox();
    SetWord(target->judges, entry);
    target->word_box_id = RegisterWordBox(target, target->judges);
    SetWordBoxParamsState6(target->word_box_id, centre_x, centre_y, 0.0f);
  };

  // The owner keeps the last word, so members take the words before it.
  const std::size_t member_words = entries.empty() ? 0 : entries.size() - 1;
  for (std::size_t i = 0; i < members.size() && i < member_words; ++i) {
    ColliObjTask* member = members[i];
    give_word(member, entries[i]);
    // A word the leader has already typed in the shared word is down at once.
    const TypingJudge* judge = member->judges.For(leader);
    if (judge == nullptr || member->word_box_id < 0) continue;
    const JudgeDisplay display = GetJudgeDisplay(*judge);
    const std::string keys(display.keys.data(), static_cast<std::size_t>(display.total_length));
    if (!keys.empty() && typed[leader].find(keys) != std::string::npos) {
      member->RemoveWordBox();
      HitOwner(member, leader);
    }
  }
  // This removes the multi box itself.
  if (owner != nullptr && !entries.empty()) give_word(owner, entries.back());

  entry_count_ = saved_count;
}

}  // namespace kwal

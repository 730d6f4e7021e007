// `SelectWords`: the pick of word modes 0, 2, 3 and 5.

#include <array>
#include <vector>

#include "typing/random_draw.h"
#include "typing/word_selection.h"

namespace kwal {
namespace {

// The special quiz lists brain_04_01 to brain_04_04, read in pairs.
constexpr int kFirstSpecialList = 71;
constexpr int kLastSpecialList = 74;

// The attribute groups that a selection flag of 0 leaves open.
constexpr std::uint32_t kLowAttributeGroup = 0x00F;
constexpr std::uint32_t kHitAttributeGroup = 0xF00;

bool AttributesMatch(std::uint32_t attributes, std::uint32_t flags) {
  constexpr std::uint32_t kGroups = kLowAttributeGroup | kHitAttributeGroup;
  if ((attributes & ~kGroups) != (flags & ~kGroups)) return false;
  const std::uint32_t hit = flags & kHitAttributeGroup;
  if (hit != 0 && hit != (attributes & kHitAttributeGroup)) return false;
  const std::uint32_t low = flags & kLowAttributeGroup;
  return low == 0 || low == (attributes & kLowAttributeGroup);
}

struct Filters {
  int genre = kAnyGenre;
  int category = kAnyCategory;
  std::uint32_t flags = 0;
  std::int32_t value_low = -1;
  std::int32_t value_high = -1;
  bool genre_run = false;
  int run_genre = 0;
  bool typing_test = false;
};

// The candidate lists of a random pick, in the order they are used: the
// first list that still has candidates gives the next one. A list whose
// candidates are used up no longer filters.
class CandidateLists {
 public:
  enum Kind { kTypingTest, kGenreRun, kFlags, kRange, kCategory, kGenre, kAllPickable, kKindCount };

  CandidateLists(const WordList& list, const Filters& filters) {
    const bool range = filters.value_low > 0 && filters.value_high > 0;
    active_[kTypingTest] = filters.typing_test;
    active_[kGenreRun] = !filters.typing_test && filters.genre_run;
    active_[kFlags] = filters.flags != 0;
    active_[kRange] = range;
    active_[kCategory] = filters.category < 60;
    active_[kGenre] = filters.genre < 6;
    active_[kAllPickable] = true;
    for (int i = 0; i < list.size(); ++i) {
      const WordRecord& record = list[i];
      const bool not_random = (record.flags & kWordNotRandom) != 0;
      if (filters.typing_test) Add(kTypingTest, i);
      if (filters.genre_run && not_random && record.genre == filters.run_genre) Add(kGenreRun, i);
      // Every other list keeps the words that are never picked at random out.
      if (not_random) continue;
      Add(kAllPickable, i);
      if (record.genre == filters.genre) Add(kGenre, i);
      if (record.category == filters.category) Add(kCategory, i);
      if (range && static_cast<std::uint32_t>(filters.value_low) <= record.value &&
          record.value <= static_cast<std::uint32_t>(filters.value_high)) {
        Add(kRange, i);
      }
      if (filters.flags != 0 && AttributesMatch(record.attributes, filters.flags)) Add(kFlags, i);
    }
  }

  // A record index taken at random out of the first list with candidates;
  // -1 when every list is used up.
  int Take(WordRecordServices& services) {
    for (int kind = 0; kind < kKindCount; ++kind) {
      if (!active_[kind]) continue;
      std::vector<int>& candidates = lists_[kind];
      if (candidates.empty()) {
        active_[kind] = false;
        continue;
      }
      const int position = DrawBelow(services.StdRandom(), static_cast<int>(candidates.size()));
      const int index = candidates[static_cast<std::size_t>(position)];
      candidates.erase(candidates.begin() + position);
      return index;
    }
    return -1;
  }

 private:
  void Add(Kind kind, int index) {
    if (active_[kind]) lists_[kind].push_back(index);
  }

  std::array<std::vector<int>, kKindCount> lists_;
  std::array<bool, kKindCount> active_{};
};

}  // namespace

void WordSelection::SelectWords(WordJudges& judges, int slot) {
  const WordList* list = slots_->List(slot);
  if (list == nullptr) return;
  const int count = list->size();
  const int loaded_index = slots_->LoadedIndex(slot);
  const bool special = loaded_index >= kFirstSpecialList && loaded_index <= kLastSpecialList;
  const bool typing_test = services_->StageNumber() == kTypingTestStage;

  // The staff roll steps before it reads, so it shows record 1 first.
  if (state_.pick_index >= 0 && state_.mode == kWordModeStaffRoll) {
    ++state_.pick_index;
    if (state_.pick_index >= count) state_.pick_index = 0;
  }
  const bool sequential = state_.pick_index >= 0 && !typing_test;

  if (special || sequential) {
    int index = -1;
    if (special) {
      if ((state_.flags & kPickQuestion) != 0) {
        if (count / 2 > 0) {
          index = 2 * DrawBelow(services_->GameRandom(), count / 2);
          state_.special_pick = index;
        }
      } else if ((state_.flags & kPickCorrect) != 0) {
        if (state_.special_pick >= 0 && state_.special_pick + 1 < count) index = state_.special_pick + 1;
      }
    } else if (count > 0) {
      // A walk that goes on past the list's end (an endurance drill's later
      // rounds, a thrower's next item) starts the list over: a target never
      // comes without a word.
      index = state_.pick_index % count;
    }
    if (index >= 0 && !SetJudges(judges, (*list)[index])) index = -1;
    SetRecordIndex(judges, index);
    return;
  }

  Filters filters;
  filters.genre_run = services_->GenreRunLeft() > 0;
  filters.run_genre = services_->GetTodayGenre();
  filters.genre = filters.genre_run ? filters.run_genre : state_.genre;
  filters.category = state_.category;
  filters.flags = state_.flags;
  filters.value_low = state_.value_low;
  filters.value_high = state_.value_high;
  filters.typing_test = typing_test;
  if (typing_test) {
    filters.genre = kAnyGenre;
    filters.category = kAnyCategory;
    filters.flags = 0;
  }
  CandidateLists candidates(*list, filters);
  const bool check_first_keys = state_.mode != kWordModeStaffRoll;

  int picked = -1;
  for (int candidate = candidates.Take(*services_); candidate >= 0; candidate = candidates.Take(*services_)) {
    if (!SetJudges(judges, (*list)[candidate])) continue;
    if (typing_test && !PassesTypingTestFilter(*judges.player[0])) continue;
    if (check_first_keys && used_keys_.ContainsAny(RecordLayoutFirstKeys(judges))) continue;
    picked = candidate;
    break;
  }

  // Reached with nothing picked too: the judges then keep the last candidate
  // they were set to, and that word holds its first keys.
  if (services_->GenreRunLeft() > 0) {
    services_->DecrementGenreRun();
    if (services_->GenreRunLeft() == 0) services_->EndGenreRun();
  }
  HoldFirstKeys(judges);
  SetRecordIndex(judges, picked);
}

}  // namespace kwal

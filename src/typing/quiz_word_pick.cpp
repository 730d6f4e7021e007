// The picks of the multi-word mode (groups of words handed to the word-box
// manager) and of the quiz mode (questions made of three parts).

#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

#include "typing/random_draw.h"
#include "typing/word_selection.h"

namespace kwal {
namespace {

// The quiz target kind that holds the question.
constexpr int kQuestionHolderKind = 22;
// The stage whose quiz hooks choose the parts themselves.
constexpr int kOwnQuizFlagsStage = 76;

// The lists boss_03_02_ve to boss_03_02_vh, whose questions follow the
// category or genre filter.
bool AsksByFilter(int name_index) { return name_index >= 33 && name_index <= 37; }

// The quiz lists on which answers keep their first keys apart.
bool ChecksQuizFirstKeys(int name_index) {
  return (name_index >= 33 && name_index <= 37) || (name_index >= 63 && name_index <= 70) ||
         (name_index >= 77 && name_index <= 80) || name_index == 112;
}

// Copies the strings, so an entry does not depend on the word list staying loaded.
WordEntry EntryOf(const WordRecord& record) {
  WordEntry entry;
  entry.text = std::string(record.text);
  entry.reading = std::string(record.reading);
  entry.genre = record.genre;
  entry.category = record.category;
  entry.attributes = record.attributes;
  entry.value = record.value;
  entry.flags = record.flags;
  return entry;
}

}  // namespace

// Draws a whole group when `group_base` is 0 and otherwise just counts the call. With three words
// per group, the first call draws and sets 1, the second makes it 2, the third reaches 3 and wraps
// to 0, and the fourth draws again.
void WordSelection::PickMultiWords(int slot) {
  const WordList* list = slots_->List(slot);
  if (list == nullptr) return;
  const int words_per_group = state_.params[0];
  if (state_.group_base != 0) {
    ++state_.group_base;
    if (state_.group_base >= words_per_group) state_.group_base = 0;
    return;
  }
  // Widened before adding, so the largest int does not overflow. A size of zero or less leaves
  // before it can be used as a divisor.
  const std::int64_t group_size = std::int64_t{words_per_group} + 1;
  if (group_size <= 0) return;
  const int groups = static_cast<int>(list->size() / group_size);
  if (groups == 0) return;
  // Groups start at multiples of their size, and a short remainder is left out: 14 records in
  // groups of 4 make three groups, starting at 0, 4 or 8.
  const int first = DrawBelow(services_->GameRandom(), groups) * static_cast<int>(group_size);
  // Zero means not set yet. The doubled value of the group's first record is stored, so later
  // groups reuse it while it stays non-zero.
  if (state_.params[1] == 0) {
    state_.params[1] =
        static_cast<int>(std::min<std::int64_t>(2 * std::int64_t{(*list)[first].value}, INT_MAX));
  }
  std::vector<WordEntry> entries;
  for (int i = first; i < first + group_size; ++i) entries.push_back(EntryOf((*list)[i]));
  if (hooks_ != nullptr) hooks_->SetManagerWordEntries(entries, words_per_group, state_.params[1]);
  state_.group_base = 1;
}

// On the filtered lists a category below 60 decides alone; the genre counts only when the category
// is 60 or more and the genre is below 6. A group is judged by its first record, and if none
// matches the draw is over all groups.
int WordSelection::ChooseQuizGroup(const WordList& list, int loaded_index, int group_size, int groups) {
  if (AsksByFilter(loaded_index)) {
    std::vector<int> matching;
    for (int group = 0; group < groups; ++group) {
      const WordRecord& first = list[group * group_size];
      if (state_.category < 60 ? first.category == state_.category
                               : state_.genre < 6 && first.genre == state_.genre) {
        matching.push_back(group);
      }
    }
    if (!matching.empty()) {
      return matching[static_cast<std::size_t>(
          DrawBelow(services_->GameRandom(), static_cast<int>(matching.size())))];
    }
  }
  return DrawBelow(services_->GameRandom(), groups);
}

void WordSelection::PickQuizWord(WordJudges& judges) {
  const WordList* list = slots_->List(kModeWordSlot);
  if (list == nullptr) {
    SetRecordIndex(judges, -1);
    return;
  }
  const int loaded_index = slots_->LoadedIndex(kModeWordSlot);
  const int questions = state_.params[0];
  const int correct = state_.params[1];
  const int wrong = state_.params[2];
  const std::int64_t group_size = std::int64_t{questions} + correct + wrong;
  if (questions < 0 || correct < 0 || wrong < 0) {
    SetRecordIndex(judges, -1);
    return;
  }

  // -1 means no question is chosen. Later calls skip this block and go on with the same parts,
  // less the candidates already drawn.
  if (state_.group_base == -1) {
    // The zero test must stay first, as it guards the division.
    if (group_size == 0 || list->size() / group_size == 0) {
      SetRecordIndex(judges, -1);
      return;
    }
    const int groups = static_cast<int>(list->size() / group_size);
    // A cached group is used when it lies in range; otherwise a new one is drawn.
    int group = state_.cached_question;
    if (group < 0 || group >= groups) {
      group = ChooseQuizGroup(*list, loaded_index, static_cast<int>(group_size), groups);
    }
    const int first = group * static_cast<int>(group_size);
    const std::array<int, 3> part_sizes = {questions, correct, wrong};
    // Parts are consecutive runs: with sizes 1, 2 and 3, group 2 starts at 12 and gives {12}, {13,
    // 14} and {15, 16, 17}.
    int next = first;
    for (std::size_t part = 0; part < part_sizes.size(); ++part) {
      state_.quiz_parts[part].clear();
      for (int i = 0; i < part_sizes[part]; ++i) state_.quiz_parts[part].push_back(next++);
    }
    // The question stays until a reset asks for a new one.
    state_.group_base = first;
  }

  // First keys matter just for answers, and when neither answer part is read through a cursor.
  const bool check_first_keys = (state_.flags & kPickQuestion) == 0 && ChecksQuizFirstKeys(loaded_index) &&
                                state_.cursors[1] == -1 && state_.cursors[2] == -1;
  // Correct wins if both answer flags are set; with neither, the question part is used.
  const std::size_t part = (state_.flags & kPickCorrect) != 0 ? 1 : (state_.flags & kPickWrong) != 0 ? 2 : 0;
  std::vector<int>& candidates = state_.quiz_parts[part];
  const int cursor = state_.cursors[part];

  int picked = -1;
  for (;;) {
    int index = -1;
    if (cursor == -1) {
      if (candidates.empty()) break;
      const int position = DrawBelow(services_->StdRandom(), static_cast<int>(candidates.size()));
      index = candidates[static_cast<std::size_t>(position)];
      // Removed before it is tested, so a rejected word cannot be drawn again and the retries end
      // once the part is empty.
      candidates.erase(candidates.begin() + position);
    } else {
      if (cursor < 0 || cursor >= static_cast<int>(candidates.size())) break;
      index = candidates[static_cast<std::size_t>(cursor)];
    }
    // A word at a cursor is the only choice: when it cannot be used, no word.
    const bool typable = SetJudges(judges, (*list)[index]);
    // SetJudges has to run first, since the first keys are read from the judges it fills.
    const bool clashes = typable && check_first_keys && used_keys_.ContainsAny(RecordLayoutFirstKeys(judges));
    if (!typable || clashes) {
      if (cursor == -1) continue;
      break;
    }
    picked = index;
    if (check_first_keys) HoldFirstKeys(judges);
    break;
  }
  // Still -1 when no candidate could be used.
  SetRecordIndex(judges, picked);
}

// The holder must be prepared before its answers, because it resets the counter and draws the
// correct position. With one correct and three wrong answers and position 2, the next four targets
// get wrong, wrong, correct, wrong.
void WordSelection::PrepareQuizPick(int target_kind) {
  if (state_.mode != kWordModeQuiz || state_.quiz_flags_switch != 1) return;
  if (services_->StageNumber() == kOwnQuizFlagsStage) return;
  // Clears the previous target's choice, since the flags are added with OR below.
  state_.flags &= ~(kPickQuestion | kPickCorrect | kPickWrong | kPickQuestionHolder);
  if (target_kind == kQuestionHolderKind) {
    state_.answer_counter = 0;
    const int choices = state_.params[1] + state_.params[2];
    state_.answer_position =
        static_cast<std::uint8_t>(choices > 0 ? DrawBelow(services_->StdRandom(), choices) : 0);
    state_.flags |= kPickQuestion | kPickQuestionHolder;
    return;
  }
  state_.flags |= state_.answer_counter == state_.answer_position ? kPickCorrect : kPickWrong;
  ++state_.answer_counter;
}

}  // namespace kwal

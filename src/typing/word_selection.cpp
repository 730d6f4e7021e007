/*
 * Holds the word-mode state and turns a target's request for a word into two set judges. The mode
 * setters rewrite `state_`, and some also tell the word boxes or set slot 1's level. `PickWord`
 * then makes sure a list and both judges exist and branches on the mode. `SetJudges` gives one
 * record to both players' judges, while `HoldFirstKeys` and `ReleaseWordFirstKeys` book its first
 * keys in `used_keys_`, which all targets share. A target's keys must therefore go back before its
 * word is replaced or its judges are freed.
 */
#include "typing/word_selection.h"

#include <new>

#include "typing/play_sides.h"
#include "typing/typing_test_settings.h"

namespace kwal {

WordSelection::WordSelection(WordListSlots& slots, WordRecordServices& services)
    : slots_(&slots), services_(&services) {}

void WordSelection::ApplyInputLayout() {
  const InputLayout layout = services_->RecordInputLayout();
  player_layouts_ = {layout, layout};
}

// Leaves `params`, `quiz_parts`, the word boxes and the loaded lists as they are.
void WordSelection::ResetWordSelection() {
  state_.genre = kAnyGenre;
  state_.category = kAnyCategory;
  state_.flags = 0;
  state_.mode = kWordModeNormal;
  state_.cached_question = -1;
  state_.cursors = {-1, -1, -1};
  state_.pick_index = -1;
  state_.special_pick = -1;
  state_.value_low = -1;
  state_.value_high = -1;
  state_.answer_position = 1;
  state_.quiz_flags_switch = 1;
  state_.answer_counter = 0;
  state_.group_base = 0;
}

// The four ways back to normal mode differ in side effects: this one resets the box kinds and slot
// 1, `ResetWordModeLists` clears the entry lists and resets slot 1, `ClearWordModeEntries` leaves
// the slot alone, and `ClearWordMode` changes state only.
void WordSelection::SetNormalWordMode() {
  state_.mode = kWordModeNormal;
  state_.group_base = 0;
  if (hooks_ != nullptr) hooks_->ResetWordBoxKinds();
  slots_->SetWordListLevel(kSetWordLevel, kModeWordSlot, 10);
}

void WordSelection::ResetWordModeLists() {
  state_.mode = kWordModeNormal;
  state_.group_base = 0;
  if (hooks_ != nullptr) hooks_->ClearWordEntryLists();
  slots_->SetWordListLevel(kSetWordLevel, kModeWordSlot, 10);
}

void WordSelection::ClearWordModeEntries() {
  state_.mode = kWordModeNormal;
  state_.group_base = 0;
  if (hooks_ != nullptr) hooks_->ResetWordBoxKinds();
}

void WordSelection::ClearWordMode() {
  state_.mode = kWordModeNormal;
  state_.group_base = 0;
}

void WordSelection::SetMultiWordMode(int words_per_group, int time_limit) {
  if (hooks_ != nullptr) hooks_->ClearWordEntryLists();
  state_.mode = kWordModeMulti;
  state_.group_base = 0;
  // Also the target limit: with 5 here, `GetMaxWordTargets` returns 5 whatever the play style.
  state_.params[0] = words_per_group;
  state_.params[1] = time_limit;
}

void WordSelection::SetZoomWordMode() {
  state_.mode = kWordModeZoom;
  state_.group_base = 0;
  if (hooks_ != nullptr) hooks_->SetZoomBoxKind();
}

void WordSelection::SetBrainWordMode(int p0, int p1, int p3, int p2) {
  state_.mode = kWordModeQuiz;
  // The last two arguments arrive swapped: a call with (1, 2, 3, 4) stores {1, 2, 4, 3}.
  state_.params = {p0, p1, p2, p3};
  ResetWordCandidates();
  state_.answer_counter = 0;
}

void WordSelection::ResetWordModeCandidates() {
  state_.mode = kWordModeNormal;
  // Leaves `group_base` at -1, where the other returns to normal mode set 0.
  ResetWordCandidates();
  slots_->SetWordListLevel(kSetWordLevel, kModeWordSlot, 10);
}

void WordSelection::NextQuizWord() {
  ResetWordCandidates();
  state_.answer_counter = 0;
}

void WordSelection::SetStaffRollWordMode() {
  state_.mode = kWordModeStaffRoll;
  state_.group_base = 0;
  if (hooks_ != nullptr) hooks_->SetStaffRollBoxKind();
  // Switches from random to sequential picks, starting at 0. The normal-mode setters do not put -1
  // back; `ResetWordSelection` does.
  state_.pick_index = 0;
}

// Does not touch `answer_counter`; `SetBrainWordMode` and `NextQuizWord` zero it themselves.
void WordSelection::ResetWordCandidates() {
  state_.group_base = -1;
  for (std::vector<int>& part : state_.quiz_parts) part.clear();
  state_.cached_question = -1;
  state_.cursors = {-1, -1, -1};
  state_.quiz_flags_switch = 1;
}

// The values are stored unchecked. A range of 0 to 50 does not count, since both ends must be
// above 0.
void WordSelection::SetWordValueRange(std::int32_t low, std::int32_t high) {
  state_.value_low = low;
  state_.value_high = high;
}

bool WordSelection::EnsureWordJudges(WordJudges& judges) {
  for (std::unique_ptr<TypingJudge>& judge : judges.player) {
    if (judge != nullptr) continue;
    // A failed allocation yields null instead of throwing. A judge already made for the other
    // player stays, so a later call has only the missing one to make.
    judge.reset(new (std::nothrow) TypingJudge);
    if (judge != nullptr) ResetTypingJudge(*judge);
  }
  return judges.player[0] != nullptr && judges.player[1] != nullptr;
}

void WordSelection::PickWord(WordJudges& judges, int slot) {
  // On failure the target keeps its old word and its first keys.
  if (slots_->List(slot) == nullptr && !slots_->EnsureWordList(slot, state_.mode)) return;
  if (!EnsureWordJudges(judges)) return;
  switch (state_.mode) {
    case kWordModeMulti:
      PickMultiWords(slot);
      break;
    case kWordModeQuiz:
      PickQuizWord(judges);
      break;
    default:
      SelectWords(judges, slot);
      break;
  }
}

void WordSelection::RepickWord(WordJudges& judges, int slot) {
  // Released before the search, so that the old word's own first keys are free for the new one.
  ReleaseWordFirstKeys(judges);
  PickWord(judges, slot);
}

void WordSelection::FreeWordJudges(WordJudges& judges) {
  ReleaseWordFirstKeys(judges);
  judges.player[0].reset();
  judges.player[1].reset();
}

// The word holds no first keys: `SetJudges` gives back the old ones and nothing here calls
// `HoldFirstKeys`.
void WordSelection::SetTargetWord(WordJudges& judges, std::string_view text, std::string_view reading,
                                  std::int32_t genre, std::int32_t category, std::uint32_t attributes,
                                  std::uint32_t flags) {
  if (!EnsureWordJudges(judges)) return;
  WordRecord record;
  record.text = text;
  record.reading = reading;
  record.genre = genre;
  record.category = category;
  record.attributes = attributes;
  record.flags = flags;
  // A word the judges cannot take leaves them empty: every key is ignored.
  (void)SetJudges(judges, record);
}

void WordSelection::ReleaseWordFirstKeys(WordJudges& judges) {
  used_keys_.Release(judges.held_first_keys);
  // Emptied so that a second release gives nothing back twice; `RepickWord` followed by
  // `SetJudges` releases two times.
  judges.held_first_keys.clear();
}

int WordSelection::GetMaxWordTargets(int play_style) const {
  if (state_.mode == kWordModeMulti) return state_.params[0];
  if (state_.mode == kWordModeQuiz) return 4;
  return play_style == kBothSidesPlay ? 4 : 3;
}

// Both judges must exist, as they are dereferenced unchecked; callers go through
// `EnsureWordJudges` first.
bool WordSelection::SetJudges(WordJudges& judges, const WordRecord& record) {
  // The judges' old word goes, and with it the first keys it held.
  ReleaseWordFirstKeys(judges);
  // A word one layout cannot split (ヵ, ヶ have no kana keys) counts as long
  // as each player can type it in the player's own layout.
  bool typable = true;
  for (int player = 0; player < 2; ++player) {
    TypingJudge& judge = *judges.player[player];
    const bool kept =
        SetJudgeWord(judge, record.text, record.reading, record.genre, record.category,
                     static_cast<std::int32_t>(record.attributes), static_cast<std::int32_t>(record.flags),
                     player_layouts_[player], services_->PreferredSpellings(player));
    // The judge is set before this test, so player 1 gets the word even when player 0's layout
    // refused it.
    typable = typable && kept;
  }
  return typable;
}

void WordSelection::SetRecordIndex(WordJudges& judges, int index) {
  judges.player[0]->record_index = index;
  judges.player[1]->record_index = index;
}

std::string_view WordSelection::RecordLayoutFirstKeys(const WordJudges& judges) const {
  switch (services_->RecordInputLayout()) {
    case InputLayout::kRomaji:
      return GetJudgeRomajiFirstKeys(*judges.player[0]);
    case InputLayout::kKanaKeys:
      return GetJudgeKanaFirstKeys(*judges.player[0]);
    case InputLayout::kKeypad:
      break;
  }
  // The keypad has no first-key string: its words share the few digit keys
  // anyway, so keypad picks neither check nor hold first keys.
  return {};
}

void WordSelection::HoldFirstKeys(WordJudges& judges) {
  ReleaseWordFirstKeys(judges);
  // Keeps what `Hold` returns, not the key string, because that is what `Release` is handed later.
  judges.held_first_keys = used_keys_.Hold(RecordLayoutFirstKeys(judges));
}

// Reads the word from a judge, so the judge must already be set to the candidate.
bool WordSelection::PassesTypingTestFilter(const TypingJudge& judge) const {
  const TypingTestSettings settings = CurrentTypingTestSettings();
  const int genre = TypingTestGenre(settings.genre_choice);
  // A chosen genre decides alone; the digit and symbol exclusions count only when the genre is
  // negative.
  if (genre >= 0) return judge.genre == genre;
  if (settings.exclude_digits != 0 && JudgeWordHasDigit(judge)) return false;
  if (settings.exclude_symbols != 0 && JudgeWordHasShiftSymbol(judge, judge.layout != InputLayout::kRomaji)) {
    return false;
  }
  return true;
}

}  // namespace kwal

#pragma once
// Word selection: when a typing target comes into play it asks for a word of
// its word-list kind (a slot of `WordListSlots`); selection picks a record
// under the current word mode and filters, sets the target's two judges
// (player 0 and player 1) to it, and keeps the first keys of the words on
// screen distinct. The word mode, the filters and the quiz and multi-word
// parameters are set by the event script, the game modes and stage code.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "typing/typing_judge.h"
#include "typing/used_first_keys.h"
#include "typing/word_box_mode_hooks.h"
#include "typing/word_judges.h"
#include "typing/word_list_slots.h"
#include "typing/word_services.h"

namespace kwal {

// The selection flag bits with a meaning of their own: the special quiz
// lists' first and next picks, and the quiz parts.
inline constexpr std::uint32_t kPickQuestion = 0x1000;  // special lists: the even record
inline constexpr std::uint32_t kPickCorrect = 0x2000;   // special lists: the odd record after it
inline constexpr std::uint32_t kPickWrong = 0x4000;
inline constexpr std::uint32_t kPickQuestionHolder = 0x80000000u;

inline constexpr int kAnyGenre = 7;
inline constexpr int kAnyCategory = 61;
inline constexpr int kTypingTestStage = 70;

// The global selection state.
struct WordSelectionState {
  int mode = kWordModeNormal;
  int genre = kAnyGenre;        // 0 to 5, 7 any
  int category = kAnyCategory;  // below 60 a category, 61 any
  std::uint32_t flags = 0;      // matched against the records' attributes
  std::int32_t value_low = -1;  // the value range counts while both are above 0
  std::int32_t value_high = -1;
  int pick_index = -1;                        // sequential pick, -1 random picks
  int cached_question = -1;                   // quiz group to ask, -1 choose one
  std::array<int, 3> cursors = {-1, -1, -1};  // into the quiz parts, -1 random
  std::uint8_t answer_position = 1;
  std::uint8_t answer_counter = 0;
  int quiz_flags_switch = 1;                   // 1: `PrepareQuizPick` sets the selection flags
  std::array<int, 4> params = {};              // p0 to p3 of the multi-word and quiz modes
  int group_base = 0;                          // -1 choose a quiz question; multi-word: 0 starts a group
  int special_pick = -1;                       // the even index last picked on the special lists
  std::array<std::vector<int>, 3> quiz_parts;  // question, correct and wrong records
};

class WordSelection {
 public:
  WordSelection(WordListSlots& slots, WordRecordServices& services);

  void SetServices(WordRecordServices& services) { services_ = &services; }
  // The word-box manager of the running stage, or null.
  void SetBoxModeHooks(WordBoxModeHooks* hooks) { hooks_ = hooks; }

  const WordSelectionState& State() const { return state_; }
  int Mode() const { return state_.mode; }
  const UsedFirstKeys& UsedKeys() const { return used_keys_; }
  void ClearUsedFirstKeys() { used_keys_.Clear(); }

  // `ApplyInputLayout`: both players type in the game record's layout.
  void ApplyInputLayout();
  InputLayout PlayerLayout(int player) const { return player_layouts_[player == 1 ? 1 : 0]; }

  // Word-mode setters (each also resets the group base).
  void ResetWordSelection();
  void SetNormalWordMode();
  void ResetWordModeLists();
  void ClearWordModeEntries();
  void ClearWordMode();
  void SetMultiWordMode(int words_per_group, int time_limit);
  void SetZoomWordMode();
  void SetBrainWordMode(int p0, int p1, int p3, int p2);
  void ResetWordModeCandidates();
  void NextQuizWord();
  void SetStaffRollWordMode();
  void ResetWordCandidates();

  // Filters.
  void SetWordGenre(int genre) { state_.genre = genre; }
  void SetWordCategory(int category) { state_.category = category; }
  void SetWordSelectFlags(std::uint32_t flags) { state_.flags = flags; }
  void SetWordPickIndex(int index) { state_.pick_index = index; }
  void SetWordValueRange(std::int32_t low, std::int32_t high);
  void SetCandidateCursor1(int cursor) { state_.cursors[0] = cursor; }
  void SetCandidateCursor2(int cursor) { state_.cursors[1] = cursor; }
  void DisableBrainPickFlags() { state_.quiz_flags_switch = 0; }

  // `PickWord`: a word of the slot's list for the target's judges.
  void PickWord(WordJudges& judges, int slot);
  // `RepickWord`: gives the old word's first keys back, then picks.
  void RepickWord(WordJudges& judges, int slot);
  // `FreeWordJudges`: gives the first keys back and frees both judges.
  void FreeWordJudges(WordJudges& judges);
  // `SetTargetWord`: both judges to a word that comes from no list.
  void SetTargetWord(WordJudges& judges, std::string_view text, std::string_view reading, std::int32_t genre,
                     std::int32_t category, std::uint32_t attributes, std::uint32_t flags);
  // `EnsureWordJudges`: makes the missing judges; false when one is missing.
  [[nodiscard]] static bool EnsureWordJudges(WordJudges& judges);
  // `ReleaseWordFirstKeys`: gives back exactly the first keys the word holds.
  void ReleaseWordFirstKeys(WordJudges& judges);
  // `PrepareQuizPick`: in quiz mode, which part the next quiz target takes.
  void PrepareQuizPick(int target_kind);
  // `GetMaxWordTargets`: how many word targets may be on screen.
  int GetMaxWordTargets(int play_style) const;

 private:
  void SelectWords(WordJudges& judges, int slot);
  void PickMultiWords(int slot);
  void PickQuizWord(WordJudges& judges);
  int ChooseQuizGroup(const WordList& list, int loaded_index, int group_size, int groups);

  // Both judges to the record, in each player's layout; false when a judge
  // cannot take the word.
  bool SetJudges(WordJudges& judges, const WordRecord& record);
  void SetRecordIndex(WordJudges& judges, int index);
  // The first keys of player 0's word in the game record's layout.
  std::string_view RecordLayoutFirstKeys(const WordJudges& judges) const;
  void HoldFirstKeys(WordJudges& judges);
  bool PassesTypingTestFilter(const TypingJudge& judge) const;

  WordListSlots* slots_;
  WordRecordServices* services_;
  WordBoxModeHooks* hooks_ = nullptr;
  WordSelectionState state_;
  UsedFirstKeys used_keys_;
  std::array<InputLayout, 2> player_layouts_ = {InputLayout::kRomaji, InputLayout::kRomaji};
};

// The game's selection over the game's slots.
WordSelection& GetWordSelection();

// The free functions the rest of the game calls, over the game's selection.
void ApplyInputLayout();  // also selects the keyboard layout table
void ResetWordSelection();
void SetNormalWordMode();
void ResetWordModeLists();
void ClearWordModeEntries();
void ClearWordMode();
void SetMultiWordMode(int words_per_group, int time_limit);
void SetZoomWordMode();
void SetBrainWordMode(int p0, int p1, int p3, int p2);
void ResetWordModeCandidates();
void NextQuizWord();
void SetStaffRollWordMode();
void ResetWordCandidates();
void SetWordGenre(int genre);
void SetWordCategory(int category);
void SetWordSelectFlags(std::uint32_t flags);
void SetWordPickIndex(int index);
void SetWordValueRange(std::int32_t low, std::int32_t high);
void SetCandidateCursor1(int cursor);
void SetCandidateCursor2(int cursor);
void DisableBrainPickFlags();
void PickWord(WordJudges& judges, int slot);
void RepickWord(WordJudges& judges, int slot);
void FreeWordJudges(WordJudges& judges);
void SetTargetWord(WordJudges& judges, std::string_view text, std::string_view reading, std::int32_t genre,
                   std::int32_t category, std::uint32_t attributes, std::uint32_t flags);
void ReleaseWordFirstKeys(WordJudges& judges);
void PrepareQuizPick(int target_kind);
int GetMaxWordTargets();  // by the play style of the installed play sides

}  // namespace kwal

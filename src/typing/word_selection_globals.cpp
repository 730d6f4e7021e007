// The game's word selection and the free functions the rest of the game
// calls it by.

#include "app/input/keyboard_channels.h"
#include "typing/play_sides.h"
#include "typing/word_selection.h"

namespace kwal {

// Built on the first call and kept until the program ends. It takes the services in force at that
// moment and stores a pointer to them, so a later change reaches it only through `SetServices`,
// which `SetWordRecordServices` calls.
WordSelection& GetWordSelection() {
  static WordSelection selection(GetWordListSlots(), GetWordRecordServices());
  return selection;
}

// The selection keeps its own copy of the layout for both players, so this has to run again after
// the record's setting changes. Until then words are still split by the old layout, while the
// first-key check reads the record directly.
void ApplyInputLayout() {
  GetWordSelection().ApplyInputLayout();
  SelectKeyboardLayout();
}

void ResetWordSelection() { GetWordSelection().ResetWordSelection(); }
void SetNormalWordMode() { GetWordSelection().SetNormalWordMode(); }
void ResetWordModeLists() { GetWordSelection().ResetWordModeLists(); }
void ClearWordModeEntries() { GetWordSelection().ClearWordModeEntries(); }
void ClearWordMode() { GetWordSelection().ClearWordMode(); }
void SetMultiWordMode(int words_per_group, int time_limit) {
  GetWordSelection().SetMultiWordMode(words_per_group, time_limit);
}
void SetZoomWordMode() { GetWordSelection().SetZoomWordMode(); }
// Passes the arguments on in the same order; the member does the swap, so the fourth one ends up
// in `params[2]`.
void SetBrainWordMode(int p0, int p1, int p3, int p2) { GetWordSelection().SetBrainWordMode(p0, p1, p3, p2); }
void ResetWordModeCandidates() { GetWordSelection().ResetWordModeCandidates(); }
void NextQuizWord() { GetWordSelection().NextQuizWord(); }
void SetStaffRollWordMode() { GetWordSelection().SetStaffRollWordMode(); }
void ResetWordCandidates() { GetWordSelection().ResetWordCandidates(); }
void SetWordGenre(int genre) { GetWordSelection().SetWordGenre(genre); }
void SetWordCategory(int category) { GetWordSelection().SetWordCategory(category); }
void SetWordSelectFlags(std::uint32_t flags) { GetWordSelection().SetWordSelectFlags(flags); }
void SetWordPickIndex(int index) { GetWordSelection().SetWordPickIndex(index); }
void SetWordValueRange(std::int32_t low, std::int32_t high) {
  GetWordSelection().SetWordValueRange(low, high);
}
// Sets `cursors[0]`, and the next function `cursors[1]`. `ResetWordCandidates` puts both back to
// -1, so set them after it.
void SetCandidateCursor1(int cursor) { GetWordSelection().SetCandidateCursor1(cursor); }
void SetCandidateCursor2(int cursor) { GetWordSelection().SetCandidateCursor2(cursor); }
// Lasts until the next `ResetWordCandidates`, which sets the switch to 1 again. Call it after
// `SetBrainWordMode` or `NextQuizWord`, since both run that reset.
void DisableBrainPickFlags() { GetWordSelection().DisableBrainPickFlags(); }

void PickWord(WordJudges& judges, int slot) { GetWordSelection().PickWord(judges, slot); }
void RepickWord(WordJudges& judges, int slot) { GetWordSelection().RepickWord(judges, slot); }
void FreeWordJudges(WordJudges& judges) { GetWordSelection().FreeWordJudges(judges); }
void SetTargetWord(WordJudges& judges, std::string_view text, std::string_view reading, std::int32_t genre,
                   std::int32_t category, std::uint32_t attributes, std::uint32_t flags) {
  GetWordSelection().SetTargetWord(judges, text, reading, genre, category, attributes, flags);
}
void ReleaseWordFirstKeys(WordJudges& judges) { GetWordSelection().ReleaseWordFirstKeys(judges); }
void PrepareQuizPick(int target_kind) { GetWordSelection().PrepareQuizPick(target_kind); }

int GetMaxWordTargets() {
  const PlaySides* sides = GetPlaySides();
  // Without installed play sides nobody counts as playing, which gives 3 targets in the ordinary
  // modes. Multi-word and quiz modes ignore the play style.
  return GetWordSelection().GetMaxWordTargets(sides != nullptr ? sides->PlayStyle() : kNobodyPlays);
}

}  // namespace kwal

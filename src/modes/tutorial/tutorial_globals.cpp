/*
 * Holds the tutorial's shared record and its backdrop as two objects that outlive the single
 * screens; the accessors return references, so a change by one caller is seen by the next.
 */
#include "modes/tutorial/tutorial_globals.h"

namespace kwal {
namespace {

TutorialGlobals g_tutorial;
TutorialBackdrop g_backdrop;

}  // namespace

TutorialGlobals& GetTutorialGlobals() { return g_tutorial; }

TypingTestSettings PracticeWordChoices() {
  constexpr std::size_t kGenreRow = 0;
  constexpr std::size_t kDigitsRow = 2;
  constexpr std::size_t kShiftRow = 3;
  constexpr std::int32_t kLeftOut = 1;
  const std::array<std::int32_t, 6>& rows = g_tutorial.practice_settings;
  // Starts from the default settings; the word count, enemy count and sixth row are not carried
  // over.
  TypingTestSettings settings;
  settings.genre_choice = rows[kGenreRow];
  settings.exclude_digits = rows[kDigitsRow] == kLeftOut ? 1 : 0;
  settings.exclude_symbols = rows[kShiftRow] == kLeftOut ? 1 : 0;
  return settings;
}

TutorialBackdrop& GetTutorialBackdrop() { return g_backdrop; }

void ResetTutorialBackdrop() { g_backdrop = TutorialBackdrop{}; }

void SetTutorialBackdrop(std::int32_t index, float time) {
  g_backdrop.index = index;
  g_backdrop.time = time;
}

}  // namespace kwal

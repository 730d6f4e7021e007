#pragma once
// The touch-typing tutorial's shared record: the live scene root and
// keyboard guide, the lesson voice countdown, the free-practice choices and
// the backdrop the scene draws behind its screens. Outside scene 30 the
// pointers are null and the operations that reach through them do nothing.

#include <array>
#include <cstdint>

#include "typing/typing_test_settings.h"

namespace kwal {

class tutorialTask;
class KeyboardTask;

struct TutorialGlobals {
  // Lesson 3's free-practice choices (genre, word count, number keys, SHIFT
  // keys, enemy count, sixth choice).
  std::array<std::int32_t, 6> practice_settings{};
  tutorialTask* tutorial = nullptr;
  // 3 at the controllers' start reopens lesson 3 at its return page.
  std::int32_t return_code = 0;
  // Frames left after a voice line before a voice wait ends.
  std::int32_t voice_countdown = 0;
  // The tutorial stages' result flag, kill count and enemy-count target.
  std::array<std::int32_t, 3> practice_state{};
  KeyboardTask* keyboard = nullptr;
};

TutorialGlobals& GetTutorialGlobals();

// The free-practice choices as the practice stage's word selection reads
// them: the genre row, and the number-key and SHIFT-key rows, whose second
// option ("なし") leaves those words out.
TypingTestSettings PracticeWordChoices();

// `TutorialBackdrop`: which model set the scene draws and where its camera
// stands on the set's path.
struct TutorialBackdrop {
  std::int32_t index = 8;
  float time = 442.0f;
};

TutorialBackdrop& GetTutorialBackdrop();
void ResetTutorialBackdrop();
void SetTutorialBackdrop(std::int32_t index, float time);

}  // namespace kwal

#pragma once
// The page scripts of lesson 1's four sub-lessons with the texts, pictures
// and key caps they show, and the keys sub-lesson 1-4 asks for with SHIFT.

#include <array>
#include <cstdint>
#include <span>

#include "modes/tutorial/page_player.h"

namespace kwal {

struct LessonScript {
  std::span<const PageCommand> rows;
  const PageDisplay* display;
};

// Sub-lesson 0 to 3; sub-lesson 3 has a script per input layout.
LessonScript Lesson1Script(int sub_lesson, bool kana_layout);
// Every sub-lesson's texts (for the font cache).
std::span<const PageTextRow> Lesson1Texts(int sub_lesson);

// Sub-lesson 1-4 asks for SHIFT and a key on pages 18 to 32; -1: the page
// asks for no key.
inline constexpr int kShiftKeyFirstPage = 18;
inline constexpr int kShiftKeyLastPage = 32;
std::int32_t ShiftLessonKey(int page, bool kana_layout);

// Voice lines of the lesson-1 screens (romaji layout; the kana layout's line
// is 100 higher where the two differ).
inline constexpr std::int32_t kLesson1MenuVoice = 834;
inline constexpr std::int32_t kLesson1ItemVoice = 835;  // + the item
inline constexpr std::int32_t kLesson1ReminderVoice = 839;
inline constexpr std::int32_t kLesson1LateReminderVoice = 840;
inline constexpr std::int32_t kShiftPromptVoice = 891;

// The voice ids the lesson-1 scripts and screens play, for the demo data.
std::span<const std::int32_t> Lesson1VoiceIds();

}  // namespace kwal

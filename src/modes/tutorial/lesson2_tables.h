#pragma once
// Lesson 2's data: the keys each drill asks for under each input layout,
// which hand and which half of the keyboard each key lies in (the hints),
// the single-character words of the enemy practice with the key each one
// trains, the sub-lessons' texts and the voice lines.

#include <cstdint>
#include <optional>
#include <span>

namespace kwal {

// A drilled key: the low byte is the DirectInput code; this bit asks for
// SHIFT with it.
inline constexpr std::uint16_t kDrillShiftBit = 0x8000;
inline constexpr std::int32_t kShiftMark = 62;

// Drill kinds 0, 1, 3 and 4; kinds 2, 5 and 6 are enemy practices. Kind 4
// has no list under the kana layout (its drill is skipped there); other
// kinds answer an empty list.
std::span<const std::uint16_t> DrillKeys(int kind, bool kana_layout);

struct KeyHint {
  std::uint8_t key;
  std::uint8_t hand;  // 0 left, 1 right
  std::uint8_t half;  // 0 digits and top row, 1 home and bottom rows
};
std::span<const KeyHint> KeyHintTable();
const KeyHint* FindKeyHint(std::int32_t key);

// A word of the enemy practice and the key (with its SHIFT mark) it trains.
struct LessonWord {
  const char* text;  // Shift-JIS, one full-width character
  std::uint8_t key;
  std::int32_t mark;  // 0 or kShiftMark
};
std::span<const LessonWord> LessonWordTable();
const LessonWord* FindLessonWord(const char* text);

// The practice word list of an enemy practice kind (2, 5, 6) and layout; -1
// for other kinds.
int LessonPracticeList(int kind, bool kana_layout);

// The text lines of sub-lesson 0..2's text pages (page set 0..3); an empty
// span when there are none.
std::span<const char* const> Lesson2PageLines(int sub_lesson, int set);

// Voice lines.
inline constexpr std::int32_t kLesson2MenuVoice = 834;
inline constexpr std::int32_t kLesson2ItemVoice = 1010;  // + the item
inline constexpr std::int32_t kLesson2ReminderVoice = 839;
inline constexpr std::int32_t kLesson2LateReminderVoice = 840;
inline constexpr std::int32_t kDrillStartVoice = 1038;
inline constexpr std::int32_t kPracticeStartVoice = 1039;
inline constexpr std::int32_t kSpeedResultVoice = 1060;
inline constexpr std::int32_t kWorstKeysVoice = 1061;
inline constexpr std::int32_t kFailedVoice = 1070;
inline constexpr std::int32_t kRetryVoices[2] = {1071, 1072};
// The text pages' lines: sub-lesson x 10 + set, from here.
inline constexpr std::int32_t kLesson2TextVoice = 1020;
// The gauge demonstration's four lines.
inline constexpr std::int32_t kGaugeDemoVoice = 1050;

// The remark sets: 0 all fast (band A), 1 fast (A or B), 2 band C, 3 band D
// or E.
inline constexpr int kRemarkSets = 4;
std::span<const std::int32_t> RemarkVoices(int set);

// Every voice line lesson 2 plays, for the demo data.
std::span<const std::int32_t> Lesson2VoiceIds();

}  // namespace kwal

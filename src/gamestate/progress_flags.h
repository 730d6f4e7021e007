#pragma once
// The progress flags of the current profile: story chapters, lesson courses,
// completion marks, missions and their orders, grade marks, drills, word-quiz
// results, the profile's state bits and story achievements. Each group keeps
// one byte per index, 8 bytes apart, inside the profile's 584-byte block. An
// index outside its group changes nothing and reads as not set.

#include <array>
#include <cstdint>

namespace kwal {

inline constexpr int kStoryChapterCount = 7;
inline constexpr int kLessonCourseCount = 3;
inline constexpr int kCompletionMarkCount = 5;
inline constexpr int kMissionCount = 13;
inline constexpr int kMissionOrderCount = 5;
inline constexpr int kGradeMarkCount = 10;
inline constexpr int kDrillCount = 16;
inline constexpr int kQuizLevelCount = 10;

// `which`: 0 the first clear mark, 1 the second, -1 both (set) or either (get).
void SetStoryChapterFlag(int chapter, int which);
bool GetStoryChapterFlag(int chapter, int which);

void SetDrillClearFlag(int drill);
// The drill's progress byte (0 outside 0 to 15).
std::uint8_t GetDrillProgress(int drill);
void SetMissionClearFlag(int mission);
// A drill, mission or word-quiz level with any mark of its own has been
// played; a mission's clear mark is its first bit.
bool IsDrillPlayed(int drill);
bool IsQuizLevelPlayed(int level);
bool GetMissionClearFlag(int mission);
bool GetSingleFlag();
// Sets the orders whose flag is true; the others stay as they are.
void SetMissionOrderFlags(int mission, const std::array<bool, kMissionOrderCount>& orders);
std::array<bool, kMissionOrderCount> GetMissionFlags(int mission);
// `result` 0 to 2.
void SetQuizResultFlag(int result, int level);
// `grade` 0 to 4.
void SetGradeFlag(int grade, int index);
bool GetGradeFlag(int grade, int index);

bool AreAllCompletionMarksSet();
// The first mark of an index clears that byte's other bits.
void SetCompletionMark(int mark);
bool GetCompletionMark(int mark);

// `lesson` 0 to 4; a course is complete once its lessons are.
void SetLessonFlag(int course, int lesson);
bool GetLessonFlag(int course, int lesson);
bool IsCourseComplete(int course);

// Story achievements, bits 0 to 9.
void SetAchievementBit(int bit);
bool GetAchievementBit(int bit);

// State bit 12: the profile screens' set-up is finished.
void SetProfileStateBit12();
bool TestProfileStateBit(int bit);
// Sets state bit `bit` (0 to 31) of the profile in `slot`, current or not.
void SetProfileStateBitOf(int slot, int bit);

// For a saved profile, the progress that finishing the current stage earns.
void UnlockStageAchievements();
void UnlockDrillClear();
void UnlockMissionClear();
void UnlockQuizClear();

}  // namespace kwal

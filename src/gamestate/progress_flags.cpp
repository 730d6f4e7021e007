/*
 * Stores progress marks as bits in a profile's flag block. Most setters and getters pass a group's
 * offset, count and index to SetBits or AnyBit, which find the byte through GroupByte; state bits
 * and story achievements are 32-bit words handled by LoadWord and StoreWord. The slot is looked up
 * anew at each access, so selecting another slot redirects these calls at once. The Unlock
 * functions translate the current stage into an index or bit and act for saved profiles only, a
 * limit the plain setters do not have.
 */
#include "gamestate/progress_flags.h"

#include <cstring>
#include <span>

#include "gamestate/player_slot.h"
#include "gamestate/profile_blocks.h"
#include "gamestate/stage_number.h"

namespace kwal {
namespace {

// Where each group's byte 0 lies; its index k is 8 x k bytes further.
constexpr int kStoryChapterOffset = 0;
// Seven chapters of 8 bytes end at 56, and three courses more end at 80, where the completion
// marks begin. Raising a group's count would run it into the next group.
constexpr int kLessonCourseOffset = 56;
constexpr int kCompletionMarkOffset = 80;
constexpr int kMissionOffset = 120;
// Also the byte of mission 12, since 120 + 8 x 12 = 216, so GetSingleFlag reads the same bit as
// that mission's clear flag.
constexpr int kSingleFlagOffset = 216;
constexpr int kGradeMarkOffset = 224;
constexpr int kDrillOffset = 304;
constexpr int kQuizLevelOffset = 432;
// This and the next offset are whole 32-bit words with one bit per flag, so the stride does not
// apply to them.
constexpr int kStateBitsOffset = 552;
constexpr int kStoryAchievementsOffset = 556;
constexpr int kGroupStride = 8;

constexpr std::uint8_t kClearedBit = 0x01;
// Marks a finished lesson course as well as a completion mark; the lesson bits stay in the low
// four bits, clear of it.
constexpr std::uint8_t kCompleteBit = 0x80;
constexpr int kStoryAchievementBits = 10;

// Lessons 0 to 3 each have their bit; lesson 4 shares lesson 0's.
constexpr std::uint8_t kLessonBits[] = {0x01, 0x02, 0x04, 0x08, 0x01};
// The lessons a course needs before it is complete.
constexpr std::uint8_t kCourseLessons[kLessonCourseCount] = {0x0F, 0x07, 0x00};

std::span<std::uint8_t, kProgressFlagsSize> Flags() { return GetProgressFlags(GetPlayerSlot()); }

// The byte of index k of a group; nullptr outside the group.
std::uint8_t* GroupByte(int group_offset, int count, int k) {
  if (k < 0 || k >= count) return nullptr;
  // Course 2, for example, lies at 56 + 8 x 2 = 72.
  return &Flags()[group_offset + kGroupStride * k];
}

// Only adds bits; marks already in the byte stay.
void SetBits(int group_offset, int count, int k, std::uint8_t bits) {
  if (std::uint8_t* byte = GroupByte(group_offset, count, k)) *byte |= bits;
}

// One matching bit is enough, and an empty mask reads as false.
bool AnyBit(int group_offset, int count, int k, std::uint8_t bits) {
  const std::uint8_t* byte = GroupByte(group_offset, count, k);
  return byte != nullptr && (*byte & bits) != 0;
}

// Copied with memcpy because the block is plain bytes, so the offset need not be aligned for a
// word.
std::uint32_t LoadWord(int offset) {
  LeU32 word;
  std::memcpy(&word, &Flags()[offset], sizeof(word));
  return word;
}

void StoreWord(int offset, std::uint32_t value) {
  LeU32 word;
  word = value;
  std::memcpy(&Flags()[offset], &word, sizeof(word));
}

// An unknown choice gives mask 0, which sets nothing and reads as not set; GradeBit and
// QuizResultBit rely on the same rule.
std::uint8_t ChapterBits(int which) {
  switch (which) {
    case 0:
      return 0x01;
    case 1:
      return 0x02;
    case -1:
      return 0x03;
    default:
      return 0;
  }
}

// Grade 3 gives 0x08, for example.
std::uint8_t GradeBit(int grade) {
  return grade >= 0 && grade <= 4 ? static_cast<std::uint8_t>(1 << grade) : 0;
}

std::uint8_t QuizResultBit(int result) {
  return result >= 0 && result <= 2 ? static_cast<std::uint8_t>(1 << result) : 0;
}

struct StageAchievementRow {
  std::int16_t stage;
  std::int16_t sub_stage;  // 255 = any
  std::int16_t bit;
};

// The first matching row wins. Stage 3 with sub-stage 1 earns bit 5, and stage 5 earns bit 8
// whatever its sub-stage; bit 9 has no row.
constexpr StageAchievementRow kStageAchievementRows[] = {
    {1, 0, 0}, {1, 1, 1}, {2, 0, 2}, {2, 1, 3}, {3, 0, 4}, {3, 1, 5}, {4, 0, 6}, {4, 1, 7}, {5, 255, 8},
};

constexpr std::int16_t kAnySubStage = 255;

// Missions by stage: 36 to 46, 48 and 52 have clear flags 0 to 12.
int MissionFlagIndex(int stage) {
  if (stage >= 36 && stage <= 46) return stage - 36;
  if (stage == 48) return 11;
  if (stage == 52) return 12;
  return -1;
}

}  // namespace

void SetStoryChapterFlag(int chapter, int which) {
  SetBits(kStoryChapterOffset, kStoryChapterCount, chapter, ChapterBits(which));
}

bool GetStoryChapterFlag(int chapter, int which) {
  return AnyBit(kStoryChapterOffset, kStoryChapterCount, chapter, ChapterBits(which));
}

void SetDrillClearFlag(int drill) { SetBits(kDrillOffset, kDrillCount, drill, kClearedBit); }

std::uint8_t GetDrillProgress(int drill) {
  const std::uint8_t* byte = GroupByte(kDrillOffset, kDrillCount, drill);
  return byte != nullptr ? *byte : 0;
}

void SetMissionClearFlag(int mission) { SetBits(kMissionOffset, kMissionCount, mission, kClearedBit); }

bool IsDrillPlayed(int drill) { return AnyBit(kDrillOffset, kDrillCount, drill, 0xFF); }

bool IsQuizLevelPlayed(int level) { return AnyBit(kQuizLevelOffset, kQuizLevelCount, level, 0xFF); }

bool GetMissionClearFlag(int mission) { return AnyBit(kMissionOffset, kMissionCount, mission, kClearedBit); }

bool GetSingleFlag() { return (Flags()[kSingleFlagOffset] & 0x01) != 0; }

void SetMissionOrderFlags(int mission, const std::array<bool, kMissionOrderCount>& orders) {
  for (int order = 0; order < kMissionOrderCount; ++order) {
    // Shifting from 2 leaves bit 0x01 to the clear flag: order 0 is 0x02 and order 4 is 0x20.
    if (orders[order]) SetBits(kMissionOffset, kMissionCount, mission, static_cast<std::uint8_t>(2 << order));
  }
}

std::array<bool, kMissionOrderCount> GetMissionFlags(int mission) {
  std::array<bool, kMissionOrderCount> orders{};
  for (int order = 0; order < kMissionOrderCount; ++order) {
    orders[order] = AnyBit(kMissionOffset, kMissionCount, mission, static_cast<std::uint8_t>(2 << order));
  }
  return orders;
}

void SetQuizResultFlag(int result, int level) {
  SetBits(kQuizLevelOffset, kQuizLevelCount, level, QuizResultBit(result));
}

void SetGradeFlag(int grade, int index) {
  SetBits(kGradeMarkOffset, kGradeMarkCount, index, GradeBit(grade));
}

bool GetGradeFlag(int grade, int index) {
  return AnyBit(kGradeMarkOffset, kGradeMarkCount, index, GradeBit(grade));
}

bool AreAllCompletionMarksSet() {
  for (int mark = 0; mark < kCompletionMarkCount; ++mark) {
    if (!GetCompletionMark(mark)) return false;
  }
  return true;
}

void SetCompletionMark(int mark) {
  std::uint8_t* byte = GroupByte(kCompletionMarkOffset, kCompletionMarkCount, mark);
  // Assigns instead of adding the bit, but only the first time; a repeated call leaves the byte
  // alone.
  if (byte != nullptr && (*byte & kCompleteBit) == 0) *byte = kCompleteBit;
}

bool GetCompletionMark(int mark) {
  return AnyBit(kCompletionMarkOffset, kCompletionMarkCount, mark, kCompleteBit);
}

void SetLessonFlag(int course, int lesson) {
  std::uint8_t* byte = GroupByte(kLessonCourseOffset, kLessonCourseCount, course);
  if (byte == nullptr || lesson < 0 || lesson >= static_cast<int>(sizeof(kLessonBits))) return;
  *byte |= kLessonBits[lesson];
  // The course is a valid index here because GroupByte has accepted it. In course 1, bits 0x03
  // plus lesson 2 make 0x07, which is all it needs, so the byte becomes 0x87. Course 2 needs 0, so
  // its first lesson completes it.
  const std::uint8_t needed = kCourseLessons[course];
  if ((*byte & needed) == needed) *byte |= kCompleteBit;
}

bool GetLessonFlag(int course, int lesson) {
  if (lesson < 0 || lesson >= static_cast<int>(sizeof(kLessonBits))) return false;
  // Lessons 0 and 4 share a bit, so setting either makes both read as set.
  return AnyBit(kLessonCourseOffset, kLessonCourseCount, course, kLessonBits[lesson]);
}

bool IsCourseComplete(int course) {
  return AnyBit(kLessonCourseOffset, kLessonCourseCount, course, kCompleteBit);
}

void SetAchievementBit(int bit) {
  if (bit < 0 || bit >= kStoryAchievementBits) return;
  StoreWord(kStoryAchievementsOffset, LoadWord(kStoryAchievementsOffset) | (1u << bit));
}

bool GetAchievementBit(int bit) {
  if (bit < 0 || bit >= kStoryAchievementBits) return false;
  return (LoadWord(kStoryAchievementsOffset) & (1u << bit)) != 0;
}

void SetProfileStateBit12() { StoreWord(kStateBitsOffset, LoadWord(kStateBitsOffset) | (1u << 12)); }

void SetProfileStateBitOf(int slot, int bit) {
  // A shift by 32 or more is undefined for a 32-bit value, so such bits are turned away first.
  if (bit < 0 || bit >= 32) return;
  // LoadWord and StoreWord work on the current slot only, so the word is read and written back by
  // hand for the given one.
  std::span<std::uint8_t, kProgressFlagsSize> flags = GetProgressFlags(slot);
  LeU32 word;
  std::memcpy(&word, &flags[kStateBitsOffset], sizeof(word));
  word = word | (1u << bit);
  std::memcpy(&flags[kStateBitsOffset], &word, sizeof(word));
}

bool TestProfileStateBit(int bit) {
  if (bit < 0 || bit >= 32) return false;
  return (LoadWord(kStateBitsOffset) & (1u << bit)) != 0;
}

void UnlockStageAchievements() {
  if (!IsSavedSlot(GetPlayerSlot())) return;
  const int stage = GetStageNumber();
  const int sub_stage = GetSubStageNumber();
  for (const StageAchievementRow& row : kStageAchievementRows) {
    if (row.stage == stage && (row.sub_stage == kAnySubStage || row.sub_stage == sub_stage)) {
      SetAchievementBit(row.bit);
      return;
    }
  }
}

void UnlockDrillClear() {
  // Stage 20 is drill 0 and stage 35 is drill 15.
  if (IsSavedSlot(GetPlayerSlot()) && IsDrillStage()) SetDrillClearFlag(GetStageNumber() - 20);
}

void UnlockMissionClear() {
  // Needs no stage test: other stages give index -1, which GroupByte rejects.
  if (IsSavedSlot(GetPlayerSlot())) SetMissionClearFlag(MissionFlagIndex(GetStageNumber()));
}

void UnlockQuizClear() {
  // Stage 53 is level 0 and stage 62 is level 9; the result is always 0 here, bit 0x01.
  if (IsSavedSlot(GetPlayerSlot()) && IsBrainStage()) SetQuizResultFlag(0, GetStageNumber() - 53);
}

}  // namespace kwal

#pragma once
// `GmBrainClass`: the word-quiz selection. A carousel of the quizzes the
// current profile's typing points have opened, the highlighted one's line
// spoken by the navigator; decide shows the quiz's rules and pass line,
// decide again hands its stage (53 to 62) over to stage play. Sub-states:
// 0 the list, 1 and 2 a 20-frame slide to the previous or next quiz, 3 the
// confirmation (music stopped), 4 starting. Game variable 13 remembers the
// quiz; game variable 20 set to 1 (the status screen's advice) opens the
// remembered quiz's confirmation at once.

#include <array>
#include <cstdint>

#include "frontend/menu_cursor.h"
#include "frontend/mode_select/game_mode_task.h"

namespace kwal {

class NaviWindowTask;

inline constexpr std::int16_t kBrainList = 0;
inline constexpr std::int16_t kBrainSlideToPrevious = 1;
inline constexpr std::int16_t kBrainSlideToNext = 2;
inline constexpr std::int16_t kBrainConfirm = 3;
inline constexpr std::int16_t kBrainStarting = 4;
inline constexpr std::int32_t kBrainQuizVar = 13;
inline constexpr std::int32_t kBrainAdviceVar = 20;
inline constexpr int kFirstBrainQuizStage = 53;

// The quizzes `typing_points` open, in quiz order, -1 after the last.
std::array<std::int16_t, 10> ListBrainQuizzes(std::uint32_t typing_points);

class GmBrainClass : public GameModeTask {
 public:
  GmBrainClass();
  ~GmBrainClass() override;

  // "&GmBrainClass::Ctrl".
  void Ctrl();
  bool Decide(std::int32_t value);
  bool Cancel();

  std::int16_t Quiz(int position) const;

  std::uint8_t warm_up = 0;
  std::int16_t list_position = 0;
  std::int16_t target_position = 0;
  std::int16_t count = 0;
  std::int16_t sub_state = kBrainList;
  std::int32_t advice_entry = -1;
  NaviWindowTask* navigator = nullptr;
  MenuCursor cursor{};
  std::array<std::int16_t, 10> quizzes{};

 private:
  void CacheQuiz(int position, bool cache);
  void ShowQuizLine();
  void KillNavigator();
  void HandOver(std::int32_t value);
  void Draw();
  void DrawConfirmation();
};

}  // namespace kwal

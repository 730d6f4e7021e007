#pragma once
// `StatusNaviAdviceClass`: the status page of the navigator's advice. The
// navigator greets the player (by the hours since the profile was last
// used, the season, the hour and the profile's achievements), shows the
// ability chart beside the previous evaluation, comments on the change of
// the typing score, names the weakest ability and recommends a training,
// which the player can start at once. The page answers 1 on cancel or when
// there is no weakness, otherwise the answer to the play-now question.

#include <array>
#include <cstdint>
#include <string>

#include "profile/status/ability_chart_values.h"
#include "profile/status/navi_advice_rules.h"
#include "profile/status/personal_status_mode_task.h"

namespace kwal {

class NaviWindowTask;
class YnStrWindowClass;

inline constexpr std::size_t kAdviceLineSize = 256;
inline constexpr std::int32_t kAdviceAutoDecideFrames = 120;

// The random numbers of the advice page's choices; null restores the
// game's own generator.
void SetAdviceRandomSource(AdviceRandom source);
std::int32_t AdviceRandomNumber();

class StatusNaviAdviceClass : public PersonalStatusModeTask {
 public:
  StatusNaviAdviceClass();
  ~StatusNaviAdviceClass() override;

  void Ctrl();
  bool OnDecide();
  bool OnCancel();

  std::int16_t& subState() { return pageWords[3]; }

  std::int32_t adviceIndex = 0;
  std::int32_t navigator = 0;
  std::int32_t popupPending = 0;
  YnStrWindowClass* popup = nullptr;
  NaviWindowTask* naviWindow = nullptr;
  std::array<std::array<char, kAdviceLineSize>, 2> lineBuffers{};
  std::int32_t greetingPages = 1;
  std::int32_t typingScore = 0;
  std::int32_t previousScore = 0;
  ChartValues abilities{};
  ChartValues previousAbilities{};
  std::array<std::string, kChartAxes> valueTexts;
  std::array<std::string, kChartAxes> previousTexts;
  std::uint8_t mood = kMoodDown;
  std::int32_t commentIndex = -1;
  std::int32_t weakest = -1;
  std::int32_t situation = 0;
  std::int32_t hoursSinceLastUse = -1;
  std::int32_t blinkCounter = 0;

 private:
  void LoadValues();
  void ChooseGreeting();
  void ShowLines(const char* first, const char* second);
  void CloseNaviWindow();
  void StepQuestion();
  void Draw();
  void DrawPrevious(float p);
  void DrawLevelBar(float p);
  float Progress() const;
};

}  // namespace kwal

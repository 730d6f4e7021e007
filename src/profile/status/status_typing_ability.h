#pragma once
// `StatusTypingAbilityClass`: the status page of the profile's typing
// ability: the six-axis ability chart (Space switches to the six genre
// scores and back, through a short animation), the overall typing score,
// the total play time, the word genre of the day, a comment picture for the
// strongest ability and the typing grade. Cancel answers 1; decide answers
// 0, except on the personal information screen, where decide does nothing.

#include <array>
#include <cstdint>
#include <string>

#include "profile/status/ability_chart_values.h"
#include "profile/status/personal_status_mode_task.h"

namespace kwal {

inline constexpr int kPersonalInfoScene = 29;
inline constexpr int kAbilityWaitStep = 3;

// The Space key's DirectInput code.
inline constexpr std::uint32_t kSpaceKeyCode = 57;

class StatusTypingAbilityClass : public PersonalStatusModeTask {
 public:
  StatusTypingAbilityClass();
  ~StatusTypingAbilityClass() override;

  void Ctrl();
  bool OnDecide();
  bool OnCancel();

  std::int16_t& subState() { return pageWords[3]; }

  std::int32_t chart = 0;  // 0 abilities, 1 genres
  AbilityChart values;
  std::array<std::string, kChartAxes> abilityTexts;
  std::array<std::string, kChartAxes> genreTexts;
  std::string hoursText;
  std::string minutesText;
  std::string secondsText;
  std::string todayGenreName;
  std::int32_t showPlayTime = 0;

 private:
  void Step();
  void Draw();
  void DrawLeftColumn(float alpha);
  // The progress of the running animation step, 0 to 1.
  float Progress() const;
};

}  // namespace kwal

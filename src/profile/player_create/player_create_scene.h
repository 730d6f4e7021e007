#pragma once
// Scene 24, the profile creation: a freshly named profile is completed one
// question at a time (birthday, birth year, sex, home region and
// prefecture), shown as a card for a last confirmation, written and saved,
// registered with the event server while online, and then the navigator
// offers to measure the player's typing with three short test stages, or to
// skip that. The scene comes back here between the tests (game variable 19
// names the test last started) and ends in the profile mode select (26), or
// in the profile selection (22) when the player backs out of the first
// question or right after the creation.

#include <array>
#include <cstdint>

#include "engine/task_system.h"
#include "frontend/menu_cursor.h"

namespace kwal {

class NaviWindowTask;
class NpcMenuDispTask2;
class YnMonthDayWindowClass;
class YnMultiWindowClass;
class YnNormalNewWindowClass;
class YnNormalWindowClass;
class YnPlaceWindowClass;
class YnSkillWindowClass;
class YnYearWindowClass;

// The steps.
inline constexpr std::int32_t kStepBirthday = 0;
inline constexpr std::int32_t kStepBirthYear = 1;
inline constexpr std::int32_t kStepAgeCheck = 2;
inline constexpr std::int32_t kStepSex = 3;
inline constexpr std::int32_t kStepSexCheck = 4;
inline constexpr std::int32_t kStepRegion = 5;
inline constexpr std::int32_t kStepPrefecture = 6;
inline constexpr std::int32_t kStepPlaceCheck = 7;
inline constexpr std::int32_t kStepCard = 13;
inline constexpr std::int32_t kStepCreated = 14;
inline constexpr std::int32_t kStepMeasureIntro = 15;
inline constexpr std::int32_t kStepOffer = 16;
inline constexpr std::int32_t kStepTest1 = 17;
inline constexpr std::int32_t kStepTest2 = 18;
inline constexpr std::int32_t kStepTest3 = 19;
inline constexpr std::int32_t kStepMeasured = 20;
inline constexpr std::int32_t kStepLeaving = 21;
inline constexpr std::int32_t kStepRegistering = 22;

// The three tests' mode indexes: drills 0 and 3, word quiz 9.
inline constexpr std::int16_t kTestModeIndexes[3] = {0, 3, 9};

// The result codes of a player registration that count as done.
bool IsRegistrationDone(std::int32_t result_code);

class PlayerCreateTask : public virtual SystemTask2 {
 public:
  PlayerCreateTask();
  ~PlayerCreateTask() override;
  void loop();

  SYSTEM_TASK* children = nullptr;
};

class PlayerCreateCtrlTask : public virtual SystemTask2 {
 public:
  PlayerCreateCtrlTask();
  ~PlayerCreateCtrlTask() override;

  void Ctrl();
  void Put();

  bool OnDecide();
  bool OnCancel();

  // The age on today's date of the birthday entered (kept in `age`).
  std::int32_t UpdateAge();

  std::int32_t step = kStepBirthday;
  std::int32_t birth_year = 0;
  std::int32_t birth_month = 0;
  std::int32_t birth_day = 0;
  std::int32_t age = 0;
  std::int32_t sex = 0;
  std::int32_t region = 0;
  std::int32_t region_index = 0;
  std::int32_t prefecture = 0;
  char name_text[128] = {};
  char prefecture_text[128] = {};
  YnMonthDayWindowClass* month_day_window = nullptr;
  YnYearWindowClass* year_window = nullptr;
  YnNormalWindowClass* confirm_window = nullptr;
  YnNormalNewWindowClass* create_window = nullptr;
  YnMultiWindowClass* sex_window = nullptr;
  YnPlaceWindowClass* place_window = nullptr;
  YnSkillWindowClass* skill_window = nullptr;
  NaviWindowTask* navi_window = nullptr;
  std::array<NpcMenuDispTask2*, 4> figures{};
  std::int32_t input_ready = 1;
  std::int32_t navi_delay = 120;
  std::uint8_t navigator = 0;
  std::int8_t pages_left = 0;
  std::int32_t figure_index = 1;
  float fade_alpha = 1.0f;
  std::int32_t fade_in = 1;
  std::int32_t leaving = 0;
  std::int32_t next_scene = 0;
  std::int32_t register_retried = 0;
  // The test whose stage starts once the fade-out ends (17 to 19), or 0.
  std::int32_t pending_test = 0;
  MenuCursor cursor{};

 private:
  void InitScreen();
  void Terminate();
  void CacheTexts(bool cache);
  void ShowNavigator(const char* const (&lines)[2][2], float x, float y);
  void CloseNavigator();
  void FadeOutTo(std::int32_t scene);
  void RestartAtBirthday();
  void ComputePrefecture();
  void WriteProfile();
  void StartRegistration(std::int32_t job);
  void StartTest(std::int32_t test_step);
  void HideFigures();

  void StepBirthday();
  void StepBirthYear();
  void StepYesNo(std::int32_t yes_step, std::int32_t no_step, float y);
  void StepSex();
  void StepRegion();
  void StepPrefecture();
  void StepCard();
  void StepCreated();
  void StepOffer();
  void StepRegistering();

  void DrawQuestions();
  void DrawCard();
  void DrawMeasurement();
  void DrawDigits(std::int32_t value, float x, float y, float gap);
};

}  // namespace kwal

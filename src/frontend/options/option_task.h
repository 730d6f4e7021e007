#pragma once
// Scene 14, the options screen: a top page of four setting pages (general,
// story rules, sound, graphics) and an exit. Left and right change the
// highlighted setting among the values the current player is offered; the
// sound volumes act at once while an arrow is held; the graphics page asks
// first whether to change what all players share and applies a new
// resolution or screen mode on request, reverting it unless the player
// keeps it; the other pages are written back when the screen closes.

#include <array>
#include <cstdint>

#include "engine/task_system.h"
#include "frontend/menu_cursor.h"
#include "frontend/options/option_values.h"
#include "platform/window.h"

namespace kwal {

class YnNormalWindow2Class;
class YnOptionWindowClass;

inline constexpr std::int32_t kOptionTopPage = 0;
inline constexpr std::int32_t kOptionGeneralPage = 1;
inline constexpr std::int32_t kOptionRulesPage = 2;
inline constexpr std::int32_t kOptionSoundPage = 3;
inline constexpr std::int32_t kOptionGraphicsPage = 4;

// Steps of the graphics apply sequence.
inline constexpr std::int32_t kApplyIdle = 0;
inline constexpr std::int32_t kApplyKeepAsked = 4;
inline constexpr std::int32_t kApplyRevert = 50;
inline constexpr std::int32_t kApplyFinish = 100;

class OptionTask : public virtual SystemTask2 {
 public:
  OptionTask();
  ~OptionTask() override;
  void loop();

  SYSTEM_TASK* children = nullptr;
};

class OptionCtrlTask : public virtual SystemTask2 {
 public:
  OptionCtrlTask();
  ~OptionCtrlTask() override;

  void Ctrl();
  void Put();

  bool OnTopDecide(std::int32_t column);
  bool OnTopCancel();
  bool OnPageDecide(std::int32_t column);
  bool OnPageCancel();

  std::int32_t page = kOptionTopPage;
  std::int32_t graphics_question = 0;
  std::int32_t apply_step = kApplyIdle;
  GraphicsValues saved_graphics{};
  platform::WindowRect saved_window{};
  bool saved_windowed = true;
  YnOptionWindowClass* question_window = nullptr;
  YnNormalWindow2Class* apply_window = nullptr;
  YnNormalWindow2Class* keep_window = nullptr;
  float fade_level = 1.0f;
  std::int32_t fade_in = 1;
  std::int32_t leaving = 0;
  // Top, general, sound, graphics, rules.
  std::array<MenuCursor, 5> cursors{};
  // The highlighted entry of each page, by page number.
  std::array<std::int32_t, 5> highlighted{};
  GeneralValues general{};
  RuleValues rules{};
  SoundValues sound{};
  GraphicsValues graphics{};
  OfferedChoices offers{};

  MenuCursor& PageCursor(std::int32_t of_page);

 private:
  void SetUp();
  void WriteBack();
  void StepTopPage();
  void StepSettingPage();
  void StepSoundVolumes();
  void StepGraphicsPage();
  void RunApplySequence();
  void ApplyDisplay(const GraphicsValues& values);
  bool AltF2Pressed() const;
  void LeaveAtOnce();
  // The value of entry `entry` of the current page (null for a button),
  // and how many values it offers.
  int* EntryValue(std::int32_t entry);
  int EntryChoices(std::int32_t entry) const;

  void DrawPage();
  const char* ValueText(std::int32_t entry) const;
  const char* Description() const;

  std::array<std::int32_t, 3> blink_{};
};

}  // namespace kwal

#pragma once
// Scene 22, the profile selection: the four saved profile slots in a list
// that scrolls with Up and Down (F and J too). Return on a saved profile asks
// whether to play with it, on an empty slot asks for a new profile's name;
// Delete on a saved profile asks whether to delete it, which empties the
// slot and saves at once. The screen leads on to the profile status (25),
// to the profile creation (24) for a new profile or one whose set-up is not
// finished, or back to the main menu (2) on cancel.

#include <array>
#include <cstdint>
#include <string>

#include "engine/task_system.h"
#include "frontend/menu_cursor.h"

namespace kwal {

class NpcMenuDispTask2;
class YnUserDeleteWindowClass;
class YnUserSelectNewWindowClass;
class YnUserSelectWindowClass;

// Game variable 19: where the profile creation resumes (14, the offer to
// measure the player's typing).
inline constexpr std::int32_t kProfileSetUpVar = 19;
inline constexpr std::int32_t kResumeAtMeasurementOffer = 14;
inline constexpr std::int32_t kPlayerSelectSlideFrames = 20;

class PlayerSelectTask : public virtual SystemTask2 {
 public:
  PlayerSelectTask();
  ~PlayerSelectTask() override;
  void loop();

  SYSTEM_TASK* children = nullptr;
};

class PlayerSelectCtrlTask : public virtual SystemTask2 {
 public:
  PlayerSelectCtrlTask();
  ~PlayerSelectCtrlTask() override;

  void Ctrl();
  void Put();

  bool OnDecide();
  bool OnCancel();

  YnUserSelectWindowClass* select_window = nullptr;
  YnUserSelectNewWindowClass* new_window = nullptr;
  YnUserDeleteWindowClass* delete_window = nullptr;
  std::int32_t sequence_active = 0;
  float fade_level = 1.0f;
  std::int32_t brightening = 1;
  std::int32_t leaving = 0;
  std::int32_t next_scene = 0;
  std::int32_t delete_mode = 0;
  std::int32_t net_watch = 0;
  std::int8_t previous_row = 0;
  std::int8_t current_row = 0;
  MenuCursor cursor{};
  std::int32_t slide_frames = 0;
  std::int32_t slide_up = 0;
  std::array<NpcMenuDispTask2*, 4> boards{};
  // "Typing point   %d" of each used slot, as cached.
  std::array<std::string, 4> point_texts{};

 private:
  void InitScreen();
  void Teardown();
  void WatchNetwork();
  bool FadeFinished() const;
  void StepWindows();
  void StepNewProfile();
  void StepDelete();
  void StepSelect();
  void EndSequence();
  void Leave(std::int32_t scene, float from_level);
  void CreateBoard(int slot);

  void DrawList();
  void DrawSlide();
  void DrawRow(int entry, float x, float y, float alpha, bool centre);
  void DrawFade();
};

}  // namespace kwal

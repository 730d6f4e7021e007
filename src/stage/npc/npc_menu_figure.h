#pragma once
// `NpcMenuDispTask`: a story character as an animated 3D figure of a menu or
// result screen, drawn into the screen's own 3D view. It idles, plays the
// motions its screen asks for, can fidget at random, spin, wear the player's
// character model and be lit by the preview light. Its state runs while the
// game is paused too (menus run then).
//
//   NpcMenuDispTask* figure = CreateNpcMenuDispTask(*GetNpcMenuPreset(0));
//   figure->EnableMotion();
//   figure->SetFidget(true);
//   figure->SetVisible(true, false);

#include <cstdint>

#include "app/objects/mot_obj_task.h"
#include "engine/task_system.h"
#include "stage/npc/npc_menu_presets.h"

namespace kwal {

// The figures' camera views are paths of this bank.
inline constexpr std::int32_t kFigureCameraPathBank = 27;
inline constexpr float kFigureStartFrame = 60.0f;
inline constexpr std::int32_t kHeldPoseFrame = 495;
inline constexpr std::uint32_t kOpaqueWhiteBoard = 0xFFFFFFFFu;
inline constexpr float kDefaultBoardDepth = 0.00002f;

class NpcMenuDispTask : public MotObjTask, public virtual SystemTask2 {
 public:
  explicit NpcMenuDispTask(const NpcMenuPreset& preset);
  ~NpcMenuDispTask() override;

  // The figure's own drawing, once a frame while visible.
  virtual void DrawFigure();
  // "&NpcMenuDispTask::Ctrl": the clock, the drawing and the motion's end.
  void Ctrl();

  void SetYaw(std::int32_t yaw) {
    angle_x = 0;
    angle_y = yaw;
    angle_z = 0;
  }
  void EnableMotion() { motion_draw = 1; }
  void HoldPose() { held_pose_frame = kHeldPoseFrame; }
  void SetFidget(bool on) {
    fidget = on ? 1 : 0;
    return_to_idle = -1;
  }
  void EnablePreviewLight() { preview_light = 1; }
  // The second argument is taken and has no effect.
  void SetVisible(bool on, bool /*unused*/) { visible = on ? 1 : 0; }
  void EnableSpin() { spin = 1; }
  // The worn item (a backpack item, 1 to 20): its model is drawn at the
  // figure's neck slot; 0 wears nothing.
  void SetCharacter(std::int16_t id) { character = id; }
  void SetBoardDepth(float depth) { board_depth = depth; }
  void SetBoardColour(std::uint32_t colour) { board_colour = colour; }
  void ReturnToIdle() { return_to_idle = 1; }
  // Hidden at once; the task dies on its next run.
  void Kill() override;

  // `MotionStart`, then clock 1 := frame.
  void PlayMotion(std::int32_t motion, float frame);
  // Clock 1 has reached the length of the current motion.
  bool IsMotionEnded() const;
  bool IsFemale() const { return IsFemaleFigure(model_set_index); }

  std::uint8_t visible = 0;
  std::uint8_t fidget = 0;
  std::int32_t last_fidget = -1;
  std::int32_t return_to_idle = -1;
  std::uint8_t preview_light = 0;
  std::uint8_t spin = 0;
  std::uint8_t motion_draw = 0;
  std::int32_t held_pose_frame = -1;
  std::int16_t character = 0;
  std::uint32_t board_colour = kOpaqueWhiteBoard;
  float board_depth = kDefaultBoardDepth;
  NpcMenuPreset preset;

 protected:
  // The character model worn at the figure's neck slot (step shared by both
  // figure kinds).
  void DrawCharacterModel();
  void PlayIdleOrFidget();
};

// `CreateNpcMenuDispTask`: the figure in the creator's task list; null when
// the task heap is full.
NpcMenuDispTask* CreateNpcMenuDispTask(const NpcMenuPreset& preset);
// The same by preset index: null outside 0 to 6.
NpcMenuDispTask* CreateNpcMenuDispTask(int preset_index);

}  // namespace kwal

#pragma once
// `BGCtrlTask`: draws what stands still behind the action every frame, also
// under a pause: the backdrop picture (which can slide in from the right),
// the sky that follows the camera, the background lights of the stages that
// have them and the parts of the current background area.

#include <cstdint>

#include "engine/math_types.h"
#include "engine/task_system.h"

namespace kwal {

inline constexpr int kBGSkyKindCount = 7;

class BGCtrlTask : public virtual SystemTask2 {
 public:
  BGCtrlTask();
  ~BGCtrlTask() override;
  void ctrl();

  void set_sky_kind(std::int16_t kind) { sky_kind_ = kind; }
  void set_sky_display(std::int16_t display) { sky_display_ = display; }
  void set_backdrop(std::uint8_t on) { backdrop_on_ = on; }
  std::int32_t sky_angle() const { return sky_angle_; }
  std::int16_t sky_kind() const { return sky_kind_; }
  std::int16_t sky_display() const { return sky_display_; }
  std::int32_t backdrop() const { return backdrop_; }
  std::int32_t previous_backdrop() const { return previous_backdrop_; }
  std::int32_t slide() const { return slide_; }
  void SetBackdrop(std::int32_t picture, bool slide);

  // `DrawBGSky`.
  void DrawSky();

 private:
  void DrawBackdrop();

  std::int32_t sky_angle_ = 0;
  std::int16_t sky_display_ = 0;
  std::int16_t sky_kind_ = 0;
  std::int16_t previous_sky_kind_ = 0;
  std::uint8_t backdrop_on_ = 0;
  std::int32_t backdrop_ = 0;
  std::int32_t previous_backdrop_ = 0;
  std::int32_t slide_ = 0;
};

// `CreateBGCtrlTask` (a stage build creator; the title and the menus make it
// too): null when the task heap is full.
BGCtrlTask* CreateBGCtrlTask(SYSTEM_TASK* list);
void CreateBGCtrlTaskIn(SYSTEM_TASK* list);

// On the live task; nothing without one.
void EnableBGBackdrop(std::uint8_t on);
void SetBGBackdrop(std::int32_t picture, bool slide);
// The current picture; 0 without a live task.
std::int32_t GetBGBackdrop();

// The walk of the current area: draws its parts from the identity.
void DrawBGArea();
// The background-light steps around the walk.
void BGLightPreStep();
void BGLightPostStep();

// How the background reaches the models and the view; the game's own by
// default, replaced by tests that watch what is drawn.
struct BGModelAccess {
  bool (*loaded)(std::int32_t model);
  // False for a model without a sphere.
  bool (*sphere)(std::int32_t model, Vec3* centre, float* radius);
  bool (*in_view)(float x, float y, float z, float radius);
  void (*draw)(std::int32_t model);
};
BGModelAccess DefaultBGModelAccess();
void SetBGModelAccess(const BGModelAccess& access);

}  // namespace kwal

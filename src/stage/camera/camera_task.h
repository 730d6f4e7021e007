#pragma once
// `CameraTask`: the view of every 3D scene. Four camera slots, one of them
// current; in stage play the event script queues camera commands in a
// 16-entry ring and each slot runs its own commands in order as jobs (follow
// a camera path, move along a path between two times, glide to a pose, store
// a look preset, set a parameter). Enemies add look points that turn the
// camera toward them. Every frame the task sets the projection and builds
// each slot's view and camera-to-world matrices; the current slot's view goes
// to the render core.

#include <array>
#include <cstdint>

#include "engine/math_types.h"
#include "engine/task_system.h"

namespace kwal {

inline constexpr int kCameraSlotCount = 4;
inline constexpr int kCameraRingSize = 16;
inline constexpr int kCameraLookPointCount = 32;
inline constexpr int kIdleJob = -1;
inline constexpr float kDefaultFieldOfView = 45.0f;

struct CameraLookPoint {
  float x, y, z, weight;
};

struct CameraLookPreset {
  std::int16_t state = -2;  // -2 unset, -1 set by a command, else from the path
  Vec3 position{};
  Vec3 look_at{};
};

struct CameraWalkBob {
  std::uint8_t on = 0;
  std::uint8_t roll_wobble = 0;
  int frames_left = 0;
  float speed = 0.0f;
  float period = 0.0f;
  float height = 0.0f;
  int phase = 0;
  int phase_step = 0;
  int roll_offset = 0;
};

class CameraTask;
using CameraJob = void (*)(CameraTask& camera, int slot);

struct CameraSlot {
  Matrix4 view{};
  Matrix4 camera_to_world{};
  Vec3 position{};
  int pitch = 0, yaw = 0, roll = 0;  // 16-bit angles; the view looks down -z
  Vec3 look_at{};
  int look_at_angles[3] = {};
  float field_of_view = kDefaultFieldOfView;
  std::int16_t path_id = 0;
  float path_time = 0.0f;
  float speed = 1.0f;
  float max_speed = 0.0f;
  float acceleration = 0.0f;
  int blend_frames = 0;
  std::uint8_t arrived = 0;
  std::uint8_t job_ended = 1;
  std::uint8_t release = 0;
  // The danger byte: 2 from a follow's start, 1 after a reset, from
  // `EVENT_CAMDR` and where a look-along follow ends. Only at 2 may a hit
  // take a side's last life.
  std::uint8_t view_byte = 1;
  // The bosses' own mark of the camera's mode (1 plain, 3 a stagger in
  // view, 4 a leap or flight); nothing of the camera or the players reads
  // it, so a boss that sets it never changes what a hit may take.
  std::uint8_t mode_byte = 0;
  std::uint8_t look_mode = 0;
  CameraJob job = nullptr;
  int job_type = kIdleJob;
  int command_index = -1;
  Vec3 desired_look_at{};
  Vec3 previous_position{};
  int previous_angles[3] = {};
  std::int16_t turn_divisor = 0;
  std::uint8_t look_point_flag = 0;
  std::uint8_t hold_preset = 0;
  std::uint8_t turn_table = 1;
  std::array<CameraLookPoint, kCameraLookPointCount> look_points{};
  int look_point_count = 0;
  // The pose saved by the jobs (position, angles, look-at).
  Vec3 saved_position{};
  int saved_angles[3] = {};
  Vec3 saved_look_at{};
  // The prepared path of a type-64 command.
  int prepared_start = 0;
  int prepared_end = 0;
  std::int16_t prepared_path = -2;  // -1 none, -2 finished
  Vec3 path_target{};
  std::array<CameraLookPreset, 3> presets;
  // Proximity control.
  int proximity_on = 1;
  float near_distance = 25.0f;
  float far_distance = 100.0f;
  float spare = 20.0f;
  float middle_rate = 40.0f;
  float end_rate = 5.0f;
  CameraWalkBob bob;
  // The glide's frame counter and the command it runs.
  int glide_counter = 0;
  // The follow command's look-mode word.
  int follow_look_mode = 0;
  int glide_frames = 0;
  Vec3 glide_position{};
  Vec3 glide_look_at{};
};

struct CameraCommand {
  // File offset of the `EVENT_CCTB` record; below -1 a command made by a
  // game mode, whose words are the entry's own (`CameraCommandWords`).
  std::int64_t record = -1;
  std::uint8_t state = 0;  // 0 free, 1 pending, 2 taken
};

class CameraTask : public virtual SystemTask2 {
 public:
  explicit CameraTask(bool game_mode);
  ~CameraTask() override;

  void cameraCtrl();
  void gameCameraCtrl();
  // The projection of the current slot and every slot's matrices, as each
  // frame ends with them; for code that moves the camera between frames.
  void UpdateViewAndProjection();
  void UpdateView() { BuildMatrices(); }

  // Queues a camera command record (an `EVENT_CCTB` record at a file offset
  // of the event file). A full ring refuses the command with a diagnostic.
  bool PushCommand(std::int64_t record);
  // Queues a glide that a game mode makes rather than the script: `frames`
  // to the eye point and the aim point, on the current slot. Its words live
  // beside its ring entry, so it needs no record in the event file.
  bool PushGlide(int frames, const Vec3& eye, const Vec3& aim);
  bool IsBusy() const { return read_index != write_index; }
  void ResetSlots();
  // Ends the slot's job and dispatches the next command at once.
  void EndJob(int slot);

  int current_slot = 0;
  // How high above the view line the current slot's look-at angles aim, at
  // 1000 units ahead; 0 from the camera's start.
  int look_ahead_height = 0;
  std::array<CameraSlot, kCameraSlotCount> slots;
  std::int16_t read_index = 0;
  std::int16_t write_index = 0;
  std::array<CameraCommand, kCameraRingSize> ring;

 private:
  void SetProjection();
  void BuildMatrices();
  void AimLookAtAhead(CameraSlot& slot) const;
  void Dispatch(int slot);
  void StepWalkBob(int slot);
};

// The words of a command a game mode made, as its record would hold them
// (word 1 the slot, 2 the type, then the parameters); `record` is the
// entry's record field.
std::int32_t CameraCommandWord(std::int64_t record, int index);

// The live camera; null when none.
CameraTask* GetCameraTask();
// The live camera's current slot gets `value` as its mode byte; nothing
// without a camera.
void SetCurrentCameraModeByte(std::uint8_t value);
// `CreateGameCameraTask` at the end of `list` (the stage build);
// `CreateCameraTask` (plain mode) under the current task.
void CreateGameCameraTask(SYSTEM_TASK* list);
CameraTask* CreateCameraTask();
// `CreateCameraTask` (plain mode) at the end of `list` (the front-end
// scenes' backdrop).
void CreatePlainCameraTask(SYSTEM_TASK* list);
// The current slot at `position` looking at `target` (`CalcLookAngles`),
// with its roll and field of view (degrees); view and projection rebuilt.
// Nothing without a camera.
void AimCamera(const float position[3], const float target[3], int roll, float field_of_view);

// The damage shake's roll, added to the current slot's roll (the post-player
// task sets it every frame).
void SetCameraShakeRoll(int roll);

// The global camera values.
float GetCameraFocalLength();
void SetCameraFarClip(float distance);
float GetCameraFarClip();
// `SetDefaultProjection`: every game frame, before the scene runs: FOV 45,
// aspect 4/3, near 0.1, far 3000.
void SetDefaultProjection();
// The device's projection with another field of view (degrees) for the
// drawings queued next, the camera's far clip kept; the matrix stacks, the
// current matrix and the focal length stay as they are.
// RestoreCameraProjection gives the device the current slot's projection
// back (the default field of view without a camera).
void SetOverlayProjection(float field_of_view);
void RestoreCameraProjection();
// `SetCameraProjectionGL`: the current slot's projection as the camera sets
// it each frame, in the GL form (far plane the global far clip). No part of
// the game draws through it.
void SetCameraProjectionGL();

// Accessors on the current slot (neutral values without a camera).
Vec3 GetCameraPos();
void GetCameraAngles(int* pitch, int* yaw, int* roll);
void SetCameraPos(const Vec3& position);
void SetCameraAngles(int pitch, int yaw, int roll);
const Matrix4& GetCameraViewMatrix();
const Matrix4& GetCameraToWorldMatrix();
// `LoadCameraViewMatrix`: the camera-to-world matrix into the current matrix.
void LoadCameraViewMatrix();
// `LoadCameraRotation`: only the rotation rows of that matrix, so a model
// drawn next faces the camera where it stands (the translation is kept).
void LoadCameraRotation();
// The camera yaw minus the yaw from the point to the camera.
int GetCameraYawDiff(const Vec3& point);
// `CalcLookAngles`: the pitch and yaw that make a camera at `position` look
// at `target`.
void CalcLookAngles(const Vec3& target, const Vec3& position, int* pitch, int* yaw);
// `AddCameraLookPoint` (slot 0): 1 when the point was added; refused when it
// lies 9103 or more off the camera's yaw or more than 16384 off the saved
// yaw, unless forced.
int AddCameraLookPoint(const Vec3& point, float weight, bool force);
// The point in the current slot's view space.
Vec3 CameraViewPoint(const Vec3& world);

// What the event script asks of the camera.
bool IsCameraBusy();
bool HasCameraSlotReachedFrame(int slot, int frame);
bool IsCameraGateOpen();
void SetCameraReleaseMark();
float CameraViewDepth(float x, float y, float z);

}  // namespace kwal

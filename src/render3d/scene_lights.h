#pragma once
// The scene's lighting: one table of eight lights and an ambient colour in
// the game's own terms (16-bit direction angles, float colours), sent to the
// render core's lights. Light 0 is the main light the shadows follow; lights
// 4 and 5 flash at each side's shots. Setters only store; the device sees a
// change at the next apply.

#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/math_types.h"

namespace kwal {

inline constexpr int kSceneLightCount = 8;
inline constexpr int kBackedUpLightCount = 6;

enum SceneLightType : std::int32_t {
  kLightNone = 0,
  kLightPoint = 1,
  kLightSpot = 2,
  kLightDirectional = 3,
};

struct SceneLight {
  std::int32_t index = 0;
  std::uint8_t enabled = 0;
  std::int32_t type = kLightDirectional;
  float diffuse[3] = {0.5f, 0.5f, 0.5f};
  float specular[3] = {0, 0, 0};
  float ambient[3] = {0, 0, 0};
  float position[3] = {0, 0, 0};
  float direction[3] = {0, 0, 1};
  std::int32_t x_angle = 0;  // positive turns the direction downward
  std::int32_t y_angle = 0;
  float range = 100.0f;
  float attenuation[3] = {1, 0, 0};
  float falloff = 1.0f;
  float inner = 0.75f;
  float outer = 0.79f;
};

struct SceneLightTable {
  std::uint8_t lighting = 1;
  float ambient[3] = {0.2f, 0.2f, 0.2f};
  std::uint32_t ambient_packed = 0;  // 0x00RRGGBB
  SceneLight lights[kSceneLightCount];
};

// The live table (tests and the light tasks read it).
SceneLightTable& GetSceneLightTable();

// Index 0 to 7; others are ignored (getters answer defaults).
void SetLightEnableFlag(int index, bool on);
// Stores the flag and switches the device light at once.
void EnableSceneLight(bool on, int index);
void SetLightType(int index, std::int32_t type);
void SetLightDiffuse(int index, float r, float g, float b);
void SetLightSpecular(int index, float r, float g, float b);
void SetLightAmbient(int index, float r, float g, float b);
void SetLightPosition(int index, float x, float y, float z);
// Both angles stored and the direction recomputed.
void SetLightDirectionAngles(std::int32_t y_angle, std::int32_t x_angle, int index);
void SetLightRange(int index, float range, float a0, float a1, float a2);
// Falloff 1 and the two cone values.
void SetLightSpot(int index, float inner, float outer);
// Each channel packed as trunc(value x 255.5) & 0xFF.
void SetAmbientColour(float r, float g, float b);
// The ambient colour from a packed 0xAARRGGBB (alpha ignored).
void SetSceneAmbientColour(std::uint32_t argb);

bool GetLightEnabledFlag(int index);
std::int32_t GetLightType(int index);
void GetLightDirectionAngles(int index, std::int32_t* y_angle, std::int32_t* x_angle);
const float* GetLightDiffuse(int index);
const float* GetLightAmbient(int index);
Vec3 GetMainLightDirection();
// Light 0's direction and, unless zero, its angles from the vector.
void SetMainLightDirection(const Vec3& direction);
// Light 0's angles, then UpdateSceneLights.
void SetShadowLightAngles(std::int32_t y_angle, std::int32_t x_angle);

// The direction (cos X sin Y, -sin X, cos X cos Y) of a light at the angles.
Vec3 LightDirectionFromAngles(std::int32_t y_angle, std::int32_t x_angle);

// Defaults for all eight lights, ambient 0.2, light 0 on, applied; then the
// side flash lights reset.
void InitSceneLights();
// The scene table, or any table, to the render core.
void ApplySceneLights();
void ApplyLightTable(const SceneLightTable& table);
void ApplySceneLight(int index);
// Per frame, from the camera before ApplySceneLights: every enabled light's
// direction from its angles, and the main light's texture matrix.
void UpdateSceneLights();

// Lights 0 to 5: enabled, type, diffuse, ambient and angles.
void BackupSceneLights();
void RestoreSceneLights();
void BackupSceneLight(int index);
void RestoreSceneLight(int index);

// The 3D preview's light stack: a copy of the whole table, all eight lights
// off and applied, the copy put back and applied.
SceneLightTable CopySceneLightTable();
void SwitchOffSceneLights();
void RestoreSceneLightTable(const SceneLightTable& copy);

// A light record of the stage scripts, parsed. Colour triples not given are
// left out (`given` counts the diffuse, ambient, specular triples present in
// that order).
struct LightRecord {
  int index = 0;
  std::int32_t type = kLightNone;
  float position[3] = {};
  std::int32_t x_angle = 0, y_angle = 0;
  float range = 0;
  float attenuation[3] = {};
  float inner = 0, outer = 0;
  float diffuse[3] = {}, ambient[3] = {}, specular[3] = {};
  int given = 0;
};
// The record's size by its type (68 point, 80 spot, 44 directional; 4 for any
// other type, which carries nothing more).
std::size_t LightRecordSize(std::int32_t type);
// False when the bytes are shorter than the record or the index is not 0 to 7.
bool ParseLightRecord(std::span<const std::uint8_t> bytes, LightRecord* record);
// Applies a record at once: enabled, type, the values of its type, then the
// colours given.
void ApplyLightRecord(const LightRecord& record);

// The side flash lights (4 for side 0, 5 for side 1): 60 frames from red 1.0
// down to 0 at a world position.
void InitSideFlashLights();
// Starts side's flash at a world point; a second start in one frame is ignored.
void StartSideFlashLight(int side, const Vec3& world);
void UpdateSideFlashLights();
std::int32_t GetSideFlashCounter(int side);
float GetSideFlashRed(int side);

}  // namespace kwal

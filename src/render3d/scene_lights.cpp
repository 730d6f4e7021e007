/*
 * Keeps the light table and translates it into render core calls. Setters, script records and the
 * side flashes write the table; the apply functions then send each light to the device light of
 * the same number. UpdateSceneLights refreshes the stored directions and the reflection matrices
 * from the angles, so the camera's angles must be set before it. The flashes keep their own
 * counters and feed lights 4 and 5 through the ordinary setters. EnableSceneLight and the restore
 * functions reach the device without a separate apply.
 */
#include "render3d/scene_lights.h"

#include <cstring>

#include "engine/direction_angles.h"
#include "engine/matrix_stack.h"
#include "render3d/render_core_lights.h"
#include "render3d/render_core_states.h"
#include "render3d/render_core_transforms.h"
#include "render3d/scene_light_camera.h"

namespace kwal {
namespace {

// Specular, position, range and cone are not kept, so a restore leaves them as the table has them.
// The direction is missing because the angles rebuild it.
struct BackedUpLight {
  std::uint8_t enabled = 0;
  std::int32_t type = kLightDirectional;
  float diffuse[3] = {};
  float ambient[3] = {};
  std::int32_t x_angle = 0, y_angle = 0;
};

// The counter is 60 right after a start, 0 for the update that switches the light off, and -1 when
// idle. Green and blue stay 0; red alone is set and faded.
struct SideFlash {
  std::int32_t counter = -1;
  float position[3] = {};
  float colour[3] = {};
};

SceneLightTable g_table;
BackedUpLight g_backup[kBackedUpLightCount];
// Indexed by side; the table light that belongs to it is 4 + side.
SideFlash g_flash[2];

bool ValidIndex(int index) { return index >= 0 && index < kSceneLightCount; }

void Copy3(float* to, float a, float b, float c) {
  to[0] = a;
  to[1] = b;
  to[2] = c;
}

void Copy3(float* to, const float* from) { Copy3(to, from[0], from[1], from[2]); }

// 0.2 gives 51.1 and packs as 51, and 1.0 packs as 255. Within the int range the mask wraps
// instead of clamping: 1.5 gives 383, which packs as 127.
std::uint32_t PackChannel(float value) {
  // A script's colour may be any float: beyond the int range (or not a
  // number) the cast would be undefined, so it packs as full or none.
  const float scaled = value * 255.5f;
  // The self-comparison is true for NaN alone.
  if (scaled != scaled || scaled <= -2147483648.0f) return 0;
  if (scaled >= 2147483648.0f) return 0xFF;
  return static_cast<std::uint32_t>(static_cast<std::int32_t>(scaled)) & 0xFF;
}

// Must follow every change of the angles if the stored direction is to match them.
void RecomputeDirection(SceneLight& light) {
  const Vec3 d = LightDirectionFromAngles(light.y_angle, light.x_angle);
  Copy3(light.direction, d.x, d.y, d.z);
}

// The type decides which values are sent; the three colours go out for every type. Spot and
// directional lights take their direction from the angles here, not from the stored `direction`,
// so a vector set by SetMainLightDirection reaches the device by way of its angles.
void ApplyLight(const SceneLight& light, std::uint32_t device_index) {
  KzLightClear(device_index);
  KzLightSetType(device_index, light.type);
  switch (light.type) {
    case kLightPoint:
      KzLightSetPosition(device_index, light.position[0], light.position[1], light.position[2]);
      KzLightSetRange(device_index, light.range, light.attenuation[0], light.attenuation[1],
                      light.attenuation[2]);
      break;
    case kLightSpot: {
      const Vec3 d = LightDirectionFromAngles(light.y_angle, light.x_angle);
      KzLightSetPosition(device_index, light.position[0], light.position[1], light.position[2]);
      KzLightSetDirection(device_index, d.x, d.y, d.z);
      KzLightSetRange(device_index, light.range, light.attenuation[0], light.attenuation[1],
                      light.attenuation[2]);
      KzLightSetSpot(device_index, light.falloff, light.inner, light.outer);
      break;
    }
    case kLightDirectional: {
      const Vec3 d = LightDirectionFromAngles(light.y_angle, light.x_angle);
      KzLightSetDirection(device_index, d.x, d.y, d.z);
      break;
    }
    default:
      break;
  }
  KzLightSetDiffuse(device_index, light.diffuse[0], light.diffuse[1], light.diffuse[2]);
  KzLightSetSpecular(device_index, light.specular[0], light.specular[1], light.specular[2]);
  KzLightSetAmbient(device_index, light.ambient[0], light.ambient[1], light.ambient[2]);
  // A light of type none is neither committed nor given an enable state here. Other lights are
  // committed even when disabled, so that EnableSceneLight can later switch them on with their
  // values in place.
  if (light.type != kLightNone) {
    KzLightCommit(device_index);
    KzLightEnable(device_index, light.enabled != 0 ? 1 : 0);
  }
}

// Copied bytewise because a record may start at an address not aligned for a float. The caller
// must have checked that four bytes remain.
float ReadFloat(std::span<const std::uint8_t> bytes, std::size_t at) {
  float value = 0;
  std::memcpy(&value, bytes.data() + at, 4);
  return value;
}

// Low byte first: the bytes 0x34, 0x12 read as 0x1234.
std::uint16_t ReadU16(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

void ReadTriple(std::span<const std::uint8_t> bytes, std::size_t at, float* out) {
  for (int i = 0; i < 3; ++i) out[i] = ReadFloat(bytes, at + 4 * static_cast<std::size_t>(i));
}

// Where the diffuse, ambient and specular triples of each record type sit.
struct ColourPlaces {
  // Byte offsets from the start of the record.
  std::size_t diffuse, ambient, specular;
};
// Colours follow the type's own values, and three 12-byte triples fill the rest of the record: 32
// + 36 = 68, 44 + 36 = 80 and 8 + 36 = 44. These offsets must change together with LightRecordSize
// and the reads in ParseLightRecord.
constexpr ColourPlaces kPointColours = {32, 44, 56};
constexpr ColourPlaces kSpotColours = {44, 56, 68};
constexpr ColourPlaces kDirectionalColours = {8, 20, 32};

}  // namespace

SceneLightTable& GetSceneLightTable() { return g_table; }

// Turns the vector (0, 0, 1) on the shared matrix stack. The rotation named last acts first, so X
// is applied before Y. Both angles at 0 give (0, 0, 1), the table's default direction.
Vec3 LightDirectionFromAngles(std::int32_t y_angle, std::int32_t x_angle) {
  KzPushIdentity();
  KzRotateY(static_cast<Angle16>(y_angle));
  KzRotateX(static_cast<Angle16>(x_angle));
  Vec3 out{};
  KzTransformNormal(Vec3{0, 0, 1}, &out);
  // Balances the push above; without it each call would leave a matrix on the stack.
  KzPopMatrix();
  return out;
}

void SetLightEnableFlag(int index, bool on) {
  if (ValidIndex(index)) g_table.lights[index].enabled = on ? 1 : 0;
}

void EnableSceneLight(bool on, int index) {
  if (!ValidIndex(index)) return;
  // The table is written too, or the next apply would put the device light back to its old state.
  g_table.lights[index].enabled = on ? 1 : 0;
  KzLightEnable(static_cast<std::uint32_t>(index), on ? 1 : 0);
}

void SetLightType(int index, std::int32_t type) {
  if (ValidIndex(index)) g_table.lights[index].type = type;
}

void SetLightDiffuse(int index, float r, float g, float b) {
  if (ValidIndex(index)) Copy3(g_table.lights[index].diffuse, r, g, b);
}

void SetLightSpecular(int index, float r, float g, float b) {
  if (ValidIndex(index)) Copy3(g_table.lights[index].specular, r, g, b);
}

void SetLightAmbient(int index, float r, float g, float b) {
  if (ValidIndex(index)) Copy3(g_table.lights[index].ambient, r, g, b);
}

void SetLightPosition(int index, float x, float y, float z) {
  if (ValidIndex(index)) Copy3(g_table.lights[index].position, x, y, z);
}

void SetLightDirectionAngles(std::int32_t y_angle, std::int32_t x_angle, int index) {
  if (!ValidIndex(index)) return;
  SceneLight& light = g_table.lights[index];
  light.x_angle = x_angle;
  light.y_angle = y_angle;
  // Done at once so that GetMainLightDirection agrees with the new angles before the next update.
  RecomputeDirection(light);
}

void SetLightRange(int index, float range, float a0, float a1, float a2) {
  if (!ValidIndex(index)) return;
  SceneLight& light = g_table.lights[index];
  light.range = range;
  Copy3(light.attenuation, a0, a1, a2);
}

void SetLightSpot(int index, float inner, float outer) {
  if (!ValidIndex(index)) return;
  SceneLight& light = g_table.lights[index];
  light.falloff = 1.0f;
  light.inner = inner;
  light.outer = outer;
}

void SetAmbientColour(float r, float g, float b) {
  Copy3(g_table.ambient, r, g, b);
  g_table.ambient_packed = (PackChannel(r) << 16) | (PackChannel(g) << 8) | PackChannel(b);
}

void SetSceneAmbientColour(std::uint32_t argb) {
  Copy3(g_table.ambient, static_cast<float>((argb >> 16) & 0xFF) / 255.0f,
        static_cast<float>((argb >> 8) & 0xFF) / 255.0f, static_cast<float>(argb & 0xFF) / 255.0f);
  // Taken straight from the argument, so the channel bytes stay exact and do not pass through the
  // float conversion.
  g_table.ambient_packed = argb & 0xFFFFFF;
}

bool GetLightEnabledFlag(int index) { return ValidIndex(index) && g_table.lights[index].enabled != 0; }

std::int32_t GetLightType(int index) { return ValidIndex(index) ? g_table.lights[index].type : kLightNone; }

// Either pointer may be null if that angle is not wanted; a bad index yields 0 for both.
void GetLightDirectionAngles(int index, std::int32_t* y_angle, std::int32_t* x_angle) {
  const bool valid = ValidIndex(index);
  if (y_angle != nullptr) *y_angle = valid ? g_table.lights[index].y_angle : 0;
  if (x_angle != nullptr) *x_angle = valid ? g_table.lights[index].x_angle : 0;
}

// A bad index answers with light 0's colour. The pointer leads into the live table, so later
// setters change what it shows.
const float* GetLightDiffuse(int index) { return g_table.lights[ValidIndex(index) ? index : 0].diffuse; }

const float* GetLightAmbient(int index) { return g_table.lights[ValidIndex(index) ? index : 0].ambient; }

Vec3 GetMainLightDirection() {
  const float* d = g_table.lights[0].direction;
  return {d[0], d[1], d[2]};
}

// The vector is stored as given, without being normalised. While light 0 is enabled, the next
// UpdateSceneLights replaces it with the direction computed from the angles.
void SetMainLightDirection(const Vec3& direction) {
  SceneLight& light = g_table.lights[0];
  Copy3(light.direction, direction.x, direction.y, direction.z);
  // A zero vector has no direction to derive angles from, so the previous angles stay.
  if (direction.x == 0.0f && direction.y == 0.0f && direction.z == 0.0f) return;
  const YawPitch angles = VecToYawPitch(direction.x, direction.y, direction.z);
  light.x_angle = angles.pitch;
  light.y_angle = angles.yaw;
}

// The update carries the new angles into the reflection matrices at once; the device light itself
// waits for an apply.
void SetShadowLightAngles(std::int32_t y_angle, std::int32_t x_angle) {
  SetLightDirectionAngles(y_angle, x_angle, 0);
  UpdateSceneLights();
}

void InitSceneLights() {
  // Assigning a fresh table also discards every earlier setting, including the light indexes,
  // which are therefore numbered again below.
  g_table = SceneLightTable{};
  for (int i = 0; i < kSceneLightCount; ++i) g_table.lights[i].index = i;
  g_table.lights[0].enabled = 1;
  // Needed although the floats already default to 0.2: the packed value defaults to 0, and that is
  // the one sent to the device.
  SetAmbientColour(0.2f, 0.2f, 0.2f);
  ApplySceneLights();
  // Coming after the apply, this changes the table alone; lights 4 and 5 have already gone out
  // disabled by default.
  InitSideFlashLights();
}

void ApplySceneLights() { ApplyLightTable(g_table); }

// Does not touch the live table, so after applying another table the scene's own returns with
// ApplySceneLights.
void ApplyLightTable(const SceneLightTable& table) {
  KzSetLighting(table.lighting);
  KzSetAmbient(table.ambient_packed);
  for (int i = 0; i < kSceneLightCount; ++i) ApplyLight(table.lights[i], static_cast<std::uint32_t>(i));
}

void ApplySceneLight(int index) {
  if (ValidIndex(index)) ApplyLight(g_table.lights[index], static_cast<std::uint32_t>(index));
}

void UpdateSceneLights() {
  for (SceneLight& light : g_table.lights) {
    // A disabled light keeps its last stored direction until it is enabled and updated again.
    if (light.enabled != 0) RecomputeDirection(light);
  }
  // The main light's projection for the reflection layers: light space to
  // texture space, seen from the camera.
  const SceneLightCameraAngles camera = GetSceneLightCameraAngles();
  const SceneLight& main = g_table.lights[0];
  const Matrix4 to_texture = {{{0.5f, 0, 0, 0}, {0, -0.5f, 0, 0}, {0, 0, 1, 0}, {0.5f, 0.5f, 0, 1}}};
  // As the last call acts first, a vector is turned by the camera's Y, X and Z, then by the
  // light's Y and X, and finally mapped from -1..1 to 0..1 by `to_texture`. Changing the order of
  // these calls changes the result.
  KzPushMatrix(&to_texture);
  // The cast wraps the sum to 16 bits: an angle of 0x5000 becomes 0x1000.
  KzRotateX(static_cast<Angle16>(main.x_angle + 0xC000));
  KzRotateY(static_cast<Angle16>(main.y_angle));
  KzRotateZ(static_cast<Angle16>(-camera.z));
  KzRotateX(static_cast<Angle16>(-camera.x));
  KzRotateY(static_cast<Angle16>(-camera.y));
  Matrix4 result{};
  KzStoreMatrix(&result);
  // Stored for every stage; the device gets it when a draw applies the 2D-reflection set to a
  // stage.
  KzSetReflectionMatrices2D(result);
  KzPopMatrix();
}

// Each light has one saved copy, so a second backup before the restore overwrites the first.
// Lights 6 and 7 are outside the backup and are ignored.
void BackupSceneLight(int index) {
  if (index < 0 || index >= kBackedUpLightCount) return;
  const SceneLight& light = g_table.lights[index];
  BackedUpLight& saved = g_backup[index];
  saved.enabled = light.enabled;
  saved.type = light.type;
  Copy3(saved.diffuse, light.diffuse);
  Copy3(saved.ambient, light.ambient);
  saved.x_angle = light.x_angle;
  saved.y_angle = light.y_angle;
}

// Restoring without an earlier backup gives the defaults of BackedUpLight: disabled, directional
// and black.
void RestoreSceneLight(int index) {
  if (index < 0 || index >= kBackedUpLightCount) return;
  SceneLight& light = g_table.lights[index];
  const BackedUpLight& saved = g_backup[index];
  light.enabled = saved.enabled;
  light.type = saved.type;
  Copy3(light.diffuse, saved.diffuse);
  Copy3(light.ambient, saved.ambient);
  // Goes through the setter so that the direction is rebuilt along with the angles.
  SetLightDirectionAngles(saved.y_angle, saved.x_angle, index);
  ApplySceneLight(index);
}

void BackupSceneLights() {
  for (int i = 0; i < kBackedUpLightCount; ++i) BackupSceneLight(i);
}

void RestoreSceneLights() {
  for (int i = 0; i < kBackedUpLightCount; ++i) RestoreSceneLight(i);
}

SceneLightTable CopySceneLightTable() { return g_table; }

// Clears the flags in the live table itself, so the copy must be taken before this call for the
// lights to come back.
void SwitchOffSceneLights() {
  for (SceneLight& light : g_table.lights) light.enabled = 0;
  ApplySceneLights();
}

// Every table change made since the copy is dropped. The flash counters are not in the table and
// keep their state.
void RestoreSceneLightTable(const SceneLightTable& copy) {
  g_table = copy;
  ApplySceneLights();
}

std::size_t LightRecordSize(std::int32_t type) {
  switch (type) {
    case kLightPoint:
      return 68;
    case kLightSpot:
      return 80;
    case kLightDirectional:
      return 44;
    default:
      // The two 16-bit values for index and type, which every record starts with.
      return 4;
  }
}

// Fills a local record and copies it out at the end, so `record` is untouched when the result is
// false. Nothing is written to the light table here; ApplyLightRecord does that.
bool ParseLightRecord(std::span<const std::uint8_t> bytes, LightRecord* record) {
  if (bytes.size() < 4) return false;
  LightRecord out;
  out.index = ReadU16(bytes, 0);
  out.type = ReadU16(bytes, 2);
  // This one size check covers all the reads below, since none goes past the size of its type. The
  // full size is required even when the colours end early.
  if (!ValidIndex(out.index) || bytes.size() < LightRecordSize(out.type)) return false;
  ColourPlaces colours{};
  switch (out.type) {
    case kLightPoint:
      ReadTriple(bytes, 4, out.position);
      out.range = ReadFloat(bytes, 16);
      ReadTriple(bytes, 20, out.attenuation);
      colours = kPointColours;
      break;
    case kLightSpot:
      ReadTriple(bytes, 4, out.position);
      out.x_angle = ReadU16(bytes, 16);
      out.y_angle = ReadU16(bytes, 18);
      out.range = ReadFloat(bytes, 20);
      ReadTriple(bytes, 24, out.attenuation);
      out.inner = ReadFloat(bytes, 36);
      out.outer = ReadFloat(bytes, 40);
      colours = kSpotColours;
      break;
    case kLightDirectional:
      out.x_angle = ReadU16(bytes, 4);
      out.y_angle = ReadU16(bytes, 6);
      colours = kDirectionalColours;
      break;
    default:
      *record = out;
      // A type without data still counts as parsed, with `given` at 0.
      return true;
  }
  // A triple whose first value is -1 is not given, and ends the colours.
  float* targets[3] = {out.diffuse, out.ambient, out.specular};
  // This order is the meaning of `given`, and ApplyLightRecord relies on it.
  const std::size_t places[3] = {colours.diffuse, colours.ambient, colours.specular};
  for (int i = 0; i < 3; ++i) {
    // If diffuse is present and ambient starts with -1, `given` stays 1 and specular is not read,
    // whatever its bytes hold. A colour whose first value is exactly -1 can thus not be expressed.
    if (ReadFloat(bytes, places[i]) == -1.0f) break;
    ReadTriple(bytes, places[i], targets[i]);
    out.given = i + 1;
  }
  *record = out;
  return true;
}

// Writes to the table; the device follows at the next apply. Values the record's type does not
// carry stay as they were.
void ApplyLightRecord(const LightRecord& record) {
  if (!ValidIndex(record.index)) return;
  SceneLight& light = g_table.lights[record.index];
  light.enabled = 1;
  light.type = record.type;
  switch (record.type) {
    case kLightPoint:
      Copy3(light.position, record.position);
      SetLightRange(record.index, record.range, record.attenuation[0], record.attenuation[1],
                    record.attenuation[2]);
      break;
    case kLightSpot:
      Copy3(light.position, record.position);
      SetLightDirectionAngles(record.y_angle, record.x_angle, record.index);
      SetLightRange(record.index, record.range, record.attenuation[0], record.attenuation[1],
                    record.attenuation[2]);
      // Also sets the falloff to 1, as the record has no field for it.
      SetLightSpot(record.index, record.inner, record.outer);
      break;
    case kLightDirectional:
      SetLightDirectionAngles(record.y_angle, record.x_angle, record.index);
      break;
    default:
      // For such a type the enabled flag and the type have been stored by now, but no other value
      // changes.
      return;
  }
  // `given` is cumulative: 2 copies diffuse and ambient and leaves the light's specular alone.
  if (record.given >= 1) Copy3(light.diffuse, record.diffuse);
  if (record.given >= 2) Copy3(light.ambient, record.ambient);
  if (record.given >= 3) Copy3(light.specular, record.specular);
}

// Type and range are set once here, since starting and updating a flash leave them alone. A flash
// still running is cut off.
void InitSideFlashLights() {
  for (int side = 0; side < 2; ++side) {
    const int index = 4 + side;
    SetLightEnableFlag(index, false);
    SetLightType(index, kLightPoint);
    SetLightRange(index, 10.0f, 1.0f, 0.0f, 0.0f);
    g_flash[side] = SideFlash{};
  }
}

void StartSideFlashLight(int side, const Vec3& world) {
  if (side < 0 || side > 1) return;
  SideFlash& flash = g_flash[side];
  // The counter stands at 60 only between a start and the next update, so a second start then
  // leaves the first position in place. From 59 down, a new start begins the flash afresh at the
  // new point.
  if (flash.counter == 60) return;  // one start per frame
  SetLightEnableFlag(4 + side, true);
  flash.counter = 60;
  // Red alone needs resetting, because the fade does not touch green and blue.
  flash.colour[0] = 1.0f;
  Copy3(flash.position, world.x, world.y, world.z);
}

// A start at 60 gives 60 updates with light, with red going from 1.0 to about 1/60, then one more
// that switches the light off and leaves the counter at -1. It must run once per frame, before the
// apply that is to show the result.
void UpdateSideFlashLights() {
  for (int side = 0; side < 2; ++side) {
    SideFlash& flash = g_flash[side];
    if (flash.counter < 0) continue;
    const int index = 4 + side;
    if (flash.counter > 0) {
      SetLightPosition(index, flash.position[0], flash.position[1], flash.position[2]);
      SetLightDiffuse(index, flash.colour[0], flash.colour[1], flash.colour[2]);
      // Lowered after the colour was stored, so the first update shows full red.
      flash.colour[0] -= 1.0f / 60.0f;
    } else {
      SetLightEnableFlag(index, false);
    }
    --flash.counter;
  }
}

// -1 means idle and is also the answer for a side other than 0 or 1.
std::int32_t GetSideFlashCounter(int side) { return side == 0 || side == 1 ? g_flash[side].counter : -1; }

// After an update this is already the red the next one will store: 59/60 after the first.
float GetSideFlashRed(int side) { return side == 0 || side == 1 ? g_flash[side].colour[0] : 0.0f; }

}  // namespace kwal

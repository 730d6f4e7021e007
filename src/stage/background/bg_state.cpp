/*
 * Keeps the one background state that the setters and event opcodes write and that the light step
 * reads. A script chooses an area, a light switch and a light program. For an object's position,
 * the light step then takes the nearest record of that program and loads it into scene light 3.
 * The tables have to be chosen before an area or a program means anything, because both are
 * indices into them.
 */
#include "stage/background/bg_state.h"

#include <limits>

#include "gamestate/stage_number.h"
#include "platform/log.h"
#include "render3d/scene_lights.h"
#include "stage/background/bg_ctrl_task.h"

namespace kwal {
namespace {

BGState g_state;
BackgroundAreaValues g_area_values;

constexpr int kBGLightIndex = 3;

bool IsLampStage(int stage) { return stage == 4 || stage == 16 || stage == 17; }

// Lamp stages use the nearest record for programs 3, 5 to 9 and 11 to 13 only. Programs 4 and 10
// fall in the gaps because UpdateBGLight handles them before it asks here.
bool UsesNearestLight(int stage, std::int32_t program) {
  if (stage == 1) return true;
  if (!IsLampStage(stage)) return false;
  return program == 3 || (program >= 5 && program <= 9) || (program >= 11 && program <= 13);
}

// Position and range are set only for point and spot lights, direction only for spot and
// directional ones. ApplySceneLight comes last so that it sees every value set above it.
void SetLightFromRecord(const BGLightRecord& light) {
  SetLightEnableFlag(kBGLightIndex, true);
  SetLightType(kBGLightIndex, light.type);
  if (light.type == kLightPoint || light.type == kLightSpot) {
    SetLightPosition(kBGLightIndex, light.position[0], light.position[1], light.position[2]);
  }
  if (light.type == kLightSpot || light.type == kLightDirectional) {
    SetLightDirectionAngles(light.y_angle, light.x_angle, kBGLightIndex);
  }
  if (light.type == kLightPoint || light.type == kLightSpot) {
    SetLightRange(kBGLightIndex, light.range, 1, 0, 0);
  }
  if (light.type == kLightSpot) SetLightSpot(kBGLightIndex, light.spot[0], light.spot[1]);
  SetLightDiffuse(kBGLightIndex, light.diffuse[0], light.diffuse[1], light.diffuse[2]);
  SetLightSpecular(kBGLightIndex, light.specular[0], light.specular[1], light.specular[2]);
  SetLightAmbient(kBGLightIndex, light.ambient[0], light.ambient[1], light.ambient[2]);
  ApplySceneLight(kBGLightIndex);
}

constexpr std::int32_t kSkyKindOpcode = 19;
constexpr std::int32_t kSkyDisplayOpcode = 20;
constexpr std::int32_t kAreaOpcode = 26;
constexpr std::int32_t kLightSwitchOpcode = 27;

}  // namespace

BGState& GetBGState() { return g_state; }

BackgroundAreaValues& BackgroundArea() { return g_area_values; }

// Only the tables change; the area, switch and program numbers stay as they were.
void SetBGArea(int stage) { g_state.tables = FindStageBGTables(stage); }

void SetDefaultBGParts() { g_state.tables = &DefaultBGTables(); }

void SetTitleBGParts() { g_state.tables = &TitleBGTables(); }

// This also forgets the live task's pointer, without deleting the task.
void ResetBGState() {
  g_state = BGState{};
  g_area_values = BackgroundAreaValues{};
}

void ResetBGLight() {
  g_state.light_switch = 0;
  g_state.light_program = 0;
}

void SetBGCurrentArea(std::int16_t area) {
  // Without tables the count is 0, so every area is refused. The corridor has two areas, so area 2
  // is refused there and the old one stays.
  const std::size_t count = g_state.tables != nullptr ? g_state.tables->areas.size() : 0;
  if (area < 0 || static_cast<std::size_t>(area) >= count) {
    platform::LogWarning("background: area %d is not one of the stage's %zu areas; ignored", area, count);
    return;
  }
  g_state.area = area;
}

// With corridor program 1 and an object at (0, 35, -200), light 0 at z -150 gives 2500 and light 1
// at z -450 gives 62500, so 0 is returned. On a tie the earlier entry wins.
int NearestBGLight(const Vec3& position) {
  const BGStageTables* tables = g_state.tables;
  if (tables == nullptr || g_state.light_program < 0 ||
      static_cast<std::size_t>(g_state.light_program) >= tables->light_programs.size()) {
    return -1;
  }
  const BGLightProgram& program = tables->light_programs[static_cast<std::size_t>(g_state.light_program)];
  int best = -1;
  float best_distance = std::numeric_limits<float>::infinity();
  // The last entry is never read as a light, so a full program still stops after eight.
  for (std::size_t i = 0; i + 1 < program.size() && program[i] != -1; ++i) {
    const int index = program[i];
    if (index < 0 || static_cast<std::size_t>(index) >= tables->lights.size()) {
      platform::LogWarning("background: light program %d names light %d, which the stage has not; skipped",
                           g_state.light_program, index);
      continue;
    }
    const float* p = tables->lights[static_cast<std::size_t>(index)].position;
    const float dx = p[0] - position.x;
    const float dy = p[1] - position.y;
    const float dz = p[2] - position.z;
    const float distance = dx * dx + dy * dy + dz * dz;
    if (distance < best_distance) {
      best_distance = distance;
      best = index;
    }
  }
  return best;
}

bool UpdateBGLightDefault(const Vec3& position) {
  const int light = NearestBGLight(position);
  if (light < 0) return false;
  // An index of 0 or more also proves that the tables exist, so they are not tested again.
  SetLightFromRecord(g_state.tables->lights[static_cast<std::size_t>(light)]);
  return true;
}

void UpdateBGLight(const Vec3& position) {
  if (g_state.light_switch == 0) return;
  const int stage = GetStageNumber();
  const std::int32_t program = g_state.light_program;
  // These programs switch lights 0 and 3 on with the values they already hold; no record is
  // loaded.
  if (IsLampStage(stage) && (program == 4 || program == 10)) {
    for (int light : {0, 3}) {
      SetLightEnableFlag(light, true);
      ApplySceneLight(light);
    }
    return;
  }
  if (UsesNearestLight(stage, program)) UpdateBGLightDefault(position);
}

void EventBackground(const EventRecord& record) {
  const std::int32_t operand = record.Word(1);
  // Kinds, display values and areas use the low 16 bits only; the switch and program below take
  // the whole word.
  const auto low = static_cast<std::int16_t>(operand);
  switch (record.opcode) {
    case kSkyKindOpcode:
      if (low < 0 || low >= kBGSkyKindCount) {
        platform::LogWarning("background: sky kind %d is not 0 to %d; ignored", low, kBGSkyKindCount - 1);
      } else if (g_state.task != nullptr) {
        g_state.task->set_sky_kind(low);
      }
      break;
    case kSkyDisplayOpcode:
      if (g_state.task != nullptr) g_state.task->set_sky_display(low);
      break;
    case kAreaOpcode:
      SetBGCurrentArea(low);
      break;
    case kLightSwitchOpcode:
      g_state.light_switch = operand;
      break;
    default:
      g_state.light_program = operand;
      g_state.light_frames = 0;
      break;
  }
  // The script moves on even when the value was refused or no task is live.
  AdvanceEventScript(record);
}

}  // namespace kwal

#pragma once
// The global state of the stage background: the current area and the
// stage's tables, the background-light switch and program with their frame
// counter, the live `BGCtrlTask` and the area values the character model sets
// and the title give the backdrop. It outlives the tasks: the last area,
// switch and program stay across them.

#include <cstdint>

#include "engine/math_types.h"
#include "stage/background/bg_tables.h"
#include "stage/event/event_interpreter.h"

namespace kwal {

class BGCtrlTask;

struct BGState {
  std::int16_t area = 0;
  const BGStageTables* tables = nullptr;
  std::int32_t light_switch = 0;
  std::int32_t light_program = 0;
  std::int32_t light_frames = 0;
  BGCtrlTask* task = nullptr;
};

BGState& GetBGState();

// The area and sub-area the title and the character model sets set.
struct BackgroundAreaValues {
  std::int16_t area = 0;
  std::int16_t sub_area = 0;
};
BackgroundAreaValues& BackgroundArea();

// `SetBGArea`: the stage's part table and area lists (none outside the
// stages that have them).
void SetBGArea(int stage);
// The built-in default pair.
void SetDefaultBGParts();
void SetTitleBGParts();
// Back to the state at program start: no tables (nothing drawn behind the
// action until a scene chooses them), area 0, the light off.
void ResetBGState();
// `ResetBGLight`: the switch off, program 0.
void ResetBGLight();
// The current area := area, unless the current tables have no such area
// (reported and ignored).
void SetBGCurrentArea(std::int16_t area);

// `UpdateBGLight`: the background-light step for an object at `position`.
void UpdateBGLight(const Vec3& position);
// `UpdateBGLightDefault`: scene light 3 from the program's light record
// nearest to `position`; false when the program has none.
bool UpdateBGLightDefault(const Vec3& position);
// The index into the stage's light records that the nearest-light step
// chooses; -1 when the program names none.
int NearestBGLight(const Vec3& position);

// The event opcodes 19, 20, 26, 27 and 28.
void EventBackground(const EventRecord& record);

}  // namespace kwal

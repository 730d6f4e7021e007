/*
 * Runs the thrown-items drill one frame at a time. A start phase moves the camera and enters level
 * 1; after that a repeating cycle throws one item, waits out its interval and draws the next lane.
 * Progress is split between the mode's throw state, the shared round number that serves as the
 * level, and event item flags 192 to 195. Levels come from a constant table, and a new one begins
 * only after the old level's items are out and few word boxes remain.
 */
#include "modes/drill/drill_thrown_items.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

#include "app/pause/game_state_stack.h"
#include "app/scenes/game_globals.h"
#include "app/sound/sound_effects.h"
#include "enemy/items/throw_attack_task.h"
#include "engine/math_types.h"
#include "engine/matrix_stack.h"
#include "engine/random.h"
#include "gamestate/option_settings.h"
#include "modes/drill/drill_camera_ease.h"
#include "modes/drill/drill_mode_task.h"
#include "modes/drill/drill_rules.h"
#include "platform/log.h"
#include "stage/event/event_script_state.h"
#include "stage/side_record.h"
#include "typing/word_box_commands.h"
#include "typing/word_list_slots.h"

namespace kwal {
namespace {

constexpr int kThrowFrame = 20;
constexpr int kThrowSound = 42;
constexpr int kMostBoxesForALevel = 3;
constexpr int kWordSlot = 3;
constexpr int kKanaWordSlot = 6;

constexpr DrillThrowLevel kLevels[] = {
    {5, "fix_02", 0, 2.0f, 0.0f, 0, true, {0, 13, -350, 0, 13, -400}},
    {5, "fix_05", 0, 2.0f, 0.0f, 0, false, {}},
    {5, "fix_06", 0, 2.0f, 0.0f, 0, false, {}},
    {5, "fix_07", 0, 2.0f, 0.0f, 0, false, {}},
    {5, nullptr, 20, 2.0f, 0.0f, 0, false, {}},
    {15, nullptr, 20, 2.0f, 0.0f, 1, true, {0, 13, -700, 0, 13, -750}},
    {15, nullptr, 30, 2.0f, 0.0f, 1, false, {}},
    {10, nullptr, 30, 2.0f, 0.0f, 2, true, {0, 13, -750, 0, 13, -800}},
    {935, nullptr, 30, 1.3f, 0.02f, 2, false, {}},
    {0, nullptr, 30, 0.6f, 0.02f, 2, false, {}},
};
constexpr int kItemIds[9] = {4, 5, 6, 7, 8, 9, 10, 11, 12};

std::int8_t& Item(int n) { return GetEventItemFlags()[static_cast<std::size_t>(n)]; }
std::int32_t Fps() { return FrameRate > 0 ? FrameRate : 60; }

void Camera(int frames, const float (&v)[6]) { DrillCameraCommand(frames, v[0], v[1], v[2], v[3], v[4], v[5]); }

void EnterLevel(DrillModeTask& mode, int level) {
  DrillRound() = level;
  const DrillThrowLevel& row = DrillThrowLevelAt(level);
  const int slot = GetOptionSettings().general[0] == 1 ? kKanaWordSlot : kWordSlot;
  if (row.fixed_list != nullptr) {
    LoadWordListFile(slot, WordListIndexOf(row.fixed_list));
  } else {
    LoadWordListAtRandomLevel(slot, row.word_level, row.word_level);
  }
  if (row.moves_camera) Camera(0, row.camera);
  mode.throws.items = 0;
  platform::LogInfo("drill mode: thrown items, level %d", level);
}

void Throw(DrillModeTask& mode) {
  const DrillThrowLevel& row = DrillThrowLevelAt(DrillRound());
  Matrix4 launch = kIdentityMatrix;
  launch.m[3][0] = 0.0f;
  launch.m[3][1] = 10.0f;
  launch.m[3][2] = -869.7f;
  KzLoadMatrixFrom(launch);
  const int id = DrillThrownItemId(row.item_set, mode.throws.lane);
  CreateDrillThrowAttack(id);
  PlaySe(kThrowSound);
  ++mode.counters.total;
  ++mode.throws.items;
  platform::LogDebug("drill mode: thrown item %d on lane %d", id, mode.throws.lane);
}

}  // namespace

const DrillThrowLevel& DrillThrowLevelAt(int level) {
  const int last = static_cast<int>(std::size(kLevels));
  // Levels count from 1 and the table from 0. Level 0 reads the first row and level 11 the tenth.
  return kLevels[std::clamp(level, 1, last) - 1];
}

int DrillThrownItemId(int item_set, int lane) {
  // Each set owns three neighbouring entries, one per lane: set 1 on lane 2 is index 5, item 9.
  // Both inputs are clamped, so the index stays within the nine.
  return kItemIds[std::clamp(item_set, 0, 2) * 3 + std::clamp(lane, 0, 2)];
}

void StepDrillThrownItems(DrillModeTask& mode) {
  DrillThrowState& state = mode.throws;
  const int fps = Fps();
  if (!state.started) {
    // The start: a far view, then after a second the first level's view.
    if (Item(192) == 0) {
      Item(192) = 1;
      Camera(0, {0, 13, -800, 0, 13, -900});
    }
    // The frame count runs only while flag 193 is clear, so the closer view is set once, after a
    // second's worth of frames.
    if (Item(193) == 0 && ++state.start_frames >= fps) {
      Item(193) = 1;
      Camera(15, {0, 13, -350, 0, 13, -400});
    }
    if (Item(192) == 0 || Item(193) == 0) return;
    state.started = true;
    state.interval = 2.0f;
    state.lane = static_cast<int>(StdRand() % 3);
    EnterLevel(mode, 1);
  }
  // Returning before any counter moves freezes the cycle, which later resumes at the same frame.
  if (GetSideRecord(0).lives <= 0 || !IsTopStateBelow(1)) return;
  const DrillThrowLevel& row = DrillThrowLevelAt(DrillRound());
  if (state.cycle_frame == 0 && !state.waiting_for_level) {
    Item(194) = 1;
    Item(195) = 0;
    // The interval carries over between levels. At level 9 it shrinks by 0.02 s a cycle from 2.0
    // to 1.3, about 35 cycles, and level 10 takes it on down to 0.6.
    state.interval = std::max(row.min_interval, state.interval - row.interval_drop);
  }
  // The frame advances right after this, so a cycle throws once. Even the shortest interval, 36
  // frames at 60 fps, lies beyond frame 20.
  if (state.cycle_frame == kThrowFrame && !state.waiting_for_level) Throw(mode);
  if (!state.waiting_for_level) ++state.cycle_frame;
  if (state.cycle_frame < static_cast<std::int32_t>(state.interval * static_cast<float>(fps))) return;
  if (row.items > 0 && state.items >= row.items) {
    // The level's items are out: the next level waits for the screen to
    // clear down to a couple of words.
    state.waiting_for_level = true;
    if (GetWordBoxCount() >= kMostBoxesForALevel) return;
    state.waiting_for_level = false;
    EnterLevel(mode, DrillRound() + 1);
  }
  // The flags swap back when the next cycle starts at frame 0, where the interval also shrinks.
  Item(194) = 0;
  Item(195) = 1;
  state.cycle_frame = 0;
  state.lane = static_cast<int>(StdRand() % 3);
}

}  // namespace kwal

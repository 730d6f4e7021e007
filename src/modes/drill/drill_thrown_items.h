#pragma once
// The thrown-items drill (stage 33): items are thrown at the player along
// three lanes in a steady cycle; each level has its count of items, its word
// list and its camera, and the cycle's interval shrinks in the last levels.
// Typing an item's word breaks it in the air; an item that arrives costs the
// one life.

#include <cstdint>

namespace kwal {

class DrillModeTask;

// One level's row: items before the next level (0: the last), the word list
// (a fixed list by name, or a general list of `word_level`), the interval's
// floor and its drop per cycle in seconds, the item set, and the camera's
// eye and aim when the level changes it.
struct DrillThrowLevel {
  int items;
  const char* fixed_list;  // null: the general list of `word_level`
  int word_level;
  float min_interval;
  float interval_drop;
  int item_set;
  bool moves_camera;
  float camera[6];
};
// Levels 1 to 10; the last row for any level past it.
const DrillThrowLevel& DrillThrowLevelAt(int level);
// The item thrown along `lane` (0..2) from `item_set` (0..2).
int DrillThrownItemId(int item_set, int lane);

struct DrillThrowState {
  bool started = false;
  std::int32_t start_frames = 0;
  std::int32_t cycle_frame = 0;
  std::int32_t items = 0;
  float interval = 2.0f;
  int lane = 0;
  bool waiting_for_level = false;
};

// The drill's frame: the start's camera moves, then the cycle.
void StepDrillThrownItems(DrillModeTask& mode);

}  // namespace kwal

#pragma once
// `StageFlowTable`: for every stage number 0 to 87 and each of its event
// scenes, which event scene follows once an event scene has run out of
// variants.

#include <cstdint>

namespace kwal {

inline constexpr int kStageFlowStages = 88;

// Branch kinds.
inline constexpr std::int16_t kFlowGoto = 0;    // target 0
inline constexpr std::int16_t kFlowChoice = 1;  // target [route choice]
inline constexpr std::int16_t kFlowNext = 2;    // the current event scene + 1
inline constexpr std::int16_t kFlowReturn = 3;  // back to the floor selection's saved position
// Any other kind: the current event scene again.

struct StageFlowRow {
  std::int16_t kind;
  std::int16_t target[3];
};

// The row of (stage, event scene); null when the stage is outside 0 to 87 or
// the event scene is beyond its rows.
const StageFlowRow* GetStageFlowRow(int stage, int event_scene);

}  // namespace kwal

#pragma once
// The stage select's stepping rules, apart from its screen: the stage
// selector steps through the stage numbers that have scripts (never 89 or
// 90, the between-stages and the spare stage), the area selector through a
// stage's event scenes, passing over one missing event scene at a time.

#include <cstdint>
#include <functional>
#include <string>

namespace kwal {

// One step from `stage` by `direction` (+1 or -1), wrapping at
// `stage_count` and going on while the stage has no script or is 89 or 90.
// When no stage qualifies, after one full turn, the selection stays where it
// was.
int StepSelectedStage(int stage, int direction, int stage_count, const std::function<bool(int)>& has_script);

// One step from `area` by `direction`; one more when the area reached is
// missing; then wrapped to 0 at `area_count`, or to `area_count` - 1 below 0.
int StepSelectedArea(int area, int direction, int area_count, const std::function<bool(int)>& is_missing);

// The character model the stage select draws for `c`: digits are models 4
// to 13, '-' model 1, letters A to Z models 14 to 39; 0 for a character
// without a model.
int SelectLetterModel(char c);

// The label of an area: "Scene 01" for event scene 1, and "--------" for an
// event scene the stage does not have (shown as the separate glyph alone).
std::string SelectAreaLabel(int area, bool missing);

}  // namespace kwal

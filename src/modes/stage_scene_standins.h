#pragma once
// STAND-IN for the stage-scene tasks that are not built yet (chapter
// movies, boss chapters, intros, the route and floor selections, the staff
// roll and the other modes' results): their sub-codes of
// spawn kind 14 report themselves and create nothing. The code of each task
// takes its sub-code out of this file.

#include <cstdint>

namespace kwal {

void CreateStageSceneStandIn(std::int32_t sub_code);

}  // namespace kwal

#pragma once
// STAND-IN creators of the stage build for the tasks whose subsystems are
// not built yet: each reports its creator's name and makes nothing. Each
// subsystem installs its own creator with SetStageTaskCreator when it lands.

#include <array>

#include "stage/play/stage_build.h"

namespace kwal {

using StageTaskCreators = std::array<StageTaskCreator, static_cast<int>(StageBuildStep::kCount)>;

StageTaskCreators MakeStandInStageTaskCreators();

}  // namespace kwal

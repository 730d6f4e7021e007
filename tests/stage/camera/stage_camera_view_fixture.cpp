// The stage play's tests draw with the stage camera as the started game
// shows it to the motion and the shadows below the stage play: a figure's
// bone anchors and a shadow's light follow the camera a test places.
#include <gtest/gtest.h>

#include "game/wiring/stage_play_wiring.h"

namespace kwal {
namespace {

class StageCameraViewEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { InstallStageCameraView(); }
};

[[maybe_unused]] ::testing::Environment* const g_stage_camera_view =
    ::testing::AddGlobalTestEnvironment(new StageCameraViewEnvironment);

}  // namespace
}  // namespace kwal

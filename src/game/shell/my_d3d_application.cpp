/*
 * The game's side of the application: it connects start-up, the per-frame update, shut-down and
 * device changes to the game's functions. The constructor prepares the pacer and the settings
 * file, and StartUp needs the device in place for the shared index buffer. After that Update runs
 * once per update of the pacer's step, and ShutDown undoes StartUp.
 */
#include "game/shell/my_d3d_application.h"

#include "app/display/d3d_device_setup.h"
#include "app/display/display_modes.h"
#include "app/display/resource_registry.h"
#include "app/shell/region_language.h"
#include "engine/frame_pacer.h"
#include "game/scenes/game_main.h"
#include "net/settings_file.h"
#include "platform/log.h"
#include "render3d/shared_quad_indices.h"

namespace kwal {

float g_application_scale[2] = {1.0f, 1.0f};
int g_application_flag = 0;

namespace {

// Frame-rate settings from this one on leave the pacer as it is.
constexpr int kFirstCustomFrameRateSetting = 4;

}  // namespace

CMyD3DApplication::CMyD3DApplication(const DisplaySettings& settings, platform::DesktopDisplay& desktop,
                                     const std::filesystem::path& user_folder)
    : CXBApplication(settings, desktop) {
  depth_buffer_needed = true;
  min_depth_bits = 24;
  min_stencil_bits = 8;
  // The parameter hides the member of the same name, hence this->. Settings below 4 reset the
  // pacer. KwalMain makes its own pacer changes after this constructor, so they are applied on top
  // of the reset.
  if (this->settings.frame_rate < kFirstCustomFrameRateSetting) GetFramePacer().SetPacerDefaults();
  PrepareSettingsFile(user_folder);
}

HResult CMyD3DApplication::StartUp() {
  if (display != nullptr && display->device() != nullptr &&
      platform::Failed(CreateSharedQuadIndexBuffer(display->device()))) {
    // Only the quads drawn through it go missing; the game still runs.
    platform::LogError("the shared quad index buffer cannot be created");
  }
  g_region = GetRegionCode();
  // Needs g_region, so the region is read first.
  g_language = StartUpLanguageFor(g_region, GetLanguageCode());
  if (services.reset_credits_and_play_log) services.reset_credits_and_play_log();
  g_application_scale[0] = 1.0f;
  g_application_scale[1] = 1.0f;
  g_application_flag = 0;
  if (!GameInit()) return kResultGeneralFailure;
  return kResultOk;
}

HResult CMyD3DApplication::Update() {
  if (display != nullptr) {
    const DeviceFrameCheck check = display->CheckDeviceForFrame();
    // A device that is not ready skips both the input poll and the game frame, so the game does
    // not advance on this update.
    if (!check.run_frame) return check.result;
  }
  if (services.poll_input) services.poll_input();
  return GameFrame() ? kResultOk : kResultGeneralFailure;
}

// ShutdownApplication calls this before it releases the device, so the index buffer goes while its
// device is still there.
HResult CMyD3DApplication::ShutDown() {
  ReleaseSharedQuadIndexBuffer();
  GameShutdown();
  return kResultOk;
}

HResult CMyD3DApplication::AcceptDevice(const platform::D3DCAPS8& capabilities, std::uint32_t behaviour_flags,
                                        std::uint32_t format) {
  // Without a display system there is nothing to check the format against, so the device is
  // refused.
  if (display == nullptr || display->system() == nullptr) return kResultGeneralFailure;
  const bool accepted = AcceptGameDevice(*display->system(), capabilities, behaviour_flags,
                                         static_cast<platform::D3DFORMAT>(format));
  return accepted ? kResultOk : kResultGeneralFailure;
}

HResult CMyD3DApplication::RebuildDeviceResources() {
  // No display means nothing to rebuild, which counts as success.
  if (display == nullptr) return kResultOk;
  return RebuildRegisteredResources(&GetResourceRegistry(), display->device());
}

HResult CMyD3DApplication::DropDeviceResources() {
  ReleaseRegisteredResources(&GetResourceRegistry());
  return kResultOk;
}

}  // namespace kwal

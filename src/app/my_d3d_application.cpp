#include "app/my_d3d_application.h"

#include "app/game_main.h"
#include "app/region_language.h"
#include "app/settings_file.h"

namespace kwal {

CMyD3DApplication::CMyD3DApplication(const DisplaySettings& settings, platform::DesktopDisplay& desktop,
                                     const std::filesystem::path& user_folder)
    : CXBApplication(settings, desktop) {
  depth_buffer_needed = true;
  min_depth_bits = 24;
  min_stencil_bits = 8;
  PrepareSettingsFile(user_folder);
}

HResult CMyD3DApplication::StartUp() {
  // The shared index buffer for 4096 quads is a device resource and is made
  // with the graphics device.
  g_region = GetRegionCode();
  g_language = StartUpLanguageFor(g_region, GetLanguageCode());
  if (services.reset_credits_and_play_log) services.reset_credits_and_play_log();
  if (!GameInit()) return kResultGeneralFailure;
  return kResultOk;
}

HResult CMyD3DApplication::Update() {
  const HResult level = services.test_cooperative_level ? services.test_cooperative_level() : kResultOk;
  if (level == kResultDeviceLost) return kResultOk;  // nothing can be drawn until it comes back
  if (level == kResultDeviceNotReset) {
    const HResult reset = services.reset_device ? services.reset_device() : kResultOk;
    if (reset != kResultOk) return reset;  // the next frame tries again
  } else if (level != kResultOk) {
    return level;
  }
  if (services.poll_input) services.poll_input();
  return GameFrame() ? kResultOk : kResultGeneralFailure;
}

HResult CMyD3DApplication::ShutDown() {
  GameShutdown();
  return kResultOk;
}

HResult CMyD3DApplication::AcceptDevice(const void* capabilities, std::uint32_t behaviour_flags,
                                        std::uint32_t format) {
  if ((behaviour_flags & kBehaviourPureDevice) != 0) return kResultGeneralFailure;
  const bool renders = !services.can_render_to_format || services.can_render_to_format(format);
  return renders ? kResultOk : kResultGeneralFailure;
}

// The device's resource registry rebuilds and releases these with the
// graphics device; until then there is nothing to do.
HResult CMyD3DApplication::RebuildDeviceResources() { return kResultOk; }

HResult CMyD3DApplication::DropDeviceResources() { return kResultOk; }

}  // namespace kwal

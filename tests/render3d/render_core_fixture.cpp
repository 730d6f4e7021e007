/*
 * Puts the render core into a known state over a recording device before a test and takes it apart
 * afterwards. SetUp creates the device, hands it to the core, then puts the switches, lights and
 * state shadows back to fixed values; it clears the log last, so a test reads only its own calls.
 * TearDown detaches the core before it releases the device. CallsStartingWith filters that log,
 * while WarningCount listens on the log sink instead.
 */
#include "render3d/render_core_fixture.h"

#include "engine/frame_pacer.h"
#include "render3d/draw_list.h"
#include "render3d/draw_list_mesh.h"
#include "render3d/render_core.h"
#include "render3d/render_core_lights.h"
#include "render3d/render_core_states.h"
#include "render3d/render_core_switches.h"

namespace kwal::testing {

using namespace platform;

void RenderCoreTest::SetUp() {
  D3DPRESENT_PARAMETERS parameters{};
  parameters.BackBufferWidth = kBackBufferWidth;
  parameters.BackBufferHeight = kBackBufferHeight;
  parameters.BackBufferFormat = D3DFMT_X8R8G8B8;
  parameters.EnableAutoDepthStencil = 1;
  parameters.AutoDepthStencilFormat = D3DFMT_D24S8;
  D3DCAPS8 caps{};
  caps.MaxSimultaneousTextures = 4;
  caps.MaxActiveLights = 8;
  device_ = RecordingDevice::Create(parameters, caps);

  RenderApplication application;
  application.back_buffer_size = [](uint32_t* width, uint32_t* height) {
    *width = kBackBufferWidth;
    *height = kBackBufferHeight;
  };
  KzGraphicsInit(application);
  KzSetDevice(device_);
  KzSetMaxSimultaneousTextures(4);
  GetMeshDrawState() = MeshDrawState{};
  SetQueuedBlockDrawers(nullptr, nullptr);
  KzOverlayDraw = 0;
  KzDeferModels = 0;
  KzForceModelBlend = 0;
  KzSecondPass = 0;
  KzUseDeviceBuffers = 0;
  GetFramePacer().set_draw_flag(true);
  for (uint32_t light = 0; light < kLightCount; ++light) KzLightClear(light);
  KzSetFogEnable(0);
  // Runs after the setters above: a value they left in the shadow would swallow a test's first
  // equal setter.
  KzResetStateCache();
  device_->ClearCalls();
}

void RenderCoreTest::TearDown() {
  KzResetDrawList();
  SetQueuedBlockDrawers(nullptr, nullptr);
  GetFramePacer().set_draw_flag(true);
  KzSetDevice(nullptr);
  device_->Release();
  device_ = nullptr;
}

std::vector<std::string> RenderCoreTest::CallsStartingWith(const std::vector<std::string>& prefixes) const {
  std::vector<std::string> found;
  for (const std::string& call : device_->calls()) {
    for (const std::string& prefix : prefixes) {
      if (call.rfind(prefix, 0) == 0) {
        found.push_back(call);
        // A call that matches two prefixes is still listed once.
        break;
      }
    }
  }
  return found;
}

WarningCount::WarningCount() {
  SetLogSink([this](LogLevel level, std::string_view message) {
    if (level != LogLevel::kWarning) return;
    ++count_;
    last_ = std::string(message);
  });
}

// The sink's lambda holds this, so it has to be removed before the object is gone.
WarningCount::~WarningCount() { SetLogSink(nullptr); }

}  // namespace kwal::testing

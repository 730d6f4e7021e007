/*
 * Drives the display device through creation, fallback, loss, reset and window toggling against a
 * fake Direct3D system. A test that shapes the fake, by a creation policy or an adapter
 * description, does so before CreateDisplayDevice, which is where they take effect. Results are
 * read from the creation calls the fake records and from one log that the hooks fill in call
 * order. The two tests that compare the log of a reset clear it first, so that start-up lines
 * don't mix in.
 */
#include "app/display/d3d_device_setup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/display/resource_registry.h"
#include "engine/screen_scale.h"
#include "platform/gfx/fake_gfx_system.h"

namespace kwal {
namespace {

using namespace platform;

// The resolution is an index into the size table: in the tests below 0 gives 640 x 480, 1 a width
// of 800 and 2 gives 1024 x 768.
DisplaySettings Settings(bool windowed, int resolution, bool colour_depth_32, int antialiasing) {
  DisplaySettings settings;
  settings.windowed = windowed ? 1 : 0;
  settings.resolution_index = resolution;
  settings.colour_depth_32 = colour_depth_32;
  settings.antialiasing = antialiasing;
  return settings;
}

// A display device on a scripted Direct3D object, with every hook writing its
// name into one log.
class DisplayDeviceTest : public ::testing::Test {
 protected:
  DisplayDeviceTest() {
    FakeAdapter adapter;
    adapter.desktop = D3DDISPLAYMODE{1280, 1024, 60, D3DFMT_X8R8G8B8};
    // Each table size is offered in both formats, so a full-screen test finds its mode at either
    // colour depth, and a fallback to another size comes from the creation policy alone.
    for (const ResolutionSize& size : kResolutionTable) {
      adapter.AddModes(size.width, size.height, {D3DFMT_X8R8G8B8, D3DFMT_R5G6B5});
    }
    system_.adapters.push_back(adapter);
  }

  // Wires the hooks but creates no device, so that a test can check the result of
  // CreateDisplayDevice itself. A second call would destroy the display that an earlier reference
  // points to.
  DisplayDevice& Make(const DisplaySettings& settings) {
    display_ = std::make_unique<DisplayDevice>(&system_, settings);
    DisplayHooks& hooks = display_->hooks();
    hooks.start_up = [this] { return Log("StartUp"); };
    // Logs before the rebuild, so the line is there even if the registry reports a failure, and
    // passes the registry's result on. The device is looked up at call time because a failed
    // toggle may have replaced it.
    hooks.rebuild_device_resources = [this] {
      Log("Rebuild");
      return RebuildRegisteredResources(&registry_, display_->device());
    };
    // Direct3D refuses a reset while default-pool resources are alive, so the registry has to let
    // go of its own here.
    hooks.drop_device_resources = [this] {
      Log("Drop");
      ReleaseRegisteredResources(&registry_);
      return D3D_OK;
    };
    hooks.init_keyboard_input = [this] { return Log("Keyboard"); };
    hooks.init_ime_context = [this] { Log("Ime"); };
    hooks.client_size = [](uint32_t* width, uint32_t* height) {
      *width = 640;
      *height = 480;
    };
    hooks.show_message = [this](const char* text, const char* caption) {
      Log(std::string("Message ") + text + " / " + caption);
    };
    RenderCoreHooks& render = display_->render_core();
    render.set_stencil_clear = [this](bool on) { Log(on ? "StencilClear on" : "StencilClear off"); };
    render.set_use_device_buffers = [this](bool on) { Log(on ? "DeviceBuffers on" : "DeviceBuffers off"); };
    render.reset_state_cache = [this] { Log("ResetStateCache"); };
    render.set_max_simultaneous_textures = [this](int32_t count) {
      Log("MaxTextures " + std::to_string(count));
    };
    DeviceUserHooks& users = display_->device_users();
    users.release_fade_resources = [this] { Log("ReleaseFade"); };
    users.restore_fade_resources = [this] { Log("RestoreFade"); };
    users.invalidate_word_boxes = [this] { Log("InvalidateWordBoxes"); };
    users.restore_word_boxes = [this] { Log("RestoreWordBoxes"); };
    users.fonts_on_lost_device = [this] { Log("FontsOnLostDevice"); };
    users.fonts_on_reset_device = [this] { Log("FontsOnResetDevice"); };
    users.release_preview_target = [this] { Log("ReleasePreviewTarget"); };
    users.recreate_preview_target = [this] { Log("RecreatePreviewTarget"); };
    users.release_npc_board_surfaces = [this] { Log("ReleaseNpcBoardSurfaces"); };
    users.restore_npc_board_surfaces = [this] { Log("RestoreNpcBoardSurfaces"); };
    return *display_;
  }

  // Returns D3D_OK so that a hook which must give a result can be a single Log call.
  HRESULT Log(std::string line) {
    log_.push_back(std::move(line));
    return D3D_OK;
  }
  bool Logged(const std::string& line) const {
    return std::find(log_.begin(), log_.end(), line) != log_.end();
  }
  std::vector<std::string> LogFrom(const std::string& first) const {
    // If the line was never logged the result is empty, so the comparison fails without reading
    // past the end.
    auto start = std::find(log_.begin(), log_.end(), first);
    return std::vector<std::string>(start, log_.end());
  }

  FakeGfxSystem system_;
  ResourceRegistry registry_;
  std::unique_ptr<DisplayDevice> display_;
  std::vector<std::string> log_;
};

TEST_F(DisplayDeviceTest, WindowedSetUpCreatesTheDeviceAndTheShellSurfaces) {
  DisplayDevice& display = Make(Settings(true, 0, true, 7));
  ASSERT_EQ(display.CreateDisplayDevice(), D3D_OK);
  ASSERT_EQ(system_.create_calls.size(), 1u);
  const FakeGfxSystem::CreateCall& call = system_.create_calls[0];
  EXPECT_EQ(call.type, D3DDEVTYPE_HAL);
  EXPECT_EQ(call.behavior, D3DCREATE_HARDWARE_VERTEXPROCESSING | D3DCREATE_MULTITHREADED);
  EXPECT_EQ(call.parameters.Windowed, 1);
  EXPECT_EQ(call.parameters.BackBufferWidth, 640u);
  EXPECT_EQ(call.parameters.BackBufferFormat, D3DFMT_X8R8G8B8);  // the desktop's
  EXPECT_EQ(call.parameters.EnableAutoDepthStencil, 1);
  EXPECT_EQ(call.parameters.AutoDepthStencilFormat, D3DFMT_D24S8);
  EXPECT_EQ(call.parameters.Flags, D3DPRESENTFLAG_LOCKABLE_BACKBUFFER);
  EXPECT_EQ(call.parameters.SwapEffect, D3DSWAPEFFECT_DISCARD);
  EXPECT_EQ(display.description(), "HAL (hw vp): Fake Display Adapter");
  EXPECT_TRUE(display.ready());
  EXPECT_TRUE(display.active());
  // Starting at the stencil line leaves out whatever was logged before it. The registered
  // resources are rebuilt ahead of StartUp.
  EXPECT_EQ(LogFrom("StencilClear on"),
            (std::vector<std::string>{"StencilClear on", "Rebuild", "MaxTextures 4", "Keyboard", "StartUp",
                                      "Ime"}));
  EXPECT_FALSE(Logged("DeviceBuffers on"));

  struct Expected {
    SurfaceSlot slot;
    uint32_t width;
    uint32_t height;
  };
  // The first three surfaces match the 640 x 480 back buffer; the word-box and board depth
  // surfaces have sizes of their own.
  for (const Expected& e :
       {Expected{kBackBufferSurface, 640, 480}, Expected{kDeviceDepthSurface, 640, 480},
        Expected{kScreenDepthSurface, 640, 480}, Expected{kWordBoxDepthSurface, 1024, 128},
        Expected{kBoardDepthSurface, 512, 512}}) {
    ASSERT_NE(display.surface(e.slot), nullptr) << e.slot;
    D3DSURFACE_DESC desc{};
    display.surface(e.slot)->GetDesc(&desc);
    EXPECT_EQ(desc.Width, e.width) << e.slot;
    EXPECT_EQ(desc.Height, e.height) << e.slot;
  }
  EXPECT_EQ(display.surface(kSpareSurface), nullptr);
  EXPECT_FLOAT_EQ(GetScreenScale().width_scale, 1.0f);
}

TEST_F(DisplayDeviceTest, FullScreenUsesTheModeAndSetsTheScreenScale) {
  DisplayDevice& display = Make(Settings(false, 2, false, 0));
  ASSERT_EQ(display.CreateDisplayDevice(), D3D_OK);
  // The last call is the attempt that succeeded. The reference holds only while no further device
  // is created, as a new entry may move the vector's elements.
  const D3DPRESENT_PARAMETERS& parameters = system_.create_calls.back().parameters;
  EXPECT_EQ(parameters.Windowed, 0);
  EXPECT_EQ(parameters.BackBufferWidth, 1024u);
  EXPECT_EQ(parameters.BackBufferHeight, 768u);
  EXPECT_EQ(parameters.BackBufferFormat, D3DFMT_R5G6B5);  // the 16-bit colour setting
  // Antialiasing setting 0 asks for two samples, which the adapter lacks.
  EXPECT_EQ(parameters.MultiSampleType, D3DMULTISAMPLE_NONE);
  // The scales are relative to 640 x 480: 1024 / 640 = 1.6, and the inverse for the height is 480
  // / 768 = 0.625.
  EXPECT_FLOAT_EQ(GetScreenScale().width_scale, 1.6f);
  EXPECT_FLOAT_EQ(GetScreenScale().inverse_height_scale, 0.625f);
}

TEST_F(DisplayDeviceTest, HardwareDeviceFailingWithStencilRetriesWithSixteenBitDepth) {
  // Refuses by depth format alone, so the same hardware device type succeeds once 16-bit depth is
  // asked for.
  system_.create_policy = [](const FakeGfxSystem::CreateCall& call) {
    return call.parameters.AutoDepthStencilFormat == D3DFMT_D24S8 ? D3DERR_NOTAVAILABLE : D3D_OK;
  };
  DisplayDevice& display = Make(DisplaySettings{});
  ASSERT_EQ(display.CreateDisplayDevice(), D3D_OK);
  EXPECT_EQ(display.depth_stencil_format(), D3DFMT_D16);
  EXPECT_EQ(system_.create_calls.back().parameters.AutoDepthStencilFormat, D3DFMT_D16);
  EXPECT_EQ(system_.create_calls.back().type, D3DDEVTYPE_HAL);
  // Stencil clearing is switched off for the 16-bit depth buffer and stays off.
  std::vector<std::string> stencil;
  for (const std::string& line : log_) {
    if (line.rfind("StencilClear", 0) == 0) stencil.push_back(line);
  }
  EXPECT_EQ(stencil, (std::vector<std::string>{"StencilClear on", "StencilClear off", "StencilClear off"}));
}

TEST_F(DisplayDeviceTest, HardwareDeviceFailingAltogetherFallsBackToTheReferenceDevice) {
  // Refuses the hardware type whatever the depth format, so giving up stencil can't help. The
  // reference device is then asked for with D24S8, not with the 16-bit format of the retry.
  system_.create_policy = [](const FakeGfxSystem::CreateCall& call) {
    return call.type == D3DDEVTYPE_HAL ? D3DERR_NOTAVAILABLE : D3D_OK;
  };
  DisplayDevice& display = Make(DisplaySettings{});
  ASSERT_EQ(display.CreateDisplayDevice(), D3D_OK);
  EXPECT_TRUE(Logged("Message Cant init hal device / error"));
  EXPECT_EQ(system_.create_calls.back().type, D3DDEVTYPE_REF);
  EXPECT_EQ(system_.create_calls.back().parameters.AutoDepthStencilFormat, D3DFMT_D24S8);
  EXPECT_EQ(display.description(), "REF (simulated hw vp)");
}

TEST_F(DisplayDeviceTest, FailedCreationTriesTheNextResolutions) {
  system_.create_policy = [](const FakeGfxSystem::CreateCall& call) {
    return call.parameters.BackBufferWidth == 1024 ? D3DERR_OUTOFVIDEOMEMORY : D3D_OK;
  };
  DisplayDevice& display = Make(Settings(false, 2, true, 7));
  ASSERT_EQ(display.CreateDisplayDevice(), D3D_OK);
  // Two calls in all: after this error the next table size is tried at once, with no 16-bit depth
  // or reference device attempt at 1024 in between.
  ASSERT_EQ(system_.create_calls.size(), 2u);
  EXPECT_EQ(system_.create_calls[1].parameters.BackBufferWidth, 1280u);
  EXPECT_EQ(system_.create_calls[1].parameters.BackBufferHeight, 960u);
}

TEST_F(DisplayDeviceTest, NvidiaAdapterKeepsModelGeometryInDeviceBuffers) {
  // Has to come before creation. The windowed test, with the fixture's default description, logs
  // no such line, so the adapter's name is what decides.
  system_.adapters[0].SetDescription("NVIDIA GeForce4 Ti 4200");
  DisplayDevice& display = Make(DisplaySettings{});
  ASSERT_EQ(display.CreateDisplayDevice(), D3D_OK);
  EXPECT_TRUE(Logged("DeviceBuffers on"));
}

TEST_F(DisplayDeviceTest, LostDeviceSkipsFramesThenResetsAndRestoresItsUsers) {
  DisplayDevice& display = Make(DisplaySettings{});
  ASSERT_EQ(display.CreateDisplayDevice(), D3D_OK);
  EXPECT_TRUE(display.CheckDeviceForFrame().run_frame);
  // The argument is the number of checks that still find the device lost: with 1 the first check
  // only skips the frame and the second resets; with 0, as in the next test, the first check
  // already tries the reset.
  display.device()->SimulateDeviceLoss(1);
  log_.clear();
  const DeviceFrameCheck lost = display.CheckDeviceForFrame();
  // A lost device is no error to the caller: the result stays D3D_OK and run_frame alone says to
  // skip. No user has been told to release anything yet.
  EXPECT_FALSE(lost.run_frame);
  EXPECT_EQ(lost.result, D3D_OK);
  EXPECT_TRUE(log_.empty());
  const DeviceFrameCheck reset = display.CheckDeviceForFrame();
  EXPECT_FALSE(reset.run_frame);
  EXPECT_EQ(reset.result, D3D_OK);
  // The users release before Drop, their restores come after ResetStateCache, and the registry is
  // rebuilt last. The reset uses up this frame; the next one runs.
  EXPECT_EQ(log_,
            (std::vector<std::string>{
                "ReleaseFade", "InvalidateWordBoxes", "FontsOnLostDevice", "ReleasePreviewTarget",
                "ReleaseNpcBoardSurfaces", "Drop", "ResetStateCache", "RestoreFade", "FontsOnResetDevice",
                "RestoreWordBoxes", "RecreatePreviewTarget", "RestoreNpcBoardSurfaces", "Rebuild"}));
  EXPECT_TRUE(display.CheckDeviceForFrame().run_frame);
  EXPECT_NE(display.surface(kWordBoxDepthSurface), nullptr);
}

TEST_F(DisplayDeviceTest, ResetFailsWhileADefaultPoolTextureIsHeldOutsideTheRegistry) {
  DisplayDevice& display = Make(DisplaySettings{});
  ASSERT_EQ(display.CreateDisplayDevice(), D3D_OK);
  GfxTexture* stray = nullptr;
  // Made directly on the device, so the Drop hook knows nothing of it, and it blocks the reset
  // until the test releases it.
  ASSERT_EQ(display.device()->CreateTexture(64, 64, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8,
                                            D3DPOOL_DEFAULT, &stray),
            D3D_OK);
  display.device()->SimulateDeviceLoss(0);
  EXPECT_EQ(display.CheckDeviceForFrame().result, D3DERR_INVALIDCALL);
  EXPECT_EQ(display.CheckDeviceForFrame().result, D3DERR_INVALIDCALL);  // the next frame tries again
  stray->Release();
  EXPECT_EQ(display.CheckDeviceForFrame().result, D3D_OK);
  EXPECT_TRUE(display.CheckDeviceForFrame().run_frame);
}

TEST_F(DisplayDeviceTest, ToggleWindowedResetsIntoFullScreenAndBack) {
  DisplayDevice& display = Make(Settings(true, 1, true, 7));
  ASSERT_EQ(display.CreateDisplayDevice(), D3D_OK);
  log_.clear();
  ASSERT_EQ(display.ToggleWindowed(), D3D_OK);
  EXPECT_FALSE(display.windowed());
  EXPECT_TRUE(display.ready());
  // The same pointer is read again after the second toggle, which works because a successful
  // toggle resets the device in place.
  auto* device = static_cast<RecordingDevice*>(display.device());
  EXPECT_EQ(device->parameters().Windowed, 0);
  EXPECT_EQ(device->parameters().BackBufferWidth, 800u);
  EXPECT_EQ(device->parameters().BackBufferFormat, D3DFMT_X8R8G8B8);
  // The users hear of the reset first; they come back fonts first, word boxes last.
  EXPECT_EQ(log_.front(), "InvalidateWordBoxes");
  EXPECT_EQ(LogFrom("FontsOnResetDevice"),
            (std::vector<std::string>{"FontsOnResetDevice", "RecreatePreviewTarget",
                                      "RestoreNpcBoardSurfaces", "RestoreWordBoxes", "Rebuild"}));
  ASSERT_EQ(display.ToggleWindowed(), D3D_OK);
  EXPECT_TRUE(display.windowed());
  EXPECT_EQ(device->parameters().Windowed, 1);
}

TEST_F(DisplayDeviceTest, FailedToggleForcesAFreshWindowedDevice) {
  DisplayDevice& display = Make(Settings(true, 0, true, 7));
  ASSERT_EQ(display.CreateDisplayDevice(), D3D_OK);
  // The failure is set on this one device. The toggle replaces it with a new one that lacks the
  // setting, so it can still return D3D_OK, with the display windowed again.
  static_cast<RecordingDevice*>(display.device())->set_reset_failure(D3DERR_NOTAVAILABLE);
  ASSERT_EQ(display.ToggleWindowed(), D3D_OK);
  EXPECT_TRUE(display.windowed());
  ASSERT_EQ(system_.create_calls.size(), 2u);
  EXPECT_EQ(system_.create_calls[1].parameters.Windowed, 1);
  EXPECT_NE(display.surface(kBackBufferSurface), nullptr);
  EXPECT_TRUE(display.ready());
}

}  // namespace
}  // namespace kwal

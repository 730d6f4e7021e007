/*
 * Checks the application object against a fake graphics system, a fake desktop and a temporary
 * user folder. Construction turns display settings into device requirements, paces the frames and
 * provides the settings file; StartUp and ShutDown bracket the shared resources; Update reacts to
 * device loss. Tests that need a device create a DisplayDevice after the application, attach it
 * through app.display and detach it before leaving. The application, frame pacer, resource
 * registry and region values are reached globally, so tests set or restore the state they depend
 * on.
 */
#include "game/shell/my_d3d_application.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "app/app_fixture.h"
#include "app/display/d3d_device_setup.h"
#include "app/display/resource_registry.h"
#include "app/shell/region_language.h"
#include "net/settings_file.h"
#include "engine/frame_pacer.h"
#include "net/network_settings.h"
#include "platform/gfx/fake_gfx_system.h"
#include "platform/text_encoding.h"
#include "render3d/shared_quad_indices.h"
#include "support/temp_folder.h"

namespace kwal {
namespace {

class MyD3DApplicationTest : public ::testing::Test {
 protected:
  MyD3DApplicationTest() {
    // Device creation needs an adapter with a usable mode, so the fake system gets one offering
    // 640 x 480 in a 32-bit format.
    gfx.adapters.emplace_back();
    gfx.adapters.back().AddModes(640, 480, {platform::D3DFMT_X8R8G8B8});
  }

  FakeDesktopDisplay desktop;
  TempFolder user;
  platform::FakeGfxSystem gfx;
};

TEST_F(MyD3DApplicationTest, ConstructionSetsDepthNeedsSettingsPathAndDisplayValues) {
  DisplaySettings settings;
  settings.antialiasing = 1;
  settings.colour_depth_32 = false;
  settings.windowed = 0;  // full screen: the desktop is not consulted
  CMyD3DApplication app(settings, desktop, user.path());
  EXPECT_EQ(GetApplication(), &app);
  EXPECT_TRUE(app.depth_buffer_needed);
  EXPECT_EQ(app.min_depth_bits, 24);
  EXPECT_EQ(app.min_stencil_bits, 8);
  EXPECT_FALSE(app.windowed);
  EXPECT_EQ(app.multisample_type, 3u);
  EXPECT_EQ(app.full_screen_format, kFormatR5G6B5);
  EXPECT_EQ(app.screen_width, 640);
  EXPECT_EQ(app.screen_height, 480);
  EXPECT_EQ(GetSettingsFilePath(), user.path() / "kwal.ini");
}

// A missing settings file is written with its defaults, in UTF-8, when the
// application is made; an existing one is left as it is.
TEST_F(MyD3DApplicationTest, AMissingSettingsFileIsWrittenWithItsDefaults) {
  { CMyD3DApplication app({}, desktop, user.path()); }
  const std::string written = user.Read("kwal.ini").value_or("");
  // The default text is held in code page 932 and converted for the file, so the comparison must
  // convert it too; the Japanese font name below would expose a missed conversion.
  EXPECT_EQ(written, platform::Cp932ToUtf8(DefaultSettingsText()));
  EXPECT_NE(written.find("appearance=ＭＳ ゴシック"), std::string::npos) << written;
  EXPECT_NE(written.find("NETWORK_DEFAULT=0\t;ネットワークデフォルト設定 Default=0"), std::string::npos)
      << written;
  // This content differs from the defaults, so a constructor that rewrote or completed an existing
  // file would be noticed.
  ASSERT_TRUE(user.Write("kwal.ini", "[font]\n"));
  { CMyD3DApplication app({}, desktop, user.path()); }
  EXPECT_EQ(user.Read("kwal.ini"), "[font]\n");
}

TEST_F(MyD3DApplicationTest, MultisampleTypeFollowsTheAntialiasingSetting) {
  // Settings 0 to 2 map to the setting plus 2; values on either side of that range, here 3 and -1,
  // give 0, which is no multisampling in Direct3D.
  const std::pair<int, std::uint32_t> cases[] = {{0, 2}, {1, 3}, {2, 4}, {3, 0}, {-1, 0}};
  for (const auto& [setting, expected] : cases) {
    DisplaySettings settings;
    settings.antialiasing = setting;
    CMyD3DApplication app(settings, desktop, user.path());
    EXPECT_EQ(app.multisample_type, expected) << setting;
  }
}

TEST_F(MyD3DApplicationTest, AFrameRateSettingBelowFourPutsThePacerOnItsDefaultTiming) {
  const std::pair<int, float> cases[] = {{0, FramePacer::kFrameTime}, {3, FramePacer::kFrameTime}, {4, 0.0f}};
  for (const auto& [setting, frame_time] : cases) {
    // Seeded anew for each case, because a case below four replaces both values and would
    // otherwise hide whether the next one touched them.
    GetFramePacer().set_frame_time(0.0f);
    GetFramePacer().set_target_rate(30);
    DisplaySettings settings;
    settings.frame_rate = setting;
    CMyD3DApplication app(settings, desktop, user.path());
    EXPECT_EQ(GetFramePacer().frame_time(), frame_time) << setting;
    // The expected frame time doubles as the case marker: nonzero means defaults were applied, so
    // the rate is 60; for setting 4 the seeded 0 and 30 must survive.
    EXPECT_EQ(GetFramePacer().GetTargetRate(), frame_time != 0.0f ? 60 : 30) << setting;
  }
  GetFramePacer().SetPacerDefaults();
}

TEST_F(MyD3DApplicationTest, StartUpSetsRegionAndLanguageAndResetsCredits) {
  CMyD3DApplication app({}, desktop, user.path());
  int resets = 0;
  app.services.reset_credits_and_play_log = [&] { ++resets; };
  // Cleared first so that the 2s checked below can only come from StartUp.
  g_region = g_language = 0;
  EXPECT_EQ(app.StartUp(), kResultOk);
  EXPECT_EQ(g_region, 2);
  EXPECT_EQ(g_language, 2);
  EXPECT_EQ(resets, 1);
}

TEST_F(MyD3DApplicationTest, StartUpMakesTheSharedQuadIndicesAndShutDownReleasesThem) {
  CMyD3DApplication app({}, desktop, user.path());
  DisplayDevice display(&gfx, app.settings);
  app.display = &display;
  ASSERT_EQ(display.CreateDisplayDevice(), platform::D3D_OK);
  // The scales and the flag start at values other than the expected ones, so the checks after
  // StartUp prove that it resets them.
  g_application_scale[0] = 0.5f;
  g_application_scale[1] = 2.0f;
  g_application_flag = 1;

  ASSERT_EQ(app.StartUp(), kResultOk);
  EXPECT_EQ(g_application_scale[0], 1.0f);
  EXPECT_EQ(g_application_scale[1], 1.0f);
  EXPECT_EQ(g_application_flag, 0);
  platform::GfxIndexBuffer* indices = GetSharedQuadIndexBuffer();
  ASSERT_NE(indices, nullptr);
  platform::D3DINDEXBUFFER_DESC desc{};
  ASSERT_EQ(indices->GetDesc(&desc), platform::D3D_OK);
  // 49152 bytes hold 24576 16-bit indices; at six per quad that is 4096 quads, or 16384 vertices.
  EXPECT_EQ(desc.Size, 49152u);
  EXPECT_EQ(desc.Format, platform::D3DFMT_INDEX16);
  EXPECT_EQ(desc.Pool, platform::D3DPOOL_MANAGED);
  EXPECT_EQ(desc.Usage, platform::D3DUSAGE_WRITEONLY);
  std::uint8_t* data = nullptr;
  ASSERT_EQ(indices->Lock(0, 0, &data, platform::D3DLOCK_READONLY), platform::D3D_OK);
  std::vector<std::uint16_t> words(desc.Size / 2);
  std::memcpy(words.data(), data, desc.Size);
  indices->Unlock();
  // Two triangles per quad of four vertices: the first quad and the last.
  EXPECT_EQ(std::vector<std::uint16_t>(words.begin(), words.begin() + 6),
            (std::vector<std::uint16_t>{0, 1, 3, 3, 1, 2}));
  // The last quad is number 4095, so its first vertex is 4095 * 4 = 16380 and the pattern 0, 1, 3,
  // 3, 1, 2 is shifted by that amount.
  EXPECT_EQ(std::vector<std::uint16_t>(words.end() - 6, words.end()),
            (std::vector<std::uint16_t>{16380, 16381, 16383, 16383, 16381, 16382}));

  ASSERT_EQ(app.ShutDown(), kResultOk);
  EXPECT_EQ(GetSharedQuadIndexBuffer(), nullptr);
  // The display was declared after the application and is destroyed first, so the pointer is
  // cleared before it can dangle.
  app.display = nullptr;
}

TEST_F(MyD3DApplicationTest, UpdateFollowsTheDeviceState) {
  CMyD3DApplication app({}, desktop, user.path());
  int polls = 0;
  app.services.poll_input = [&] { ++polls; };
  EXPECT_EQ(app.Update(), kResultOk);  // no display device yet: every update runs
  EXPECT_EQ(polls, 1);

  DisplayDevice display(&gfx, app.settings);
  app.display = &display;
  ASSERT_EQ(display.CreateDisplayDevice(), platform::D3D_OK);
  platform::RecordingDevice& device = *gfx.last_device;

  // Lost for one update, then resettable: neither update reads input; the
  // one after the reset does.
  device.SimulateDeviceLoss(1);
  // Polls stand at 1 from the update without a device. The first update finds the device still
  // lost, the second resets it, and the third polls, giving 2.
  const int expected_polls[] = {1, 1, 2};
  for (int polls_after : expected_polls) {
    EXPECT_EQ(app.Update(), kResultOk);
    EXPECT_EQ(polls, polls_after);
  }
  // The update made while the device could not yet be reset must not have attempted it, so one
  // call is recorded.
  EXPECT_EQ(device.CountCalls("Reset("), 1u);

  // A reset that fails is reported and tried again by the next update.
  device.SimulateDeviceLoss(0);
  device.set_reset_failure(platform::D3DERR_INVALIDCALL);
  EXPECT_EQ(app.Update(), platform::D3DERR_INVALIDCALL);
  device.set_reset_failure(platform::D3D_OK);
  // This update performs the reset that failed before and still skips input; the next one polls,
  // which takes the count from 2 to 3.
  EXPECT_EQ(app.Update(), kResultOk);
  EXPECT_EQ(app.Update(), kResultOk);
  EXPECT_EQ(polls, 3);
  app.display = nullptr;
}

TEST_F(MyD3DApplicationTest, AcceptDeviceRejectsPureDevicesAndUnrenderableFormats) {
  CMyD3DApplication app({}, desktop, user.path());
  // Limits the adapter to one render target format, so the R5G6B5 request below has a reason to be
  // refused.
  gfx.adapters[0].render_target_formats = {platform::D3DFMT_X8R8G8B8};
  const platform::D3DCAPS8 caps = platform::FakeDeviceCaps(platform::D3DDEVTYPE_HAL);
  EXPECT_EQ(app.AcceptDevice(caps, 0x40, kFormatX8R8G8B8), kResultGeneralFailure);  // no display device

  DisplayDevice display(&gfx, app.settings);
  app.display = &display;
  EXPECT_EQ(app.AcceptDevice(caps, 0x40, kFormatX8R8G8B8), kResultOk);
  // 0x50 is the accepted 0x40 with the pure-device bit 0x10 added; caps and format are unchanged,
  // so that bit alone causes the refusal.
  EXPECT_EQ(app.AcceptDevice(caps, 0x50, kFormatX8R8G8B8), kResultGeneralFailure);
  EXPECT_EQ(app.AcceptDevice(caps, 0x40, kFormatR5G6B5), kResultGeneralFailure);
  app.display = nullptr;
}

TEST_F(MyD3DApplicationTest, ADeviceResetKeepsTheRegisteredTextures) {
  CMyD3DApplication app({}, desktop, user.path());
  DisplayDevice display(&gfx, app.settings);
  app.display = &display;
  // The hooks link a display reset to the application's resource handling. They capture the
  // application by reference, so it has to outlive the display, as the declaration order ensures.
  display.hooks().drop_device_resources = [&app] { return app.DropDeviceResources(); };
  display.hooks().rebuild_device_resources = [&app] { return app.RebuildDeviceResources(); };
  ASSERT_EQ(display.CreateDisplayDevice(), platform::D3D_OK);

  platform::GfxTexture* texture = nullptr;
  // Registration takes the address of the local pointer, so the variable must stay alive until the
  // texture is released; after the reset it is read again to find the current texture.
  ASSERT_EQ(RegisterTexture(display.device(), &texture, &GetResourceRegistry(), 64, 64, 1, 0,
                            platform::D3DFMT_A8R8G8B8, false),
            platform::D3D_OK);
  gfx.last_device->SimulateDeviceLoss(0);
  EXPECT_EQ(app.Update(), kResultOk);  // the reset: released and made anew
  ASSERT_NE(texture, nullptr);
  EXPECT_TRUE(IsRegisteredResource(&GetResourceRegistry(), texture));
  EXPECT_EQ(gfx.last_device->CountCalls("Reset("), 1u);
  // One creation comes from the registration and the second from the rebuild after the reset.
  EXPECT_EQ(gfx.last_device->CountCalls("CreateTexture("), 2u);

  // The registry is shared beyond this test, so the texture is released through it and the
  // registry must end up empty.
  ReleaseThroughRegistry(&GetResourceRegistry(), texture);
  EXPECT_EQ(GetResourceRegistry().size(), 0u);
  app.display = nullptr;
}

}  // namespace
}  // namespace kwal

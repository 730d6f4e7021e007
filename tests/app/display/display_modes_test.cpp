/*
 * Tests how display modes are listed and chosen. Enumerate fills state_ from the fake adapters,
 * and SelectResolution and NextResolution then pick from those records, so the enumeration has to
 * succeed first. Full-screen choices depend on the sizes the adapter lists in the current format,
 * while a window can take a table size the adapter lacks. Depth formats and device descriptions
 * are checked without a filled state.
 */
#include "app/display/display_modes.h"

#include <gtest/gtest.h>

#include "platform/gfx/fake_gfx_system.h"

namespace kwal {
namespace {

using namespace platform;

class DisplayModesTest : public ::testing::Test {
 protected:
  // Adds the one adapter on first use, so a test that hasn't called it yet enumerates a system
  // with none.
  FakeAdapter& Adapter() {
    if (system_.adapters.empty()) system_.adapters.emplace_back();
    return system_.adapters[0];
  }
  HRESULT Enumerate() {
    return EnumerateDevices(system_, state_,
                            [this](const D3DCAPS8& caps, uint32_t behavior, D3DFORMAT format) {
                              return AcceptGameDevice(system_, caps, behavior, format);
                            });
  }

  FakeGfxSystem system_;
  DisplayModeState state_;
};

// Resolution setting 2 in full screen: 1024 x 768 when the adapter has it in
// the current format, else the next table sizes in order, wrapping.
TEST_F(DisplayModesTest, FullScreenResolutionFallsBackInTableOrder) {
  struct Case {
    std::vector<ResolutionSize> modes;
    ResolutionSize expected;
  };
  // From index 2 the search goes 3, 4, 0, 1. With only 640 x 480 and 800 x 600 it passes both 1280
  // sizes and wraps to 640 x 480; with 800 x 600 alone it goes one further.
  const Case cases[] = {
      {{{640, 480}, {800, 600}, {1024, 768}, {1280, 960}}, {1024, 768}},
      {{{640, 480}, {800, 600}, {1280, 960}, {1280, 1024}}, {1280, 960}},
      {{{640, 480}, {800, 600}, {1280, 1024}}, {1280, 1024}},
      {{{640, 480}, {800, 600}}, {640, 480}},
      {{{800, 600}}, {800, 600}},
  };
  for (const Case& c : cases) {
    system_.adapters.clear();
    for (const ResolutionSize& size : c.modes) Adapter().AddModes(size.width, size.height, {D3DFMT_X8R8G8B8});
    // 1024 x 768 in another format than the current mode's does not count.
    if (c.modes.front().width == 640) Adapter().AddModes(1024, 768, {D3DFMT_R5G6B5});
    // Drops the records and the choice of the previous case, and the windowed flag with them,
    // which is why that is set again.
    state_ = DisplayModeState{};
    state_.windowed = false;
    ASSERT_EQ(Enumerate(), D3D_OK);
    SelectResolution(state_, 2);
    EXPECT_EQ(state_.screen_width, c.expected.width);
    EXPECT_EQ(state_.screen_height, c.expected.height);
    EXPECT_EQ(state_.back_buffer_width, c.expected.width);
    EXPECT_EQ(state_.requested_resolution, 2u);
    EXPECT_EQ(state_.CurrentMode()->width, c.expected.width);
  }
}

TEST_F(DisplayModesTest, FullScreenWithoutAnyTableSizeUsesTheDesktopSize) {
  Adapter().desktop = D3DDISPLAYMODE{1600, 1200, 60, D3DFMT_X8R8G8B8};
  Adapter().AddModes(1600, 1200, {D3DFMT_X8R8G8B8});
  state_.windowed = false;
  ASSERT_EQ(Enumerate(), D3D_OK);
  SelectResolution(state_, 1);
  EXPECT_EQ(state_.screen_width, 1600u);
  EXPECT_EQ(state_.screen_height, 1200u);
  EXPECT_FALSE(NextResolution(state_));
}

TEST_F(DisplayModesTest, WindowedTakesTheTableSizeAndIgnoresLargeIndexes) {
  Adapter().AddModes(640, 480, {D3DFMT_X8R8G8B8});
  ASSERT_EQ(Enumerate(), D3D_OK);
  // A window needs no matching display mode: the adapter lists only 640 x 480, yet 1024 x 768 is
  // taken.
  SelectResolution(state_, 2);
  EXPECT_EQ(state_.screen_width, 1024u);
  EXPECT_EQ(state_.screen_height, 768u);
  // Index 5 is past the end of the table, so the earlier choice stays.
  SelectResolution(state_, 5);
  EXPECT_EQ(state_.screen_width, 1024u);
  EXPECT_EQ(state_.current_resolution, 2u);
}

TEST_F(DisplayModesTest, NextResolutionSkipsMissingModesAndStopsAtTheRequestedOne) {
  Adapter().AddModes(640, 480, {D3DFMT_X8R8G8B8});
  Adapter().AddModes(1024, 768, {D3DFMT_X8R8G8B8});
  Adapter().AddModes(1280, 1024, {D3DFMT_X8R8G8B8});
  state_.windowed = false;
  ASSERT_EQ(Enumerate(), D3D_OK);
  SelectResolution(state_, 2);
  // From index 2 it skips the missing 1280 x 960 and lands on 1280 x 1024, then wraps to 640 x
  // 480. The third call skips 800 x 600, arrives back at the requested index and returns false
  // with 1024 x 768 selected again.
  EXPECT_TRUE(NextResolution(state_));
  EXPECT_EQ(state_.screen_width, 1280u);
  EXPECT_EQ(state_.screen_height, 1024u);
  EXPECT_TRUE(NextResolution(state_));
  EXPECT_EQ(state_.screen_width, 640u);
  EXPECT_FALSE(NextResolution(state_));
  EXPECT_EQ(state_.screen_width, 1024u);
}

TEST_F(DisplayModesTest, DepthStencilFormatIsTheFirstThatFitsAndIsAccepted) {
  struct Case {
    uint32_t depth_bits;
    uint32_t stencil_bits;
    std::vector<D3DFORMAT> offered;
    bool found;
    D3DFORMAT expected;
  };
  // More depth than asked for is accepted (D24X8 meets 16 bits), but extra depth can't stand in
  // for stencil: 24/8 finds nothing in D32. When nothing fits, the result stays D3DFMT_UNKNOWN.
  const Case cases[] = {
      {24, 8, {D3DFMT_D16, D3DFMT_D24S8, D3DFMT_D32}, true, D3DFMT_D24S8},
      {16, 0, {D3DFMT_D16, D3DFMT_D24S8}, true, D3DFMT_D16},
      {16, 0, {D3DFMT_D24X8, D3DFMT_D24S8}, true, D3DFMT_D24X8},
      {15, 1, {D3DFMT_D15S1, D3DFMT_D24S8}, true, D3DFMT_D15S1},
      {24, 4, {D3DFMT_D24X4S4, D3DFMT_D32}, true, D3DFMT_D24X4S4},
      {24, 8, {D3DFMT_D16, D3DFMT_D24X8, D3DFMT_D32}, false, D3DFMT_UNKNOWN},
      {32, 0, {D3DFMT_D24S8, D3DFMT_D32}, true, D3DFMT_D32},
  };
  for (const Case& c : cases) {
    Adapter().depth_formats = c.offered;
    DepthRequirements depth{true, c.depth_bits, c.stencil_bits};
    D3DFORMAT found = D3DFMT_UNKNOWN;
    EXPECT_EQ(FindDepthStencilFormat(system_, depth, 0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, &found), c.found)
        << c.depth_bits << "/" << c.stencil_bits;
    EXPECT_EQ(found, c.expected);
  }
}

TEST_F(DisplayModesTest, EnumerationKeepsLargeDistinctModesSortedAndPicksAWindowedDevice) {
  Adapter().desktop = D3DDISPLAYMODE{1024, 768, 60, D3DFMT_X8R8G8B8};
  // Four of the six survive: 320 x 240 is too small, and 640 x 480 in X8R8G8B8 counts once though
  // it is listed at 60 and 75 Hz.
  Adapter().modes = {{320, 240, 60, D3DFMT_X8R8G8B8}, {640, 400, 60, D3DFMT_R5G6B5},
                     {800, 600, 60, D3DFMT_X8R8G8B8}, {640, 480, 60, D3DFMT_X8R8G8B8},
                     {640, 480, 75, D3DFMT_X8R8G8B8}, {640, 480, 60, D3DFMT_R5G6B5}};
  Adapter().hal_caps.DevCaps |= D3DDEVCAPS_PUREDEVICE;
  ASSERT_EQ(Enumerate(), D3D_OK);
  ASSERT_EQ(state_.adapters.size(), 1u);
  const DisplayAdapterRecord& adapter = state_.adapters[0];
  ASSERT_EQ(adapter.devices.size(), 2u);
  const DisplayDeviceRecord& hal = adapter.devices[0];
  EXPECT_EQ(hal.type, D3DDEVTYPE_HAL);
  EXPECT_STREQ(hal.name, "HAL");
  EXPECT_STREQ(adapter.devices[1].name, "REF");
  ASSERT_EQ(hal.modes.size(), 4u);
  // Higher format codes first, then width and height ascending.
  EXPECT_EQ(hal.modes[0].format, D3DFMT_R5G6B5);
  EXPECT_EQ(hal.modes[0].height, 400u);
  EXPECT_EQ(hal.modes[1].height, 480u);
  EXPECT_EQ(hal.modes[2].format, D3DFMT_X8R8G8B8);
  EXPECT_EQ(hal.modes[2].width, 640u);
  EXPECT_EQ(hal.modes[3].width, 800u);
  // The game refuses pure devices, so hardware vertex processing is chosen.
  EXPECT_EQ(hal.modes[2].behavior, D3DCREATE_HARDWARE_VERTEXPROCESSING);
  EXPECT_EQ(hal.modes[2].depth_stencil_format, D3DFMT_D24S8);
  // The current mode is the screen size in the full-screen format.
  EXPECT_EQ(hal.current_mode, 2u);
  EXPECT_TRUE(hal.can_render_windowed);
  EXPECT_TRUE(hal.windowed);
  EXPECT_EQ(state_.current_adapter, 0u);
  EXPECT_EQ(adapter.current_device, 0u);
}

TEST_F(DisplayModesTest, EnumerationFailsWithoutUsableOrWindowedDevices) {
  EXPECT_EQ(Enumerate(), kNoUsableDevice);
  Adapter().AddModes(640, 480, {D3DFMT_X8R8G8B8});
  // Clears the capability bit for rendering in a window on both devices, so modes are found but no
  // device can serve a windowed start.
  Adapter().hal_caps.Caps2 = 0;
  Adapter().ref_caps.Caps2 = 0;
  EXPECT_EQ(Enumerate(), kNoWindowedDevice);
  // Without an accepted depth format no mode is usable, and that is reported ahead of the missing
  // window support.
  Adapter().depth_formats = {D3DFMT_D16};  // nothing with 8 stencil bits
  EXPECT_EQ(Enumerate(), kNoUsableDevice);
}

TEST(DeviceDescriptionTest, NamesTypeVertexProcessingAndAdapter) {
  struct Case {
    D3DDEVTYPE type;
    uint32_t behavior;
    const char* expected;
  };
  // 0x40, 0x80 and 0x20 are hardware, mixed and software vertex processing, and 0x10 on top of
  // 0x40 makes it pure. The multithreading bit 0x4 leaves the text unchanged, and of these types
  // just HAL adds the adapter's name.
  const Case cases[] = {
      {D3DDEVTYPE_HAL, 0x40 | 0x4, "HAL (hw vp): Card"},
      {D3DDEVTYPE_HAL, 0x50, "HAL (pure hw vp): Card"},
      {D3DDEVTYPE_HAL, 0x80, "HAL (mixed vp): Card"},
      {D3DDEVTYPE_HAL, 0x20, "HAL (sw vp): Card"},
      {D3DDEVTYPE_REF, 0x40, "REF (simulated hw vp)"},
      {D3DDEVTYPE_REF, 0x50, "REF (simulated pure hw vp)"},
      {D3DDEVTYPE_REF, 0x80, "REF (simulated mixed vp)"},
      {D3DDEVTYPE_SW, 0x20, "SW (sw vp)"},
  };
  for (const Case& c : cases) EXPECT_EQ(DescribeDevice(c.type, c.behavior, "Card"), c.expected);
}

}  // namespace
}  // namespace kwal

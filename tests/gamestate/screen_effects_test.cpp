/*
 * Checks the depth of field and grey scale state, both when set directly and when driven by event
 * opcodes. A Start call stores a change and StepScreenEffects advances it one frame at a time. The
 * opcode tests build a script record and a separate data area; the record's operands are byte
 * offsets into that data. A handler returns the record's size in bytes when it succeeds and 0 when
 * it refuses, in which case the effects must stay as they were.
 */
#include "gamestate/screen_effects.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "gamestate/screen_effect_events.h"

namespace kwal {
namespace {

// Builds a script record and a data area of little-endian 32-bit words.
std::vector<std::uint8_t> Words(std::initializer_list<std::uint32_t> words) {
  std::vector<std::uint8_t> bytes;
  for (std::uint32_t word : words) {
    // Shifting out the low byte first gives little-endian data whatever the byte order of the
    // machine running the test.
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(word >> (8 * i)));
  }
  return bytes;
}

std::uint32_t Bits(float value) {
  // Copies the bit pattern unchanged, since the data area stores floats as raw 32-bit words.
  std::uint32_t bits;
  std::memcpy(&bits, &value, sizeof(bits));
  return bits;
}

class ScreenEffectsTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetScreenEffects(); }
  // The hook is kept outside the fixture, so it is removed here before another test can trigger
  // it.
  void TearDown() override { SetScreenViewResetHook(nullptr); }
};

int g_view_resets = 0;

TEST_F(ScreenEffectsTest, ResetScreenViewResetsEffectsThenTheView) {
  // Non-default values and a running change give the reset something to undo.
  SetDepthOfField(3, 4);
  SetGreyScaleColour(0.5f, 0.5f, 0.5f, 1);
  StartDepthOfFieldChange(0, 10, 0, 10, 5);
  g_view_resets = 0;
  SetScreenViewResetHook([] { ++g_view_resets; });
  ResetScreenView();
  const ScreenEffects& effects = GetScreenEffects();
  EXPECT_EQ(effects.dof_near, 0.0f);
  EXPECT_EQ(effects.dof_far, 0.0f);
  EXPECT_EQ(effects.dof_frames, 0);
  EXPECT_EQ(effects.grey[0], 1.0f);
  EXPECT_EQ(effects.grey[3], 0.0f);
  EXPECT_EQ(effects.grey_frames, 0);
  EXPECT_EQ(g_view_resets, 1);
}

TEST_F(ScreenEffectsTest, DepthOfFieldChangeStepsToItsEnd) {
  // Near goes from 10 to 20 and far from 100 to 60 in 4 frames. The six steps below run two past
  // the end, which must not overshoot.
  StartDepthOfFieldChange(10, 20, 100, 60, 4);
  EXPECT_EQ(GetScreenEffects().dof_near, 10.0f);
  for (int i = 0; i < 6; ++i) StepScreenEffects();
  EXPECT_FLOAT_EQ(GetScreenEffects().dof_near, 20.0f);
  EXPECT_FLOAT_EQ(GetScreenEffects().dof_far, 60.0f);
  EXPECT_EQ(GetScreenEffects().dof_frames, 0);
}

TEST_F(ScreenEffectsTest, ZeroFrameChangesEndAfterOneStep) {
  StartDepthOfFieldChange(1, 2, 3, 4, 0);
  // The first four values are the starting colour, the last four the final one.
  const std::array<float, 8> colours = {1, 1, 1, 0, 0.25f, 0.5f, 0.75f, 1};
  StartGreyScaleColourChange(colours, 0);
  StepScreenEffects();
  const ScreenEffects& effects = GetScreenEffects();
  EXPECT_EQ(effects.dof_near, 2.0f);
  EXPECT_EQ(effects.dof_far, 4.0f);
  EXPECT_EQ(effects.grey[0], 0.25f);
  EXPECT_EQ(effects.grey[1], 0.5f);
  EXPECT_EQ(effects.grey[2], 0.75f);
  EXPECT_EQ(effects.grey[3], 1.0f);
  StepScreenEffects();
  EXPECT_EQ(effects.grey[0], 0.25f);
}

TEST_F(ScreenEffectsTest, EventOpcodesReadTheirOperands) {
  // By byte offset: 4 holds near and far, 12 the four values of a change and its 6 frames, 32 a
  // colour and 48 a second, all-zero one. The unused first word keeps the offsets from starting at
  // 0.
  const std::vector<std::uint8_t> data =
      Words({0xdeadbeef, Bits(5), Bits(50), Bits(1), Bits(2), Bits(3), Bits(4), 6, Bits(0.5f), Bits(0.25f),
             Bits(0.125f), Bits(1), Bits(0), Bits(0), Bits(0), Bits(0)});

  EXPECT_EQ(RunEventSetDof(Words({EVENT_SETDOF, 4}), data), 8u);
  EXPECT_EQ(GetScreenEffects().dof_near, 5.0f);
  EXPECT_EQ(GetScreenEffects().dof_far, 50.0f);

  EXPECT_EQ(
      RunEventSetDof2(Words({EVENT_SETDOF2, 4}), data, [](float x, float y, float z) { return x + y + z; }),
      8u);
  // The third word read, at byte 12, is the range taken off and added around the depth.
  EXPECT_EQ(GetScreenEffects().dof_near, 55.0f - 1.0f);  // depth of (5, 0, 50), range 1
  EXPECT_EQ(GetScreenEffects().dof_far, 55.0f + 1.0f);

  EXPECT_EQ(RunEventChangeDof(Words({EVENT_CHGDOF, 12}), data), 8u);
  EXPECT_EQ(GetScreenEffects().dof_near, 1.0f);
  EXPECT_EQ(GetScreenEffects().dof_frames, 6);

  EXPECT_EQ(RunEventSetGreyScaleColour(Words({EVENT_SETGSCALECOLOR, 32}), data), 8u);
  EXPECT_EQ(GetScreenEffects().grey[2], 0.125f);

  // Reads eight floats from byte 32, so the end colour is the zeros at 48, reached after one step.
  EXPECT_EQ(RunEventChangeGreyScaleColour(Words({EVENT_CHGGSCALECOLOR, 0, 32}), data), 12u);
  StepScreenEffects();
  EXPECT_EQ(GetScreenEffects().grey[0], 0.0f);
  EXPECT_EQ(GetScreenEffects().grey[3], 0.0f);
}

TEST_F(ScreenEffectsTest, EventOperandsOutsideTheScriptChangeNothing) {
  const std::vector<std::uint8_t> data = Words({Bits(5), Bits(50), Bits(7)});
  // Values found nowhere in the data, so a partial write by a refused opcode would show.
  SetDepthOfField(1, 2);
  EXPECT_EQ(RunEventSetDof(Words({EVENT_SETDOF, 8}), data), 0u);           // far lies past the end
  // In 32 bits, 0xfffffffc + 8 wraps to 4, which would look as if it lay inside the 12 bytes.
  EXPECT_EQ(RunEventSetDof(Words({EVENT_SETDOF, 0xfffffffc}), data), 0u);  // offset wraps
  EXPECT_EQ(RunEventSetDof(Words({EVENT_SETDOF}), data), 0u);              // record cut short
  // A change needs five words, 20 bytes, and only 12 are there.
  EXPECT_EQ(RunEventChangeDof(Words({EVENT_CHGDOF, 0}), data), 0u);
  EXPECT_EQ(RunEventChangeGreyScaleColour(Words({EVENT_CHGGSCALECOLOR, 1}), data), 0u);
  // Its three words fit, so the missing depth function alone causes the refusal.
  EXPECT_EQ(RunEventSetDof2(Words({EVENT_SETDOF2, 0}), data, nullptr), 0u);
  EXPECT_EQ(GetScreenEffects().dof_near, 1.0f);
  EXPECT_EQ(GetScreenEffects().dof_far, 2.0f);
  // 4 + 8 = 12 equals the data size, so the bounds check must accept an end equal to the size. It
  // comes last because it changes the effects.
  EXPECT_EQ(RunEventSetDof(Words({EVENT_SETDOF, 4}), data), 8u);  // exactly at the end
}

}  // namespace
}  // namespace kwal

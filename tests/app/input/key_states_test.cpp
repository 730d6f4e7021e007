/*
 * Drives the watched-key states and the Alt shortcuts through a fake local keyboard. A test
 * scripts key events on the device, a poll gathers them into the installed keyboard block, and the
 * update step turns them into state, newly-set and newly-cleared words. The block belongs to the
 * fixture, while the key states sit behind free functions and outlast a single test.
 */
#include "app/input/key_states.h"

#include <gtest/gtest.h>

#include "app/input/keyboard_channels.h"
#include "app/input/keyboard_fixture.h"
#include "app/scenes/scene_returns.h"
#include "platform/input/dik_codes.h"

namespace kwal {
namespace {

namespace dik = platform::dik;

class KeyStatesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(InitKeyboardInput(block_, {&local_, nullptr}, host_.Hooks(), nullptr), 0);
    // The toggle bits survive from one test to the next unless they are cleared, and the tests
    // that compare whole state words would then depend on the order they run in.
    ClearKeyStates();
  }
  void TearDown() override {
    ShutdownKeyboardInput();
    ClearKeyStates();
  }

  // The poll has to come first: the update works from the keys of the latest poll, so swapping the
  // two would show each edge a frame late.
  void Refresh() {
    PollInput();
    UpdateKeyStates();
  }

  testing::FakeKeyboardDevice local_;
  testing::FakeHost host_;
  KeyboardInput block_;
};

TEST_F(KeyStatesTest, WatchedKeysFollowTheirKeyboardKeys) {
  struct Case {
    std::uint8_t key_code;
    int watched;
  };
  // Return and the numpad's Enter share one watched entry. The loop therefore releases each key
  // and refreshes before the next case, or the second Enter would find the entry already down and
  // show no edge.
  const Case cases[] = {
      {dik::kReturn, kWatchedEnter},    {dik::kNumpadEnter, kWatchedEnter},
      {dik::kEscape, kWatchedEscape},   {dik::kF1, kWatchedF1},
      {dik::kF8, kWatchedF8},           {dik::kBackspace, kWatchedBackspace},
      {dik::kSpace, kWatchedSpace},     {dik::kCapsLock, kWatchedCapsLock},
      {dik::kNumLock, kWatchedNumLock}, {dik::kScrollLock, kWatchedScrollLock},
      {dik::kKana, kWatchedKana},       {dik::kKanji, kWatchedKanji},
  };
  for (const Case& c : cases) {
    local_.Press(c.key_code);
    Refresh();
    EXPECT_TRUE(IsWatchedKeyNewlyDown(c.watched)) << int{c.key_code};
    EXPECT_NE(GetKeyStateEntry(c.watched).state & kKeyStateDown, 0) << int{c.key_code};
    local_.Release(c.key_code);
    Refresh();
    EXPECT_FALSE(IsWatchedKeyNewlyDown(c.watched)) << int{c.key_code};
    EXPECT_EQ(GetKeyStateEntry(c.watched).state & kKeyStateDown, 0) << int{c.key_code};
  }
}

TEST_F(KeyStatesTest, NewlySetAndClearedWordsShowTheEdgesAndTheToggle) {
  local_.Press(dik::kSpace);
  Refresh();
  KeyStateEntry space = GetKeyStateEntry(kWatchedSpace);
  EXPECT_EQ(space.state, kKeyStateDown | kKeyStateToggled);
  EXPECT_EQ(space.newly_set, kKeyStateDown | kKeyStateToggled);
  // Read as a signed 16-bit number the word is negative, so a press sets its top bit and can be
  // detected by sign alone.
  EXPECT_LT(static_cast<std::int16_t>(space.newly_set), 0);
  EXPECT_EQ(space.newly_cleared, 0);

  Refresh();  // still held: no edge
  space = GetKeyStateEntry(kWatchedSpace);
  EXPECT_EQ(space.newly_set, 0);
  EXPECT_EQ(space.newly_cleared, 0);

  local_.Release(dik::kSpace);
  Refresh();
  space = GetKeyStateEntry(kWatchedSpace);
  EXPECT_EQ(space.state, kKeyStateToggled);
  EXPECT_EQ(space.newly_cleared, kKeyStateDown);

  local_.Tap(dik::kSpace);  // down, up and down again in one frame: one press
  // Three events, but the toggle flips once. It was on after the first press, so this press turns
  // it off, and the toggle bit appears in newly_cleared instead of newly_set.
  local_.Press(dik::kSpace);
  Refresh();
  space = GetKeyStateEntry(kWatchedSpace);
  EXPECT_EQ(space.state, kKeyStateDown);  // toggled back off
  EXPECT_EQ(space.newly_cleared, kKeyStateToggled);
}

// A key pressed and released between two polls (a quick tap, or a slow
// frame that gathers both) reads down for that frame and up the next.
TEST_F(KeyStatesTest, AKeyTappedWithinOneFrameReadsDownForThatFrame) {
  for (int watched : {kWatchedEnter, kWatchedEscape}) {
    local_.Tap(watched == kWatchedEnter ? dik::kReturn : dik::kEscape);
    Refresh();
    EXPECT_TRUE(IsWatchedKeyNewlyDown(watched)) << watched;
    EXPECT_NE(GetKeyStateEntry(watched).state & kKeyStateDown, 0) << watched;
    // No event arrives before this refresh; the down state given for the tap ends by itself and
    // leaves the down bit in newly_cleared.
    Refresh();
    EXPECT_FALSE(IsWatchedKeyNewlyDown(watched)) << watched;
    EXPECT_EQ(GetKeyStateEntry(watched).newly_cleared, kKeyStateDown) << watched;
  }
}

TEST_F(KeyStatesTest, TheMouseButtonsHaveNoKeyAndReadUp) {
  local_.Press(dik::kLeftControl);
  Refresh();
  for (int watched : {kWatchedLeftButton, kWatchedRightButton, kWatchedMiddleButton}) {
    EXPECT_EQ(GetKeyStateEntry(watched).state, 0);
  }
}

TEST_F(KeyStatesTest, AltShortcutsNeedAnAltHeldAndTheFunctionKeyNewlyPressed) {
  struct Case {
    std::uint8_t alt;
    std::uint8_t key;
    bool f2;
    bool f3;
  };
  const Case cases[] = {
      {dik::kLeftAlt, dik::kF2, true, false},
      {dik::kRightAlt, dik::kF3, false, true},
      {0, dik::kF2, false, false},  // no Alt
      {dik::kLeftAlt, dik::kF4, false, false},
  };
  for (const Case& c : cases) {
    if (c.alt != 0) local_.Press(c.alt);
    local_.Press(c.key);
    // The shortcuts are read straight after a poll, without UpdateKeyStates, so they don't depend
    // on the watched-key words.
    PollInput();
    EXPECT_EQ(IsAltF2Pressed(), c.f2) << int{c.alt} << " " << int{c.key};
    EXPECT_EQ(IsAltF3Pressed(), c.f3) << int{c.alt} << " " << int{c.key};
    PollInput();  // held on: no new press
    EXPECT_FALSE(IsAltF2Pressed());
    EXPECT_FALSE(IsAltF3Pressed());
    local_.Release(c.key);
    if (c.alt != 0) local_.Release(c.alt);
    // Takes in the releases, so that the next case starts with neither Alt nor a function key
    // held.
    PollInput();
  }
}

}  // namespace
}  // namespace kwal

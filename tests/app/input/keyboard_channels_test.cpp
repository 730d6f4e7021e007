/*
 * Exercises the keyboard block with scripted devices: a poll drains the events of each channel
 * into held and pressed arrays, a queue of typed characters and the panel buttons. Most tests call
 * the block's own methods through the fixture. The last one installs a block behind the free
 * functions and checks that they read as empty before it is installed and after shutdown. The
 * background test uses the real SDL event source in place of the fake device, to cover focus loss
 * and recovery.
 */
#include "app/input/keyboard_channels.h"

#include <gtest/gtest.h>

#include "app/input/keyboard_fixture.h"
#include "platform/input/dik_codes.h"
#include "platform/input/keyboard_event_source.h"

namespace kwal {
namespace {

namespace dik = platform::dik;
using testing::FakeHost;
using testing::FakeKeyboardDevice;
using testing::FakeNetworkClient;

// Bit 0x80 of the returned value carries the answer, so the helpers mask it instead of comparing
// the whole value.
bool Held(const KeyboardInput& input, int channel, int code) {
  return (input.KeyHeld(channel, code) & 0x80) != 0;
}
bool Pressed(const KeyboardInput& input, int channel, int code) {
  return (input.KeyPressed(channel, code) & 0x80) != 0;
}

class KeyboardChannelsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Init hands out the address of the block's own panels, so panels_ shows later polls without
    // being fetched again.
    ASSERT_EQ(input_.Init({&local_, &network_}, host_.Hooks(), &panels_), 0);
    ASSERT_NE(panels_, nullptr);
  }

  FakeKeyboardDevice local_;
  FakeNetworkClient network_;
  FakeHost host_;
  KeyboardInput input_;
  InputPanel* panels_ = nullptr;
};

TEST_F(KeyboardChannelsTest, InitAsksForTheBufferAndAcquires) {
  EXPECT_EQ(local_.buffer_size, kKeyboardBufferEvents);
  EXPECT_EQ(local_.acquires, 1);
  EXPECT_EQ(panels_, input_.panels());
}

TEST_F(KeyboardChannelsTest, HeldAndPressedFollowTheFramesEvents) {
  local_.Press(dik::kF);
  input_.Poll();
  EXPECT_TRUE(Held(input_, 0, dik::kF));
  EXPECT_TRUE(Pressed(input_, 0, dik::kF));

  input_.Poll();  // still held, no new event
  EXPECT_TRUE(Held(input_, 0, dik::kF));
  EXPECT_FALSE(Pressed(input_, 0, dik::kF));

  local_.Release(dik::kF);
  input_.Poll();
  EXPECT_FALSE(Held(input_, 0, dik::kF));
  EXPECT_FALSE(Pressed(input_, 0, dik::kF));
}

TEST_F(KeyboardChannelsTest, AKeyTappedWithinAFrameIsPressedAndTypesButIsNotHeld) {
  local_.Tap(dik::kJ);
  input_.Poll();
  // Held gives the state after the frame's last event, here the release, while pressed remembers
  // that a down event occurred at some point in the frame.
  EXPECT_FALSE(Held(input_, 0, dik::kJ));
  EXPECT_TRUE(Pressed(input_, 0, dik::kJ));
  EXPECT_EQ(input_.NextTypedChar(0), 'j');
  EXPECT_EQ(input_.NextTypedChar(0), 0);
  input_.Poll();
  EXPECT_FALSE(Pressed(input_, 0, dik::kJ));
}

TEST_F(KeyboardChannelsTest, AKeyReleasedAndPressedAgainWithinAFrameIsPressed) {
  local_.Press(dik::kTab);
  input_.Poll();
  local_.Release(dik::kTab);
  local_.Press(dik::kTab);
  input_.Poll();
  // Held reads the same before and after this poll; only the pressed array shows that the key went
  // down a second time.
  EXPECT_TRUE(Held(input_, 0, dik::kTab));
  EXPECT_TRUE(Pressed(input_, 0, dik::kTab));
}

TEST_F(KeyboardChannelsTest, HighCodesUpdateTheArraysOnlyAndCodesFrom256AreIgnored) {
  local_.Press(0xE3);  // 227: beyond the layout table
  local_.raw_records.push_back({300, 0x80, 0, 0, 0});
  // The fake delivers raw records ahead of its buffer, so the poll sees code 300, then 0x1E, then
  // 0xE3, although 0xE3 was pushed first. Code 300 comes first and is ignored, which leaves
  // LastKeyDown at 0 even though valid downs follow.
  local_.raw_records.push_back({0x1E, 0x80, 0, 0, 0});
  input_.Poll();
  EXPECT_TRUE(Pressed(input_, 0, 0xE3));
  EXPECT_EQ(input_.KeyHeld(0, 300), 0u);
  EXPECT_EQ(input_.LastKeyDown(), 0u) << "the first event was ignored";
  EXPECT_EQ(input_.NextTypedChar(0), 'a');
  EXPECT_EQ(input_.NextTypedChar(0), 0);
}

TEST_F(KeyboardChannelsTest, LastKeyDownIsTheFirstEventWhenItIsADown) {
  local_.Press(dik::kSpace);
  local_.Press(dik::kA);
  input_.Poll();
  EXPECT_EQ(input_.LastKeyDown(), dik::kSpace);

  local_.Release(dik::kSpace);
  local_.Release(dik::kA);
  input_.Poll();
  // The first event of this frame is a release, so the result is 0, not the code of the key
  // pressed a frame earlier.
  EXPECT_EQ(input_.LastKeyDown(), 0u);

  input_.Poll();
  EXPECT_EQ(input_.LastKeyDown(), 0u);
}

TEST_F(KeyboardChannelsTest, TakesAtMost32EventsAFrameAndKeepsTheRest) {
  // Twenty taps make 40 events. The first poll takes 32 of them, which is 16 whole taps, and the 8
  // left over give the second poll its 4 characters.
  for (int i = 0; i < 20; ++i) {
    local_.Tap(dik::kK);
  }
  input_.Poll();
  int typed = 0;
  while (input_.NextTypedChar(0) == 'k') {
    ++typed;
  }
  EXPECT_EQ(typed, 16);  // 32 events: 16 taps
  input_.Poll();
  typed = 0;
  while (input_.NextTypedChar(0) == 'k') {
    ++typed;
  }
  EXPECT_EQ(typed, 4);
}

TEST_F(KeyboardChannelsTest, PanelBitsComeFromKeyDownsOnly) {
  struct PanelCase {
    uint8_t key_code;
    uint16_t bit;
  };
  // The numpad's Enter types the same character as Return but sets no panel bit. The 0x00 rows
  // check that such keys leave the panel empty.
  constexpr PanelCase kCases[] = {
      {dik::kUp, 0x01},    {dik::kDown, 0x02},        {dik::kLeft, 0x04},
      {dik::kRight, 0x08}, {dik::kReturn, 0x10},      {dik::kEscape, 0x20},
      {dik::kPause, 0x40}, {dik::kNumpadEnter, 0x00}, {dik::kA, 0x00},
  };
  for (const PanelCase& c : kCases) {
    local_.Press(c.key_code);
    input_.Poll();
    EXPECT_EQ(panels_[0].buttons, c.bit) << "key " << int{c.key_code};
    local_.Release(c.key_code);
    input_.Poll();
    EXPECT_EQ(panels_[0].buttons, 0) << "key " << int{c.key_code};
  }
}

TEST_F(KeyboardChannelsTest, TheKanaKeyReacquiresTheDeviceAndSetsNoBit) {
  const int acquires = local_.acquires;
  local_.Press(dik::kKana);
  // Escape follows Kana in the same frame, so its bit shows that the events after the reacquire
  // are still handled.
  local_.Press(dik::kEscape);
  input_.Poll();
  EXPECT_EQ(local_.unacquires, 1);
  EXPECT_EQ(local_.acquires, acquires + 1);
  EXPECT_EQ(panels_[0].buttons, kPanelEscape);
}

// The frame that runs after a focus loss polls the keyboards before its game
// frame reads the panel: the press lasts through that one poll.
TEST_F(KeyboardChannelsTest, APauseRequestSetsThePauseBitThroughTheNextPoll) {
  // The fixture calls Init on the block itself, not InitKeyboardInput, so the free function finds
  // no block to act on and the panel stays empty.
  RequestPauseOnFocusLoss();  // no block installed: nothing happens
  EXPECT_EQ(panels_[0].buttons, 0);
  input_.RequestPauseOnFocusLoss();
  EXPECT_EQ(panels_[0].buttons, kPanelPause);
  EXPECT_EQ(panels_[1].buttons, 0);
  input_.Poll();
  EXPECT_EQ(panels_[0].buttons, kPanelPause);
  EXPECT_EQ(panels_[1].buttons, 0);
  input_.Poll();
  EXPECT_EQ(panels_[0].buttons, 0);
}

TEST_F(KeyboardChannelsTest, AFailedReadClearsTheChannelAndAcquiresAgain) {
  local_.Press(dik::kA);
  input_.Poll();
  ASSERT_TRUE(Held(input_, 0, dik::kA));
  const int acquires = local_.acquires;
  local_.fail_reads = true;
  input_.Poll();
  // No release event was delivered. The key reads up because the failed read empties the channel,
  // which keeps a key from sticking when its release is lost.
  EXPECT_FALSE(Held(input_, 0, dik::kA));
  EXPECT_EQ(local_.acquires, acquires + 1);
  EXPECT_EQ(input_.NextTypedChar(0), 0);
}

TEST(KeyboardChannels, InTheBackgroundChannel0IsEmptyEveryFrame) {
  platform::KeyboardEventSource source;
  FakeHost host;
  KeyboardInput input;
  ASSERT_EQ(input.Init({&source, nullptr}, host.Hooks(), nullptr), 0);
  SDL_KeyboardEvent event{};
  event.type = SDL_KEYDOWN;
  event.keysym.scancode = SDL_SCANCODE_LCTRL;
  source.OnSdlKeyEvent(event);
  input.Poll();
  ASSERT_TRUE(Held(input, 0, dik::kLeftControl));

  source.OnFocusLost();
  host.window_has_keyboard = false;
  for (int frame = 0; frame < 3; ++frame) {
    // The key-down is sent again in each background frame, so the empty channel can't be explained
    // by a lack of events.
    source.OnSdlKeyEvent(event);
    input.Poll();
    EXPECT_FALSE(Held(input, 0, dik::kLeftControl)) << "frame " << frame;
    EXPECT_EQ(input.LastKeyDown(), 0u);
  }

  source.OnFocusGained();
  host.window_has_keyboard = true;
  input.Poll();  // acquired again after the last failed read
  source.OnSdlKeyEvent(event);
  input.Poll();
  EXPECT_TRUE(Pressed(input, 0, dik::kLeftControl));
}

TEST(KeyboardChannels, GlobalEntryPointsActOnTheInstalledBlock) {
  FakeKeyboardDevice local;
  FakeHost host;
  KeyboardInput input;
  InputPanel* panels = nullptr;
  EXPECT_EQ(GetKeyHeld(0, dik::kA), 0u);
  // Init refuses to run without a local keyboard and reports a negative result; the network client
  // may be null, as the next call shows. The same block can be installed after the failure.
  EXPECT_LT(InitKeyboardInput(input, {nullptr, nullptr}, host.Hooks(), &panels), 0);
  ASSERT_EQ(InitKeyboardInput(input, {&local, nullptr}, host.Hooks(), &panels), 0);
  local.Press(dik::kA);
  local.Press(dik::kUp);
  PollInput();
  EXPECT_NE(GetKeyHeld(0, dik::kA) & 0x80, 0u);
  EXPECT_NE(GetKeyPressed(0, dik::kA) & 0x80, 0u);
  // A channel or key code out of range reads as 0: channel 2 is past the two channels, 256 is one
  // past the last code, and -1 is below the first.
  EXPECT_EQ(GetKeyHeld(2, dik::kA), 0u);
  EXPECT_EQ(GetKeyHeld(0, 256), 0u);
  EXPECT_EQ(GetKeyHeld(0, -1), 0u);
  EXPECT_EQ(GetLastKeyDown(), dik::kA);
  EXPECT_EQ(panels[0].buttons, kPanelUp);
  EXPECT_EQ(NextTypedChar(0), 'a');
  RequestPauseOnFocusLoss();
  // The request adds its bit to what the last poll left and takes effect without another poll, so
  // Up is still set beside it.
  EXPECT_EQ(panels[0].buttons, kPanelUp | kPanelPause);
  // Besides releasing the device once, this detaches the block from the free functions. It must
  // happen before input leaves scope, since they act on the caller's object.
  ShutdownKeyboardInput();
  EXPECT_EQ(local.unacquires, 1);
  EXPECT_EQ(GetKeyHeld(0, dik::kA), 0u);
  EXPECT_EQ(GetLastKeyDown(), 0u);
  PollInput();  // nothing installed: nothing happens
}

}  // namespace
}  // namespace kwal

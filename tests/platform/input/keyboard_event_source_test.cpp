/*
 * Feeds hand-made SDL key events to a KeyboardEventSource and reads them back through the
 * KeyboardDevice interface. OnSdlKeyEvent turns a scancode into a key code and buffers it with its
 * time, and GetDeviceData takes records out, oldest first. Focus, acquisition and the buffer size
 * decide what gets in; an Alt press is held back until a later event settles it. The fixture
 * acquires the device before each test, since an unacquired one delivers nothing.
 */
#include "platform/input/keyboard_event_source.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace kwal::platform {
namespace {

// Builds the event from zeroed fields and sets type and state together, as SDL does, so that code
// reading either one sees the same press or release.
SDL_KeyboardEvent KeyEvent(SDL_Scancode scancode, bool down, uint32_t time = 0, bool repeat = false) {
  SDL_KeyboardEvent event{};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.timestamp = time;
  event.repeat = repeat ? 1 : 0;
  event.keysym.scancode = scancode;
  return event;
}

// count goes in as the capacity and comes back as the number of records read, which then sets the
// length of the result. max must not exceed 64, the size of the array. A failed read has to set
// count to 0, or blank records would be returned.
std::vector<KeyEventRecord> ReadAll(KeyboardDevice& device, uint32_t max = 32,
                                    InputResult* result = nullptr) {
  std::array<KeyEventRecord, 64> records{};
  uint32_t count = max;
  const InputResult read = device.GetDeviceData(records.data(), &count);
  if (result != nullptr) {
    *result = read;
  }
  return std::vector<KeyEventRecord>(records.begin(), records.begin() + count);
}

class KeyboardEventSourceTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(source_.Acquire(), kInputOk); }
  KeyboardEventSource source_;
};

TEST_F(KeyboardEventSourceTest, DeliversKeyCodesStatesAndTimeStampsInOrder) {
  source_.OnSdlKeyEvent(KeyEvent(SDL_SCANCODE_LSHIFT, true, 100));
  source_.OnSdlKeyEvent(KeyEvent(SDL_SCANCODE_A, true, 110));
  source_.OnSdlKeyEvent(KeyEvent(SDL_SCANCODE_A, false, 130));
  const std::vector<KeyEventRecord> events = ReadAll(source_);
  ASSERT_EQ(events.size(), 3u);
  // The codes are keyboard scan codes, not SDL's numbers: left Shift is 0x2A here but 225 in SDL,
  // and A is 0x1E but 4.
  EXPECT_EQ(events[0].key_code, 0x2Au);
  EXPECT_EQ(events[0].data, kKeyDownBit);
  EXPECT_EQ(events[0].time_stamp, 100u);
  EXPECT_EQ(events[1].key_code, 0x1Eu);
  EXPECT_TRUE(IsKeyDown(events[1]));
  EXPECT_EQ(events[2].key_code, 0x1Eu);
  EXPECT_EQ(events[2].data, 0u);
  EXPECT_EQ(events[2].time_stamp, 130u);
  EXPECT_LT(events[0].sequence, events[1].sequence);
  EXPECT_LT(events[1].sequence, events[2].sequence);
  // Reading removes the events, so a second read finds nothing.
  EXPECT_TRUE(ReadAll(source_).empty());
}

TEST_F(KeyboardEventSourceTest, DropsAutoRepeatsAndKeysWithoutCode) {
  source_.OnSdlKeyEvent(KeyEvent(SDL_SCANCODE_J, true));
  source_.OnSdlKeyEvent(KeyEvent(SDL_SCANCODE_J, true, 0, /*repeat=*/true));
  source_.OnSdlKeyEvent(KeyEvent(SDL_SCANCODE_J, true, 0, /*repeat=*/true));
  source_.OnSdlKeyEvent(KeyEvent(SDL_SCANCODE_AUDIOPLAY, true));
  source_.OnSdlKeyEvent(KeyEvent(SDL_SCANCODE_J, false));
  const std::vector<KeyEventRecord> events = ReadAll(source_);
  // Five events go in. The two repeats and the key without a code are dropped, which leaves the
  // press and the release.
  ASSERT_EQ(events.size(), 2u);
  EXPECT_TRUE(IsKeyDown(events[0]));
  EXPECT_FALSE(IsKeyDown(events[1]));
}

TEST_F(KeyboardEventSourceTest, AReadTakesTheOldestEventsAndLeavesTheRest) {
  // Twenty rounds give 40 events, two for each time. The first read takes 32, times 0 to 15, and
  // the second starts at time 16 with the 8 that are left.
  for (int i = 0; i < 20; ++i) {
    source_.OnSdlKeyEvent(KeyEvent(SDL_SCANCODE_A, true, static_cast<uint32_t>(i)));
    source_.OnSdlKeyEvent(KeyEvent(SDL_SCANCODE_A, false, static_cast<uint32_t>(i)));
  }
  const std::vector<KeyEventRecord> first = ReadAll(source_, 32);
  ASSERT_EQ(first.size(), 32u);
  EXPECT_EQ(first[0].time_stamp, 0u);
  const std::vector<KeyEventRecord> second = ReadAll(source_, 32);
  ASSERT_EQ(second.size(), 8u);
  EXPECT_EQ(second[0].time_stamp, 16u);
}

TEST_F(KeyboardEventSourceTest, AFullBufferDropsNewerEventsAndReportsTheOverflow) {
  ASSERT_EQ(source_.SetBufferSize(4), kInputOk);
  // Six events meet room for four: times 0 to 3 stay, while 4 and 5 are lost.
  for (int i = 0; i < 6; ++i) {
    source_.OnSdlKeyEvent(KeyEvent(SDL_SCANCODE_B, i % 2 == 0, static_cast<uint32_t>(i)));
  }
  InputResult result = kInputOk;
  const std::vector<KeyEventRecord> events = ReadAll(source_, 32, &result);
  EXPECT_EQ(result, kInputBufferOverflow);
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[3].time_stamp, 3u);
  // The overflow is reported by one read only; that read clears it.
  ReadAll(source_, 32, &result);
  EXPECT_EQ(result, kInputOk);
}

TEST_F(KeyboardEventSourceTest, LosingFocusUnacquiresAndDropsBufferedEvents) {
  source_.OnSdlKeyEvent(KeyEvent(SDL_SCANCODE_A, true));
  source_.OnFocusLost();
  source_.OnSdlKeyEvent(KeyEvent(SDL_SCANCODE_S, true));

  InputResult result = kInputOk;
  EXPECT_TRUE(ReadAll(source_, 32, &result).empty());
  EXPECT_EQ(result, kInputNotAcquired);
  // Acquiring fails until the focus is back, so OnFocusGained() has to come before Acquire().
  EXPECT_TRUE(InputFailed(source_.Acquire()));

  source_.OnFocusGained();
  ASSERT_EQ(source_.Acquire(), kInputOk);
  // Neither the A buffered before the loss nor the S typed without focus turns up after the device
  // is acquired again.
  EXPECT_TRUE(ReadAll(source_, 32, &result).empty());
  EXPECT_EQ(result, kInputOk);
  source_.OnSdlKeyEvent(KeyEvent(SDL_SCANCODE_D, true));
  const std::vector<KeyEventRecord> events = ReadAll(source_);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].key_code, 0x20u);
}

// Folds the key state into one number so that a whole sequence can be compared at once. The codes
// used here fit in eight bits, which leaves 0x100 free to mark a release: A going up is 0x11E.
std::vector<uint32_t> CodesOf(const std::vector<KeyEventRecord>& events) {
  std::vector<uint32_t> codes;
  for (const KeyEventRecord& event : events) codes.push_back(IsKeyDown(event) ? event.key_code : 0x100 | event.key_code);
  return codes;
}

// The window manager takes Alt+F4 for itself (the game sees only the Alt
// going down, then the close request): that Alt must not reach the game,
// where it types a character that counts as a miss in a word. Alt with a key
// the game sees, and a lone Alt, still arrive, in order and with their times.
TEST_F(KeyboardEventSourceTest, AnAltPressThatTheWindowManagerTookForTheCloseNeverArrives) {
  constexpr uint32_t kUp = 0x100;
  source_.OnSdlKeyEvent(KeyEvent(SDL_SCANCODE_A, true, 10));
  source_.OnSdlKeyEvent(KeyEvent(SDL_SCANCODE_LALT, true, 20));
  // Alt is already down but is held back, because it is not yet known whether a close request will
  // follow. Other keys are not delayed.
  EXPECT_EQ(CodesOf(ReadAll(source_)), (std::vector<uint32_t>{0x1E}));
  source_.OnCloseRequest();
  // The release must vanish along with the dropped press; otherwise the reader would see a key go
  // up that never went down.
  source_.OnSdlKeyEvent(KeyEvent(SDL_SCANCODE_LALT, false, 40));
  source_.OnSdlKeyEvent(KeyEvent(SDL_SCANCODE_A, false, 50));
  EXPECT_EQ(CodesOf(ReadAll(source_)), (std::vector<uint32_t>{kUp | 0x1E}));

  // Alt+F2 (the soft return): both keys, Alt first, at its own time.
  source_.OnSdlKeyEvent(KeyEvent(SDL_SCANCODE_RALT, true, 60));
  // The second key settles the matter: the held Alt is put into the buffer ahead of F2.
  source_.OnSdlKeyEvent(KeyEvent(SDL_SCANCODE_F2, true, 70));
  source_.OnSdlKeyEvent(KeyEvent(SDL_SCANCODE_F2, false, 80));
  source_.OnSdlKeyEvent(KeyEvent(SDL_SCANCODE_RALT, false, 90));
  const std::vector<KeyEventRecord> events = ReadAll(source_);
  EXPECT_EQ(CodesOf(events), (std::vector<uint32_t>{0xB8, 0x3C, kUp | 0x3C, kUp | 0xB8}));
  ASSERT_FALSE(events.empty());
  // The time of the press, 60, not that of the F2 press at 70 which set it free.
  EXPECT_EQ(events[0].time_stamp, 60u);

  // A lone Alt arrives once let go; a close request after that drops nothing.
  source_.OnSdlKeyEvent(KeyEvent(SDL_SCANCODE_LALT, true, 100));
  source_.OnSdlKeyEvent(KeyEvent(SDL_SCANCODE_LALT, false, 110));
  // The release at 110 has already passed the Alt on, so nothing is held any more and both its
  // events stay in the buffer.
  source_.OnCloseRequest();
  source_.OnSdlKeyEvent(KeyEvent(SDL_SCANCODE_J, true, 120));
  EXPECT_EQ(CodesOf(ReadAll(source_)), (std::vector<uint32_t>{0x38, kUp | 0x38, 0x24}));
}

}  // namespace
}  // namespace kwal::platform

/*
 * Checks how key events become typed characters: first the layout tables by themselves, then the
 * queue that a poll fills and NextTypedChar empties. The characters are CP932 bytes, and 0 means
 * that nothing is left to read. Shift is tracked separately for each channel, in event order.
 * Further tests cover what holds characters back, such as pause keys used as commands, cleared
 * queues and a closed network channel. The last two run a replay script through both channels and
 * compare the log lines with what the readers get.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/input/keyboard_channels.h"
#include "app/input/keyboard_fixture.h"
#include "app/input/keyboard_layout_tables.h"
#include "platform/input/dik_codes.h"
#include "platform/input/replay_keyboard.h"
#include "platform/log.h"

namespace kwal {
namespace {

namespace dik = platform::dik;
using testing::FakeHost;
using testing::FakeKeyboardDevice;
using testing::FakeNetworkClient;

struct LayoutCase {
  KeyboardLayout layout;
  uint8_t key_code;
  uint8_t unshifted;
  uint8_t shifted;
};

TEST(KeyboardLayoutTables, KeysTypeTheirLegends) {
  // A 0 in either column means the key types nothing on that side. Some keys do so only with
  // Shift: Kana types 0x01 on JIS by itself and nothing when shifted. The pairs for one key code
  // under both layouts show where the tables differ.
  constexpr LayoutCase kCases[] = {
      {KeyboardLayout::kUs, dik::kAt, '[', '{'},
      {KeyboardLayout::kJis, dik::kAt, '@', '`'},
      {KeyboardLayout::kJis, dik::k0, '0', 0xA6},
      {KeyboardLayout::kUs, dik::k0, '0', ')'},
      {KeyboardLayout::kJis, dik::k2, '2', '"'},
      {KeyboardLayout::kUs, dik::k2, '2', '@'},
      {KeyboardLayout::kJis, dik::kBackslash, 0xDB, '_'},
      {KeyboardLayout::kJis, dik::kYen, '\\', '|'},
      {KeyboardLayout::kJis, dik::kCircumflex, '^', '~'},
      {KeyboardLayout::kUs, dik::kCircumflex, '=', '+'},
      {KeyboardLayout::kJis, dik::kColon, ':', '*'},
      {KeyboardLayout::kUs, dik::kColon, '\'', '"'},
      {KeyboardLayout::kJis, dik::kLeftBracket, '[', '{'},
      {KeyboardLayout::kUs, dik::kLeftBracket, ']', '}'},
      {KeyboardLayout::kUs, dik::kRightBracket, '\\', '|'},
      {KeyboardLayout::kJis, dik::kSemicolon, ';', '+'},
      {KeyboardLayout::kJis, dik::kA, 'a', 'A'},
      {KeyboardLayout::kJis, dik::kReturn, 0x0A, 0x0A},
      {KeyboardLayout::kJis, dik::kNumpadEnter, 0x0A, 0x0A},
      {KeyboardLayout::kJis, dik::kBackspace, 0x08, 0x08},
      {KeyboardLayout::kJis, dik::kKana, 0x01, 0},
      {KeyboardLayout::kUs, dik::kKana, 0x1A, 0},
      {KeyboardLayout::kJis, dik::kLeftAlt, 0x06, 0},
      {KeyboardLayout::kUs, dik::kLeftAlt, 0, 0},
      {KeyboardLayout::kJis, dik::kNumpad7, '7', '7'},
      {KeyboardLayout::kJis, dik::kF1, 0, 0},
      {KeyboardLayout::kJis, 226, 0, 0},
  };
  for (const LayoutCase& c : kCases) {
    const KeyboardLayoutRow& row = GetKeyboardLayoutTable(c.layout)[c.key_code];
    const char* name = c.layout == KeyboardLayout::kUs ? "US" : "JIS";
    EXPECT_EQ(row.unshifted, c.unshifted) << name << " key " << int{c.key_code};
    EXPECT_EQ(row.shifted, c.shifted) << name << " key " << int{c.key_code} << " with Shift";
  }
}

class TypedCharsTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(input_.Init({&local_, &network_}, host_.Hooks(), nullptr), 0); }

  // Reads until the 0 that marks the end, so it also empties the channel: a second call without a
  // poll returns an empty string.
  std::string TypedThisFrame(int channel) {
    std::string typed;
    while (const uint8_t c = input_.NextTypedChar(channel)) {
      typed.push_back(static_cast<char>(c));
    }
    return typed;
  }

  FakeKeyboardDevice local_;
  FakeNetworkClient network_;
  FakeHost host_;
  KeyboardInput input_;
};

TEST_F(TypedCharsTest, TheLayoutComesFromTheKeyboardSetting) {
  // The host's keyboard_type is still 0 here, which gives JIS. Setting 1 below gives US, and
  // setting 2 gives JIS again.
  EXPECT_EQ(input_.layout(), KeyboardLayout::kJis);
  host_.keyboard_type = 1;
  input_.SelectLayout();
  local_.Tap(dik::kAt);
  local_.Press(dik::kLeftShift);
  local_.Tap(dik::kAt);
  local_.Release(dik::kLeftShift);
  input_.Poll();
  // Both taps are read after Shift has gone up, yet the second types '{': the Shift state is taken
  // from each key's place in the event order, not from the keys held at the end of the frame.
  EXPECT_EQ(TypedThisFrame(0), "[{");

  host_.keyboard_type = 2;
  input_.SelectLayout();
  local_.Tap(dik::kAt);
  local_.Press(dik::kRightShift);
  local_.Tap(dik::kAt);
  // Right Shift counts like the left one and is still down here, so 0 gives its shifted JIS
  // legend, byte 0xA6.
  local_.Tap(dik::k0);
  input_.Poll();
  EXPECT_EQ(TypedThisFrame(0), "@`\xA6");
}

TEST_F(TypedCharsTest, ShiftHeldOverFramesShiftsLaterLetters) {
  local_.Press(dik::kLeftShift);
  input_.Poll();
  EXPECT_EQ(TypedThisFrame(0), "");
  local_.Tap(dik::kK);
  input_.Poll();
  EXPECT_EQ(TypedThisFrame(0), "K");
  // A frame without events in between must not lose the Shift state.
  input_.Poll();
  local_.Tap(dik::kA);
  input_.Poll();
  EXPECT_EQ(TypedThisFrame(0), "A");
  local_.Release(dik::kLeftShift);
  local_.Tap(dik::kA);
  input_.Poll();
  // Shift went up earlier in the same frame, so this A is lower case while the one before it was
  // not.
  EXPECT_EQ(TypedThisFrame(0), "a");
}

TEST_F(TypedCharsTest, ShiftStateIsKeptPerChannel) {
  local_.Press(dik::kLeftShift);
  network_.buffer.Push(dik::kS, true, 0);
  input_.Poll();
  EXPECT_EQ(TypedThisFrame(0), "");
  // Shift is held on the local keyboard only, so the network's S stays lower case.
  EXPECT_EQ(TypedThisFrame(1), "s");
  local_.Tap(dik::kS);
  input_.Poll();
  EXPECT_EQ(TypedThisFrame(0), "S");
}

TEST_F(TypedCharsTest, AKeyThatTypesNothingDoesNotSwallowTheKeysAfterIt) {
  local_.Tap(dik::kF1);
  local_.Tap(dik::kA);
  local_.Press(dik::kLeftShift);
  local_.Tap(dik::kLeftAlt);  // types nothing with Shift
  local_.Tap(dik::kB);
  input_.Poll();
  // F1 and the shifted Alt have no character. Returning their 0 to the reader would look like the
  // end of the queue and hide the keys behind them, so the reader has to step over such keys.
  EXPECT_EQ(TypedThisFrame(0), "aB");
}

// Where the pause keys work the pause menu (stage play), the local
// keyboard's Pause and Tab type nothing, and the keys around them still
// come through; the network keyboard's, and those of other scenes, type
// their characters.
TEST_F(TypedCharsTest, PauseKeysTypeNothingOnTheLocalKeyboardWhileTheyAreCommands) {
  struct Case {
    bool commands;
    const char* local;
    const char* network;
  };
  // Pause types 0x0D and Tab types 0x09. The literal is split before "b" because a hex escape
  // takes as many hex digits as follow, and "\x09b" would be read as one escape.
  const Case cases[] = {{true, "ab",
                         "a\x0D\x09"
                         "b"},
                        {false,
                         "a\x0D\x09"
                         "b",
                         "a\x0D\x09"
                         "b"}};
  for (const Case& c : cases) {
    host_.pause_keys_are_commands = c.commands;
    for (const int key : {dik::kA, dik::kPause, dik::kTab, dik::kB}) {
      local_.Tap(static_cast<uint8_t>(key));
      network_.buffer.Push(static_cast<uint8_t>(key), true, 0);
    }
    input_.Poll();
    // The peek comes before the read because it takes nothing; both must leave out the pause keys
    // in the same way.
    EXPECT_EQ(input_.PeekTypedChars(0), c.local) << c.commands;
    EXPECT_EQ(TypedThisFrame(0), c.local) << c.commands;
    EXPECT_NE(input_.panels()[0].buttons & kPanelPause, 0) << "the pause button is still pressed";
    // The network keyboard's keys that arrive together are typed one a frame.
    std::string network = TypedThisFrame(1);
    // Four key-downs wait on channel 1 and a poll releases one of them. The first was read above,
    // so three more frames are needed.
    for (int frame = 1; frame < 4; ++frame) {
      input_.Poll();
      network += TypedThisFrame(1);
    }
    EXPECT_EQ(network, c.network) << c.commands;
  }
}

TEST_F(TypedCharsTest, ClearingTheQueuesDropsTheFramesKeysAndShift) {
  local_.Press(dik::kLeftShift);
  local_.Tap(dik::kQ);
  input_.Poll();
  EXPECT_EQ(input_.NextTypedChar(0), 'Q');
  local_.Tap(dik::kW);
  input_.Poll();
  // W is dropped unread. Left Shift has not been released, yet the E below comes out lower case,
  // because clearing also resets the Shift state used for typing.
  input_.ClearTypedKeyQueues();
  EXPECT_EQ(TypedThisFrame(0), "");
  local_.Tap(dik::kE);
  input_.Poll();
  EXPECT_EQ(TypedThisFrame(0), "e");
}

TEST_F(TypedCharsTest, Channel1IsClosedWhileGameVariable1IsMinus1) {
  host_.network_player_var = -1;
  network_.buffer.Push(dik::kA, true, 0);
  network_.buffer.Push(dik::kUp, true, 0);
  // The poll still reads the client's events while the channel is closed and throws them away.
  // Otherwise A and Up would turn up once the channel opens.
  input_.Poll();
  EXPECT_EQ(input_.KeyHeld(1, dik::kA), 0u);
  EXPECT_EQ(input_.panels()[1].buttons, 0);
  EXPECT_EQ(TypedThisFrame(1), "");

  host_.network_player_var = 3;
  network_.buffer.Push(dik::kB, true, 0);
  network_.buffer.Push(dik::kDown, true, 0);
  input_.Poll();
  EXPECT_NE(input_.KeyHeld(1, dik::kB) & 0x80, 0u);
  EXPECT_EQ(input_.KeyHeld(1, dik::kA), 0u) << "events read while closed are gone";
  input_.Poll();  // the down key arrived with B, so it is read a frame later
  EXPECT_EQ(input_.panels()[1].buttons, kPanelDown);
  host_.network_player_var = -1;  // closed again between the poll and the read
  EXPECT_EQ(input_.NextTypedChar(1), 0);
}

TEST(ReplayTyping, AReplayTypesIntoBothChannelsFrameByFrame) {
  platform::ReplayScript script;
  std::string error;
  ASSERT_TRUE(
      platform::ParseReplayText("kwal-replay 1\n"
                                "0 0 0x2A down\n0 0 0x23 down\n0 0 0x23 up\n0 0 0x2A up\n"
                                "0 1 0x17 down\n"
                                "2 0 0x1C down\n2 1 0x17 up\n",
                                &script, &error))
      << error;
  platform::ReplayKeyboard replay(std::move(script));
  FakeHost host;
  KeyboardInput input;
  // The replay supplies both keyboards, so the fixture with its fake devices is not used here.
  ASSERT_EQ(input.Init({&replay.local(), &replay.network()}, host.Hooks(), nullptr), 0);
  const auto typed = [&input](int channel) {
    std::string text;
    while (const uint8_t c = input.NextTypedChar(channel)) {
      text.push_back(static_cast<char>(c));
    }
    return text;
  };
  input.Poll();
  EXPECT_EQ(typed(0), "H");
  EXPECT_EQ(typed(1), "i");
  EXPECT_EQ(host.notices.size(), 1u) << "the replay's network keyboard connects";
  input.Poll();
  EXPECT_NE(input.KeyHeld(1, dik::kI) & 0x80, 0u);
  input.Poll();
  EXPECT_EQ(typed(0), "\n");
  EXPECT_EQ(input.panels()[0].buttons, kPanelReturn);
  EXPECT_EQ(input.KeyHeld(1, dik::kI), 0u);
  // Three polls have used up frames 0 to 2, and no script line is left.
  EXPECT_TRUE(replay.finished());
}

// Typing shows in the log: one info line per channel and frame with typed
// characters, read without taking them from the game's readers.
TEST_F(TypedCharsTest, EachFramesTypedCharactersAreLoggedWithoutBeingTaken) {
  std::vector<std::pair<platform::LogLevel, std::string>> lines;
  platform::SetLogSink([&lines](platform::LogLevel level, std::string_view message) {
    lines.emplace_back(level, std::string(message));
  });
  local_.Tap(dik::kH);
  local_.Press(dik::kLeftShift);
  local_.Tap(dik::kI);
  local_.Release(dik::kLeftShift);
  local_.Tap(dik::kReturn);
  static_cast<void>(network_.buffer.Push(dik::k0, true, 0));
  static_cast<void>(network_.buffer.Push(dik::k0, false, 0));
  input_.Poll();
  // Both channels typed in this frame, so one poll writes two lines, channel 0 first.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].first, platform::LogLevel::kInfo);
  // The log shows Return as the escaped text \x0A, which keeps the entry on one line; the reader
  // below still gets the newline byte itself.
  EXPECT_EQ(lines[0].second, "typed on channel 0: hI\\x0A");
  EXPECT_EQ(lines[1].second, "typed on channel 1: 0");
  EXPECT_EQ(TypedThisFrame(0), "hI\n") << "the readers still get every character";
  EXPECT_EQ(TypedThisFrame(1), "0");

  // Frames without typed characters (a Shift alone, nothing) log nothing.
  lines.clear();
  local_.Press(dik::kLeftShift);
  input_.Poll();
  EXPECT_EQ(TypedThisFrame(0), "");  // the reader walks over Shift
  input_.Poll();
  EXPECT_TRUE(lines.empty());
  // Half-width katakana stay CP932 bytes; the log's sink converts them.
  local_.Tap(dik::k0);
  input_.Poll();
  // Shift has been down since the press above, so the 0 key gives its shifted JIS legend, the
  // single byte 0xA6.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].second, "typed on channel 0: \xA6");
  platform::SetLogSink({});
}

}  // namespace
}  // namespace kwal

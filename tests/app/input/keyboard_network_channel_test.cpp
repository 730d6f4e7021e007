/*
 * Covers channel 1, the keyboard that reaches the game through a network client. Most tests script
 * a fake client and check the order of its calls, the identity it is given, the connection notices
 * and the pacing of keys over frames. The last test replaces the fake with the real server and a
 * loopback sender, and follows keys from the socket to the typed characters. Client work such as
 * servicing, restarts and notices happens inside Poll, so nothing moves on unless a test polls.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "app/input/keyboard_channels.h"
#include "app/input/keyboard_fixture.h"
#include "platform/input/dik_codes.h"
#include "platform/netkey/netkey_server.h"
#include "support/loopback_sender.h"

namespace kwal {
namespace {

namespace dik = platform::dik;
using testing::FakeHost;
using testing::FakeKeyboardDevice;
using testing::FakeNetworkClient;

// "Network Keyboad [desk]と接続しました。" and "Network Keyboad との接続が切断されました。"
const std::string kConnectedDesk =
    "Network Keyboad [desk]\x82\xC6\x90\xDA\x91\xB1\x82\xB5\x82\xDC\x82\xB5\x82\xBD\x81\x42";
const std::string kDisconnected =
    "Network Keyboad \x82\xC6\x82\xCC\x90\xDA\x91\xB1\x82\xAA\x90\xD8\x92\x66\x82\xB3\x82\xEA\x82\xDC\x82\xB5"
    "\x82\xBD\x81\x42";

// Builds the text from the full width first, so a field without a terminator is not read past its
// end; find then gives npos and the whole field is kept.
std::u16string FieldText(const char16_t* field, size_t width) {
  std::u16string text(field, width);
  return text.substr(0, text.find(u'\0'));
}

TEST(NetworkKeyboardChannel, StartsWithTheIdentityAndStopsAtShutdown) {
  FakeKeyboardDevice local;
  FakeNetworkClient network;
  FakeHost host;
  KeyboardInput input;
  ASSERT_EQ(input.Init({&local, &network}, host.Hooks(), nullptr), 0);
  EXPECT_EQ(network.calls, (std::vector<std::string>{"start", "identity"}));
  EXPECT_EQ(FieldText(network.identity.player_name.data(), 32), u"Player1");
  EXPECT_EQ(FieldText(network.identity.title.data(), 32), u"ORVANTH");
  // The computer's name varies by machine, so only the terminator in the last of the 16 places can
  // be checked.
  EXPECT_EQ(network.identity.computer_name[15], u'\0');
  network.calls.clear();
  input.Shutdown();
  EXPECT_EQ(network.calls, (std::vector<std::string>{"stop", "end"}));
}

TEST(NetworkKeyboardChannel, IdentityFieldsEndInsideTheirWidth) {
  const platform::NetKeyIdentity identity = MakeNetworkKeyboardIdentity("a-rather-long-computer-name\xE9");
  // Fifteen characters and the terminator fill the 16 places, so the name is cut after the "c" of
  // "computer", well before its non-ASCII byte.
  EXPECT_EQ(FieldText(identity.computer_name.data(), 16), u"a-rather-long-c");
}

TEST(NetworkKeyboardChannel, ARestartRequestStopsEndsStartsAndSendsTheIdentityAgain) {
  FakeKeyboardDevice local;
  FakeNetworkClient network;
  FakeHost host;
  KeyboardInput input;
  ASSERT_EQ(input.Init({&local, &network}, host.Hooks(), nullptr), 0);
  // Drops the calls made by Init, so the list below holds just those of one poll.
  network.calls.clear();
  network.service_result = platform::kNetKeyRestartRequested;
  input.Poll();
  // The old session is stopped and ended before the new one starts, and the identity is sent again
  // because a restarted client begins without it.
  EXPECT_EQ(network.calls, (std::vector<std::string>{"service", "stop", "end", "start", "identity"}));
  EXPECT_EQ(FieldText(network.identity.title.data(), 32), u"ORVANTH");
}

TEST(NetworkKeyboardChannel, ConnectionChangesShowANotice) {
  FakeKeyboardDevice local;
  FakeNetworkClient network;
  FakeHost host;
  KeyboardInput input;
  ASSERT_EQ(input.Init({&local, &network}, host.Hooks(), nullptr), 0);
  input.Poll();
  EXPECT_TRUE(host.notices.empty());

  network.connection_state = platform::kNetKeyConnected;
  network.name = "desk";
  input.Poll();
  // A second poll in the same state must add no notice; the channel reports the change, not the
  // state.
  input.Poll();
  EXPECT_EQ(host.notices, (std::vector<std::string>{kConnectedDesk}));

  network.connection_state = 0;
  input.Poll();
  EXPECT_EQ(host.notices, (std::vector<std::string>{kConnectedDesk, kDisconnected}));

  // With an empty name the fake's GetKeyboardName returns 0, which suppresses the connected
  // notice.
  network.name.clear();  // connected without a name: no notice
  network.connection_state = platform::kNetKeyConnected;
  input.Poll();
  EXPECT_EQ(host.notices.size(), 2u);
}

TEST(NetworkKeyboardChannel, WithoutAClientChannel1StaysEmpty) {
  FakeKeyboardDevice local;
  FakeHost host;
  KeyboardInput input;
  ASSERT_EQ(input.Init({&local, nullptr}, host.Hooks(), nullptr), 0);
  input.Poll();
  EXPECT_EQ(input.NextTypedChar(1), 0);
  EXPECT_EQ(input.panels()[1].buttons, 0);
}

// A sender's keys often arrive in one read. Side 1 is served one character a
// frame, so the channel hands them to the frames one key-down at a time: each
// is typed, and each key shows as pressed in its own frame.
TEST(NetworkKeyboardChannel, KeysThatArriveTogetherReachTheFramesOneKeyDownAtATime) {
  FakeKeyboardDevice local;
  FakeNetworkClient network;
  FakeHost host;
  KeyboardInput input;
  ASSERT_EQ(input.Init({&local, &network}, host.Hooks(), nullptr), 0);
  const uint8_t keys[] = {dik::kN, dik::kE, dik::kK, dik::kO, dik::kReturn};
  // Frame 0 must take this Shift together with N, since the loop expects N pressed in that frame:
  // a Shift going down does not use up a frame. Shift goes up again before E, which gives "N" and
  // then lower-case letters.
  network.buffer.Push(dik::kLeftShift, true, 0);
  for (uint8_t key : keys) {
    network.buffer.Push(key, true, 0);
    network.buffer.Push(key, false, 0);
    if (key == dik::kN) network.buffer.Push(dik::kLeftShift, false, 0);
  }
  std::string typed;
  uint16_t buttons = 0;
  // Five keys need five frames; the other three check that nothing further is typed.
  for (size_t frame = 0; frame < 8; ++frame) {
    input.Poll();
    // Side 1's reader: one character a frame.
    if (const uint8_t c = input.NextTypedChar(1)) typed.push_back(static_cast<char>(c));
    EXPECT_EQ(input.NextTypedChar(1), 0) << frame;
    if (frame < std::size(keys)) EXPECT_NE(input.KeyPressed(1, keys[frame]), 0u) << frame;
    // Return's bit is up only in the frame that reads the key, so the buttons are gathered over
    // all the frames.
    buttons |= input.panels()[1].buttons;
  }
  EXPECT_EQ(typed, "Neko\n");
  EXPECT_NE(buttons & kPanelReturn, 0);
}

// The whole road: a sender program on the loopback address types into
// channel 1 through the real listener.
TEST(NetworkKeyboardChannel, ALoopbackSenderTypesIntoChannel1) {
  platform::NetKeyConfig config;
  // Port 0 lets the system pick a free port, so parallel runs don't collide; bound_port() tells
  // the sender which one it was.
  config.port = 0;
  config.token = "pair-me";
  platform::NetKeyServer server(config);
  FakeKeyboardDevice local;
  FakeHost host;
  KeyboardInput input;
  ASSERT_EQ(input.Init({&local, &server}, host.Hooks(), nullptr), 0);
  ASSERT_TRUE(server.listening());

  testing::LoopbackSender sender(server.bound_port());
  ASSERT_TRUE(sender.connected());
  ASSERT_TRUE(sender.Send(platform::netkey::EncodeHello("pair-me", "desk")));
  // Sender and server share this thread, so waiting for the answer has to keep polling, or the
  // channel would not service the server in the meantime.
  ASSERT_TRUE(sender.ReceiveFrame([&] { input.Poll(); }).has_value());
  for (uint8_t key : {dik::kLeftShift, dik::kK}) {
    ASSERT_TRUE(sender.Send(platform::netkey::EncodeKey(key, true)));
  }
  for (uint8_t key : {dik::kK, dik::kLeftShift}) {
    ASSERT_TRUE(sender.Send(platform::netkey::EncodeKey(key, false)));
  }
  ASSERT_TRUE(sender.Send(platform::netkey::EncodeKey(dik::kA, true)));
  // A and Return are sent down without a release. A therefore still reads held after the typing,
  // which the disconnect check further down relies on.
  ASSERT_TRUE(sender.Send(platform::netkey::EncodeKey(dik::kReturn, true)));

  std::string typed;
  // Socket delivery takes an unknown number of frames. The loop stops at three characters and
  // gives up after 400 rounds of 5 ms, about two seconds.
  for (int frame = 0; frame < 400 && typed.size() < 3; ++frame) {
    input.Poll();
    while (const uint8_t c = input.NextTypedChar(1)) {
      typed.push_back(static_cast<char>(c));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_EQ(typed, "Ka\n");
  EXPECT_EQ(host.notices, (std::vector<std::string>{kConnectedDesk}));
  EXPECT_NE(input.KeyHeld(1, dik::kA) & 0x80, 0u);

  sender.Close();
  // The disconnect also shows up only through polling, so this waits for the second notice within
  // the same limit.
  for (int frame = 0; frame < 400 && host.notices.size() < 2; ++frame) {
    input.Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_EQ(host.notices.back(), kDisconnected);
  EXPECT_EQ(input.KeyHeld(1, dik::kA), 0u) << "the sender's held keys are released";
  input.Shutdown();
  EXPECT_FALSE(server.listening());
}

}  // namespace
}  // namespace kwal

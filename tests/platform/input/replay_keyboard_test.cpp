#include "platform/input/replay_keyboard.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace kwal::platform {
namespace {

ReplayScript Parse(const std::string& text) {
  ReplayScript script;
  std::string error;
  EXPECT_TRUE(ParseReplayText(text, &script, &error)) << error;
  return script;
}

// One poll as the keyboard code makes it: the local device is read, the
// network client serviced and read.
struct PolledFrame {
  std::vector<KeyEventRecord> local;
  std::vector<KeyEventRecord> network;
};

PolledFrame Poll(ReplayKeyboard& replay) {
  std::array<KeyEventRecord, 32> records{};
  PolledFrame frame;
  uint32_t count = 32;
  EXPECT_EQ(replay.local().GetDeviceData(records.data(), &count), kInputOk);
  frame.local.assign(records.begin(), records.begin() + count);
  replay.network().Service();
  count = 32;
  EXPECT_GE(replay.network().GetBufferedKeyData(20, records.data(), &count, 0), 0);
  frame.network.assign(records.begin(), records.begin() + count);
  return frame;
}

TEST(ReplayKeyboard, DeliversEachFramesEventsOnItsChannel) {
  ReplayKeyboard replay(
      Parse("kwal-replay 1\n"
            "0 0 0x1E down\n"
            "0 0 0x1E up\n"
            "2 1 0x30 down\n"
            "2 0 0x39 down\n"
            "3 1 0x30 up\n"));
  EXPECT_EQ(replay.network().ConnectionState(), kNetKeyConnected);
  char name[16] = {};
  EXPECT_NE(replay.network().GetKeyboardName(name, sizeof(name)), 0);
  EXPECT_STREQ(name, "replay");

  PolledFrame frame = Poll(replay);
  ASSERT_EQ(frame.local.size(), 2u);
  EXPECT_EQ(frame.local[0].key_code, 0x1Eu);
  EXPECT_TRUE(IsKeyDown(frame.local[0]));
  EXPECT_FALSE(IsKeyDown(frame.local[1]));
  EXPECT_TRUE(frame.network.empty());

  frame = Poll(replay);
  EXPECT_TRUE(frame.local.empty());
  EXPECT_TRUE(frame.network.empty());

  frame = Poll(replay);
  ASSERT_EQ(frame.local.size(), 1u);
  EXPECT_EQ(frame.local[0].key_code, 0x39u);
  ASSERT_EQ(frame.network.size(), 1u);
  EXPECT_EQ(frame.network[0].key_code, 0x30u);
  EXPECT_FALSE(replay.finished());

  frame = Poll(replay);
  ASSERT_EQ(frame.network.size(), 1u);
  EXPECT_FALSE(IsKeyDown(frame.network[0]));
  EXPECT_TRUE(replay.finished());
}

TEST(ReplayKeyboard, MoreThanAReadHoldsFollowInTheNextFrames) {
  std::string text = "kwal-replay 1\n";
  for (int i = 0; i < 20; ++i) {
    text += "1 0 0x1F down\n1 0 0x1F up\n";
  }
  ReplayKeyboard replay(Parse(text));
  EXPECT_EQ(replay.network().ConnectionState(), 0);
  EXPECT_TRUE(Poll(replay).local.empty());
  EXPECT_EQ(Poll(replay).local.size(), 32u);
  EXPECT_EQ(Poll(replay).local.size(), 8u);
  EXPECT_TRUE(replay.finished());
}

}  // namespace
}  // namespace kwal::platform

namespace kwal::platform {
namespace {

// A frame's text events reach the sink at the local keyboard's poll of that
// frame, in file order; the replay is finished only once they have.
TEST(ReplayKeyboard, GivesEachFramesTextEventsToTheSinkAtItsPoll) {
  ReplayKeyboard replay(
      Parse("kwal-replay 2\n"
            "1 text-edit 0 1 \xe3\x81\xad\n"
            "1 text-edit 0 0\n"
            "2 text a\n"));
  std::vector<std::string> seen;
  replay.set_text_sink([&seen](const ReplayTextEvent& event) {
    seen.push_back((event.kind == ReplayTextEvent::Kind::kEdit ? "edit:" : "text:") + event.utf8);
  });
  Poll(replay);
  EXPECT_TRUE(seen.empty());
  Poll(replay);
  EXPECT_EQ(seen, (std::vector<std::string>{"edit:\xe3\x81\xad", "edit:"}));
  EXPECT_FALSE(replay.finished());
  Poll(replay);
  EXPECT_EQ(seen.back(), "text:a");
  EXPECT_TRUE(replay.finished());
}

// A poll that comes early gets nothing: its frame's keys wait for the next
// poll, which gets them with its own, in the order typed.
TEST(ReplayKeyboard, AnEarlyPollLeavesItsKeysToTheNextPoll) {
  ReplayKeyboard replay(
      Parse("kwal-replay 1\n"
            "0 0 0x1E down\n"
            "1 0 0x1E up\n"
            "2 0 0x30 down\n"
            "2 0 0x30 up\n"));
  const std::vector<bool> early = {true, true, false, false};
  std::size_t poll = 0;
  replay.set_early_poll([&] { return early[poll++]; });
  EXPECT_TRUE(Poll(replay).local.empty());
  EXPECT_TRUE(Poll(replay).local.empty());
  const PolledFrame frame = Poll(replay);
  ASSERT_EQ(frame.local.size(), 4u);
  const uint32_t codes[] = {0x1E, 0x1E, 0x30, 0x30};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(frame.local[i].key_code, codes[i]) << i;
    EXPECT_EQ(IsKeyDown(frame.local[i]), i % 2 == 0) << i;
  }
  EXPECT_TRUE(Poll(replay).local.empty());
  EXPECT_TRUE(replay.finished());
}

// Keys added while the replay plays come with the poll of their frame, or
// with the next poll when that frame is past; finished() waits for them.
TEST(ReplayKeyboard, KeysAddedWhilePlayingComeInTheirFrame) {
  ReplayKeyboard replay(Parse("kwal-replay 1\n0 0 0x1E down\n"));
  EXPECT_EQ(Poll(replay).local.size(), 1u);
  EXPECT_EQ(replay.next_local_frame(), 1u);
  EXPECT_TRUE(replay.finished());

  replay.AddKeyEvent({3, 0, 0x1E, false});
  EXPECT_FALSE(replay.finished());
  EXPECT_TRUE(Poll(replay).local.empty());
  EXPECT_TRUE(Poll(replay).local.empty());
  PolledFrame frame = Poll(replay);
  ASSERT_EQ(frame.local.size(), 1u);
  EXPECT_FALSE(IsKeyDown(frame.local[0]));
  EXPECT_TRUE(replay.finished());

  // Frame 2 has been polled: the key comes with the next poll, frame 4.
  replay.AddKeyEvent({2, 0, 0x30, true});
  frame = Poll(replay);
  ASSERT_EQ(frame.local.size(), 1u);
  EXPECT_EQ(frame.local[0].key_code, 0x30u);
  EXPECT_TRUE(replay.finished());
}

}  // namespace
}  // namespace kwal::platform

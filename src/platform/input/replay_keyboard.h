#pragma once
// Both keyboards played back from a key replay (replay_file.h): local()
// stands in for the local keyboard device and network() for the network
// keyboard client. Each counts the game's polls: the events of replay frame
// N are delivered in the N-th poll (from 0), after any left over from
// earlier frames. The text events of frame N go to the text sink at the
// local keyboard's N-th poll, before its key events.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>

#include "platform/input/key_event_buffer.h"
#include "platform/input/keyboard_device.h"
#include "platform/input/replay_file.h"
#include "platform/netkey/network_keyboard_client.h"

namespace kwal::platform {

class ReplayKeyboard {
 public:
  explicit ReplayKeyboard(ReplayScript script);
  ReplayKeyboard(const ReplayKeyboard&) = delete;
  ReplayKeyboard& operator=(const ReplayKeyboard&) = delete;

  KeyboardDevice& local() { return local_; }
  NetworkKeyboardClient& network() { return network_; }

  // Where text events go; without a sink they are dropped.
  using TextSink = std::function<void(const ReplayTextEvent&)>;
  void set_text_sink(TextSink sink) { text_sink_ = std::move(sink); }

  // Asked at each poll of the local keyboard: true when the poll comes too
  // early for the keys of its frame, which then wait for the next poll (a
  // slow machine's keys arrive several in one frame). Unset: never early.
  using EarlyPoll = std::function<bool()>;
  void set_early_poll(EarlyPoll early_poll) { early_poll_ = std::move(early_poll); }

  // True once every event of the script has been delivered to the game.
  bool finished() const;

  // A key event added while the replay plays, after every event it holds
  // (its frame not before theirs). One whose frame has already been polled
  // comes with the next poll. A program that watches the game types this
  // way and writes down what it typed.
  void AddKeyEvent(const ReplayEvent& event);
  // The frame the local keyboard's next poll delivers.
  uint32_t next_local_frame() const { return local_feed_.frame(); }

 private:
  // The script's events of one channel, released frame by frame.
  class ChannelFeed {
   public:
    ChannelFeed(const ReplayScript& script, uint8_t channel);
    // Releases the events of the next frame into the buffer.
    void NextFrame();
    bool finished() const { return released_ == total_ && buffer_.size() == 0; }
    bool has_events() const { return total_ > 0; }
    void CountAdded(const ReplayEvent& event) { total_ += event.channel == channel_ ? 1 : 0; }
    // The frame the next NextFrame releases.
    uint32_t frame() const { return frame_; }
    KeyEventBuffer& buffer() { return buffer_; }

   private:
    const ReplayScript& script_;
    uint8_t channel_;
    size_t total_ = 0;
    size_t released_ = 0;
    size_t next_event_ = 0;
    uint32_t frame_ = 0;
    // Unbounded: a replay delivers every event it holds.
    KeyEventBuffer buffer_{SIZE_MAX};
  };

  // Hands the text events up to `frame` to the sink.
  void DeliverTextEvents(uint32_t frame);

  class LocalDevice : public KeyboardDevice {
   public:
    LocalDevice(ReplayKeyboard& keyboard, ChannelFeed& feed) : keyboard_(keyboard), feed_(feed) {}
    // The replay keeps every event whatever size the game asks for.
    InputResult SetBufferSize(uint32_t) override { return kInputOk; }
    InputResult Acquire() override { return kInputOk; }
    InputResult Unacquire() override { return kInputOk; }
    InputResult GetDeviceData(KeyEventRecord* records, uint32_t* count) override;

   private:
    ReplayKeyboard& keyboard_;
    ChannelFeed& feed_;
  };

  class NetworkClient : public NetworkKeyboardClient {
   public:
    explicit NetworkClient(ChannelFeed& feed) : feed_(feed) {}
    void Start() override {}
    void End() override {}
    void SetIdentity(const NetKeyIdentity&) override {}
    void Stop() override {}
    int32_t Service() override;
    int32_t ConnectionState() override;
    int32_t GetKeyboardName(char* buffer, size_t capacity) override;
    int32_t GetBufferedKeyData(uint32_t record_size, KeyEventRecord* records, uint32_t* count,
                               uint32_t flags) override;

   private:
    ChannelFeed& feed_;
  };

  ReplayScript script_;
  ChannelFeed local_feed_;
  ChannelFeed network_feed_;
  LocalDevice local_;
  NetworkClient network_;
  TextSink text_sink_;
  EarlyPoll early_poll_;
  size_t next_text_event_ = 0;
};

}  // namespace kwal::platform

/*
 * Plays a ReplayScript through two feeds, one per keyboard channel, which walk the same event list
 * with their own position and frame. A poll moves a feed's due events into its buffer, from which
 * the game's read takes them. The local device advances its feed inside GetDeviceData, while the
 * network client advances only in Service, so Service has to run for new network events to appear.
 * Text events are handed out by the local poll.
 */
#include "platform/input/replay_keyboard.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace kwal::platform {
namespace {

// Time stamps as a 60 Hz game would see them.
uint32_t FrameTimeMs(uint32_t frame) { return static_cast<uint32_t>(uint64_t{frame} * 50 / 3); }

constexpr char kReplayKeyboardName[] = "replay";

}  // namespace

// The feeds read script_ while they are built, so it must be initialised before them; the
// parameter has been moved from by then.
ReplayKeyboard::ReplayKeyboard(ReplayScript script)
    : script_(std::move(script)),
      local_feed_(script_, 0),
      network_feed_(script_, 1),
      local_(*this, local_feed_),
      network_(network_feed_) {}

bool ReplayKeyboard::finished() const {
  return local_feed_.finished() && network_feed_.finished() && next_text_event_ == script_.text_events.size();
}

void ReplayKeyboard::AddKeyEvent(const ReplayEvent& event) {
  ReplayEvent added = event;
  // NextFrame stops at the first event of a later frame, so the list must stay in order: an event
  // for frame 40 added after one for 50 becomes 50.
  if (!script_.events.empty()) added.frame = std::max(added.frame, script_.events.back().frame);
  script_.events.push_back(added);
  local_feed_.CountAdded(added);
  network_feed_.CountAdded(added);
}

void ReplayKeyboard::DeliverTextEvents(uint32_t frame) {
  const std::vector<ReplayTextEvent>& events = script_.text_events;
  while (next_text_event_ < events.size() && events[next_text_event_].frame <= frame) {
    const ReplayTextEvent& event = events[next_text_event_++];
    // Without a sink the event is still used up, so finished() can become true.
    if (text_sink_) text_sink_(event);
  }
}

ReplayKeyboard::ChannelFeed::ChannelFeed(const ReplayScript& script, uint8_t channel)
    : script_(script), channel_(channel) {
  for (const ReplayEvent& event : script_.events) {
    total_ += event.channel == channel_ ? 1 : 0;
  }
}

void ReplayKeyboard::ChannelFeed::NextFrame() {
  const std::vector<ReplayEvent>& events = script_.events;
  while (next_event_ < events.size() && events[next_event_].frame <= frame_) {
    const ReplayEvent& event = events[next_event_++];
    if (event.channel == channel_) {
      // Stamped with the frame of the poll, not the event's own: frame 3 gives 50 ms.
      buffer_.Push(event.key_code, event.down, FrameTimeMs(frame_));
      ++released_;
    }
  }
  ++frame_;
}

InputResult ReplayKeyboard::LocalDevice::GetDeviceData(KeyEventRecord* records, uint32_t* count) {
  // Must come before NextFrame, which moves the feed on to the next frame.
  keyboard_.DeliverTextEvents(feed_.frame());
  feed_.NextFrame();
  // An early poll reports no events, but the frame has advanced and its events stay buffered for a
  // later read.
  if (keyboard_.early_poll_ && keyboard_.early_poll_()) {
    if (count == nullptr) return kInputInvalidParam;
    *count = 0;
    return kInputOk;
  }
  return feed_.buffer().Take(records, count);
}

int32_t ReplayKeyboard::NetworkClient::Service() {
  feed_.NextFrame();
  return 0;
}

int32_t ReplayKeyboard::NetworkClient::ConnectionState() { return feed_.has_events() ? kNetKeyConnected : 0; }

int32_t ReplayKeyboard::NetworkClient::GetKeyboardName(char* buffer, size_t capacity) {
  // The size includes the closing zero, so "replay" needs 7 bytes.
  if (buffer == nullptr || capacity < sizeof(kReplayKeyboardName) || !feed_.has_events()) {
    return 0;
  }
  std::memcpy(buffer, kReplayKeyboardName, sizeof(kReplayKeyboardName));
  return 1;
}

int32_t ReplayKeyboard::NetworkClient::GetBufferedKeyData(uint32_t record_size, KeyEventRecord* records,
                                                          uint32_t* count, uint32_t flags) {
  if (record_size != kNetKeyRecordSize || count == nullptr || flags != 0) {
    return kInputInvalidParam;
  }
  return feed_.buffer().Take(records, count);
}

}  // namespace kwal::platform

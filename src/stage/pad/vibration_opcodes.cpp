// The event script's vibration opcodes: the endless vibration of both
// players' pads on and off, timed vibrations for one or both players, and
// every slot cleared.
#include "stage/event/event_handlers.h"
#include "stage/event/event_interpreter.h"
#include "stage/pad/pad_vibration.h"

namespace kwal {
namespace {

constexpr std::int32_t kVibrationOff = 103;
constexpr int kBothPlayers = 2;

void Request(const EventRecord& record) {
  const std::int32_t mode = record.Word(1);
  const std::int32_t sub_mode = record.Word(2);
  if (mode == 0) {
    if (sub_mode == 0) StopPadVibrationAll();
    if (sub_mode == 1) StartPadVibrationAll(ReadEventFloat(record.Word(3)));
  } else if (mode >= 2) {
    const std::int32_t frames = record.Word(3);
    const float strength = ReadEventFloat(record.Word(4));
    if (sub_mode == kBothPlayers) {
      AddTimedVibrationBoth(frames, strength);
    } else if (sub_mode == 0 || sub_mode == 1) {
      AddPlayerTimedVibrationSame(sub_mode, frames, strength);
    }
  }
}

}  // namespace

void EventVibration(const EventRecord& record) {
  if (record.opcode == kVibrationOff) {
    ClearAllPadVibration();
  } else {
    Request(record);
  }
  AdvanceEventScript(record);
}

}  // namespace kwal

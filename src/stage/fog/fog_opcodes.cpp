// The event script's fog opcodes: set the fog at once, start a change by a
// step or over a number of frames, or stop a change where it is.
#include <cmath>
#include <cstring>

#include "stage/event/event_handlers.h"
#include "stage/event/event_interpreter.h"
#include "stage/fog/fog_control.h"

namespace kwal {
namespace {

constexpr std::int32_t kSetFog = 22;
constexpr std::int32_t kChangeFog = 23;
constexpr std::int32_t kChangeFogOver = 24;

// Kinds 0 to 4 are the FogChannel values themselves. These two lie beyond them and must not be
// used as a channel index.
constexpr int kAllColours = 5;
constexpr int kWholeBlock = 6;

// The fog block of kind 6: red, green, blue, a reserved byte, then the start
// and end distances.
struct FogBlock {
  // Stays false when fewer than 12 bytes could be read; callers then leave the fog as it is.
  bool ok = false;
  float values[kFogChannelCount] = {};
};

FogBlock ReadFogBlock(std::int32_t offset) {
  FogBlock block;
  const std::span<const std::uint8_t> bytes = ReadEventBlock(offset, 12);
  if (bytes.size() < 12) return block;
  float start = 0.0f;
  float end = 0.0f;
  // Copied bytewise because the block need not be aligned for a float.
  std::memcpy(&start, bytes.data() + 4, 4);
  std::memcpy(&end, bytes.data() + 8, 4);
  block.values[kFogStart] = start;
  block.values[kFogEnd] = end;
  for (int i = 0; i < 3; ++i) block.values[kFogRed + i] = static_cast<float>(bytes[static_cast<std::size_t>(i)]);
  block.ok = true;
  return block;
}

// A fog field and its animator's current set together.
void SetChannel(int channel, float value) {
  FogRecord& fog = GetFog();
  switch (channel) {
    case kFogStart: fog.start = value; break;
    case kFogEnd: fog.end = value; break;
    case kFogRed: fog.red = static_cast<std::int32_t>(value); break;
    case kFogGreen: fog.green = static_cast<std::int32_t>(value); break;
    default: fog.blue = static_cast<std::int32_t>(value); break;
  }
  // An animator still active on this channel writes its own current value at the next step, so
  // without this line the value just set would be lost. It is not stopped: it goes on from here
  // towards its target.
  GetFogAnimators()[static_cast<std::size_t>(channel)].current = value;
}

// Word 1 picks the channel or group and the words from 2 on carry the value. Distances go through
// ReadEventFloat, while colours are plain integers in the record.
void SetFogRecord(const EventRecord& record) {
  const std::int32_t kind = record.Word(1);
  switch (kind) {
    case kFogStart:
    case kFogEnd:
      SetChannel(kind, ReadEventFloat(record.Word(2)));
      break;
    // If an animator is running on this colour, its next step overwrites the value set here.
    case kFogRed:
    case kFogGreen:
    case kFogBlue:
      // Only the field: the animator's current is not touched.
      if (kind == kFogRed) GetFog().red = record.Word(2);
      if (kind == kFogGreen) GetFog().green = record.Word(2);
      if (kind == kFogBlue) GetFog().blue = record.Word(2);
      break;
    case kAllColours:
      // Words 2, 3 and 4 hold red, green and blue separately.
      for (int i = 0; i < 3; ++i) SetChannel(kFogRed + i, static_cast<float>(record.Word(2 + i)));
      break;
    case kWholeBlock: {
      const FogBlock block = ReadFogBlock(record.Word(2));
      if (!block.ok) return;
      for (int channel = 0; channel < kFogChannelCount; ++channel) SetChannel(channel, block.values[channel]);
      break;
    }
    default:
      break;
  }
}

// Word 2 is the target and word 3 the step, which is a float for every kind. For all colours the
// one target is shared by red, green and blue, so they head for a grey. The whole-block kind does
// nothing here.
void ChangeFogRecord(const EventRecord& record) {
  const std::int32_t kind = record.Word(1);
  const std::int32_t a = record.Word(2);
  if (kind == kFogStart || kind == kFogEnd) {
    StartFogAnimator(kind, ReadEventFloat(a), ReadEventFloat(record.Word(3)));
  } else if (kind >= kFogRed && kind <= kFogBlue) {
    StartFogAnimator(kind, static_cast<float>(a), ReadEventFloat(record.Word(3)));
  } else if (kind == kAllColours) {
    const float step = ReadEventFloat(record.Word(3));
    for (int i = 0; i < 3; ++i) StartFogAnimator(kFogRed + i, static_cast<float>(a), step);
  }
}

// The step that covers the distance in `frames` frames; 0 frames leave it at
// 0, so that animator never arrives.
void StartOver(int channel, float target, std::int32_t frames) {
  // Started first because this loads the animator's current value from the fog field, and the
  // distance below is measured from it.
  StartFogAnimator(channel, target, 0.0f);
  FogAnimator& animator = GetFogAnimators()[static_cast<std::size_t>(channel)];
  // The distance is taken without sign, as StepFogAnimators chooses the direction. Red from 200 to
  // 80 over 60 frames gives a step of 2.
  if (frames != 0) animator.step = std::fabs(target - animator.current) / static_cast<float>(frames);
}

void ChangeFogOverRecord(const EventRecord& record) {
  const std::int32_t kind = record.Word(1);
  const std::int32_t a = record.Word(2);
  const std::int32_t frames = record.Word(3);
  if (kind == kFogStart || kind == kFogEnd) {
    StartOver(kind, ReadEventFloat(a), frames);
  } else if (kind >= kFogRed && kind <= kFogBlue) {
    StartOver(kind, static_cast<float>(a), frames);
  } else if (kind == kAllColours) {
    for (int i = 0; i < 3; ++i) StartOver(kFogRed + i, static_cast<float>(a), frames);
  } else if (kind == kWholeBlock) {
    const FogBlock block = ReadFogBlock(a);
    if (!block.ok) return;
    // Each channel gets its own step for the same number of frames, so all five are due to arrive
    // together.
    for (int channel = 0; channel < kFogChannelCount; ++channel) StartOver(channel, block.values[channel], frames);
  }
}

// Only the active flag is dropped, so the fog field keeps the value of the last step. The
// whole-block kind stops nothing.
void FixFogRecord(const EventRecord& record) {
  const std::int32_t kind = record.Word(1);
  auto& animators = GetFogAnimators();
  if (kind >= kFogStart && kind <= kFogBlue) animators[static_cast<std::size_t>(kind)].active = 0;
  if (kind == kAllColours) {
    for (int i = kFogRed; i <= kFogBlue; ++i) animators[static_cast<std::size_t>(i)].active = 0;
  }
}

}  // namespace

// Any opcode other than the three named ones stops a change. The script advances in every case,
// also after an unknown kind or an unreadable block, and never waits for a change to finish.
void EventFog(const EventRecord& record) {
  switch (record.opcode) {
    case kSetFog: SetFogRecord(record); break;
    case kChangeFog: ChangeFogRecord(record); break;
    case kChangeFogOver: ChangeFogOverRecord(record); break;
    default: FixFogRecord(record); break;
  }
  AdvanceEventScript(record);
}

}  // namespace kwal

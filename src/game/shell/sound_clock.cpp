/*
 * Chooses, for runs that follow the frames, which function opens the sound output and whether the
 * ADX server runs on calls alone. The constructor sets both and the destructor undoes both;
 * otherwise neither touches anything.
 */
#include "game/shell/sound_clock.h"

#include <cstdint>
#include <memory>

#include "app/sound/sound_manager.h"
#include "engine/frame_pacer.h"
#include "platform/adx_kit_calls.h"
#include "platform/audio_device.h"
#include "platform/log.h"

namespace kwal {
namespace {

std::unique_ptr<platform::SoundDevice> OpenSilentFrameClockedOutput() {
  constexpr std::uint32_t kRate = platform::SoundDevice::kDefaultPrimaryFormat.samples_per_second;
  platform::LogInfo("sound output: none, %u Hz mixed by the game's frames", kRate);
  return platform::SoundDevice::CreateFrameClocked(kRate, FramePacer::kTargetRate);
}

std::unique_ptr<platform::SoundDevice> OpenHeardFrameClockedOutput() {
  return platform::SoundDevice::OpenFrameClocked(FramePacer::kTargetRate);
}

}  // namespace

SoundClockChoice::SoundClockChoice(bool follow_frames, bool heard) : follow_frames_(follow_frames) {
  if (!follow_frames_) return;
  SetSoundOutputOpener(heard ? &OpenHeardFrameClockedOutput : &OpenSilentFrameClockedOutput);
  platform::SetAdxServerOnCallsOnly(true);
}

SoundClockChoice::~SoundClockChoice() {
  if (!follow_frames_) return;
  // Null and false go back in, not values saved earlier, so the lifetimes of two frame-following
  // objects must not overlap.
  SetSoundOutputOpener(nullptr);
  platform::SetAdxServerOnCallsOnly(false);
}

}  // namespace kwal

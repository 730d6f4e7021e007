#include "platform/audio_device.h"

#include <SDL.h>

#include "platform/audio_mixer.h"
#include "platform/log.h"

namespace kwal::platform {
namespace {

void MixCallback(void* user_data, Uint8* stream, int length) {
  auto* mixer = static_cast<AudioMixer*>(user_data);
  const std::size_t samples = static_cast<std::size_t>(length) / sizeof(std::int16_t);
  mixer->Mix(std::span<std::int16_t>(reinterpret_cast<std::int16_t*>(stream), samples));
}

// Small enough that a sound starts within a frame or two of Play.
constexpr Uint16 kOutputFramesPerCallback = 512;

}  // namespace

SoundDevice::SoundDevice(std::shared_ptr<AudioMixer> mixer, bool offline)
    : mixer_(std::move(mixer)), offline_(offline) {}

SoundDevice::~SoundDevice() {
  if (sdl_device_ != 0) {
    SDL_CloseAudioDevice(sdl_device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

std::unique_ptr<SoundDevice> SoundDevice::Open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    LogWarning("no sound: the audio system did not start: %s", SDL_GetError());
    return nullptr;
  }
  auto mixer = std::make_shared<AudioMixer>(kDefaultPrimaryFormat.samples_per_second);
  SDL_AudioSpec wanted{};
  wanted.freq = static_cast<int>(kDefaultPrimaryFormat.samples_per_second);
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 2;
  wanted.samples = kOutputFramesPerCallback;
  wanted.callback = MixCallback;
  wanted.userdata = mixer.get();
  SDL_AudioSpec obtained{};
  // The mixer resamples every voice to the output's rate anyway, so the
  // output may keep its own rate rather than have SDL convert a 22,050 Hz
  // mix. Sample format and channel count are converted by SDL when needed.
  const SDL_AudioDeviceID id =
      SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (id == 0 || obtained.freq <= 0) {
    LogWarning("no sound: no audio output could be opened: %s", SDL_GetError());
    if (id != 0) SDL_CloseAudioDevice(id);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  // The device opens paused: the rate is set before the callback first runs.
  mixer->set_output_rate(static_cast<std::uint32_t>(obtained.freq));
  std::unique_ptr<SoundDevice> device(new SoundDevice(std::move(mixer), false));
  device->sdl_device_ = id;
  LogInfo("sound output: %s, %d Hz", SDL_GetCurrentAudioDriver(), obtained.freq);
  SDL_PauseAudioDevice(id, 0);
  return device;
}

std::unique_ptr<SoundDevice> SoundDevice::CreateOffline(std::uint32_t output_rate) {
  if (output_rate == 0) return nullptr;
  return std::unique_ptr<SoundDevice>(new SoundDevice(std::make_shared<AudioMixer>(output_rate), true));
}

std::unique_ptr<SoundDevice> SoundDevice::CreateNull() {
  return std::unique_ptr<SoundDevice>(new SoundDevice(nullptr, false));
}

bool SoundDevice::SetCooperativeLevel(std::int32_t level) { return true; }

std::unique_ptr<SoundBuffer> SoundDevice::CreateSoundBuffer(const SoundBufferDesc& desc) {
  const bool primary = (desc.flags & kSoundBufferPrimary) != 0;
  if (primary) {
    const SoundBuffer::Kind kind = mixer_ ? SoundBuffer::Kind::kPrimary : SoundBuffer::Kind::kNull;
    return std::unique_ptr<SoundBuffer>(new SoundBuffer(kind, desc.flags, primary_format(), 0, mixer_));
  }
  if (!IsPlayablePcmFormat(desc.format) || desc.buffer_bytes < kSoundBufferBytesMin ||
      desc.buffer_bytes > kSoundBufferBytesMax || desc.buffer_bytes < desc.format.block_align) {
    return nullptr;
  }
  const SoundBuffer::Kind kind = mixer_ ? SoundBuffer::Kind::kSecondary : SoundBuffer::Kind::kNull;
  return std::unique_ptr<SoundBuffer>(
      new SoundBuffer(kind, desc.flags, desc.format, desc.buffer_bytes, mixer_));
}

WaveFormat SoundDevice::primary_format() const {
  if (!mixer_) return kDefaultPrimaryFormat;
  std::lock_guard lock(mixer_->mutex());
  return mixer_->primary_format();
}

std::uint32_t SoundDevice::output_rate() const {
  return mixer_ ? mixer_->output_rate() : kDefaultPrimaryFormat.samples_per_second;
}

std::vector<std::int16_t> SoundDevice::Mix(std::size_t frames) {
  if (!offline_) return {};
  std::vector<std::int16_t> out(frames * 2);
  mixer_->Mix(out);
  return out;
}

}  // namespace kwal::platform

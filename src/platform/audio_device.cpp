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

// A frame-clocked device's output is fed a frame at a time: when the game
// runs ahead of the output (an unpaced replay), mixes beyond this much
// waiting sound are dropped rather than heard ever later.
constexpr double kMostQueuedSeconds = 0.25;

// The default output in 16-bit stereo, started paused: pulled through
// `callback`, or fed with SDL_QueueAudio when it is null. Its rate in
// `rate`; 0 when none opens (logged).
std::uint32_t OpenSdlOutput(SDL_AudioCallback callback, void* user_data, std::uint32_t* rate) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    LogWarning("no sound: the audio system did not start: %s", SDL_GetError());
    return 0;
  }
  SDL_AudioSpec wanted{};
  wanted.freq = static_cast<int>(SoundDevice::kDefaultPrimaryFormat.samples_per_second);
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 2;
  wanted.samples = kOutputFramesPerCallback;
  wanted.callback = callback;
  wanted.userdata = user_data;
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
    return 0;
  }
  *rate = static_cast<std::uint32_t>(obtained.freq);
  LogInfo("sound output: %s, %d Hz%s", SDL_GetCurrentAudioDriver(), obtained.freq,
          callback == nullptr ? ", fed by the game's frames" : "");
  return id;
}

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
  auto mixer = std::make_shared<AudioMixer>(kDefaultPrimaryFormat.samples_per_second);
  std::uint32_t rate = 0;
  const std::uint32_t id = OpenSdlOutput(MixCallback, mixer.get(), &rate);
  if (id == 0) return nullptr;
  // The device opens paused: the rate is set before the callback first runs.
  mixer->set_output_rate(rate);
  std::unique_ptr<SoundDevice> device(new SoundDevice(std::move(mixer), false));
  device->sdl_device_ = id;
  SDL_PauseAudioDevice(id, 0);
  return device;
}

std::unique_ptr<SoundDevice> SoundDevice::OpenFrameClocked(std::uint32_t frames_per_second) {
  if (frames_per_second == 0) return nullptr;
  std::uint32_t rate = 0;
  const std::uint32_t id = OpenSdlOutput(nullptr, nullptr, &rate);
  if (id == 0) return nullptr;
  std::unique_ptr<SoundDevice> device = CreateFrameClocked(rate, frames_per_second);
  device->sdl_device_ = id;
  device->sdl_queued_ = true;
  SDL_PauseAudioDevice(id, 0);
  return device;
}

std::unique_ptr<SoundDevice> SoundDevice::CreateOffline(std::uint32_t output_rate) {
  if (output_rate == 0) return nullptr;
  return std::unique_ptr<SoundDevice>(new SoundDevice(std::make_shared<AudioMixer>(output_rate), true));
}

std::unique_ptr<SoundDevice> SoundDevice::CreateFrameClocked(std::uint32_t output_rate,
                                                            std::uint32_t frames_per_second) {
  if (output_rate == 0 || frames_per_second == 0) return nullptr;
  std::unique_ptr<SoundDevice> device(new SoundDevice(std::make_shared<AudioMixer>(output_rate), false));
  device->frames_per_second_ = frames_per_second;
  return device;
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

void SoundDevice::StepFrame() {
  if (frames_per_second_ == 0) return;
  const std::uint64_t rate = mixer_->output_rate();
  ++clocked_steps_;
  const std::uint64_t due = clocked_steps_ * rate / frames_per_second_;
  const std::size_t frames = static_cast<std::size_t>(due - clocked_output_frames_);
  clocked_output_frames_ = due;
  step_mix_.resize(frames * 2);
  mixer_->Mix(step_mix_);
  if (sdl_queued_) QueueForOutput(step_mix_);
}

void SoundDevice::QueueForOutput(const std::vector<std::int16_t>& mix) {
  const double queued_seconds = static_cast<double>(SDL_GetQueuedAudioSize(sdl_device_)) /
                                (sizeof(std::int16_t) * 2 * mixer_->output_rate());
  if (queued_seconds > kMostQueuedSeconds) return;
  // A refused queue only loses this frame's sound; the clock has moved on.
  static_cast<void>(SDL_QueueAudio(sdl_device_, mix.data(), static_cast<Uint32>(mix.size() * sizeof(mix[0]))));
}

}  // namespace kwal::platform

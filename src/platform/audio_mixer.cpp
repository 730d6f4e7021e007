/*
 * Sums the playing voices into a float buffer and turns the sum into 16-bit stereo. Mix clears the
 * buffer under the mutex, then MixVoice picks the MixFrames instance for each voice's sample
 * layout, which adds the voice's output and advances or stops it. Voices are held as bare
 * pointers, so one must be removed before it is destroyed.
 */
#include "platform/audio_mixer.h"

#include <algorithm>
#include <cmath>

namespace kwal::platform {
namespace {

struct StereoSample {
  float left;
  float right;
};

template <int kBits, int kChannels>
StereoSample ReadFrame(const std::uint8_t* data, std::uint32_t frame) {
  constexpr int kBlock = kBits / 8 * kChannels;
  const std::uint8_t* p = data + static_cast<std::size_t>(frame) * kBlock;
  float channel[kChannels];
  for (int c = 0; c < kChannels; ++c) {
    if constexpr (kBits == 8) {
      // 8-bit samples are unsigned around 128: 0 reads as -1.0, 128 as 0 and 255 as 127/128.
      channel[c] = (static_cast<int>(p[c]) - 128) / 128.0f;
    } else {
      const auto value = static_cast<std::int16_t>(p[2 * c] | (p[2 * c + 1] << 8));
      channel[c] = value / 32768.0f;
    }
  }
  if constexpr (kChannels == 1) {
    return {channel[0], channel[0]};
  } else {
    return {channel[0], channel[1]};
  }
}

// Steps through the voice at its own rate with linear interpolation, so that
// a voice at the output rate is copied sample for sample.
template <int kBits, int kChannels>
void MixFrames(AudioVoice& voice, float* out, std::size_t frames, double step) {
  const std::uint32_t frame_count = voice.FrameCount();
  const std::uint8_t* data = voice.data.data();
  double position = voice.position;
  for (std::size_t n = 0; n < frames; ++n) {
    const auto index = static_cast<std::uint32_t>(position);
    const auto fraction = static_cast<float>(position - index);
    StereoSample sample = ReadFrame<kBits, kChannels>(data, index);
    if (fraction != 0.0f) {
      std::uint32_t next = index + 1;
      // Past the last frame a looping voice blends towards frame 0 and a one-shot holds its last
      // frame: in a 4-frame buffer, position 3.5 blends frame 3 with frame 0 or with itself.
      if (next >= frame_count) next = voice.looping ? 0 : index;
      const StereoSample following = ReadFrame<kBits, kChannels>(data, next);
      sample.left += (following.left - sample.left) * fraction;
      sample.right += (following.right - sample.right) * fraction;
    }
    out[2 * n] += sample.left * voice.gains.left;
    out[2 * n + 1] += sample.right * voice.gains.right;
    position += step;
    if (position >= frame_count) {
      if (!voice.looping) {
        // A one-shot buffer that ran out stops and rewinds, so a later Play
        // starts it from the beginning again.
        voice.playing = false;
        position = 0.0;
        break;
      }
      // The remainder keeps the fraction across the loop and copes with steps longer than the
      // buffer: 10.5 in 4 frames becomes 2.5.
      position = std::fmod(position, static_cast<double>(frame_count));
    }
  }
  voice.position = position;
}

std::int16_t ToSample(float value) {
  // +1.0 scales to 32768, one past the 16-bit range, and summed voices can go further, hence the
  // clamp before the cast.
  const float scaled = std::nearbyint(value * 32768.0f);
  return static_cast<std::int16_t>(std::clamp(scaled, -32768.0f, 32767.0f));
}

}  // namespace

void AudioMixer::AddVoice(AudioVoice* voice) { voices_.push_back(voice); }

void AudioMixer::RemoveVoice(AudioVoice* voice) {
  voices_.erase(std::remove(voices_.begin(), voices_.end(), voice), voices_.end());
}

void AudioMixer::Mix(std::span<std::int16_t> out) {
  const std::size_t frames = out.size() / 2;
  std::lock_guard lock(mutex_);
  accumulator_.assign(frames * 2, 0.0f);
  for (AudioVoice* voice : voices_) {
    if (voice->playing) MixVoice(*voice, frames);
  }
  for (std::size_t i = 0; i < frames * 2; ++i) out[i] = ToSample(accumulator_[i]);
}

void AudioMixer::MixVoice(AudioVoice& voice, std::size_t frames) {
  // MixFrames reads a frame before it checks the length, so an empty buffer must stop here.
  if (voice.FrameCount() == 0) {
    voice.playing = false;
    return;
  }
  // Buffer frames per output frame: 44100 Hz into 22050 Hz steps by 2.0, 11025 Hz by 0.5.
  const double step = static_cast<double>(voice.frequency) / output_rate_;
  float* out = accumulator_.data();
  const bool stereo = voice.format.channels == 2;
  if (voice.format.bits_per_sample == 8) {
    stereo ? MixFrames<8, 2>(voice, out, frames, step) : MixFrames<8, 1>(voice, out, frames, step);
  } else {
    stereo ? MixFrames<16, 2>(voice, out, frames, step) : MixFrames<16, 1>(voice, out, frames, step);
  }
}

}  // namespace kwal::platform

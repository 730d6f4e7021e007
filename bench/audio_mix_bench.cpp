// Mixing one second of output with 16 voices playing: effects of different
// formats at different volumes, pans and rates, as a busy stage has them.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/audio_device.h"

namespace {

using kwal::platform::SoundBuffer;
using kwal::platform::SoundDevice;

// Every setting comes from the index v, so each run mixes the same set of voices. The caller owns
// the returned buffers and keeps them while it mixes.
std::vector<std::unique_ptr<SoundBuffer>> StartVoices(SoundDevice& device, int count) {
  std::vector<std::unique_ptr<SoundBuffer>> voices;
  for (int v = 0; v < count; ++v) {
    const std::uint16_t channels = (v % 3 == 0) ? 2 : 1;
    // Voices 3, 7, 11 and 15 get 8 bits. They are all odd, so 8-bit sound here is always at 44100;
    // voices 3 and 15 are stereo as well.
    const std::uint16_t bits = (v % 4 == 3) ? 8 : 16;
    const std::uint32_t rate = (v % 2 == 0) ? 22050 : 44100;
    kwal::platform::SoundBufferDesc desc;
    desc.flags = kwal::platform::kSoundBufferCtrlVolume | kwal::platform::kSoundBufferCtrlPan |
                 kwal::platform::kSoundBufferCtrlFrequency;
    desc.format = kwal::platform::MakePcmFormat(channels, rate, bits);
    desc.buffer_bytes = rate / 2 * desc.format.block_align;  // half a second, looped
    std::unique_ptr<SoundBuffer> buffer = device.CreateSoundBuffer(desc);
    std::vector<std::uint8_t> bytes(desc.buffer_bytes);
    // 37 is odd, so the bytes run through all 256 values before repeating, and v shifts the
    // pattern from voice to voice.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 37 + v);
    (void)buffer->Write(0, bytes);
    buffer->SetVolume(-100 * v);
    // The pan runs evenly from -3000 for voice 0 to 3000 for voice 15; no voice sits at exactly 0.
    buffer->SetPan(-3000 + 400 * v);
    // Voices 4, 9 and 14 play at three quarters of their own rate: 16537, 33075 and 16537.
    if (v % 5 == 4) buffer->SetFrequency(rate * 3 / 4);
    // The loop matters: half a second of data would run out before one second is mixed.
    buffer->Play(kwal::platform::kSoundPlayLooping);
    voices.push_back(std::move(buffer));
  }
  return voices;
}

void BM_MixOneSecondOf16Voices(benchmark::State& state) {
  const auto output_rate = static_cast<std::uint32_t>(state.range(0));
  std::unique_ptr<SoundDevice> device = SoundDevice::CreateOffline(output_rate);
  // Declared after the device, so the buffers are destroyed before it.
  const std::vector<std::unique_ptr<SoundBuffer>> voices = StartVoices(*device, 16);
  for (auto _ : state) {
    // In callback-sized pieces, as the output pulls it.
    for (std::uint32_t done = 0; done < output_rate; done += 512) {
      // The last piece is a whole one too: 44 calls at 22050, 94 at 48000.
      benchmark::DoNotOptimize(device->Mix(512));
    }
  }
  state.SetItemsProcessed(state.iterations() * output_rate);
}
BENCHMARK(BM_MixOneSecondOf16Voices)->Arg(22050)->Arg(48000)->Unit(benchmark::kMicrosecond);

}  // namespace

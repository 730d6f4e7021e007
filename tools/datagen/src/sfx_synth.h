#pragma once
// Synthesised sound effects: short tones, chirps and noise bursts, mono
// 16-bit at 22,050 Hz, written as RIFF WAVE under the names the effect tables
// will use ("media\\se_key.aif"; RIFF content whatever the extension says).

#include <cstdint>
#include <string>
#include <vector>

namespace kwal::datagen {

inline constexpr std::uint32_t kEffectSampleRate = 22050;

struct SynthesisedEffect {
  std::string name;  // spelled the game's way
  std::vector<std::int16_t> samples;
};

std::vector<SynthesisedEffect> SynthesiseEffects();

}  // namespace kwal::datagen

#pragma once
// Synthesised music and a voice line for the ADX streams. Each tune is an
// intro bar followed by a two-bar section that loops; notes that ring past the
// loop's end are folded back onto its start, so the loop has no seam.

#include <cstdint>
#include <vector>

namespace kwal::datagen {

inline constexpr std::uint32_t kMusicSampleRate = 22050;
inline constexpr int kMusicTuneCount = 4;

struct SynthesisedMusic {
  std::vector<std::int16_t> samples;  // stereo, interleaved
  std::uint32_t loop_start = 0;       // in sample frames
  std::uint32_t loop_end = 0;
};

// Tune 0 .. kMusicTuneCount - 1.
SynthesisedMusic SynthesiseMusic(int tune);

// A short spoken-sounding phrase (a buzz through vowel formants), mono at
// kMusicSampleRate.
std::vector<std::int16_t> SynthesiseVoiceLine();

// A voice line that is only a tone: `notes` rising steps from `pitch_hz`,
// each a tenth of a second, mono at kMusicSampleRate. No notes: a moment of
// silence.
std::vector<std::int16_t> SynthesiseVoiceTone(double pitch_hz, int notes);

}  // namespace kwal::datagen

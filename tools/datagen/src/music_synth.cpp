#include "music_synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace kwal::datagen {
namespace {

constexpr int kRest = -99;

struct Tune {
  int beats_per_minute;
  int root_note;               // MIDI note number of the key's tonic
  std::array<int, 7> scale;    // semitones above the tonic
  std::array<int, 4> chords;   // scale degree of each half bar of the loop
  std::array<int, 16> melody;  // scale degrees, in eighths over the loop
};

constexpr std::array<int, 7> kMajor = {0, 2, 4, 5, 7, 9, 11};
constexpr std::array<int, 7> kMinor = {0, 2, 3, 5, 7, 8, 10};

constexpr Tune kTunes[kMusicTuneCount] = {
    {132, 60, kMajor, {0, 4, 5, 3}, {4, 4, 5, 4, 2, kRest, 0, 2, 3, 3, 4, 3, 1, kRest, 4, kRest}},
    {100, 57, kMinor, {0, 5, 3, 4}, {0, 2, 4, 7, 6, kRest, 4, kRest, 5, 4, 2, 4, 1, kRest, kRest, kRest}},
    {150, 62, kMinor, {0, 0, 5, 4}, {7, kRest, 7, 6, 4, 6, 7, 9, 8, kRest, 6, 4, 5, 4, 3, 1}},
    {120, 65, kMajor, {0, 3, 4, 0}, {2, 4, 7, 4, 2, 4, 7, 9, 8, 7, 5, 3, 4, kRest, 2, kRest}},
};

double NoteHz(int midi_note) { return 440.0 * std::pow(2.0, (midi_note - 69) / 12.0); }

int ScaleNote(const Tune& tune, int degree) {
  const int octave = degree >= 0 ? degree / 7 : (degree - 6) / 7;
  return tune.root_note + 12 * octave + tune.scale[static_cast<std::size_t>(degree - 7 * octave)];
}

enum class Voice { kBass, kPad, kLead, kHat };

class Mix {
 public:
  Mix(std::uint32_t frames, std::uint32_t loop_start)
      : left_(frames), right_(frames), loop_start_(loop_start) {}

  // Adds one note; samples past the end wrap onto the loop's start.
  void Note(Voice voice, std::uint32_t start, std::uint32_t length, double hz) {
    double pan_left = 1.0;
    double pan_right = 1.0;
    double level = 0.0;
    double decay = 0.0;
    switch (voice) {
      case Voice::kBass:
        level = 0.35;
        decay = 3.0;
        break;
      case Voice::kPad:
        level = 0.12;
        decay = 0.8;
        pan_right = 0.7;
        break;
      case Voice::kLead:
        level = 0.28;
        decay = 4.0;
        pan_left = 0.75;
        break;
      case Voice::kHat:
        level = 0.10;
        decay = 60.0;
        break;
    }
    const std::uint32_t loop_frames = static_cast<std::uint32_t>(left_.size()) - loop_start_;
    double phase = 0.0;
    for (std::uint32_t i = 0; i < length; ++i) {
      std::uint32_t at = start + i;
      if (at >= left_.size())
        at = loop_start_ + (at - static_cast<std::uint32_t>(left_.size())) % loop_frames;
      const double t = static_cast<double>(i) / kMusicSampleRate;
      phase += 2.0 * std::numbers::pi * hz / kMusicSampleRate;
      double wave = 0.0;
      switch (voice) {
        case Voice::kBass:
          wave = 2.0 / std::numbers::pi * std::asin(std::sin(phase));
          break;
        case Voice::kPad:
          wave = std::sin(phase) + 0.3 * std::sin(2.0 * phase);
          break;
        case Voice::kLead:
          wave = std::sin(phase) + 0.25 * std::sin(3.0 * phase);
          break;
        case Voice::kHat:
          noise_ = noise_ * 1103515245u + 12345u;
          wave = static_cast<double>((noise_ >> 16) & 0x7FFF) / 16384.0 - 1.0;
          break;
      }
      const double fade = std::min({1.0, i / 40.0, (length - i) / 200.0});
      const double value = wave * level * std::exp(-decay * t) * fade;
      left_[at] += value * pan_left;
      right_[at] += value * pan_right;
    }
  }

  std::vector<std::int16_t> Finish() const {
    double peak = 1e-9;
    for (std::size_t i = 0; i < left_.size(); ++i)
      peak = std::max({peak, std::abs(left_[i]), std::abs(right_[i])});
    const double gain = 0.8 * 32767.0 / peak;
    std::vector<std::int16_t> out;
    out.reserve(left_.size() * 2);
    for (std::size_t i = 0; i < left_.size(); ++i) {
      out.push_back(static_cast<std::int16_t>(std::lround(left_[i] * gain)));
      out.push_back(static_cast<std::int16_t>(std::lround(right_[i] * gain)));
    }
    return out;
  }

 private:
  std::vector<double> left_;
  std::vector<double> right_;
  std::uint32_t loop_start_;
  std::uint32_t noise_ = 7;
};

}  // namespace

SynthesisedMusic SynthesiseMusic(int tune_index) {
  const Tune& tune = kTunes[std::clamp(tune_index, 0, kMusicTuneCount - 1)];
  const std::uint32_t beat = kMusicSampleRate * 60 / static_cast<std::uint32_t>(tune.beats_per_minute);
  const std::uint32_t eighth = beat / 2;
  const std::uint32_t bar = beat * 4;
  SynthesisedMusic music;
  music.loop_start = bar;
  music.loop_end = bar * 3;
  Mix mix(music.loop_end, music.loop_start);

  // Intro: the tonic chord, arpeggiated over one bar.
  for (std::uint32_t n = 0; n < 8; ++n) {
    mix.Note(Voice::kLead, n * eighth, eighth, NoteHz(ScaleNote(tune, static_cast<int>(n % 4) * 2)));
  }
  mix.Note(Voice::kBass, 0, bar, NoteHz(ScaleNote(tune, 0) - 12));

  // The loop: bass on every beat, a pad per half bar, the melody in eighths,
  // hats on the off-beats.
  for (std::uint32_t half = 0; half < 4; ++half) {
    const std::uint32_t start = bar + half * beat * 2;
    const int chord = tune.chords[half];
    mix.Note(Voice::kPad, start, beat * 2, NoteHz(ScaleNote(tune, chord + 2)));
    mix.Note(Voice::kPad, start, beat * 2, NoteHz(ScaleNote(tune, chord + 4)));
    for (std::uint32_t b = 0; b < 2; ++b) {
      mix.Note(Voice::kBass, start + b * beat, beat, NoteHz(ScaleNote(tune, chord) - 12));
      mix.Note(Voice::kHat, start + b * beat + eighth, eighth / 2, 0.0);
    }
  }
  for (std::uint32_t n = 0; n < 16; ++n) {
    if (tune.melody[n] == kRest) continue;
    mix.Note(Voice::kLead, bar + n * eighth, eighth * 2, NoteHz(ScaleNote(tune, tune.melody[n]) + 12));
  }
  music.samples = mix.Finish();
  return music;
}

std::vector<std::int16_t> SynthesiseVoiceLine() {
  struct Syllable {
    double first_formant;
    double second_formant;
    double pitch_hz;
  };
  // "a", "i", "u", "e", "o" with a falling phrase pitch.
  constexpr Syllable kSyllables[] = {
      {800, 1200, 190}, {300, 2300, 180}, {350, 1300, 170}, {500, 1900, 160}, {500, 900, 140}};
  constexpr std::uint32_t kSyllableFrames = kMusicSampleRate / 5;
  constexpr std::uint32_t kGapFrames = kMusicSampleRate / 20;

  std::vector<double> out;
  for (const Syllable& syllable : kSyllables) {
    // Two resonators (one per formant) driven by a sawtooth buzz.
    double state[2][2] = {};
    const double formants[2] = {syllable.first_formant, syllable.second_formant};
    double phase = 0.0;
    for (std::uint32_t i = 0; i < kSyllableFrames; ++i) {
      const double along = static_cast<double>(i) / kSyllableFrames;
      phase += syllable.pitch_hz * (1.0 - 0.1 * along) / kMusicSampleRate;
      phase -= std::floor(phase);
      const double buzz = 2.0 * phase - 1.0;
      double value = 0.0;
      for (int f = 0; f < 2; ++f) {
        const double radius = std::exp(-std::numbers::pi * 90.0 / kMusicSampleRate);
        const double angle = 2.0 * std::numbers::pi * formants[f] / kMusicSampleRate;
        const double y = buzz + 2.0 * radius * std::cos(angle) * state[f][0] - radius * radius * state[f][1];
        state[f][1] = state[f][0];
        state[f][0] = y;
        value += y;
      }
      const double envelope = std::sin(std::numbers::pi * along);
      out.push_back(value * envelope);
    }
    out.insert(out.end(), kGapFrames, 0.0);
  }
  double peak = 1e-9;
  for (double v : out) peak = std::max(peak, std::abs(v));
  std::vector<std::int16_t> samples;
  samples.reserve(out.size());
  for (double v : out) samples.push_back(static_cast<std::int16_t>(std::lround(v / peak * 0.7 * 32767.0)));
  return samples;
}

std::vector<std::int16_t> SynthesiseVoiceTone(double pitch_hz, int notes) {
  constexpr std::uint32_t kNoteFrames = kMusicSampleRate / 10;
  if (notes <= 0) return std::vector<std::int16_t>(kNoteFrames / 4, 0);
  std::vector<std::int16_t> samples;
  samples.reserve(static_cast<std::size_t>(notes) * kNoteFrames);
  double phase = 0.0;
  for (int note = 0; note < notes; ++note) {
    // A major third up per note; each note swells and dies away so the
    // steps are heard apart.
    const double pitch = pitch_hz * std::pow(1.26, note);
    for (std::uint32_t i = 0; i < kNoteFrames; ++i) {
      phase += pitch / kMusicSampleRate;
      phase -= std::floor(phase);
      const double envelope = std::sin(std::numbers::pi * i / kNoteFrames);
      const double value = std::sin(2.0 * std::numbers::pi * phase) * envelope * 0.6;
      samples.push_back(static_cast<std::int16_t>(std::lround(value * 32767.0)));
    }
  }
  return samples;
}

}  // namespace kwal::datagen

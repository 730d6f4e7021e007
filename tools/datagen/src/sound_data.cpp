#include "sound_data.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "adx_encoder.h"
#include "afs_writer.h"
#include "modes/tutorial/lesson1_scripts.h"
#include "modes/tutorial/lesson2_tables.h"
#include "music_synth.h"
#include "sfx_synth.h"
#include "wave_writer.h"

namespace kwal::datagen {
namespace {

std::vector<std::uint8_t> EncodeMusic(int tune) {
  const SynthesisedMusic music = SynthesiseMusic(tune);
  AdxEncodeOptions options;
  options.channels = 2;
  options.sample_rate = kMusicSampleRate;
  options.loop = AdxLoop{music.loop_start, music.loop_end};
  return EncodeAdx(music.samples, options);
}

std::vector<std::uint8_t> EncodeVoice(const std::vector<std::int16_t>& samples) {
  AdxEncodeOptions options;
  options.channels = 1;
  options.sample_rate = kMusicSampleRate;
  return EncodeAdx(samples, options);
}

// The voice lines the demo stages speak, each its own tone: the rescue's cry
// for help, the grading screen's four grades and the tutorial's lines (its
// scripts, menus, results and remarks). Every other line up to the last of
// these is a moment of silence, so that a line the demo does not speak still
// finds its file.
struct VoiceTone {
  int line;
  double pitch_hz;
  int notes;
};
constexpr VoiceTone kVoiceTones[] = {
    {245, 660.0, 3},  // the hostage's cry for help
    {825, 392.0, 2},  // grade A
    {826, 523.0, 4},  // grade S
    {827, 262.0, 1},  // grade C
    {828, 330.0, 2},  // grade B
};

// The tutorial's first-time explanation on the lesson select.
constexpr int kLessonSelectFirstTimeVoice = 842;

// A tone for every line the tutorial plays, as the lessons list them: a
// few rising notes whose pitch and count follow the line, so
// that neighbouring lines sound apart.
std::vector<VoiceTone> TutorialVoiceTones() {
  std::vector<std::int32_t> lines = {kLessonSelectFirstTimeVoice};
  for (std::span<const std::int32_t> ids : {Lesson1VoiceIds(), Lesson2VoiceIds()}) {
    lines.insert(lines.end(), ids.begin(), ids.end());
  }
  std::sort(lines.begin(), lines.end());
  lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
  std::vector<VoiceTone> tones;
  for (const std::int32_t line : lines) {
    tones.push_back(VoiceTone{line, 300.0 + 25.0 * static_cast<double>(line % 16), 1 + line % 3});
  }
  return tones;
}

std::vector<VoiceTone> DemoVoiceTones() {
  std::vector<VoiceTone> tones(std::begin(kVoiceTones), std::end(kVoiceTones));
  for (const VoiceTone& tone : TutorialVoiceTones()) {
    const bool taken = std::any_of(tones.begin(), tones.end(), [&](const VoiceTone& t) { return t.line == tone.line; });
    if (!taken && tone.line > 1) tones.push_back(tone);
  }
  return tones;
}

std::vector<std::vector<std::uint8_t>> VoiceFiles() {
  const std::vector<VoiceTone> tones = DemoVoiceTones();
  int line_count = 0;
  for (const VoiceTone& tone : tones) line_count = std::max(line_count, tone.line);
  // Line n is file n - 1; file 0 keeps the spoken phrase.
  std::vector<std::vector<std::uint8_t>> files(static_cast<std::size_t>(line_count),
                                               EncodeVoice(SynthesiseVoiceTone(0.0, 0)));
  files[0] = EncodeVoice(SynthesiseVoiceLine());
  for (const VoiceTone& tone : tones) {
    files[static_cast<std::size_t>(tone.line - 1)] = EncodeVoice(SynthesiseVoiceTone(tone.pitch_hz, tone.notes));
  }
  return files;
}

bool WriteSeed(const std::filesystem::path& seeds, const char* target, const char* name,
               const std::vector<std::uint8_t>& bytes) {
  const std::filesystem::path folder = seeds / target;
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) return false;
  std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace

bool WriteSoundData(const DataFolder& data) {
  for (const SynthesisedEffect& effect : SynthesiseEffects()) {
    if (!data.Write(effect.name, WriteRiffWave16(effect.samples, 1, kEffectSampleRate))) return false;
  }

  std::vector<std::vector<std::uint8_t>> tunes;
  for (int tune = 0; tune < kMusicTuneCount; ++tune) tunes.push_back(EncodeMusic(tune));
  std::vector<std::vector<std::uint8_t>> music_files;
  for (int file = 0; file < kMusicFileCount; ++file) music_files.push_back(tunes[file % kMusicTuneCount]);
  if (!data.Write("FS\\BGM.AFS", WriteAfsArchive(music_files))) return false;

  return data.Write("FS\\VOICE.AFS", WriteAfsArchive(VoiceFiles()));
}

bool WriteSoundFuzzSeeds(const std::filesystem::path& seeds) {
  // Sizes that put files at the sector edges: 1, 2,048 and 2,049 bytes.
  const std::vector<std::vector<std::uint8_t>> members = {std::vector<std::uint8_t>(1, 0x11),
                                                          std::vector<std::uint8_t>(2048, 0x22),
                                                          std::vector<std::uint8_t>(2049, 0x33)};
  if (!WriteSeed(seeds, "afs_reader_fuzz", "three_files.afs", WriteAfsArchive(members))) return false;
  if (!WriteSeed(seeds, "afs_reader_fuzz", "empty.afs", WriteAfsArchive({}))) return false;

  const std::vector<SynthesisedEffect> effects = SynthesiseEffects();
  if (!WriteSeed(seeds, "riff_reader_fuzz", "se_key.wav",
                 WriteRiffWave16(effects.front().samples, 1, kEffectSampleRate))) {
    return false;
  }
  const std::vector<std::int16_t> stereo = {0, 0, 1000, -1000, 2000, -2000, 3000, -3000};
  if (!WriteSeed(seeds, "riff_reader_fuzz", "stereo.wav", WriteRiffWave16(stereo, 2, 44100))) return false;

  // A tenth of a second of a tune, looping over its second half.
  const SynthesisedMusic music = SynthesiseMusic(0);
  const std::uint32_t frames = kMusicSampleRate / 10;
  const std::vector<std::int16_t> excerpt(music.samples.begin(), music.samples.begin() + frames * 2);
  AdxEncodeOptions looping;
  looping.channels = 2;
  looping.sample_rate = kMusicSampleRate;
  looping.loop = AdxLoop{frames / 2 + 5, frames - 3};
  if (!WriteSeed(seeds, "adx_decoder_fuzz", "stereo_loop.adx", EncodeAdx(excerpt, looping))) return false;
  const std::vector<std::int16_t> voice = SynthesiseVoiceLine();
  const std::vector<std::int16_t> voice_excerpt(voice.begin(), voice.begin() + frames);
  return WriteSeed(seeds, "adx_decoder_fuzz", "mono.adx", EncodeAdx(voice_excerpt, AdxEncodeOptions{}));
}

}  // namespace kwal::datagen

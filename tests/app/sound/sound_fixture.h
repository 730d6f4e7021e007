#pragma once
// Data folders and sound state for the archive and sound tests: hand-built
// RIFF WAVE and AFS files (not the data generator's writers, so a fault in a
// writer cannot hide the same fault here), a data folder that is the
// program's for the length of a test, and a sound test base over an offline
// device whose effect files each hold one constant sample level, so a mix
// shows which effect plays and how loud.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/sound/se_tables.h"
#include "app/sound/sound_effects.h"
#include "platform/log.h"
#include "support/temp_folder.h"

namespace kwal::testing {

std::string RiffWave16(const std::vector<std::int16_t>& samples, int channels, int rate);
// An AFS archive whose file 0 starts at sector 1.
std::string AfsArchive(const std::vector<std::string>& files);

// The effect files the tables name and the constant level each one holds.
const std::map<std::string, std::int16_t>& EffectLevels();
// Frames in every fixture effect (a tenth of a second at 22,050 Hz).
inline constexpr std::uint32_t kEffectFrames = 2205;

// Writes every effect file of EffectLevels() under "media".
void WriteEffectFiles(const TempFolder& folder);
// Writes every archive of the partition tables (one small file each) and an
// event script of `event_bytes` bytes under "FS", and the "MVI" folder.
// Archives named in `missing` are left out.
void WriteBootFiles(const TempFolder& folder, const std::vector<std::string>& missing = {},
                    std::size_t event_bytes = 5000);
// An event script of `bytes` bytes (at least 4): a stage table of one entry,
// then 'e's.
std::string EventScriptBytes(std::size_t bytes);

// Makes `folder` the program's data folder until destroyed.
class DataFolderScope {
 public:
  explicit DataFolderScope(const std::filesystem::path& folder);
  ~DataFolderScope();
  DataFolderScope(const DataFolderScope&) = delete;
  DataFolderScope& operator=(const DataFolderScope&) = delete;

 private:
  std::filesystem::path previous_;
};

// Collects warnings and errors logged while it lives.
class LogLines {
 public:
  LogLines();
  ~LogLines();
  LogLines(const LogLines&) = delete;
  LogLines& operator=(const LogLines&) = delete;

  int Count(std::string_view text) const;
  const std::vector<std::string>& lines() const { return lines_; }

 private:
  std::vector<std::string> lines_;
};

// Ends the kit and forgets everything the archive code kept of it.
void EndArchiveSystem();

// Polls like the game frame, one kit server call per poll, until `done`;
// false after ten seconds.
bool PollUntil(const std::function<bool()>& done);

// Runs `step` once per simulated frame (a kit server step before each) while
// it answers 1; answers the first other result, or 1 after `frames` frames.
std::int32_t RunSteps(std::int32_t (*step)(std::int32_t), int frames = 2000);

// The effects over an offline device at 22,050 Hz, every volume setting 255,
// the ready flag set, and a stage number the test chooses.
class SoundTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The keys of one-shot rows that name a file, from the common table.
  static std::vector<std::int32_t> OneShotKeys(SeSet set, std::size_t count);
  // The first looping row of a table and its SELOOPOFF key.
  static std::int32_t LoopKey(std::span<const SeTableEntry> table);
  static std::int32_t LoopOffKey(std::span<const SeTableEntry> table);
  // The level of the file a key's row names.
  static std::int16_t LevelOf(SeSet set, std::int32_t key);

  // Left samples of the next `frames` frames of the mix.
  std::vector<std::int16_t> MixLeft(std::size_t frames);
  // The slot of a set that holds `key`, or null.
  static const SeSlot* SlotOf(SeSet set, std::int32_t key);
  static std::uint32_t PositionOf(SeSet set, std::int32_t key);
  static bool IsPlaying(SeSet set, std::int32_t key);

  static inline std::int32_t stage_number_ = 0;

  TempFolder folder_;
  std::unique_ptr<DataFolderScope> data_scope_;
};

}  // namespace kwal::testing

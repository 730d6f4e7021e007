/*
 * Builds sound and archive files byte by byte in memory, writes them into a temporary folder and
 * points the program at that folder. The byte writers feed the WAVE and AFS builders, which in
 * turn feed the functions that fill the folder. SoundTest puts these files under an offline
 * device, and its helpers search the effect tables for keys and read slots and mixed samples back.
 * The data folder, the log sink, the stage number and the archive globals are shared by the whole
 * process, so what a test sets up has to be undone before the next one.
 */
#include "app/sound/sound_fixture.h"

#include <chrono>
#include <cstring>
#include <thread>

#include "app/loading/archive_files.h"
#include "app/sound/sound_effects.h"
#include "app/sound/sound_manager.h"
#include "platform/adx_kit_calls.h"
#include "platform/game_path.h"
#include "support/settled_archive_reads.h"

namespace kwal::testing {
namespace {

// Low byte first; bits above 16 are dropped. 22050 is 0x5622 and is stored as 22 56. The string
// must already reach past `at + 1`, since nothing here grows it.
void Put16(std::string& out, std::size_t at, std::uint32_t value) {
  out[at] = static_cast<char>(value);
  out[at + 1] = static_cast<char>(value >> 8);
}

void Put32(std::string& out, std::size_t at, std::uint32_t value) {
  Put16(out, at, value & 0xFFFF);
  Put16(out, at + 2, value >> 16);
}

}  // namespace

// The 44 header bytes are 12 for RIFF and WAVE, 24 for the format chunk and 8 for the data chunk's
// head. An effect of 2205 mono samples has 4410 data bytes and makes a file of 4454.
std::string RiffWave16(const std::vector<std::int16_t>& samples, int channels, int rate) {
  const auto data_bytes = static_cast<std::uint32_t>(samples.size() * 2);
  std::string out(44 + data_bytes, '\0');
  std::memcpy(out.data(), "RIFF", 4);
  // The RIFF size leaves out the first 8 bytes of the file: 44 - 8 = 36, plus the data.
  Put32(out, 4, 36 + data_bytes);
  std::memcpy(out.data() + 8, "WAVEfmt ", 8);
  Put32(out, 16, 16);
  // Format tag 1 is plain PCM.
  Put16(out, 20, 1);
  Put16(out, 22, static_cast<std::uint32_t>(channels));
  Put32(out, 24, static_cast<std::uint32_t>(rate));
  Put32(out, 28, static_cast<std::uint32_t>(rate * channels * 2));
  Put16(out, 32, static_cast<std::uint32_t>(channels * 2));
  Put16(out, 34, 16);
  std::memcpy(out.data() + 36, "data", 4);
  Put32(out, 40, data_bytes);
  for (std::size_t i = 0; i < samples.size(); ++i)
    Put16(out, 44 + 2 * i, static_cast<std::uint16_t>(samples[i]));
  return out;
}

// The first 2048 bytes hold the tag, the count and one 8-byte entry (offset, size) per file. That
// leaves room for (2048 - 8) / 8 = 255 entries; one more would be written over file data.
std::string AfsArchive(const std::vector<std::string>& files) {
  std::string out(2048, '\0');
  std::memcpy(out.data(), "AFS", 3);
  Put32(out, 4, static_cast<std::uint32_t>(files.size()));
  for (std::size_t i = 0; i < files.size(); ++i) {
    // Taken before the file is appended, so it is the file's start, and always a multiple of 2048
    // because of the padding below.
    Put32(out, 8 + 8 * i, static_cast<std::uint32_t>(out.size()));
    // The size is the file's own, without the padding.
    Put32(out, 12 + 8 * i, static_cast<std::uint32_t>(files[i].size()));
    out += files[i];
    // Rounds up to a whole sector: 2048 + 16 = 2064 becomes 4096, and an exact multiple stays as
    // it is.
    out.resize((out.size() + 2047) / 2048 * 2048, '\0');
  }
  return out;
}

const std::map<std::string, std::int16_t>& EffectLevels() {
  // The keys keep the tables' own spelling with its backslash, because OneShotKeys and LevelOf
  // look them up by a row's name.
  static const std::map<std::string, std::int16_t> levels = {
      {kSeFileKey, 1000},
      {kSeFileMiss, 2000},
      {kSeFileWord, 3000},
      {kSeFileCursor, 4000},
      {kSeFileDecide, 5000},
      {kSeFileCancel, 6000},
      {kSeFileShot, 7000},
      {kSeFileHit, 8000},
      {kSeFileAlarmLoop, 10000},
      // The common handle table's loops: the fifth boss's.
      {kBoss5LoopFiles[0], 11000},
      {kBoss5LoopFiles[1], 12000},
      {kBoss5LoopFiles[2], 13000},
      {kBoss5LoopFiles[3], 14000},
  };
  return levels;
}

void WriteEffectFiles(const TempFolder& folder) {
  for (const auto& [name, level] : EffectLevels()) {
    // Swaps the leading "media\" for "media/", so the file lands in a subfolder where a backslash
    // is no separator too.
    const std::string file = "media/" + name.substr(std::strlen("media\\"));
    ASSERT_TRUE(folder.Write(file, RiffWave16(std::vector<std::int16_t>(kEffectFrames, level), 1, 22050)));
  }
}

std::string EventScriptBytes(std::size_t bytes) {
  std::string script(bytes, 'e');
  // The length 4 is given because the literal holds zero bytes; without it the string would end
  // after the first byte and the script would come out shorter than asked.
  script.replace(0, 4, std::string("\x04\x00\x00\x00", 4));  // one stage, its table right after
  return script;
}

void WriteBootFiles(const TempFolder& folder, const std::vector<std::string>& missing,
                    std::size_t event_bytes) {
  // The two sprite archives are added by hand; the others come from the table's rows with an id of
  // 0 or more.
  std::vector<std::string> archives = {kSpriteTablePartition.archive, kSpritePartition.archive};
  for (const AfsPartitionRow& row : kAfsPartitionTable) {
    if (row.id >= 0) archives.push_back(row.archive);
  }
  for (const std::string& archive : archives) {
    bool left_out = false;
    for (const std::string& name : missing) left_out = left_out || name == archive;
    if (!left_out) {
      ASSERT_TRUE(folder.Write("FS/" + archive, AfsArchive({"file of " + archive})));
    }
  }
  ASSERT_TRUE(folder.Write("FS/EVTBL.BIN", EventScriptBytes(event_bytes)));
  std::filesystem::create_directories(folder.path() / "MVI");
}

// The old folder is read before the new one is set. Nested scopes must end in reverse order for
// the first folder to come back.
DataFolderScope::DataFolderScope(const std::filesystem::path& folder) : previous_(platform::GetDataFolder()) {
  platform::SetDataFolder(folder);
}

DataFolderScope::~DataFolderScope() { platform::SetDataFolder(previous_); }

// The sink holds `this`, so the destructor has to remove it. It leaves an empty sink, not the one
// before, so two collectors cannot overlap.
LogLines::LogLines() {
  platform::SetLogSink([this](platform::LogLevel level, std::string_view text) {
    if (level >= platform::LogLevel::kWarning) lines_.emplace_back(text);
  });
}

LogLines::~LogLines() { platform::SetLogSink({}); }

// Counts lines, not occurrences: a line holding the text twice counts once.
int LogLines::Count(std::string_view text) const {
  int count = 0;
  for (const std::string& line : lines_) count += line.find(text) != std::string::npos ? 1 : 0;
  return count;
}

// The kit ends first, then lets go of the sound device, and only then are the globals reset.
// Callers shut the device down after this.
void EndArchiveSystem() {
  platform::ADXT_Finish();
  platform::ADXPC_SetDsound(nullptr);
  ResetArchiveGlobals();
  ClearArchiveReadError();
}

// The condition is tested before the clock, so one that already holds needs no server call and one
// met on the last poll still counts.
bool PollUntil(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    platform::ADXT_ExecServer();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

std::int32_t RunSteps(std::int32_t (*step)(std::int32_t), int frames) {
  // Each step's poll finishes the reads it waits for: the steps end within
  // their frames however busy the machine is.
  const SettledArchiveReads settled;
  // This first call comes before any simulated frame, so `step` runs at most `frames` + 1 times,
  // each time given its own last answer.
  std::int32_t result = step(kArchiveStepStart);
  for (int frame = 0; frame < frames && result == kArchiveStepContinue; ++frame) {
    platform::ADXT_ExecServer();
    result = step(result);
  }
  return result;
}

void SoundTest::SetUp() {
  WriteEffectFiles(folder_);
  data_scope_ = std::make_unique<DataFolderScope>(folder_.path());
  // Static, so it would otherwise carry over from the last test. The source reads it at each call,
  // which lets a test change stage after SetUp.
  stage_number_ = 0;
  SetSoundStageNumberSource([] { return stage_number_; });
  InitSoundManager();
  // Volumes and the ready flag follow InitSoundManager, so the initialisation cannot overwrite
  // them.
  SetSoundVolumes(255, 255, 255);
  GetSoundManager().ready = 1;
  // The device runs at the rate of the effect files, so one effect frame is one mixed frame.
  InitSound(platform::SoundDevice::CreateOffline(22050));
  ClearSeFrameList();
}

void SoundTest::TearDown() {
  EndArchiveSystem();
  ShutdownSound();
  SetSoundStageNumberSource(nullptr);
  InitSoundManager();
  data_scope_.reset();
}

// Keys come in table order. Too few rows fail the test but still return the shorter list, so check
// its size before indexing.
std::vector<std::int32_t> SoundTest::OneShotKeys(SeSet set, std::size_t count) {
  std::vector<std::int32_t> keys;
  for (const SeTableEntry& row : GetCommonSeTable(set)) {
    if (keys.size() == count || row.key == kSeTableEnd) break;
    if (row.value == kSeOneShot && EffectLevels().count(row.name) != 0) keys.push_back(row.key);
  }
  EXPECT_EQ(keys.size(), count);
  return keys;
}

std::int32_t SoundTest::LoopKey(std::span<const SeTableEntry> table) {
  for (const SeTableEntry& row : table) {
    // A SELOOPOFF row's value is the key of the loop it ends and might equal kSeLooping by chance,
    // so the name is checked too.
    if (row.value == kSeLooping && std::strcmp(row.name, kSeLoopOff) != 0) return row.key;
  }
  ADD_FAILURE() << "no looping row";
  return kSeTableEnd;
}

std::int32_t SoundTest::LoopOffKey(std::span<const SeTableEntry> table) {
  const std::int32_t loop = LoopKey(table);
  for (const SeTableEntry& row : table) {
    if (row.key != kSeTableEnd && std::strcmp(row.name, kSeLoopOff) == 0 && row.value == loop) return row.key;
  }
  ADD_FAILURE() << "no SELOOPOFF row";
  return kSeTableEnd;
}

std::int16_t SoundTest::LevelOf(SeSet set, std::int32_t key) {
  const SeTableEntry* row = FindSeTableEntry(GetCommonSeTable(set), key);
  // The area tables are searched only when the common table lacks the key; the first match wins.
  for (std::int32_t area = 0; row == nullptr && area < kSeAreaCount; ++area) {
    row = FindSeTableEntry(GetAreaSeTable(set, area), key);
  }
  if (row == nullptr || EffectLevels().count(row->name) == 0) {
    ADD_FAILURE() << "key " << key << " names no effect file";
    return 0;
  }
  return EffectLevels().at(row->name);
}

std::vector<std::int16_t> SoundTest::MixLeft(std::size_t frames) {
  const std::vector<std::int16_t> stereo = GetSoundDevice()->Mix(frames);
  std::vector<std::int16_t> left;
  // Samples are interleaved left, right, so the even indexes are the left channel.
  for (std::size_t i = 0; i < stereo.size(); i += 2) left.push_back(stereo[i]);
  return left;
}

const SeSlot* SoundTest::SlotOf(SeSet set, std::int32_t key) {
  for (const SeSlot& slot : GetSeSlots(set)) {
    if (slot.key == key) return &slot;
  }
  return nullptr;
}

// Answers 0 for a missing slot or buffer as well as for a sound at its start; IsPlaying tells
// these apart.
std::uint32_t SoundTest::PositionOf(SeSet set, std::int32_t key) {
  const SeSlot* slot = SlotOf(set, key);
  std::uint32_t position = 0;
  if (slot != nullptr && slot->buffer) slot->buffer->GetCurrentPosition(&position, nullptr);
  return position;
}

bool SoundTest::IsPlaying(SeSet set, std::int32_t key) {
  const SeSlot* slot = SlotOf(set, key);
  return slot != nullptr && slot->buffer && (slot->buffer->GetStatus() & platform::kSoundStatusPlaying) != 0;
}

}  // namespace kwal::testing

/*
 * Registers the program's archives with the ADX kit, loads and checks the event script, and starts
 * and polls the reads that other loaders build on. Setup has to come first, because it gives the
 * kit its file system and creates the players; the partition table and the event script then
 * advance a step per call, with their progress kept in globals. A failed boot step leaves its text
 * in one shared message, while a failed read raises a separate flag that stays up until it is
 * cleared.
 */
#include "app/loading/archive_files.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <thread>

#include "app/loading/event_table_check.h"
#include "app/sound/sound_manager.h"
#include "engine/aligned_alloc.h"
#include "engine/scalar_math.h"
#include "platform/log.h"

namespace kwal {
namespace {

using platform::ADXF;
using platform::ADXT;

constexpr std::size_t kPathBufferBytes = 256;

// Stream players: music in stereo, voices in mono, all refilling once 25
// sectors of input are free.
constexpr std::int32_t kBgmChannels = 2;
constexpr std::int32_t kVoiceChannels = 1;
constexpr std::int32_t kBgmWorkBytes = 143'844;
constexpr std::int32_t kVoiceWorkBytes = 71'972;
constexpr std::int32_t kStreamReloadSectors = 25;

constexpr float kBgmLevelScale = 0.72f;
constexpr float kVoiceLevelScale = 0.31f;
// 200 / ln(10): natural logarithm to tenths of a decibel.
constexpr float kTenthsOfDecibelPerLn = 86.8589f;
constexpr std::int32_t kStreamSilentVolume = -960;

constexpr std::size_t kPartitionTableRows = std::size(kAfsPartitionTable);

// Adds up the work areas of the rows before this one, so the rows sit back to back: row 2 starts
// at 376 + 296 = 672. The full row count gives the size of the whole block, 15,008 bytes. The
// sizes in the table are multiples of 8, which keeps each row's area on an 8-byte boundary.
constexpr std::size_t PartitionWorkOffset(std::size_t row) {
  std::size_t offset = 0;
  for (std::size_t i = 0; i < row; ++i) offset += kAfsPartitionTable[i].work_bytes;
  return offset;
}

alignas(8) std::uint8_t g_partition_work[PartitionWorkOffset(kPartitionTableRows)];
alignas(8) std::uint8_t g_sprite_table_work[kSpriteTablePartition.work_bytes];
alignas(8) std::uint8_t g_sprite_work[kSpritePartition.work_bytes];
alignas(8) std::uint8_t g_bgm_work[kBgmWorkBytes];
alignas(8) std::uint8_t g_voice_work[2][kVoiceWorkBytes];

ADXT g_bgm_player = nullptr;
std::array<ADXT, 2> g_voice_players = {nullptr, nullptr};
platform::AdxFolderCache* g_archive_folder_cache = nullptr;
platform::AdxFolderCache* g_movie_folder_cache = nullptr;
std::size_t g_partition_row = 0;
std::int32_t g_partition_sub_step = 0;
ADXF g_event_table_file = nullptr;
std::uint8_t g_camera_path_read_failed = 0;
char g_path_buffer[kPathBufferBytes];

std::int32_t g_archive_read_error = 0;

alignas(32) std::uint8_t g_event_table_buffer[kEventTableBufferBytes];
const std::uint8_t* g_event_table = nullptr;
std::size_t g_event_table_bytes = 0;

std::string g_failure_message;

void* PartitionWork(std::size_t row) { return g_partition_work + PartitionWorkOffset(row); }

// Logs before the move, as the text is gone from the parameter afterwards. A later failure
// replaces the kept message, and success does not clear it.
void Fail(std::string message) {
  platform::LogError("%s", message.c_str());
  g_failure_message = std::move(message);
}

std::string EventTablePath() { return std::string(kDataRoot) + kArchiveFolder + kEventTableName; }

// The kit's error texts are dropped, as the loaders learn of failures from
// the read states; the kit logs them itself.
void IgnoreKitError(void*, const char*) {}

ADXT CreateStreamPlayer(std::int32_t channels, std::uint8_t* work, std::int32_t work_bytes) {
  const ADXT player = platform::ADXT_Create(channels, work, work_bytes);
  platform::ADXT_SetReloadSct(player, kStreamReloadSectors);
  return player;
}

std::uint64_t NowMs() {
  return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                        std::chrono::steady_clock::now().time_since_epoch())
                                        .count());
}

}  // namespace

void ResetArchiveGlobals() {
  g_bgm_player = nullptr;
  g_voice_players = {nullptr, nullptr};
  g_archive_folder_cache = nullptr;
  g_movie_folder_cache = nullptr;
  g_partition_row = 0;
  g_partition_sub_step = 0;
  g_camera_path_read_failed = 0;
  g_event_table = nullptr;
  g_event_table_bytes = 0;
}

// The file system is set up before the first path goes to the kit, and the kit is initialised
// before the players are created. Without a sound device the cooperative level is skipped and the
// kit is handed null.
bool SetupArchiveSystem() {
  platform::SoundDevice* device = GetSoundDevice();
  if (device != nullptr) device->SetCooperativeLevel(platform::kSoundCooperativePriority);
  platform::ADXPC_SetupFileSystem(kDataRoot);
  g_archive_folder_cache = platform::wxFicCreate(MakeArchivePath(kDataRoot, kArchiveFolder));
  platform::ADXPC_SetDsound(device);
  platform::ADXT_Init();
  platform::SVM_SetCbErr(IgnoreKitError, nullptr);

  g_bgm_player = CreateStreamPlayer(kBgmChannels, g_bgm_work, kBgmWorkBytes);
  g_voice_players[0] = CreateStreamPlayer(kVoiceChannels, g_voice_work[0], kVoiceWorkBytes);
  g_voice_players[1] = CreateStreamPlayer(kVoiceChannels, g_voice_work[1], kVoiceWorkBytes);

  return LoadPartitionAndWait(kSpriteTablePartition.archive, kSpriteTablePartition.id, g_sprite_table_work) &&
         LoadPartitionAndWait(kSpritePartition.archive, kSpritePartition.id, g_sprite_work);
}

// The row and its sub-step live in globals, so the caller passes 0 once and then 1. A call
// finishes one row at most, so the 15 rows take at least 15 calls. After the last row or a failure
// the sub-step stays at -1 or -2, and calling again with 1 repeats that answer without a new
// request.
std::int32_t LoadAfsPartitionsStep(std::int32_t step) {
  switch (step) {
    case 0:
      g_movie_folder_cache = platform::wxFicCreate(MakeArchivePath(kDataRoot, kMovieFolder));
      g_partition_row = 0;
      g_partition_sub_step = 0;
      [[fallthrough]];
    case 1: {
      const AfsPartitionRow& row = kAfsPartitionTable[g_partition_row];
      g_partition_sub_step =
          LoadPartitionStep(g_partition_sub_step, row.id, row.archive, PartitionWork(g_partition_row));
      if (g_partition_sub_step >= 0) return kArchiveStepContinue;
      if (g_partition_sub_step != kArchiveStepDone) return g_partition_sub_step;
      // Looks ahead to the end row, so the last archive answers -1 in this same call and the
      // cursor never moves onto the row without a name.
      if (kAfsPartitionTable[g_partition_row + 1].id < 0) return kArchiveStepDone;
      ++g_partition_row;
      g_partition_sub_step = 0;
      return kArchiveStepContinue;
    }
    case 2:
      return kArchiveStepDone;
    default:
      return step;
  }
}

const char* MakeArchivePath(const char* prefix, const char* name) {
  // snprintf answers the length the whole path needs, not what it wrote, so 256 or more means the
  // path was cut.
  const int written = std::snprintf(g_path_buffer, sizeof g_path_buffer, "%s%s", prefix, name);
  // A cut path could name another file; an empty one names none.
  if (written < 0 || static_cast<std::size_t>(written) >= sizeof g_path_buffer) {
    platform::LogError("KZ_ERROR: MakeArchivePath: \"%s\" + \"%s\" is longer than %zu bytes", prefix, name,
                       sizeof g_path_buffer - 1);
    g_path_buffer[0] = '\0';
  }
  return g_path_buffer;
}

// Blocks the calling thread, so it drives the kit itself: without the server call the state might
// never change. The 1 ms sleep keeps the wait from using a whole core. A failed load has already
// been recorded by LoadPartitionStep; only the passed time limit is recorded here.
bool LoadPartitionAndWait(const char* name, std::int32_t partition, void* work) {
  const std::uint64_t deadline = NowMs() + kPartitionWaitLimitMs;
  std::int32_t sub_step = LoadPartitionStep(0, partition, name, work);
  while (sub_step == kArchiveStepContinue) {
    platform::ADXT_ExecServer();
    if (NowMs() > deadline) {
      Fail(std::string("KZ_ERROR: the archive \"") + kArchiveFolder + name + "\" (partition " +
           std::to_string(partition) + ") did not finish loading");
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    sub_step = LoadPartitionStep(1, partition, name, work);
  }
  return sub_step == kArchiveStepDone;
}

std::int32_t LoadPartitionStep(std::int32_t sub_step, std::int32_t partition, const char* name, void* work) {
  switch (sub_step) {
    case 0:
      if (platform::ADXF_LoadPartitionNw(partition, MakeArchivePath(kArchiveFolder, name), nullptr, work) <
          0) {
        Fail(std::string("KZ_ERROR: the archive \"") + kArchiveFolder + name + "\" (partition " +
             std::to_string(partition) + ") could not be requested");
        return kArchiveStepFailed;
      }
      [[fallthrough]];
    case 1: {
      const std::int32_t state = platform::ADXF_GetPtStat(partition);
      if (IsArchiveReadFinished(state)) return kArchiveStepDone;
      if (state == kArchiveStateError) {
        Fail(std::string("KZ_ERROR: cannot load the archive \"") + kArchiveFolder + name + "\" (partition " +
             std::to_string(partition) + ")");
        return kArchiveStepFailed;
      }
      return kArchiveStepContinue;
    }
    default:
      return sub_step;
  }
}

std::int32_t loadEventTable(std::int32_t step) {
  switch (step) {
    case 0: {
      const std::string path = EventTablePath();
      g_event_table_file = platform::ADXF_Open(path.c_str(), nullptr);
      if (g_event_table_file == nullptr) {
        g_archive_read_error = 1;
        Fail("KZ_ERROR: cannot open the event script \"" + path + "\"");
        return kArchiveStepFailed;
      }
      const std::int32_t sectors = platform::ADXF_GetFsizeSct(g_event_table_file);
      // Checked before the read starts, since whole sectors are written: 2,048 sectors fill the 4
      // MiB buffer exactly and 2,049 are refused. A count of -1 turns into a huge size in the cast
      // and is refused too.
      if (static_cast<std::size_t>(sectors) * kArchiveSectorBytes > kEventTableBufferBytes) {
        platform::ADXF_Close(g_event_table_file);
        g_event_table_file = nullptr;
        Fail("KZ_ERROR: the event script \"" + path + "\" (" + std::to_string(sectors) +
             " sectors) does not fit the " + std::to_string(kEventTableBufferBytes) + "-byte event buffer");
        return kArchiveStepFailed;
      }
      // Published before the data has arrived, so readers have to wait until this function answers
      // -1.
      g_event_table = g_event_table_buffer;
      g_event_table_bytes = static_cast<std::size_t>(sectors) * kArchiveSectorBytes;
      platform::ADXF_ReadNw(g_event_table_file, sectors, g_event_table_buffer);
      [[fallthrough]];
    }
    case 1: {
      const std::int32_t state = GetArchiveReadStatus(g_event_table_file);
      if (state == kArchiveStateReading) return kArchiveStepContinue;
      // Asked for before the close, while the handle is still valid. The check needs the true
      // size, because the image is rounded up to whole sectors.
      const std::uint64_t file_bytes = platform::AdxFileBytes(g_event_table_file);
      platform::ADXF_Close(g_event_table_file);
      g_event_table_file = nullptr;
      std::string problem;
      // The check runs only on a finished read, so an empty problem below means that the read
      // itself failed.
      if (IsArchiveReadFinished(state) &&
          CheckEventTableImage({g_event_table_buffer, g_event_table_bytes}, file_bytes, &problem)) {
        return kArchiveStepDone;
      }
      // Half a script, or a damaged one, must never reach the interpreter.
      g_event_table = nullptr;
      g_event_table_bytes = 0;
      if (problem.empty()) {
        Fail("KZ_ERROR: cannot read the event script \"" + EventTablePath() + "\"");
      } else {
        Fail("KZ_ERROR: the event script \"" + EventTablePath() + "\" is damaged: " + problem);
      }
      return kArchiveStepFailed;
    }
    default:
      return step;
  }
}

const std::uint8_t* GetEventTable() { return g_event_table; }
std::size_t GetEventTableBytes() { return g_event_table_bytes; }

// The raw pointer is handed out even when the open failed, so the caller has to free the block on
// that path as well.
ADXF StartArchiveFileRead(std::int32_t partition, std::int32_t file, ArchiveReadRecord& record,
                          void** raw_out) {
  ADXF handle = platform::ADXF_OpenAfs(partition, file);
  record.sectors = platform::ADXF_GetFsizeSct(handle);
  void* raw = MemAlloc(ArchiveReadBlockBytes(record.sectors));
  *raw_out = raw;
  if (raw == nullptr) {
    // Without a buffer the read cannot start; a closed handle polls as an
    // error instead of as a finished read of nothing.
    record.buffer = nullptr;
    platform::ADXF_Close(handle);
    return nullptr;
  }
  const auto address = reinterpret_cast<std::uintptr_t>(raw);
  // Moves up to the next multiple of 32: an address with remainder 8 moves by 24. The outer
  // remainder turns a step of 32 into 0 for an address already aligned, and the largest step, 31,
  // fits in the 32 spare bytes.
  record.buffer = static_cast<std::uint8_t*>(raw) + ((32 - address % 32) % 32);
  platform::ADXF_ReadNw(handle, record.sectors, record.buffer);
  return handle;
}

std::int32_t GetArchiveReadStatus(ADXF handle) {
  const std::int32_t state = platform::ADXF_GetStat(handle);
  if (state == kArchiveStateError) g_archive_read_error = 1;
  return state;
}

bool IsArchiveReadErrorRaised() { return g_archive_read_error != 0; }
void ClearArchiveReadError() { g_archive_read_error = 0; }

void SetStreamVolume(std::int32_t offset, ADXT player) {
  const SoundManager& manager = GetSoundManager();
  bool stream_player = false;
  float level = 1.0f;
  if (player != nullptr && player == g_bgm_player) {
    stream_player = true;
    level = static_cast<float>(manager.bgm_volume) * kBgmLevelScale / 255.0f;
  } else if (player != nullptr && (player == g_voice_players[0] || player == g_voice_players[1])) {
    stream_player = true;
    level = static_cast<float>(manager.voice_volume) * kVoiceLevelScale / 255.0f;
  }
  std::int32_t volume = offset;
  // The logarithm of 0 has no finite value to convert to an integer, so level 0 takes the fixed
  // silence and ignores the offset.
  if (stream_player && level == 0.0f) {
    volume = kStreamSilentVolume;
  } else {
    // At music volume 255 the level is 0.72 and its logarithm about -0.3285, giving -28.5, cut
    // toward zero to -28; offset 0 then means 2.8 dB of attenuation. Other players keep level 1,
    // whose logarithm is 0, and so get the plain offset.
    volume += static_cast<std::int32_t>(kTenthsOfDecibelPerLn * KzLog(level));
  }
  platform::ADXT_SetOutVol(player, volume);
}

ADXT GetBgmPlayer() { return g_bgm_player; }

ADXT GetVoicePlayer(std::int32_t channel) {
  return channel == 0 || channel == 1 ? g_voice_players[static_cast<std::size_t>(channel)] : nullptr;
}

void SetCameraPathReadFailed(bool failed) { g_camera_path_read_failed = failed ? 1 : 0; }
bool HasCameraPathReadFailed() { return g_camera_path_read_failed != 0; }

const std::string& GetArchiveFailureMessage() { return g_failure_message; }

}  // namespace kwal

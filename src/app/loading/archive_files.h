#pragma once
// The AFS archives under "FS\\", read through the ADX kit's file system: the
// boot registers every archive as a numbered partition, reads the event script
// "EVTBL.BIN" whole and creates the three stream players of music and voices;
// the loaders start their reads and poll them through the wrappers here.
//
// The boot drives it: `SetupArchiveSystem` once, then `LoadAfsPartitionsStep`
// once per frame until it answers -1, then `loadEventTable` once per frame
// until it answers -1. A missing or unreadable archive or event script ends
// those waits with kArchiveStepFailed, and GetArchiveFailureMessage() says
// which file, so that the boot can show it and stop instead of waiting for
// ever.

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/adx_kit_calls.h"

namespace kwal {

// The folder every data path starts from: the executable's folder.
inline constexpr char kDataRoot[] = ".\\";
inline constexpr char kArchiveFolder[] = "FS\\";
inline constexpr char kMovieFolder[] = "MVI\\";
inline constexpr char kEventTableName[] = "EVTBL.BIN";

inline constexpr std::int32_t kArchiveSectorBytes = 2048;

// Partitions the sound code reads. 13 is in no partition table.
inline constexpr std::int32_t kSoundPackPartition = 13;
inline constexpr std::int32_t kBgmPartition = 14;
inline constexpr std::int32_t kVoicePartition = 15;

// `AfsPartitionTable`: a row per archive. The work area is the block kept for
// the kit's record of the archive's file table.
struct AfsPartitionRow {
  std::int32_t id;
  const char* archive;
  std::uint32_t work_bytes;
};

// In load order, ended by the id -1.
inline constexpr AfsPartitionRow kAfsPartitionTable[] = {
    // clang-format off
    {14, "BGM.AFS",     376},
    {16, "DEMOKEY.AFS", 296},
    {0,  "MDL.AFS",     768},
    {1,  "K3D.AFS",     808},
    {2,  "MOT.AFS",     648},
    {3,  "MSCL.AFS",    288},
    {4,  "COLLI.AFS",   304},
    {5,  "CP.AFS",      392},
    {6,  "DYN.AFS",     336},
    {7,  "FCV.AFS",     384},
    {8,  "SHA.AFS",     304},
    {11, "SHPDBK.AFS",  304},
    {12, "SHPFBK.AFS",  344},
    {17, "JIMAKU.AFS",  464},
    // The voice lines: registered here so that the voice players have their
    // archive (24 bytes and 8 per file, for the 1,121 voice indexes).
    {15, "VOICE.AFS",   8992},
    {-1, nullptr,       0},
    // clang-format on
};

// The sprite archives, registered by the setup itself before anything else
// (the boot screen draws from them).
inline constexpr AfsPartitionRow kSpriteTablePartition = {10, "SPRTBL.AFS", 296};
inline constexpr AfsPartitionRow kSpritePartition = {9, "SPR.AFS", 744};

// The kit's read states as the callers see them; 1 and 3 both mean finished.
inline constexpr std::int32_t kArchiveStateStopped = platform::ADXF_STAT_STOP;
inline constexpr std::int32_t kArchiveStateReading = platform::ADXF_STAT_READING;
inline constexpr std::int32_t kArchiveStateReadEnd = platform::ADXF_STAT_READEND;
inline constexpr std::int32_t kArchiveStateError = platform::ADXF_STAT_ERROR;

constexpr bool IsArchiveReadFinished(std::int32_t state) {
  return state == kArchiveStateStopped || state == kArchiveStateReadEnd;
}

// What the step functions answer.
inline constexpr std::int32_t kArchiveStepStart = 0;
inline constexpr std::int32_t kArchiveStepContinue = 1;
inline constexpr std::int32_t kArchiveStepDone = -1;
// The archive or the event script could not be read; see GetArchiveFailureMessage().
inline constexpr std::int32_t kArchiveStepFailed = -2;

// How long LoadPartitionAndWait waits for a partition that neither loads nor fails.
inline constexpr std::uint32_t kPartitionWaitLimitMs = 10'000;

// `event table buffer`: "EVTBL.BIN", in whole sectors, must fit in it.
inline constexpr std::size_t kEventTableBufferBytes = 4 * 1024 * 1024;

// `archive read record`.
struct ArchiveReadRecord {
  std::int32_t sectors = 0;
  std::uint8_t* buffer = nullptr;  // 32-byte aligned, inside the raw block
};

// The raw block StartArchiveFileRead allocates for a read of `sectors`: room
// for the sectors after moving its start up to a 32-byte boundary.
constexpr std::size_t ArchiveReadBlockBytes(std::int32_t sectors) {
  return static_cast<std::size_t>(sectors) * kArchiveSectorBytes + 32;
}

// Forgets the stream players, the folder caches, the partition cursor, the
// camera-path failure byte and the loaded event table.
void ResetArchiveGlobals();

// The boot's one-time setup: the kit over the data root, the "FS\\" folder
// cache, the sound device for the streams, the three stream players, then
// SPRTBL.AFS and SPR.AFS registered (waiting for both). False when either
// archive cannot be loaded.
[[nodiscard]] bool SetupArchiveSystem();

// One step of registering the partition table: 0 starts, 1 continues.
// Answers 1 while rows remain, -1 in the call in which the last row is
// registered, kArchiveStepFailed when a row's archive cannot be loaded;
// 2 answers -1 and any other value comes back unchanged.
std::int32_t LoadAfsPartitionsStep(std::int32_t step);

// prefix + name in one static 256-byte buffer that the next call overwrites;
// empty when the two do not fit.
const char* MakeArchivePath(const char* prefix, const char* name);

// Registers "FS\\" + name as the partition and waits for it, running the
// kit's server step after every poll. False when it fails or does not finish
// within kPartitionWaitLimitMs.
[[nodiscard]] bool LoadPartitionAndWait(const char* name, std::int32_t partition, void* work);

// Sub-step 0 starts loading "FS\\" + name as the partition and polls like
// sub-step 1; sub-step 1 answers -1 once it is loaded, 1 while it loads and
// kArchiveStepFailed when it failed; any other value comes back unchanged.
std::int32_t LoadPartitionStep(std::int32_t sub_step, std::int32_t partition, const char* name, void* work);

// Reads the event script into the event table buffer: step 0 opens it and
// starts the read, then polls like step 1; step 1 answers -1 once read, 1
// while reading, and kArchiveStepFailed when the file is missing, does not
// fit the buffer (refused before reading) or cannot be read. Other values
// come back unchanged.
std::int32_t loadEventTable(std::int32_t step);

// The event script for the event interpreter: the buffer's start once the
// read began (null before, and after a failure) and its length in whole
// sectors (the tail of the last sector is zero).
const std::uint8_t* GetEventTable();
std::size_t GetEventTableBytes();

// Opens file `file` of the partition and starts reading it whole. The raw
// block (ArchiveReadBlockBytes, from MemAlloc) goes to `raw_out` and is the
// caller's to free; `record` gets the sector count and the aligned buffer.
// The caller polls the handle with GetArchiveReadStatus and closes it. A file
// that cannot be opened gives a null handle, which polls as an error.
platform::ADXF StartArchiveFileRead(std::int32_t partition, std::int32_t file, ArchiveReadRecord& record,
                                    void** raw_out);

// The handle's read state; an error (4) raises the read-error flag.
std::int32_t GetArchiveReadStatus(platform::ADXF handle);

// `read-error flag`: once raised, the load-request queue drops every request
// (hand IsArchiveReadErrorRaised to SetLoadQueueHooks); a game-state reset
// clears it.
bool IsArchiveReadErrorRaised();
void ClearArchiveReadError();

// Sets the player's output volume in tenths of a decibel from the sound
// settings: offset + trunc(200 x log10(level)) for the music and voice
// players (-960 at level 0), offset for any other player.
void SetStreamVolume(std::int32_t offset, platform::ADXT player);

// The stream players made by the setup (null before).
platform::ADXT GetBgmPlayer();
// Channel 0 or 1; null for any other.
platform::ADXT GetVoicePlayer(std::int32_t channel);

// The byte the camera-path loader of the stage play raises when its read fails.
void SetCameraPathReadFailed(bool failed);
bool HasCameraPathReadFailed();

// The "KZ_ERROR:" line of the last archive or event-script failure; empty
// when none.
const std::string& GetArchiveFailureMessage();

}  // namespace kwal

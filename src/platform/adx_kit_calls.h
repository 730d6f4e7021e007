#pragma once
// The ADX kit's calls under the kit's own names, over one kit for the whole
// program, so that the game's archive and sound code reads as it was written.
// The kit exists from ADXPC_SetupFileSystem to ADXT_Finish; before and after,
// calls answer as for a missing partition or file (state 4, null handles).
//
// Handles are checked: a null, closed or foreign handle is answered with the
// error state (4) or ignored, never followed.

#include <cstdint>
#include <functional>

#include "platform/adx_kit.h"

namespace kwal::platform {

using ADXF = AdxFile*;
using ADXT = AdxStreamPlayer*;

// The read states of files and partitions.
inline constexpr std::int32_t ADXF_STAT_STOP = kAdxfStateStopped;
inline constexpr std::int32_t ADXF_STAT_READING = kAdxfStateReading;
inline constexpr std::int32_t ADXF_STAT_READEND = kAdxfStateReadEnd;
inline constexpr std::int32_t ADXF_STAT_ERROR = kAdxfStateError;

// The stream players' states.
inline constexpr std::int32_t ADXT_STAT_STOP = kAdxtStateStopped;
inline constexpr std::int32_t ADXT_STAT_DECINFO = kAdxtStateDecodingHeader;
inline constexpr std::int32_t ADXT_STAT_PREP = kAdxtStatePreparing;
inline constexpr std::int32_t ADXT_STAT_PLAYING = kAdxtStatePlaying;
inline constexpr std::int32_t ADXT_STAT_DECEND = kAdxtStateDecodeEnd;
inline constexpr std::int32_t ADXT_STAT_PLAYEND = kAdxtStatePlayEnd;
inline constexpr std::int32_t ADXT_STAT_ERROR = kAdxtStateError;

// Creates the kit over the data folder (platform/game_path.h) with `root`,
// spelled the game's way (".\\"), as the folder partition names are relative
// to. A second call only changes the root.
void ADXPC_SetupFileSystem(const char* root);
// The sound device the stream players created afterwards play through; null
// for none (their streams then end as soon as they start).
void ADXPC_SetDsound(SoundDevice* device);

// Whether file and partition polls of this kit and of every kit made later
// finish the queued reads before they answer (AdxFileSystem's settling), so
// that loads end at frames that do not depend on the machine's speed. Off
// until set.
void SetArchiveReadsSettleWhenPolled(bool settle);
bool ArchiveReadsSettleWhenPolled();
// The late polls each settling read of this kit and of every kit made later
// is given (AdxFileSystem::SetSettleLatePolls); empty for none.
void SetSettlingArchiveReadsLate(std::function<int()> late_polls);

// A file-information cache of a folder. Nothing is cached (opening is cheap
// here); the answer is a token, null when the folder does not exist.
struct AdxFolderCache;
AdxFolderCache* wxFicCreate(const char* folder, std::int32_t unused1 = 0, std::int32_t unused2 = 0,
                            std::int32_t unused3 = 0);

// Whether ADXT_Init leaves the server thread off, so that the kit moves only
// at ADXT_ExecServer calls, on the caller's thread: stream states and reads
// then change at the same calls in every run. Off until set.
void SetAdxServerOnCallsOnly(bool on_calls_only);
bool AdxServerOnCallsOnly();

// Starts the kit's server thread (file reads and stream feeding), unless the
// server runs on calls only.
void ADXT_Init();
// Stops the thread, destroys the players, closes every file and forgets the
// partitions.
void ADXT_Finish();
// Where the kit's error texts go (besides the log); null for nowhere.
void SVM_SetCbErr(void (*callback)(void* object, const char* message), void* object);

// A player of up to `max_channels` channels; the work area is not used, its
// size sets the input buffer (whole 2,048-byte sectors).
ADXT ADXT_Create(std::int32_t max_channels, void* work, std::int32_t work_size);
void ADXT_Destroy(ADXT player);
void ADXT_SetReloadSct(ADXT player, std::int32_t sectors);
// Tenths of a decibel: 0 full, -960 silent.
void ADXT_SetOutVol(ADXT player, std::int32_t volume);
std::int32_t ADXT_GetOutVol(ADXT player);
void ADXT_StartAfs(ADXT player, std::int32_t partition, std::int32_t file);
void ADXT_Stop(ADXT player);
// 1 pauses, 0 resumes.
void ADXT_Pause(ADXT player, std::int32_t on);
std::int32_t ADXT_GetStat(ADXT player);
// One server step, or a nudge to the server thread once ADXT_Init ran.
void ADXT_ExecServer();

// Starts loading the file table of `name` (relative to the root) as the
// partition; `directory` and `work` are not used. 0, or negative when
// refused (bad id or name, another partition still loading).
std::int32_t ADXF_LoadPartitionNw(std::int32_t partition, const char* name, void* directory, void* work);
// 2 loading, 3 loaded, 4 failed or never registered.
std::int32_t ADXF_GetPtStat(std::int32_t partition);
// A file by its path (spelled the game's way); `attribute` is not used.
ADXF ADXF_Open(const char* path, void* attribute);
ADXF ADXF_OpenAfs(std::int32_t partition, std::int32_t file);
// Whole sectors, rounded up; 0 for a bad handle.
std::int32_t ADXF_GetFsizeSct(ADXF file);
// The file's size in bytes; 0 for a bad handle.
std::uint64_t AdxFileBytes(ADXF file);
// Starts reading `sectors` sectors into `buffer` and returns at once.
std::int32_t ADXF_ReadNw(ADXF file, std::int32_t sectors, void* buffer);
std::int32_t ADXF_GetStat(ADXF file);
void ADXF_Close(ADXF file);

// The kit behind the calls, null outside setup..finish (tests look inside).
AdxKit* GetAdxKit();

}  // namespace kwal::platform

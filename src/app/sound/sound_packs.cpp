/*
 * Serves the queue's load and release requests for sound packs and notes in the sound manager
 * which pack each slot holds. RegisterSoundPackHandlers() must have run before the queue can reach
 * the handlers; RequestAreaSoundPack() then queues the work for a stage. A load takes several
 * calls: the first opens the file, later ones poll it, and the progress between them is kept in
 * the manager's single pack_load.
 */
#include "app/sound/sound_packs.h"

#include "app/loading/archive_files.h"
#include "app/sound/sound_manager.h"
#include "engine/load_requests.h"
#include "platform/log.h"

namespace kwal {
namespace {

struct StagePack {
  std::int32_t stage;
  std::int32_t pack;
};

// Each story area's pack, for its story stage and its two mission stages.
constexpr StagePack kStagePacks[] = {
    // clang-format off
    {1, 3}, {36, 3}, {37, 3},
    {2, 4}, {38, 4}, {39, 4},
    {3, 5}, {40, 5}, {41, 5},
    {4, 6}, {42, 6}, {43, 6},
    {5, 7}, {44, 7}, {45, 7},
    {6, 8}, {7, 8},  {8, 8},
    {9, 9},
    // clang-format on
};
constexpr std::int32_t kDefaultStagePack = 2;

// The id 0x00030002, for example, asks for pack 3 in slot 2.
std::int32_t RequestSlot(const LoadJob& request) { return request.id & 0xFFFF; }
std::int32_t RequestPack(const LoadJob& request) {
  return static_cast<std::int32_t>((static_cast<std::uint32_t>(request.id) >> 16) & 0xFFFF);
}
bool IsSlot(std::int32_t slot) { return slot >= 0 && slot < kSoundPackSlotCount; }

}  // namespace

std::int32_t SoundPackFileId(std::int32_t pack) { return pack >= 0 && pack < kSoundPackCount ? pack : -1; }

std::int32_t GetAreaSoundPack(std::int32_t stage_number) {
  for (const StagePack& row : kStagePacks) {
    if (row.stage == stage_number) return row.pack;
  }
  return kDefaultStagePack;
}

std::int32_t LoadSoundPack(const LoadJob& request) {
  SoundManager& manager = GetSoundManager();
  SoundPackLoadState& load = manager.pack_load;
  // pending is 0 on a request's first call. Later calls go on with the slot and pack kept in load
  // and do not read the request again.
  if (load.pending == 0) {
    const std::int32_t slot = RequestSlot(request);
    const std::int32_t pack = RequestPack(request);
    const std::int32_t file = SoundPackFileId(pack);
    if (!IsSlot(slot) || file < 0) {
      platform::LogWarning("LoadSoundPack: no slot %d or pack %d", slot, pack);
      return kLoadResultFinished;
    }
    if (manager.pack_slots[slot] == pack) return kLoadResultFinished;
    // This overwrites the pack the slot held, so a failed open or read leaves the slot free, not
    // with its old pack.
    manager.pack_slots[slot] = kSoundPackSlotLoading;
    load.file = platform::ADXF_OpenAfs(kSoundPackPartition, file);
    if (load.file == nullptr) {
      // The pack partition is in no partition table, so there is usually no
      // file to open; polling a null handle would raise the read-error flag
      // and stop every later load.
      platform::LogDebug("LoadSoundPack: pack %d (file %d of partition %d) is not there", pack, file,
                         kSoundPackPartition);
      manager.pack_slots[slot] = kSoundPackSlotFree;
      return kLoadResultFinished;
    }
    load.sectors = platform::ADXF_GetFsizeSct(load.file);
    load.pack = pack;
    load.slot = slot;
    load.step = 1;
    load.pending = 1;
    return kLoadResultInProgress;
  }
  const std::int32_t state = GetArchiveReadStatus(load.file);
  if (state == kArchiveStateReading) return kLoadResultInProgress;
  platform::ADXF_Close(load.file);
  // The state is cleared before the request ends, so that the next request opens its own file and
  // does not poll this closed handle.
  load.file = nullptr;
  load.step = 0;
  load.pending = 0;
  // A pack whose file failed is not loaded; the request still ends.
  manager.pack_slots[load.slot] = IsArchiveReadFinished(state) ? load.pack : kSoundPackSlotFree;
  return kLoadResultFinished;
}

std::int32_t ReleaseSoundPack(const LoadJob& request) {
  const std::int32_t slot = RequestSlot(request);
  if (IsSlot(slot)) GetSoundManager().pack_slots[slot] = kSoundPackSlotFree;
  return kLoadResultFinished;
}

void ReleaseSoundPackSlot2() { GetSoundManager().pack_slots[kAreaSoundPackSlot] = kSoundPackSlotFree; }

void RequestAreaSoundPack(std::int32_t stage_number) {
  // The release comes first: a slot still holding the same pack would end the load at once, and in
  // the reverse order the release would free the slot just filled.
  RequestSoundPackRelease(kAreaSoundPackSlot);
  RequestSoundPackLoad(GetAreaSoundPack(stage_number));
}

void RegisterSoundPackHandlers() {
  // The && stops at the first failure, so a refused load handler also leaves the release handler
  // unregistered.
  const bool registered = RegisterLoadHandler(JOB_CATEGORY_SNDPACK, kLoadKindLoad, LoadSoundPack) &&
                          RegisterLoadHandler(JOB_CATEGORY_SNDPACK, kLoadKindRelease, ReleaseSoundPack);
  if (!registered) platform::LogError("the sound-pack handlers could not be registered");
}

}  // namespace kwal

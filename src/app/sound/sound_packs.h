#pragma once
// The sound packs of the load-request queue's category "JOB_CATEGORY_SNDPACK":
// three slots that note which pack (a file of partition 13) is loaded in
// them. A request's id carries the slot in its low 16 bits and the pack
// index in its high 16 bits.

#include <cstdint>

#include "engine/load_queue.h"

namespace kwal {

inline constexpr std::int32_t kSoundPackCount = 10;
// The slot of the current stage area's pack.
inline constexpr std::int32_t kAreaSoundPackSlot = 2;

// The file of partition 13 a pack index names; -1 outside 0..9.
std::int32_t SoundPackFileId(std::int32_t pack);

// The stage area's pack: stages 1/36/37 pack 3, 2/38/39 pack 4, 3/40/41
// pack 5, 4/42/43 pack 6, 5/44/45 pack 7, 6-8 pack 8, 9 pack 9, others 2.
std::int32_t GetAreaSoundPack(std::int32_t stage_number);

// The load handler: 1 done, 2 call again. A pack already in its slot is
// done at once; otherwise the slot reads kSoundPackSlotLoading while the
// pack's file is opened and polled, then holds the pack. A pack whose file
// cannot be opened or read leaves the slot free.
std::int32_t LoadSoundPack(const LoadJob& request);
// The release handler: the request's slot becomes free. Answers 1.
std::int32_t ReleaseSoundPack(const LoadJob& request);
// Frees slot 2 (stage start).
void ReleaseSoundPackSlot2();

// Queues the release of slot 2, then the load of the stage area's pack into it.
void RequestAreaSoundPack(std::int32_t stage_number);

// Puts the two handlers into the queue's table (InitSound does).
void RegisterSoundPackHandlers();

}  // namespace kwal

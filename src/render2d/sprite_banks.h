#pragma once
// The sprite banks: the texture slots of the selected sprite set, the load
// state of the 46 banks, and the load-request jobs that read a bank's zip
// image out of "SPR.AFS" (partition 9) and create its textures one per queue
// step, release a bank, and read the set's table file out of "SPRTBL.AFS"
// (partition 10). Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/load_queue.h"
#include "platform/adx_kit_calls.h"
#include "render2d/sprite_set_types.h"
#include "render3d/texture.h"

namespace kwal {

inline constexpr std::int32_t kSpriteBankArchivePartition = 9;
inline constexpr std::int32_t kSpriteTableArchivePartition = 10;

// Slot flags: loaded, always written together with the written bit.
inline constexpr uint32_t kSpriteSlotLoaded = 0x40000000;
inline constexpr uint32_t kSpriteSlotWritten = 0x80000000;
// Bank state words.
inline constexpr uint32_t kSpriteBankLoading = 0x20000000;
inline constexpr uint32_t kSpriteBankLoaded = 0x40000000;
inline constexpr uint32_t kSpriteBankLoadedWord = 0xC0000000;

// A bank image or table file larger than this is refused as damaged (the
// largest bank of the game, "font", needs a few megabytes).
inline constexpr std::int32_t kSpriteArchiveMaxSectors = 16 * 1024;
inline constexpr std::size_t kSpriteArchiveSectorBytes = 2048;

struct SpriteTextureSlot {
  uint32_t flags = 0;
  KzTexture* texture = nullptr;
};

struct SpriteBankState {
  uint32_t state = 0;
  std::vector<uint8_t> raw;  // the bank's zip image while it loads
  int16_t first = 0;
  int16_t last = -1;

  // Gives the zip image's memory back (assigning {} would keep it: the
  // vector only clears and holds on to its storage).
  void DropImage() { std::vector<uint8_t>().swap(raw); }
};

// Shared by the bank job and the table job; request category 0: none current.
struct SpriteLoaderState {
  std::int32_t request_category = 0;
  std::int32_t request_id = 0;
  std::int32_t sub_step = 0;
  platform::ADXF handle = nullptr;
  std::int32_t bank = 0;
  std::int32_t sprite = 0;
  std::int32_t last_sprite = 0;
  std::int32_t part = 0;
};

// What the banks read outside the 2D layer; a null member keeps the default.
struct SpriteBankServices {
  // Region and language code of the build (default: region 2, language 2).
  int (*region_code)() = nullptr;
  int (*language_code)() = nullptr;
  // Polls an archive read; the archive layer's own poll raises its read-error
  // flag (default: the kit's state as it is).
  std::int32_t (*read_status)(platform::ADXF handle) = nullptr;
};
void SetSpriteBankServices(const SpriteBankServices& services);

// `InitSpriteGroups`: every bank's sprite range from the counts, every state 0,
// every texture unloaded.
void InitSpriteGroups();
// `SetupSpriteBank`: selects the set of the region and language, allocates a
// cleared slot per texture of the set and registers the jobs with the queue.
void SetupSpriteBank();
// `ResetSpriteBank`: UnloadAllSpriteTextures, then SetupSpriteBank.
void ResetSpriteBank();
// `UnloadAllSpriteTextures`: releases every loaded slot's texture, clears the
// slots, every bank state and the loader state.
void UnloadAllSpriteTextures();
// `FreeSpriteTextureSlots`: the slot array (program exit).
void FreeSpriteTextureSlots();
// Undoes SetupSpriteBank: every texture unloaded, the slot array freed and
// the sprite jobs taken off the load queue, so that nothing loads sprites
// until the next SetupSpriteBank (game shut-down).
void ShutdownSpriteBank();

std::int32_t GetSpriteGroupFirst(std::int32_t bank);
std::int32_t GetSpriteGroupLast(std::int32_t bank);
bool IsSpriteBankLoaded(std::int32_t bank);
const SpriteBankState& GetSpriteBankState(std::int32_t bank);
const SpriteLoaderState& GetSpriteLoaderState();

// The slot's texture when it is loaded, else null (also for a slot outside
// the array).
KzTexture* GetLoadedSpriteTexture(std::int32_t slot);
std::int32_t GetSpriteTextureSlotCount();

// The texture cache name of a slot of a bank:
// ".\FS\spr_" + set prefix + bank name + ".zip/" + texture name + ".dds".
std::string SpriteTextureCacheName(const char* prefix, const char* bank_name, const char* texture_name);

// The jobs (1 done, 2 busy).
std::int32_t StepSpriteGroupLoad(const LoadJob& job);
std::int32_t UnloadSpriteGroup(const LoadJob& job);
std::int32_t StepSpriteTableLoad(const LoadJob& job);

}  // namespace kwal

// The load-request jobs of the sprite banks: a bank load (read the bank's zip
// image, then one texture per step), a bank release and the sprite-table
// read. Every size read from the archives is checked before it is used; a
// bank that cannot be read is left unloaded and reported as unusable data.
#include <span>
#include <string>

#include "engine/unusable_data_files.h"
#include "platform/log.h"
#include "render2d/sprite_bank_access.h"
#include "render2d/sprite_bank_table.h"
#include "render2d/sprite_sets.h"
#include "render3d/texture_archive.h"
#include "render3d/texture_device.h"
#include "render3d/texture_loaders.h"

namespace kwal {
namespace {

constexpr std::int32_t kJobDone = kLoadResultFinished;
constexpr std::int32_t kJobBusy = kLoadResultInProgress;

enum BankLoadStep : std::int32_t { kLoadStart = 0, kLoadWait = 1, kLoadTextures = 2, kLoadFinish = 3 };

std::int32_t PollRead(platform::ADXF handle) {
  const SpriteBankServices& services = GetSpriteBankServices();
  return services.read_status != nullptr ? services.read_status(handle) : platform::ADXF_GetStat(handle);
}

bool IsReadFinished(std::int32_t state) {
  return state == platform::ADXF_STAT_STOP || state == platform::ADXF_STAT_READEND;
}

std::int32_t Finish() {
  SpriteLoader().request_category = 0;
  SpriteLoader().request_id = 0;
  return kJobDone;
}

// The archive of a partition, for the reports.
const char* ArchiveOf(std::int32_t partition) {
  return partition == kSpriteTableArchivePartition ? "SPRTBL.AFS" : "SPR.AFS";
}

// Opens file `file` of the partition and starts reading it whole into
// `buffer`. A file the archive does not hold is warned of; a sector count
// outside 1..the limit is reported as unusable data.
bool StartWholeFileRead(std::int32_t partition, std::int32_t file, std::vector<uint8_t>& buffer,
                        const std::string& what) {
  platform::ADXF handle = platform::ADXF_OpenAfs(partition, file);
  if (handle == nullptr) {
    WarnOfMissingArchiveFile(ArchiveOf(partition), file, what);
    return false;
  }
  const std::int32_t sectors = platform::ADXF_GetFsizeSct(handle);
  if (sectors <= 0 || sectors > kSpriteArchiveMaxSectors) {
    ReportUnusableArchiveFile(ArchiveOf(partition), file, what,
                              "has a bad size of " + std::to_string(sectors) + " sectors");
    platform::ADXF_Close(handle);
    return false;
  }
  buffer.assign(static_cast<std::size_t>(sectors) * kSpriteArchiveSectorBytes, 0);
  platform::ADXF_ReadNw(handle, sectors, buffer.data());
  SpriteLoader().handle = handle;
  return true;
}

// The sprites cannot be drawn without their pictures: a bank image that
// lacks one, or holds one that cannot be loaded, is unusable data.
void ReportDamagedBank(const char* problem, const char* texture_name) {
  const std::int32_t bank = SpriteLoader().bank;
  ReportUnusableArchiveFile(ArchiveOf(kSpriteBankArchivePartition), GetSelectedSpriteSet().bank_files[bank],
                            std::string("sprite bank ") + kSpriteBankTable[bank].name,
                            problem + std::string(" \"") + texture_name + "\"");
}

// Waits for the read started by StartWholeFileRead; true once it has ended.
// A read error keeps polling: the archive layer's flag makes the queue drop
// the request.
bool ReadHasEnded() {
  SpriteLoaderState& loader = SpriteLoader();
  if (!IsReadFinished(PollRead(loader.handle))) return false;
  platform::ADXF_Close(loader.handle);
  loader.handle = nullptr;
  return true;
}

void LoadPart(const SpriteBankState& bank, const SpriteBankPart& part) {
  const SpriteSet& set = GetSelectedSpriteSet();
  std::vector<SpriteTextureSlot>& slots = SpriteSlots();
  const std::int32_t slot = part.texture_slot;
  if (slot < 0 || static_cast<std::size_t>(slot) >= slots.size() || slot >= set.texture_name_count ||
      set.texture_names[slot].text[0] == '\0') {
    platform::LogWarning("sprite bank %s: texture slot %d has no texture",
                         kSpriteBankTable[SpriteLoader().bank].name, slot);
    return;
  }
  if ((slots[static_cast<std::size_t>(slot)].flags & kSpriteSlotLoaded) != 0) return;
  const char* texture_name = set.texture_names[slot].text;
  std::vector<uint8_t> member;
  if (!KzReadArchiveMemberAt(std::span<const uint8_t>(bank.raw), texture_name, &member) || member.empty()) {
    ReportDamagedBank("has no texture member at", texture_name);
    return;
  }
  if (DdsImageProblem(member)) {
    ReportDamagedBank("holds no picture the game can load at", texture_name);
    return;
  }
  const std::string cache_name =
      SpriteTextureCacheName(set.prefix, kSpriteBankTable[SpriteLoader().bank].name, texture_name);
  KzTextureImageSize = static_cast<int32_t>(member.size());
  KzTexture* texture = KzLoadTextureImage(member.data(), cache_name);
  KzFreeFileImage(&member);
  if (texture == nullptr) return;  // the device refused it (logged)
  if (!KzTextureCreateDevice(texture)) {
    platform::LogWarning("sprite bank %s: the device refuses the texture %s",
                         kSpriteBankTable[SpriteLoader().bank].name, texture_name);
  }
  slots[static_cast<std::size_t>(slot)] = {kSpriteSlotWritten | kSpriteSlotLoaded, texture};
}

// One part (or one empty sprite) per call; true after the bank's last sprite.
bool LoadNextPart() {
  SpriteLoaderState& loader = SpriteLoader();
  if (loader.sprite > loader.last_sprite) return true;
  const SpriteDef* definition = GetSpriteDefinition(loader.sprite);
  if (definition != nullptr && definition->part_count > 0 && loader.part < definition->part_count) {
    LoadPart(SpriteBank(loader.bank), definition->parts[loader.part]);
    ++loader.part;
  }
  if (definition == nullptr || loader.part >= definition->part_count) {
    ++loader.sprite;
    loader.part = 0;
  }
  return loader.sprite > loader.last_sprite;
}

std::int32_t SpriteGroupLoadStart(std::int32_t bank_id) {
  SpriteLoaderState& loader = SpriteLoader();
  if (bank_id < 0 || bank_id >= kSpriteBankCount) {
    platform::LogError("KZ_ERROR: sprite bank %d does not exist", bank_id);
    return Finish();
  }
  SpriteBankState& bank = SpriteBank(bank_id);
  loader.bank = bank_id;
  loader.sprite = bank.first;
  loader.last_sprite = bank.last;
  const std::int32_t file = GetSelectedSpriteSet().bank_files[bank_id];
  if (file < 0 || (bank.state & (kSpriteBankLoading | kSpriteBankLoaded)) != 0) return Finish();
  bank.state = (bank.state & ~kSpriteBankLoaded) | kSpriteBankLoading;
  if (!StartWholeFileRead(kSpriteBankArchivePartition, file, bank.raw,
                          std::string("sprite bank ") + kSpriteBankTable[bank_id].name)) {
    bank.state = 0;
    bank.DropImage();
    return Finish();
  }
  loader.sub_step = kLoadWait;
  return kJobBusy;
}

}  // namespace

std::int32_t StepSpriteGroupLoad(const LoadJob& job) {
  SpriteLoaderState& loader = SpriteLoader();
  if (loader.request_category == 0) {
    loader.request_category = JOB_CATEGORY_SPRBANK;
    loader.request_id = job.id;
    loader.sub_step = kLoadStart;
  }
  switch (loader.sub_step) {
    case kLoadStart:
      return SpriteGroupLoadStart(job.id);
    case kLoadWait:
      if (ReadHasEnded()) {
        loader.part = 0;
        loader.sub_step = kLoadTextures;
      }
      return kJobBusy;
    case kLoadTextures:
      if (LoadNextPart()) loader.sub_step = kLoadFinish;
      return kJobBusy;
    default: {
      SpriteBankState& bank = SpriteBank(loader.bank);
      bank.DropImage();
      bank.state = kSpriteBankLoadedWord | (bank.state & ~(kSpriteBankLoading | kSpriteBankLoadedWord));
      return Finish();
    }
  }
}

std::int32_t UnloadSpriteGroup(const LoadJob& job) {
  const std::int32_t bank_id = job.id;
  // The boot panel and the common sprites stay for the whole run.
  if (bank_id < 0 || bank_id >= kSpriteBankCount || bank_id == kSpriteBankComn0 ||
      bank_id == kSpriteBankCommon) {
    return Finish();
  }
  SpriteBankState& bank = SpriteBank(bank_id);
  if ((bank.state & kSpriteBankLoaded) != 0) {
    bank.state = 0;
    std::vector<SpriteTextureSlot>& slots = SpriteSlots();
    for (std::int32_t sprite = bank.first; sprite <= bank.last; ++sprite) {
      const SpriteDef* definition = GetSpriteDefinition(sprite);
      if (definition == nullptr) continue;
      for (int part = 0; part < definition->part_count; ++part) {
        const std::int32_t slot = definition->parts[part].texture_slot;
        if (slot < 0 || static_cast<std::size_t>(slot) >= slots.size()) continue;
        SpriteTextureSlot& entry = slots[static_cast<std::size_t>(slot)];
        entry.flags = 0;
        if (entry.texture != nullptr) KzTextureRelease(entry.texture);
        entry.texture = nullptr;
      }
    }
  }
  return Finish();
}

std::int32_t StepSpriteTableLoad(const LoadJob& job) {
  SpriteLoaderState& loader = SpriteLoader();
  // The table file only has to be read; the definitions are built in.
  static std::vector<uint8_t> table_file;
  if (loader.request_category == 0) {
    loader.request_category = JOB_CATEGORY_SPRTBLDATA;
    loader.request_id = job.id;
    loader.sub_step = 0;
  }
  switch (loader.sub_step) {
    case 0:
      if (!StartWholeFileRead(kSpriteTableArchivePartition, GetSelectedSpriteSetIndex(), table_file,
                              "sprite table")) {
        table_file = {};
        return Finish();
      }
      loader.sub_step = 1;
      return kJobBusy;
    case 1:
      if (ReadHasEnded()) {
        table_file = {};
        loader.sprite = 0;
        loader.sub_step = 2;
      }
      return kJobBusy;
    case 2:
      if (++loader.sprite >= kSpriteCount) {
        loader.sprite = 0;
        loader.sub_step = 3;
      }
      return kJobBusy;
    default:
      if (++loader.sprite >= GetSelectedSpriteSet().texture_count) return Finish();
      return kJobBusy;
  }
}

}  // namespace kwal

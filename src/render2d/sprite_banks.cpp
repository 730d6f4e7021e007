/*
 * Owns the run-time state of the sprite banks: bank ranges and states, the texture slots of the
 * selected set and the one loader state that the load jobs share. SetupSpriteBank picks the set,
 * sizes the slots and registers the job handlers; the jobs then fill the slots through the
 * accessors, and GetLoadedSpriteTexture hands the textures out. Services must be set before the
 * setup, which asks them for region and language.
 */
#include "render2d/sprite_banks.h"

#include <array>

#include "platform/log.h"
#include "render2d/sprite_bank_access.h"
#include "render2d/sprite_bank_table.h"
#include "render2d/sprite_sets.h"

namespace kwal {
namespace {

std::array<SpriteBankState, kSpriteBankCount> g_banks;
std::vector<SpriteTextureSlot> g_slots;
SpriteLoaderState g_loader;
SpriteBankServices g_services;

// Has static lifetime because GetSpriteBankState returns a reference to it for an unknown bank
// number.
const SpriteBankState kNoBank{};

void ReleaseSlot(SpriteTextureSlot& slot) {
  if (slot.texture != nullptr) KzTextureRelease(slot.texture);
  slot.texture = nullptr;
  slot.flags = 0;
}

// The bank ranges are there from program start.
[[maybe_unused]] const bool g_sprite_groups_ready = [] {
  // Runs during static initialisation and touches the globals above. Within one source file these
  // are initialised in order of definition, so they must stay above this.
  InitSpriteGroups();
  return true;
}();
}  // namespace

void SetSpriteBankServices(const SpriteBankServices& services) { g_services = services; }

const SpriteBankServices& GetSpriteBankServices() { return g_services; }
SpriteLoaderState& SpriteLoader() { return g_loader; }
SpriteBankState& SpriteBank(std::int32_t bank) { return g_banks[bank]; }
std::vector<SpriteTextureSlot>& SpriteSlots() { return g_slots; }

void InitSpriteGroups() {
  int next = 0;
  for (int bank = 0; bank < kSpriteBankCount; ++bank) {
    g_banks[bank].first = static_cast<int16_t>(next);
    g_banks[bank].last = static_cast<int16_t>(next + kSpriteBankTable[bank].sprite_count - 1);
    g_banks[bank].state = 0;
    next += kSpriteBankTable[bank].sprite_count;
  }
  UnloadAllSpriteTextures();
}

void SetupSpriteBank() {
  const int region = g_services.region_code != nullptr ? g_services.region_code() : 2;
  const int language = g_services.language_code != nullptr ? g_services.language_code() : 2;
  SelectSpriteSet(SpriteSetFor(region, language));
  // assign overwrites the slots without releasing their textures, so loaded ones have to be
  // unloaded first, as ResetSpriteBank does.
  g_slots.assign(static_cast<std::size_t>(GetSelectedSpriteSet().texture_count), SpriteTextureSlot{});
  if (!RegisterLoadHandler(JOB_CATEGORY_SPRBANK, kLoadKindLoad, &StepSpriteGroupLoad) ||
      !RegisterLoadHandler(JOB_CATEGORY_SPRBANK, kLoadKindRelease, &UnloadSpriteGroup) ||
      !RegisterLoadHandler(JOB_CATEGORY_SPRTBLDATA, kLoadKindLoad, &StepSpriteTableLoad)) {
    platform::LogError("KZ_ERROR: the sprite jobs cannot be registered with the load queue");
  }
}

void ResetSpriteBank() {
  UnloadAllSpriteTextures();
  SetupSpriteBank();
}

void UnloadAllSpriteTextures() {
  for (SpriteTextureSlot& slot : g_slots) {
    if ((slot.flags & kSpriteSlotLoaded) != 0) ReleaseSlot(slot);
    slot.flags = 0;
  }
  for (SpriteBankState& bank : g_banks) {
    bank.state = 0;
    bank.DropImage();
  }
  if (g_loader.handle != nullptr) platform::ADXF_Close(g_loader.handle);
  g_loader = SpriteLoaderState{};
}

void FreeSpriteTextureSlots() { g_slots = {}; }

void ShutdownSpriteBank() {
  // This walks g_slots to release the textures, so it has to come before the slots are dropped.
  UnloadAllSpriteTextures();
  FreeSpriteTextureSlots();
  // Emptying a slot the category table names cannot fail.
  static_cast<void>(RegisterLoadHandler(JOB_CATEGORY_SPRBANK, kLoadKindLoad, nullptr));
  static_cast<void>(RegisterLoadHandler(JOB_CATEGORY_SPRBANK, kLoadKindRelease, nullptr));
  static_cast<void>(RegisterLoadHandler(JOB_CATEGORY_SPRTBLDATA, kLoadKindLoad, nullptr));
}

std::int32_t GetSpriteGroupFirst(std::int32_t bank) {
  return bank >= 0 && bank < kSpriteBankCount ? g_banks[bank].first : 0;
}

// For an unknown bank, -1 pairs with the 0 of GetSpriteGroupFirst: an empty range that a
// first-to-last loop skips.
std::int32_t GetSpriteGroupLast(std::int32_t bank) {
  return bank >= 0 && bank < kSpriteBankCount ? g_banks[bank].last : -1;
}

bool IsSpriteBankLoaded(std::int32_t bank) {
  return bank >= 0 && bank < kSpriteBankCount && (g_banks[bank].state & kSpriteBankLoaded) != 0;
}

const SpriteBankState& GetSpriteBankState(std::int32_t bank) {
  return bank >= 0 && bank < kSpriteBankCount ? g_banks[bank] : kNoBank;
}

const SpriteLoaderState& GetSpriteLoaderState() { return g_loader; }

// Null for a slot outside the selected set or without the loaded flag. The slot keeps the texture
// and unloading its bank releases it, so ask again rather than store the pointer.
KzTexture* GetLoadedSpriteTexture(std::int32_t slot) {
  if (slot < 0 || static_cast<std::size_t>(slot) >= g_slots.size()) return nullptr;
  const SpriteTextureSlot& entry = g_slots[static_cast<std::size_t>(slot)];
  return (entry.flags & kSpriteSlotLoaded) != 0 ? entry.texture : nullptr;
}

std::int32_t GetSpriteTextureSlotCount() { return static_cast<std::int32_t>(g_slots.size()); }

// Prefix and bank name join without a separator, so the prefix brings its own: "u_", "title" and
// "logo" give ".\FS\spr_u_title.zip/logo.dds".
std::string SpriteTextureCacheName(const char* prefix, const char* bank_name, const char* texture_name) {
  std::string name = ".\\FS\\spr_";
  name += prefix;
  name += bank_name;
  name += ".zip/";
  name += texture_name;
  name += ".dds";
  return name;
}

}  // namespace kwal

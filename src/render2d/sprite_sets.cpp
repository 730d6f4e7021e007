/*
 * Lays out the demo sprites as parts, definitions and an index table at compile time, then serves
 * them through whichever of the six sets is selected. The tables are built in that order because
 * each later one points into the one before. At run time SpriteSetFor gives a set number,
 * SelectSpriteSet stores it, and GetSpriteDefinition looks sprites up in that set's table.
 */
#include "render2d/sprite_sets.h"

#include <array>

#include "render2d/sprite_demo_layout.h"

namespace kwal {
namespace {

// Every set shows the demo artwork; only the bank files and the prefix
// differ, so one definition table and one name table serve all six.
constexpr std::array<SpriteBankPart, kDemoTextureSlotCount> BuildDemoParts() {
  std::array<SpriteBankPart, kDemoTextureSlotCount> parts{};
  int slot = 0;
  for (const DemoSprite& sprite : kDemoSprites) {
    for (int part = 0; part < sprite.part_count; ++part, ++slot) {
      const DemoSpritePart& shape = sprite.parts[part];
      parts[slot] = {static_cast<int16_t>(slot), shape.width, shape.height, shape.x, shape.y};
    }
  }
  return parts;
}
constexpr auto kDemoParts = BuildDemoParts();

constexpr std::array<SpriteDef, kDemoSprites.size()> BuildDemoDefinitions() {
  std::array<SpriteDef, kDemoSprites.size()> definitions{};
  // Counts the slots in the same order as BuildDemoParts, so each sprite finds its first part:
  // part counts 1, 3 and 1 give starts 0, 1 and 4. Both loops must change together.
  int slot = 0;
  for (std::size_t i = 0; i < kDemoSprites.size(); ++i) {
    const DemoSprite& sprite = kDemoSprites[i];
    definitions[i] = {sprite.width, sprite.height, sprite.part_count, &kDemoParts[slot]};
    slot += sprite.part_count;
  }
  return definitions;
}
constexpr auto kDemoDefinitions = BuildDemoDefinitions();

constexpr SpriteDef kEmptySprite = {0, 0, 0, nullptr};

constexpr std::array<const SpriteDef*, kSpriteCount> BuildDefinitionTable() {
  std::array<const SpriteDef*, kSpriteCount> table{};
  // Filling every entry first means that an in-range index without artwork gives a sprite of no
  // parts, not null.
  for (const SpriteDef*& entry : table) entry = &kEmptySprite;
  for (std::size_t i = 0; i < kDemoSprites.size(); ++i) table[kDemoSprites[i].index] = &kDemoDefinitions[i];
  return table;
}
constexpr auto kDefinitionTable = BuildDefinitionTable();

struct BankFiles {
  int16_t files[kSpriteBankCount];
};

constexpr BankFiles BankFilesOf(int set) {
  BankFiles files{};
  for (int bank = 0; bank < kSpriteBankCount; ++bank) files.files[bank] = kSpriteBankTable[bank].files[set];
  return files;
}

constexpr SpriteSet MakeSet(int set, int16_t texture_count, const char* prefix) {
  SpriteSet row{
      kDefinitionTable.data(), kDemoTextureNames.data(), kDemoTextureSlotCount, texture_count, {}, prefix};
  const BankFiles files = BankFilesOf(set);
  for (int bank = 0; bank < kSpriteBankCount; ++bank) row.bank_files[bank] = files.files[bank];
  return row;
}

int g_selected_set = kSpriteSetU;

}  // namespace

// The rows must stand in the order of the kSpriteSet numbers, because the selected number is used
// directly as the row.
const SpriteSet kSpriteSets[kSpriteSetCount] = {
    // clang-format off
    MakeSet(kSpriteSetU, 5630, "u_"),
    MakeSet(kSpriteSetJ, 6469, "j_"),
    MakeSet(kSpriteSetF, 5993, "f_"),
    MakeSet(kSpriteSetG, 5997, "g_"),
    MakeSet(kSpriteSetI, 5998, "i_"),
    MakeSet(kSpriteSetS, 6004, "s_"),
    // clang-format on
};

static_assert(kDemoTextureSlotCount <= 5630, "the demo slots must fit the smallest set");

// The language counts only in region 4: language 3 gives kSpriteSetG there but kSpriteSetU in
// region 1.
int SpriteSetFor(int region, int language) {
  if (region == 2) return kSpriteSetJ;
  if (region != 4) return kSpriteSetU;
  switch (language) {
    case 3:
      return kSpriteSetG;
    case 4:
      return kSpriteSetF;
    case 5:
      return kSpriteSetS;
    case 6:
      return kSpriteSetI;
    default:
      return kSpriteSetU;
  }
}

// An out-of-range number selects kSpriteSetU instead of keeping the old choice, so the stored
// index stays within kSpriteSets.
void SelectSpriteSet(int set) { g_selected_set = (set >= 0 && set < kSpriteSetCount) ? set : kSpriteSetU; }

int GetSelectedSpriteSetIndex() { return g_selected_set; }

const SpriteSet& GetSelectedSpriteSet() { return kSpriteSets[g_selected_set]; }

const SpriteDef* GetSpriteDefinition(int sprite) {
  if (sprite < 0 || sprite >= kSpriteCount) return nullptr;
  return GetSelectedSpriteSet().definitions[sprite];
}

}  // namespace kwal

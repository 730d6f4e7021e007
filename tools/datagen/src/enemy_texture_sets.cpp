/*
 * Draws seven two-colour skin pictures and builds the one-tile models that show them. Both public
 * functions walk the same set index: one names a texture by its place counted from the bank's
 * first texture, the other files the picture under its place within the bank, so model and picture
 * meet only while both add the same offset. Marked decides each texel, SkinPicture fills the tile
 * from it, and WriteDds encodes the result.
 */
#include "enemy_texture_sets.h"

#include <optional>
#include <string>

#include "app/models/model_groups.h"
#include "dds_writer.h"
#include "demo_models.h"
#include "model_archives.h"

namespace kwal::datagen {
namespace {

constexpr uint32_t kSize = 64;

// One skin: a base colour, a mark colour and where the marks fall.
enum class Pattern { kBlotches, kStripes, kChecks, kCracks, kBruises, kSpots, kTigerStripes };
struct Skin {
  const char* name;
  Pattern pattern;
  uint32_t base;
  uint32_t mark;
};

// clang-format off
constexpr Skin kSkins[kTextureSetCount] = {
    {"rotten",  Pattern::kBlotches,      0xFF4E7A2C, 0xFF1E3010},
    {"bloody",  Pattern::kStripes,       0xFF8A1010, 0xFF380404},
    {"bone",    Pattern::kChecks,        0xFFE8E0C8, 0xFF9C9480},
    {"charred", Pattern::kCracks,        0xFF1C1814, 0xFFFF7A10},
    {"bruised", Pattern::kBruises,       0xFF5A4A9C, 0xFF24184A},
    {"jaundiced", Pattern::kSpots,       0xFFD8C040, 0xFF6A5010},
    {"tiger",   Pattern::kTigerStripes,  0xFFE88A18, 0xFF140C04},
};
// clang-format on

bool Marked(Pattern pattern, uint32_t x, uint32_t y) {
  switch (pattern) {
    case Pattern::kBlotches:
      return ((x / 8) * 7 + (y / 8) * 13) % 5 == 0 || ((x / 4 + y / 12) % 9 == 0);
    case Pattern::kStripes:
      return (x + y) % 16 < 5;
    case Pattern::kChecks:
      return (x / 8 + y / 8) % 2 == 0;
    case Pattern::kCracks:
      return (x * 3 + y * 5) % 29 == 0 || (x * 7 + y * 2) % 31 == 0;
    case Pattern::kBruises: {
      // Folds each coordinate to its distance from the nearest multiple of 32, so x 30 gives 2,
      // and bruises centred on the tile's edges join up when it repeats.
      const uint32_t dx = x % 32 > 16 ? 32 - x % 32 : x % 32;
      const uint32_t dy = y % 32 > 16 ? 32 - y % 32 : y % 32;
      return dx * dx + dy * dy < 90;
    }
    case Pattern::kSpots: {
      const uint32_t dx = (x + 4) % 16;
      // Odd 16-texel columns shift by 8 rows: the first dot centres on (12, 12), the next on (28,
      // 4). A dot reaches 3 texels, x 9 to 15, so it never crosses into a column with the other
      // shift.
      const uint32_t dy = (y + 4 + 8 * ((x / 16) % 2)) % 16;
      return (dx > 8 ? 16 - dx : dx) * (dx > 8 ? 16 - dx : dx) +
                 (dy > 8 ? 16 - dy : dy) * (dy > 8 ? 16 - dy : dy) <
             12;
    }
    case Pattern::kTigerStripes:
      return (y + (x / 4) % 6) % 12 < 3;
  }
  return false;
}

Picture SkinPicture(const Skin& skin) {
  Picture picture;
  picture.width = kSize;
  picture.height = kSize;
  picture.texels.resize(static_cast<size_t>(kSize) * kSize);
  for (uint32_t y = 0; y < kSize; ++y) {
    for (uint32_t x = 0; x < kSize; ++x) {
      picture.texels[static_cast<size_t>(y) * kSize + x] = Marked(skin.pattern, x, y) ? skin.mark : skin.base;
    }
  }
  return picture;
}

}  // namespace

std::vector<BankModel> TextureSetModels() {
  InitModelGroupTable();
  std::vector<BankModel> models;
  for (int32_t set = 0; set < kTextureSetCount; ++set) {
    const std::string texture =
        BankTextureName(kGameModelBank, FirstTextureOfGroup(kGameModelBank) + kFirstTextureSetTexture + set);
    models.push_back({kFirstTextureSetModel + set - FirstModelOfGroup(kGameModelBank),
                      FloorModel(std::string("skin_") + kSkins[set].name, 1, 1, texture)});
  }
  return models;
}

std::vector<BankTextureFile> TextureSetTextures() {
  std::vector<BankTextureFile> textures;
  for (int32_t set = 0; set < kTextureSetCount; ++set) {
    std::optional<std::vector<uint8_t>> dds = WriteDds(SkinPicture(kSkins[set]), platform::D3DFMT_DXT1);
    // One failed encode drops the pictures already made, so the caller gets all seven or an empty
    // list.
    if (!dds) return {};
    textures.push_back(
        {kFirstTextureSetTexture + set, std::string("skin_") + kSkins[set].name + ".dds", *dds});
  }
  return textures;
}

}  // namespace kwal::datagen

/*
 * Turns the demo sprites into two AFS archives. WriteSpriteArchives first builds one zip per bank:
 * the bank's sprites are drawn whole, cut into parts, encoded as DDS and placed at offsets fixed
 * beforehand in kDemoTextureSlots. The finished zips are then copied to the file numbers the bank
 * table gives them. A member of the wrong size or offset stops the run before either archive is
 * written.
 */
#include "sprite_archives.h"

#include <cstdio>
#include <string>

#include "afs_writer.h"
#include "render2d/sprite_sets.h"
#include "zip_writer.h"

namespace kwal::datagen {
namespace {

// A part of the sprite picture, turned upside down: the sprite put samples its
// textures with v rising toward the sprite's top edge.
Picture CutPart(const Picture& whole, const DemoSpritePart& part) {
  Picture cut;
  cut.width = static_cast<uint32_t>(part.width);
  cut.height = static_cast<uint32_t>(part.height);
  cut.texels.assign(static_cast<size_t>(cut.width) * cut.height, 0);
  for (uint32_t y = 0; y < cut.height; ++y) {
    for (uint32_t x = 0; x < cut.width; ++x) {
      const uint32_t source_x = static_cast<uint32_t>(part.x) + x;
      const uint32_t source_y = static_cast<uint32_t>(part.y) + y;
      // Texels beyond the picture's edge keep their 0, so a part may reach past the artwork and is
      // transparent there.
      if (source_x < whole.width && source_y < whole.height) {
        // In a part 4 rows high, source row 0 lands in row 3 and row 3 in row 0.
        cut.texels[static_cast<size_t>(cut.height - 1 - y) * cut.width + x] = whole.At(source_x, source_y);
      }
    }
  }
  return cut;
}

// Not interpreted by the program; it only has to be there and be read.
std::vector<std::uint8_t> SpriteTableFile(const SpriteSet& set) {
  char text[96];
  const int length = std::snprintf(text, sizeof(text), "KWAL sprite table %s: %d sprites, %d textures\n",
                                   set.prefix, kSpriteCount, set.texture_count);
  // The range stops at the printed length, which leaves out the terminating zero.
  return std::vector<std::uint8_t>(text, text + length);
}

}  // namespace

std::optional<std::vector<std::uint8_t>> BuildSpriteBankZip(int bank) {
  ZipWriter zip;
  int slot = 0;
  for (const DemoSprite& sprite : kDemoSprites) {
    if (SpriteBankOf(sprite.index) != bank) {
      // kDemoTextureSlots runs through the parts of all sprites, whatever their bank, so skipped
      // sprites must still advance the slot or later parts would be checked against the wrong
      // entry.
      slot += sprite.part_count;
      continue;
    }
    const Picture whole = DrawDemoSprite(sprite);
    for (int part = 0; part < sprite.part_count; ++part, ++slot) {
      const DemoTextureSlot& expected = kDemoTextureSlots[slot];
      const std::optional<std::vector<uint8_t>> dds =
          WriteDds(CutPart(whole, sprite.parts[part]), platform::D3DFMT_A8R8G8B8);
      if (!dds || dds->size() != expected.size) {
        std::fprintf(stderr, "datagen: sprite %d part %d: the texture is not %u bytes\n", sprite.index, part,
                     expected.size);
        return std::nullopt;
      }
      ZipMemberOptions options;
      // Stored members take exactly their DDS size, which keeps the fixed offsets reachable.
      options.method = ZipMethod::kStored;
      options.local_header_offset = expected.offset;
      const auto name = DemoMemberName(slot);
      const std::optional<std::uint32_t> offset = zip.Add(name.data(), *dds, options);
      if (!offset || *offset != expected.offset) {
        std::fprintf(stderr, "datagen: sprite %d part %d does not land at 0x%x\n", sprite.index, part,
                     expected.offset);
        return std::nullopt;
      }
    }
  }
  return zip.Finish();
}

bool WriteSpriteArchives(const DataFolder& data) {
  std::vector<std::vector<std::uint8_t>> bank_zips(kSpriteBankCount);
  for (int bank = 0; bank < kSpriteBankCount; ++bank) {
    std::optional<std::vector<std::uint8_t>> zip = BuildSpriteBankZip(bank);
    if (!zip) return false;
    bank_zips[static_cast<size_t>(bank)] = std::move(*zip);
  }
  // Every set shows the same demo artwork under its own file numbers.
  int file_count = 0;
  for (const SpriteBankRow& row : kSpriteBankTable) {
    // The highest number plus one: files up to 11 make 12 entries.
    for (int16_t file : row.files) file_count = std::max(file_count, file + 1);
  }
  // Numbers that no bank row claims keep this empty zip, so the archive has no gaps and its
  // indices match the table.
  const std::vector<std::uint8_t> empty_zip = ZipWriter().Finish();
  std::vector<std::vector<std::uint8_t>> files(static_cast<size_t>(file_count), empty_zip);
  for (const SpriteBankRow& row : kSpriteBankTable) {
    for (int16_t file : row.files) {
      // A negative entry names no file. If two rows gave the same number, the later row would win.
      if (file >= 0) files[static_cast<size_t>(file)] = bank_zips[static_cast<size_t>(row.bank)];
    }
  }
  std::vector<std::vector<std::uint8_t>> tables;
  for (const SpriteSet& set : kSpriteSets) tables.push_back(SpriteTableFile(set));
  return data.Write("FS\\SPR.AFS", WriteAfsArchive(files)) &&
         data.Write("FS\\SPRTBL.AFS", WriteAfsArchive(tables));
}

}  // namespace kwal::datagen

/*
 * Draws two tiny pictures and saves one in each DDS format and the other in ten TGA variants,
 * stopping at the first failure.
 */
#include "texture_fuzz_seeds.h"

#include <string>

#include "data_folder.h"
#include "dds_writer.h"
#include "texture_pictures.h"
#include "tga_writer.h"

namespace kwal::datagen {

bool WriteTextureFuzzSeeds(const std::filesystem::path& folder) {
  const DataFolder seeds(folder / "texture_loader_fuzz");
  const Picture picture = GradientPicture(8, 4, 0x40, 96);
  int index = 0;
  for (const platform::D3DFORMAT format : DdsWriterFormats()) {
    // Every other format with its mip chain, so both shapes are covered.
    const std::optional<std::vector<uint8_t>> dds =
        WriteDds(picture, format, {.mip_levels = index % 2 == 0 ? 1u : 0u});
    // The index moves on only here, after the mip choice has used it: dds_0 gets one level, dds_1
    // the chain.
    if (!dds || !seeds.Write("dds_" + std::to_string(index++) + ".dds", *dds)) return false;
  }
  const Picture disk = DiskPicture(6, 5, 0xC0FF8000);
  for (const uint32_t bits : {32u, 24u, 16u, 15u, 8u}) {
    for (const bool run_length : {false, true}) {
      // Tying the row order to run_length covers both orders without doubling the files: the _rle
      // ones are top row first.
      const std::optional<std::vector<uint8_t>> tga =
          WriteTga(disk, {.bits_per_pixel = bits, .run_length = run_length, .top_row_first = run_length});
      const std::string name = "tga_" + std::to_string(bits) + (run_length ? "_rle" : "") + ".tga";
      if (!tga || !seeds.Write(name, *tga)) return false;
    }
  }
  return true;
}

}  // namespace kwal::datagen

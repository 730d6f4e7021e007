/*
 * Builds two small archives in memory, one with gaps between members and one with false header
 * values, and writes them as seeds, the first also with a reordered directory.
 */
#include "zip_fuzz_seeds.h"

#include <string>

#include "data_folder.h"
#include "zip_writer.h"

namespace kwal::datagen {
namespace {

// The 15-character text is shifted by 0, 1 and 2 character codes in turn, so the bytes repeat
// every 45: i = 15 gives 'D' + 1 = 'E'.
std::string Texels(std::size_t size) {
  std::string text;
  for (std::size_t i = 0; text.size() < size; ++i)
    text += static_cast<char>("DXT5 texel row "[i % 15] + i / 15 % 3);
  return text;
}

}  // namespace

bool WriteZipFuzzSeeds(const std::filesystem::path& folder) {
  const DataFolder seeds(folder / "zip_member_fuzz");

  ZipWriter mixed;
  mixed.Add("a.dds", Texels(96), {.method = ZipMethod::kStored});
  mixed.Add("tex\\b.dds", Texels(600), {.gap_before = 4});
  // An empty member at byte 1024; the space after the previous member is filled with zeros.
  mixed.Add("c.tga", "", {.local_header_offset = 0x400});

  // Members whose headers state what the data is not, each a different check.
  ZipWriter lying;
  lying.Add("crc.dds", Texels(64), {.lies = {.crc = 0}});
  lying.Add("size.dds", Texels(64), {.lies = {.uncompressed_size = 65}});
  lying.Add(
      "past.dds", Texels(64),
      {.method = ZipMethod::kStored, .lies = {.compressed_size = 0x10000, .uncompressed_size = 0x10000}});
  lying.Add("where.dds", "x", {.lies = {.local_header_offset = 0x7FFFFFFF}});

  // Finish leaves the writer unchanged, so `mixed` serves twice; the last archive lists c.tga
  // first and a.dds twice.
  return seeds.Write("mixed.zip", mixed.Finish()) && seeds.Write("lying.zip", lying.Finish()) &&
         seeds.Write("directory_order.zip", mixed.Finish({.directory_order = {2, 0, 1, 0}}));
}

}  // namespace kwal::datagen

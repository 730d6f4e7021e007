#include "texture_archives.h"

#include <string>

#include "dds_writer.h"
#include "render3d/texture_archive.h"
#include "render3d/texture_language_variants.h"
#include "texture_pictures.h"
#include "zip_writer.h"

namespace kwal::datagen {
namespace {

// One colour per archive (the common one first), so that a variant shows
// which one was read.
constexpr uint32_t kLanguageColours[kCommonTextureLanguages] = {
    0xFFE0E0E0, 0xFF3060F0, 0xFFF03030, 0xFF30C040, 0xFFF0C020, 0xFFC040F0, 0xFF20C0C0, 0xFFF08020,
};

struct MemberPicture {
  const char* name;
  platform::D3DFORMAT format;
  Picture (*make)(uint32_t colour);
};

// The five textures, in the order of the member table. Their images must fit
// between the offsets of the smallest variant.
const MemberPicture kMembers[] = {
    {"mark.dds", platform::D3DFMT_DXT1, [](uint32_t c) { return DiskPicture(8, 8, c); }},
    {"panel.dds", platform::D3DFMT_DXT5, [](uint32_t c) { return GradientPicture(64, 64, c & 0xFF, 64); }},
    {"floor.dds", platform::D3DFMT_DXT1,
     [](uint32_t c) { return CheckerPicture(128, 64, 8, c, 0xFF202020); }},
    {"frame.dds", platform::D3DFMT_DXT3,
     [](uint32_t c) { return GradientPicture(64, 64, (c >> 8) & 0xFF, 0); }},
    {"dot.dds", platform::D3DFMT_A8R8G8B8, [](uint32_t c) { return CheckerPicture(8, 8, 2, c, 0x80000000); }},
};

}  // namespace

bool WriteTextureArchives(const DataFolder& data) {
  const std::vector<std::string_view> texts = CommonTextureMemberTexts();
  if (texts.size() != std::size(kMembers)) return false;
  for (int language = 0; language < kCommonTextureLanguages; ++language) {
    const auto byte = static_cast<uint8_t>(language);
    ZipWriter writer;
    for (size_t i = 0; i < texts.size(); ++i) {
      // The offset search takes a header up to 4 bytes before the stated
      // offset; the table's first member, ":4", starts the archive.
      const uint32_t offset = ParseArchiveOffset(CommonTextureMemberFor(texts[i], byte));
      const std::optional<std::vector<uint8_t>> image =
          WriteDds(kMembers[i].make(kLanguageColours[language]), kMembers[i].format);
      if (!image || offset < 4) return false;
      ZipMemberOptions options;
      options.local_header_offset = offset - 4;
      if (!writer.Add(kMembers[i].name, *image, options)) return false;
    }
    const std::string name = "fs2" + std::string(CommonTextureArchiveFor(byte));
    if (!data.Write(name, writer.Finish())) return false;
  }
  return true;
}

}  // namespace kwal::datagen

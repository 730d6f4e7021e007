#include "pause_archive.h"

#include <optional>
#include <string>
#include <vector>

#include "app/pause/pause_textures.h"
#include "app/shell/region_language.h"
#include "dds_writer.h"
#include "platform/game_path.h"
#include "zip_writer.h"

namespace kwal::datagen {
namespace {

// A panel of `fill` with a border of `border` texels in `edge`, so that its
// placement on screen is easy to check by eye.
Picture FramedPanel(uint32_t width, uint32_t height, uint32_t border, uint32_t fill, uint32_t edge) {
  Picture picture;
  picture.width = width;
  picture.height = height;
  picture.texels.resize(static_cast<size_t>(width) * height);
  for (uint32_t y = 0; y < height; ++y) {
    for (uint32_t x = 0; x < width; ++x) {
      const bool on_edge = x < border || y < border || x + border >= width || y + border >= height;
      picture.texels[static_cast<size_t>(y) * width + x] = on_edge ? edge : fill;
    }
  }
  return picture;
}

struct PanelColours {
  uint32_t fill;
  uint32_t edge;
};
// Per definition: the confirmation, the quit dialog, the cursor bar.
constexpr PanelColours kPanelColours[kPauseSpriteCount] = {
    {0xC0203050, 0xFFE0E0F0},
    {0xC0502020, 0xFFF0E0E0},
    {0x80FFFFFF, 0xFFFFFFFF},
};

}  // namespace

bool WritePauseArchive(const DataFolder& data) {
  // The language code of a region-2 build.
  const PauseArchiveChoice choice = ChoosePauseArchive(kBuildRegion, 2);
  const std::optional<std::string> name = platform::NormaliseGameName(choice.archive);
  if (!name) return false;
  ZipWriter writer;
  for (int definition = 0; definition < kPauseSpriteCount; ++definition) {
    const PauseSpriteSize size = GetPauseSpriteSize(definition);
    const PanelColours& colours = kPanelColours[definition];
    const Picture picture = FramedPanel(static_cast<uint32_t>(size.width), static_cast<uint32_t>(size.height),
                                        4, colours.fill, colours.edge);
    const std::optional<std::vector<uint8_t>> image = WriteDds(picture, platform::D3DFMT_DXT5);
    if (!image || !writer.Add(PauseTextureMember(definition, choice), *image)) return false;
  }
  return data.Write(*name, writer.Finish());
}

}  // namespace kwal::datagen

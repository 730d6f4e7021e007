#include "boss_sprite_archive.h"

#include <cmath>
#include <string_view>

#include "boss/boss3/boss3_advice.h"
#include "sheet_pictures.h"
#include "zip_writer.h"

namespace kwal::datagen {
namespace {

constexpr std::uint32_t kTextureWidth = 256;
constexpr std::uint32_t kTextureHeight = 128;
constexpr std::uint32_t kInk = 0xFFFFF0A0;
constexpr std::uint32_t kPanel = 0xD0402010;

// The advice fills the part of the texture the boss draws (the rest is left
// clear): a heading and two lines, each centred in that part.
void Centred(Picture& picture, std::uint32_t used, std::string_view text, std::int32_t y, std::int32_t scale) {
  const auto width = static_cast<std::int32_t>(text.size()) * 6 * scale - scale;
  DrawText(picture, text, (static_cast<std::int32_t>(used) - width) / 2, y, scale, kInk);
}

Picture AdvicePicture() {
  const auto used = static_cast<std::uint32_t>(std::floor(kTextureWidth * kBoss3AdviceUsedWidth));
  Picture picture = LabelPictureIn(kTextureWidth, kTextureHeight, used, kTextureHeight, "", kInk, kPanel);
  Centred(picture, used, "ADVICE", 12, 3);
  Centred(picture, used, "TYPE THE", 52, 2);
  Centred(picture, used, "POLLEN", 80, 2);
  return picture;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> BuildBossSpriteArchive() {
  ZipWriter writer;
  const std::optional<std::vector<std::uint8_t>> image = WriteDds(AdvicePicture(), platform::D3DFMT_A8R8G8B8);
  if (!image || !writer.Add(kBoss3AdviceMember, *image)) return std::nullopt;
  return writer.Finish();
}

bool WriteBossSpriteArchive(const DataFolder& data) {
  const std::optional<std::vector<std::uint8_t>> archive = BuildBossSpriteArchive();
  return archive && data.Write(kBoss3AdviceArchive, *archive);
}

}  // namespace kwal::datagen

#include "boss_sprite_archive.h"

#include <cmath>

#include "boss/boss3/boss3_advice.h"
#include "sheet_art.h"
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
Picture AdvicePicture() {
  const auto used = static_cast<std::uint32_t>(std::floor(kTextureWidth * kBoss3AdviceUsedWidth));
  Picture picture = LabelPictureIn(kTextureWidth, kTextureHeight, used, kTextureHeight, "", kInk, kPanel);
  const auto centre = static_cast<std::int32_t>(used / 2);
  ArtPen& pen = ArtPen::Shared();
  pen.WriteFitted(picture, "アドバイス", centre, 26, used - 24, 28, kInk);
  pen.WriteFitted(picture, "花粉の言葉を", centre, 66, used - 16, 22, kArtInk);
  pen.WriteFitted(picture, "打ち落とせ！", centre, 96, used - 16, 22, kArtInk);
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

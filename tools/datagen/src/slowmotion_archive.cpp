#include "slowmotion_archive.h"

#include <string>

#include "sheet_pictures.h"
#include "stage/time_slow_overlay.h"
#include "zip_writer.h"

namespace kwal::datagen {
namespace {

constexpr std::uint32_t kInk = 0xFFFFFFFF;
constexpr std::uint32_t kFace = 0xC0202830;

Picture OverlayPicture(std::int32_t index) {
  switch (index) {
    case 0:
      return PanelPicture(64, 64, kFace);
    case 1:
      return FramePicture(256, 32, kInk, 2);
    case 2:
    case 3:
    case 4:
      return LabelPicture(32, 32, std::to_string(index - 1), kInk, 0);
    case 5:
    case 6:
      // A second mark: white, tinted by the overlay's colour.
      return FlatPicture(4, 24, kInk);
    case 7:
      return LabelPicture(128, 32, "SLOW", kInk, 0);
    case 18:
      return LabelPicture(16, 32, ".", kInk, 0);
    default: {
      const std::int32_t digit = index < 18 ? index - 8 : index - 19;
      const std::uint32_t size = index < 18 ? 32 : 16;
      return LabelPicture(size, size, std::to_string(digit), kInk, 0);
    }
  }
}

}  // namespace

std::optional<std::vector<std::uint8_t>> BuildSlowMotionArchive() {
  ZipWriter writer;
  for (std::int32_t index = 0; index < kTimeSlowTextureCount; ++index) {
    const std::optional<std::vector<std::uint8_t>> image =
        WriteDds(OverlayPicture(index), platform::D3DFMT_A8R8G8B8);
    if (!image || !writer.Add(TimeSlowTextureMember(index), *image)) return std::nullopt;
  }
  return writer.Finish();
}

bool WriteSlowMotionArchive(const DataFolder& data) {
  const std::optional<std::vector<std::uint8_t>> archive = BuildSlowMotionArchive();
  return archive && data.Write(kTimeSlowArchive, *archive);
}

}  // namespace kwal::datagen

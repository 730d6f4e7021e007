#include "slowmotion_archive.h"

#include <string>

#include "sheet_art.h"
#include "sheet_pictures.h"
#include "stage/time_slow_overlay.h"
#include "zip_writer.h"

namespace kwal::datagen {
namespace {

constexpr std::uint32_t kInk = 0xFFFFFFFF;
constexpr std::uint32_t kRim = 0xC0C0C8D0;

// The pictures are drawn at fixed places around the dial's pivot, 40 right
// of and 40 below the face's corner: the hundredths end at the pivot's
// column just below it, the seconds and the caption further left, and a
// drill's gauge stands with its pivot 80 from the screen's right edge. The
// marks are ticks on a ring from 36 to 44 out, clear of every digit.
constexpr std::int32_t kPivot = 40;
constexpr std::uint32_t kRingOuter = 44;
constexpr std::uint32_t kTickLength = 8;

// The face: a small hub on the pivot, transparent elsewhere so that the
// marks drawn before it show.
Picture FacePicture() {
  Picture picture = FlatPicture(2 * kPivot, 2 * kPivot, 0);
  FillCircle(picture, static_cast<float>(kPivot), static_cast<float>(kPivot), 2.0f, kRim);
  return picture;
}

// A mark reaches from the pivot (its bottom-right corner) outwards, seen
// only at its outer end.
Picture MarkPicture() {
  Picture picture = FlatPicture(3, kRingOuter, 0);
  for (std::uint32_t y = 0; y < kTickLength; ++y) {
    for (std::uint32_t x = 0; x < picture.width; ++x) picture.texels[y * picture.width + x] = kInk;
  }
  return picture;
}

// The line under the seconds, from 24 texels in (clear of a side's frame
// drawn left of it) to the pivot's column.
Picture UnderlinePicture() {
  Picture picture = FlatPicture(3 * kPivot, 4, 0);
  for (std::uint32_t y = 1; y < 3; ++y) {
    for (std::uint32_t x = 24; x < picture.width; ++x) picture.texels[y * picture.width + x] = kRim;
  }
  return picture;
}

// The point, at the right of its place, next to the hundredths.
Picture PointPicture() {
  Picture picture = FlatPicture(16, 32, 0);
  FillCircle(picture, 13.0f, 27.0f, 2.0f, kInk);
  return picture;
}

Picture OverlayPicture(std::int32_t index) {
  switch (index) {
    case 0:
      return FacePicture();
    case 1:
      return UnderlinePicture();
    case 2:
    case 3:
    case 4:
      return LabelPicture(32, 32, std::to_string(index - 1), kInk, 0);
    case 5:
    case 6:
      // White, tinted by the gauge's colour.
      return MarkPicture();
    case 7:
      // The caption ends short of the ring.
      return LabelPicture(72, 32, "SLOW", kInk, 0);
    case 18:
      return PointPicture();
    default: {
      // The seconds' digits 24 wide, as far apart as they are drawn.
      const std::int32_t digit = index < 18 ? index - 8 : index - 19;
      return index < 18 ? LabelPicture(24, 32, std::to_string(digit), kInk, 0)
                        : LabelPicture(16, 16, std::to_string(digit), kInk, 0);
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

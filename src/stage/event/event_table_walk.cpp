/*
 * Reads the event file as two levels of int32 tables: a stage number picks a word at the front of
 * the image, and that word is the file offset of the stage's event-scene table. Lookups take their
 * bounds from the data on each call, so no state is kept between them.
 */
#include "stage/event/event_table_walk.h"

#include <algorithm>
#include <optional>

#include "stage/event/event_image.h"

namespace kwal {
namespace {

std::optional<std::int32_t> StageEntry(std::span<const std::uint8_t> image, int stage) {
  if (stage < 0 || stage >= CountStageTableEntries(image)) return std::nullopt;
  return ReadImageWord(image, 4 * static_cast<std::int64_t>(stage));
}

}  // namespace

int CountStageTableEntries(std::span<const std::uint8_t> image) {
  std::int64_t table_end = static_cast<std::int64_t>(image.size());
  std::int64_t offset = 0;
  for (; offset + 4 <= table_end; offset += 4) {
    const std::optional<std::int32_t> entry = ReadImageWord(image, offset);
    if (!entry) break;
    // Words 12, 40 and 80 at the front of a 400-byte image give 3 entries: the first pulls the end
    // to 12, and the later ones lie beyond it.
    if (*entry > 0 && *entry < table_end) table_end = *entry;
  }
  return static_cast<int>(std::min(offset, table_end) / 4);
}

bool StageHasEventScripts(std::span<const std::uint8_t> image, int stage) {
  const std::optional<std::int32_t> entry = StageEntry(image, stage);
  return entry && *entry > 0 && IsImageRangeInside(image, *entry, 4);
}

int CountEventSceneEntries(std::span<const std::uint8_t> image, int stage) {
  if (!StageHasEventScripts(image, stage)) return 0;
  const std::int64_t table = *StageEntry(image, stage);
  for (int count = 0;; ++count) {
    const std::optional<std::int32_t> entry =
        ReadImageWord(image, table + 4 * static_cast<std::int64_t>(count));
    // Running out of the file before the -2 voids the whole count, so EventSceneEntry then answers
    // -1 for the stage.
    if (!entry) return 0;
    if (*entry == kEventSceneTableEnd) return count;
  }
}

std::int32_t EventSceneEntry(std::span<const std::uint8_t> image, int stage, int event_scene) {
  if (event_scene < 0 || event_scene >= CountEventSceneEntries(image, stage)) return -1;
  const std::int64_t table = *StageEntry(image, stage);
  return ReadImageWord(image, table + 4 * static_cast<std::int64_t>(event_scene)).value_or(-1);
}

}  // namespace kwal

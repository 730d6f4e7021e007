/*
 * Holds the story results in one static grid of two sides by six chapters, created on first use
 * and shared by the accessor and the clearing function.
 */
#include "modes/story/story_results.h"

#include <algorithm>
#include <array>

namespace kwal {
namespace {

std::array<std::array<StoryChapterResult, kStoryChapters>, 2>& Area() {
  static std::array<std::array<StoryChapterResult, kStoryChapters>, 2> area{};
  return area;
}

}  // namespace

// Out-of-range arguments still give a valid entry: a side other than 1 means side 0, and the
// chapter is clamped.
StoryChapterResult& GetStoryChapterResult(int side, int chapter) {
  return Area()[side == 1 ? 1 : 0][static_cast<std::size_t>(std::clamp(chapter, 0, kStoryChapters - 1))];
}

void ClearStoryResults() {
  for (auto& side : Area()) {
    for (StoryChapterResult& result : side) result = StoryChapterResult{};
  }
}

}  // namespace kwal

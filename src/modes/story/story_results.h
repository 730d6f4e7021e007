#pragma once
// The story results area: for each side and chapter a copy of the side's
// typing statistics of that chapter (its first byte 1 when the side played
// it) with the chapter's play time. The last chapter's result sums the
// saved chapters up; a new story run clears the area.

#include <cstdint>

#include "gamestate/typing_stats.h"
#include "modes/story/story_rank.h"

namespace kwal {

struct StoryChapterResult {
  PlayerTypingStats stats{};
  std::int32_t play_time_ms = 0;
};

StoryChapterResult& GetStoryChapterResult(int side, int chapter);
void ClearStoryResults();

}  // namespace kwal

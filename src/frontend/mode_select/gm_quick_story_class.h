#pragma once
// `GmQuickStoryClass`: the quick game's story selection. Built like the
// story selection, it differs in what it lets the player start: only the
// first two chapters (the others refuse with sound 6), no clone battle, side
// 0 with five lives and side 1 waiting to join with five, game variable 2
// for the quick game to reopen it. It starts its own music. Its route use
// serves the story stages not started from the story selection (game
// variable 5 unset), the command line's `--stage` runs among them.

#include <cstdint>

#include "frontend/mode_select/story_map_task.h"

namespace kwal {

inline constexpr std::int16_t kQuickPlayableChapters = 2;

class GmQuickStoryClass : public StoryMapTask {
 public:
  explicit GmQuickStoryClass(bool menu);
  ~GmQuickStoryClass() override;

  // "&GmQuickStoryClass::Ctrl".
  void Ctrl();

  bool Decide(std::int32_t value);
  bool Cancel();

  std::int16_t playable_count = kQuickPlayableChapters;

 private:
  void Draw();
  void DrawCarousel();
};

}  // namespace kwal

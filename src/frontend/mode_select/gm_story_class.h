#pragma once
// `GmStoryClass`: the story selection. In its menu use (opened by the
// profile mode select) the player turns the carousel of the six chapters,
// may open the clone battle options on a playable chapter with Space, and
// confirms: the screen hands the chapter's stage over to stage play. In its
// route use (opened by a story stage's floor selection) it shows the two
// routes of the coming chapter.
//
// A chapter can be played when:
//   0      always
//   1 - 4  the chapter before it has been cleared on either route
//   5      the profile's state bit 6 is set

#include <cstdint>

#include "frontend/mode_select/clone_battle_panel.h"
#include "frontend/mode_select/story_map_task.h"

namespace kwal {

// Where a chapter starts: chapters 2 to 4 all start at stage 2's event
// scene 16, whose floor selection leads into their routes.
struct StoryChapterStart {
  std::int16_t stage;
  std::int16_t event_scene;
  bool resets_route;
};
StoryChapterStart StoryChapterStartOf(int chapter);
bool IsStoryChapterPlayable(int chapter);

class GmStoryClass : public StoryMapTask {
 public:
  // With `menu` the chapter selection; without it the route panel, whose
  // cursor has no rows, no sounds and no handlers.
  explicit GmStoryClass(bool menu);
  ~GmStoryClass() override;

  // "&GmStoryClass::Ctrl".
  void Ctrl();

  // The cursor's handlers, also called by the route panel with value 0.
  bool Decide(std::int32_t value);
  bool Cancel();

  CloneBattlePanel panel;
  std::uint8_t playable[kStoryChapters] = {};

 private:
  void StepListInput();
  void Draw();
  void DrawCarousel();
  void DrawChapterMarks();
};

}  // namespace kwal

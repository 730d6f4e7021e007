#include "frontend/mode_select/story_map_opener.h"

#include "frontend/mode_select/gm_quick_story_class.h"
#include "frontend/mode_select/gm_story_class.h"
#include "stage/route/story_map_screen.h"

namespace kwal {
namespace {

// Under the running task (the floor selection's spawner), after it in the
// list, so the screen reads the route the floor selection wrote this frame.
StoryMapScreen* OpenRoutePanel(bool story_variant, int chapter_value) {
  StoryMapTask* screen = nullptr;
  if (story_variant) {
    screen = SpawnTask<GmStoryClass>(false);
  } else {
    screen = SpawnTask<GmQuickStoryClass>(false);
  }
  if (screen == nullptr) return nullptr;
  screen->StartRouteUse(chapter_value);
  return screen;
}

}  // namespace

void InstallStoryMapScreens() { SetStoryMapScreenOpener(&OpenRoutePanel); }

}  // namespace kwal

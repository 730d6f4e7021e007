/*
 * Keeps one replaceable opener function and forwards each open request to it, answering null while
 * none is installed.
 */
#include "stage/route/story_map_screen.h"

namespace kwal {
namespace {

StoryMapScreenOpener g_opener = nullptr;

}  // namespace

void SetStoryMapScreenOpener(StoryMapScreenOpener opener) { g_opener = opener; }

StoryMapScreen* OpenStoryMapScreen(bool story_variant, int chapter_value) {
  return g_opener != nullptr ? g_opener(story_variant, chapter_value) : nullptr;
}

}  // namespace kwal

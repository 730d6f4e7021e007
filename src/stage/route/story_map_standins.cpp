// STAND-IN: see story_map_standins.h.
#include "stage/route/story_map_standins.h"

#include "engine/standin_trace.h"
#include "platform/log.h"
#include "stage/event/event_script_state.h"
#include "stage/route/selection_words.h"

namespace kwal {

void CreateStoryMapScreen(bool story_variant) {
  NoteStandInCall("CreateStoryMapScreen");
  platform::LogDebug("floor selection: the %s map screen is a stand-in; nothing is drawn",
                     story_variant ? "story" : "quick-story");
}

// The chapter before the counter, so that the floor selection keeps the
// counter as it is.
int GetStoryMapChapter() { return GetStagePosition().chapter_counter - 1; }

void SetStoryMapChapterCounter(int) { NoteStandInCall("SetStoryMapChapterCounter"); }

int GetStoryMapResult() { return GetSelectionGlobals().chosen_count > 0 ? 1 : 0; }

void ReleaseStoryMapScreen() { NoteStandInCall("ReleaseStoryMapScreen"); }

}  // namespace kwal

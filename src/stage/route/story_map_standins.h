#pragma once
// STAND-IN for the front end's story map screen (the story and quick-story
// variants), over which the floor selection runs, until the front end's
// screens land: it draws nothing, shows the chapter the story is in, and
// has its result as soon as a selection word is chosen. The floor selection
// keeps its calls when the screen lands.

namespace kwal {

// Creates the screen (the story variant or the quick-story one) and fades
// it in.
void CreateStoryMapScreen(bool story_variant);
// The chapter the screen shows.
int GetStoryMapChapter();
void SetStoryMapChapterCounter(int chapter_counter);
// `GetStoryMapResult`: non-zero once the screen has its result.
int GetStoryMapResult();
// Fades the screen out and lets it go.
void ReleaseStoryMapScreen();

}  // namespace kwal

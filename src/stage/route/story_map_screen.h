#pragma once
// The story map screen over which the floor selection runs: the front end's
// story selection (or the quick game's, for a story not started from the
// story selection) in its route use, showing the two routes of the coming
// chapter. The front end installs the opener at game start; without one the
// floor selection goes on as soon as a route word is typed.

namespace kwal {

class StoryMapScreen {
 public:
  // The route typed: 0 left, 1 right. The screen highlights it.
  virtual void SetRouteChoice(int side) = 0;
  // The screen is done with the route (at once for chapters without one).
  virtual bool HasRouteResult() const = 0;
  // Fades the screen out; it ends itself. The caller forgets it.
  virtual void Finish() = 0;

 protected:
  ~StoryMapScreen() = default;
};

// Opens the screen faded in for the chapter value; null when it cannot.
using StoryMapScreenOpener = StoryMapScreen* (*)(bool story_variant, int chapter_value);

void SetStoryMapScreenOpener(StoryMapScreenOpener opener);
StoryMapScreen* OpenStoryMapScreen(bool story_variant, int chapter_value);

}  // namespace kwal

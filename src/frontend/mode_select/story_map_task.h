#pragma once
// What the story selection (`GmStoryClass`) and the quick game's story
// selection (`GmQuickStoryClass`) share: the film-strip carousel of the six
// chapters that slides one chapter at a time in 20 frames, the dark shade
// over chapter 0, and the route panel that the floor selection of a story
// stage opens to show the two routes of the coming chapter (route use):
// it waits for the route typed, highlights it for 20 frames and reports.

#include <cstdint>

#include "frontend/menu_cursor.h"
#include "frontend/mode_select/game_mode_task.h"
#include "modes/story/story_rank.h"
#include "stage/route/story_map_screen.h"

namespace kwal {

inline constexpr std::int32_t kSlideFrames = 20;
inline constexpr std::int32_t kShadeFrames = 20;

// Sub-states.
inline constexpr std::int16_t kMapList = 0;
inline constexpr std::int16_t kMapSlideToPrevious = 1;
inline constexpr std::int16_t kMapSlideToNext = 2;
inline constexpr std::int16_t kMapRouteWait = 3;
inline constexpr std::int16_t kMapRouteHighlight = 4;

// The route panel's texts: the prompt and the three lines of the message
// board.
extern const char* const kRoutePanelTexts[4];

// The carousel's frames: where frame k of five stands at rest.
struct CarouselKey {
  float x;
  float y;
  float scale;
  std::uint32_t argb;
  float depth;
};

// The chapter shown in frame k: at rest (and sliding to the next chapter)
// chapter (index + k + 4) mod 6, sliding to the previous one (index + k + 3)
// mod 6.
int CarouselChapter(int index, int frame, bool to_previous);
// The chapter carousels' arrows blink from dark again, as at the program's
// start (their counter is shared by every carousel the program opens).
void ResetCarouselArrowBlink();
// Frame k of six in a slide at t (0 to 1): each frame moves one slot, the
// one entering an end growing from nothing there and the one leaving the
// other end shrinking to nothing.
CarouselKey SlideKey(const CarouselKey rest[5], const CarouselKey& end_key, int frame, bool to_previous,
                     float t);

class StoryMapTask : public GameModeTask, public StoryMapScreen {
 public:
  StoryMapTask() = default;

  // The floor selection's side of the route use.
  void SetRouteChoice(int side) override { route_choice = static_cast<std::int16_t>(side); }
  bool HasRouteResult() const override { return route_done != 0; }
  void Finish() override;
  // The route use's start: faded in, waiting for the route of the chapter.
  void StartRouteUse(int chapter_value);

  std::int16_t chapter_index = 0;
  std::int16_t target_chapter = 0;
  std::int16_t sub_state = kMapList;
  std::int16_t chosen_chapter = 0;
  std::int16_t route_side = 0;
  std::int32_t finish = 0;
  std::int32_t shade_counter = 0;
  MenuCursor cursor{};
  // Route use: the route typed (-1 until then), and set once the screen is
  // done with it.
  std::int16_t route_choice = -1;
  std::int32_t route_done = 0;

 protected:
  // Sub-state 0: a cursor row that differs from the chapter shown starts a
  // slide, toward the previous chapter after Left (or F), else toward the
  // next; a pad's move slides the way it moved.
  void StartSlideOnRowChange();
  // Sub-states 1 and 2: the carousel's path time, and at the slide's end
  // the new chapter shown; true in the frame the slide ends.
  bool StepSlide(float path_step, float* path_time);
  // Sub-state 3: true when the panel should answer at once (chapters 0 and
  // 5 have no route to show); a typed route starts the highlight.
  bool StepRouteWait();
  // Sub-state 4: true once the highlight has run its 20 frames.
  bool StepRouteHighlight();

  // The shade over chapter 0 (its alpha, 0 for none), stepping its counter.
  float StepShadeAlpha();
  void DrawRoutePanel();
  void DrawListArrows(float z);
  void CacheRouteTexts() const;
  void ReleaseRouteTexts() const;
};

}  // namespace kwal

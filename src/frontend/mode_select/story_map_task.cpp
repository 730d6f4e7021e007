/*
 * Steps and draws a sliding carousel of chapters and a panel showing two routes. A cursor move
 * starts a slide, whose step function later commits the new chapter and returns to the list; in
 * route use, waiting for a side gives way to a highlight of the side taken. The step functions
 * compare and reset frame_count but never advance it, so it must be advanced between calls.
 */
#include "frontend/mode_select/story_map_task.h"

#include "engine/angle_math.h"
#include "engine/random.h"
#include "frontend/menu_cursor_context.h"
#include "platform/input/dik_codes.h"
#include "render2d/font_module.h"
#include "render2d/menu_sheet.h"
#include "render2d/sheet_lerp.h"
#include "render2d/story_sheet.h"
#include "stage/event/event_script_state.h"

namespace kwal {
namespace {

constexpr float kElementDepth = 0.0001f;
constexpr int kTextCell = 16;
constexpr std::uint32_t kRouteTextColour = 0xFF8080;
// The route pictures of each chapter: p and p + 1 of the story sheet's
// chapter names.
constexpr int kRoutePictures[kStoryChapters] = {0, 1, 3, 5, 7, 9};
constexpr int kNoisePictures = 3;
constexpr float kRouteLeftX = 140.0f;
constexpr float kRouteGap = 210.0f;
constexpr float kRouteY = 130.0f;
constexpr int kArrowLeft = 0;
constexpr int kArrowRight = 2;
constexpr std::uint32_t kArrowAnchor = 5;
// Chapters whose route panel has no route to wait for.
constexpr int kPrologueChapter = 0;
constexpr int kLastChapter = 5;

std::int32_t g_arrow_blink_counter = 0;

// Clamps alpha to 0 to 1 and puts it in the top byte, replacing what rgb held there; 0.5 gives
// 127, since the fraction is cut off.
std::uint32_t WithAlpha(std::uint32_t rgb, float alpha) {
  const float level = alpha < 0.0f ? 0.0f : alpha > 1.0f ? 1.0f : alpha;
  return static_cast<std::uint32_t>(level * 255.0f) << 24 | (rgb & 0xFFFFFFu);
}

void DrawRouteText(const char* text, float x, float y, float alpha) {
  FontDrawStringSized(WithAlpha(kRouteTextColour, alpha), static_cast<int>(x), static_cast<int>(y),
                      kElementDepth, kTextCell, kTextCell, text);
}

SpriteKey ToSpriteKey(const CarouselKey& key) {
  SpriteKey sprite;
  sprite.x = key.x;
  sprite.y = key.y;
  sprite.z = key.depth;
  sprite.extra[0] = key.scale;
  sprite.argb = key.argb;
  return sprite;
}

}  // namespace

const char* const kRoutePanelTexts[4] = {
    // "ワードを入力して、ルートを選択してください。"
    "\x83\x8f\x81\x5b\x83\x68\x82\xf0\x93\xfc\x97\xcd\x82\xb5\x82\xc4\x81\x41\x83\x8b\x81\x5b\x83\x67\x82\xf0"
    "\x91\x49\x91\xf0\x82\xb5\x82\xc4\x82\xad\x82\xbe\x82\xb3\x82\xa2\x81\x42",
    // "画面左側のワードを入力するとＬルート"
    "\x89\xe6\x96\xca\x8d\xb6\x91\xa4\x82\xcc\x83\x8f\x81\x5b\x83\x68\x82\xf0\x93\xfc\x97\xcd\x82\xb7\x82\xe9"
    "\x82\xc6\x82\x6b\x83\x8b\x81\x5b\x83\x67",
    // "画面右側のワードを入力するとＲルート"
    "\x89\xe6\x96\xca\x89\x45\x91\xa4\x82\xcc\x83\x8f\x81\x5b\x83\x68\x82\xf0\x93\xfc\x97\xcd\x82\xb7\x82\xe9"
    "\x82\xc6\x82\x71\x83\x8b\x81\x5b\x83\x67",
    // "を選択できます。"
    "\x82\xf0\x91\x49\x91\xf0\x82\xc5\x82\xab\x82\xdc\x82\xb7\x81\x42",
};

void ResetCarouselArrowBlink() { g_arrow_blink_counter = 0; }

// At rest frame 2 shows index itself: index 0 gives chapters 4, 5, 0, 1, 2. A slide to the
// previous chapter starts one chapter earlier, so chapter 0 is then in frame 3, which moves from
// rest slot 2 to slot 3.
int CarouselChapter(int index, int frame, bool to_previous) {
  return (index + frame + (to_previous ? 3 : 4)) % kStoryChapters;
}

CarouselKey SlideKey(const CarouselKey rest[5], const CarouselKey& end_key, int frame, bool to_previous,
                     float t) {
  CarouselKey left_end = end_key;
  left_end.x = rest[0].x;
  left_end.y = rest[0].y;
  CarouselKey right_end = end_key;
  right_end.x = rest[4].x;
  right_end.y = rest[4].y;
  CarouselKey from;
  CarouselKey to;
  // Six frames share five rest slots, so frame must be 0 to 5. Toward the previous chapter frame k
  // goes from slot k - 1 to slot k, toward the next from k to k - 1; a slot beyond either end is
  // replaced by end_key placed at the outermost slot's position.
  if (to_previous) {
    from = frame == 0 ? left_end : rest[frame - 1];
    to = frame == 5 ? right_end : rest[frame];
  } else {
    from = frame == 5 ? right_end : rest[frame];
    to = frame == 0 ? left_end : rest[frame - 1];
  }
  const SpriteKey pair[2] = {ToSpriteKey(from), ToSpriteKey(to)};
  SpriteKey out;
  LerpSpriteKeys(pair, t, &out);
  return {out.x, out.y, out.extra[0], out.argb, out.z};
}

void StoryMapTask::Finish() {
  finish = 1;
  FadeOut();
}

// Leaves route_choice alone, so a side already set is taken by the first StepRouteWait that looks
// at it.
void StoryMapTask::StartRouteUse(int chapter_value) {
  FadeIn();
  sub_state = kMapRouteWait;
  active = 1;
  result = kModeConfirmed;
  chosen_chapter = static_cast<std::int16_t>(chapter_value);
}

void StoryMapTask::StartSlideOnRowChange() {
  if (cursor.row == chapter_index) return;
  target_chapter = static_cast<std::int16_t>(cursor.row);
  busy = 1;
  frame_count = 0;
  const MenuCursorContext& keys = GetMenuCursorContext();
  auto pressed = [&keys](int code) { return keys.get_key_pressed(0, code) != 0; };
  // Keys are tested before lastMove, and the left pair first, so Left and Right pressed together
  // slide to the previous chapter.
  if (pressed(platform::dik::kLeft) || pressed(platform::dik::kF)) {
    sub_state = kMapSlideToPrevious;
  } else if (pressed(platform::dik::kRight) || pressed(platform::dik::kJ)) {
    sub_state = kMapSlideToNext;
  } else {
    sub_state = cursor.lastMove == kMenuMoveLeft ? kMapSlideToPrevious : kMapSlideToNext;
  }
  if (chapter_index == 0 || target_chapter == 0) shade_counter = kShadeFrames;
}

// From chapter 2 to 3, frame 10 gives 2.5 times path_step. The time is worked out before
// chapter_index changes, so the ending frame still measures from the old chapter.
bool StoryMapTask::StepSlide(float path_step, float* path_time) {
  const float progress = static_cast<float>(frame_count) / static_cast<float>(kSlideFrames);
  *path_time =
      (static_cast<float>(chapter_index) + static_cast<float>(target_chapter - chapter_index) * progress) *
      path_step;
  if (frame_count <= kSlideFrames) return false;
  chapter_index = target_chapter;
  busy = 0;
  frame_count = 0;
  sub_state = kMapList;
  return true;
}

bool StoryMapTask::StepRouteWait() {
  const int chapter_value = GetStagePosition().chapter_counter;
  if (chapter_value == kPrologueChapter || chapter_value == kLastChapter) {
    busy = 0;
    sub_state = kMapRouteHighlight;
    return true;
  }
  // Any value but 0 or 1, such as the initial -1, keeps the panel waiting; the frame that accepts
  // a side still returns false.
  if (route_choice == 0 || route_choice == 1) {
    route_side = route_choice;
    busy = 1;
    frame_count = 0;
    sub_state = kMapRouteHighlight;
  }
  return false;
}

bool StoryMapTask::StepRouteHighlight() {
  if (frame_count <= kSlideFrames) return false;
  busy = 0;
  return true;
}

// During a slide the shade follows the counter: leaving chapter 0 it falls from 0.4 to 0, entering
// it rises, and a counter of 10 gives 0.2 both ways. The counter is read before it steps, so the
// first frame uses the full 20.
float StoryMapTask::StepShadeAlpha() {
  constexpr float kShade = 0.4f;
  float shade = 0.0f;
  const float remaining = static_cast<float>(shade_counter) / static_cast<float>(kShadeFrames);
  if (sub_state == kMapList) {
    if (chapter_index == 0) shade = kShade;
  } else if (chapter_index == 0) {
    shade = kShade * remaining;
  } else if (target_chapter == 0) {
    shade = kShade * (1.0f - remaining);
  }
  if (shade_counter > 0) --shade_counter;
  return shade;
}

void StoryMapTask::DrawRoutePanel() {
  DrawMenuTitleBaseG(133, 34, 368, kElementDepth, alpha);
  DrawRouteText(kRoutePanelTexts[0], 141, 46, alpha);
  // A chapter out of range falls back to 0 to keep the table index in bounds.
  const int chapter = chosen_chapter >= 0 && chosen_chapter < kStoryChapters ? chosen_chapter : 0;
  const int picture = kRoutePictures[chapter];
  const std::uint32_t white = WithAlpha(0xFFFFFF, alpha);
  if (sub_state == kMapRouteHighlight) {
    // Side 0 stands at x 140 and side 1 at 350. For chapter 2 with side 1, picture 4 is drawn at
    // 350 and a noise picture, picked afresh at each draw, at 140.
    const float chosen_x = kRouteLeftX + kRouteGap * static_cast<float>(route_side);
    const float other_x = kRouteLeftX + kRouteGap * static_cast<float>(1 - route_side);
    DrawStoryChapterName(picture + route_side, chosen_x, kRouteY, kElementDepth, white);
    DrawStoryChapterNoise(NextRandom() % kNoisePictures, other_x, kRouteY, kElementDepth, white);
  } else {
    DrawStoryChapterName(picture, kRouteLeftX, kRouteY, kElementDepth, white);
    DrawStoryChapterName(picture + 1, kRouteLeftX + kRouteGap, kRouteY, kElementDepth, white);
  }
  DrawMenuMesG(64, 370, 512, 96, kElementDepth, alpha);
  for (int line = 1; line <= 3; ++line) {
    DrawRouteText(kRoutePanelTexts[line], 194, 370.0f + 20.0f * static_cast<float>(line), alpha);
  }
}

void StoryMapTask::DrawListArrows(float z) {
  // Maps the sine from -1 to 1 onto 0 to 1, so a reset counter starts at half strength.
  const float blink = (KzSin(static_cast<Angle16>(g_arrow_blink_counter * 1024)) + 1.0f) * 0.5f;
  ++g_arrow_blink_counter;
  DrawMenuCursorArrow(kArrowLeft, 188, 334, blink * alpha, z, kArrowAnchor);
  DrawMenuCursorArrow(kArrowRight, 420, 334, blink * alpha, z, kArrowAnchor);
}

void StoryMapTask::CacheRouteTexts() const {
  for (const char* text : kRoutePanelTexts) FontCacheString(0, text, false);
}

// Mirrors CacheRouteTexts with the same first argument and texts, so the two must change together.
void StoryMapTask::ReleaseRouteTexts() const {
  for (const char* text : kRoutePanelTexts) FontReleaseString(0, text);
}

}  // namespace kwal

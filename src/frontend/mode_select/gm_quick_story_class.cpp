/*
 * Lets the player turn a carousel of chapters and start one of the first few, or, built without
 * the menu, steps a route panel to its end. Ctrl runs once per frame: it updates the cursor unless
 * busy, advances the current sub-state, places the background set and draws. Decide and Cancel are
 * reached through the cursor's handlers, and Ctrl also calls Decide itself when a route step
 * reports it is done. A started chapter sets finish, so the next Ctrl queues CtrlDelete instead of
 * stepping or drawing again.
 */
#include "frontend/mode_select/gm_quick_story_class.h"

#include "engine/task_state.h"
#include "frontend/menu_cursor_context.h"
#include "frontend/mode_select/gm_story_class.h"
#include "frontend/mode_select/sheet_holds.h"
#include "frontend/mode_select/stage_hand_over.h"
#include "gamestate/clone_slots.h"
#include "gamestate/game_vars.h"
#include "gamestate/sound_ids.h"
#include "render2d/font_module.h"
#include "render2d/key_info_sheet.h"
#include "render2d/menu_sheet.h"
#include "render2d/mode_sheet.h"
#include "render2d/name_sheet.h"
#include "render2d/personal_sheet.h"
#include "render2d/quick_sheet.h"
#include "render2d/result_sheet.h"
#include "render2d/story_sheet.h"
#include "render2d/survival_sheet.h"
#include "render2d/system_sheet.h"
#include "stage/camera/character_model_sets.h"

namespace kwal {
namespace {

// Each acquire stands beside its release. The constructor and the destructor walk this same table,
// so a sheet added here is both held and let go without another edit.
constexpr SheetHold kSheets[] = {
    {&AcquireSystemSheet, &ReleaseSystemSheet},     {&AcquireModeSheet, &ReleaseModeSheet},
    {&AcquireKeyInfoSheet, &ReleaseKeyInfoSheet},   {&AcquireMenuSheet, &ReleaseMenuSheet},
    {&AcquireStorySheet, &ReleaseStorySheet},       {&AcquireResultSheet, &ReleaseResultSheet},
    {&AcquireSurvivalSheet, &ReleaseSurvivalSheet}, {&AcquireNameSheet, &ReleaseNameSheet},
    {&AcquireQuickSheet, &ReleaseQuickSheet},       {&AcquirePersonalSheet, &ReleasePersonalSheet},
};

// Decide hands the started chapter over under this variable, and Cancel sets it to -1.
constexpr std::int32_t kQuickStoryVar = 2;
constexpr int kMenuMoveSound = 72;
constexpr int kDecideSound = 15;
constexpr int kRefusalSound = 6;
constexpr int kCancelSound = 3;
constexpr int kListMusic = 1;
constexpr int kRouteMusic = 10;
constexpr float kPathStep = 70.0f;
constexpr int kBackgroundSet = 1;
constexpr int kQuickLives = 5;
constexpr int kSideNotPlaying = 9;
constexpr int kQuickStoryTitle = 2;
constexpr int kPlayableStrip = 0;
constexpr int kUnplayableStrip = 16;

constexpr float kElementDepth = 0.0001f;
constexpr float kTitleDepth = 0.00007f;
constexpr float kShadeDepth = 0.0002f;
constexpr float kFadingFilmAlpha = 0.6f;
// The rest places from left to right, with the selected chapter at index 2: full size, undimmed
// and nearest. The outer films shrink, darken and step back in depth, so the middle one covers
// them where they overlap.
constexpr CarouselKey kRestKeys[5] = {
    {90, 160, 0.4f, 0xFF999999, 0.00012f},  {170, 240, 0.7f, 0xFFCCCCCC, 0.00011f},
    {320, 255, 1.0f, 0xFFFFFFFF, 0.0001f},  {470, 240, 0.7f, 0xFFCCCCCC, 0.00011f},
    {550, 160, 0.4f, 0xFF999999, 0.00012f},
};
// A film entering or leaving at an end is nothing there.
constexpr CarouselKey kEndKey = {0, 0, 0.0f, 0x00999999, 0.00013f};

// The film's colour with its alpha scaled by `alpha`.
std::uint32_t Scaled(std::uint32_t argb, float alpha) {
  // The product is cut to a whole number, not rounded: 0xFFCCCCCC at alpha 0.5 gives 127.5, so
  // 0x7FCCCCCC. The alpha must stay within 0 to 1 to fit the top byte.
  return static_cast<std::uint32_t>(static_cast<float>(argb >> 24) * alpha) << 24 | (argb & 0xFFFFFFu);
}

bool OnDecide(MenuCursor&, std::int32_t value, void* data) {
  return static_cast<GmQuickStoryClass*>(data)->Decide(value);
}

bool OnCancel(MenuCursor&, std::int32_t, void* data) {
  return static_cast<GmQuickStoryClass*>(data)->Cancel();
}

}  // namespace

GmQuickStoryClass::GmQuickStoryClass(bool menu) {
  cursor.Init();
  AcquireSheets(kSheets);
  CacheRouteTexts();
  FontUpdateTexture(0);
  if (menu) {
    // All the story chapters get a row, not just the playable ones, so the others can be looked at
    // and are refused in Decide.
    cursor.rowCount = kStoryChapters;
    cursor.typingKeysMove = 1;
    cursor.typingKeysOff = 0;
    cursor.rowSound = kMenuMoveSound;
    cursor.columnSound = kMenuMoveSound;
    cursor.decideSound = kDecideSound;
    cursor.cancelSound = kCancelSound;
    cursor.decide = &OnDecide;
    cursor.decideData = this;
    cursor.cancel = &OnCancel;
    cursor.cancelData = this;
  } else {
    // The route use installs no handlers, since Ctrl calls Decide directly.
    cursor.rowSound = -1;
    cursor.columnSound = -1;
    cursor.decideSound = -1;
  }
  AddState(this, &GmQuickStoryClass::Ctrl, 0, "&GmQuickStoryClass::Ctrl", this);
}

GmQuickStoryClass::~GmQuickStoryClass() {
  ReleaseRouteTexts();
  ReleaseSheetsInReverse(kSheets);
}

// Returns true on every path, refused or not; the outcome is read from result, finish and
// route_done. On the route highlight it confirms the route without handing a stage over.
bool GmQuickStoryClass::Decide(std::int32_t value) {
  if (busy != 0) return true;
  if (sub_state == kMapRouteHighlight) {
    result = kModeConfirmed;
    route_done = 1;
    return true;
  }
  if (sub_state != kMapList) return true;
  // With playable_count at 2, chapter 2 is the first refused. The sound is played here because
  // Ctrl sets the cursor's own decide sound to -1 on such a chapter, so the two do not overlap.
  if (chapter_index >= playable_count) {
    GetMenuCursorContext().play_sound_id(kRefusalSound);
    return true;
  }
  chosen_chapter = chapter_index;
  finish = 1;
  result = kModeConfirmed;
  SetCloneEnabled(true);
  // Chapter 0 keeps the route left from an earlier game; only the last
  // chapter resets it.
  const StoryChapterStart start = StoryChapterStartOf(chapter_index);
  StageHandOverValues values;
  values.game_var = kQuickStoryVar;
  values.game_var_value = chapter_index;
  values.sets_clone_flags = false;
  values.stage = start.stage;
  values.story = true;
  values.event_scene = start.event_scene;
  values.chapter = chapter_index;
  // With playable_count at 2 the chapters that get here are 0 and 1, so this is false for both; it
  // can turn true only once playable_count is at least 6.
  values.resets_route = chapter_index == kStoryChapters - 1;
  values.mode_entry_argument = value;
  values.sets_mode_entry_flag = false;
  values.mode_difficulty = 0;
  values.credit_mode = StoryCreditMode();
  values.side0_lives = kQuickLives;
  values.sets_side1 = true;
  values.side1_lives = kQuickLives;
  values.side1_state = kSideNotPlaying;
  PerformStageHandOver(values);
  return true;
}

bool GmQuickStoryClass::Cancel() {
  // A cancel is swallowed during a slide and while the route panel waits, leaving the game
  // variable and the music alone.
  if (busy != 0 || sub_state == kMapRouteWait) return true;
  SetGameVar(kQuickStoryVar, -1);
  result = kModeCancelled;
  StopBgmTrack();
  return true;
}

void GmQuickStoryClass::Ctrl() {
  if (finish != 0) {
    AddState(this, &GameModeTask::CtrlDelete, 1, "&GmQuickStoryClass::CtrlDelete", this);
    return;
  }
  if (active == 0) {
    // An inactive screen keeps counting frames but takes no input and draws nothing.
    ++frame_count;
    return;
  }
  if (busy == 0) cursor.Update();
  // Each chapter rests 70 further along the background set's path: chapter 1 at 70, chapter 2 at
  // 140. A slide gets the value by pointer so that it can replace it.
  float path_time = static_cast<float>(chapter_index) * kPathStep;
  switch (sub_state) {
    case kMapList:
      // The list and the route wait share this flag, so whichever sub-state comes first starts its
      // track, once.
      if (music_started == 0) {
        StartBgmById(kListMusic);
        music_started = 1;
      }
      // The cursor update above may already have run Decide or Cancel; a slide must not begin on a
      // screen that has its result.
      if (finish == 0 && result == kModeNoResult) StartSlideOnRowChange();
      cursor.decideSound = chapter_index < playable_count ? kDecideSound : -1;
      break;
    case kMapSlideToPrevious:
    case kMapSlideToNext:
      StepSlide(kPathStep, &path_time);
      break;
    case kMapRouteWait:
      if (music_started == 0) {
        StartBgmById(kRouteMusic);
        music_started = 1;
      }
      if (StepRouteWait()) Decide(0);
      break;
    case kMapRouteHighlight:
      if (StepRouteHighlight()) Decide(0);
      break;
    default:
      break;
  }
  // The comparison leans on the sub-states' numbering: a new one numbered above kMapSlideToNext
  // gets no background set.
  if (sub_state <= kMapSlideToNext) PutCharacterModelSet(kBackgroundSet, path_time);
  Draw();
  ++frame_count;
}

void GmQuickStoryClass::DrawCarousel() {
  const float film_alpha = fading != 0 ? kFadingFilmAlpha * alpha : alpha;
  if (sub_state == kMapList) {
    for (int frame = 0; frame < 5; ++frame) {
      const CarouselKey& key = kRestKeys[frame];
      DrawQuickChapterFilm(CarouselChapter(chapter_index, frame, false), key.x, key.y, key.depth, key.scale,
                           Scaled(key.argb, film_alpha));
    }
    return;
  }
  const bool to_previous = sub_state == kMapSlideToPrevious;
  const float t = static_cast<float>(frame_count) / static_cast<float>(kSlideFrames);
  // Six films instead of five: during a slide one enters at one end while another leaves at the
  // other.
  for (int frame = 0; frame < 6; ++frame) {
    const CarouselKey key = SlideKey(kRestKeys, kEndKey, frame, to_previous, t);
    DrawQuickChapterFilm(CarouselChapter(chapter_index, frame, to_previous), key.x, key.y, key.depth,
                         key.scale, Scaled(key.argb, film_alpha));
  }
}

void GmQuickStoryClass::Draw() {
  if (sub_state == kMapRouteWait || sub_state == kMapRouteHighlight) {
    DrawRoutePanel();
    return;
  }
  DrawCarousel();
  if (fading == 0 && sub_state == kMapList && chapter_index == 0) DrawQuick1POnly(320, 402, kTitleDepth);
  DrawMenuModeNameG(320, 330, kElementDepth, alpha);
  DrawNameChapterLabelG(chapter_index, 256, 335, kTitleDepth, alpha);
  if (chapter_index >= playable_count) DrawStoryCannotPlay(220, 160, kTitleDepth);
  if (sub_state == kMapList && fading == 0) DrawListArrows(kElementDepth);
  DrawNameQuickTitlePlate(kQuickStoryTitle, 168, 34, kTitleDepth, alpha);
  DrawKeyInfoBar(chapter_index < playable_count ? kPlayableStrip : kUnplayableStrip, alpha, 0, 449);
  // Stepped on each draw of the carousel, even when the shade turns out too faint to draw.
  const float shade = StepShadeAlpha();
  if (shade > 0.0f) DrawSystemShadeRect(0, 0, kShadeDepth, 640, 480, shade);
}

}  // namespace kwal

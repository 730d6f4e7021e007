/*
 * Runs the chapter carousel with its clone battle panel, or a route panel when built without the
 * menu. The constructor works out which chapters are playable and wires the cursor; from then on
 * Ctrl drives each frame through cursor, sub-state step, background and drawing. An open panel
 * takes the input away from the cursor. Decide gathers the chapter and the panel's choices into
 * one StageHandOverValues for the stage hand-over, then finish makes the next Ctrl queue
 * CtrlDelete.
 */
#include "frontend/mode_select/gm_story_class.h"

#include "engine/task_state.h"
#include "frontend/menu_cursor_context.h"
#include "frontend/mode_select/sheet_holds.h"
#include "frontend/mode_select/stage_hand_over.h"
#include "gamestate/game_vars.h"
#include "gamestate/progress_flags.h"
#include "gamestate/sound_ids.h"
#include "platform/input/dik_codes.h"
#include "platform/log.h"
#include "render2d/chara_icon_sheet.h"
#include "render2d/font_module.h"
#include "render2d/key_info_sheet.h"
#include "render2d/menu_sheet.h"
#include "render2d/mode_sheet.h"
#include "render2d/name_sheet.h"
#include "render2d/personal_sheet.h"
#include "render2d/result_sheet.h"
#include "render2d/story_sheet.h"
#include "render2d/survival_sheet.h"
#include "render2d/system_sheet.h"
#include "stage/camera/character_model_sets.h"
#include "stage/player/player_services.h"

namespace kwal {
namespace {

// The constructor acquires from this table and the destructor releases from it in reverse, so the
// holds stay balanced as long as each entry pairs an acquire with its own release.
constexpr SheetHold kSheets[] = {
    {&AcquireSystemSheet, &ReleaseSystemSheet},     {&AcquireModeSheet, &ReleaseModeSheet},
    {&AcquireKeyInfoSheet, &ReleaseKeyInfoSheet},   {&AcquireMenuSheet, &ReleaseMenuSheet},
    {&AcquireStorySheet, &ReleaseStorySheet},       {&AcquireResultSheet, &ReleaseResultSheet},
    {&AcquireSurvivalSheet, &ReleaseSurvivalSheet}, {&AcquireNameSheet, &ReleaseNameSheet},
    {&AcquirePersonalSheet, &ReleasePersonalSheet}, {&AcquireCharaIconSheet, &ReleaseCharaIconSheet},
};

// "【Can't Play】"
constexpr const char kCannotPlayText[] =
    "\x81\x79"
    "Can't Play\x81\x7a";

// Decide hands the chapter over under this variable and Cancel sets it to -1, which also marks the
// story as not started from here.
constexpr std::int32_t kStoryVar = 5;
constexpr int kMenuMoveSound = 72;
constexpr int kDecideSound = 15;
constexpr int kRefusalSound = 6;
constexpr int kCancelSound = 3;
constexpr int kPanelSound = 27;
constexpr float kPathStep = 72.0f;
constexpr int kBackgroundSet = 1;
// The unlock rule's profile state bit for the last chapter.
constexpr int kLastChapterUnlockBit = 6;

// Smaller depths lie nearer. At rest the middle film is lifted to 0.00008, above its neighbours at
// 0.0001, and what is drawn on it needs 0.00007 to stay visible.
constexpr float kElementDepth = 0.0001f;
constexpr float kFrontFilmDepth = 0.00008f;
// The marks, the chapter's name and the cannot-play picture lie on the film
// in front.
constexpr float kOnFilmDepth = 0.00007f;
constexpr float kShadeDepth = 0.0002f;
constexpr float kFadingFilmAlpha = 0.6f;
constexpr CarouselKey kRestKeys[5] = {
    {90, 160, 0.4f, 0xFFFFFFFF, kElementDepth},  {170, 240, 0.7f, 0xFFFFFFFF, kElementDepth},
    {320, 255, 1.0f, 0xFFFFFFFF, kElementDepth}, {470, 240, 0.7f, 0xFFFFFFFF, kElementDepth},
    {550, 160, 0.4f, 0xFFFFFFFF, kElementDepth},
};
constexpr CarouselKey kEndKey = {0, 0, 0.0f, 0xFFFFFFFF, kElementDepth};

// clang-format off
constexpr StoryChapterStart kChapterStarts[kStoryChapters] = {
    // stage  event scene  route choice reset
    {0,       0,           true},
    {1,       0,           false},
    {2,       16,          false},
    {2,       16,          false},
    {2,       16,          false},
    {5,       0,           true},
};
// clang-format on

std::uint32_t White(float alpha) { return static_cast<std::uint32_t>(alpha * 255.0f) << 24 | 0xFFFFFFu; }

// The cursor holds plain function pointers, so the screen travels in data; it must be the
// GmStoryClass stored in decideData.
bool OnDecide(MenuCursor&, std::int32_t value, void* data) {
  return static_cast<GmStoryClass*>(data)->Decide(value);
}

bool OnCancel(MenuCursor&, std::int32_t, void* data) { return static_cast<GmStoryClass*>(data)->Cancel(); }

// The strings are all cached before the one texture update. ReleaseTexts must name the same
// strings, so a text added here needs its release there.
void CacheTexts() {
  for (const char* text : kRoutePanelTexts) FontCacheString(0, text, false);
  FontCacheString(0, kCannotPlayText, false);
  for (const char* text : kCloneOptionTexts) FontCacheString(0, text, false);
  FontUpdateTexture(0);
}

void ReleaseTexts() {
  for (const char* text : kCloneOptionTexts) FontReleaseString(0, text);
  FontReleaseString(0, kCannotPlayText);
  for (const char* text : kRoutePanelTexts) FontReleaseString(0, text);
}

}  // namespace

// A chapter outside the table falls back to chapter 0's start: -1 or 6 gives stage 0, event scene
// 0 and a route reset.
StoryChapterStart StoryChapterStartOf(int chapter) {
  return chapter >= 0 && chapter < kStoryChapters ? kChapterStarts[chapter] : kChapterStarts[0];
}

bool IsStoryChapterPlayable(int chapter) {
  if (chapter == 0) return true;
  // The flags are indexed by the cleared chapter, so chapter 3 asks for flag 2. The -1 accepts
  // either route.
  if (chapter >= 1 && chapter <= 4) return GetStoryChapterFlag(chapter - 1, -1);
  if (chapter == 5) return TestProfileStateBit(kLastChapterUnlockBit);
  return false;
}

// The playable flags are read once here. Input, marks and Decide use the stored array, so a
// chapter unlocked while the screen is open would not show until it is built again.
GmStoryClass::GmStoryClass(bool menu) {
  cursor.Init();
  AcquireSheets(kSheets);
  panel.Build();
  for (int chapter = 0; chapter < kStoryChapters; ++chapter)
    playable[chapter] = IsStoryChapterPlayable(chapter) ? 1 : 0;
  CacheTexts();
  if (menu) {
    cursor.rowCount = kStoryChapters;
    cursor.typingKeysMove = 1;
    cursor.rowSound = kMenuMoveSound;
    cursor.columnSound = kMenuMoveSound;
    cursor.decideSound = kDecideSound;
    cursor.cancelSound = kCancelSound;
    cursor.decide = &OnDecide;
    cursor.decideData = this;
    cursor.cancel = &OnCancel;
    cursor.cancelData = this;
  } else {
    // Without rows or handlers the cursor cannot decide anything; Ctrl calls Decide(0) when the
    // route steps finish.
    cursor.rowSound = -1;
    cursor.columnSound = -1;
    cursor.decideSound = -1;
    cursor.cancelSound = -1;
  }
  // The opener plays the music.
  music_started = 1;
  AddState(this, &GmStoryClass::Ctrl, 0, "&GmStoryClass::Ctrl", this);
}

GmStoryClass::~GmStoryClass() {
  // If the screen goes away while the clone list is showing, the texts of its entries are still
  // held, so they are released before the fixed texts.
  if (panel.state == kPanelCloneList) panel.ReleaseEntryTexts(panel.list_cursor);
  ReleaseTexts();
  ReleaseSheetsInReverse(kSheets);
}

bool GmStoryClass::Decide(std::int32_t value) {
  // This stands before the switch, so it applies to the route use's calls as well. A locked
  // chapter is refused without a sound here, because Ctrl has already given the cursor the refusal
  // sound for it.
  if (busy != 0 || playable[chapter_index] == 0) return true;
  switch (sub_state) {
    case kMapList: {
      finish = 1;
      chosen_chapter = chapter_index;
      result = kModeConfirmed;
      // The panel keeps its choice while the carousel turns, so a clone battle picked on chapter 2
      // would otherwise follow the player to chapter 0, which is for one player. It has to come
      // before the choice is copied below.
      if (chapter_index == 0) panel.clone_choice = kOnePlayerGame;
      const StoryChapterStart start = StoryChapterStartOf(chapter_index);
      StageHandOverValues values;
      values.game_var = kStoryVar;
      values.game_var_value = chapter_index;
      values.offers_clone_battle = true;
      values.clone_choice = panel.clone_choice;
      // With an empty clone list count is 0, the test fails for any cursor and clone_slot keeps
      // its default.
      if (panel.list_cursor >= 0 && panel.list_cursor < panel.count)
        values.clone_slot = panel.entries[panel.list_cursor].profile_slot;
      values.stage = start.stage;
      values.story = true;
      values.event_scene = start.event_scene;
      values.chapter = chapter_index;
      values.resets_route = start.resets_route;
      values.mode_entry_argument = value;
      values.sets_mode_entry_flag = false;
      values.mode_difficulty = 0;
      values.credit_mode = StoryCreditMode();
      values.side0_lives = StartingLives();
      PerformStageHandOver(values);
      break;
    }
    case kMapRouteHighlight:
      result = kModeConfirmed;
      route_done = 1;
      StopBgmTrack();
      break;
    // Other sub-states just stop the music; result and route_done stay as they were.
    default:
      StopBgmTrack();
      break;
  }
  return true;
}

bool GmStoryClass::Cancel() {
  if (busy != 0 || sub_state == kMapRouteWait) return true;
  SetGameVar(kStoryVar, -1);
  result = kModeCancelled;
  StopBgmTrack();
  return true;
}

void GmStoryClass::StepListInput() {
  const MenuCursorContext& context = GetMenuCursorContext();
  if (panel.IsOpen()) {
    panel.Step(context);
    return;
  }
  // The row change comes first. If it starts a slide, the sub-state is no longer the list and a
  // Space in the same frame is ignored, so the panel cannot open over moving films.
  StartSlideOnRowChange();
  if (sub_state != kMapList || context.get_key_pressed(0, platform::dik::kSpace) == 0) return;
  // Chapter 0 answers Space with the refusal sound; a locked chapter does not answer at all.
  if (chapter_index == 0) {
    context.play_sound_id(kRefusalSound);
  } else if (playable[chapter_index] != 0) {
    context.play_sound_id(kPanelSound);
    panel.Open();
  }
}

void GmStoryClass::Ctrl() {
  if (finish != 0) {
    AddState(this, &GameModeTask::CtrlDelete, 1, "&GmStoryClass::CtrlDelete", this);
    return;
  }
  if (active == 0) {
    ++frame_count;
    return;
  }
  // While the panel is open the cursor stands still, so its keys neither turn the carousel nor
  // start the chapter. After the panel closes, the cursor is next updated in the following call.
  if (busy == 0 && !panel.IsOpen()) cursor.Update();
  float path_time = static_cast<float>(chapter_index) * kPathStep;
  switch (sub_state) {
    case kMapList:
      // A handler may have ended the screen in the cursor's update.
      if (finish == 0 && result == kModeNoResult) StepListInput();
      break;
    case kMapSlideToPrevious:
    case kMapSlideToNext:
      if (StepSlide(kPathStep, &path_time)) {
        // The decide sound changes only when a slide ends, which is when another chapter comes to
        // the front.
        cursor.decideSound = playable[chapter_index] != 0 ? kDecideSound : kRefusalSound;
      }
      break;
    case kMapRouteWait:
      if (StepRouteWait()) Decide(0);
      break;
    case kMapRouteHighlight:
      if (StepRouteHighlight()) Decide(0);
      break;
    default:
      break;
  }
  if (sub_state <= kMapSlideToNext) PutCharacterModelSet(kBackgroundSet, path_time);
  Draw();
  ++frame_count;
}

void GmStoryClass::DrawCarousel() {
  const float film_alpha = fading != 0 ? kFadingFilmAlpha * alpha : alpha;
  if (sub_state == kMapList) {
    for (int frame = 0; frame < 5; ++frame) {
      const CarouselKey& key = kRestKeys[frame];
      // The lift is dropped while fading, so all five films then share one depth.
      const float depth = fading == 0 && frame == 2 ? kFrontFilmDepth : key.depth;
      DrawStoryChapterFilm(CarouselChapter(chapter_index, frame, false), key.x, key.y, depth, key.scale,
                           White(film_alpha));
    }
    return;
  }
  // The slide draws six films, one of them entering and one leaving at the ends, where kEndKey has
  // scale 0. The position between two places comes from the frames counted since the slide began.
  const bool to_previous = sub_state == kMapSlideToPrevious;
  const float t = static_cast<float>(frame_count) / static_cast<float>(kSlideFrames);
  for (int frame = 0; frame < 6; ++frame) {
    const CarouselKey key = SlideKey(kRestKeys, kEndKey, frame, to_previous, t);
    DrawStoryChapterFilm(CarouselChapter(chapter_index, frame, to_previous), key.x, key.y, key.depth,
                         key.scale, White(film_alpha));
  }
}

// The players of a chapter: chapter 0 is for one player only; the others
// show the one-player mark and the clone mark, lit while a clone battle is
// chosen.
void GmStoryClass::DrawChapterMarks() {
  if (chapter_index == 0) {
    // A single mark sits at 273, midway between the 260 and 286 used for a pair. A locked chapter
    // gets none.
    DrawSurvivalVsBossMark(0, true, 374, 273, kOnFilmDepth);
  } else if (playable[chapter_index] != 0) {
    DrawSurvivalVsBossMark(0, true, 374, 260, kOnFilmDepth);
    DrawSurvivalVsBossMark(1, panel.clone_choice != kOnePlayerGame, 374, 286, kOnFilmDepth);
  }
}

void GmStoryClass::Draw() {
  if (sub_state == kMapRouteWait || sub_state == kMapRouteHighlight) {
    DrawRoutePanel();
    return;
  }
  DrawCarousel();
  DrawMenuModeNameG(320, 330, kElementDepth, alpha);
  const bool playable_story_chapter = chapter_index > 0 && playable[chapter_index] != 0;
  // Strip 1 goes with the playable chapters above 0, the ones where Space opens the panel; chapter
  // 0, a locked chapter or an open panel gets strip 0.
  DrawKeyInfoBar(!panel.IsOpen() && playable_story_chapter ? 1 : 0, alpha, 0, 449);
  DrawNameTitlePlate(0, 168, 34, kElementDepth, alpha);
  // The name, marks and cannot-play picture belong to the film resting in front, so they are left
  // out during a slide.
  if (sub_state == kMapList) {
    if (playable[chapter_index] == 0) DrawStoryCannotPlay(220, 160, kOnFilmDepth);
    DrawChapterMarks();
    DrawNameChapterLabelG(chapter_index, 256, 335, kOnFilmDepth, alpha);
    if (!panel.IsOpen() && fading == 0) DrawListArrows(kElementDepth);
  }
  if (panel.IsOpen()) panel.Draw(alpha);
  const float shade = StepShadeAlpha();
  if (shade > 0.0f) DrawSystemShadeRect(0, 0, kShadeDepth, 640, 480, shade);
}

}  // namespace kwal

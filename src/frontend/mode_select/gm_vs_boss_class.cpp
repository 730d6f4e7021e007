/*
 * Runs the boss battle selection: a wrapping row of films, a difficulty level per boss, the clone
 * battle panel and a navigator window that speaks the boss's lines. The constructor turns the
 * achievement and grade flags into the list and the levels. Positions in that list (list_position,
 * target_position, cursor.row) are not boss ids; BossAt converts them, while unlocked and the
 * level arrays are indexed by id. Ctrl ends a finished slide, lets StepList take input while there
 * is no result, and draws. Decide and Cancel set the result, which shuts StepList off.
 */
#include "frontend/mode_select/gm_vs_boss_class.h"

#include <algorithm>

#include "engine/angle_math.h"
#include "engine/task_state.h"
#include "frontend/menu_cursor_context.h"
#include "frontend/mode_select/navigator_under_films.h"
#include "frontend/mode_select/sheet_holds.h"
#include "frontend/mode_select/stage_hand_over.h"
#include "gamestate/game_record.h"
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
#include "render2d/survival_sheet.h"
#include "render2d/system_sheet.h"
#include "render2d/tutorial_sheet.h"
#include "stage/camera/character_model_sets.h"
#include "stage/navi/navi_window_task.h"

namespace kwal {
namespace {

// Acquired in the constructor and released in reverse by the destructor, both from this one table.
constexpr SheetHold kSheets[] = {
    {&AcquireSystemSheet, &ReleaseSystemSheet},       {&AcquireModeSheet, &ReleaseModeSheet},
    {&AcquireKeyInfoSheet, &ReleaseKeyInfoSheet},     {&AcquireMenuSheet, &ReleaseMenuSheet},
    {&AcquireResultSheet, &ReleaseResultSheet},       {&AcquireSurvivalSheet, &ReleaseSurvivalSheet},
    {&AcquireNameSheet, &ReleaseNameSheet},           {&AcquirePersonalSheet, &ReleasePersonalSheet},
    {&AcquireCharaIconSheet, &ReleaseCharaIconSheet}, {&AcquireTutorialSheet, &ReleaseTutorialSheet},
};

// One or two lines of speech; second is null when the first line says it all, and ShowBossLines
// replaces that null before passing the lines on.
struct BossLines {
  const char* first;
  const char* second;
};

// Index boss id + 10 x navigator kind.
constexpr BossLines kBossLines[2 * kBossCount] = {
    {"\x82"
     "c\x82"
     "d\x82`\x82s\x82g\x81@\x82`\x81@\x82\xc6\x91\xce\x90\xed\x82\xb7\x82\xe9\x83X\x83"
     "e\x81[\x83W\x82\xe6",
     nullptr},
    {"\x82"
     "c\x82"
     "d\x82`\x82s\x82g\x81@\x82"
     "a\x81@\x82\xc6\x91\xce\x90\xed\x82\xb7\x82\xe9\x83X\x83"
     "e\x81[\x83W\x82\xe6",
     nullptr},
    {"\x82"
     "e\x82n\x82n\x82k\x81@\x82k\x81@\x82\xc6\x91\xce\x90\xed\x82\xb7\x82\xe9\x83X\x83"
     "e\x81[\x83W\x82\xe6",
     nullptr},
    {"\x82"
     "e\x82n\x82n\x82k\x81@\x82"
     "q\x81@\x82\xc6\x91\xce\x90\xed\x82\xb7\x82\xe9\x83X\x83"
     "e\x81[\x83W\x82\xe6",
     nullptr},
    {"\x82r\x82t\x82m\x81@\x82k\x81@\x82\xc6\x91\xce\x90\xed\x82\xb7\x82\xe9\x83X\x83"
     "e\x81[\x83W\x82\xe6",
     nullptr},
    {"\x82r\x82t\x82m\x81@\x82"
     "q\x81@\x82\xc6\x91\xce\x90\xed\x82\xb7\x82\xe9\x83X\x83"
     "e\x81[\x83W\x82\xe6",
     nullptr},
    {"\x82"
     "c\x82"
     "d\x82`\x82s\x82g\x81@\x82"
     "b\x81@\x82v\x82\x85\x82\x93\x82\x94\x81@\x82\xc6",
     "\x91\xce\x90\xed\x82\xb7\x82\xe9\x83X\x83"
     "e\x81[\x83W\x82\xe6"},
    {"\x82"
     "c\x82"
     "d\x82`\x82s\x82g\x81@\x82"
     "b\x81@\x82"
     "d\x82\x81\x82\x93\x82\x94\x81@\x82\xc6",
     "\x91\xce\x90\xed\x82\xb7\x82\xe9\x83X\x83"
     "e\x81[\x83W\x82\xe6"},
    {"\x82v\x82g\x82"
     "d\x82"
     "d\x82k\x81@\x82n\x82"
     "e\x81@\x82"
     "e\x82`\x82s\x82"
     "d\x81@\x82\xc6",
     "\x91\xce\x90\xed\x82\xb7\x82\xe9\x83X\x83"
     "e\x81[\x83W\x82\xe6"},
    {"\x83X\x83g\x81[\x83\x8a\x81[\x83\x82\x81[\x83h\x82\xcc\x83X\x83^\x83"
     "b\x83t\x83\x8d\x81[\x83\x8b\x82\xe6",
     nullptr},
    {"\x82"
     "c\x82"
     "d\x82`\x82s\x82g\x81@\x82`\x81@\x82\xc6\x91\xce\x90\xed\x82\xb7\x82\xe9\x83X\x83"
     "e\x81[\x83W\x82\xbe",
     nullptr},
    {"\x82"
     "c\x82"
     "d\x82`\x82s\x82g\x81@\x82"
     "a\x81@\x82\xc6\x91\xce\x90\xed\x82\xb7\x82\xe9\x83X\x83"
     "e\x81[\x83W\x82\xbe",
     nullptr},
    {"\x82"
     "e\x82n\x82n\x82k\x81@\x82k\x81@\x82\xc6\x91\xce\x90\xed\x82\xb7\x82\xe9\x83X\x83"
     "e\x81[\x83W\x82\xbe",
     nullptr},
    {"\x82"
     "e\x82n\x82n\x82k\x81@\x82"
     "q\x81@\x82\xc6\x91\xce\x90\xed\x82\xb7\x82\xe9\x83X\x83"
     "e\x81[\x83W\x82\xbe",
     nullptr},
    {"\x82r\x82t\x82m\x81@\x82k\x81@\x82\xc6\x91\xce\x90\xed\x82\xb7\x82\xe9\x83X\x83"
     "e\x81[\x83W\x82\xbe",
     nullptr},
    {"\x82r\x82t\x82m\x81@\x82"
     "q\x81@\x82\xc6\x91\xce\x90\xed\x82\xb7\x82\xe9\x83X\x83"
     "e\x81[\x83W\x82\xbe",
     nullptr},
    {"\x82"
     "c\x82"
     "d\x82`\x82s\x82g\x81@\x82"
     "b\x81@\x82v\x82\x85\x82\x93\x82\x94\x81@\x82\xc6",
     "\x91\xce\x90\xed\x82\xb7\x82\xe9\x83X\x83"
     "e\x81[\x83W\x82\xbe"},
    {"\x82"
     "c\x82"
     "d\x82`\x82s\x82g\x81@\x82"
     "b\x81@\x82"
     "d\x82\x81\x82\x93\x82\x94\x81@\x82\xc6",
     "\x91\xce\x90\xed\x82\xb7\x82\xe9\x83X\x83"
     "e\x81[\x83W\x82\xbe"},
    {"\x82v\x82g\x82"
     "d\x82"
     "d\x82k\x81@\x82n\x82"
     "e\x81@\x82"
     "e\x82`\x82s\x82"
     "d\x81@\x82\xc6",
     "\x91\xce\x90\xed\x82\xb7\x82\xe9\x83X\x83"
     "e\x81[\x83W\x82\xbe"},
    {"\x83X\x83g\x81[\x83\x8a\x81[\x83\x82\x81[\x83h\x82\xcc\x83X\x83^\x83"
     "b\x83t\x83\x8d\x81[\x83\x8b\x82\xbe",
     nullptr},
};
// Indexed by navigator kind, for when no boss is unlocked. Unlike the boss lines, these are cached
// and released by this class.
constexpr const char* kNoBossLines[2] = {
    "\x82\xdc\x82\xbe\x91\xce\x90\xed\x89\xc2\x94\\\x82\xc8\x91\x8a\x8e\xe8\x82\xaa\x82\xa2\x82\xc8\x82\xa2"
    "\x82\xed",
    "\x82\xdc\x82\xbe\x91\xce\x90\xed\x89\xc2\x94\\\x82\xc8\x91\x8a\x8e\xe8\x82\xaa\x82\xa2\x82\xc8\x82\xa2"
    "\x82\xbc",
};

constexpr std::int32_t kMusic = 22;
constexpr int kRowSound = 72;
constexpr int kDecideSound = 15;
constexpr int kRefusalSound = 6;
constexpr int kPanelSound = 2;
constexpr int kSlideFrames = 20;
// The entry for which Draw leaves out the difficulty display.
constexpr int kStaffRollBoss = 9;
constexpr int kBackgroundSet = 5;
// The background set is held at this one path time, so unlike the chapter carousels it does not
// move with the selection.
constexpr float kBackgroundPathTime = 505.0f;
constexpr float kDepth = 0.0001f;
constexpr float kFilmDepth = 0.00009f;
constexpr float kFadingFilmAlpha = 0.6f;
// The three rest places are the inner three of kSlideX; its outer two lie beyond the sides of the
// 640-wide screen, where a film enters or leaves. The two tables must agree, or the films would
// jump when a slide ends.
constexpr float kRestX[3] = {102, 331, 540};
constexpr float kSlideX[5] = {-112, 102, 331, 540, 750};
// Colour without alpha; Draw puts the screen's alpha in the top byte.
constexpr std::uint32_t kLevelTint = 0x32FF00u;

// White with the alpha cut to a whole number: 0.5 gives 127, so 0x7FFFFFFF.
std::uint32_t White(float alpha) { return static_cast<std::uint32_t>(alpha * 255.0f) << 24 | 0xFFFFFFu; }

bool OnDecide(MenuCursor&, std::int32_t value, void* data) {
  return static_cast<GmVsBossClass*>(data)->Decide(value);
}
bool OnCancel(MenuCursor&, std::int32_t, void* data) { return static_cast<GmVsBossClass*>(data)->Cancel(); }

// The added count brings negative remainders back into range: -1 of 4 gives 3, and 4 of 4 gives 0.
// An empty list gives 0 instead of dividing by zero.
int Wrap(int position, int count) { return count > 0 ? ((position % count) + count) % count : 0; }

}  // namespace

// Returns just the first line, so the two-line captions of bosses 6 to 8 come back without their
// second half. Boss 6 with navigator kind 1 reads entry 16. Ids or kinds out of range give an
// empty string, not null.
const char* VsBossCaption(int boss_id, int navigator_kind) {
  if (boss_id < 0 || boss_id >= kBossCount || navigator_kind < 0 || navigator_kind > 1) return "";
  return kBossLines[boss_id + kBossCount * navigator_kind].first;
}

// Bosses 0 and 1 have their stages swapped, 11 and 10; from boss 2 on the stage is the id plus 10,
// so 2 gives 12 and 9 gives 19. An unknown id gives -1.
int VsBossStageOf(int boss_id) {
  if (boss_id < 0 || boss_id >= kBossCount) return -1;
  if (boss_id == 0) return 11;
  if (boss_id == 1) return 10;
  return boss_id + 10;
}

// Lists the unlocked bosses in id order and repeats a short list so that three films can be
// filled. Boss 4 alone becomes 4, 4, 4 with count 3; bosses 1 and 7 become 1, 7, 1, 7 with count
// 4, so each has the other on both sides. listed keeps the real number, and with none unlocked
// count stays 0.
BossList BuildBossList() {
  BossList list;
  for (int id = 0; id < kBossCount; ++id) {
    if (GetAchievementBit(id)) list.ids[list.listed++] = static_cast<std::int16_t>(id);
  }
  list.count = list.listed;
  if (list.listed == 0) {
    list.ids[0] = list.ids[1] = list.ids[2] = 0;
  } else if (list.listed == 1) {
    list.ids[1] = list.ids[2] = list.ids[0];
    list.count = 3;
  } else if (list.listed == 2) {
    list.ids[2] = list.ids[0];
    list.ids[3] = list.ids[1];
    list.count = 4;
  }
  return list;
}

// The flags are read upwards, so the highest one set decides: flags 0 and 2 give level 4. Flags 3
// and 4 both give 5, and no flag leaves level 1.
int BossHighestLevel(int boss_id) {
  int level = 1;
  for (int k = 0; k < 5; ++k) {
    if (GetGradeFlag(k, boss_id)) level = k <= 3 ? k + 2 : 5;
  }
  return level;
}

GmVsBossClass::GmVsBossClass() {
  cursor.Init();
  AcquireSheets(kSheets);
  panel.Build();
  list = BuildBossList();
  for (int id = 0; id < kBossCount; ++id) {
    unlocked[id] = GetAchievementBit(id) ? 1 : 0;
    highest_level[id] = static_cast<std::uint8_t>(BossHighestLevel(id));
    // Each boss starts out on the hardest level open to it, and StepList lets the player go down
    // from there.
    chosen_level[id] = highest_level[id];
  }
  list_count = list.count;
  navigator_kind = UsesSecondNavigator() ? 1 : 0;
  for (const char* text : kNoBossLines) FontCacheString(0, text, false);
  for (const char* text : kCloneOptionTexts) FontCacheString(0, text, false);
  FontUpdateTexture(0);
  // The row count is the padded one, so with a single boss the cursor still turns through three
  // positions.
  cursor.rowCount = list_count;
  cursor.rowWrap = 1;
  cursor.typingKeysMove = 1;
  cursor.rowSound = kRowSound;
  cursor.decideSound = kDecideSound;
  cursor.decide = &OnDecide;
  cursor.decideData = this;
  cursor.cancel = &OnCancel;
  cursor.cancelData = this;
  // The variable holds a list position, not a boss id. It is clamped because it may not fit the
  // present list: 7 with four rows becomes 3. A negative value, as Cancel leaves it, keeps the
  // default position.
  const std::int32_t remembered = GetGameVar(kBossSelectVar);
  if (remembered >= 0) {
    list_position = static_cast<std::int16_t>(
        list_count > 0 ? std::clamp<std::int32_t>(remembered, 0, list_count - 1) : 0);
  }
  cursor.row = list_position;
  cursor.decideSound = IsPlayable(list_position) ? kDecideSound : kRefusalSound;
  StartBgmById(kMusic);
  music_started = 1;
  AddState(this, &GmVsBossClass::Ctrl, 0, "&GmVsBossClass::Ctrl", this);
  platform::LogInfo("boss battle selection: %d bosses unlocked, position %d", list.listed, list_position);
}

// The navigator is dismissed here too, for a screen that goes away without a decision or a cancel.
GmVsBossClass::~GmVsBossClass() {
  if (panel.state == kPanelCloneList) panel.ReleaseEntryTexts(panel.list_cursor);
  for (const char* text : kCloneOptionTexts) FontReleaseString(0, text);
  for (const char* text : kNoBossLines) FontReleaseString(0, text);
  KillNavigator();
  ReleaseSheetsInReverse(kSheets);
}

// The bound is kBossCount, not the list's own count, so a position past the list's end is not
// refused here; callers pass positions already wrapped or clamped.
int GmVsBossClass::BossAt(int position) const {
  if (position < 0 || position >= kBossCount) return -1;
  return list.ids[position];
}

// A repeated position in a padded list is as playable as the first. The id test comes before
// unlocked is indexed, since BossAt can return -1.
bool GmVsBossClass::IsPlayable(int position) const {
  const int id = BossAt(position);
  return list.listed > 0 && id >= 0 && unlocked[id] != 0;
}

void GmVsBossClass::ShowBossLines() {
  if (navigator == nullptr) return;
  if (list.listed == 0) {
    // With no boss listed the ids are just zeros, and the lines of boss 0 would be shown for a
    // boss that cannot be fought.
    const char* text = kNoBossLines[navigator_kind];
    navigator->SetText(&text, 1);
    return;
  }
  const BossLines& lines = kBossLines[BossAt(list_position) + kBossCount * navigator_kind];
  // Two strings are passed every time, with an empty one standing in for a missing second line, so
  // null never reaches the window.
  const char* texts[2] = {lines.first, lines.second != nullptr ? lines.second : ""};
  navigator->SetText(texts, 2);
}

void GmVsBossClass::KillNavigator() {
  // Decide, Cancel and the destructor all come through here, so this can run again after the
  // window has been dismissed.
  DismissNaviWindow(navigator);
}

// The busy test comes before the result: a choice made during a slide is
// refused, and the screen stays open without handing a stage over.
bool GmVsBossClass::Decide(std::int32_t value) {
  // No sound is played on a refusal, because the cursor's decide sound is already set to the
  // refusal sound for a position that cannot be played.
  if (!IsPlayable(list_position)) return true;
  if (busy != 0) return true;
  result = kModeConfirmed;
  const int id = BossAt(list_position);
  const int level = chosen_level[id];
  KillNavigator();
  // Levels count from 1 and the stored difficulty from 0: level 2 gives 1 and level 5 gives 4.
  // Level 1, or anything out of range, gives 0.
  GetUserData().difficulty = static_cast<std::uint8_t>(level >= 2 && level <= 5 ? level - 1 : 0);
  platform::LogInfo("boss battle selection: boss %d at level %d (difficulty %d)", id, level,
                    GetUserData().difficulty);
  StageHandOverValues values;
  values.game_var = kBossSelectVar;
  // The position is handed over, not the id, to match how the constructor reads the variable back.
  values.game_var_value = list_position;
  values.offers_clone_battle = true;
  values.clone_choice = panel.clone_choice;
  // An empty clone list has count 0, so the test fails and clone_slot keeps its default.
  if (panel.list_cursor >= 0 && panel.list_cursor < panel.count)
    values.clone_slot = panel.entries[panel.list_cursor].profile_slot;
  values.stage = static_cast<std::int16_t>(VsBossStageOf(id));
  values.mode_entry_argument = value;
  values.mode_difficulty = 1;
  values.credit_mode = 3;
  values.side0_lives = 5;
  PerformStageHandOver(values);
  return true;
}

bool GmVsBossClass::Cancel() {
  KillNavigator();
  // A negative value makes the constructor ignore the variable, so the next visit opens at the
  // default position.
  SetGameVar(kBossSelectVar, -1);
  result = kModeCancelled;
  StopBgmTrack();
  return true;
}

void GmVsBossClass::StepList() {
  const MenuCursorContext& context = GetMenuCursorContext();
  // The window is made on the first list step and filled before it opens. That frame takes no list
  // input, and if no window could be made the next frame tries again. Because a null navigator is
  // enough to create one, Ctrl must not come here once there is a result.
  if (navigator == nullptr) {
    navigator = CreateNaviWindowTask();
    if (navigator != nullptr) {
      navigator->SetPos(185.0f, 328.0f, 0.00009f, true);
      navigator->SetPresetSize();
      StandNavigatorUnderFilms(*navigator);
      ShowBossLines();
      navigator->Open();
      navigator->SetBoardShown(true);
    }
    return;
  }
  if (panel.IsOpen()) {
    panel.Step(context);
    // Opening the panel hid the navigator's text; it returns in the same frame in which the panel
    // closes.
    if (!panel.IsOpen()) navigator->SetTextShown(true);
    return;
  }
  if (cursor.row != list_position) {
    // The direction is taken from the keys, as the row numbers cannot tell it once they wrap: with
    // four rows, going left from 0 lands on 3. Without one of these keys the cursor's last move
    // decides, and anything but left slides to the next boss.
    auto pressed = [&context](int code) { return context.get_key_pressed(0, code) != 0; };
    if (pressed(platform::dik::kLeft) || pressed(platform::dik::kF)) {
      sub_state = kBossSlideToPrevious;
    } else if (pressed(platform::dik::kRight) || pressed(platform::dik::kJ)) {
      sub_state = kBossSlideToNext;
    } else {
      sub_state = cursor.lastMove == kMenuMoveLeft ? kBossSlideToPrevious : kBossSlideToNext;
    }
    // list_position stays on the old boss until Ctrl ends the slide, since Draw works out the
    // moving films from it.
    target_position = static_cast<std::int16_t>(cursor.row);
    cursor.decideSound = IsPlayable(target_position) ? kDecideSound : kRefusalSound;
    busy = 1;
    // The slide is timed by this counter, so it must start from 0. The return keeps level changes
    // and Space out of this frame.
    frame_count = 0;
    return;
  }
  const int id = BossAt(list_position);
  // The level stays between 1 and the boss's highest: with a highest of 3, Up stops at 3 and Down
  // at 1. It is stored per id, so repeated positions of one boss share it.
  if (id >= 0 && context.is_player_button_pressed(0, menu_pad::kUp) && chosen_level[id] < highest_level[id])
    ++chosen_level[id];
  if (id >= 0 && context.is_player_button_pressed(0, menu_pad::kDown) && chosen_level[id] > 1)
    --chosen_level[id];
  if (context.get_key_pressed(0, platform::dik::kSpace) != 0) {
    if (IsPlayable(list_position)) {
      context.play_sound_id(kPanelSound);
      navigator->SetTextShown(false);
      panel.Open();
    } else {
      context.play_sound_id(kRefusalSound);
    }
  }
}

void GmVsBossClass::Ctrl() {
  if (active == 0) return;
  if (sub_state <= kBossSlideToNext) PutCharacterModelSet(kBackgroundSet, kBackgroundPathTime);
  // The cursor rests during a slide and while the panel is open, so keys pressed then neither turn
  // the row nor decide.
  if (busy == 0 && !panel.IsOpen()) cursor.Update();
  // The slide is drawn for counts 0 to 20, and the last of these puts the films exactly on their
  // rest places. At 21 the target becomes the list position, so the change to the resting picture
  // does not show. The list then takes its step in this same call.
  if (sub_state != kBossList && frame_count > kSlideFrames) {
    frame_count = 0;
    busy = 0;
    sub_state = kBossList;
    list_position = target_position;
    ShowBossLines();
  }
  if (sub_state == kBossList && result == kModeNoResult) StepList();
  Draw();
  ++frame_count;
}

void GmVsBossClass::Draw() {
  // The boss's name plate reaches 14 pixels up under the title plate: drawn
  // first, it hangs behind the title instead of cutting off its foot.
  DrawMenuTitleBaseG(210, 74, 220, kDepth, alpha);
  DrawMenuTitleBaseO(168, 24, 304, kDepth, alpha);
  DrawNameModeLabel(6, 168, 28, kDepth, alpha);
  DrawKeyInfoBar(panel.IsOpen() ? 0 : 1, alpha, 0, 449);
  const float film_alpha = fading != 0 ? kFadingFilmAlpha * alpha : alpha;
  // An empty list still counts as three here, so three films of boss 0 are drawn, each under the
  // cannot-play picture.
  const int count = std::max<int>(list_count, 3);
  if (sub_state == kBossList) {
    for (int frame = 0; frame < 3; ++frame) {
      // The selected position goes in the middle: position 0 of 4 shows 3, 0 and 1.
      const int position = Wrap(list_position - 1 + frame, count);
      DrawSurvivalVsBossFilm(std::max(0, BossAt(position)), kRestX[frame], 230, kFilmDepth, 1.0f,
                             White(film_alpha));
      if (!IsPlayable(position)) DrawTutorialCannotPlay(kRestX[frame] - 2, 228, kFilmDepth, 1.0f);
    }
    const int id = std::max(0, BossAt(list_position));
    if (id != kStaffRollBoss) {
      DrawSurvivalVsBossDifficulty(highest_level[id], chosen_level[id], 223, 144, kDepth,
                                   static_cast<std::uint32_t>(alpha * 255.0f) << 24 | kLevelTint);
    }
    DrawSurvivalVsBossName(id, 240, 84, kDepth, White(alpha));
    DrawSurvivalVsBossMark(0, true, 374, 250, kDepth);
    DrawSurvivalVsBossMark(1, panel.clone_choice != kOnePlayerGame, 374, 276, kDepth);
    if (!panel.IsOpen() && fading == 0) {
      // Maps the sine's -1 to 1 onto 0 to 1, so the arrows fade right out and back without a
      // negative alpha.
      const float blink = (KzSin(static_cast<Angle16>(frame_count * 1024)) + 1.0f) * 0.5f;
      DrawMenuCursorArrow(0, 193, 245, blink * alpha, kDepth, 0);
      DrawMenuCursorArrow(2, 421, 245, blink * alpha, kDepth, 0);
    }
  } else {
    const bool to_previous = sub_state == kBossSlideToPrevious;
    const float t = static_cast<float>(frame_count) / static_cast<float>(kSlideFrames);
    // Four films move by one place. Going to the next boss they start at the old left neighbour
    // and the fourth enters from the right; going to the previous boss they start one further
    // left, and the first enters from there.
    const int first = to_previous ? list_position - 2 : list_position - 1;
    for (int frame = 0; frame < 4; ++frame) {
      const int slot = to_previous ? frame : frame + 1;
      const int next_slot = to_previous ? slot + 1 : slot - 1;
      // Halfway through a slide to the next boss the middle film is at 331 + (102 - 331) * 0.5 =
      // 216.5. The min keeps a film from passing its goal.
      const float x = kSlideX[slot] + (kSlideX[next_slot] - kSlideX[slot]) * std::min(t, 1.0f);
      DrawSurvivalVsBossFilm(std::max(0, BossAt(Wrap(first + frame, count))), x, 230, kFilmDepth, 1.0f,
                             White(film_alpha));
    }
  }
  if (panel.IsOpen()) panel.Draw(alpha);
}

}  // namespace kwal

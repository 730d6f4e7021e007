/*
 * Steps and draws a panel that offers a one-player game, a clone battle or the choice of a clone.
 * Build fills `entries` from the clone records; after that Step and Draw both go by `state`, which
 * moves between the options and the clone list or to closed. The font texts of the entry under
 * list_cursor are cached while the list is open, so moving the cursor or leaving the list has to
 * release them. The result is left in clone_choice and in the entries' selected flags.
 */
#include "frontend/mode_select/clone_battle_panel.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/angle_math.h"
#include "gamestate/ability_rating.h"
#include "gamestate/clone_slots.h"
#include "gamestate/player_data.h"
#include "platform/input/dik_codes.h"
#include "render2d/chara_icon_sheet.h"
#include "render2d/font_module.h"
#include "render2d/menu_sheet.h"
#include "render2d/personal_sheet.h"

namespace kwal {
namespace {

// The record's fields the list shows.
constexpr std::size_t kNameOffset = 40;
constexpr std::size_t kNameField = 34;
constexpr std::size_t kCharacterOffset = 86;
constexpr std::size_t kRegYearOffset = 616;
constexpr std::size_t kRegMonthOffset = 618;
constexpr std::size_t kRegDayOffset = 619;
constexpr std::size_t kScoreOffset = 7064;

constexpr const char* kRankLetters[6] = {"S", "A", "B", "C", "D", "E"};
// "【%s】"
constexpr const char kRankFormat[] = "\x81\x79%s\x81\x7a";

constexpr std::uint32_t kPadUp = 0x8000;
constexpr std::uint32_t kPadDown = 0x4000;
constexpr std::uint32_t kPadDecide = 0x0401;
constexpr std::uint32_t kPadCancel = 0x0802;
constexpr int kSoundMove = 1;
constexpr int kSoundDecide = 2;
constexpr int kSoundBack = 3;

constexpr float kBoxDepth = 0.00006f;
constexpr float kFrontDepth = 0.00005f;
constexpr std::uint32_t kGrey = 0xFF808080;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr std::uint32_t kBarColour = 0xA0FFFFFF;
constexpr int kArrowUp = 1;
constexpr int kArrowDown = 3;
constexpr std::uint32_t kArrowAnchor = 5;
constexpr int kTextCell = 16;

std::int32_t g_list_blink_counter = 0;

// Copied with memcpy because the record is plain bytes and an offset need not suit the type's
// alignment. The value is taken in the machine's own byte order.
std::uint16_t ReadU16(const std::uint8_t* record, std::size_t offset) {
  std::uint16_t value = 0;
  std::memcpy(&value, record + offset, sizeof value);
  return value;
}

float ReadFloat(const std::uint8_t* record, std::size_t offset) {
  float value = 0;
  std::memcpy(&value, record + offset, sizeof value);
  return value;
}

// The colour's alpha byte scaled by the screen's fade.
std::uint32_t Faded(std::uint32_t argb, float alpha) {
  // Alpha 0.5 turns 0xA0FFFFFF into 0x50FFFFFF, since 160 * 0.5 = 80; the colour bits stay as they
  // are. Alpha has to lie within 0 to 1, or the result no longer fits the top byte.
  const auto top = static_cast<std::uint32_t>(static_cast<float>(argb >> 24) * alpha);
  return top << 24 | (argb & 0xFFFFFFu);
}

void DrawCentred(const char* text, float x, float y, std::uint32_t argb) {
  FontDrawStringCentered(argb, static_cast<int>(x), static_cast<int>(y), kFrontDepth, kTextCell, kTextCell,
                         text);
}

}  // namespace

const char* const kCloneOptionTexts[3] = {
    "\x82\x50\x82\x6f\x83\x51\x81\x5b\x83\x80\x82\xc9\x90\xdd\x92\xe8",          // １Ｐゲームに設定
    "\x83\x4e\x83\x8d\x81\x5b\x83\x93\x91\xce\x90\xed\x82\xc9\x90\xdd\x92\xe8",  // クローン対戦に設定
    "\x83\x4e\x83\x8d\x81\x5b\x83\x93\x82\xcc\x91\x49\x91\xf0",                  // クローンの選択
};

CloneListEntry MakeCloneListEntry(int profile_slot, const std::uint8_t* record, bool selected) {
  CloneListEntry entry;
  entry.profile_slot = profile_slot;
  // The name field may be full to its last byte: only what fits is taken.
  char name[kNameField + 1] = {};
  std::memcpy(name, record + kNameOffset, kNameField);
  std::snprintf(entry.name, sizeof entry.name, "%s", name);
  std::snprintf(entry.date, sizeof entry.date, "%04d-%02d%02d", ReadU16(record, kRegYearOffset),
                record[kRegMonthOffset], record[kRegDayOffset]);
  const int rank = ScoreToRank(ReadFloat(record, kScoreOffset));
  // A rank outside 0 to 5 falls back to the last letter, E, so the table is never read past its
  // ends.
  std::snprintf(entry.rank, sizeof entry.rank, kRankFormat, kRankLetters[rank >= 0 && rank < 6 ? rank : 5]);
  entry.icon_kind = static_cast<std::uint8_t>(ReadU16(record, kCharacterOffset) & 0xFF);
  entry.selected = selected ? 1 : 0;
  return entry;
}

// Each call advances a counter shared by the whole file, so a second call in a frame would speed
// the blinking up. DrawList takes one value and uses it for the arrows and the aim alike.
float CloneListBlinkLevel() {
  const float level = (KzSin(static_cast<Angle16>(g_list_blink_counter * 1024)) + 1.0f) * 0.5f;
  ++g_list_blink_counter;
  return level;
}

void CloneBattlePanel::Build() {
  if (!IsCloneEnabled()) clone_choice = kOnePlayerGame;
  count = 0;
  const std::uint8_t selected = GetSelectedCloneIndex();
  // Slots that are not ready or have no record are skipped and the rest close up, so a list index
  // is not a slot number: with only slots 0 and 2 ready, entries[1].profile_slot is 2.
  for (int slot = 0; slot < kCloneSlotCount && count < kCloneListCapacity; ++slot) {
    if (!IsCloneReady(slot)) continue;
    const CloneRecord* record = GetCurrentCloneRecord(slot);
    if (record == nullptr) continue;
    entries[count++] = MakeCloneListEntry(slot, record->bytes, slot == selected);
  }
  availability = count > 0 ? 2 : 0;
}

// Has to be paired with ReleaseEntryTexts for the same entry. An index outside the list is
// ignored, and the texture is updated once, after all three strings are in.
void CloneBattlePanel::CacheEntryTexts(int entry) const {
  if (entry < 0 || entry >= count) return;
  for (const char* text : {entries[entry].name, entries[entry].date, entries[entry].rank})
    FontCacheString(0, text, false);
  FontUpdateTexture(0);
}

void CloneBattlePanel::ReleaseEntryTexts(int entry) const {
  if (entry < 0 || entry >= count) return;
  for (const char* text : {entries[entry].name, entries[entry].date, entries[entry].rank})
    FontReleaseString(0, text);
}

// Bars only row 1 when there is no clone; row 2 has its own availability test in StepOptions.
bool CloneBattlePanel::RowChoosable(int option_row) const { return !(availability == 0 && option_row == 1); }

void CloneBattlePanel::Step(const MenuCursorContext& context) {
  // The `else` matters: StepOptions may open the list, and without it StepList would read the same
  // decide press in the same call and pick an entry at once.
  if (state == kPanelOptions) {
    StepOptions(context);
  } else if (state == kPanelCloneList) {
    StepList(context);
  }
}

void CloneBattlePanel::StepOptions(const MenuCursorContext& context) {
  if (context.is_player_button_pressed(0, kPadUp) && row > 0) {
    --row;
    context.play_sound_id(kSoundMove);
  } else if (context.is_player_button_pressed(0, kPadDown) && row < 2) {
    ++row;
    context.play_sound_id(kSoundMove);
  }
  // Tested after the move, so a direction pressed together with decide acts on the new row.
  if (context.is_player_button_pressed(0, kPadDecide)) {
    if (row == 2) {
      if (availability >= 2) {
        context.play_sound_id(kSoundDecide);
        CacheEntryTexts(list_cursor);
        state = kPanelCloneList;
      }
    } else if (RowChoosable(row)) {
      context.play_sound_id(kSoundDecide);
      clone_choice = row;
      state = kPanelClosed;
    }
  } else if (context.is_player_button_pressed(0, kPadCancel)) {
    context.play_sound_id(kSoundBack);
    state = kPanelClosed;
  }
  // Space takes row 0 or 1 and closes the panel, as decide does, but on row 2 it does nothing.
  if (context.get_key_pressed(0, platform::dik::kSpace) != 0 && row < 2 && RowChoosable(row)) {
    clone_choice = row;
    context.play_sound_id(kSoundBack);
    state = kPanelClosed;
  }
}

void CloneBattlePanel::StepList(const MenuCursorContext& context) {
  const int before = list_cursor;
  if (context.is_player_button_pressed(0, kPadUp) && list_cursor > 0) {
    --list_cursor;
  } else if (context.is_player_button_pressed(0, kPadDown) && list_cursor < count - 1) {
    ++list_cursor;
  }
  // Only a real move swaps the texts; a press against either end of the list releases and caches
  // nothing.
  if (list_cursor != before) {
    context.play_sound_id(kSoundMove);
    ReleaseEntryTexts(before);
    CacheEntryTexts(list_cursor);
  }
  if (context.is_player_button_pressed(0, kPadDecide)) {
    context.play_sound_id(kSoundDecide);
    clone_choice = kCloneBattleChosen;
    state = kPanelClosed;
    ReleaseEntryTexts(list_cursor);
    // Clearing every flag first leaves a single entry marked.
    for (CloneListEntry& entry : entries) entry.selected = 0;
    entries[list_cursor].selected = 1;
  } else if (context.is_player_button_pressed(0, kPadCancel) ||
             context.get_key_pressed(0, platform::dik::kSpace) != 0) {
    context.play_sound_id(kSoundBack);
    ReleaseEntryTexts(list_cursor);
    state = kPanelOptions;
  }
}

void CloneBattlePanel::Draw(float alpha) const {
  if (state == kPanelOptions) DrawOptions(alpha);
  if (state == kPanelCloneList) DrawList(alpha);
}

void CloneBattlePanel::DrawOptions(float alpha) const {
  DrawMenuMesG(220, 156, 200, 128, kBoxDepth, alpha);
  for (int i = 0; i < 3; ++i) {
    // Without clones rows 1 and 2 both turn grey, the same two that StepOptions then refuses.
    const std::uint32_t colour = i > 0 && availability == 0 ? kGrey : kWhite;
    DrawCentred(kCloneOptionTexts[i], 320, 176.0f + 36.0f * static_cast<float>(i), Faded(colour, alpha));
  }
  DrawPersonalWhiteCursor(220, 172.0f + 36.0f * static_cast<float>(row), 198, 24, kFrontDepth,
                          Faded(kBarColour, alpha));
}

void CloneBattlePanel::DrawList(float alpha) const {
  if (list_cursor < 0 || list_cursor >= count) return;
  const CloneListEntry& entry = entries[list_cursor];
  const float blink = CloneListBlinkLevel();
  DrawMenuMesG(220, 124, 200, 200, kBoxDepth, alpha);
  DrawCharaIcon(entry.icon_kind == 1 ? 2 : 1, 292, 156, kFrontDepth, 1.0f);
  DrawCentred(entry.name, 324, 228, Faded(kWhite, alpha));
  DrawCentred(entry.date, 324, 252, Faded(kWhite, alpha));
  DrawCentred(entry.rank, 324, 276, Faded(kWhite, alpha));
  if (entry.selected != 0) DrawPersonalVsMark(380, 224, kFrontDepth);
  // An arrow shows only where there is an entry to move to, so a list of one shows neither.
  if (list_cursor > 0) DrawMenuCursorArrow(kArrowUp, 306, 110, blink * alpha, kFrontDepth, kArrowAnchor);
  if (list_cursor < count - 1)
    DrawMenuCursorArrow(kArrowDown, 306, 298, blink * alpha, kFrontDepth, kArrowAnchor);
  // The aim swells from 200 to 210 as the blink level goes from 0 to 1.
  const float size = 200.0f + 10.0f * blink;
  DrawPersonalAim(260, 164, size, size, kFrontDepth);
}

}  // namespace kwal

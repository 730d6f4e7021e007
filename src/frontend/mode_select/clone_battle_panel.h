#pragma once
// The clone battle options panel of the story, boss battle and drill
// selections: three rows ("１Ｐゲームに設定", "クローン対戦に設定",
// "クローンの選択") and, behind the third, the list of the current profile's
// ready clones (at most nine) to pick the opponent from. While the panel is
// open the screen's own cursor rests.

#include <cstdint>

#include "frontend/menu_cursor_context.h"

namespace kwal {

inline constexpr int kCloneListCapacity = 9;
inline constexpr std::int16_t kPanelClosed = 0;
inline constexpr std::int16_t kPanelOptions = 1;
inline constexpr std::int16_t kPanelCloneList = 2;
// Clone choices: 0 a one-player game; 1 and 2 a clone battle.
inline constexpr std::int16_t kOnePlayerGame = 0;
inline constexpr std::int16_t kCloneBattle = 1;
inline constexpr std::int16_t kCloneBattleChosen = 2;

// "１Ｐゲームに設定", "クローン対戦に設定", "クローンの選択".
extern const char* const kCloneOptionTexts[3];

struct CloneListEntry {
  std::int32_t profile_slot = 0;
  char name[32] = {};
  char date[32] = {};
  char rank[8] = {};
  std::uint8_t icon_kind = 0;
  std::int32_t selected = 0;
};

struct CloneBattlePanel {
  // The list of the current profile's ready clones, slots 0 to 8; with clone
  // play off the choice falls back to a one-player game.
  void Build();
  // A frame of the panel's input; nothing while it is closed.
  void Step(const MenuCursorContext& context);
  void Draw(float alpha) const;
  bool IsOpen() const { return state != kPanelClosed; }
  void Open() { state = kPanelOptions; }
  // The glyphs of the entry's texts, cached while the list shows it.
  void CacheEntryTexts(int entry) const;
  void ReleaseEntryTexts(int entry) const;

  std::int16_t state = kPanelClosed;
  std::int16_t row = 0;
  std::int16_t clone_choice = kOnePlayerGame;
  std::int16_t list_cursor = 0;
  std::int16_t count = 0;
  std::int16_t availability = 0;
  CloneListEntry entries[kCloneListCapacity];

 private:
  void StepOptions(const MenuCursorContext& context);
  void StepList(const MenuCursorContext& context);
  bool RowChoosable(int option_row) const;
  void DrawOptions(float alpha) const;
  void DrawList(float alpha) const;
};

// The entry made from a clone record: its name and registration date, cut to
// fit their fields (a record's name may lack its terminating zero), its
// rank letter in brackets and its character's icon kind.
CloneListEntry MakeCloneListEntry(int profile_slot, const std::uint8_t* record, bool selected);

// The blink level of the clone list's marks, (sin(counter x 1024) + 1) x
// 0.5 in 16-bit angle units; the counter advances each frame it is drawn.
float CloneListBlinkLevel();

}  // namespace kwal

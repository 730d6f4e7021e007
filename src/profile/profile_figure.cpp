/*
 * Finds the menu figure that matches the current profile's code and sets it up for a profile
 * board. The pointer ShowProfileFigure returns is the one to pass on to the move and hide
 * functions.
 */
#include "profile/profile_figure.h"

#include "gamestate/player_slot.h"
#include "profile/status/item_change_list.h"
#include "stage/npc/npc_menu_board.h"
#include "stage/npc/npc_menu_presets.h"

namespace kwal {

int ProfileFigurePreset() {
  const PlayerData& profile = GetPlayerData(GetPlayerSlot());
  for (int preset = 0; preset < NpcMenuPresetCount(); ++preset) {
    if (GetNpcMenuPreset(preset)->model_set == profile.profile_code.get()) return preset;
  }
  return 0;
}

NpcMenuDispTask2* ShowProfileFigure(std::int32_t x) {
  const PlayerData& profile = GetPlayerData(GetPlayerSlot());
  NpcMenuDispTask2* figure = CreateNpcMenuDispTask2(ProfileFigurePreset());
  // The null goes on to the caller, who has to test it before MoveProfileFigure, which takes a
  // reference.
  if (figure == nullptr) return nullptr;
  MoveProfileFigure(*figure, x);
  figure->SetPos(0.0f, 0.0f, 0.0f);
  figure->EnableMotion();
  figure->SetVisible(true, false);
  figure->SetBoardDepth(kProfileFigureDepth);
  // The held item is read once, as the figure is made; moving the figure does not read it again.
  figure->SetCharacter(static_cast<std::int16_t>(ReadEquipment(profile).heldItem));
  return figure;
}

void HideProfileFigure(NpcMenuDispTask2*& figure) {
  if (figure == nullptr) return;
  figure->SetVisible(false, false);
  figure->Kill();
  figure = nullptr;
}

void MoveProfileFigure(NpcMenuDispTask2& figure, std::int32_t x) {
  figure.SetScreenRect(x, kProfileFigureY, kProfileFigureWidth, kProfileFigureHeight, true);
}

}  // namespace kwal

/*
 * Base of the status pages: loads the shared sheets and the player's name, runs the fade as a
 * state of its own and ends the page on request. StatusPageFadeIn and StatusPageFadeOut only set
 * fields, which Ctrl then works off step by step. StatusPageClose may follow a fade-out at once,
 * because StepClosing, called from the page's own state, holds the page until fading is 0.
 */
#include "profile/status/personal_status_mode_task.h"

#include <cstring>

#include "engine/task_state.h"
#include "gamestate/player_slot.h"
#include "gamestate/profile_identity.h"
#include "render2d/font_module.h"
#include "render2d/game_sheet.h"
#include "render2d/graph_sheet.h"
#include "render2d/key_info_sheet.h"
#include "render2d/menu_sheet.h"
#include "render2d/name_sheet.h"
#include "render2d/personal_sheet.h"
#include "render2d/result_sheet.h"
#include "render2d/status_sheet.h"
#include "render2d/system_sheet.h"

namespace kwal {
namespace {

constexpr float kFadeStep = 0.05f;

}  // namespace

PersonalStatusModeTask::PersonalStatusModeTask() {
  AcquirePersonalSheet();
  AcquireMenuSheet();
  AcquireNameSheet();
  AcquireGraphSheet();
  AcquireResultSheet();
  AcquireSystemSheet();
  AcquireKeyInfoSheet();
  AcquireGameSheet();
  AcquireStatusSheet();
  cursor.Init();
  const PlayerData& profile = GetPlayerData(GetPlayerSlot());
  // The stored name is zero-terminated within its 32 bytes; a damaged record
  // without the zero still gives a terminated copy.
  std::memcpy(playerName, profile.name, sizeof(playerName) - 1);
  playerName[sizeof(playerName) - 1] = '\0';
  sex = GetProfileSexCode(profile);
  // The destructor releases the entry by the same text, so playerName must not change in between.
  FontCacheString(0, playerName, false);
  AddState(this, &PersonalStatusModeTask::Ctrl, 0, "&PersonalStatusModeTask::Ctrl", this);
}

PersonalStatusModeTask::~PersonalStatusModeTask() {
  FontReleaseString(0, playerName);
  ReleaseStatusSheet();
  DropGameSheet();
  ReleaseKeyInfoSheet();
  ReleaseSystemSheet();
  ReleaseResultSheet();
  ReleaseGraphSheet();
  ReleaseNameSheet();
  ReleaseMenuSheet();
  ReleasePersonalSheet();
}

// As the profile screens' fade: the step is tested before it is taken and
// the end is clamped to exactly 1 or 0.
void PersonalStatusModeTask::Ctrl() {
  if (fading == 0) return;
  if (fadeIn != 0) {
    if (fadeAlpha < 1.0f) {
      // The last step can carry fadeAlpha a little past 1, and on the way out below 0, until the
      // next call clamps it; ScaleAlpha limits such values itself.
      fadeAlpha = static_cast<float>(static_cast<double>(fadeAlpha) + static_cast<double>(kFadeStep));
      return;
    }
    fadeAlpha = 1.0f;
    fading = 0;
    return;
  }
  if (fadeAlpha > 0.0f) {
    fadeAlpha = static_cast<float>(static_cast<double>(fadeAlpha) - static_cast<double>(kFadeStep));
    return;
  }
  fadeAlpha = 0.0f;
  fading = 0;
  // active stays set until the fade-out has ended.
  if (deactivateOnFadeOut != 0) active = 0;
}

bool PersonalStatusModeTask::StepClosing() {
  if (closing == 0) return false;
  if (fading == 0) KillSelf();
  return true;
}

void StatusPageFadeIn(PersonalStatusModeTask* page) {
  if (page == nullptr) return;
  page->fadeAlpha = 0.0f;
  page->fadeIn = 1;
  page->fading = 1;
  page->active = 1;
}

void StatusPageFadeOut(PersonalStatusModeTask* page) {
  if (page == nullptr) return;
  page->fadeAlpha = 1.0f;
  page->fadeIn = 0;
  page->fading = 1;
  page->deactivateOnFadeOut = 1;
}

std::int16_t StatusPageResult(const PersonalStatusModeTask* page) {
  // A null page reads as still running, so a poll without a page brings no result.
  return page == nullptr ? kStatusPageRunning : page->result;
}

void StatusPageClose(PersonalStatusModeTask* page) {
  if (page != nullptr) page->closing = 1;
}

std::uint32_t ScaleAlpha(std::uint32_t argb, float alpha) {
  if (alpha < 0.0f) alpha = 0.0f;
  if (alpha > 1.0f) alpha = 1.0f;
  // The product is truncated: alpha 0x80 at 0.5 gives 0x40, and 255 at 0.5 gives 127.
  const auto a = static_cast<std::uint32_t>(static_cast<float>(argb >> 24) * alpha);
  return (a << 24) | (argb & 0x00FFFFFFu);
}

}  // namespace kwal

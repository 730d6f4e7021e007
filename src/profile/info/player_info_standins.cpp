// STAND-IN: see player_info_standins.h.
#include "profile/info/player_info_standins.h"

#include "app/menu/menu_cursor_context.h"
#include "engine/standin_trace.h"
#include "engine/task_state.h"
#include "platform/log.h"

namespace kwal {
namespace {

constexpr int kRefusalSound = 6;

}  // namespace

TypingPointPageStandIn::TypingPointPageStandIn() {
  NoteStandInCall("TypingPointPageStandIn");
  platform::LogDebug("personal info: the typing point page is a stand-in; it closes at once");
  AddState(this, &TypingPointPageStandIn::Ctrl, 0, "&TypingPointPageStandIn::Ctrl", this);
}

void TypingPointPageStandIn::Ctrl() {
  if (StepClosing()) return;
  result = 1;
}

void RefuseCloneDataStandIn() {
  NoteStandInCall("RefuseCloneDataStandIn");
  platform::LogDebug("personal info: the clone data menu is a stand-in; its entry is refused");
  GetMenuCursorContext().play_sound_id(kRefusalSound);
}

}  // namespace kwal

// STAND-IN: see pad_standins.h.
#include "app/input/pad_standins.h"

#include "app/input/keyboard_channels.h"
#include "app/shell/xb_application.h"
#include "engine/standin_trace.h"

namespace kwal {
namespace {

constexpr std::uint8_t kKindPad = 1;

struct PanelMapping {
  std::uint16_t panel_bit;
  std::uint32_t pad_bit;
};
// Panel bits without a row here are dropped, and several held keys combine into one pad word.
constexpr PanelMapping kPanelToPad[] = {
    {kPanelUp, kPadUp},       {kPanelDown, kPadDown},     {kPanelLeft, kPadLeft},
    {kPanelRight, kPadRight}, {kPanelReturn, kPadDecide}, {kPanelEscape, kPadCancel},
    {kPanelPause, kPadPause},
};

struct RawPad {
  std::uint32_t buttons = 0;
  std::uint32_t pressed = 0;
  std::uint8_t kind = 0;
};

struct PadSnapshot {
  std::uint8_t kind = 0;
  std::uint8_t connect_edge = 0;
  std::uint32_t buttons = 0;
  std::uint32_t pressed = 0;
};

// The poll writes this raw layer and UpdatePadSnapshot copies it to g_pads, which is what the
// queries read.
RawPad g_raw[kPadCount];
PadSnapshot g_pads[kPadCount];
// Holds -1, 0 or 1 for each player, since SetPlayerPad turns any other pad number into -1.
int g_player_pad[2] = {-1, -1};
bool g_decide_or_connected = false;

bool IsPad(int pad) { return pad >= 0 && pad < kPadCount; }
bool IsPlayer(int player) { return player == 0 || player == 1; }

std::uint32_t PanelButtons(int pad) {
  const CXBApplication* app = GetApplication();
  if (app == nullptr || app->panels == nullptr) return 0;
  const std::uint16_t panel = app->panels[pad].buttons;
  std::uint32_t buttons = 0;
  for (const PanelMapping& row : kPanelToPad) {
    if ((panel & row.panel_bit) != 0) buttons |= row.pad_bit;
  }
  return buttons;
}

bool QuitDialogOpen() {
  const CXBApplication* app = GetApplication();
  return app != nullptr && app->quit_dialog_request == 2;
}

}  // namespace

void InitPads() {
  NoteStandInCall("InitPads");
  // Zeroing the kinds makes the next poll and snapshot report both pads as newly connected again.
  for (int pad = 0; pad < kPadCount; ++pad) {
    g_raw[pad] = {};
    g_pads[pad] = {};
  }
  g_player_pad[0] = -1;
  g_player_pad[1] = -1;
}

void PollPadLibrary() {
  NoteStandInCall("PollPadLibrary");
  for (int pad = 0; pad < kPadCount; ++pad) {
    // Edges are relative to the previous poll, not the previous snapshot: a second poll before
    // UpdatePadSnapshot drops a press the first one found.
    const std::uint32_t previous = g_raw[pad].buttons;
    g_raw[pad].buttons = PanelButtons(pad);
    g_raw[pad].pressed = g_raw[pad].buttons & ~previous;
    g_raw[pad].kind = kKindPad;
  }
}

void UpdatePadSnapshot() {
  NoteStandInCall("UpdatePadSnapshot");
  for (int pad = 0; pad < kPadCount; ++pad) {
    PadSnapshot& snapshot = g_pads[pad];
    const std::uint8_t kind = g_raw[pad].kind;
    // Keeps only kind bits that are set now and were not before: 0 to 1 gives 1, while 1 to 1 and
    // 1 to 0 give 0. The old kind must still be in the snapshot here, so this comes before the
    // kind is stored.
    snapshot.connect_edge = static_cast<std::uint8_t>(kind & (snapshot.kind ^ kind));
    snapshot.kind = kind;
    snapshot.buttons = g_raw[pad].buttons;
    snapshot.pressed = g_raw[pad].pressed;
  }
}

bool IsPadDecideOrConnected() { return g_decide_or_connected; }

void SetPadDecideOrConnectedForStandIn(bool pressed) { g_decide_or_connected = pressed; }

bool IsPadNewlyConnected(int pad) { return IsPad(pad) && g_pads[pad].connect_edge != 0; }

bool IsPlayer0PadPresent() {
  // An unassigned player 0 counts as present; the range check also keeps -1 from indexing g_pads.
  const int pad = g_player_pad[0];
  return !IsPad(pad) || g_pads[pad].kind != 0;
}

bool IsPlayerPadNewlyConnected(int player) {
  return IsPlayer(player) && IsPadNewlyConnected(g_player_pad[player]);
}

std::uint32_t GetPadPressed(int pad) { return IsPad(pad) ? g_pads[pad].pressed : 0; }

void ClearPadPressed(int pad) {
  // Clears the snapshot only. The raw edge stays, so another UpdatePadSnapshot without a poll in
  // between brings the press back.
  if (IsPad(pad)) g_pads[pad].pressed = 0;
}

bool IsPlayerButtonPressed(int player, std::uint32_t mask) {
  if (!IsPlayer(player)) return false;
  // With the quit dialog open, player 1 reads pad 1 even if no pad is assigned. Otherwise an
  // unassigned player passes -1, for which GetPadPressed returns 0.
  const int pad = QuitDialogOpen() ? player : g_player_pad[player];
  // One matching bit is enough: a mask of kPadDecide | kPadCancel accepts either button.
  return (GetPadPressed(pad) & mask) != 0;
}

bool IsPlayerStickPressed(int, std::uint8_t) { return false; }

void SetPlayerPad(int player, int pad) {
  // Nothing stops both players from holding the same pad; an invalid player number changes
  // nothing.
  if (IsPlayer(player)) g_player_pad[player] = IsPad(pad) ? pad : -1;
}

int GetPlayerPad(int side) { return IsPlayer(side) ? g_player_pad[side] : -1; }

bool IsGunPad(int) { return false; }

}  // namespace kwal

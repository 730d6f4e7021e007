// STAND-IN: see pad_standins.h.
#include "app/pad_standins.h"

#include "engine/standin_trace.h"

namespace kwal {
namespace {

bool g_decide_or_connected = false;

}  // namespace

// Leaves only a trace note, as do the two functions below.
void InitPads() { NoteStandInCall("InitPads"); }

void PollPadLibrary() { NoteStandInCall("PollPadLibrary"); }

void UpdatePadSnapshot() { NoteStandInCall("UpdatePadSnapshot"); }

bool IsPadDecideOrConnected() { return g_decide_or_connected; }

// The value holds until the next call; no frame step resets it.
void SetPadDecideOrConnectedForStandIn(bool pressed) { g_decide_or_connected = pressed; }

// The side is ignored: both get -1.
int GetPlayerPad(int side) { return -1; }

bool IsGunPad(int pad) { return false; }

bool IsPlayerButtonPressed(int player, unsigned bits) { return false; }

}  // namespace kwal

// STAND-IN: see sound_standins.h.
#include "app/sound_standins.h"

#include "engine/standin_trace.h"

namespace kwal {

void InitSound() { NoteStandInCall("InitSound"); }

void ShutdownSound() { NoteStandInCall("ShutdownSound"); }

void ResetSoundForScene() { NoteStandInCall("ResetSoundForScene"); }

void ClearSeFrameList() { NoteStandInCall("ClearSeFrameList"); }

// The key is not passed on, so the trace tells that an effect was requested but not which one.
void PlaySe(std::uint32_t key) { NoteStandInCall("PlaySe"); }

void StopAllSe() { NoteStandInCall("StopAllSe"); }

// Only the name is noted: pausing with 1 and resuming with 0 make the same call to the trace.
void PauseBgm(int pause) { NoteStandInCall("PauseBgm"); }

void PauseVoice(int pause, int player) { NoteStandInCall("PauseVoice"); }

void MuteOrRestoreSeBuffers(int mute) { NoteStandInCall("MuteOrRestoreSeBuffers"); }

void ADXT_ExecServer() { NoteStandInCall("ADXT_ExecServer"); }

}  // namespace kwal

#pragma once
// STAND-IN for the sound services and the audio kit's server step until the
// sound code lands: no device, no buffers, no streams; every call only reports
// itself. The sound code replaces this file; its callers stay.

#include <cstdint>

namespace kwal {

// `InitSound`: the DirectSound-style device and the effect slots
// (game-wide initialisation). `ShutdownSound`: their release.
void InitSound();
void ShutdownSound();
// `ResetSoundForScene`: every scene change.
void ResetSoundForScene();
// `ClearSeFrameList`: the effects started this frame are forgotten (every
// game frame).
void ClearSeFrameList();
// `PlaySe`: plays the effect of the sound-effect table key.
void PlaySe(std::uint32_t key);
// `StopAllSe`: stops every playing effect buffer.
void StopAllSe();
// `PauseBgm`(1) pauses the music, (0) resumes it; `PauseVoice` likewise for
// voice player `player` (0 or 1); `MuteOrRestoreSeBuffers`(1) mutes the
// effects, (0) restores their volume.
void PauseBgm(int pause);
void PauseVoice(int pause, int player);
void MuteOrRestoreSeBuffers(int mute);

// `ADXT_ExecServer`: the audio kit's main-thread server step.
void ADXT_ExecServer();

}  // namespace kwal

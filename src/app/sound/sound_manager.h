#pragma once
// The sound manager: the DirectSound-style device of the sound effects, the
// three volume settings, the frame list that keeps an effect from starting
// twice in one frame, and the handling of scene changes. The effects
// themselves are in sound_effects.h, music and voices in sound_streams.h and
// the sound-pack loads in sound_packs.h. All of it runs on the main thread.

#include <cstdint>
#include <memory>

#include "platform/adx_kit_calls.h"
#include "platform/audio_device.h"

namespace kwal {

inline constexpr std::int32_t kSeFrameListLength = 7;
inline constexpr std::int32_t kSoundPackSlotCount = 3;
inline constexpr std::int32_t kSoundPackSlotFree = -1;
inline constexpr std::int32_t kSoundPackSlotLoading = -2;

// The sound-pack request being served.
struct SoundPackLoadState {
  std::int32_t step = 0;
  std::int32_t pending = 0;
  platform::ADXF file = nullptr;
  std::int32_t sectors = 0;
  std::int32_t pack = 0;
  std::int32_t slot = 0;
};

struct SoundManager {
  // `SoundEffectEnable`: the boot sets it once the kits run; effects stay
  // silent while it is 0.
  std::uint8_t ready = 0;
  SoundPackLoadState pack_load;
  // The settings, 0..255 each.
  std::int32_t bgm_volume = 0;
  std::int32_t se_volume = 0;
  std::int32_t voice_volume = 0;
  // The effect keys started this frame, ended by -1 (one more cell than
  // entries, so that a full list still ends).
  std::int32_t frame_keys[kSeFrameListLength + 1] = {-1, -1, -1, -1, -1, -1, -1, -1};
  // The pack index loaded in each sound-pack slot, or kSoundPackSlotFree /
  // kSoundPackSlotLoading.
  std::int32_t pack_slots[kSoundPackSlotCount] = {kSoundPackSlotFree, kSoundPackSlotFree, kSoundPackSlotFree};
  // The music started last, 0 when none.
  std::int32_t bgm_index = 0;
};

SoundManager& GetSoundManager();

// Back to the start: pack slots free, no music, not ready, the frame list
// and the pack load state cleared. The volumes stay.
SoundManager& InitSoundManager();

// Opens the output and sets up the effects over it (see below). False when
// no output could be opened: the effects then do nothing.
bool InitSound();
// What InitSound() opens: the default output (SoundDevice::Open) unless set
// otherwise, as tests do to hear the game through an offline device. Null
// puts the default back.
void SetSoundOutputOpener(std::unique_ptr<platform::SoundDevice> (*opener)());
// The same over a device of the caller's (offline or null for tests and
// headless runs; null for none). Empties both effect slot sets and registers
// the sound-pack handlers with the load-request queue.
void InitSound(std::unique_ptr<platform::SoundDevice> device);
// Sets the output format (22,050 Hz, 16-bit stereo) through a primary buffer
// with 3D control and keeps its listener. Nothing without a device.
void InitPrimarySoundBuffer();
// Stops the streams, releases every effect buffer, the listener and the device.
void ShutdownSound();
// Null when there is no device.
platform::SoundDevice* GetSoundDevice();
// Moves a frame-clocked output on by one game update's share of a second
// (platform::SoundDevice::StepFrame); nothing for the other outputs, which
// keep their own clock.
void StepSoundClock();

// The current stage number, which picks the area effect tables. The record
// services own it; until they are connected the stage reads as 0.
void SetSoundStageNumberSource(std::int32_t (*stage_number)());
std::int32_t GetSoundStageNumber();

// At every scene change: drains the load-request queue, clears the frame
// list, stops the three streams and resumes them from any pause, restores
// the effect volumes, and reloads and applies the volume settings.
void ResetSoundForScene();
// Clears the frame list and applies the stream volumes (game shut-down).
void ReapplySoundVolumes();

void SetSoundVolumes(std::int32_t bgm, std::int32_t se, std::int32_t voice);
// The volume settings on the three stream players (offset 0).
void ApplyStreamVolumes();
// Takes the three volume settings from the game record's active settings.
void LoadSoundVolumesFromRecord();

// Empties the frame list; the game frame calls it once per frame after the
// scene's tasks.
void ClearSeFrameList();

// The effect volume in hundredths of a decibel: SE level x 6000 - 6000,
// with the SE level = setting x 0.8 / 255 (-6000 at 0, -1200 at 255).
std::int32_t GetSeVolume();

}  // namespace kwal

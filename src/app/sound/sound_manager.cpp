/*
 * Owns the sound device, the 3D listener and the volume settings the rest of the sound code reads.
 * InitSound opens a device, prepares the primary buffer, empties the effect slots and registers
 * the pack handlers; ShutdownSound stops what plays and frees the device last. A null device is a
 * normal state, in which the functions here that use it do nothing. Volumes are stored first and
 * pushed to the stream players separately by ApplyStreamVolumes.
 */
#include "app/sound/sound_manager.h"

#include <utility>

#include "app/loading/archive_files.h"
#include "app/sound/sound_effects.h"
#include "app/sound/sound_packs.h"
#include "app/sound/sound_streams.h"
#include "engine/load_queue.h"
#include "gamestate/game_record.h"
#include "platform/log.h"

namespace kwal {
namespace {

constexpr float kSeLevelScale = 0.8f;
constexpr float kSeVolumeRange = 6000.0f;

SoundManager g_sound_manager;
std::unique_ptr<platform::SoundDevice> g_device;
std::unique_ptr<platform::SoundListener> g_listener;
std::int32_t (*g_stage_number_source)() = nullptr;
std::unique_ptr<platform::SoundDevice> (*g_output_opener)() = &platform::SoundDevice::Open;

}  // namespace

SoundManager& GetSoundManager() { return g_sound_manager; }

SoundManager& InitSoundManager() {
  // Only the three volumes survive a second initialisation; all other fields return to their
  // defaults.
  SoundManager fresh;
  fresh.bgm_volume = g_sound_manager.bgm_volume;
  fresh.se_volume = g_sound_manager.se_volume;
  fresh.voice_volume = g_sound_manager.voice_volume;
  g_sound_manager = fresh;
  return g_sound_manager;
}

void SetSoundOutputOpener(std::unique_ptr<platform::SoundDevice> (*opener)()) {
  g_output_opener = opener != nullptr ? opener : &platform::SoundDevice::Open;
}

bool InitSound() {
  std::unique_ptr<platform::SoundDevice> device = g_output_opener();
  const bool opened = device != nullptr;
  if (!opened) platform::LogWarning("no sound output: the game runs without sound effects");
  // Called with a null device too, so that the slots are reset and the pack handlers registered
  // either way.
  InitSound(std::move(device));
  return opened;
}

void InitSound(std::unique_ptr<platform::SoundDevice> device) {
  g_device = std::move(device);
  // DirectSound allows a format change on the primary buffer only from priority level up, so this
  // comes before InitPrimarySoundBuffer.
  if (g_device) g_device->SetCooperativeLevel(platform::kSoundCooperativePriority);
  InitPrimarySoundBuffer();
  ResetSeSlots();
  RegisterSoundPackHandlers();
}

void InitPrimarySoundBuffer() {
  if (!g_device) return;
  platform::SoundBufferDesc desc;
  desc.flags = platform::kSoundBufferPrimary | platform::kSoundBufferCtrl3D;
  std::unique_ptr<platform::SoundBuffer> primary = g_device->CreateSoundBuffer(desc);
  if (!primary) {
    platform::LogWarning("the primary sound buffer could not be made; the output keeps its format");
    return;
  }
  g_listener = primary->QueryListener();
  if (g_listener) static_cast<void>(g_listener->GetAllParameters());
  primary->SetFormat(platform::SoundDevice::kDefaultPrimaryFormat);
}

void ShutdownSound() {
  // The stream players play through the device too; players made later
  // must not find it.
  StopAllStreams();
  platform::ADXPC_SetDsound(nullptr);
  // The slots' buffers and the listener go before the device that made them.
  StopAllSe();
  ResetSeSlots();
  g_listener.reset();
  g_device.reset();
}

platform::SoundDevice* GetSoundDevice() { return g_device.get(); }

void StepSoundClock() {
  if (g_device) g_device->StepFrame();
}

void SetSoundStageNumberSource(std::int32_t (*stage_number)()) { g_stage_number_source = stage_number; }

std::int32_t GetSoundStageNumber() { return g_stage_number_source != nullptr ? g_stage_number_source() : 0; }

void ResetSoundForScene() {
  DrainLoadQueue();
  ClearSeFrameList();
  StopAllStreams();
  PauseBgm(0);
  PauseVoice(0, 0);
  PauseVoice(0, 1);
  MuteOrRestoreSeBuffers(0);
  // Stores the record's volumes; ApplyStreamVolumes must come after it to send them on.
  LoadSoundVolumesFromRecord();
  ApplyStreamVolumes();
}

void ReapplySoundVolumes() {
  ClearSeFrameList();
  ApplyStreamVolumes();
}

void SetSoundVolumes(std::int32_t bgm, std::int32_t se, std::int32_t voice) {
  g_sound_manager.bgm_volume = bgm;
  g_sound_manager.se_volume = se;
  g_sound_manager.voice_volume = voice;
}

void ApplyStreamVolumes() {
  SetStreamVolume(0, GetBgmPlayer());
  SetStreamVolume(0, GetVoicePlayer(0));
  SetStreamVolume(0, GetVoicePlayer(1));
}

void LoadSoundVolumesFromRecord() {
  const UserData& record = GetUserData();
  SetSoundVolumes(record.volumes[0], record.volumes[1], record.volumes[2]);
}

void ClearSeFrameList() {
  for (std::int32_t& key : g_sound_manager.frame_keys) key = -1;
}

std::int32_t GetSeVolume() {
  // A setting of 0 gives -6000 and 255 about -1200, as 0.8 * 6000 - 6000; DirectSound counts in
  // hundredths of a decibel, so full volume is -12 dB. A fraction is cut towards zero: 128 gives
  // -3590.
  const float level = static_cast<float>(g_sound_manager.se_volume) * kSeLevelScale / 255.0f;
  return static_cast<std::int32_t>(level * kSeVolumeRange - kSeVolumeRange);
}

}  // namespace kwal

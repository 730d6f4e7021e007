/*
 * Turns effect keys into playing sound buffers. A start looks its key up in the effect tables, and
 * PlayRow acts on the row found: it ignores it, stops a loop, rewinds a buffer already loaded or
 * loads the file into a slot. PlaySe first checks the volume setting, the ready flag and the frame
 * list; PlaySeWithHandle skips these. The two work on separate slot sets, so a start in one cannot
 * push out a sound in the other.
 */
#include "app/sound/sound_effects.h"

#include <cstring>
#include <optional>
#include <string>
#include <unordered_set>

#include "engine/shared_cells.h"
#include "platform/log.h"
#include "platform/riff_wave.h"

namespace kwal {
namespace {

using platform::SoundBuffer;

SeSlotSet g_play_slots;
SeSlotSet g_handle_slots;

// Effect files already reported as unplayable: a missing file is tried again
// on every request, and a key sound is requested on every key.
std::unordered_set<std::string> g_reported_files;

SeSlotSet& Slots(SeSet set) { return set == SeSet::kPlay ? g_play_slots : g_handle_slots; }

bool IsPlaying(const SoundBuffer& buffer) {
  return (buffer.GetStatus() & platform::kSoundStatusPlaying) != 0;
}

void ClearSlot(SeSlot& slot) {
  if (slot.buffer) slot.buffer->Stop();
  slot.buffer.reset();
  slot.key = kSeSlotCleared;
  slot.looping = 0;
  slot.muted_position = 0;
}

void ReportOnce(const char* name, const std::string& why) {
  if (g_reported_files.insert(name).second)
    platform::LogWarning("sound effect \"%s\": %s", name, why.c_str());
}

// The effect file as a static buffer holding all of its sound; null when the
// file cannot be played.
std::unique_ptr<SoundBuffer> LoadEffectFile(platform::SoundDevice& device, const char* name) {
  std::string error;
  const std::optional<platform::RiffWave> wave = platform::LoadRiffWaveFile(name, error);
  if (!wave) {
    ReportOnce(name, error);
    return nullptr;
  }
  if (wave->data_clipped) ReportOnce(name, "the data chunk is cut short; the sound there plays");
  platform::SoundBufferDesc desc;
  desc.flags = kSeBufferFlags;
  desc.buffer_bytes = static_cast<std::uint32_t>(wave->samples.size());
  desc.format = wave->format;
  std::unique_ptr<SoundBuffer> buffer = device.CreateSoundBuffer(desc);
  if (!buffer || !buffer->Write(0, wave->samples)) {
    ReportOnce(name,
               "no sound buffer for its format or size (" + std::to_string(wave->samples.size()) + " bytes)");
    return nullptr;
  }
  return buffer;
}

void StartBuffer(SoundBuffer& buffer, std::int32_t looping) {
  // Set on every start, so a rewound buffer takes the current setting and loses any muting.
  buffer.SetVolume(GetSeVolume());
  buffer.SetPan(platform::kSoundPanCentre);
  buffer.Play(looping == kSeLooping ? platform::kSoundPlayLooping : 0);
}

SeSlot& ChooseSlot(SeSlotSet& slots) {
  for (SeSlot& slot : slots) {
    if (!slot.buffer) return slot;
  }
  for (SeSlot& slot : slots) {
    if (!IsPlaying(*slot.buffer)) return slot;
  }
  // With all 50 slots playing, the first one gives way, even if it holds a loop.
  return slots[0];
}

// A found row on a slot set: a marker's action, a rewind of the slot that
// already holds the key, or the file loaded into a free (or freed) slot.
void PlayRow(SeSlotSet& slots, const SeTableEntry& row) {
  if (std::strcmp(row.name, kSeUnknown) == 0) return;
  if (std::strcmp(row.name, kSeLoopOff) == 0) {
    for (SeSlot& slot : slots) {
      // The marker's value is matched, not its key: a SELOOPOFF row with key 0x60002 and value
      // 0x50002 stops the loop started as 0x50002.
      if (slot.key == row.value && slot.looping == kSeLooping) {
        ClearSlot(slot);
        return;
      }
    }
    return;
  }
  // A key restarts its own buffer instead of overlapping itself, so it holds at most one slot per
  // set and the searches may stop at the first match.
  for (SeSlot& slot : slots) {
    if (slot.key == row.key && slot.buffer) {
      slot.buffer->SetCurrentPosition(0);
      StartBuffer(*slot.buffer, row.value);
      return;
    }
  }
  SeSlot& slot = ChooseSlot(slots);
  ClearSlot(slot);
  slot.buffer = LoadEffectFile(*GetSoundDevice(), row.name);
  // A slot whose file failed keeps no key, so the next request loads again.
  if (!slot.buffer) return;
  StartBuffer(*slot.buffer, row.value);
  slot.key = row.key;
  slot.looping = row.value;
}

// Remembers the key in the frame list; false when it already started this
// frame. A key that finds the list full plays without being remembered.
bool NoteFrameKey(SoundManager& manager, std::int32_t key) {
  for (std::int32_t i = 0; i < kSeFrameListLength; ++i) {
    std::int32_t& entry = manager.frame_keys[i];
    // The first -1 ends the list. Adding 7 to 5, 9, -1 gives 5, 9, 7, -1; filling the last place
    // writes the mark at index kSeFrameListLength, so the array needs that extra entry.
    if (entry == -1) {
      entry = key;
      manager.frame_keys[i + 1] = -1;
      return true;
    }
    if (entry == key) return false;
  }
  return true;
}

}  // namespace

std::int32_t PlaySe(SoundManager& manager, std::int32_t key) {
  if (GetSoundDevice() == nullptr) return 0;
  if (manager.se_volume == 0 || manager.ready == 0) return 0;
  // Comes after the volume and ready checks, so that a refused request does not use up the key for
  // this frame.
  if (!NoteFrameKey(manager, key)) return 0;
  const SeTableEntry* row = FindSeTableEntry(GetCommonSeTable(SeSet::kPlay), key);
  if (row == nullptr) {
    const std::int32_t area = GetSeStageArea(SeSet::kPlay, GetSoundStageNumber());
    if (area != kNoSeArea) row = FindSeTableEntry(GetAreaSeTable(SeSet::kPlay, area), key);
    // Effects of other areas are found too, lowest area first. In stage 36 the order is the common
    // table, area 1, then areas 0 to 7.
    for (std::int32_t other = 0; row == nullptr && other < kSeAreaCount; ++other) {
      row = FindSeTableEntry(GetAreaSeTable(SeSet::kPlay, other), key);
    }
  }
  if (row != nullptr) PlayRow(g_play_slots, *row);
  return 0;
}

std::int32_t PlaySe(std::int32_t key) { return PlaySe(GetSoundManager(), key); }

std::int32_t PlaySeWithHandle(std::int32_t key, SeHandle* out_handle) {
  // The cell is written before the device check, so the caller gets a handle even without sound.
  // The cell is shared: a second start also changes what an earlier handle stops.
  SeHandle cell = GetSeHandleCell();
  *cell = key;
  if (out_handle != nullptr) *out_handle = cell;
  if (GetSoundDevice() == nullptr) return 0;
  const SeTableEntry* row = FindSeTableEntry(GetCommonSeTable(SeSet::kHandle), key);
  if (row == nullptr) {
    const std::int32_t area = GetSeStageArea(SeSet::kHandle, GetSoundStageNumber());
    if (area != kNoSeArea) row = FindSeTableEntry(GetAreaSeTable(SeSet::kHandle, area), key);
  }
  if (row != nullptr) PlayRow(g_handle_slots, *row);
  return 0;
}

std::int32_t StopSeByHandle(SeHandle handle) {
  if (handle == nullptr) return 1;
  for (SeSlot& slot : g_handle_slots) {
    if (slot.key == *handle && slot.looping == kSeLooping) {
      ClearSlot(slot);
      break;
    }
  }
  return 1;
}

void MuteOrRestoreSeBuffers(std::int32_t pause) {
  for (SeSlot& slot : g_play_slots) {
    if (!slot.buffer) continue;
    if (pause != 0) {
      std::uint32_t position = 0;
      slot.buffer->GetCurrentPosition(&position, nullptr);
      slot.muted_position = position;
      // A muted buffer keeps running in silence; it is not stopped.
      if (position != 0) slot.buffer->SetVolume(kSeMutedVolume);
    } else if (slot.muted_position != 0) {
      slot.buffer->SetVolume(GetSeVolume());
    }
  }
}

void StopAllSe() {
  for (SeSlot& slot : g_play_slots) ClearSlot(slot);
  for (SeSlot& slot : g_handle_slots) ClearSlot(slot);
}

void StopLoopingSe() {
  for (SeSlotSet* slots : {&g_play_slots, &g_handle_slots}) {
    for (SeSlot& slot : *slots) {
      // The slot keeps its buffer and key, so the next start only rewinds;
      // ReleaseFinishedSeBuffers would free it.
      if (slot.buffer && (slot.buffer->GetStatus() & platform::kSoundStatusLooping) != 0) slot.buffer->Stop();
    }
  }
}

void ReleaseFinishedSeBuffers() {
  for (SeSlotSet* slots : {&g_play_slots, &g_handle_slots}) {
    for (SeSlot& slot : *slots) {
      if (slot.buffer && !IsPlaying(*slot.buffer)) ClearSlot(slot);
    }
  }
}

void ResetSeSlots() {
  g_reported_files.clear();
  for (SeSlotSet* slots : {&g_play_slots, &g_handle_slots}) {
    // ClearSlot leaves key 0; a fresh slot has -1 again. The old buffer is freed here without a
    // Stop call.
    for (SeSlot& slot : *slots) slot = SeSlot{};
  }
}

const SeSlotSet& GetSeSlots(SeSet set) { return Slots(set); }

}  // namespace kwal

#pragma once
// Sound effects: files named by the effect tables (se_tables.h), loaded on
// demand into static sound buffers held in two sets of 50 slots, the play
// set of `PlaySe` and the handle set of `PlaySeWithHandle`. A buffer stays in
// its slot until the slot is taken for another effect, a marker row or a
// handle stops it, or StopAllSe releases everything. Without a sound device
// every operation here returns at once.

#include <array>
#include <cstdint>
#include <memory>

#include "app/sound/se_tables.h"
#include "app/sound/sound_manager.h"
#include "platform/audio_buffer.h"

namespace kwal {

inline constexpr std::int32_t kSeSlotCount = 50;

// A slot's key before its first use, and after it was emptied; neither
// matches a table key.
inline constexpr std::int32_t kSeSlotUnused = -1;
inline constexpr std::int32_t kSeSlotCleared = 0;

// DirectSound's buffer flags for an effect: volume and pan control, mixed in
// software.
inline constexpr std::uint32_t kSeBufferFlags = 0xC8;
inline constexpr std::int32_t kSeMutedVolume = -10000;

struct SeSlot {
  std::unique_ptr<platform::SoundBuffer> buffer;
  std::int32_t key = kSeSlotUnused;
  std::int32_t looping = 0;
  // Play set only: where the buffer was when the effects were muted.
  std::uint32_t muted_position = 0;
};

using SeSlotSet = std::array<SeSlot, kSeSlotCount>;

// A handle is the address of the one handle cell (GetSeHandleCell), which
// holds the key of the handle effect started last.
using SeHandle = std::int32_t*;

// Plays the effect of `key`, at most once per frame per key (see the frame
// list), from the common play table, then the current stage's area table,
// then every area table. Nothing while the SE setting or the ready flag is 0.
// Answers 0.
std::int32_t PlaySe(SoundManager& manager, std::int32_t key);
std::int32_t PlaySe(std::int32_t key);

// Writes the key into the handle cell and hands out the cell as the handle
// (when `out_handle` is not null), then plays the key from the handle tables:
// the common one, then only the current stage's area table. No ready, volume
// or frame-list check. Answers 0.
std::int32_t PlaySeWithHandle(std::int32_t key, SeHandle* out_handle);

// Stops the looping handle effect whose key the cell holds, releasing its
// slot; one-shot effects play on. Answers 1.
std::int32_t StopSeByHandle(SeHandle handle);

// 1: every play-set buffer notes its position and, when it is not at the
// start, is set to silence. 0: every play-set buffer with a noted position
// other than 0 gets the effect volume back. The handle set is not touched.
void MuteOrRestoreSeBuffers(std::int32_t pause);

// Stops every effect of both sets, releasing the buffers and clearing the slots.
void StopAllSe();
// Stops every effect of both sets that plays in a loop; the buffers stay.
void StopLoopingSe();
// Releases the buffers of both sets that have stopped playing (scene change).
void ReleaseFinishedSeBuffers();

// Empties both sets (keys back to kSeSlotUnused), as at start; unplayable
// files are reported again.
void ResetSeSlots();

// The slots, for inspection.
const SeSlotSet& GetSeSlots(SeSet set);

}  // namespace kwal

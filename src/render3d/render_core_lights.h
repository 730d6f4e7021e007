#pragma once
// The eight device lights of the render core. The setters write the light
// table only; a light reaches drawing through KzLightCommit, which snapshots
// its record into the copy list of the pass and marks the device light's slot
// word with the copy number (negative: committed, not enabled yet);
// KzLightEnable flips the sign. Every draw-list entry keeps the eight slot
// words current when it was queued and the flush re-gives the copies, so each
// deferred drawing is lit as the game had set the lights when it asked.
//
// The copy list holds 255 copies per pass (copy 0 is never used); a commit
// beyond that fails, is reported once per pass, and drawing goes on with the
// lights as they were.

#include <cstdint>

#include "platform/gfx/d3d_structs.h"

namespace kwal {

inline constexpr uint32_t kLightCount = 8;
inline constexpr int32_t kLightCopySlots = 256;

// Every setter answers false for an index outside 0 to 7.
bool KzLightClear(uint32_t index);
// 1 point, 2 spot, 3 directional; other types are ignored.
bool KzLightSetType(uint32_t index, int32_t type);
// Each colour gets alpha 1.
bool KzLightSetDiffuse(uint32_t index, float r, float g, float b);
bool KzLightSetSpecular(uint32_t index, float r, float g, float b);
bool KzLightSetAmbient(uint32_t index, float r, float g, float b);
bool KzLightSetPosition(uint32_t index, float x, float y, float z);
bool KzLightSetDirection(uint32_t index, float x, float y, float z);
// A negative range becomes 10000 and keeps the attenuation. Otherwise the
// range and the three factors are stored, except that a point or spot light
// whose three factors are all 0 gets constant attenuation 1.
bool KzLightSetRange(uint32_t index, float range, float a0, float a1, float a2);
// theta = inner / 360, phi = outer / 360.
bool KzLightSetSpot(uint32_t index, float falloff, float inner, float outer);
// Snapshots the record into the copy list, marks the slot word with minus the
// copy number and gives the record to device light `index`. False (nothing
// changes) when the copy list is full.
bool KzLightCommit(uint32_t index);
// Device LightEnable; the slot word's sign follows (its magnitude is kept).
bool KzLightEnable(uint32_t index, int32_t on);
// Gives record `index` (or copy `copy`) to device light `index`.
bool KzLightApply(uint32_t index);
bool KzLightApplyCopy(int32_t copy, uint32_t index);

const platform::D3DLIGHT8& KzGetLightRecord(uint32_t index);
int32_t KzGetLightCopyCount();

// The slot words of the device lights.
struct LightSlotWords {
  int16_t words[kLightCount];
};
LightSlotWords KzGetLightSlotWords();
// Brings the device lights to the words of a queued drawing: each light whose
// word differs from the current one is re-given its copy and enabled (positive
// word) or disabled (zero or negative).
void KzApplyLightSlotWords(const LightSlotWords& words);
// Slot words -1, copy count 1 (with the draw list, once per pass).
void KzResetLightCopies();

}  // namespace kwal

/*
 * Keeps the light records that the setters edit, the numbered copies that a commit takes of them,
 * and one signed slot word per light that ties the two together. Data goes from a setter into a
 * record, from KzLightCommit into a copy and the device, and later from KzApplyLightSlotWords out
 * of the copy again. Editing and committing work without a device; switching and re-giving need
 * one. KzResetLightCopies belongs at a point where no queued drawing still refers to a copy, since
 * numbering then restarts and old copies get overwritten.
 */
#include "render3d/render_core_lights.h"

#include <array>
#include <cstring>

#include "platform/gfx/gfx_device.h"
#include "platform/log.h"
#include "render3d/render_core.h"

namespace kwal {

using platform::D3DLIGHT8;
using platform::GfxDevice;

namespace {

struct LightTables {
  std::array<D3DLIGHT8, kLightCount> records{};
  std::array<D3DLIGHT8, kLightCopySlots> copies{};
  // Number of the next free copy. It starts at 1 because a slot word carries the copy in its
  // magnitude and on or off in its sign, and 0 has no sign.
  int32_t copy_count = 1;
  LightSlotWords slot_words{{-1, -1, -1, -1, -1, -1, -1, -1}};
  // The copy each light was last committed to in this pass (0: none yet).
  std::array<int32_t, kLightCount> last_copy{};
  bool full_reported = false;
};

LightTables& Tables() {
  static LightTables tables;
  return tables;
}

D3DLIGHT8* Record(uint32_t index) { return index < kLightCount ? &Tables().records[index] : nullptr; }

}  // namespace

bool KzLightClear(uint32_t index) {
  D3DLIGHT8* light = Record(index);
  if (light == nullptr) return false;
  *light = D3DLIGHT8{};
  return true;
}

// A type outside the range keeps the old one, yet the answer is true: false speaks only of the
// index.
bool KzLightSetType(uint32_t index, int32_t type) {
  D3DLIGHT8* light = Record(index);
  if (light == nullptr) return false;
  if (type >= 1 && type <= 3) {  // point, spot, directional
    light->Type = static_cast<platform::D3DLIGHTTYPE>(type);
  }
  return true;
}

bool KzLightSetDiffuse(uint32_t index, float r, float g, float b) {
  D3DLIGHT8* light = Record(index);
  if (light == nullptr) return false;
  light->Diffuse = {r, g, b, 1.0f};
  return true;
}

bool KzLightSetSpecular(uint32_t index, float r, float g, float b) {
  D3DLIGHT8* light = Record(index);
  if (light == nullptr) return false;
  light->Specular = {r, g, b, 1.0f};
  return true;
}

bool KzLightSetAmbient(uint32_t index, float r, float g, float b) {
  D3DLIGHT8* light = Record(index);
  if (light == nullptr) return false;
  light->Ambient = {r, g, b, 1.0f};
  return true;
}

bool KzLightSetPosition(uint32_t index, float x, float y, float z) {
  D3DLIGHT8* light = Record(index);
  if (light == nullptr) return false;
  light->Position = {x, y, z};
  return true;
}

bool KzLightSetDirection(uint32_t index, float x, float y, float z) {
  D3DLIGHT8* light = Record(index);
  if (light == nullptr) return false;
  light->Direction = {x, y, z};
  return true;
}

// Set the type first: the attenuation rule looks at the type the record has now and is not run
// again when the type changes later.
bool KzLightSetRange(uint32_t index, float range, float a0, float a1, float a2) {
  D3DLIGHT8* light = Record(index);
  if (light == nullptr) return false;
  if (range < 0.0f) {
    light->Range = 10000.0f;
    return true;
  }
  light->Range = range;
  light->Attenuation0 = a0;
  light->Attenuation1 = a1;
  light->Attenuation2 = a2;
  // A point or spot light without any attenuation would be infinitely bright.
  const bool positional = light->Type != platform::D3DLIGHT_DIRECTIONAL;
  // Direct3D divides by a0 + a1 * d + a2 * d * d, so factors 0, 0, 0 would divide by zero; they
  // are stored as 1, 0, 0.
  if (positional && a0 == 0.0f && a1 == 0.0f && a2 == 0.0f) light->Attenuation0 = 1.0f;
  return true;
}

bool KzLightSetSpot(uint32_t index, float falloff, float inner, float outer) {
  D3DLIGHT8* light = Record(index);
  if (light == nullptr) return false;
  light->Falloff = falloff;
  light->Theta = inner / 360.0f;
  light->Phi = outer / 360.0f;
  return true;
}

// Example in a fresh pass: committing light 2 fills copy 1, sets its word to -1 and moves the
// count to 2; committing light 5 then fills copy 2 and gives word -2.
bool KzLightCommit(uint32_t index) {
  D3DLIGHT8* light = Record(index);
  if (light == nullptr) return false;
  LightTables& tables = Tables();
  // A light committed again as it was (a preview pushing and popping the
  // scene's lights for every figure it draws, each frame) keeps its copy: the
  // draws that name that copy see the same light either way.
  const int32_t last = tables.last_copy[index];
  // Only the latest copy is compared, so a light going from one setting to another and back takes
  // three copies. The test for last > 0 keeps a light without a copy from matching the unused slot
  // 0.
  if (last > 0 && std::memcmp(&tables.copies[last], light, sizeof *light) == 0) {
    tables.slot_words.words[index] = static_cast<int16_t>(-last);
    if (GfxDevice* device = KzGetDevice(); device != nullptr) device->SetLight(index, light);
    return true;
  }
  // Slot 255 is the last one filled; the count then stands at 256 and further new copies are
  // refused, while an unchanged light still succeeds above.
  if (tables.copy_count >= kLightCopySlots) {
    if (!tables.full_reported) {
      platform::LogWarning("render core: the light copy list holds %d copies; no more lights in this pass",
                           kLightCopySlots - 1);
      tables.full_reported = true;
    }
    return false;
  }
  tables.copies[tables.copy_count] = *light;
  tables.slot_words.words[index] = static_cast<int16_t>(-tables.copy_count);
  tables.last_copy[index] = tables.copy_count;
  ++tables.copy_count;
  if (GfxDevice* device = KzGetDevice(); device != nullptr) device->SetLight(index, light);
  return true;
}

// Word -5 becomes 5 when switched on and -5 again when switched off. Without a device the word
// stays as it was.
bool KzLightEnable(uint32_t index, int32_t on) {
  GfxDevice* device = KzGetDevice();
  if (index >= kLightCount || device == nullptr) return false;
  device->LightEnable(index, on != 0 ? 1 : 0);
  int16_t& word = Tables().slot_words.words[index];
  const int16_t magnitude = static_cast<int16_t>(word < 0 ? -word : word);
  word = on != 0 ? magnitude : static_cast<int16_t>(-magnitude);
  return true;
}

bool KzLightApply(uint32_t index) {
  GfxDevice* device = KzGetDevice();
  if (index >= kLightCount || device == nullptr) return false;
  device->SetLight(index, &Tables().records[index]);
  return true;
}

// The bounds are those of the table, not of the copies made so far, so the copy number should come
// from a slot word of the current pass.
bool KzLightApplyCopy(int32_t copy, uint32_t index) {
  GfxDevice* device = KzGetDevice();
  if (index >= kLightCount || copy < 0 || copy >= kLightCopySlots || device == nullptr) return false;
  device->SetLight(index, &Tables().copies[copy]);
  return true;
}

// Refers into the live table, so later setters show through it. An index out of range reads light
// 0.
const D3DLIGHT8& KzGetLightRecord(uint32_t index) {
  return Tables().records[index < kLightCount ? index : 0];
}

int32_t KzGetLightCopyCount() { return Tables().copy_count; }

LightSlotWords KzGetLightSlotWords() { return Tables().slot_words; }

void KzApplyLightSlotWords(const LightSlotWords& words) {
  GfxDevice* device = KzGetDevice();
  if (device == nullptr) return;
  LightSlotWords& current = Tables().slot_words;
  for (uint32_t index = 0; index < kLightCount; ++index) {
    const int16_t word = words.words[index];
    // Going from 3 to 5 gives copy 5 to the device, going from 3 to -3 only switches the light
    // off, and 3 to 3 costs no device call.
    if (word == current.words[index]) continue;
    if (word > 0) {
      KzLightApplyCopy(word, index);
      device->LightEnable(index, 1);
    } else {
      // The copy is not sent for a light that is off; a later positive word differs from this one
      // and sends it then.
      device->LightEnable(index, 0);
    }
    current.words[index] = word;
  }
}

void KzResetLightCopies() {
  LightTables& tables = Tables();
  for (int16_t& word : tables.slot_words.words) word = -1;
  tables.copy_count = 1;
  // Cleared together with the count: a kept number could name a slot that a new commit fills for
  // another light, changing a drawing already queued with it.
  tables.last_copy.fill(0);
  tables.full_reported = false;
}

}  // namespace kwal

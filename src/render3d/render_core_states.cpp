/*
 * Filters device state calls through one shared set of shadow values. A cached setter checks the
 * device and the index, compares with the shadow, and on a difference records the value, raises
 * the change counters and calls the device. The named setters at the end only translate their
 * argument and go through KzSetRenderState or KzSetTextureStageState. The direct binds,
 * KzUnbindAll and the draws from memory skip the comparison but still bring the shadow in line
 * with the device. After the device is created or reset, KzResetStateCache has to run before the
 * setters, or values the new device never received would count as set.
 */
#include "render3d/render_core_states.h"

#include <array>
#include <cstring>

#include "render3d/quad_capture.h"
#include "render3d/render_core.h"

namespace kwal {

using platform::D3DFORMAT;
using platform::D3DPRIMITIVETYPE;
using platform::GfxBaseTexture;
using platform::GfxDevice;
using platform::GfxIndexBuffer;
using platform::GfxVertexBuffer;
using platform::HRESULT;

namespace {

// A shadow entry holds a 32-bit device value, or kUnknown, which no device
// value equals. (A plain 32-bit -1 would match the legitimate 0xFFFFFFFF of
// masks and white colours, and those would never reach a reset device.)
constexpr uint64_t kUnknown = uint64_t{1} << 32;
// Streams tracked by the shadow; the stream setters refuse higher numbers, and KzUnbindAll walks
// exactly these.
constexpr uint32_t kStreamCount = 4;

struct StreamShadow {
  GfxVertexBuffer* buffer = nullptr;
  uint32_t stride = 0;
};

// The render and stage arrays have no initial value of their own; the constructor's Reset fills
// them.
struct StateShadows {
  std::array<uint64_t, platform::kRenderStateCount> render;
  std::array<std::array<uint64_t, platform::kTextureStageStateCount>, platform::kTextureStageCount> stage;
  // Bindings: null is "nothing bound or unknown" and never counts as equal, so
  // an unbind always reaches the device.
  std::array<GfxBaseTexture*, platform::kTextureStageCount> textures{};
  std::array<StreamShadow, kStreamCount> streams{};
  GfxIndexBuffer* indices = nullptr;
  uint32_t fvf = 0;  // 0: unknown
  bool fog_requested = false;
  // Counts every change of the entries above; `stage_changes` only those of
  // the texture-stage states and the texture bindings.
  uint64_t changes = 0;
  // Stage and texture changes raise both counters, so this one never runs ahead of `changes`.
  uint64_t stage_changes = 0;

  StateShadows() { Reset(); }
  // Raises the counters instead of zeroing them, so a reader holding an old count notices the
  // reset. `fog_requested` is left alone, because it is the game's wish and not a copy of device
  // state.
  void Reset() {
    render.fill(kUnknown);
    for (auto& stage_states : stage) stage_states.fill(kUnknown);
    textures.fill(nullptr);
    streams.fill(StreamShadow{});
    indices = nullptr;
    fvf = 0;
    ++changes;
    ++stage_changes;
  }
};

StateShadows& Shadows() {
  static StateShadows shadows;
  return shadows;
}

}  // namespace

// Copies the bytes, since a numeric cast would round the value instead: 1.0f gives 0x3F800000, not
// 1.
uint32_t FloatStateBits(float value) {
  uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

void KzResetStateCache() { Shadows().Reset(); }

uint64_t KzStateChangeCount() { return Shadows().changes; }

uint64_t KzStageStateChangeCount() { return Shadows().stage_changes; }

// The 32-bit value is widened for the comparison, so even 0xFFFFFFFF differs from kUnknown and is
// sent after a reset. Without a device the shadow stays untouched, and the same request is not
// mistaken for one already made.
bool KzSetRenderState(uint32_t state, uint32_t value) {
  GfxDevice* device = KzGetDevice();
  if (device == nullptr || state >= platform::kRenderStateCount) return false;
  StateShadows& shadows = Shadows();
  uint64_t& shadow = shadows.render[state];
  if (shadow == value) return true;
  shadow = value;
  ++shadows.changes;
  // Depth bias is still recorded and counted, so KzGetRenderState can answer it and readers of the
  // change count see it move.
  if (state != platform::D3DRS_ZBIAS) device->SetRenderState(state, value);
  return true;
}

bool KzGetRenderState(uint32_t state, uint32_t* value) {
  if (value == nullptr || state >= platform::kRenderStateCount) return false;
  // The device is never told this state, so only the shadow knows it; this branch therefore works
  // without a device too.
  if (state == platform::D3DRS_ZBIAS) {
    const uint64_t shadow = Shadows().render[state];
    *value = shadow == kUnknown ? 0xFFFFFFFFu : static_cast<uint32_t>(shadow);
    return true;
  }
  GfxDevice* device = KzGetDevice();
  return device != nullptr && platform::Succeeded(device->GetRenderState(state, value));
}

// Raises both counters, so code watching either the whole state or only the stages sees the
// change.
bool KzSetTextureStageState(uint32_t stage, uint32_t state, uint32_t value) {
  GfxDevice* device = KzGetDevice();
  if (device == nullptr || stage >= platform::kTextureStageCount ||
      state >= platform::kTextureStageStateCount) {
    return false;
  }
  StateShadows& shadows = Shadows();
  uint64_t& shadow = shadows.stage[stage][state];
  if (shadow == value) return true;
  shadow = value;
  ++shadows.changes;
  ++shadows.stage_changes;
  device->SetTextureStageState(stage, state, value);
  return true;
}

bool KzSetTexture(uint32_t stage, GfxBaseTexture* texture) {
  GfxDevice* device = KzGetDevice();
  if (device == nullptr || stage >= platform::kTextureStageCount) return false;
  StateShadows& shadows = Shadows();
  GfxBaseTexture*& shadow = shadows.textures[stage];
  // Null never counts as equal, since it may also mean unknown after a reset. Unbinding twice
  // therefore calls the device twice and counts as two changes.
  if (shadow != nullptr && shadow == texture) return true;
  shadow = texture;
  ++shadows.changes;
  ++shadows.stage_changes;
  device->SetTexture(stage, texture);
  return true;
}

bool KzSetTexture0(GfxBaseTexture* texture) { return KzSetTexture(0, texture); }

bool KzSetStreamSource(uint32_t stream, GfxVertexBuffer* buffer, uint32_t stride) {
  GfxDevice* device = KzGetDevice();
  if (device == nullptr || stream >= kStreamCount) return false;
  StateShadows& shadows = Shadows();
  StreamShadow& shadow = shadows.streams[stream];
  // The stride is part of the binding: the same buffer asked for with stride 32 after stride 24
  // has to reach the device again.
  if (shadow.buffer != nullptr && shadow.buffer == buffer && shadow.stride == stride) return true;
  shadow = {buffer, stride};
  ++shadows.changes;
  device->SetStreamSource(stream, buffer, stride);
  return true;
}

bool KzSetIndices(GfxIndexBuffer* buffer) {
  GfxDevice* device = KzGetDevice();
  if (device == nullptr) return false;
  StateShadows& shadows = Shadows();
  GfxIndexBuffer*& shadow = shadows.indices;
  if (shadow != nullptr && shadow == buffer) return true;
  shadow = buffer;
  ++shadows.changes;
  // The second argument is Direct3D 8's base vertex index. It is 0 at each SetIndices call here,
  // so the shadow needs to hold only the buffer.
  device->SetIndices(buffer, 0);
  return true;
}

// Direct3D 8 takes a vertex format code through the same call as a shader handle. Format 0 stands
// for unknown in the shadow, so a request for 0 is passed on each time.
bool KzSetVertexShader(uint32_t fvf) {
  GfxDevice* device = KzGetDevice();
  if (device == nullptr) return false;
  StateShadows& shadows = Shadows();
  uint32_t& shadow = shadows.fvf;
  if (shadow != 0 && shadow == fvf) return true;
  shadow = fvf;
  ++shadows.changes;
  device->SetVertexShader(fvf);
  return true;
}

// The flags add up as 0x004 + 0x040 + 0x100 = 0x144. A vertex is then 16 bytes of position, 4 of
// colour and 8 of texture coordinates, 28 in all.
bool KzSetVertexFormatTL() {
  return KzSetVertexShader(platform::D3DFVF_XYZRHW | platform::D3DFVF_DIFFUSE | platform::D3DFVF_TEX1);
}

// Counts as a change even when the same buffer was already bound, because nothing is compared.
// Recording it keeps a later KzSetStreamSource from skipping a bind it needs.
void KzBindStreamSourceDirect(uint32_t stream, GfxVertexBuffer* buffer, uint32_t stride) {
  GfxDevice* device = KzGetDevice();
  if (device == nullptr || stream >= kStreamCount) return;
  device->SetStreamSource(stream, buffer, stride);
  Shadows().streams[stream] = {buffer, stride};
  ++Shadows().changes;
}

void KzBindIndicesDirect(GfxIndexBuffer* buffer) {
  GfxDevice* device = KzGetDevice();
  if (device == nullptr) return;
  device->SetIndices(buffer, 0);
  Shadows().indices = buffer;
  ++Shadows().changes;
}

// Render states, stage states and the vertex format keep their shadows; only bindings go. Each
// counter rises by one for the whole sweep, even if nothing was bound, which is enough for readers
// that only test for a difference.
void KzUnbindAll() {
  GfxDevice* device = KzGetDevice();
  if (device == nullptr) return;
  StateShadows& shadows = Shadows();
  for (uint32_t stage = 0; stage < platform::kTextureStageCount; ++stage) {
    device->SetTexture(stage, nullptr);
    shadows.textures[stage] = nullptr;
  }
  for (uint32_t stream = 0; stream < kStreamCount; ++stream) {
    device->SetStreamSource(stream, nullptr, 0);
    shadows.streams[stream] = {};
  }
  device->SetIndices(nullptr, 0);
  shadows.indices = nullptr;
  ++shadows.changes;
  ++shadows.stage_changes;
}

// When the capture takes the draw, neither the device nor the shadow is touched, and the caller
// gets D3D_OK as if it had been drawn.
HRESULT KzDrawPrimitiveUP(D3DPRIMITIVETYPE type, uint32_t primitive_count, const void* vertices,
                          uint32_t stride) {
  // Nothing but the quads is written down: the picture is unknown, and the
  // target may not be the one the caller drew for.
  if (CaptureOtherDraw()) return platform::D3D_OK;
  GfxDevice* device = KzGetDevice();
  if (device == nullptr) return platform::D3DERR_INVALIDCALL;
  // Forgotten before the draw and whatever its result. With the shadow empty, the next
  // KzSetStreamSource for stream 0 reaches the device even for the buffer that was bound before.
  Shadows().streams[0] = {};
  ++Shadows().changes;
  return device->DrawPrimitiveUP(type, primitive_count, vertices, stride);
}

HRESULT KzDrawIndexedPrimitiveUP(D3DPRIMITIVETYPE type, uint32_t min_vertex_index, uint32_t vertex_count,
                                 uint32_t primitive_count, const void* indices, D3DFORMAT index_format,
                                 const void* vertices, uint32_t stride) {
  // Nothing but the quads is written down: the picture is unknown, and the
  // target may not be the one the caller drew for.
  if (CaptureOtherDraw()) return platform::D3D_OK;
  GfxDevice* device = KzGetDevice();
  if (device == nullptr) return platform::D3DERR_INVALIDCALL;
  Shadows().streams[0] = {};
  // The indexed draw also replaces the index binding, so both entries go; otherwise the next
  // indexed draw from a buffer could skip a SetIndices it needs.
  Shadows().indices = nullptr;
  ++Shadows().changes;
  return device->DrawIndexedPrimitiveUP(type, min_vertex_index, vertex_count, primitive_count, indices,
                                        index_format, vertices, stride);
}

// The z mode is read at each call, so a change to w-buffering takes effect with the next request:
// the shadow holds 1, the new value is 2, and the difference sends it.
bool KzSetZEnable(int32_t on) {
  return KzSetRenderState(platform::D3DRS_ZENABLE, on != 0 ? KzGetZMode() : 0);
}

// The number is passed on as given, not folded to 0 or 1 as in KzSetLighting, so the shadow treats
// 1 and 2 as different values. The two alpha switches below work the same way.
bool KzSetZWriteEnable(int32_t on) {
  return KzSetRenderState(platform::D3DRS_ZWRITEENABLE, static_cast<uint32_t>(on));
}

bool KzSetAlphaBlendEnable(int32_t on) {
  return KzSetRenderState(platform::D3DRS_ALPHABLENDENABLE, static_cast<uint32_t>(on));
}

bool KzSetAlphaTestEnable(int32_t on) {
  return KzSetRenderState(platform::D3DRS_ALPHATESTENABLE, static_cast<uint32_t>(on));
}

bool KzSetLighting(int32_t on) { return KzSetRenderState(platform::D3DRS_LIGHTING, on != 0 ? 1 : 0); }

bool KzSetAmbient(uint32_t colour) { return KzSetRenderState(platform::D3DRS_AMBIENT, colour); }

// An unknown mode answers true without asking for a device; the present shading stays.
bool KzSetShadeMode(int32_t mode) {
  if (mode != platform::D3DSHADE_FLAT && mode != platform::D3DSHADE_GOURAUD) return true;
  return KzSetRenderState(platform::D3DRS_SHADEMODE, static_cast<uint32_t>(mode));
}

// Starts from no culling, so an unknown mode switches culling off instead of keeping the present
// one, unlike KzSetShadeMode.
bool KzSetCullMode(int32_t mode) {
  uint32_t cull = platform::D3DCULL_NONE;
  if (mode == 2) cull = platform::D3DCULL_CCW;
  if (mode == 3) cull = platform::D3DCULL_CW;
  return KzSetRenderState(platform::D3DRS_CULLMODE, cull);
}

// The answer is that of the last setter alone, but a missing device fails all four alike. The
// colour operation of stage 0 is not set here.
bool KzSetDefaultTextureAlpha() {
  KzSetRenderState(platform::D3DRS_DITHERENABLE, 1);
  KzSetTextureStageState(0, platform::D3DTSS_ALPHAOP, platform::D3DTOP_MODULATE);
  KzSetTextureStageState(0, platform::D3DTSS_ALPHAARG1, platform::D3DTA_TEXTURE);
  return KzSetTextureStageState(0, platform::D3DTSS_ALPHAARG2, platform::D3DTA_DIFFUSE);
}

// Renormalising matters for scaled models, whose transformed normals would otherwise change length
// and with it the brightness. Lighting itself is not switched on here.
bool KzSetDefaultLightingStates() {
  KzSetRenderState(platform::D3DRS_SPECULARENABLE, 1);
  KzSetRenderState(platform::D3DRS_LOCALVIEWER, 1);
  return KzSetRenderState(platform::D3DRS_NORMALIZENORMALS, 1);
}

bool KzSetFogEnable(int32_t on) {
  // Stored before the device is asked, so the wish is kept even when the call below fails. It can
  // differ from D3DRS_FOGENABLE when that state is set directly through KzSetRenderState.
  Shadows().fog_requested = on != 0;
  return KzSetRenderState(platform::D3DRS_FOGENABLE, static_cast<uint32_t>(on));
}

bool KzIsFogRequested() { return Shadows().fog_requested; }

// Modes 0 and 1 leave the range fog state as it is: after mode 3, a change to mode 1 still has
// range fog on, and mode 2 is the one that turns it off.
bool KzSetFogMode(int32_t mode) {
  if (mode == 0) return KzSetRenderState(platform::D3DRS_FOGTABLEMODE, platform::D3DFOG_NONE);
  if (mode < 1 || mode > 3) return true;
  KzSetRenderState(platform::D3DRS_FOGTABLEMODE, platform::D3DFOG_LINEAR);
  if (mode == 2) KzSetRenderState(platform::D3DRS_RANGEFOGENABLE, 0);
  if (mode == 3) KzSetRenderState(platform::D3DRS_RANGEFOGENABLE, 1);
  return true;
}

bool KzSetFogColor(uint32_t colour) { return KzSetRenderState(platform::D3DRS_FOGCOLOR, colour); }

// The device reads the 32-bit value as a float, so the distance goes as its bit pattern: 100.0f is
// sent as 0x42C80000. Two distances count as equal only when their bits match.
bool KzSetFogStart(float z) { return KzSetRenderState(platform::D3DRS_FOGSTART, FloatStateBits(z)); }

bool KzSetFogEnd(float z) { return KzSetRenderState(platform::D3DRS_FOGEND, FloatStateBits(z)); }

}  // namespace kwal

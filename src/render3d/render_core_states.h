#pragma once
// The render core's shadow copies of the device state: the 172 render states,
// the texture-stage states of 4 stages, the textures of 4 stages, the vertex
// buffers of 4 streams, the index buffer and the vertex format. Every cached
// setter compares with the shadow and reaches the device only when the value
// changes, so the per-mesh and per-sprite paths can call them freely.
//
// Other drawing code (textures, 2D quads, shadows, the movie plane) sets device
// state through these entry points, never on the device directly, or the
// shadows would go stale. The draws from memory of this file must be used for
// the same reason: Direct3D 8 unbinds stream 0 and the indices after them.

#include <cstdint>

#include "platform/gfx/gfx_device.h"

namespace kwal {

// Every shadow entry unknown and every binding empty, so that the first
// request of each state reaches the device. Called by KzGraphicsInit and by
// the device set-up after the device was created or reset.
void KzResetStateCache();

// Grows with every change of a shadow entry (a value or binding that differs
// from the one held, a reset, a forgotten binding): while it stands still,
// the states are those its reader last saw, and a sequence of setters whose
// outcome depends only on them need not run again.
uint64_t KzStateChangeCount();
// The same for the texture-stage states and the texture bindings alone.
uint64_t KzStageStateChangeCount();

// Any render state (0 to 171). D3DRS_ZBIAS is kept in the shadow only: depth
// bias never reaches the device.
bool KzSetRenderState(uint32_t state, uint32_t value);
// D3DRS_ZBIAS from the shadow (0xFFFFFFFF while unknown); any other state
// read from the device.
bool KzGetRenderState(uint32_t state, uint32_t* value);
bool KzSetTextureStageState(uint32_t stage, uint32_t state, uint32_t value);

// Cached bindings. A stream binding counts as unchanged only with the same
// buffer and stride.
bool KzSetTexture(uint32_t stage, platform::GfxBaseTexture* texture);
bool KzSetTexture0(platform::GfxBaseTexture* texture);
bool KzSetStreamSource(uint32_t stream, platform::GfxVertexBuffer* buffer, uint32_t stride);
bool KzSetIndices(platform::GfxIndexBuffer* buffer);
bool KzSetVertexShader(uint32_t fvf);
// Vertex format 0x144: pre-transformed position, diffuse colour, one set of
// texture coordinates.
bool KzSetVertexFormatTL();

// Sets stream 0 or the indices on the device whatever the shadow holds, and
// records the new binding in the shadow (model groups in shared device
// buffers bind this way).
void KzBindStreamSourceDirect(uint32_t stream, platform::GfxVertexBuffer* buffer, uint32_t stride);
void KzBindIndicesDirect(platform::GfxIndexBuffer* buffer);
// Unbinds the textures of stages 0 to 3, the streams 0 to 3 and the index
// buffer, on the device and in the shadow.
void KzUnbindAll();

// Draws from memory. Direct3D 8 leaves stream 0 (and the indices) unbound
// afterwards; these forget those bindings in the shadow too.
platform::HRESULT KzDrawPrimitiveUP(platform::D3DPRIMITIVETYPE type, uint32_t primitive_count,
                                    const void* vertices, uint32_t stride);
platform::HRESULT KzDrawIndexedPrimitiveUP(platform::D3DPRIMITIVETYPE type, uint32_t min_vertex_index,
                                           uint32_t vertex_count, uint32_t primitive_count,
                                           const void* indices, platform::D3DFORMAT index_format,
                                           const void* vertices, uint32_t stride);

// The named render states.
// D3DRS_ZENABLE = the z mode (KzUseWBuffer) when on, 0 when off.
bool KzSetZEnable(int32_t on);
bool KzSetZWriteEnable(int32_t on);
bool KzSetAlphaBlendEnable(int32_t on);
bool KzSetAlphaTestEnable(int32_t on);
bool KzSetLighting(int32_t on);
bool KzSetAmbient(uint32_t colour);
// 1 flat, 2 Gouraud; other modes change nothing.
bool KzSetShadeMode(int32_t mode);
// The engine's cull modes name the winding in its right-handed world (1 none,
// 2 clockwise, 3 counter-clockwise). The view conversion mirrors z, so mode 2
// is sent as D3DCULL_CCW and mode 3 as D3DCULL_CW; anything else as
// D3DCULL_NONE. Pre-transformed geometry has no mirror: a quad that is
// clockwise on screen (the shadow darkening quad) survives mode 2, or the raw
// D3DCULL_CCW given through KzSetRenderState.
bool KzSetCullMode(int32_t mode);
// Dithering on; stage 0 alpha = texture x diffuse.
bool KzSetDefaultTextureAlpha();
// Specular, local viewer and normal renormalisation on.
bool KzSetDefaultLightingStates();

// Fog. KzSetFogEnable also stores the request, which model drawing reads.
bool KzSetFogEnable(int32_t on);
bool KzIsFogRequested();
// 0 none; 1, 2, 3 linear table fog (2 also plain depth, 3 also range fog);
// other modes change nothing.
bool KzSetFogMode(int32_t mode);
bool KzSetFogColor(uint32_t colour);
bool KzSetFogStart(float z);
bool KzSetFogEnd(float z);

// The float's bit pattern, as float render states carry it.
uint32_t FloatStateBits(float value);

}  // namespace kwal

#include "app/shadows/shadow_volumes.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "engine/frame_pacer.h"
#include "engine/matrix_inverse.h"
#include "platform/log.h"
#include "render3d/render_core.h"
#include "render3d/render_core_states.h"
#include "render3d/shared_quad_indices.h"

namespace kwal {
namespace {

using namespace platform;

ShadowSettings g_settings;
GfxVertexBuffer* g_quad = nullptr;

// A volume whose counting passes wait for the frame's other volumes (see
// BeginShadowVolumePasses); it holds a reference to its buffer.
struct QueuedVolume {
  GfxVertexBuffer* buffer;
  std::int32_t vertex_count;
  D3DMATRIX world;
};
bool g_queueing = false;
// Kept from flush to flush, so that the queue reuses its storage.
std::vector<QueuedVolume> g_queued;
// Each flush starts a new round: a record's slot is queued when it holds the
// current round (see ShadowVolumeRecord::queued_round).
std::uint32_t g_queue_round = 1;
// The state cache's change count just after a queued volume set its states:
// while it stands still the next volume finds them as it would leave them.
std::uint64_t g_volume_states_at = 0;
bool g_volume_states_known = false;
void DrawQueuedVolumes();

Vec3 Transform(const Matrix4& m, const Vec3& p) {
  return {p.x * m.m[0][0] + p.y * m.m[1][0] + p.z * m.m[2][0] + m.m[3][0],
          p.x * m.m[0][1] + p.y * m.m[1][1] + p.z * m.m[2][1] + m.m[3][1],
          p.x * m.m[0][2] + p.y * m.m[1][2] + p.z * m.m[2][2] + m.m[3][2]};
}

void Put(float*& out, const float p[3]) {
  *out++ = p[0];
  *out++ = p[1];
  *out++ = p[2];
}

void PutExtruded(float*& out, const float p[3], const Vec3& light, float e) {
  *out++ = p[0] - e * light.x;
  *out++ = p[1] - e * light.y;
  *out++ = p[2] - e * light.z;
}

// Builds the volume of the ring head's record in its current slot; false
// when the world matrix is singular or the device refuses a buffer.
bool BuildVolume(ShadowPiece& piece, const Matrix4& world) {
  ShadowVolumeRecord* record = piece.ring;
  record->vertex_count = 0;
  Matrix4 inverse = world;
  if (KzInvertMatrix(&inverse) == 0.0f) return false;
  const Vec3 light = Transform(inverse, g_settings.light_position);
  // Kept from build to build, so that a frame's builds reuse its storage.
  thread_local ShadowSilhouette silhouette;
  FindShadowSilhouette(piece, light, &silhouette);
  const std::int32_t needed = 4 * static_cast<std::int32_t>(silhouette.edges.size()) +
                              8 * static_cast<std::int32_t>(silhouette.caps.size());
  if (needed == 0) return true;
  const int slot = record->ring_index;
  if (record->buffers[slot] == nullptr || record->capacity[slot] < needed) {
    if (record->buffers[slot] != nullptr) record->buffers[slot]->Release();
    record->buffers[slot] = nullptr;
    record->capacity[slot] = 0;
    // A queued buffer stays in the queue (which holds it); the new one is not.
    record->queued_round[slot] = 0;
    GfxDevice* device = KzGetDevice();
    // In system memory: the vertices are written on the CPU at every build,
    // and the device draws such a buffer as a draw from memory, so that a
    // pass's volumes, differing only in their world matrices, go to the
    // renderer together.
    if (device == nullptr ||
        Failed(device->CreateVertexBuffer(static_cast<uint32_t>(needed) * 12, D3DUSAGE_WRITEONLY, D3DFVF_XYZ,
                                          D3DPOOL_SYSTEMMEM, &record->buffers[slot]))) {
      record->buffers[slot] = nullptr;
      return false;
    }
    record->capacity[slot] = needed;
  }
  // A volume about to be rebuilt must not be drawn with its new vertices.
  if (record->queued_round[slot] == g_queue_round) DrawQueuedVolumes();
  uint8_t* data = nullptr;
  if (Failed(record->buffers[slot]->Lock(0, static_cast<uint32_t>(needed) * 12, &data, 0))) return false;
  FillShadowVolume(piece, silhouette, light, g_settings.extrusion, reinterpret_cast<float*>(data));
  record->buffers[slot]->Unlock();
  record->vertex_count = needed;
  return true;
}

// Indexed quads from the shared buffer, at most its 4,096 quads a draw: the
// base vertex steps on by 16,384 for each further batch.
void DrawQuadBatches(GfxIndexBuffer* indices, std::int32_t vertex_count) {
  GfxDevice* device = KzGetDevice();
  const std::int32_t quads = vertex_count / 4;
  for (std::int32_t first = 0; first < quads; first += static_cast<std::int32_t>(kSharedQuadCount)) {
    const std::int32_t count = std::min<std::int32_t>(quads - first, kSharedQuadCount);
    if (first != 0) device->SetIndices(indices, static_cast<uint32_t>(first) * 4);
    device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, static_cast<uint32_t>(count) * 4, 0,
                                 static_cast<uint32_t>(count) * 2);
  }
  if (quads > static_cast<std::int32_t>(kSharedQuadCount)) device->SetIndices(indices, 0);
}

// The states of the volumes' counting passes; the pass that counts front
// faces up comes first.
void SetVolumeStates() {
  KzSetAlphaBlendEnable(1);
  KzSetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  KzSetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
  KzSetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
  KzSetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TFACTOR);
  KzSetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
  KzSetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TFACTOR);
  KzSetRenderState(D3DRS_TEXTUREFACTOR, 0);
  KzSetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
  // The blend above already leaves every colour as it was; with the colour
  // writes masked too, a software renderer also skips reading and blending
  // each of the many pixels a volume covers.
  KzSetRenderState(D3DRS_COLORWRITEENABLE, 0);
  KzSetZWriteEnable(0);
  KzSetRenderState(D3DRS_STENCILENABLE, 1);
  KzSetRenderState(D3DRS_MULTISAMPLEANTIALIAS, 0);
  KzSetRenderState(D3DRS_EDGEANTIALIAS, 0);
  KzSetLighting(0);
  KzSetRenderState(D3DRS_ZBIAS, 0);
  KzSetRenderState(D3DRS_STENCILFUNC, D3DCMP_ALWAYS);
  KzSetRenderState(D3DRS_STENCILREF, 1);
  KzSetRenderState(D3DRS_STENCILMASK, 0xFFFFFFFF);
  KzSetRenderState(D3DRS_STENCILWRITEMASK, 0xFFFFFFFF);
  KzSetRenderState(D3DRS_STENCILFAIL, D3DSTENCILOP_KEEP);
  KzSetRenderState(D3DRS_STENCILZFAIL, D3DSTENCILOP_KEEP);
  KzSetRenderState(D3DRS_STENCILPASS, D3DSTENCILOP_INCR);
  KzSetShadeMode(D3DSHADE_FLAT);
  KzSetCullMode(3);
  KzSetVertexShader(D3DFVF_XYZ);
}

void SetBackFacePass() {
  KzSetCullMode(2);
  KzSetRenderState(D3DRS_STENCILPASS, D3DSTENCILOP_DECR);
}

void RestoreAfterVolumes(uint32_t colour_write, uint32_t multisample, uint32_t lighting) {
  KzSetCullMode(3);
  KzSetRenderState(D3DRS_MULTISAMPLEANTIALIAS, multisample);
  KzSetLighting(static_cast<int32_t>(lighting));
  KzSetRenderState(D3DRS_COLORWRITEENABLE, colour_write);
  KzSetZWriteEnable(1);
  KzSetRenderState(D3DRS_STENCILENABLE, 0);
  KzSetAlphaBlendEnable(0);
}

struct KeptStates {
  uint32_t colour_write = 0xF;
  uint32_t multisample = 0;
  uint32_t lighting = 1;
};

KeptStates KeepStates() {
  KeptStates kept;
  KzGetRenderState(D3DRS_COLORWRITEENABLE, &kept.colour_write);
  KzGetRenderState(D3DRS_MULTISAMPLEANTIALIAS, &kept.multisample);
  KzGetRenderState(D3DRS_LIGHTING, &kept.lighting);
  return kept;
}

// One volume's two passes, or, while volumes are queued, its place in the
// queue: the device's states end the same either way. The states a queued
// volume leaves depend only on those it finds, so when nothing changed them
// since the last queued volume set them, only its own buffer is bound.
void DrawVolume(ShadowVolumeRecord* record, int slot) {
  GfxIndexBuffer* indices = GetSharedQuadIndexBuffer();
  if (indices == nullptr) return;
  GfxVertexBuffer* buffer = record->buffers[slot];
  const std::int32_t vertex_count = record->vertex_count;
  if (g_queueing) {
    if (!g_volume_states_known || g_volume_states_at != KzStateChangeCount()) {
      const KeptStates kept = KeepStates();
      SetVolumeStates();
      KzSetIndices(indices);
      SetBackFacePass();
      RestoreAfterVolumes(kept.colour_write, kept.multisample, kept.lighting);
    }
    KzSetStreamSource(0, buffer, 12);
    g_volume_states_at = KzStateChangeCount();
    g_volume_states_known = true;
    QueuedVolume queued{buffer, vertex_count, {}};
    KzGetDevice()->GetTransform(D3DTS_WORLD, &queued.world);
    buffer->AddRef();
    g_queued.push_back(queued);
    record->queued_round[slot] = g_queue_round;
    return;
  }
  const KeptStates kept = KeepStates();
  SetVolumeStates();
  KzSetStreamSource(0, buffer, 12);
  KzSetIndices(indices);
  DrawQuadBatches(indices, vertex_count);
  SetBackFacePass();
  DrawQuadBatches(indices, vertex_count);
  RestoreAfterVolumes(kept.colour_write, kept.multisample, kept.lighting);
}

// Every queued volume's front-face pass, then every back-face pass, each
// under the world matrix it was queued with; the world matrix found comes
// back afterwards.
void DrawQueuedVolumes() {
  ++g_queue_round;
  if (g_queue_round == 0) g_queue_round = 1;  // 0 marks a slot never queued
  g_volume_states_known = false;
  const std::vector<QueuedVolume>& queued = g_queued;
  GfxIndexBuffer* indices = GetSharedQuadIndexBuffer();
  GfxDevice* device = KzGetDevice();
  if (indices != nullptr && device != nullptr && !queued.empty()) {
    D3DMATRIX kept_world{};
    device->GetTransform(D3DTS_WORLD, &kept_world);
    const KeptStates kept = KeepStates();
    SetVolumeStates();
    KzSetIndices(indices);
    auto pass = [&] {
      for (const QueuedVolume& volume : queued) {
        device->SetTransform(D3DTS_WORLD, &volume.world);
        KzSetStreamSource(0, volume.buffer, 12);
        DrawQuadBatches(indices, volume.vertex_count);
      }
    };
    pass();
    SetBackFacePass();
    pass();
    RestoreAfterVolumes(kept.colour_write, kept.multisample, kept.lighting);
    device->SetTransform(D3DTS_WORLD, &kept_world);
  }
  for (const QueuedVolume& volume : queued) volume.buffer->Release();
  g_queued.clear();
}

void ReleaseRecordBuffers(ShadowVolumeRecord* record) {
  for (GfxVertexBuffer*& buffer : record->buffers) {
    if (buffer != nullptr) buffer->Release();
    buffer = nullptr;
  }
}

}  // namespace

ShadowSettings& GetShadowSettings() { return g_settings; }

void BeginShadowVolumePasses() { g_queueing = true; }

void EndShadowVolumePasses() {
  g_queueing = false;
  DrawQueuedVolumes();
}

void SetShadowColour(std::uint32_t argb) {
  g_settings.colour = argb;
  g_settings.alpha = static_cast<float>(argb >> 24) / 255.0f;
}

void FillShadowVolume(const ShadowPiece& piece, const ShadowSilhouette& silhouette, const Vec3& light,
                      float extrusion, float* out) {
  float a[3], b[3], c[3];
  for (const std::uint32_t edge : silhouette.edges) {
    ReadShadowVertex(piece, static_cast<std::int32_t>(edge >> 16), a);
    ReadShadowVertex(piece, static_cast<std::int32_t>(edge & 0xFFFF), b);
    Put(out, a);
    Put(out, b);
    PutExtruded(out, b, light, extrusion);
    PutExtruded(out, a, light, extrusion);
  }
  for (const std::int32_t t : silhouette.caps) {
    const ShadowTriangle triangle = ReadShadowTriangle(piece, t);
    ReadShadowVertex(piece, triangle.v[0], a);
    ReadShadowVertex(piece, triangle.v[1], b);
    ReadShadowVertex(piece, triangle.v[2], c);
    Put(out, a);
    Put(out, b);
    Put(out, c);
    Put(out, c);
    PutExtruded(out, c, light, extrusion);
    PutExtruded(out, b, light, extrusion);
    PutExtruded(out, a, light, extrusion);
    PutExtruded(out, a, light, extrusion);
  }
}

bool KzDrawShadowVolumes(ShadowShape* shape) {
  if (shape == nullptr) return false;
  GfxDevice* device = KzGetDevice();
  if (device == nullptr) return false;
  D3DMATRIX world_raw{};
  device->GetTransform(D3DTS_WORLD, &world_raw);
  Matrix4 world{};
  std::memcpy(&world, &world_raw, sizeof world);
  for (ShadowPiece& piece : shape->pieces) {
    if (piece.ring == nullptr) continue;
    if (!BuildVolume(piece, world)) return false;
    ShadowVolumeRecord* record = piece.ring;
    if (record->vertex_count > 0 && record->buffers[record->ring_index] != nullptr && IsDrawFrame())
      DrawVolume(record, record->ring_index);
    record->ring_index = static_cast<std::uint16_t>((record->ring_index + 1) % 3);
    piece.ring = record->next;
  }
  return true;
}

void AttachShadowVolumes(ShadowShape* shape) {
  for (ShadowPiece& piece : shape->pieces) {
    auto* record = new (std::nothrow) ShadowVolumeRecord;
    if (record == nullptr) continue;
    if (piece.ring == nullptr) {
      record->next = record->prev = record;
      piece.ring = record;
    } else {
      // Before the current head: the new record is the last of the ring.
      record->next = piece.ring;
      record->prev = piece.ring->prev;
      piece.ring->prev->next = record;
      piece.ring->prev = record;
    }
  }
}

void DetachShadowVolumes(ShadowShape* shape) {
  for (ShadowPiece& piece : shape->pieces) {
    ShadowVolumeRecord* record = piece.ring;
    if (record == nullptr) continue;
    if (record->next == record) {
      piece.ring = nullptr;
    } else {
      record->prev->next = record->next;
      record->next->prev = record->prev;
      piece.ring = record->next;
    }
    ReleaseRecordBuffers(record);
    delete record;
  }
}

bool KzShadowQuadInit() {
  KzShadowQuadRelease();
  GfxDevice* device = KzGetDevice();
  if (device == nullptr) return false;
  if (Failed(device->CreateVertexBuffer(4 * 20, D3DUSAGE_WRITEONLY, D3DFVF_XYZRHW | D3DFVF_DIFFUSE,
                                        D3DPOOL_MANAGED, &g_quad))) {
    g_quad = nullptr;
    return false;
  }
  uint32_t width = 0;
  uint32_t height = 0;
  KzGetBackBufferSize(&width, &height);
  const float w = static_cast<float>(width);
  const float h = static_cast<float>(height);
  struct QuadVertex {
    float x, y, z, rhw;
    uint32_t colour;
  };
  const QuadVertex vertices[4] = {
      {0, h, 0, 1, 0x7F000000}, {0, 0, 0, 1, 0x7F000000}, {w, 0, 0, 1, 0x7F000000}, {w, h, 0, 1, 0x7F000000}};
  uint8_t* data = nullptr;
  if (Succeeded(g_quad->Lock(0, sizeof vertices, &data, 0))) {
    std::memcpy(data, vertices, sizeof vertices);
    g_quad->Unlock();
  }
  return true;
}

void KzShadowQuadRelease() {
  if (g_quad != nullptr) g_quad->Release();
  g_quad = nullptr;
}

void KzClearShadowStencil() {
  if (GfxDevice* device = KzGetDevice(); device != nullptr)
    device->Clear(0, nullptr, D3DCLEAR_STENCIL, 0, 1.0f, kShadowStencilClear);
}

void DarkenShadowedPixels() {
  GfxIndexBuffer* indices = GetSharedQuadIndexBuffer();
  if (g_quad == nullptr || indices == nullptr) return;
  uint32_t z_enable = 1;
  uint32_t fog = 0;
  uint32_t multisample = 0;
  KzGetRenderState(D3DRS_ZENABLE, &z_enable);
  KzGetRenderState(D3DRS_FOGENABLE, &fog);
  KzGetRenderState(D3DRS_MULTISAMPLEANTIALIAS, &multisample);

  KzSetRenderState(D3DRS_ZENABLE, 0);
  KzSetRenderState(D3DRS_STENCILENABLE, 1);
  KzSetRenderState(D3DRS_FOGENABLE, 0);
  KzSetAlphaBlendEnable(1);
  KzSetAlphaTestEnable(0);
  KzSetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  KzSetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
  // The engine's cull modes name windings in its mirrored world; the screen
  // quad is pre-transformed and clockwise on screen, which mode 2 keeps.
  KzSetCullMode(2);
  KzSetRenderState(D3DRS_MULTISAMPLEANTIALIAS, 0);
  KzSetRenderState(D3DRS_EDGEANTIALIAS, 0);
  KzSetRenderState(D3DRS_STENCILREF, kShadowStencilClear + 1);
  KzSetRenderState(D3DRS_STENCILMASK, 0xFFFFFFFF);
  KzSetRenderState(D3DRS_STENCILWRITEMASK, 0xFFFFFFFF);
  KzSetRenderState(D3DRS_STENCILFUNC, D3DCMP_LESSEQUAL);
  KzSetRenderState(D3DRS_STENCILPASS, D3DSTENCILOP_KEEP);
  KzSetRenderState(D3DRS_STENCILFAIL, D3DSTENCILOP_KEEP);
  KzSetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
  KzSetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
  KzSetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TFACTOR);
  KzSetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
  KzSetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TFACTOR);
  KzSetRenderState(D3DRS_TEXTUREFACTOR, g_settings.colour);
  KzSetVertexShader(D3DFVF_XYZRHW | D3DFVF_DIFFUSE);
  KzSetStreamSource(0, g_quad, 20);
  KzSetIndices(indices);
  KzGetDevice()->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 4, 0, 2);

  KzSetRenderState(D3DRS_ZENABLE, z_enable);
  KzSetRenderState(D3DRS_FOGENABLE, fog);
  KzSetRenderState(D3DRS_MULTISAMPLEANTIALIAS, multisample);
  KzSetRenderState(D3DRS_STENCILENABLE, 0);
}

}  // namespace kwal

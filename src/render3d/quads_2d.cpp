/*
 * Draws sprite and quad blocks as textured triangle strips, at once or through the draw list. The
 * queue calls hand over a block and fall back to drawing it when the list does not take it; queued
 * blocks come back through the same two draw functions, installed by InstallQueuedQuadDrawers.
 * Those check the block, build its vertices with the current 2D scale and pass them to
 * DrawTexturedQuad, which sets the device states and submits the strip. An open capture takes the
 * finished vertices in place of the device.
 */
#include "render3d/quads_2d.h"

#include "engine/frame_pacer.h"
#include "engine/screen_scale.h"
#include "render3d/draw_list.h"
#include "render3d/quad_capture.h"
#include "render3d/quad_vertices.h"
#include "render3d/render_core.h"
#include "render3d/render_core_states.h"
#include "render3d/render_core_switches.h"
#include "render3d/render_core_transforms.h"

namespace kwal {
namespace {

using namespace platform;

// The lowest alpha byte that passes the greater-or-equal test, so only fully clear pixels are
// rejected.
constexpr uint32_t kAlphaReference = 1;

// Reads a two-bit field; 0 and 3 both clamp. Flags of 0x240 give 1 (wrap) at shift 6 and 2
// (mirror) at shift 8.
uint32_t AddressMode(uint32_t flags, uint32_t shift) {
  switch ((flags >> shift) & 3) {
    case 1:
      return D3DTADDRESS_WRAP;
    case 2:
      return D3DTADDRESS_MIRROR;
    default:
      return D3DTADDRESS_CLAMP;
  }
}

bool PassesNoPixel(const QuadVertex* vertices, int vertex_count, uint32_t flags) {
  // Without the alpha test, clear pixels can still write depth, so the quad has to be drawn.
  if ((flags & kSpriteNoAlphaTest) != 0) return false;
  for (int i = 0; i < vertex_count; ++i) {
    if ((vertices[i].diffuse >> 24) != 0) return false;
  }
  return true;
}

// The device states of a textured quad, then the strip itself; the
// multisampling and fog kept from before are given back afterwards, and the
// alpha test is left as the rest of the frame expects it.
void DrawTexturedQuad(QuadVertex* vertices, int vertex_count, uint32_t flags, KzTexture* texture) {
  KzSetCullMode(1);
  KzSetShadeMode(2);
  const ScreenScale& stretch = GetScreenScale();
  // This comes before the capture, which has to record the vertices as the device would get them.
  FinishQuadVertices(vertices, vertex_count, flags, stretch.width_scale, stretch.height_scale, *texture);
  // A captured quad leaves before the two states below are read, so there is nothing to give back.
  if (CaptureTexturedQuad(vertices, vertex_count, flags, texture)) return;

  uint32_t kept_multisample = 0;
  uint32_t kept_fog = 0;
  KzGetRenderState(D3DRS_MULTISAMPLEANTIALIAS, &kept_multisample);
  KzGetRenderState(D3DRS_FOGENABLE, &kept_fog);

  KzSetRenderState(D3DRS_EDGEANTIALIAS, 0);
  KzSetLighting(0);
  KzSetAlphaBlendEnable(1);
  KzSetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  KzSetRenderState(D3DRS_DESTBLEND, (flags & kSpriteAdditive) != 0 ? D3DBLEND_ONE : D3DBLEND_INVSRCALPHA);
  if ((flags & kSpriteNoAlphaTest) != 0) {
    KzSetAlphaTestEnable(0);
  } else {
    KzSetAlphaTestEnable(1);
    KzSetRenderState(D3DRS_ALPHAREF, kAlphaReference);
    KzSetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL);
  }
  KzSetRenderState(D3DRS_FOGENABLE, (flags & kSpriteFogged) != 0 ? 1 : 0);
  KzSetZWriteEnable((flags & kSpriteNoDepthWrite) != 0 ? 0 : 1);
  KzSetRenderState(D3DRS_STENCILENABLE, 0);
  KzSetRenderState(D3DRS_ZBIAS, 0);
  KzSetRenderState(D3DRS_MULTISAMPLEANTIALIAS, 0);
  // The capture stores this same switch, because the filter changes the picture even when the
  // vertices are equal.
  const uint32_t filter = KzPointSample2D != 0 ? D3DTEXF_NONE : D3DTEXF_LINEAR;
  KzSetTextureStageState(0, D3DTSS_MINFILTER, filter);
  KzSetTextureStageState(0, D3DTSS_MAGFILTER, filter);
  KzSetTextureStageState(0, D3DTSS_ADDRESSU, AddressMode(flags, kSpriteAddressUShift));
  KzSetTextureStageState(0, D3DTSS_ADDRESSV, AddressMode(flags, kSpriteAddressVShift));
  KzSetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
  KzSetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
  KzSetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
  // Alpha is the texture's times the vertex's. PassesNoPixel relies on this product; another alpha
  // operation here would make its skip wrong.
  KzSetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
  KzSetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
  KzSetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
  KzSetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
  KzSetTextureStageState(1, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
  KzBindQuadTexture(texture);
  KzSetVertexShader(kQuadVertexFormat);

  // Every pixel of a quad whose corners all carry alpha 0 fails the alpha
  // test (its alpha is the texture's times 0), so it changes no colour, depth
  // or stencil: a fade at its clear end need not reach the renderer.
  if (!PassesNoPixel(vertices, vertex_count, flags)) {
    // A strip makes two triangles fewer than it has vertices: 4 give 2, and 3 give 1.
    KzDrawPrimitiveUP(D3DPT_TRIANGLESTRIP, static_cast<uint32_t>(vertex_count - 2), vertices,
                      sizeof(QuadVertex));
  }

  // Only these two states return to their saved values. Blending, depth writing and the texture
  // stages stay as this quad set them.
  KzSetRenderState(D3DRS_MULTISAMPLEANTIALIAS, kept_multisample);
  KzSetRenderState(D3DRS_FOGENABLE, kept_fog);
  KzSetAlphaTestEnable(1);
  KzSetRenderState(D3DRS_ALPHAREF, kAlphaReference);
  KzSetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL);
}

// Captures are bound by this test as well: without a device or on a frame that is not drawn, no
// quad gets as far as the capture.
bool CanDraw(const KzTexture* texture) {
  return IsDrawFrame() && texture != nullptr && KzGetDevice() != nullptr;
}

}  // namespace

int KzDrawSpriteParam(const SpriteBlock* block) {
  if (block == nullptr || !CanDraw(block->texture)) return -1;
  float reciprocal = 0.0f;
  const float depth_value = KzDepthForDistance(block->depth, &reciprocal);
  // The 2D scale is read here, when the block is drawn, not when it is queued.
  std::array<QuadVertex, 4> vertices =
      SpriteBlockVertices(*block, KzTextureGetWidth(block->texture), KzTextureGetHeight(block->texture),
                          KzGet2DScale(), depth_value, reciprocal);
  DrawTexturedQuad(vertices.data(), 4, block->flags, block->texture);
  return 0;
}

// A result of 0 for a queued block says only that the list took it; the texture and frame are
// checked by KzDrawSpriteParam when it draws.
int KzQueueSpriteParam(const SpriteBlock* block) {
  if (block == nullptr) return -1;
  if (!QueueSpriteBlock(*block)) return KzDrawSpriteParam(block);
  return 0;
}

int KzDrawQuadParam(const QuadBlock* block) {
  if (block == nullptr || !CanDraw(block->texture)) return -1;
  // A block holds four corners: a strip of more would read past them.
  if (block->vertex_count < 3 || block->vertex_count > 4) return -1;
  float reciprocal = 0.0f;
  const float depth_value = KzDepthForDistance(block->depth, &reciprocal);
  // All four corners are converted even for a count of 3; the strip then leaves the last one out.
  std::array<QuadVertex, 4> vertices = QuadBlockVertices(*block, KzGet2DScale(), depth_value, reciprocal);
  DrawTexturedQuad(vertices.data(), block->vertex_count, block->flags, block->texture);
  return 0;
}

int KzQueueQuadParam(const QuadBlock* block) {
  if (block == nullptr) return -1;
  if (!QueueQuadBlock(*block)) return KzDrawQuadParam(block);
  return 0;
}

// Stores the pointer alone, and the block must not be null.
int KzSpriteSetTexture(SpriteBlock* block, KzTexture* texture) {
  block->texture = texture;
  return 0;
}

// The mip filter is set on both paths, so the choice made for the previous texture does not carry
// over to this one. A null texture takes the second path.
void KzBindQuadTexture(KzTexture* texture) {
  if (texture != nullptr && (texture->state_flags & kTextureMipChain) != 0) {
    KzSetTexture0(texture->image.mip_texture);
    KzSetTextureStageState(0, D3DTSS_MIPFILTER, D3DTEXF_LINEAR);
    return;
  }
  KzSetTexture0(KzTextureGetDeviceTexture(texture));
  KzSetTextureStageState(0, D3DTSS_MIPFILTER, D3DTEXF_NONE);
}

void InstallQueuedQuadDrawers() { SetQueuedBlockDrawers(&KzDrawSpriteParam, &KzDrawQuadParam); }

}  // namespace kwal

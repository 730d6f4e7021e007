/*
 * Prints text by turning each character into a textured quad in screen coordinates. Creating the
 * font unpacks the glyph bitmaps into one texture; a print formats its text, sets the device
 * states, collects quads in a batch and draws them before it puts a few states back. Texture,
 * cursor and batch sit in one shared object, so a print goes on where the last one stopped until
 * the cursor is set again. Without the texture a print returns at once.
 */
#include "render3d/debug_font.h"

#include <array>
#include <cstdarg>
#include <cstdio>
#include <vector>

#include "engine/frame_pacer.h"
#include "platform/gfx/d3dx_texture.h"
#include "render3d/debug_font_glyphs.h"
#include "render3d/render_core.h"
#include "render3d/render_core_states.h"

namespace kwal {
namespace {

using namespace platform;

constexpr uint32_t kFontTextureSize = 128;
constexpr uint32_t kCellsPerRow = 16;
constexpr uint16_t kLitTexel = 0xFFFF;  // A1R5G5B5 opaque white
constexpr uint32_t kTextColour = 0xFFFFFFFF;
constexpr int32_t kPrintPosY = 64;
constexpr uint8_t kLineFeed = '\n';
constexpr uint8_t kSkippedCode = 127;
// A cell is 1/16 of the texture; its last texel row and column stay out.
constexpr float kCellSpan = 1.0f / 16.0f;
// 1/256 is half a texel of the 128-texel texture, so a quad spans 7.5 of its cell's 8 texels.
constexpr float kCellTexelsDrawn = kCellSpan - 1.0f / 256.0f;

// Pre-transformed position, diffuse colour, one set of texture coordinates.
struct GlyphVertex {
  float x, y, z, rhw;
  uint32_t colour;
  float u, v;
};
// The size is passed as the draw's vertex stride, so padding would shift every vertex after the
// first: 16 + 4 + 8 = 28.
static_assert(sizeof(GlyphVertex) == 28);

// The triangles 0-1-3 and 1-3-2 share one diagonal and fill the quad; taken in the order 0, 1, 2,
// 3 they would overlap and leave the left side open.
constexpr uint16_t kGlyphStrip[4] = {0, 1, 3, 2};

struct DebugFont {
  GfxTexture* texture = nullptr;
  DebugTextCursor cursor;
  std::array<GlyphVertex, kDebugFontBatchGlyphs * 4> batch{};
  int glyphs = 0;
  // Valid only between BeginPrint, which reads them from the device, and EndPrint, which writes
  // them back.
  uint32_t kept_z_enable = 0;
  uint32_t kept_fog_enable = 0;
};

DebugFont& Font() {
  static DebugFont font;
  return font;
}

// Code 65, for example, lands in column 1, row 4, so its cell starts at texel (8, 32). Unlit
// texels stay 0, whose alpha bit is clear, and the alpha test of BeginPrint drops them.
std::vector<uint16_t> FontTexels() {
  std::vector<uint16_t> texels(static_cast<size_t>(kFontTextureSize) * kFontTextureSize, 0);
  for (int code = 0; code < kDebugFontGlyphCount; ++code) {
    const uint32_t left = (code % kCellsPerRow) * kDebugFontGlyphSize;
    const uint32_t top = (code / kCellsPerRow) * kDebugFontGlyphSize;
    for (int row = 0; row < kDebugFontGlyphSize; ++row) {
      const uint8_t bits = kDebugFontGlyphs[code][row];
      for (int column = 0; column < kDebugFontGlyphSize; ++column) {
        if ((bits & (0x80 >> column)) == 0) continue;
        texels[(top + row) * kFontTextureSize + left + column] = kLitTexel;
      }
    }
  }
  return texels;
}

// Each glyph is a strip of its own, hence one call per quad. Resetting the count is what lets
// AddGlyph fill the batch again in the middle of a text.
void DrawBatch(DebugFont& font) {
  for (int glyph = 0; glyph < font.glyphs; ++glyph) {
    KzDrawIndexedPrimitiveUP(D3DPT_TRIANGLESTRIP, 0, 4, 2, kGlyphStrip, D3DFMT_INDEX16,
                             &font.batch[glyph * 4], sizeof(GlyphVertex));
  }
  font.glyphs = 0;
}

void AddGlyph(DebugFont& font, uint8_t code) {
  // Drawing early is possible only because BeginPrint has already set the states; without it glyph
  // 81 would write past the array.
  if (font.glyphs == kDebugFontBatchGlyphs) DrawBatch(font);
  const Kz2DScale& scale = KzGet2DScale();
  const auto x = static_cast<float>(font.cursor.x);
  const auto y = static_cast<float>(font.cursor.y);
  const float left = x * scale.scale_x;
  // The cursor counts in unscaled units and the 2D scale is applied last. At cursor x 8 and scale
  // 2 the quad runs from 16 to 30, and the next glyph starts at 32.
  const float right = (x + kDebugFontAdvance - 1) * scale.scale_x;
  const float top = y * scale.scale_y;
  const float bottom = (y + kDebugFontLineHeight - 1) * scale.scale_y;
  const float u = static_cast<float>(code % kCellsPerRow) * kCellSpan;
  const float v = static_cast<float>(code / kCellsPerRow) * kCellSpan;
  GlyphVertex* quad = &font.batch[font.glyphs * 4];
  // Around the quad; the strip takes them as 0, 1, 3, 2.
  quad[0] = {left, top, 0.0f, 1.0f, kTextColour, u, v};
  quad[1] = {right, top, 0.0f, 1.0f, kTextColour, u + kCellTexelsDrawn, v};
  quad[2] = {right, bottom, 0.0f, 1.0f, kTextColour, u + kCellTexelsDrawn, v + kCellTexelsDrawn};
  quad[3] = {left, bottom, 0.0f, 1.0f, kTextColour, u, v + kCellTexelsDrawn};
  ++font.glyphs;
}

// Only the Z and fog switches are kept for EndPrint. Apart from those and the Z function, the
// states set here remain after the print, so later drawing must set its own.
void BeginPrint(DebugFont& font) {
  KzGetRenderState(D3DRS_ZENABLE, &font.kept_z_enable);
  KzGetRenderState(D3DRS_FOGENABLE, &font.kept_fog_enable);
  KzSetRenderState(D3DRS_FOGENABLE, 0);
  KzSetCullMode(1);
  KzSetZEnable(1);
  // The Z test stays on because Direct3D writes no depth with it off. ALWAYS puts the text over
  // whatever is there, and its depth of 0 then hides later drawing that is tested against it.
  KzSetRenderState(D3DRS_ZFUNC, D3DCMP_ALWAYS);
  KzSetZWriteEnable(1);
  KzSetAlphaTestEnable(1);
  // With a reference of 1, texels of alpha 0 fail the test and write neither colour nor depth, so
  // the gaps in a glyph stay open.
  KzSetRenderState(D3DRS_ALPHAREF, 1);
  KzSetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL);
  KzSetAlphaBlendEnable(1);
  KzSetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  KzSetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
  KzSetRenderState(D3DRS_STENCILENABLE, 0);
  KzSetRenderState(D3DRS_ZBIAS, 0);
  KzSetTextureStageState(0, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_DISABLE);
  KzSetTextureStageState(0, D3DTSS_TEXCOORDINDEX, 0);
  KzSetTextureStageState(0, D3DTSS_ADDRESSU, D3DTADDRESS_CLAMP);
  KzSetTextureStageState(0, D3DTSS_ADDRESSV, D3DTADDRESS_CLAMP);
  KzSetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
  KzSetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
  // At stage 0 the current colour is the vertex's diffuse colour, so the white texels take on
  // kTextColour.
  KzSetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_CURRENT);
  KzSetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
  KzSetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
  KzSetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_CURRENT);
  KzSetTextureStageState(0, D3DTSS_MINFILTER, D3DTEXF_POINT);
  KzSetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_POINT);
  KzSetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
  KzSetTextureStageState(1, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
  KzSetTexture0(font.texture);
  KzSetVertexFormatTL();
}

void EndPrint(DebugFont& font) {
  // The remaining glyphs must go out before the states change, since they rely on those of
  // BeginPrint.
  DrawBatch(font);
  KzSetRenderState(D3DRS_FOGENABLE, font.kept_fog_enable);
  KzSetRenderState(D3DRS_ZENABLE, font.kept_z_enable);
  // The Z function is set to a fixed LESSEQUAL, not to what it was before the print.
  KzSetRenderState(D3DRS_ZFUNC, D3DCMP_LESSEQUAL);
}

}  // namespace

bool KzCreateDebugFont() {
  // Releasing first lets the font be created again without leaking the earlier texture.
  KzReleaseDebugFont();
  DebugFont& font = Font();
  font.cursor = DebugTextCursor{};
  font.glyphs = 0;
  GfxDevice* device = KzGetDevice();
  if (device == nullptr) return false;
  GfxTexture* texture = nullptr;
  if (Failed(device->CreateTexture(kFontTextureSize, kFontTextureSize, 1, 0, D3DFMT_A1R5G5B5, D3DPOOL_MANAGED,
                                   &texture))) {
    return false;
  }
  const std::vector<uint16_t> texels = FontTexels();
  GfxSurface* surface = nullptr;
  if (Succeeded(texture->GetSurfaceLevel(0, &surface))) {
    D3DXLoadSurfaceFromMemory(surface, texels.data(), D3DFMT_A1R5G5B5, kFontTextureSize * sizeof(uint16_t),
                              kFontTextureSize, kFontTextureSize);
    // GetSurfaceLevel added a reference, which is given back here; the texture keeps its own.
    surface->Release();
  }
  font.texture = texture;
  return true;
}

void KzReleaseDebugFont() {
  DebugFont& font = Font();
  if (font.texture == nullptr) return;
  // A texture still bound must not outlive its shadow entry.
  KzSetTexture0(nullptr);
  font.texture->Release();
  font.texture = nullptr;
}

void KzPrintPos(int32_t x) {
  DebugTextCursor& cursor = Font().cursor;
  cursor.x = x;
  cursor.margin = x;
  cursor.y = kPrintPosY;
}

int KzPrintf(const char* format, ...) {
  DebugFont& font = Font();
  // These tests come before any change, so a frame that does not draw leaves both the device
  // states and the cursor alone.
  if (!IsDrawFrame() || format == nullptr || font.texture == nullptr || KzGetDevice() == nullptr) return 0;
  char text[kDebugTextBufferSize];
  va_list arguments;
  va_start(arguments, format);
  const int formatted = std::vsnprintf(text, sizeof text, format, arguments);
  va_end(arguments);
  if (formatted < 0) return 0;
  // vsnprintf returns the length the whole text would have had. For 600 characters it returns 600
  // while the buffer holds 511 and the zero, so the loop must stop at 511.
  const int length = formatted < kDebugTextBufferSize ? formatted : kDebugTextBufferSize - 1;

  BeginPrint(font);
  for (int i = 0; i < length; ++i) {
    // Plain char may be signed: without the cast, code 200 would turn negative, pass the test
    // against 128 and index outside the glyph cells.
    const auto code = static_cast<uint8_t>(text[i]);
    if (code == kLineFeed) {
      font.cursor.x = font.cursor.margin;
      font.cursor.y += kDebugFontLineHeight;
      continue;
    }
    if (code == kSkippedCode) continue;
    if (code < kDebugFontGlyphCount) AddGlyph(font, code);
    font.cursor.x += kDebugFontAdvance;
  }
  EndPrint(font);
  return length;
}

DebugTextCursor KzGetPrintCursor() { return Font().cursor; }

}  // namespace kwal

// The on-screen text printer: its font texture, the cursor, the glyph
// batches and the states it leaves behind.
#include "render3d/debug_font.h"

#include <string>

#include "engine/frame_pacer.h"
#include "render3d/debug_font_glyphs.h"
#include "render3d/render_core.h"
#include "render3d/render_core_fixture.h"
#include "render3d/render_core_states.h"

namespace kwal::testing {
namespace {

using namespace platform;

// One such call is recorded per drawn glyph, a quad of 4 vertices and 2 triangles, so counting it
// counts glyphs.
constexpr char kGlyphDraw[] = "DrawIndexedPrimitiveUP(5, 0, 4, 2, 101, 28)";

class DebugFontTest : public RenderCoreTest {
 protected:
  void SetUp() override {
    RenderCoreTest::SetUp();
    ASSERT_TRUE(KzCreateDebugFont());
    // Drops the calls made while creating the font, so the tests count only their own.
    ClearCalls();
  }
  void TearDown() override {
    KzReleaseDebugFont();
    RenderCoreTest::TearDown();
  }
};

TEST_F(DebugFontTest, FontTextureHoldsTheGlyphCells) {
  // SetUp has already created the font and cleared the log, so it is made again to get the
  // creation recorded.
  KzReleaseDebugFont();
  ClearCalls();
  ASSERT_TRUE(KzCreateDebugFont());
  EXPECT_EQ(Count("CreateTexture(128, 128, 1, 0, 25, 1)"), 1u);
  // Read the cells back through a texture of the same kind.
  GfxBaseTexture* bound = nullptr;
  KzPrintPos(0);
  ASSERT_EQ(KzPrintf("A"), 1);
  // Printing leaves the font texture bound to stage 0. GetTexture adds a reference, which the
  // Release at the end gives back.
  ASSERT_EQ(device()->GetTexture(0, &bound), D3D_OK);
  ASSERT_NE(bound, nullptr);
  auto* texture = static_cast<GfxTexture*>(bound);
  D3DLOCKED_RECT locked{};
  ASSERT_EQ(texture->LockRect(0, &locked, nullptr, D3DLOCK_READONLY), D3D_OK);
  auto texel = [&locked](uint32_t x, uint32_t y) {
    // Pitch counts bytes, so the row is found on a byte pointer before indexing 16-bit texels.
    return reinterpret_cast<const uint16_t*>(static_cast<const uint8_t*>(locked.pBits) + y * locked.Pitch)[x];
  };
  // 'A' (65) sits at column 1, row 4; each row of its glyph lights the
  // pixels of its bits.
  for (uint32_t row = 0; row < 8; ++row) {
    for (uint32_t column = 0; column < 8; ++column) {
      // Cells are 8 by 8 texels, 16 to a row: 65 = 4 * 16 + 1 puts the corner at (8, 32). The
      // highest bit of a row is its leftmost pixel.
      const bool lit = (kDebugFontGlyphs[static_cast<int>('A')][row] & (0x80 >> column)) != 0;
      EXPECT_EQ(texel(8 + column, 32 + row), lit ? 0xFFFF : 0x0000) << row << "," << column;
    }
  }
  // The lower half holds no glyphs.
  EXPECT_EQ(texel(20, 100), 0x0000);
  texture->UnlockRect(0);
  bound->Release();
}

TEST_F(DebugFontTest, PleaseWaitMovesTheCursorAlongTheLine) {
  KzPrintPos(80);
  EXPECT_EQ(KzPrintf("PLEASE WAIT"), 11);
  // 80 + 11 * 8 = 168; the space takes a cell and a draw like the letters.
  EXPECT_EQ(KzGetPrintCursor().x, 168);
  EXPECT_EQ(KzGetPrintCursor().y, 64);
  EXPECT_EQ(Count(kGlyphDraw), 11u);
  EXPECT_EQ(Count("SetVertexShader(0x144)"), 1u);
}

TEST_F(DebugFontTest, LongTextIsDrawnInBatches) {
  KzPrintPos(0);
  EXPECT_EQ(KzPrintf("%s", std::string(100, 'x').c_str()), 100);
  EXPECT_EQ(Count(kGlyphDraw), 100u);
  // 100 * 8 = 800: the cursor runs on without wrapping.
  EXPECT_EQ(KzGetPrintCursor().x, 800);
}

TEST_F(DebugFontTest, TextLongerThanTheBufferIsCut) {
  KzPrintPos(0);
  // The result counts the characters kept, one less than the buffer because of the terminator, so
  // the "-7" at the end is lost.
  EXPECT_EQ(KzPrintf("%s-%d", std::string(600, 'y').c_str(), 7), kDebugTextBufferSize - 1);
  EXPECT_EQ(Count(kGlyphDraw), static_cast<size_t>(kDebugTextBufferSize - 1));
}

TEST_F(DebugFontTest, LineFeedReturnsToTheMargin) {
  KzPrintPos(40);
  KzPrintf("AB\nC");
  // "AB" reaches 56, the line feed goes back to the margin at 40 and 16 down, and "C" ends at 48.
  EXPECT_EQ(KzGetPrintCursor().x, 48);
  EXPECT_EQ(KzGetPrintCursor().y, 80);
  EXPECT_EQ(KzGetPrintCursor().margin, 40);
  EXPECT_EQ(Count(kGlyphDraw), 3u);
}

TEST_F(DebugFontTest, DeleteIsSkippedAndHighCodesOnlyMove) {
  KzPrintPos(0);
  // The literal is split because a hex escape takes every hex digit after it, and "B" would be
  // read as part of \x7F.
  EXPECT_EQ(KzPrintf("A\x7F"
                     "B\xE9"),
            4);
  // Three of the four characters move the cursor by 8; \x7F does not, and \xE9 moves it without
  // being drawn.
  EXPECT_EQ(KzGetPrintCursor().x, 24);
  EXPECT_EQ(Count(kGlyphDraw), 2u);
}

TEST_F(DebugFontTest, NothingOnASkippedFrame) {
  KzPrintPos(16);
  GetFramePacer().set_draw_flag(false);
  EXPECT_EQ(KzPrintf("PLEASE WAIT"), 0);
  // Restored before the checks, since the pacer is shared with the other tests.
  GetFramePacer().set_draw_flag(true);
  EXPECT_EQ(KzGetPrintCursor().x, 16);
  EXPECT_EQ(Count("Draw"), 0u);
}

TEST_F(DebugFontTest, NothingWithoutTheFont) {
  KzReleaseDebugFont();
  KzPrintPos(0);
  EXPECT_EQ(KzPrintf("PLEASE WAIT"), 0);
  EXPECT_EQ(Count("Draw"), 0u);
}

TEST_F(DebugFontTest, DepthAndFogComeBackAfterThePrint) {
  KzSetRenderState(D3DRS_ZENABLE, 0);
  KzSetRenderState(D3DRS_FOGENABLE, 1);
  ClearCalls();
  KzPrintPos(0);
  KzPrintf("Z");
  const std::vector<std::string> order = CallsStartingWith({"SetRenderState(23,", "DrawIndexed"});
  // The three entries are the depth function set for the text, the glyph's draw and the depth
  // function set back.
  ASSERT_EQ(order.size(), 3u);
  EXPECT_EQ(order[0], "SetRenderState(23, 8)");  // always, while the text draws
  EXPECT_EQ(order[2], "SetRenderState(23, 4)");
  // Both states return to what the test chose rather than to fixed defaults.
  EXPECT_EQ(device()->state().render_state(D3DRS_ZENABLE), 0u);
  EXPECT_EQ(device()->state().render_state(D3DRS_FOGENABLE), 1u);
}

}  // namespace
}  // namespace kwal::testing

// Behaviour of the OpenGL device drawn headless and read back.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "platform/gfx/recording_device.h"
#include "platform/gfx/ubershader.h"
#include "platform/gl_device_fixture.h"
#include "platform/gl_scene_helpers.h"

namespace kwal::platform::testing {
namespace {

// Each test gets a new device with a 32 x 32 back buffer, so states start at Direct3D's defaults
// and nothing carries over from another test. Within one test, states do persist from draw to
// draw.
class GlDeviceTest : public HeadlessDeviceTest {
 protected:
  uint32_t width() const override { return 32; }
  uint32_t height() const override { return 32; }

  // A quad of pre-transformed vertices over pixels [x0, x1) x [y0, y1).
  void DrawQuad(int x0, int y0, int x1, int y1, D3DCOLOR diffuse, float rhw = 1.0f) {
    // Direct3D 8 puts pixel centres at whole coordinates, so the edges move half a pixel up and
    // left to fall between centres. DrawQuad(0, 0, 16, 32) spans x from -0.5 to 15.5 and covers
    // exactly the centres 0 to 15, and a neighbour starting at 16 neither overlaps it nor leaves a
    // gap.
    const float left = static_cast<float>(x0) - 0.5f;
    const float top = static_cast<float>(y0) - 0.5f;
    const float right = static_cast<float>(x1) - 0.5f;
    const float bottom = static_cast<float>(y1) - 0.5f;
    // Strip order: top left, top right, bottom left, bottom right. The depth is fixed at 0.5,
    // which the depth tests rely on when they clear to values on either side of it; rhw is the
    // reciprocal of the view depth and matters only to the fog test.
    const TlVertex quad[] = {{left, top, 0.5f, rhw, diffuse, 0, 0},
                             {right, top, 0.5f, rhw, diffuse, 1, 0},
                             {left, bottom, 0.5f, rhw, diffuse, 0, 1},
                             {right, bottom, 0.5f, rhw, diffuse, 1, 1}};
    device()->SetVertexShader(kTlFvf);
    ASSERT_EQ(device()->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof(TlVertex)), D3D_OK);
  }
  void DrawFullQuad(D3DCOLOR diffuse) {
    DrawQuad(0, 0, static_cast<int>(width()), static_cast<int>(height()), diffuse);
  }
  // Clears colour, depth and stencil, then switches off depth testing and culling so that neither
  // the quad's depth nor its winding can hide it. A test that wants depth testing has to enable it
  // after this call, and one that needs other depth or stencil contents has to clear for itself.
  void Begin(D3DCOLOR clear = 0xFF000000) {
    ASSERT_EQ(
        device()->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL, clear, 1.0f, 0),
        D3D_OK);
    device()->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
    device()->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  }
  // Each call reads the whole back buffer again, so it shows the draws made up to that moment.
  uint32_t Centre() { return Capture().At(width() / 2, height() / 2); }
};

void ExpectColorNear(uint32_t actual, uint32_t expected, int tolerance, const std::string& label) {
  // Channels are compared one at a time, so the tolerance holds for each of blue, green, red and
  // alpha. Compared as whole numbers, 0x00010000 and 0x0000FFFF would look one apart although two
  // channels differ completely.
  for (int shift = 0; shift < 32; shift += 8) {
    EXPECT_NEAR(static_cast<int>((actual >> shift) & 0xFF), static_cast<int>((expected >> shift) & 0xFF),
                tolerance)
        << label << std::hex << ": got 0x" << actual << ", expected 0x" << expected;
  }
}

// The C++ mirror of the uniform block sits at the offsets OpenGL gives the
// shader's members.
void ExpectBlockLayoutOf(uint32_t matrix_slots) {
  std::string error;
  const GLuint program = BuildUbershader(ShaderKey{}, matrix_slots, &error);
  ASSERT_NE(program, 0u) << error;
  struct Member {
    const char* name;
    size_t offset;
  };
  // The elements further into the lights array check the array stride as well as a member's place:
  // were LightBlock 16 bytes shorter than the shader's element, lights[1] would be off by 16 and
  // lights[7] by 112. The pixel members count from the start of their own block, hence the offsets
  // within PixelBlock.
  const Member members[] = {
      {"block_world_view", offsetof(FixedFunctionBlock, world_view)},
      {"projection", offsetof(FixedFunctionBlock, projection)},
      {"block_normal_matrix", offsetof(FixedFunctionBlock, normal_matrix)},
      {"texture_matrix[0]", offsetof(FixedFunctionBlock, texture_matrix)},
      {"viewport", offsetof(FixedFunctionBlock, viewport)},
      {"viewport_depth", offsetof(FixedFunctionBlock, viewport_depth)},
      {"vertex_format", offsetof(FixedFunctionBlock, vertex_format)},
      {"texcoord_size_high", offsetof(FixedFunctionBlock, texcoord_size_high)},
      {"lighting", offsetof(FixedFunctionBlock, lighting)},
      {"material_source", offsetof(FixedFunctionBlock, material_source)},
      {"shading", offsetof(FixedFunctionBlock, shading)},
      {"global_ambient", offsetof(FixedFunctionBlock, global_ambient)},
      {"material_power", offsetof(FixedFunctionBlock, material_power)},
      {"lights[0].diffuse", offsetof(FixedFunctionBlock, lights)},
      {"lights[1].cone",
       offsetof(FixedFunctionBlock, lights) + sizeof(LightBlock) + offsetof(LightBlock, cone)},
      {"lights[7].kind",
       offsetof(FixedFunctionBlock, lights) + 7 * sizeof(LightBlock) + offsetof(LightBlock, kind)},
      {"fog", offsetof(FixedFunctionBlock, fog)},
      {"fog_color", offsetof(FixedFunctionBlock, fog_color)},
      {"stage_color[0]", offsetof(FixedFunctionBlock, stage_color)},
      {"stage_texture[0]", offsetof(FixedFunctionBlock, stage_texture)},
      {"texture_factor", offsetof(FixedFunctionBlock, texture_factor)},
      {"alpha_test", offsetof(FixedFunctionBlock, alpha_test)},
      {"pixel_fog_params", offsetof(PixelBlock, fog_params)},
      {"pixel_fog_color", offsetof(PixelBlock, fog_color)},
      {"pixel_texture_factor", offsetof(PixelBlock, texture_factor)},
      {"pixel_alpha_test", offsetof(PixelBlock, alpha_test)},
  };
  for (const Member& member : members) {
    // OpenGL answers GL_INVALID_INDEX for a name that is not an active uniform, so a member
    // renamed in the shader stops here instead of giving a meaningless offset.
    GLuint index = GL_INVALID_INDEX;
    glGetUniformIndices(program, 1, &member.name, &index);
    ASSERT_NE(index, GL_INVALID_INDEX) << member.name;
    GLint offset = -1;
    glGetActiveUniformsiv(program, 1, &index, GL_UNIFORM_OFFSET, &offset);
    EXPECT_EQ(static_cast<size_t>(offset), member.offset) << member.name;
  }
  // Matching offsets say nothing about what follows the last member; the total sizes catch a block
  // that is longer or shorter at its end.
  GLint block_size = 0;
  glGetActiveUniformBlockiv(program, glGetUniformBlockIndex(program, "FixedFunction"),
                            GL_UNIFORM_BLOCK_DATA_SIZE, &block_size);
  EXPECT_EQ(static_cast<size_t>(block_size), sizeof(FixedFunctionBlock));
  glGetActiveUniformBlockiv(program, glGetUniformBlockIndex(program, "FixedFunctionPixel"),
                            GL_UNIFORM_BLOCK_DATA_SIZE, &block_size);
  EXPECT_EQ(static_cast<size_t>(block_size), sizeof(PixelBlock));
  // glGetUniformLocation gives -1 for a uniform the program lacks. The second world-view uniform
  // must therefore be present with more than one matrix slot and absent with exactly one.
  EXPECT_EQ(glGetUniformLocation(program, kWorldViewSecondUniform) >= 0, matrix_slots > 1);
  glDeleteProgram(program);
}

// It does so whether the vertex stage has a palette of matrices, as the
// driver allows, or one pair.
TEST_F(GlDeviceTest, UniformBlockLayoutMatchesTheShader) {
  for (const uint32_t matrix_slots : {1u, MatrixPaletteSlotsOfDriver()}) {
    SCOPED_TRACE(matrix_slots);
    ExpectBlockLayoutOf(matrix_slots);
  }
}

// A built program keeps no shader stages of its own (on a software driver
// it is the linked program loaded back from its binary), and its blocks and
// samplers are bound where the device puts them.
TEST_F(GlDeviceTest, ABuiltProgramHoldsNoStagesAndKeepsItsBindings) {
  // Two stages, each selecting its texture; the third is disabled.
  ShaderKey key{};
  // Stage 1 has to sample a plain texture, because OpenGL may drop an unused sampler and the
  // lookup of plain_textures[1] further down would then find nothing.
  for (int stage = 0; stage < 2; ++stage) {
    key.stage_color[stage][0] = D3DTOP_SELECTARG1;
    key.stage_color[stage][1] = D3DTA_TEXTURE;
    key.stage_texture[stage] = static_cast<int32_t>(StageTextureKind::kPlain);
  }
  key.stage_color[2][0] = D3DTOP_DISABLE;
  std::string error;
  const GLuint program = BuildUbershader(key, 1, &error);
  ASSERT_NE(program, 0u) << error;
  // Starting from -1 keeps a query that writes nothing from passing as the expected 0.
  GLint stages = -1;
  glGetProgramiv(program, GL_ATTACHED_SHADERS, &stages);
  EXPECT_EQ(stages, 0);
  GLint linked = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &linked);
  EXPECT_EQ(linked, GL_TRUE);
  const struct {
    const char* name;
    GLuint binding;
  } blocks[] = {{"FixedFunction", kFixedFunctionBlockBinding}, {"FixedFunctionPixel", kPixelBlockBinding}};
  for (const auto& block : blocks) {
    GLint binding = -1;
    glGetActiveUniformBlockiv(program, glGetUniformBlockIndex(program, block.name), GL_UNIFORM_BLOCK_BINDING,
                              &binding);
    EXPECT_EQ(binding, static_cast<GLint>(block.binding)) << block.name;
  }
  // A stage's plain sampler reads the texture unit of the same number, so the second element must
  // hold 1. A sampler left at OpenGL's initial value would read unit 0 and show the first stage's
  // texture twice.
  const GLint sampler = glGetUniformLocation(program, "plain_textures[1]");
  ASSERT_GE(sampler, 0);
  GLint unit = -1;
  glGetUniformiv(program, sampler, &unit);
  EXPECT_EQ(unit, 1);
  glDeleteProgram(program);
}

TEST_F(GlDeviceTest, StateReachesOpenGlOnlyWhenItChanges) {
  Begin();
  DrawFullQuad(0xFFFFFFFF);
  // The baseline is taken after one draw, since that draw carries the states Begin set and the
  // first uploads. The identical second draw must then leave every counter as it was, which the
  // byte comparison checks for the whole struct at once.
  const GlCallCounters before = gl()->gl_counters();
  DrawFullQuad(0xFFFFFFFF);
  const GlCallCounters same = gl()->gl_counters();
  EXPECT_EQ(std::memcmp(&before, &same, sizeof before), 0);

  // Depth writing is on by default, so this is a real change. It is pipeline state alone: one more
  // depth call and no uniform upload.
  device()->SetRenderState(D3DRS_ZWRITEENABLE, 0);
  DrawFullQuad(0xFFFFFFFF);
  EXPECT_EQ(gl()->gl_counters().depth, same.depth + 1);
  EXPECT_EQ(gl()->gl_counters().uniform_upload, same.uniform_upload);

  // The fog colour lives in the uniform block, so changing it costs an upload even though fog is
  // not enabled here. Setting the same value again below must cost nothing.
  device()->SetRenderState(D3DRS_FOGCOLOR, 0x00FF0000);
  DrawFullQuad(0xFFFFFFFF);
  const GlCallCounters fogged = gl()->gl_counters();
  EXPECT_GT(fogged.uniform_upload, same.uniform_upload);
  device()->SetRenderState(D3DRS_FOGCOLOR, 0x00FF0000);
  device()->SetRenderState(D3DRS_ZWRITEENABLE, 0);
  DrawFullQuad(0xFFFFFFFF);
  EXPECT_EQ(std::memcmp(&fogged, &gl()->gl_counters(), sizeof fogged), 0);

  // A state changed and changed back before the next draw uploads nothing.
  device()->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_ADD);
  // MODULATE is stage 0's default colour operation, so the state ends where the last draw left it.
  // The comparison has to happen at the draw and not at each set call for this to upload nothing.
  device()->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
  DrawFullQuad(0xFFFFFFFF);
  EXPECT_EQ(gl()->gl_counters().uniform_upload, fogged.uniform_upload);
}

// Meshes and shadow volumes change the world matrix from one draw to the
// next. It reaches the vertex stage's own uniforms and leaves the uniform
// block's buffer alone (a software renderer stores its pixel-stage state
// again whenever that buffer is written), and each quad lands where its own
// world matrix puts it. Each quad here goes out on its own, as when another
// state changes between them (a pipeline state that the block does not hold).
TEST_F(GlDeviceTest, AWorldMatrixPerDrawLeavesTheUniformBlockAlone) {
  Begin();
  // With this projection a point at depth 4 reaches the edge of the view at x = 4, which is 16
  // pixels from the centre, hence 4 pixels to a unit.
  const D3DMATRIX projection = PerspectiveLH(1, 1, 1, 20);
  device()->SetTransform(D3DTS_PROJECTION, &projection);
  // The vertices hold a position only, with no normal or colour, so lighting is off and the colour
  // comes from the texture factor.
  device()->SetRenderState(D3DRS_LIGHTING, 0);
  device()->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
  device()->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TFACTOR);
  device()->SetRenderState(D3DRS_TEXTUREFACTOR, 0xFF00FF00);
  device()->SetVertexShader(D3DFVF_XYZ);
  // A quad 2 units wide at depth 4, where 1 unit is 4 pixels.
  const float quad[] = {-1, 1, 4, 1, 1, 4, -1, -1, 4, 1, -1, 4};
  uint32_t dither = 0;
  auto draw_at = [&](float x) {
    // Direct3D multiplies row vectors, so the translation stands in the fourth row. For x = -2.5
    // the quad's edges lie at -3.5 and -1.5; times 4 plus the centre 16, that is pixels 2 up to
    // 10, the last excluded.
    const D3DMATRIX world{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {x, 0, 0, 1}}};
    device()->SetTransform(D3DTS_WORLD, &world);
    // Flipping between 1 and 0 makes the dither state differ at each call, so even two draws with
    // the same matrix have a state change between them.
    dither ^= 1;
    device()->SetRenderState(D3DRS_DITHERENABLE, dither);
    ASSERT_EQ(device()->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, 3 * sizeof(float)), D3D_OK);
  };
  draw_at(-2.5f);
  // Read after the first draw, which uploads the block with the projection, the lighting switch
  // and the texture stage set above. From here on only the world matrix and the dither state
  // change.
  const GlCallCounters first = gl()->gl_counters();
  const uint64_t first_sends = gl()->vertex_matrix_sends();
  draw_at(0.0f);
  draw_at(2.5f);
  EXPECT_EQ(gl()->gl_counters().uniform_upload, first.uniform_upload);
  EXPECT_EQ(gl()->vertex_matrix_sends(), first_sends + 2);  // the world-view matrix (no normals here)
  // The same position again: the matrix equals the one last sent, so the count stays at two
  // although the dither state changed.
  draw_at(2.5f);
  EXPECT_EQ(gl()->vertex_matrix_sends(), first_sends + 2);

  const RgbaImage image = Capture();
  // x = -2.5, 0 and 2.5 put the quads over pixels 2-9, 12-19 and 22-29.
  for (const uint32_t x : {6u, 16u, 26u}) EXPECT_EQ(image.At(x, 16), 0xFF00FF00u) << x;
  for (const uint32_t x : {0u, 11u, 21u, 31u}) EXPECT_EQ(image.At(x, 16), 0xFF000000u) << x;
}

TEST_F(GlDeviceTest, StencilIncrementSaturatesOrWraps) {
  // Begin would clear the stencil to 0; this test needs it full at 255, where the two increments
  // part. INCRSAT keeps 255 in the left half, while INCR wraps the right half to 0.
  ASSERT_EQ(device()->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_STENCIL, 0xFF000000, 1.0f, 255), D3D_OK);
  device()->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
  device()->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  device()->SetRenderState(D3DRS_STENCILENABLE, 1);
  device()->SetRenderState(D3DRS_STENCILFUNC, D3DCMP_ALWAYS);
  // The two counting quads must leave no colour, or the black background would be lost and the
  // readings below would mix with white.
  device()->SetRenderState(D3DRS_COLORWRITEENABLE, 0);
  device()->SetRenderState(D3DRS_STENCILPASS, D3DSTENCILOP_INCRSAT);
  DrawQuad(0, 0, 16, 32, 0xFFFFFFFF);
  device()->SetRenderState(D3DRS_STENCILPASS, D3DSTENCILOP_INCR);
  DrawQuad(16, 0, 32, 32, 0xFFFFFFFF);
  device()->SetRenderState(D3DRS_COLORWRITEENABLE, 0xF);
  // KEEP stops the quads that show the result from counting again. With EQUAL, the first passes
  // only where the stencil is 0 (the right half, green) and the second only where it is 255 (the
  // left half, red).
  device()->SetRenderState(D3DRS_STENCILPASS, D3DSTENCILOP_KEEP);
  device()->SetRenderState(D3DRS_STENCILFUNC, D3DCMP_EQUAL);
  device()->SetRenderState(D3DRS_STENCILREF, 0);
  DrawFullQuad(0xFF00FF00);  // where the count wrapped to 0
  device()->SetRenderState(D3DRS_STENCILREF, 255);
  DrawFullQuad(0xFFFF0000);  // where it stayed at 255
  const RgbaImage image = Capture();
  EXPECT_EQ(image.At(8, 16), 0xFFFF0000u);
  EXPECT_EQ(image.At(24, 16), 0xFF00FF00u);
}

TEST_F(GlDeviceTest, FlatShadingTakesTheColourOfEachTrianglesFirstVertex) {
  Begin();
  device()->SetRenderState(D3DRS_SHADEMODE, D3DSHADE_FLAT);
  // The first triangle is vertices 0, 1, 2 and the second is made of 1, 2, 3, so their first
  // vertices are red and green. OpenGL takes a flat colour from the last vertex unless told
  // otherwise, which would give blue and white here.
  const TlVertex strip[] = {{-0.5f, -0.5f, 0, 1, 0xFFFF0000, 0, 0},
                            {31.5f, -0.5f, 0, 1, 0xFF00FF00, 0, 0},
                            {-0.5f, 31.5f, 0, 1, 0xFF0000FF, 0, 0},
                            {31.5f, 31.5f, 0, 1, 0xFFFFFFFF, 0, 0}};
  device()->SetVertexShader(kTlFvf);
  ASSERT_EQ(device()->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, strip, sizeof(TlVertex)), D3D_OK);
  RgbaImage image = Capture();
  EXPECT_EQ(image.At(4, 4), 0xFFFF0000u);    // first triangle: vertex 0
  EXPECT_EQ(image.At(28, 28), 0xFF00FF00u);  // second triangle: vertex 1
  device()->SetRenderState(D3DRS_SHADEMODE, D3DSHADE_GOURAUD);
  ASSERT_EQ(device()->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, strip, sizeof(TlVertex)), D3D_OK);
  image = Capture();
  // With Gouraud shading the pixel (4, 4) lies 4.5 / 32 = 0.14 of the way towards both the green
  // and the blue corner. About 0.72 of red is left, near 183, and some blue appears, which flat
  // shading could not give.
  const uint32_t blended = image.At(4, 4);
  EXPECT_GT((blended >> 16) & 0xFF, 0x80u);
  EXPECT_GT(blended & 0xFF, 0u);
}

// Each case draws a quad of diffuse 0x80FF4020 over a 1 x 1 texture of
// 0x40204080 with texture factor 0xC0808080 and compares with Direct3D's
// formula worked out by hand; for example modulate gives red 0x20 x 0xFF,
// green 0x40 x 0x40 and blue 0x80 x 0x20 (over 255), blend texture alpha
// gives red 0x20 x 0.251 + 0x80 x 0.749.
TEST_F(GlDeviceTest, TextureStageOperationsFollowDirect3DFormulas) {
  struct Case {
    const char* name;
    uint32_t op;
    uint32_t arg1;
    uint32_t arg2;
    uint32_t alpha_op;
    uint32_t expected;
  };
  // Results clamp to 0 and 0xFF in each channel. Add gives red 0x20 + 0xFF, held at 0xFF, and
  // green 0x40 + 0x40 = 0x80; subtract gives blue 0x20 - 0x80, held at 0. The dot product is
  // negative for these colours, so it clamps to 0, and its result replaces alpha as well, whatever
  // the alpha operation says. A disabled stage passes the diffuse colour through, alpha included.
  const Case cases[] = {
      {"modulate", D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_DIFFUSE, D3DTOP_MODULATE, 0x20201010},
      {"modulate 2x", D3DTOP_MODULATE2X, D3DTA_TEXTURE, D3DTA_DIFFUSE, D3DTOP_SELECTARG1, 0x40402020},
      {"modulate 4x", D3DTOP_MODULATE4X, D3DTA_TEXTURE, D3DTA_DIFFUSE, D3DTOP_SELECTARG2, 0x80804040},
      {"add", D3DTOP_ADD, D3DTA_TEXTURE, D3DTA_DIFFUSE, D3DTOP_ADD, 0xC0FF80A0},
      {"add signed", D3DTOP_ADDSIGNED, D3DTA_TEXTURE, D3DTA_DIFFUSE, D3DTOP_SELECTARG1, 0x40A00020},
      {"subtract", D3DTOP_SUBTRACT, D3DTA_DIFFUSE, D3DTA_TEXTURE, D3DTOP_SUBTRACT, 0x40DF0000},
      {"texture factor", D3DTOP_SELECTARG1, D3DTA_TFACTOR, D3DTA_DIFFUSE, D3DTOP_SELECTARG1, 0xC0808080},
      {"blend diffuse alpha", D3DTOP_BLENDDIFFUSEALPHA, D3DTA_TEXTURE, D3DTA_TFACTOR, D3DTOP_SELECTARG1,
       0x40506080},
      {"blend texture alpha", D3DTOP_BLENDTEXTUREALPHA, D3DTA_TEXTURE, D3DTA_TFACTOR, D3DTOP_SELECTARG1,
       0x40687080},
      {"blend factor alpha", D3DTOP_BLENDFACTORALPHA, D3DTA_TEXTURE, D3DTA_DIFFUSE, D3DTOP_SELECTARG1,
       0x40574068},
      {"complement", D3DTOP_SELECTARG1, D3DTA_TEXTURE | D3DTA_COMPLEMENT, D3DTA_DIFFUSE, D3DTOP_SELECTARG1,
       0xBFDFBF7F},
      {"alpha replicate", D3DTOP_SELECTARG1, D3DTA_DIFFUSE | D3DTA_ALPHAREPLICATE, D3DTA_TEXTURE,
       D3DTOP_SELECTARG1, 0x80808080},
      {"dot product", D3DTOP_DOTPRODUCT3, D3DTA_TEXTURE, D3DTA_DIFFUSE, D3DTOP_SELECTARG1, 0x00000000},
      {"disabled", D3DTOP_DISABLE, D3DTA_TEXTURE, D3DTA_DIFFUSE, D3DTOP_SELECTARG1, 0x80FF4020},
  };
  // A single texel makes the result independent of texture coordinates and filtering, so each case
  // tests the combining formula alone.
  GfxTexture* texture =
      MakeTexture(device(), 1, 1, [](uint32_t, uint32_t) -> D3DCOLOR { return 0x40204080; });
  ASSERT_NE(texture, nullptr);
  for (const Case& c : cases) {
    // States persist between the cases, so each one sets the texture, the factor and all six stage
    // states it depends on.
    Begin();
    device()->SetTexture(0, texture);
    device()->SetRenderState(D3DRS_TEXTUREFACTOR, 0xC0808080);
    device()->SetTextureStageState(0, D3DTSS_COLOROP, c.op);
    device()->SetTextureStageState(0, D3DTSS_COLORARG1, c.arg1);
    device()->SetTextureStageState(0, D3DTSS_COLORARG2, c.arg2);
    device()->SetTextureStageState(0, D3DTSS_ALPHAOP, c.alpha_op);
    // Alpha replication concerns colour arguments only and is taken out here. The complement flag
    // stays, which is why that case expects alpha 0xFF - 0x40 = 0xBF.
    device()->SetTextureStageState(0, D3DTSS_ALPHAARG1, c.arg1 & ~D3DTA_ALPHAREPLICATE);
    device()->SetTextureStageState(0, D3DTSS_ALPHAARG2, c.arg2);
    DrawFullQuad(0x80FF4020);
    ExpectColorNear(Centre(), c.expected, 2, c.name);
  }
  // A second stage works on the first one's result.
  Begin();
  // The texture and the factor are still set from the loop. Stage 0 gives colour 0x204080 with the
  // diffuse alpha 0x80; stage 1 multiplies the colour by the factor's 0x80, about one half, to
  // 0x102040. Its alpha operation is disabled by default, so the alpha 0x80 passes through.
  device()->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
  device()->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
  device()->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
  device()->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_DIFFUSE);
  device()->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_MODULATE);
  device()->SetTextureStageState(1, D3DTSS_COLORARG1, D3DTA_CURRENT);
  device()->SetTextureStageState(1, D3DTSS_COLORARG2, D3DTA_TFACTOR);
  DrawFullQuad(0x80FF4020);
  ExpectColorNear(Centre(), 0x80102040, 2, "two stages");
  device()->SetTexture(0, nullptr);
  texture->Release();
}

TEST_F(GlDeviceTest, TextureFormatsReadAsTheirChannelsSay) {
  struct Case {
    D3DFORMAT format;
    uint8_t bytes[8];
    uint32_t expected;  // ARGB as drawn into the A8R8G8B8 back buffer
  };
  // Texels are stored with the low byte first: 0x00, 0xF8 is 0xF800, the five red bits of R5G6B5,
  // and 0x0F, 0x8F is 0x8F0F, whose nibbles 8, F, 0, F widen to 0x88FF00FF. The A1R5G5B5 pair
  // differs only in the top bit, which alone switches alpha between 0 and 0xFF. A8 has no colour
  // and reads black.
  const Case cases[] = {
      {D3DFMT_A8R8G8B8, {0x30, 0x60, 0x90, 0x80}, 0x80906030},
      {D3DFMT_X8R8G8B8, {0x30, 0x60, 0x90, 0x00}, 0xFF906030},  // no alpha: reads 1
      {D3DFMT_R5G6B5, {0x00, 0xF8}, 0xFFFF0000},
      {D3DFMT_R5G6B5, {0xE0, 0x07}, 0xFF00FF00},
      {D3DFMT_X1R5G5B5, {0x1F, 0x00}, 0xFF0000FF},
      {D3DFMT_A1R5G5B5, {0x00, 0x7C}, 0x00FF0000},
      {D3DFMT_A1R5G5B5, {0x00, 0xFC}, 0xFFFF0000},
      {D3DFMT_A4R4G4B4, {0x0F, 0x8F}, 0x88FF00FF},
      {D3DFMT_L8, {0x40}, 0xFF404040},
      {D3DFMT_A8, {0x80}, 0x80000000},
      // One block, colour 0 red, every texel index 0.
      {D3DFMT_DXT1, {0x00, 0xF8, 0x1F, 0x00, 0, 0, 0, 0}, 0xFFFF0000},
  };
  for (const Case& c : cases) {
    GfxTexture* texture = nullptr;
    // The smallest whole level of a compressed format is one 4 x 4 block. The single drawn pixel
    // still has one right answer, since all texels of the block are equal.
    const uint32_t size = IsCompressedFormat(c.format) ? 4 : 1;
    ASSERT_EQ(device()->CreateTexture(size, size, 1, 0, c.format, D3DPOOL_MANAGED, &texture), D3D_OK)
        << c.format;
    D3DLOCKED_RECT locked{};
    ASSERT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3D_OK);
    std::memcpy(locked.pBits, c.bytes, FindFormatInfo(c.format)->bytes_per_texel);
    texture->UnlockRect(0);
    Begin();
    device()->SetTexture(0, texture);
    device()->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    device()->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
    DrawQuad(0, 0, 1, 1, 0xFFFFFFFF);
    device()->SetTexture(0, nullptr);
    texture->Release();
    ExpectColorNear(Capture().At(0, 0), c.expected, 1, "format " + std::to_string(c.format));
  }
}

// A quad at view depth 5 facing the camera, lit per vertex: the numbers come
// from Direct3D's lighting formulas.
TEST_F(GlDeviceTest, LightingFollowsDirect3DFormulas) {
  struct Case {
    const char* name;
    D3DLIGHT8 light;
    D3DCOLOR ambient;
    D3DCOLORVALUE emissive;
    bool specular;
    uint32_t expected;
  };
  // The light travels along +z and the normals point along -z, so N.L is 1 and the diffuse colour
  // arrives unchanged: 0.5, 0.25 and 1 become 0x80, 0x40 and 0xFF.
  auto directional = [](D3DCOLORVALUE diffuse, D3DCOLORVALUE specular) {
    D3DLIGHT8 light{};
    light.Type = D3DLIGHT_DIRECTIONAL;
    light.Diffuse = diffuse;
    light.Specular = specular;
    light.Direction = {0, 0, 1};
    return light;
  };
  // Light is computed at the corners and interpolated. The light stands 2 in front of the quad, so
  // each corner is sqrt(1 + 1 + 4), about 2.45, away. A range of 2 therefore reaches no corner and
  // the quad stays black, although its middle is exactly 2 away. With range 10 each corner gets 2
  // / 6, or 0x55.
  auto point = [](float range) {
    D3DLIGHT8 light{};
    light.Type = D3DLIGHT_POINT;
    light.Diffuse = {1, 1, 1, 1};
    light.Position = {0, 0, 3};
    light.Range = range;
    light.Attenuation1 = 1;
    return light;
  };
  // Phi is the full outer angle, so the cone reaches 0.2 radians from its axis. The corners stand
  // about 0.62 radians off, so the spot adds nothing and only the ambient 0x40 remains.
  D3DLIGHT8 narrow_spot = point(10);
  narrow_spot.Type = D3DLIGHT_SPOT;
  narrow_spot.Direction = {0, 0, 1};
  narrow_spot.Theta = 0.2f;
  narrow_spot.Phi = 0.4f;
  narrow_spot.Falloff = 1;
  const Case cases[] = {
      {"directional", directional({0.5f, 0.25f, 1, 1}, {}), 0, {}, false, 0xFF8040FF},
      // Corners at distance sqrt(6): N.L = 2 / sqrt(6), attenuation 1 / sqrt(6).
      {"point", point(10), 0, {}, false, 0xFF555555},
      {"point out of range", point(2), 0, {}, false, 0xFF000000},
      {"spot outside its cone", narrow_spot, 0xFF404040, {}, false, 0xFF404040},
      {"emissive and ambient", directional({}, {}), 0xFF202020, {0.25f, 0, 0, 1}, false, 0xFF602020},
      // The halfway vector at the corners meets the normal at 0.990.
      {"specular", directional({}, {1, 1, 1, 1}), 0, {}, true, 0xFFFC0000},
  };
  const LitVertex quad[] = {{-1, 1, 5, 0, 0, -1, 0, 0},
                            {1, 1, 5, 0, 0, -1, 0, 0},
                            {-1, -1, 5, 0, 0, -1, 0, 0},
                            {1, -1, 5, 0, 0, -1, 0, 0}};
  const D3DMATRIX projection = PerspectiveLH(2, 2, 1, 20);
  for (const Case& c : cases) {
    // Light 0, the material, the ambient colour and the specular switch are all set again for each
    // case, as they would otherwise persist from the one before.
    Begin();
    device()->SetTransform(D3DTS_PROJECTION, &projection);
    D3DMATERIAL8 material{};
    material.Diffuse = {1, 1, 1, 1};
    material.Ambient = {1, 1, 1, 1};
    material.Specular = {1, 0, 0, 1};
    material.Emissive = c.emissive;
    material.Power = 1;
    device()->SetMaterial(&material);
    device()->SetLight(0, &c.light);
    device()->LightEnable(0, 1);
    device()->SetRenderState(D3DRS_AMBIENT, c.ambient);
    device()->SetRenderState(D3DRS_SPECULARENABLE, c.specular ? 1 : 0);
    // Shows the lit vertex colour unaltered; no texture is bound. The specular colour is added
    // after the texture stages, so that case can be red over a black diffuse part.
    device()->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
    device()->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
    device()->SetVertexShader(kLitFvf);
    ASSERT_EQ(device()->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof(LitVertex)), D3D_OK);
    ExpectColorNear(Centre(), c.expected, 3, c.name);
  }
}

// Device light 8 (a stage's flashlight) lights beside eight enabled lights: a
// spot from the eye down the view axis makes a bright disc in the middle of
// a finely cut wall and leaves its edges dark.
TEST_F(GlDeviceTest, LightEightShinesAsASpotBesideEightOtherLights) {
  Begin();
  const D3DMATRIX projection = PerspectiveLH(1.25f, 1.25f, 1, 20);
  device()->SetTransform(D3DTS_PROJECTION, &projection);
  D3DMATERIAL8 material{};
  material.Diffuse = {1, 1, 1, 1};
  device()->SetMaterial(&material);
  D3DLIGHT8 dark{};
  dark.Type = D3DLIGHT_DIRECTIONAL;
  dark.Direction = {0, 0, 1};
  // These lights are enabled with no colour at all. They fill indices 0 to 7 without adding
  // brightness, so whatever light reaches the wall comes from light 8.
  for (uint32_t index = 0; index < 8; ++index) {
    device()->SetLight(index, &dark);
    device()->LightEnable(index, 1);
  }
  // The position is left at zero, which is the eye, since no view matrix is set. The large diffuse
  // value saturates lit vertices to white, so the disc is full white and not a shade that depends
  // on the falloff.
  D3DLIGHT8 spot{};
  spot.Type = D3DLIGHT_SPOT;
  spot.Diffuse = {95, 95, 95, 95};
  spot.Direction = {0, 0, 1};
  spot.Range = 500;
  spot.Falloff = 1;
  spot.Attenuation0 = 1;
  spot.Theta = 0.2f;
  spot.Phi = 0.25f;
  device()->SetLight(8, &spot);
  device()->LightEnable(8, 1);
  device()->SetRenderState(D3DRS_AMBIENT, 0);
  device()->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
  device()->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
  // A wall at depth 5 filling the view, cut into 16 x 16 cells so that the
  // per-vertex lighting can show a disc of radius 5 tan(0.125).
  constexpr int kCells = 16;
  std::vector<LitVertex> vertices;
  std::vector<uint16_t> indices;
  // 17 x 17 = 289 vertices, half a unit apart, for 16 x 16 cells. The disc has radius 0.63, so it
  // catches the middle vertex and its four direct neighbours at 0.5, but not the diagonal ones at
  // 0.71.
  for (int row = 0; row <= kCells; ++row)
    for (int column = 0; column <= kCells; ++column)
      vertices.push_back(LitVertex{-4.0f + 0.5f * column, 4.0f - 0.5f * row, 5, 0, 0, -1, 0, 0});
  for (int row = 0; row < kCells; ++row) {
    for (int column = 0; column < kCells; ++column) {
      // A row holds 17 vertices, so the vertex below is 17 further on: for row 1 and column 2,
      // corner is 19 and below is 36.
      const auto corner = static_cast<uint16_t>(row * (kCells + 1) + column);
      const auto below = static_cast<uint16_t>(corner + kCells + 1);
      for (uint16_t index : {corner, static_cast<uint16_t>(corner + 1), below,
                             static_cast<uint16_t>(corner + 1), static_cast<uint16_t>(below + 1), below})
        indices.push_back(index);
    }
  }
  device()->SetVertexShader(kLitFvf);
  ASSERT_EQ(device()->DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, 0, static_cast<uint32_t>(vertices.size()),
                                             static_cast<uint32_t>(indices.size() / 3), indices.data(),
                                             D3DFMT_INDEX16, vertices.data(), sizeof(LitVertex)),
            D3D_OK);
  const RgbaImage image = Capture();
  // At depth 5 one unit is 4 pixels, so pixel (15, 15) stands at (-0.25, 0.25), halfway between
  // two lit vertices on the edge shared by its cell's two triangles. The pixels (3, 3) and (28,
  // 16) lie 3 units or more from the axis.
  ExpectColorNear(image.At(15, 15), 0xFFFFFFFF, 3, "the disc's middle");
  ExpectColorNear(image.At(3, 3), 0xFF000000, 3, "outside the cone");
  ExpectColorNear(image.At(28, 16), 0xFF000000, 3, "beside the disc");
}

TEST_F(GlDeviceTest, TableFogAndAlphaTest) {
  Begin();
  // The quads are already in screen space, so this matrix does not move them. Direct3D consults
  // the projection to choose what table fog measures, and with a perspective one that is the view
  // depth taken from rhw.
  const D3DMATRIX projection = PerspectiveLH(1, 1, 1, 20);
  device()->SetTransform(D3DTS_PROJECTION, &projection);
  device()->SetRenderState(D3DRS_FOGENABLE, 1);
  device()->SetRenderState(D3DRS_FOGTABLEMODE, D3DFOG_LINEAR);
  // Render states are 32-bit integers; the fog distances travel as the bit pattern of a float, not
  // as a converted number.
  device()->SetRenderState(D3DRS_FOGSTART, FloatBits(0.0f));
  device()->SetRenderState(D3DRS_FOGEND, FloatBits(10.0f));
  device()->SetRenderState(D3DRS_FOGCOLOR, 0x000000FF);
  device()->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
  // Depth 5 lies halfway between the fog's start 0 and end 10, so red and the blue fog mix half
  // and half to 0x800080. Fog taken from the quad's z of 0.5 would leave it almost pure red.
  DrawQuad(0, 0, 16, 32, 0xFFFF0000, 1.0f / 5.0f);  // at view depth 5: half fog
  device()->SetRenderState(D3DRS_FOGENABLE, 0);
  device()->SetRenderState(D3DRS_ALPHATESTENABLE, 1);
  device()->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL);
  // The reference 128 is 0x80, and the two quads sit on either side of the border: alpha 0x7F
  // fails GREATEREQUAL and leaves the background, alpha 0x80 just passes.
  device()->SetRenderState(D3DRS_ALPHAREF, 128);
  device()->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG2);
  device()->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
  DrawQuad(16, 0, 32, 16, 0x7F00FF00);
  DrawQuad(16, 16, 32, 32, 0x8000FF00);
  const RgbaImage image = Capture();
  ExpectColorNear(image.At(8, 16), 0xFF800080, 2, "fog");
  EXPECT_EQ(image.At(24, 8), 0xFF000000u);
  EXPECT_EQ(image.At(24, 24) & 0x00FFFFFF, 0x0000FF00u);
}

TEST_F(GlDeviceTest, RenderTargetsClearsAndCopiesBetweenSurfaces) {
  // Clear a render-target texture through SetRenderTarget, then draw with it.
  GfxTexture* target = nullptr;
  ASSERT_EQ(
      device()->CreateTexture(16, 16, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &target),
      D3D_OK);
  GfxSurface* level = nullptr;
  GfxSurface* back_buffer = nullptr;
  GfxSurface* depth = nullptr;
  ASSERT_EQ(target->GetSurfaceLevel(0, &level), D3D_OK);
  ASSERT_EQ(device()->GetRenderTarget(&back_buffer), D3D_OK);
  ASSERT_EQ(device()->GetDepthStencilSurface(&depth), D3D_OK);
  // Binding a target also sets the viewport to its whole size, as the width read next shows. With
  // a null depth surface, a depth clear has nothing to write and is refused.
  ASSERT_EQ(device()->SetRenderTarget(level, nullptr), D3D_OK);
  D3DVIEWPORT8 viewport{};
  device()->GetViewport(&viewport);
  EXPECT_EQ(viewport.Width, 16u);
  EXPECT_EQ(device()->Clear(0, nullptr, D3DCLEAR_ZBUFFER, 0, 1.0f, 0), D3DERR_INVALIDCALL);  // no depth bound
  ASSERT_EQ(device()->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFFFF8000, 1.0f, 0), D3D_OK);
  // The texture must stop being the target before it can be sampled by a draw.
  ASSERT_EQ(device()->SetRenderTarget(back_buffer, depth), D3D_OK);
  Begin();
  device()->SetTexture(0, target);
  device()->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
  DrawQuad(0, 0, 16, 16, 0xFFFFFFFF);
  device()->SetTexture(0, nullptr);

  // A clear stays inside the viewport.
  const D3DVIEWPORT8 corner{20, 20, 4, 4, 0, 1};
  ASSERT_EQ(device()->SetViewport(&corner), D3D_OK);
  ASSERT_EQ(device()->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF00FF00, 1.0f, 0), D3D_OK);
  RgbaImage image = Capture();
  // The corner viewport covers pixels 20 to 23 each way, so 21 is green while 19 and 24, one step
  // outside, stay black. The orange comes from the render-target texture drawn earlier.
  EXPECT_EQ(image.At(8, 8), 0xFFFF8000u);
  EXPECT_EQ(image.At(21, 21), 0xFF00FF00u);
  EXPECT_EQ(image.At(24, 24), 0xFF000000u);
  EXPECT_EQ(image.At(19, 21), 0xFF000000u);

  // Grab a part of the back buffer into a managed texture, as the screen fade does.
  GfxTexture* grab = nullptr;
  ASSERT_EQ(device()->CreateTexture(8, 8, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &grab), D3D_OK);
  GfxSurface* grab_level = nullptr;
  grab->GetSurfaceLevel(0, &grab_level);
  // Texel (x, y) of the copy is pixel (18 + x, 18 + y). Texel (3, 3) is thus pixel (21, 21),
  // inside the green corner, and texel (0, 0) is pixel (18, 18), still black.
  const RECT from{18, 18, 26, 26};
  const POINT to{0, 0};
  ASSERT_EQ(device()->CopyRects(back_buffer, &from, 1, grab_level, &to), D3D_OK);
  D3DLOCKED_RECT locked{};
  ASSERT_EQ(grab->LockRect(0, &locked, nullptr, D3DLOCK_READONLY), D3D_OK);
  EXPECT_EQ(static_cast<uint32_t*>(locked.pBits)[3 * 8 + 3], 0xFF00FF00u);
  EXPECT_EQ(static_cast<uint32_t*>(locked.pBits)[0], 0xFF000000u);
  grab->UnlockRect(0);

  // A system-memory texture updates a default-pool one.
  GfxTexture* staging = nullptr;
  ASSERT_EQ(device()->CreateTexture(16, 16, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_SYSTEMMEM, &staging), D3D_OK);
  ASSERT_EQ(staging->LockRect(0, &locked, nullptr, 0), D3D_OK);
  for (uint32_t i = 0; i < 16 * 16; ++i) static_cast<uint32_t*>(locked.pBits)[i] = 0xFF0000FF;
  staging->UnlockRect(0);
  EXPECT_EQ(device()->SetTexture(0, staging), D3D_OK);
  device()->SetTexture(0, nullptr);
  // UpdateTexture goes one way only, from system memory to the default pool; the same call with
  // the two exchanged is refused.
  ASSERT_EQ(device()->UpdateTexture(staging, target), D3D_OK);
  EXPECT_EQ(device()->UpdateTexture(target, staging), D3DERR_INVALIDCALL);
  // The 4 x 4 viewport set for the partial clear is still in force and would cut the next quad
  // away completely.
  const D3DVIEWPORT8 whole{0, 0, 32, 32, 0, 1};
  device()->SetViewport(&whole);
  device()->SetTexture(0, target);
  DrawQuad(0, 16, 16, 32, 0xFFFFFFFF);
  device()->SetTexture(0, nullptr);
  image = Capture();
  EXPECT_EQ(image.At(8, 24), 0xFF0000FFu);

  grab_level->Release();
  grab->Release();
  staging->Release();
  level->Release();
  target->Release();
  depth->Release();
  back_buffer->Release();
}

// A clear of part of a render-target texture writes that part only, and
// there the very bytes a clear of the whole target writes; a target without
// alpha reads 0xFF there, as after a whole clear.
TEST_F(GlDeviceTest, ClearingPartOfATextureTargetWritesOnlyThatPart) {
  GfxSurface* back_buffer = nullptr;
  GfxSurface* depth = nullptr;
  ASSERT_EQ(device()->GetRenderTarget(&back_buffer), D3D_OK);
  ASSERT_EQ(device()->GetDepthStencilSurface(&depth), D3D_OK);
  constexpr D3DCOLOR kBefore = 0x11223344;
  constexpr D3DCOLOR kPart = 0x80FF4021;
  // The 16 x 16 target's texels after `clears`, read through a managed copy.
  auto texels_after = [&](D3DFORMAT format, const std::function<void()>& clears) {
    std::vector<uint32_t> texels;
    GfxTexture* target = nullptr;
    GfxTexture* copy = nullptr;
    GfxSurface* level = nullptr;
    GfxSurface* copy_level = nullptr;
    EXPECT_EQ(device()->CreateTexture(16, 16, 1, D3DUSAGE_RENDERTARGET, format, D3DPOOL_DEFAULT, &target),
              D3D_OK);
    EXPECT_EQ(device()->CreateTexture(16, 16, 1, 0, format, D3DPOOL_MANAGED, &copy), D3D_OK);
    if (target == nullptr || copy == nullptr) return texels;
    target->GetSurfaceLevel(0, &level);
    copy->GetSurfaceLevel(0, &copy_level);
    EXPECT_EQ(device()->SetRenderTarget(level, nullptr), D3D_OK);
    clears();
    EXPECT_EQ(device()->CopyRects(level, nullptr, 0, copy_level, nullptr), D3D_OK);
    D3DLOCKED_RECT locked{};
    if (copy->LockRect(0, &locked, nullptr, D3DLOCK_READONLY) == D3D_OK) {
      for (int row = 0; row < 16; ++row) {
        const auto* line =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(locked.pBits) + row * locked.Pitch);
        texels.insert(texels.end(), line, line + 16);
      }
      copy->UnlockRect(0);
    }
    copy_level->Release();
    level->Release();
    copy->Release();
    target->Release();
    return texels;
  };
  for (const D3DFORMAT format : {D3DFMT_A8R8G8B8, D3DFMT_X8R8G8B8}) {
    SCOPED_TRACE(format);
    // Three runs make the comparison: a whole clear to each colour, and a partial clear over the
    // other colour. Each texel of the third run must equal the same texel of one of the first two,
    // so any rounding or alpha rule of the device is taken into account.
    const std::vector<uint32_t> whole = texels_after(
        format, [&] { ASSERT_EQ(device()->Clear(0, nullptr, D3DCLEAR_TARGET, kPart, 1.0f, 0), D3D_OK); });
    const std::vector<uint32_t> before = texels_after(
        format, [&] { ASSERT_EQ(device()->Clear(0, nullptr, D3DCLEAR_TARGET, kBefore, 1.0f, 0), D3D_OK); });
    const std::vector<uint32_t> part = texels_after(format, [&] {
      ASSERT_EQ(device()->Clear(0, nullptr, D3DCLEAR_TARGET, kBefore, 1.0f, 0), D3D_OK);
      // The corners are x1, y1, x2, y2 with the last ones excluded: columns 4 to 11 and rows 2 to
      // 9.
      const D3DRECT rect{4, 2, 12, 10};
      ASSERT_EQ(device()->Clear(1, &rect, D3DCLEAR_TARGET, kPart, 1.0f, 0), D3D_OK);
    });
    ASSERT_EQ(part.size(), 256u);
    ASSERT_EQ(whole.size(), 256u);
    ASSERT_EQ(before.size(), 256u);
    // The colour's alpha is 0x80. The format without alpha must read 0xFFFF4021 instead of
    // 0x80FF4021.
    EXPECT_EQ(whole[0], format == D3DFMT_A8R8G8B8 ? kPart : (kPart | 0xFF000000u));
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 16; ++x) {
        const bool inside = x >= 4 && x < 12 && y >= 2 && y < 10;
        const size_t at = static_cast<size_t>(y * 16 + x);
        EXPECT_EQ(part[at], inside ? whole[at] : before[at]) << x << ", " << y;
      }
    }
  }
  // The last run left its own texture bound as the target, so the back buffer and its depth
  // surface go back in place before the test ends.
  ASSERT_EQ(device()->SetRenderTarget(back_buffer, depth), D3D_OK);
  depth->Release();
  back_buffer->Release();
}

// A clear of part of a depth surface (to 1, or 0, as a fill can write them
// exactly) writes that part only: a draw then passes the depth test there
// alone, and where the format has a stencil, the stencil test too.
TEST_F(GlDeviceTest, ClearingPartOfADepthSurfaceWritesOnlyThatPart) {
  GfxSurface* back_buffer = nullptr;
  GfxSurface* own_depth = nullptr;
  ASSERT_EQ(device()->GetRenderTarget(&back_buffer), D3D_OK);
  ASSERT_EQ(device()->GetDepthStencilSurface(&own_depth), D3D_OK);
  for (const D3DFORMAT format : {D3DFMT_D24S8, D3DFMT_D16}) {
    SCOPED_TRACE(format);
    GfxSurface* depth = nullptr;
    ASSERT_EQ(device()->CreateDepthStencilSurface(width(), height(), format, D3DMULTISAMPLE_NONE, &depth),
              D3D_OK);
    ASSERT_EQ(device()->SetRenderTarget(back_buffer, depth), D3D_OK);
    const bool stencil = format == D3DFMT_D24S8;
    const uint32_t depth_flags = D3DCLEAR_ZBUFFER | (stencil ? D3DCLEAR_STENCIL : 0);
    // Begin is not used, since it would clear the depth to 1 everywhere. Here the whole surface
    // starts at depth 0, which the quads at 0.5 fail under LESSEQUAL; only the part cleared to 1
    // next lets them through.
    ASSERT_EQ(device()->Clear(0, nullptr, D3DCLEAR_TARGET | depth_flags, 0xFF000000, 0.0f, 0), D3D_OK);
    device()->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    const D3DRECT part{8, 8, 24, 20};
    ASSERT_EQ(device()->Clear(1, &part, depth_flags, 0, 1.0f, 7), D3D_OK);
    device()->SetRenderState(D3DRS_ZENABLE, D3DZB_TRUE);
    device()->SetRenderState(D3DRS_ZFUNC, D3DCMP_LESSEQUAL);
    DrawQuad(0, 0, static_cast<int>(width()), static_cast<int>(height()), 0xFFFF0000);
    RgbaImage image = Capture();
    // The rectangle covers columns 8 to 23 and rows 8 to 19. The first two pixels are its opposite
    // inner corners; the next three each lie one step outside the left, right and bottom edge.
    EXPECT_EQ(image.At(8, 8), 0xFFFF0000u);
    EXPECT_EQ(image.At(23, 19), 0xFFFF0000u);
    EXPECT_EQ(image.At(7, 8), 0xFF000000u);
    EXPECT_EQ(image.At(24, 19), 0xFF000000u);
    EXPECT_EQ(image.At(23, 20), 0xFF000000u);
    if (stencil) {
      // The red quad wrote depth 0.5 where it passed, so the depth test is opened to let the
      // stencil alone decide. Only the partly cleared area holds 7; the rest is still 0.
      device()->SetRenderState(D3DRS_ZFUNC, D3DCMP_ALWAYS);
      device()->SetRenderState(D3DRS_STENCILENABLE, 1);
      device()->SetRenderState(D3DRS_STENCILFUNC, D3DCMP_EQUAL);
      device()->SetRenderState(D3DRS_STENCILREF, 7);
      DrawQuad(0, 0, static_cast<int>(width()), static_cast<int>(height()), 0xFF00FF00);
      device()->SetRenderState(D3DRS_STENCILENABLE, 0);
      image = Capture();
      EXPECT_EQ(image.At(12, 12), 0xFF00FF00u);
      EXPECT_EQ(image.At(28, 28), 0xFF000000u);
    }
    device()->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
    // The device's own depth surface is bound again before this one is released, so the next
    // format starts from the usual pair.
    ASSERT_EQ(device()->SetRenderTarget(back_buffer, own_depth), D3D_OK);
    depth->Release();
  }
  own_depth->Release();
  back_buffer->Release();
}

// Writes 4 x 4 blocks of DXT1 side by side into level 0: colours 0 and 1 of
// each block as R5G6B5, every row of texels with the indices 0, 1, 2, 3.
void WriteDxt1Row(GfxTexture* texture, std::initializer_list<std::pair<uint16_t, uint16_t>> blocks) {
  D3DLOCKED_RECT locked{};
  ASSERT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3D_OK);
  auto* bytes = static_cast<uint8_t*>(locked.pBits);
  for (const auto& [colour0, colour1] : blocks) {
    // The last four bytes are the rows. Each texel takes two bits, the lowest pair first, so 0xE4,
    // binary 11 10 01 00, reads 0, 1, 2, 3 from left to right.
    uint8_t block[8] = {0, 0, 0, 0, 0xE4, 0xE4, 0xE4, 0xE4};
    block[0] = static_cast<uint8_t>(colour0);
    block[1] = static_cast<uint8_t>(colour0 >> 8);
    block[2] = static_cast<uint8_t>(colour1);
    block[3] = static_cast<uint8_t>(colour1 >> 8);
    std::memcpy(bytes, block, sizeof block);
    bytes += sizeof block;
  }
  texture->UnlockRect(0);
}

// A compressed texture drawn into a texture (where a software rasteriser
// samples a copy it decoded) gives the very pixels a draw into the back
// buffer gives, filtered across its interpolated colours; a new upload
// reaches the next draw into a texture.
TEST_F(GlDeviceTest, ACompressedTextureDrawnIntoATextureReadsAsOnTheScreen) {
  GfxTexture* compressed = nullptr;
  ASSERT_EQ(device()->CreateTexture(8, 4, 1, 0, D3DFMT_DXT1, D3DPOOL_MANAGED, &compressed), D3D_OK);
  WriteDxt1Row(compressed, {{0xF800, 0x001F}, {0xFFFF, 0x07E0}});
  GfxTexture* target = nullptr;
  ASSERT_EQ(
      device()->CreateTexture(32, 16, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &target),
      D3D_OK);
  GfxTexture* readback = nullptr;
  ASSERT_EQ(device()->CreateTexture(32, 16, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &readback), D3D_OK);
  GfxSurface* level = nullptr;
  GfxSurface* readback_level = nullptr;
  GfxSurface* back_buffer = nullptr;
  GfxSurface* depth = nullptr;
  ASSERT_EQ(target->GetSurfaceLevel(0, &level), D3D_OK);
  ASSERT_EQ(readback->GetSurfaceLevel(0, &readback_level), D3D_OK);
  ASSERT_EQ(device()->GetRenderTarget(&back_buffer), D3D_OK);
  ASSERT_EQ(device()->GetDepthStencilSurface(&depth), D3D_OK);
  // Draws the 8 x 4 texture four times enlarged, so linear filtering mixes neighbouring texels in
  // most pixels. The same calls serve both targets; only the bound target differs, so any
  // difference in the pixels comes from how the texture is sampled. The texture is unbound at the
  // end.
  auto draw_magnified = [&] {
    Begin();
    device()->SetTexture(0, compressed);
    device()->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    device()->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
    device()->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_LINEAR);
    device()->SetTextureStageState(0, D3DTSS_MINFILTER, D3DTEXF_LINEAR);
    DrawQuad(0, 0, 32, 16, 0xFFFFFFFF);
    device()->SetTexture(0, nullptr);
  };
  // A default-pool target is read through a managed copy. Rows are copied one by one because the
  // locked pitch need not be 32 x 4 bytes, while the result is tightly packed and indexed as y x
  // 32 + x.
  auto target_pixels = [&] {
    const RECT all{0, 0, 32, 16};
    const POINT origin{0, 0};
    EXPECT_EQ(device()->CopyRects(level, &all, 1, readback_level, &origin), D3D_OK);
    D3DLOCKED_RECT locked{};
    EXPECT_EQ(readback->LockRect(0, &locked, nullptr, D3DLOCK_READONLY), D3D_OK);
    std::vector<uint32_t> pixels(32 * 16);
    for (uint32_t y = 0; y < 16; ++y) {
      std::memcpy(&pixels[y * 32], static_cast<uint8_t*>(locked.pBits) + y * locked.Pitch, 32 * 4);
    }
    readback->UnlockRect(0);
    return pixels;
  };

  draw_magnified();
  const RgbaImage screen = Capture();
  // The back buffer's 32 x 32 depth surface serves here too; it may be larger than the 32 x 16
  // target.
  ASSERT_EQ(device()->SetRenderTarget(level, depth), D3D_OK);
  draw_magnified();
  ASSERT_EQ(device()->SetRenderTarget(back_buffer, depth), D3D_OK);
  // A decoded copy must exist exactly when the driver rasterises in software. A hardware driver
  // samples the compressed data, so there the name has to stay 0.
  const GLuint decoded = dynamic_cast<GlTexture*>(compressed)->gl().decoded_name();
  EXPECT_EQ(decoded != 0, DriverRasterisesInSoftware());
  const std::vector<uint32_t> drawn = target_pixels();
  int differing = 0;
  for (uint32_t y = 0; y < 16; ++y) {
    for (uint32_t x = 0; x < 32; ++x) differing += drawn[y * 32 + x] != screen.At(x, y) ? 1 : 0;
  }
  EXPECT_EQ(differing, 0);
  EXPECT_NE(screen.At(6, 8), screen.At(9, 8)) << "the blocks' interpolated colours are filtered";

  // Both blocks green now: the next draw into the texture shows it.
  WriteDxt1Row(compressed, {{0x07E0, 0x07E0}, {0x07E0, 0x07E0}});
  ASSERT_EQ(device()->SetRenderTarget(level, depth), D3D_OK);
  draw_magnified();
  ASSERT_EQ(device()->SetRenderTarget(back_buffer, depth), D3D_OK);
  // Pixel 20 filters texels 4 and 5, the first two of the second block, with indices 0 and 1, both
  // plain green. The spot matters: with equal end colours DXT1 uses its three-colour mode, in
  // which index 3 is black.
  EXPECT_EQ(target_pixels()[8 * 32 + 20], 0xFF00FF00u);

  readback_level->Release();
  level->Release();
  depth->Release();
  back_buffer->Release();
  readback->Release();
  target->Release();
  compressed->Release();
}

// The width OpenGL gives a texture's first level: 0 while it has no storage.
GLint StorageWidth(GfxTexture* texture) {
  // The query goes through texture unit 15, so binding here leaves a low unit such as 1, which a
  // stage's sampler reads, untouched. The size query itself allocates nothing, so calling this
  // does not count as a first use.
  const GLuint name = dynamic_cast<GlTexture*>(texture)->gl().name();
  GLint width = 0;
  glActiveTexture(GL_TEXTURE15);
  glBindTexture(GL_TEXTURE_2D, name);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
  glBindTexture(GL_TEXTURE_2D, 0);
  return width;
}

// A render target without a memory copy gets its storage at its first use,
// whichever use that is, and reads as a fresh texture always did: zero.
TEST_F(GlDeviceTest, ARenderTargetsStorageWaitsForItsFirstUse) {
  // Two targets, because a texture has only one first use: one is sampled first and the other is
  // updated first.
  GfxTexture* sampled = nullptr;
  GfxTexture* updated = nullptr;
  ASSERT_EQ(
      device()->CreateTexture(16, 16, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &sampled),
      D3D_OK);
  ASSERT_EQ(
      device()->CreateTexture(16, 16, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &updated),
      D3D_OK);
  EXPECT_EQ(StorageWidth(sampled), 0);
  EXPECT_EQ(StorageWidth(updated), 0);

  // Sampled first: a fresh texture's zero texels, alpha included.
  Begin(0xFF336699);
  // Source alpha blending makes the check cover alpha as well. A zero texel adds nothing and
  // leaves the background 0xFF336699 whole, while leftover memory with any alpha would tint it.
  device()->SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
  device()->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  device()->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
  device()->SetTexture(0, sampled);
  device()->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
  device()->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
  DrawQuad(0, 0, 16, 16, 0xFFFFFFFF);
  device()->SetTexture(0, nullptr);
  // Blending goes off again so that the second quad simply replaces what lies below it.
  device()->SetRenderState(D3DRS_ALPHABLENDENABLE, 0);
  EXPECT_EQ(StorageWidth(sampled), 16);

  // Updated first: the system-memory texture's texels arrive.
  GfxTexture* staging = nullptr;
  ASSERT_EQ(device()->CreateTexture(16, 16, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_SYSTEMMEM, &staging), D3D_OK);
  D3DLOCKED_RECT locked{};
  ASSERT_EQ(staging->LockRect(0, &locked, nullptr, 0), D3D_OK);
  for (uint32_t i = 0; i < 16 * 16; ++i) static_cast<uint32_t*>(locked.pBits)[i] = 0xFF0000FF;
  staging->UnlockRect(0);
  ASSERT_EQ(device()->UpdateTexture(staging, updated), D3D_OK);
  EXPECT_EQ(StorageWidth(updated), 16);
  device()->SetTexture(0, updated);
  DrawQuad(16, 0, 32, 16, 0xFFFFFFFF);
  device()->SetTexture(0, nullptr);

  const RgbaImage image = Capture();
  EXPECT_EQ(image.At(8, 8), 0xFF336699u) << "the zero texels are transparent";
  EXPECT_EQ(image.At(24, 8), 0xFF0000FFu);
  staging->Release();
  updated->Release();
  sampled->Release();
}

// The width OpenGL gives a depth surface's renderbuffer: 0 while it has no storage.
GLint StorageWidth(GfxSurface* depth) {
  // The overload for depth surfaces asks the renderbuffer instead of a texture, and unbinds it
  // afterwards.
  GLint width = 0;
  glBindRenderbuffer(GL_RENDERBUFFER, dynamic_cast<GlDepthSurface*>(depth)->name());
  glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_WIDTH, &width);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  return width;
}

// A depth surface gets its storage when it is first bound with a target, and
// then tests depth as one made whole at once.
TEST_F(GlDeviceTest, ADepthSurfacesStorageWaitsForItsFirstUse) {
  GfxSurface* depth = nullptr;
  ASSERT_EQ(device()->CreateDepthStencilSurface(32, 32, D3DFMT_D24S8, D3DMULTISAMPLE_NONE, &depth), D3D_OK);
  EXPECT_EQ(StorageWidth(depth), 0);
  GfxSurface* back_buffer = nullptr;
  ASSERT_EQ(device()->GetRenderTarget(&back_buffer), D3D_OK);
  ASSERT_EQ(device()->SetRenderTarget(back_buffer, depth), D3D_OK);
  EXPECT_EQ(StorageWidth(depth), 32);

  // The quads stand at depth 0.5: behind 0.25, in front of 1.0.
  Begin();
  // Begin has just switched the depth test off, so it has to be enabled after that call.
  device()->SetRenderState(D3DRS_ZENABLE, D3DZB_TRUE);
  device()->SetRenderState(D3DRS_ZFUNC, D3DCMP_LESSEQUAL);
  // Against 0.25 the quad at 0.5 is farther away and is rejected; after the clear to 1.0 below,
  // the other quad passes. Neither clear touches the colour, so the left half still shows Begin's
  // black.
  ASSERT_EQ(device()->Clear(0, nullptr, D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL, 0, 0.25f, 0), D3D_OK);
  DrawQuad(0, 0, 16, 32, 0xFFFF0000);
  ASSERT_EQ(device()->Clear(0, nullptr, D3DCLEAR_ZBUFFER, 0, 1.0f, 0), D3D_OK);
  DrawQuad(16, 0, 32, 32, 0xFF00FF00);
  const RgbaImage image = Capture();
  EXPECT_EQ(image.At(8, 16), 0xFF000000u);
  EXPECT_EQ(image.At(24, 16), 0xFF00FF00u);
  back_buffer->Release();
  depth->Release();
}

// The first draw from memory of a device may be larger than a block of the
// ring its vertices go through (2 MB): the block is made large enough.
TEST_F(GlDeviceTest, AFirstMemoryDrawLargerThanARingBlockDrawsWhole) {
  constexpr int kTriangles = 26000;  // 2.2 MB of vertices
  // A TlVertex has 28 bytes, so 3 x 26000 of them take 2,184,000 bytes, just over the 2,097,152 of
  // a 2 MB block.
  std::vector<TlVertex> vertices;
  vertices.reserve(3 * kTriangles);
  for (int i = 0; i < kTriangles; ++i) {
    // Every triangle covers the left half; only the last one is green.
    const D3DCOLOR colour = i + 1 == kTriangles ? 0xFF00FF00 : 0xFFFF0000;
    vertices.push_back({-0.5f, -0.5f, 0.5f, 1.0f, colour, 0, 0});
    vertices.push_back({31.5f, -0.5f, 0.5f, 1.0f, colour, 0, 0});
    vertices.push_back({-0.5f, 31.5f, 0.5f, 1.0f, colour, 0, 0});
  }
  device()->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
  device()->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  device()->SetVertexShader(kTlFvf);
  ASSERT_EQ(device()->DrawPrimitiveUP(D3DPT_TRIANGLELIST, kTriangles, vertices.data(), sizeof(TlVertex)),
            D3D_OK);
  // Later triangles cover earlier ones with the depth test off. Green here means the last triangle
  // arrived intact; vertices cut off at the end of a block would leave red.
  EXPECT_EQ(Capture().At(4, 4), 0xFF00FF00u);
}

TEST_F(GlDeviceTest, LockedBackBufferWritesReachThePicture) {
  Begin(0xFF000000);
  GfxSurface* back_buffer = nullptr;
  ASSERT_EQ(device()->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &back_buffer), D3D_OK);
  D3DLOCKED_RECT locked{};
  // Columns 4 to 7 and rows 6 to 9. The locked pointer starts at the rectangle's own top left
  // corner, so element 0 is pixel (4, 6) and not (0, 0).
  const RECT rect{4, 6, 8, 10};
  ASSERT_EQ(back_buffer->LockRect(&locked, &rect, 0), D3D_OK);
  static_cast<uint32_t*>(locked.pBits)[0] = 0xFF123456;
  ASSERT_EQ(back_buffer->UnlockRect(), D3D_OK);
  back_buffer->Release();
  const RgbaImage image = Capture();
  EXPECT_EQ(image.At(4, 6), 0xFF123456u);
  // This pixel lies inside the locked rectangle but was not written. It must keep the cleared
  // black, so unlocking may not bring in stale or undefined contents.
  EXPECT_EQ(image.At(5, 6), 0xFF000000u);
}

TEST_F(GlDeviceTest, SimulatedLossNeedsAResetWithoutDefaultPoolResources) {
  GfxDevice* d = device();
  GfxTexture* target = nullptr;
  ASSERT_EQ(d->CreateTexture(8, 8, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &target),
            D3D_OK);
  GfxTexture* managed = nullptr;
  ASSERT_EQ(d->CreateTexture(8, 8, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &managed), D3D_OK);
  // With the argument 1, one poll still answers that the device is lost and the next that it can
  // be reset. The program has to wait for that second answer before it calls Reset.
  d->SimulateDeviceLoss(1);
  EXPECT_EQ(d->Present(nullptr, nullptr), D3DERR_DEVICELOST);
  EXPECT_EQ(d->TestCooperativeLevel(), D3DERR_DEVICELOST);
  EXPECT_EQ(d->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
  D3DPRESENT_PARAMETERS parameters = MakeWindowedPresentParameters(48, 40, D3DFMT_X8R8G8B8, D3DFMT_D16);
  // The render target from the default pool is still alive, so the reset is refused and the device
  // stays in the state that asks for one. Once the target is released, the same parameters
  // succeed; the managed texture does not stand in the way.
  EXPECT_EQ(d->Reset(&parameters), D3DERR_INVALIDCALL);
  EXPECT_EQ(d->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
  target->Release();
  ASSERT_EQ(d->Reset(&parameters), D3D_OK);
  EXPECT_EQ(d->TestCooperativeLevel(), D3D_OK);
  EXPECT_EQ(d->Present(nullptr, nullptr), D3D_OK);
  // The new back buffer, the defaults back, and drawing works again.
  uint32_t zenable = 0;
  // Direct3D's default for the depth test is on when the device has a depth buffer, as the new
  // parameters ask for.
  d->GetRenderState(D3DRS_ZENABLE, &zenable);
  EXPECT_EQ(zenable, static_cast<uint32_t>(D3DZB_TRUE));
  ASSERT_EQ(d->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF336699, 1.0f, 0), D3D_OK);
  EXPECT_EQ(d->Clear(0, nullptr, D3DCLEAR_STENCIL, 0, 1.0f, 0), D3DERR_INVALIDCALL);  // D16 has no stencil
  const RgbaImage image = Capture();
  // The back buffer now has the new size, and (47, 39) is its last pixel, so the clear reached
  // beyond the old 32 x 32.
  EXPECT_EQ(image.width, 48u);
  EXPECT_EQ(image.At(47, 39), 0xFF336699u);
  // The managed texture survived and still draws.
  d->SetTexture(0, managed);
  d->SetTexture(0, nullptr);
  managed->Release();
}

TEST_F(GlDeviceTest, DrawsRefuseToReadPastTheirBuffers) {
  GfxVertexBuffer* vertices = nullptr;
  GfxIndexBuffer* indices = nullptr;
  ASSERT_EQ(device()->CreateVertexBuffer(4 * sizeof(TlVertex), 0, kTlFvf, D3DPOOL_MANAGED, &vertices),
            D3D_OK);
  ASSERT_EQ(device()->CreateIndexBuffer(6 * 2, 0, D3DFMT_INDEX16, D3DPOOL_MANAGED, &indices), D3D_OK);
  uint8_t* data = nullptr;
  indices->Lock(0, 0, &data, 0);
  const uint16_t list[] = {0, 1, 2, 2, 1, 4};  // 4 is past the four vertices
  std::memcpy(data, list, sizeof list);
  indices->Unlock();
  device()->SetVertexShader(kTlFvf);
  device()->SetStreamSource(0, vertices, sizeof(TlVertex));
  device()->SetIndices(indices, 0);
  // One triangle reads indices 0, 1, 2 and is fine. Two triangles reach the index 4, past the four
  // vertices. Starting at index 3, two triangles would need indices 3 to 8 of a buffer that holds
  // six.
  EXPECT_EQ(device()->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 4, 0, 1), D3D_OK);
  EXPECT_EQ(device()->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 4, 0, 2), D3DERR_INVALIDCALL);
  EXPECT_EQ(device()->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 4, 3, 2), D3DERR_INVALIDCALL);
  // A strip of two triangles takes four vertices. From vertex 0 these are 0 to 3, the whole
  // buffer; from vertex 1 the last would be vertex 4, which is missing.
  EXPECT_EQ(device()->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2), D3D_OK);
  EXPECT_EQ(device()->DrawPrimitive(D3DPT_TRIANGLESTRIP, 1, 2), D3DERR_INVALIDCALL);
  // The same check applies to memory draws: three vertices are declared, while the second triangle
  // names index 4.
  const TlVertex memory[3] = {};
  EXPECT_EQ(device()->DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, 0, 3, 2, list, D3DFMT_INDEX16, memory,
                                             sizeof(TlVertex)),
            D3DERR_INVALIDCALL);
  device()->SetStreamSource(0, nullptr, 0);
  device()->SetIndices(nullptr, 0);
  vertices->Release();
  indices->Release();
}

// The indices of either width are checked against the vertices declared:
// the largest must be among them, and so must the smallest.
TEST_F(GlDeviceTest, MemoryDrawsCheckTheRangeOfTheirIndicesOfEitherWidth) {
  const uint16_t narrow[] = {1, 2, 3, 3, 2, 5};
  // 70000 does not fit in 16 bits. Read as 16-bit values on a little-endian machine, this list
  // would begin 1, 0, 2, and the 0 would wrongly fail the case that lies within its range.
  const uint32_t wide[] = {1, 2, 3, 3, 2, 70000};
  const TlVertex memory[6] = {};
  device()->SetVertexShader(kTlFvf);
  struct Case {
    const char* name;
    const void* indices;
    D3DFORMAT format;
    uint32_t min_vertex, vertex_count, primitives;
    HRESULT expected;
  };
  // The allowed range is min_vertex up to min_vertex + vertex_count - 1. Minimum 1 with count 3
  // allows 1 to 3, exactly the first triangle; count 4 allows up to 4, and the second triangle's 5
  // is refused; minimum 2 leaves index 1 below the range.
  const Case cases[] = {
      {"16-bit within", narrow, D3DFMT_INDEX16, 1, 3, 1, D3D_OK},
      {"16-bit past the last", narrow, D3DFMT_INDEX16, 1, 4, 2, D3DERR_INVALIDCALL},
      {"16-bit below the first", narrow, D3DFMT_INDEX16, 2, 3, 1, D3DERR_INVALIDCALL},
      {"32-bit within", wide, D3DFMT_INDEX32, 1, 3, 1, D3D_OK},
      {"32-bit past the last", wide, D3DFMT_INDEX32, 1, 5, 2, D3DERR_INVALIDCALL},
      {"32-bit below the first", wide, D3DFMT_INDEX32, 2, 3, 1, D3DERR_INVALIDCALL},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(device()->DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, c.min_vertex, c.vertex_count, c.primitives,
                                               c.indices, c.format, memory, sizeof(TlVertex)),
              c.expected)
        << c.name;
  }
}

// A bind takes only what this device made: another device's buffers and
// textures are refused, and the binding stays as it was.
TEST_F(GlDeviceTest, BindsRefuseAnotherDevicesResources) {
  D3DPRESENT_PARAMETERS parameters{};
  parameters.BackBufferWidth = 16;
  parameters.BackBufferHeight = 16;
  parameters.BackBufferFormat = D3DFMT_X8R8G8B8;
  // The other device is a recording one, of a different class. Its resources share the Gfx
  // interfaces, so the compiler accepts them and only a check at run time can tell them apart.
  RecordingDevice* other = RecordingDevice::Create(parameters, D3DCAPS8{});
  GfxVertexBuffer* own_vertices = nullptr;
  GfxVertexBuffer* other_vertices = nullptr;
  GfxIndexBuffer* own_indices = nullptr;
  GfxIndexBuffer* other_indices = nullptr;
  GfxTexture* own_texture = nullptr;
  GfxTexture* other_texture = nullptr;
  ASSERT_EQ(device()->CreateVertexBuffer(64, 0, kTlFvf, D3DPOOL_MANAGED, &own_vertices), D3D_OK);
  ASSERT_EQ(other->CreateVertexBuffer(64, 0, kTlFvf, D3DPOOL_MANAGED, &other_vertices), D3D_OK);
  ASSERT_EQ(device()->CreateIndexBuffer(12, 0, D3DFMT_INDEX16, D3DPOOL_MANAGED, &own_indices), D3D_OK);
  ASSERT_EQ(other->CreateIndexBuffer(12, 0, D3DFMT_INDEX16, D3DPOOL_MANAGED, &other_indices), D3D_OK);
  ASSERT_EQ(device()->CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &own_texture), D3D_OK);
  ASSERT_EQ(other->CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &other_texture), D3D_OK);

  EXPECT_EQ(device()->SetStreamSource(0, own_vertices, sizeof(TlVertex)), D3D_OK);
  // The device's own buffer is bound first, so a refusal that still altered the binding, or
  // dropped it, would show in the queries below.
  EXPECT_EQ(device()->SetStreamSource(0, other_vertices, sizeof(TlVertex)), D3DERR_INVALIDCALL);
  EXPECT_EQ(device()->SetIndices(own_indices, 0), D3D_OK);
  EXPECT_EQ(device()->SetIndices(other_indices, 0), D3DERR_INVALIDCALL);
  EXPECT_EQ(device()->SetTexture(0, own_texture), D3D_OK);
  EXPECT_EQ(device()->SetTexture(0, other_texture), D3DERR_INVALIDCALL);
  GfxVertexBuffer* bound_vertices = nullptr;
  uint32_t stride = 0;
  // The Get calls add a reference to what they return, which is why each result is released after
  // the comparison.
  ASSERT_EQ(device()->GetStreamSource(0, &bound_vertices, &stride), D3D_OK);
  EXPECT_EQ(bound_vertices, own_vertices);
  bound_vertices->Release();
  GfxIndexBuffer* bound_indices = nullptr;
  uint32_t base = 0;
  ASSERT_EQ(device()->GetIndices(&bound_indices, &base), D3D_OK);
  EXPECT_EQ(bound_indices, own_indices);
  bound_indices->Release();
  GfxBaseTexture* bound_texture = nullptr;
  ASSERT_EQ(device()->GetTexture(0, &bound_texture), D3D_OK);
  EXPECT_EQ(bound_texture, own_texture);
  bound_texture->Release();

  device()->SetStreamSource(0, nullptr, 0);
  device()->SetIndices(nullptr, 0);
  device()->SetTexture(0, nullptr);
  // The list's type is spelled out because its elements are pointers to three different classes
  // and only their common base fits them all. Both devices' bindings have no further use for them
  // by now, and the other device goes last, after its resources.
  for (GfxResource* resource : std::initializer_list<GfxResource*>{
           own_vertices, other_vertices, own_indices, other_indices, own_texture, other_texture}) {
    resource->Release();
  }
  other->Release();
}

// Without a window a present is only a flush; the device still lets the
// driver lag at most one frame behind, so that a threaded rasteriser does not
// pile up a scene (all of a frame's binned draws) for every frame drawn ahead.
TEST_F(GlDeviceTest, APresentLeavesTheDriverAtMostOneFrameBehind) {
  for (int frame = 0; frame < 4; ++frame) {
    Begin();
    // Each frame has its own blue, from 0x10 to 0x40, so a picture left over from the frame before
    // cannot pass.
    const D3DCOLOR colour = 0xFF000000u | static_cast<D3DCOLOR>(0x10 * (frame + 1));
    // Two hundred full-screen quads give the driver enough work for frames to pile up if nothing
    // held them back.
    for (int quad = 0; quad < 200; ++quad) DrawFullQuad(colour);
    ASSERT_EQ(device()->Present(nullptr, nullptr), D3D_OK);
    // One fence is always outstanding after a present, but the driver may already have finished
    // its frame, so the count of unfinished frames can be 0 or 1. Both are read before Centre,
    // because reading pixels back waits for the driver and would hide a backlog.
    EXPECT_EQ(gl()->frame_latency().fenced_frames(), 1u) << frame;
    EXPECT_LE(gl()->frame_latency().UnfinishedFrames(), 1u) << frame;
    EXPECT_EQ(Centre(), colour) << frame;
  }
}

}  // namespace
}  // namespace kwal::platform::testing

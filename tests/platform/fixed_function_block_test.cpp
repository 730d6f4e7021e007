// The device state translated into the ubershader's uniform block.
#include "platform/gfx/fixed_function_block.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace kwal::platform {
namespace {

// The layout comes from the fvf argument, not from the format held in the state, so tests need not
// call SetFvf. Only stage 0 can be given a texture kind; the other stages keep the default of the
// inputs. The state is passed by pointer and has to outlive the build call.
FixedFunctionBlock Build(const DeviceState& state, uint32_t fvf,
                         StageTextureKind stage0 = StageTextureKind::kNone) {
  FixedFunctionInputs inputs;
  inputs.state = &state;
  inputs.layout = DecodeFvf(fvf);
  inputs.textures[0] = stage0;
  FixedFunctionBlock block;
  BuildFixedFunctionBlock(inputs, &block);
  return block;
}

// Direct3D multiplies row vectors from the left, so the offsets belong in the fourth row.
D3DMATRIX Translation(float x, float y, float z) {
  D3DMATRIX m = kIdentityMatrix;
  m.m[3][0] = x;
  m.m[3][1] = y;
  m.m[3][2] = z;
  return m;
}

TEST(FixedFunctionBlockTest, LightsMoveIntoViewSpaceWithTheirConeAsHalfAngleCosines) {
  DeviceState state;
  // The view adds 10 to z. A position takes the offset, so z 3 becomes 13, while a direction
  // ignores it and is only scaled to unit length: (0, -2, 0) becomes (0, -1, 0).
  state.SetTransform(D3DTS_VIEW, Translation(0, 0, 10));
  D3DLIGHT8 spot{};
  spot.Type = D3DLIGHT_SPOT;
  spot.Diffuse = {1, 0.5f, 0.25f, 1};
  spot.Position = {1, 2, 3};
  spot.Direction = {0, -2, 0};
  spot.Range = 50;
  spot.Attenuation0 = 1;
  spot.Attenuation1 = 0.5f;
  spot.Attenuation2 = 0.25f;
  spot.Falloff = 2;
  // Theta and Phi are the full angles of the inner and outer cone. The block holds the cosines of
  // their halves, so 1.0 and 2.0 turn into cos(0.5) and cos(1.0).
  spot.Theta = 1.0f;
  spot.Phi = 2.0f;
  // Light 3 is the only one enabled, so it lands in slot 0 of the block: slots are filled without
  // gaps and do not follow the light's number.
  state.SetLight(3, spot);
  state.EnableLight(3, true);
  const FixedFunctionBlock block = Build(state, D3DFVF_XYZ | D3DFVF_NORMAL);
  ASSERT_EQ(block.shading.x, 1);
  const LightBlock& light = block.lights[0];
  EXPECT_EQ(light.kind.x, static_cast<int32_t>(D3DLIGHT_SPOT));
  EXPECT_FLOAT_EQ(light.position.x, 1);
  EXPECT_FLOAT_EQ(light.position.z, 13);   // moved by the view
  EXPECT_FLOAT_EQ(light.position.w, 50);   // range
  EXPECT_FLOAT_EQ(light.direction.y, -1);  // unit length, not moved
  EXPECT_FLOAT_EQ(light.direction.z, 0);
  EXPECT_FLOAT_EQ(light.attenuation.x, 1);
  EXPECT_FLOAT_EQ(light.attenuation.y, 0.5f);
  EXPECT_FLOAT_EQ(light.attenuation.z, 0.25f);
  EXPECT_FLOAT_EQ(light.attenuation.w, 2);
  EXPECT_FLOAT_EQ(light.cone.x, std::cos(0.5f));
  EXPECT_FLOAT_EQ(light.cone.y, std::cos(1.0f));
  EXPECT_FLOAT_EQ(light.diffuse.y, 0.5f);
}

TEST(FixedFunctionBlockTest, OnlyEnabledLightsCountUpToTenInIndexOrder) {
  DeviceState state;
  D3DLIGHT8 light{};
  light.Type = D3DLIGHT_DIRECTIONAL;
  light.Direction = {0, 0, 1};
  // Twelve lights are set and all but number 2 enabled, which leaves eleven for ten slots. The
  // slots take 0, 1, 3 and so on up to 10, and light 11 is dropped. Each light's red value is its
  // own number, so a slot shows which light it got.
  for (uint32_t index = 0; index < 12; ++index) {
    light.Diffuse = {static_cast<float>(index), 0, 0, 1};
    state.SetLight(index, light);
    state.EnableLight(index, index != 2);
  }
  const FixedFunctionBlock block = Build(state, D3DFVF_XYZ | D3DFVF_NORMAL);
  EXPECT_EQ(block.shading.x, 10);
  EXPECT_FLOAT_EQ(block.lights[0].diffuse.x, 0);
  EXPECT_FLOAT_EQ(block.lights[2].diffuse.x, 3);  // light 2 is off
  EXPECT_FLOAT_EQ(block.lights[9].diffuse.x, 10);
  // Lighting off, or pre-transformed vertices: no lights at all.
  state.SetRenderState(D3DRS_LIGHTING, 0);
  EXPECT_EQ(Build(state, D3DFVF_XYZ | D3DFVF_NORMAL).shading.x, 0);
  state.SetRenderState(D3DRS_LIGHTING, 1);
  // Lighting is switched on again first, so the zero counts here come from the pre-transformed
  // format alone.
  const FixedFunctionBlock screen = Build(state, D3DFVF_XYZRHW | D3DFVF_DIFFUSE);
  EXPECT_EQ(screen.shading.x, 0);
  EXPECT_EQ(screen.lighting.x, 0);
  EXPECT_EQ(screen.vertex_format.w, 1);
}

TEST(FixedFunctionBlockTest, MaterialSourcesFallBackToTheMaterialWhenTheVertexLacksTheColour) {
  struct Case {
    uint32_t source;
    // When false, vertex colours are not used at all: even a vertex with a diffuse colour falls
    // back to the material.
    bool color_vertex;
    uint32_t fvf;
    ColorSource expected;
  };
  const Case cases[] = {
      {D3DMCS_COLOR1, true, D3DFVF_XYZ | D3DFVF_DIFFUSE, ColorSource::kVertexDiffuse},
      {D3DMCS_COLOR1, true, D3DFVF_XYZ, ColorSource::kMaterial},
      {D3DMCS_COLOR2, true, D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_SPECULAR, ColorSource::kVertexSpecular},
      {D3DMCS_COLOR2, true, D3DFVF_XYZ | D3DFVF_DIFFUSE, ColorSource::kMaterial},
      {D3DMCS_COLOR1, false, D3DFVF_XYZ | D3DFVF_DIFFUSE, ColorSource::kMaterial},
      {D3DMCS_MATERIAL, true, D3DFVF_XYZ | D3DFVF_DIFFUSE, ColorSource::kMaterial},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ResolveColorSource(c.source, c.color_vertex, DecodeFvf(c.fvf)), c.expected)
        << c.source << " " << c.color_vertex << " " << std::hex << c.fvf;
  }
  // The defaults: diffuse from colour 1, specular from colour 2, ambient and emissive from the material.
  DeviceState state;
  // 0x1D2 is position, normal, diffuse, specular and one texture coordinate set, so both vertex
  // colours are present and the default sources can be seen without a fallback.
  const FixedFunctionBlock block = Build(state, 0x1D2);
  EXPECT_EQ(block.material_source.x, static_cast<int32_t>(ColorSource::kVertexDiffuse));
  EXPECT_EQ(block.material_source.y, static_cast<int32_t>(ColorSource::kVertexSpecular));
  EXPECT_EQ(block.material_source.z, static_cast<int32_t>(ColorSource::kMaterial));
  EXPECT_EQ(block.material_source.w, static_cast<int32_t>(ColorSource::kMaterial));
}

TEST(FixedFunctionBlockTest, FogAlphaTestAmbientAndTextureFactor) {
  DeviceState state;
  state.SetRenderState(D3DRS_FOGENABLE, 1);
  state.SetRenderState(D3DRS_FOGTABLEMODE, D3DFOG_LINEAR);
  state.SetRenderState(D3DRS_RANGEFOGENABLE, 1);
  // Render states are 32-bit integers, so a float travels as its bit pattern. The builder has to
  // turn the bits back into a float, not convert the integer's value; the checks below therefore
  // ask for exact equality.
  state.SetRenderState(D3DRS_FOGSTART, FloatBits(65535.0f));
  state.SetRenderState(D3DRS_FOGEND, FloatBits(65536.0f));
  // Colours are packed as alpha, red, green, blue from the high byte down. Red 0x33 goes to x and
  // blue 0x99 to z, each divided by 255.
  state.SetRenderState(D3DRS_FOGCOLOR, 0x00336699);
  state.SetRenderState(D3DRS_ALPHATESTENABLE, 1);
  state.SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL);
  state.SetRenderState(D3DRS_ALPHAREF, 0x101);  // only the low byte counts
  state.SetRenderState(D3DRS_AMBIENT, 0xFF808080);
  state.SetRenderState(D3DRS_TEXTUREFACTOR, 0x44000000);
  const FixedFunctionBlock block = Build(state, D3DFVF_XYZ);
  EXPECT_EQ(block.fog.x, 1);
  EXPECT_EQ(block.fog.y, static_cast<int32_t>(D3DFOG_LINEAR));
  EXPECT_EQ(block.fog.w, 1);
  EXPECT_EQ(block.fog_params.x, 65535.0f);
  EXPECT_EQ(block.fog_params.y, 65536.0f);
  EXPECT_FLOAT_EQ(block.fog_color.x, 0x33 / 255.0f);
  EXPECT_FLOAT_EQ(block.fog_color.z, 0x99 / 255.0f);
  EXPECT_EQ(block.alpha_test.x, 1);
  EXPECT_EQ(block.alpha_test.y, static_cast<int32_t>(D3DCMP_GREATEREQUAL));
  EXPECT_EQ(block.alpha_test.z, 1);
  EXPECT_FLOAT_EQ(block.global_ambient.y, 128 / 255.0f);
  EXPECT_FLOAT_EQ(block.texture_factor.w, 0x44 / 255.0f);
  EXPECT_FLOAT_EQ(block.texture_factor.x, 0.0f);
  // A perspective projection (with its w column) makes fog use the view distance.
  EXPECT_EQ(block.shading.z, 0);
  D3DMATRIX projection = kIdentityMatrix;
  // With a 1 here and a 0 in the last corner, a point's w after projection equals its view-space
  // z. Under the identity w stays 1 and carries no distance, which is why the flag was 0 before.
  projection.m[2][3] = 1;
  projection.m[3][3] = 0;
  state.SetTransform(D3DTS_PROJECTION, projection);
  EXPECT_EQ(Build(state, D3DFVF_XYZ).shading.z, 1);
}

TEST(FixedFunctionBlockTest, StagesCarryOperationsArgumentsAndCoordinates) {
  DeviceState state;
  state.SetStageState(1, D3DTSS_COLOROP, D3DTOP_MULTIPLYADD);
  state.SetStageState(1, D3DTSS_COLORARG0, D3DTA_SPECULAR);
  state.SetStageState(1, D3DTSS_COLORARG1, D3DTA_CURRENT);
  // The complement flag shares the word with the argument and must reach the block with it, not be
  // masked off.
  state.SetStageState(1, D3DTSS_COLORARG2, D3DTA_TEXTURE | D3DTA_COMPLEMENT);
  state.SetStageState(1, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
  // This state packs two values: the low 16 bits hold the coordinate set, here 1, and the high
  // bits say how coordinates are generated, here 3 for the reflection vector. The block splits
  // them into x and y of stage_coords.
  state.SetStageState(1, D3DTSS_TEXCOORDINDEX, D3DTSS_TCI_CAMERASPACEREFLECTIONVECTOR | 1);
  state.SetStageState(1, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_COUNT2);
  state.SetStageState(1, D3DTSS_RESULTARG, D3DTA_TEMP);
  state.SetTransform(D3DTS_TEXTURE1, Translation(0.5f, 0.25f, 0));
  const FixedFunctionBlock block = Build(state, 0x112, StageTextureKind::kPlain);
  EXPECT_EQ(block.stage_color[0].x, static_cast<int32_t>(D3DTOP_MODULATE));  // stage 0 default
  EXPECT_EQ(block.stage_color[1].x, static_cast<int32_t>(D3DTOP_MULTIPLYADD));
  // The block orders a stage as operation, argument 1, argument 2, argument 0. The argument that
  // only three-operand operations such as multiply-add use comes last, in w, although its name has
  // the lowest number.
  EXPECT_EQ(block.stage_color[1].y, static_cast<int32_t>(D3DTA_CURRENT));
  EXPECT_EQ(block.stage_color[1].z, static_cast<int32_t>(D3DTA_TEXTURE | D3DTA_COMPLEMENT));
  EXPECT_EQ(block.stage_color[1].w, static_cast<int32_t>(D3DTA_SPECULAR));
  EXPECT_EQ(block.stage_alpha[1].x, static_cast<int32_t>(D3DTOP_MODULATE));
  EXPECT_EQ(block.stage_coords[1].x, 1);
  EXPECT_EQ(block.stage_coords[1].y, 3);
  EXPECT_EQ(block.stage_coords[1].z, static_cast<int32_t>(D3DTTFF_COUNT2));
  EXPECT_EQ(block.stage_coords[1].w, static_cast<int32_t>(D3DTA_TEMP));
  EXPECT_EQ(block.stage_coords[2].x, 2);  // each stage reads its own set by default
  EXPECT_EQ(block.stage_texture[0].x, static_cast<int32_t>(StageTextureKind::kPlain));
  EXPECT_EQ(block.stage_texture[1].x, static_cast<int32_t>(StageTextureKind::kNone));
  // Element 12 of the flat matrix is row 3, column 0, where Translation put the x offset.
  EXPECT_FLOAT_EQ(block.texture_matrix[1].m[12], 0.5f);
  // One coordinate set with no size bits in the format means two floats. Set 1 is absent from the
  // vertex, so its size is 0.
  EXPECT_EQ(block.texcoord_size_low.x, 2);
  EXPECT_EQ(block.texcoord_size_low.y, 0);
}

TEST(FixedFunctionBlockTest, MatricesCombineWorldAndViewAndInvertForNormals) {
  DeviceState state;
  D3DMATRIX scale = kIdentityMatrix;
  scale.m[0][0] = 2;
  scale.m[1][1] = 4;
  state.SetTransform(D3DTS_WORLD, scale);
  state.SetTransform(D3DTS_VIEW, Translation(1, 2, 3));
  const FixedFunctionBlock block = Build(state, 0x112);
  // Row-major world x view: the scale, then the translation in row 4.
  EXPECT_FLOAT_EQ(block.world_view.m[0], 2);
  EXPECT_FLOAT_EQ(block.world_view.m[5], 4);
  // The order of the product shows here. World first leaves the view's offset unscaled, at 1; the
  // other order would scale it to 2.
  EXPECT_FLOAT_EQ(block.world_view.m[12], 1);
  EXPECT_FLOAT_EQ(block.world_view.m[14], 3);
  // Normals scale inversely.
  EXPECT_FLOAT_EQ(block.normal_matrix.m[0], 0.5f);
  // The normal matrix undoes the scale: y was stretched by 4, so the factor is 1/4, and the
  // unscaled z stays 1.
  EXPECT_FLOAT_EQ(block.normal_matrix.m[5], 0.25f);
  EXPECT_FLOAT_EQ(block.normal_matrix.m[10], 1.0f);
  EXPECT_FLOAT_EQ(block.viewport.z, 1.0f);
  EXPECT_FLOAT_EQ(block.viewport_depth.z, 1.0f);
}

// The device re-uploads the block only for the states that it reads; every
// other state must leave the block's bytes alone.
TEST(FixedFunctionBlockTest, ExactlyTheStatesItReadsChangeTheBlock) {
  // Both the baseline and every changed state start from the same constructor defaults, so a
  // differing byte can come only from the one state altered in that pass.
  const DeviceState defaults;
  const FixedFunctionBlock baseline = Build(defaults, 0x1D2);
  for (uint32_t state = 0; state < kRenderStateCount; ++state) {
    DeviceState changed;
    // Flipping the lowest bit gives a value that differs from any default. Shade mode is the
    // exception: Gouraud is 2, and 2 ^ 1 is 3, which is not flat shading, so flat is set outright.
    const uint32_t value = state == D3DRS_SHADEMODE ? D3DSHADE_FLAT : defaults.render_state(state) ^ 1;
    changed.SetRenderState(state, value);
    const FixedFunctionBlock block = Build(changed, 0x1D2);
    // This compares raw memory, padding included, so the builder must give every byte of the block
    // a settled value. Bytes left unset could differ between two equal builds.
    const bool differs = std::memcmp(&block, &baseline, sizeof block) != 0;
    // The test works both ways. A state that changes the block but is not listed would leave old
    // values on the GPU, and one listed without effect would cause needless uploads. When the
    // builder starts or stops reading a state, RenderStateFeedsBlock must change with it.
    EXPECT_EQ(differs, RenderStateFeedsBlock(state)) << "render state " << state;
  }
  for (uint32_t state = 0; state < kTextureStageStateCount; ++state) {
    DeviceState changed;
    // Stage 1 stands for the other stages here, since StageStateFeedsBlock takes only the state's
    // number and not the stage.
    changed.SetStageState(1, state, defaults.stage_state(1, state) ^ 1);
    const FixedFunctionBlock block = Build(changed, 0x1D2);
    const bool differs = std::memcmp(&block, &baseline, sizeof block) != 0;
    EXPECT_EQ(differs, StageStateFeedsBlock(state)) << "stage state " << state;
  }
}

}  // namespace
}  // namespace kwal::platform

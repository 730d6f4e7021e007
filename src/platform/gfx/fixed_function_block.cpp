/*
 * Translates a DeviceState, a vertex layout and the texture kinds of each stage into the flat
 * vectors and matrices of a FixedFunctionBlock. BuildFixedFunctionBlock does the whole translation
 * in one pass, taking lights into view space and turning packed colours and float bit patterns
 * into floats. MakePixelBlock then copies a few fields out of a finished block, so it has to run
 * afterwards. The two FeedsBlock predicates list exactly the states the builder reads, and must be
 * kept in step with it.
 */
#include "platform/gfx/fixed_function_block.h"

#include <cmath>
#include <cstring>

namespace kwal::platform {
namespace {

// The elements are copied in the order they lie in memory, with no transposition, so row-vector
// matrices stay in that convention.
Mat4f ToMat4(const D3DMATRIX& matrix) {
  Mat4f out;
  std::memcpy(out.m, matrix.m, sizeof out.m);
  return out;
}

Vec4f ToVec4(const D3DCOLORVALUE& color) { return Vec4f{color.r, color.g, color.b, color.a}; }

// Treats the point as a row vector with w = 1, so the translation sits in row 3: with identity
// axes and m[3][0] = 5, the point (1, 0, 0) becomes (6, 0, 0). The fourth column is ignored and
// there is no divide by w, which suits a view matrix but not a projection.
D3DVECTOR TransformPoint(const D3DVECTOR& p, const D3DMATRIX& m) {
  return D3DVECTOR{p.x * m.m[0][0] + p.y * m.m[1][0] + p.z * m.m[2][0] + m.m[3][0],
                   p.x * m.m[0][1] + p.y * m.m[1][1] + p.z * m.m[2][1] + m.m[3][1],
                   p.x * m.m[0][2] + p.y * m.m[1][2] + p.z * m.m[2][2] + m.m[3][2]};
}

// Leaves out row 3, because moving the camera must not change a direction.
D3DVECTOR TransformDirection(const D3DVECTOR& d, const D3DMATRIX& m) {
  return D3DVECTOR{d.x * m.m[0][0] + d.y * m.m[1][0] + d.z * m.m[2][0],
                   d.x * m.m[0][1] + d.y * m.m[1][1] + d.z * m.m[2][1],
                   d.x * m.m[0][2] + d.y * m.m[1][2] + d.z * m.m[2][2]};
}

// A zero vector is returned as it is, which avoids a division by zero that would put NaNs in the
// block.
D3DVECTOR Normalized(const D3DVECTOR& v) {
  const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  if (length <= 0.0f) return v;
  return D3DVECTOR{v.x / length, v.y / length, v.z / length};
}

// Position and direction are taken through the view matrix alone, since lights are given in world
// space; this puts them in the same space as vertices multiplied by world_view. Spare fourth
// components carry scalars: the range travels with the position and the falloff with the
// attenuation factors.
LightBlock BuildLight(const D3DLIGHT8& light, const D3DMATRIX& view) {
  LightBlock block;
  block.diffuse = ToVec4(light.Diffuse);
  block.specular = ToVec4(light.Specular);
  block.ambient = ToVec4(light.Ambient);
  const D3DVECTOR position = TransformPoint(light.Position, view);
  block.position = Vec4f{position.x, position.y, position.z, light.Range};
  const D3DVECTOR direction = Normalized(TransformDirection(light.Direction, view));
  block.direction = Vec4f{direction.x, direction.y, direction.z, 0};
  block.attenuation = Vec4f{light.Attenuation0, light.Attenuation1, light.Attenuation2, light.Falloff};
  // Theta and Phi are the full cone angles; the test compares with half of them.
  block.cone = Vec4f{std::cos(light.Theta * 0.5f), std::cos(light.Phi * 0.5f), 0, 0};
  block.kind = Vec4i{static_cast<int32_t>(light.Type), 0, 0, 0};
  return block;
}

int32_t AsInt(uint32_t value) { return static_cast<int32_t>(value); }

}  // namespace

// Reorders a packed 0xAARRGGBB colour into red, green, blue, alpha from 0 to 1. For example,
// 0x80FF0000 becomes (1, 0, 0, 0.502), as 128 / 255 is about 0.502.
Vec4f ColorToVec4(D3DCOLOR color) {
  return Vec4f{static_cast<float>((color >> 16) & 0xFF) / 255.0f,
               static_cast<float>((color >> 8) & 0xFF) / 255.0f, static_cast<float>(color & 0xFF) / 255.0f,
               static_cast<float>(color >> 24) / 255.0f};
}

// With row vectors the left matrix acts first, so the order of arguments matters: world times view
// takes a vertex to the world and then to the camera. The result is built in a separate matrix, so
// the arguments may be the same object.
D3DMATRIX MultiplyMatrices(const D3DMATRIX& a, const D3DMATRIX& b) {
  D3DMATRIX out{};
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 4; ++col) {
      float sum = 0;
      for (int k = 0; k < 4; ++k) sum += a.m[row][k] * b.m[k][col];
      out.m[row][col] = sum;
    }
  }
  return out;
}

D3DMATRIX NormalMatrix(const D3DMATRIX& m) {
  const float a = m.m[0][0], b = m.m[0][1], c = m.m[0][2];
  const float d = m.m[1][0], e = m.m[1][1], f = m.m[1][2];
  const float g = m.m[2][0], h = m.m[2][1], i = m.m[2][2];
  const float cofactor00 = e * i - f * h;
  const float cofactor01 = -(d * i - f * g);
  const float cofactor02 = d * h - e * g;
  const float determinant = a * cofactor00 + b * cofactor01 + c * cofactor02;
  // Starting from the identity keeps the translation of the input out of the result, as only the
  // upper 3 by 3 part is filled in below.
  D3DMATRIX out = kIdentityMatrix;
  // A determinant this near 0 would make the reciprocal huge or infinite, so the upper 3 by 3 part
  // is used unchanged. Flattened matrices take this path, and so do very small ones: a uniform
  // scale of 0.00001 has a determinant of about 1e-15.
  if (std::fabs(determinant) < 1e-12f) {
    for (int row = 0; row < 3; ++row) {
      for (int col = 0; col < 3; ++col) out.m[row][col] = m.m[row][col];
    }
    return out;
  }
  // The inverse transpose is the cofactor matrix over the determinant.
  const float scale = 1.0f / determinant;
  out.m[0][0] = cofactor00 * scale;
  out.m[0][1] = cofactor01 * scale;
  out.m[0][2] = cofactor02 * scale;
  out.m[1][0] = -(b * i - c * h) * scale;
  out.m[1][1] = (a * i - c * g) * scale;
  out.m[1][2] = -(a * h - b * g) * scale;
  out.m[2][0] = (b * f - c * e) * scale;
  out.m[2][1] = -(a * f - c * d) * scale;
  out.m[2][2] = (a * e - b * d) * scale;
  return out;
}

// A negative offset in the layout means the vertex lacks that colour. With the default diffuse
// source D3DMCS_COLOR1, a vertex without a diffuse colour therefore uses the material's. Any
// source other than the two vertex colours also ends at the material.
ColorSource ResolveColorSource(uint32_t source_state, bool color_vertex, const FvfLayout& layout) {
  // A vertex colour named as source but missing from the vertex falls back to
  // the material, as does everything while D3DRS_COLORVERTEX is off.
  if (!color_vertex) return ColorSource::kMaterial;
  if (source_state == D3DMCS_COLOR1 && layout.diffuse_offset >= 0) return ColorSource::kVertexDiffuse;
  if (source_state == D3DMCS_COLOR2 && layout.specular_offset >= 0) return ColorSource::kVertexSpecular;
  return ColorSource::kMaterial;
}

// The normal matrix is derived from the combined matrix, not from the world matrix alone, so
// normals end up in view space, where BuildLight puts the lights. Both output pointers are written
// unconditionally and must not be null.
void BuildVertexMatrices(const DeviceState& state, Mat4f* world_view, Mat4f* normal_matrix) {
  const D3DMATRIX combined = MultiplyMatrices(state.world(), state.view());
  *world_view = ToMat4(combined);
  *normal_matrix = ToMat4(NormalMatrix(combined));
}

// The state pointer and the block must be valid. The block is cleared before filling, so nothing
// from an earlier build survives, such as lights beyond the current count.
void BuildFixedFunctionBlock(const FixedFunctionInputs& inputs, FixedFunctionBlock* block) {
  const DeviceState& state = *inputs.state;
  const FvfLayout& layout = inputs.layout;
  *block = FixedFunctionBlock{};

  BuildVertexMatrices(state, &block->world_view, &block->normal_matrix);
  block->projection = ToMat4(state.projection());
  // Reads one transform per stage, which relies on kTextureStageCount being no larger than the
  // number of texture transforms DeviceState keeps.
  for (uint32_t stage = 0; stage < kTextureStageCount; ++stage) {
    block->texture_matrix[stage] = ToMat4(state.texture_transform(stage));
  }

  const D3DVIEWPORT8& viewport = state.viewport();
  // An empty viewport counts as one pixel wide or high, so the reciprocals stored in
  // viewport_depth stay finite.
  const float width = viewport.Width > 0 ? static_cast<float>(viewport.Width) : 1.0f;
  const float height = viewport.Height > 0 ? static_cast<float>(viewport.Height) : 1.0f;
  block->viewport = Vec4f{static_cast<float>(viewport.X), static_cast<float>(viewport.Y), width, height};
  block->viewport_depth = Vec4f{viewport.MinZ, viewport.MaxZ, 1.0f / width, 1.0f / height};

  block->vertex_format = Vec4i{layout.normal_offset >= 0, layout.diffuse_offset >= 0,
                               layout.specular_offset >= 0, layout.pretransformed};
  // Sets the vertex does not carry keep size 0. The eight sizes are split over two vectors of
  // four, so a format with two sets fills only the first two entries of the low one.
  int32_t sizes[kMaxTexCoordSets] = {};
  for (uint32_t set = 0; set < layout.texcoord_sets; ++set) sizes[set] = AsInt(layout.texcoord_size[set]);
  block->texcoord_size_low = Vec4i{sizes[0], sizes[1], sizes[2], sizes[3]};
  block->texcoord_size_high = Vec4i{sizes[4], sizes[5], sizes[6], sizes[7]};

  // Pre-transformed vertices are never lit.
  const bool lighting = state.render_state(D3DRS_LIGHTING) != 0 && !layout.pretransformed;
  // Each flag is reduced to 0 or 1, so any nonzero state value counts as on.
  block->lighting =
      Vec4i{lighting, state.render_state(D3DRS_SPECULARENABLE) != 0,
            state.render_state(D3DRS_LOCALVIEWER) != 0, state.render_state(D3DRS_NORMALIZENORMALS) != 0};
  const bool color_vertex = state.render_state(D3DRS_COLORVERTEX) != 0;
  block->material_source =
      Vec4i{static_cast<int32_t>(
                ResolveColorSource(state.render_state(D3DRS_DIFFUSEMATERIALSOURCE), color_vertex, layout)),
            static_cast<int32_t>(
                ResolveColorSource(state.render_state(D3DRS_SPECULARMATERIALSOURCE), color_vertex, layout)),
            static_cast<int32_t>(
                ResolveColorSource(state.render_state(D3DRS_AMBIENTMATERIALSOURCE), color_vertex, layout)),
            static_cast<int32_t>(
                ResolveColorSource(state.render_state(D3DRS_EMISSIVEMATERIALSOURCE), color_vertex, layout))};

  int32_t active_lights = 0;
  // With lighting off no light is transformed and the count stays 0.
  if (lighting) {
    // The map runs in ascending index order and disabled lights take up no slot, so enabled lights
    // 1 and 5 land in slots 0 and 1. When more than kMaxActiveLights are enabled, those with the
    // highest indices are dropped.
    for (const auto& [index, slot] : state.lights()) {
      if (!slot.enabled) continue;
      if (active_lights == static_cast<int32_t>(kMaxActiveLights)) break;
      block->lights[active_lights++] = BuildLight(slot.light, state.view());
    }
  }
  // A projection with a w column ("w-friendly") makes table fog use the view
  // distance; otherwise it uses the depth value.
  const bool fog_from_w = state.projection().m[2][3] != 0.0f;
  block->shading = Vec4i{active_lights, state.render_state(D3DRS_SHADEMODE) == D3DSHADE_FLAT, fog_from_w, 0};

  block->global_ambient = ColorToVec4(state.render_state(D3DRS_AMBIENT));
  const D3DMATERIAL8& material = state.material();
  block->material_diffuse = ToVec4(material.Diffuse);
  block->material_ambient = ToVec4(material.Ambient);
  block->material_specular = ToVec4(material.Specular);
  block->material_emissive = ToVec4(material.Emissive);
  block->material_power = Vec4f{material.Power, 0, 0, 0};

  block->fog =
      Vec4i{state.render_state(D3DRS_FOGENABLE) != 0, AsInt(state.render_state(D3DRS_FOGTABLEMODE)),
            AsInt(state.render_state(D3DRS_FOGVERTEXMODE)), state.render_state(D3DRS_RANGEFOGENABLE) != 0};
  // These three states hold floats as bit patterns, so a numeric cast would be wrong: the default
  // fog end 0x3F800000 must come out as 1.0, not as about 1.07 billion.
  block->fog_params =
      Vec4f{BitsToFloat(state.render_state(D3DRS_FOGSTART)), BitsToFloat(state.render_state(D3DRS_FOGEND)),
            BitsToFloat(state.render_state(D3DRS_FOGDENSITY)), 0};
  block->fog_color = ColorToVec4(state.render_state(D3DRS_FOGCOLOR));

  for (uint32_t stage = 0; stage < kTextureStageCount; ++stage) {
    block->stage_color[stage] = Vec4i{
        AsInt(state.stage_state(stage, D3DTSS_COLOROP)), AsInt(state.stage_state(stage, D3DTSS_COLORARG1)),
        AsInt(state.stage_state(stage, D3DTSS_COLORARG2)), AsInt(state.stage_state(stage, D3DTSS_COLORARG0))};
    block->stage_alpha[stage] = Vec4i{
        AsInt(state.stage_state(stage, D3DTSS_ALPHAOP)), AsInt(state.stage_state(stage, D3DTSS_ALPHAARG1)),
        AsInt(state.stage_state(stage, D3DTSS_ALPHAARG2)), AsInt(state.stage_state(stage, D3DTSS_ALPHAARG0))};
    // The state packs two numbers: the low 16 bits select the coordinate set and the high 16 bits
    // say how coordinates are generated. A value of 0x00020001 splits into 1 and 2.
    const uint32_t coordinate_index = state.stage_state(stage, D3DTSS_TEXCOORDINDEX);
    block->stage_coords[stage] = Vec4i{AsInt(coordinate_index & 0xFFFF), AsInt(coordinate_index >> 16),
                                       AsInt(state.stage_state(stage, D3DTSS_TEXTURETRANSFORMFLAGS)),
                                       AsInt(state.stage_state(stage, D3DTSS_RESULTARG))};
    block->stage_texture[stage] = Vec4i{static_cast<int32_t>(inputs.textures[stage]), 0, 0, 0};
  }
  block->texture_factor = ColorToVec4(state.render_state(D3DRS_TEXTUREFACTOR));
  // Only the low eight bits of the reference count, so 0x1FF acts as 255. The value stays an
  // integer from 0 to 255 and is not scaled to 1 like the colours.
  block->alpha_test =
      Vec4i{state.render_state(D3DRS_ALPHATESTENABLE) != 0, AsInt(state.render_state(D3DRS_ALPHAFUNC)),
            AsInt(state.render_state(D3DRS_ALPHAREF) & 0xFF), 0};
}

// The four values are passed by position, so their order here must follow the declaration of
// PixelBlock. They are copies: a later rebuild of the full block does not reach an existing pixel
// block.
PixelBlock MakePixelBlock(const FixedFunctionBlock& block) {
  return PixelBlock{block.fog_params, block.fog_color, block.texture_factor, block.alpha_test};
}

// A render state newly read by BuildFixedFunctionBlock needs a case here too; otherwise a caller
// that uses this answer to decide on a rebuild would keep an outdated block. States the builder
// does not read, such as blending, depth and culling, give false.
bool RenderStateFeedsBlock(uint32_t state) {
  switch (state) {
    case D3DRS_LIGHTING:
    case D3DRS_SPECULARENABLE:
    case D3DRS_LOCALVIEWER:
    case D3DRS_NORMALIZENORMALS:
    case D3DRS_COLORVERTEX:
    case D3DRS_DIFFUSEMATERIALSOURCE:
    case D3DRS_SPECULARMATERIALSOURCE:
    case D3DRS_AMBIENTMATERIALSOURCE:
    case D3DRS_EMISSIVEMATERIALSOURCE:
    case D3DRS_SHADEMODE:
    case D3DRS_AMBIENT:
    case D3DRS_FOGENABLE:
    case D3DRS_FOGTABLEMODE:
    case D3DRS_FOGVERTEXMODE:
    case D3DRS_RANGEFOGENABLE:
    case D3DRS_FOGSTART:
    case D3DRS_FOGEND:
    case D3DRS_FOGDENSITY:
    case D3DRS_FOGCOLOR:
    case D3DRS_TEXTUREFACTOR:
    case D3DRS_ALPHATESTENABLE:
    case D3DRS_ALPHAFUNC:
    case D3DRS_ALPHAREF:
      return true;
    default:
      return false;
  }
}

// Covers the per-stage values copied in the last loop of BuildFixedFunctionBlock. Filter and
// addressing states are not part of the block, so changing them gives false.
bool StageStateFeedsBlock(uint32_t state) {
  switch (state) {
    case D3DTSS_COLOROP:
    case D3DTSS_COLORARG0:
    case D3DTSS_COLORARG1:
    case D3DTSS_COLORARG2:
    case D3DTSS_ALPHAOP:
    case D3DTSS_ALPHAARG0:
    case D3DTSS_ALPHAARG1:
    case D3DTSS_ALPHAARG2:
    case D3DTSS_TEXCOORDINDEX:
    case D3DTSS_TEXTURETRANSFORMFLAGS:
    case D3DTSS_RESULTARG:
      return true;
    default:
      return false;
  }
}

}  // namespace kwal::platform

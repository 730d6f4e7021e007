#pragma once
// The device's fixed-function state turned into the uniform block that the
// ubershader (ubershader.cpp) reads. Everything Direct3D derives on the CPU
// side is derived here, in plain C++: matrices combined, lights moved into view
// space, cone angles turned into cosines, material colour sources resolved
// against the vertex format, colours unpacked. The layout is std140 and is
// mirrored member for member by the shader's block.

#include <cstdint>

#include "platform/gfx/device_state.h"
#include "platform/gfx/fvf_layout.h"

namespace kwal::platform {

struct alignas(16) Vec4f {
  float x = 0, y = 0, z = 0, w = 0;
};
struct alignas(16) Vec4i {
  int32_t x = 0, y = 0, z = 0, w = 0;
};
struct alignas(16) Mat4f {
  float m[16] = {};  // Direct3D's row-major order; GLSL reads it transposed
};

// Direct3D hardware of the time allowed eight lights at once; the game keeps
// eight scene lights and beside them switches on device light 8 (a stage's
// flashlight) or device light 9 (the 3D preview's light), so the block holds
// ten.
constexpr uint32_t kMaxActiveLights = 10;

struct LightBlock {
  Vec4f diffuse;
  Vec4f specular;
  Vec4f ambient;
  Vec4f position;     // view space; w = range
  Vec4f direction;    // view space, unit length
  Vec4f attenuation;  // attenuation 0, 1, 2, falloff
  Vec4f cone;         // cos(theta / 2), cos(phi / 2)
  Vec4i kind;         // x = D3DLIGHTTYPE
};
static_assert(sizeof(LightBlock) == 128);

enum class StageTextureKind : int32_t { kNone = 0, kPlain = 1, kCube = 2 };

// Where a lit colour's material component comes from.
enum class ColorSource : int32_t { kMaterial = 0, kVertexDiffuse = 1, kVertexSpecular = 2 };

struct FixedFunctionBlock {
  Mat4f world_view;
  Mat4f projection;
  Mat4f normal_matrix;  // inverse transpose of world x view (upper 3 x 3)
  Mat4f texture_matrix[kTextureStageCount];
  Vec4f viewport;            // x, y, width, height in pixels
  Vec4f viewport_depth;      // min z, max z, 1 / width, 1 / height
  Vec4i vertex_format;       // has normal, has diffuse, has specular, pretransformed
  Vec4i texcoord_size_low;   // floats of coordinate sets 0-3 (0: the set is absent)
  Vec4i texcoord_size_high;  // sets 4-7
  Vec4i lighting;            // lighting, specular, local viewer, normalize normals
  Vec4i material_source;     // ColorSource of diffuse, specular, ambient, emissive
  Vec4i shading;             // active lights, flat shading, fog from w (else z)
  Vec4f global_ambient;
  Vec4f material_diffuse;
  Vec4f material_ambient;
  Vec4f material_specular;
  Vec4f material_emissive;
  Vec4f material_power;  // x
  LightBlock lights[kMaxActiveLights];
  Vec4i fog;         // enabled, table mode, vertex mode, range fog
  Vec4f fog_params;  // start, end, density
  Vec4f fog_color;
  Vec4i stage_color[kTextureStageCount];    // operation, argument 1, argument 2, argument 0
  Vec4i stage_alpha[kTextureStageCount];    // the same for alpha
  Vec4i stage_coords[kTextureStageCount];   // coordinate set, generation mode, transform flags, result arg
  Vec4i stage_texture[kTextureStageCount];  // x = StageTextureKind
  Vec4f texture_factor;
  Vec4i alpha_test;  // enabled, function, reference
};
static_assert(sizeof(FixedFunctionBlock) == 2288);

// The part of the block the pixel stage reads, uploaded as a block of its own.
struct PixelBlock {
  Vec4f fog_params;
  Vec4f fog_color;
  Vec4f texture_factor;
  Vec4i alpha_test;  // z: the reference
};
static_assert(sizeof(PixelBlock) == 64);

PixelBlock MakePixelBlock(const FixedFunctionBlock& block);

struct FixedFunctionInputs {
  const DeviceState* state = nullptr;
  FvfLayout layout;
  StageTextureKind textures[kTextureStageCount] = {};
};

void BuildFixedFunctionBlock(const FixedFunctionInputs& inputs, FixedFunctionBlock* block);
// The block's world x view matrix and its normal matrix (also built for each
// draw of a multi-draw, which the block does not carry).
void BuildVertexMatrices(const DeviceState& state, Mat4f* world_view, Mat4f* normal_matrix);

// Whether a render state or a texture-stage state is read into the block (the
// others only set OpenGL pipeline or sampler state).
bool RenderStateFeedsBlock(uint32_t state);
bool StageStateFeedsBlock(uint32_t state);

// Helpers of the translation, exposed for tests.
Vec4f ColorToVec4(D3DCOLOR color);
D3DMATRIX MultiplyMatrices(const D3DMATRIX& a, const D3DMATRIX& b);
// Inverse transpose of the upper 3 x 3; the matrix itself when it is singular.
D3DMATRIX NormalMatrix(const D3DMATRIX& world_view);
ColorSource ResolveColorSource(uint32_t source_state, bool color_vertex, const FvfLayout& layout);

}  // namespace kwal::platform

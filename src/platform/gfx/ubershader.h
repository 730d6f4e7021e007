#pragma once
// The one shader that stands in for Direct3D's fixed-function pipeline. It
// follows Direct3D's formulas: lighting in view space, material colour
// sources, texture-coordinate generation and transforms, the texture-stage
// cascade, alpha test, specular add and fog. The values it works with (matrices,
// colours, light parameters, fog range, alpha reference) come from the
// FixedFunctionBlock uniform block; the structure of the state (which
// operations, lights, sources and modes are in use) is compiled in as
// constants, one program per ShaderKey, so that a software renderer runs only
// the paths in use instead of every path under a uniform test.

#include <epoxy/gl.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/gfx/fixed_function_block.h"

namespace kwal::platform {

// Vertex attribute locations of the program.
enum UbershaderAttribute : GLuint {
  kAttributePosition = 0,
  kAttributeNormal = 1,
  kAttributeDiffuse = 2,
  kAttributeSpecular = 3,
  kAttributeTexCoord0 = 4,  // sets 0 to 7 at 4 to 11
};

constexpr GLuint kFixedFunctionBlockBinding = 0;
constexpr GLuint kPixelBlockBinding = 1;

// The structural part of the fixed-function state. Parts that cannot matter
// are zeroed (lights while lighting is off, stages after a disabled one, fog
// modes while fog is off), so that equal pictures share one program.
struct ShaderKey {
  int32_t vertex_format[4];
  int32_t texcoord_size[8];
  int32_t lighting[4];
  int32_t material_source[4];
  int32_t shading[4];  // active lights, flat shading, fog from w
  int32_t light_kind[kMaxActiveLights];
  int32_t fog[4];
  int32_t stage_color[4][4];
  int32_t stage_alpha[4][4];
  int32_t stage_coords[4][4];
  int32_t stage_texture[4];
  int32_t alpha_test[2];  // enabled, function

  bool operator==(const ShaderKey&) const = default;
};

struct ShaderKeyHash {
  size_t operator()(const ShaderKey& key) const;
};

ShaderKey MakeShaderKey(const FixedFunctionBlock& block);

// The constants the key compiles into the shader.
std::string ShaderKeyPrelude(const ShaderKey& key);

// Names of the vertex stage's matrix uniforms (see SendVertexMatrices), and
// of their second element, where a multi-draw's further matrices go.
inline constexpr char kWorldViewUniform[] = "world_view";
inline constexpr char kNormalMatrixUniform[] = "normal_matrix";
inline constexpr char kWorldViewSecondUniform[] = "world_view[1]";
inline constexpr char kNormalMatrixSecondUniform[] = "normal_matrix[1]";

// The palette of world-view and normal matrices the programs get when the
// driver tells a vertex its draw's place in a multi-draw
// (GL_ARB_shader_draw_parameters); without it, one pair.
inline constexpr uint32_t kMatrixPaletteSlots = 32;
uint32_t MatrixPaletteSlotsOfDriver();

// Texture slots: where the driver tells a vertex its draw's place and lets the
// pixel stage pick a sampler of an array by a value of the draw
// (GL_ARB_gpu_shader5), a program built with the slots whose stage 0 reads a
// plain texture samples the one of its draw's slot, so that draws of up to
// kTextureSlots stage-0 textures or samplers go out as one multi-draw. Each draw's slot is an
// element of kDrawTextureSlotsUniform (four draws an ivec4; draws past
// kTextureSlotDraws read the last); slot 0 is unit 0, slot k unit
// kFirstSlotUnit + k - 1, each with a sampler object of its own.
inline constexpr uint32_t kTextureSlots = 8;
inline constexpr uint32_t kTextureSlotDraws = 128;
inline constexpr GLuint kFirstSlotUnit = 8;
inline constexpr char kDrawTextureSlotsUniform[] = "draw_texture_slots";
// kTextureSlots where the driver is a software rasteriser (which shades each
// triangle apart, so a draw's slot picks one sampler for all its pixels) and
// has both extensions and room for the slots' uniforms beside a palette of
// `matrix_slots`, else 1.
uint32_t TextureSlotsOfDriver(uint32_t matrix_slots);
// The driver rasterises on the processor (llvmpipe, softpipe).
bool DriverRasterisesInSoftware();

// Compiles and links the program of a key and binds its block and samplers;
// 0 on failure, with the compiler's message in `error`. `matrix_slots` above
// 1 needs the driver's draw parameters; `texture_slots` above 1 needs the
// palette and GL_ARB_gpu_shader5.
GLuint BuildUbershader(const ShaderKey& key, uint32_t matrix_slots, std::string* error,
                       uint32_t texture_slots = 1);

}  // namespace kwal::platform

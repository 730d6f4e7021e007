/*
 * Generates, compiles and links OpenGL programs that reproduce Direct3D's fixed-function pipeline.
 * MakeShaderKey reduces a state block to the choices that shape the shader, and ShaderKeyPrelude
 * turns that key into GLSL constants placed ahead of the shared vertex and fragment bodies. Values
 * such as matrices, light colours and fog ranges stay in uniforms, so changing them needs no new
 * program. The driver queries give the matrix and texture slot counts that BuildUbershader
 * accepts; it compiles both stages, links them and assigns block bindings and sampler units. The
 * queries and the build need a current OpenGL context.
 */
#include "platform/gfx/ubershader.h"

#include <cstring>
#include <vector>

namespace kwal::platform {
namespace {

// The std140 layout fixes every offset, so the data written into the buffer must follow this order
// and these sizes: a Light is eight 16-byte vectors, 128 bytes, and the ten of them take 1280. The
// integer selectors keep their places here, but the shader bodies branch on the k_ constants from
// the prelude instead. Moving or removing a member shifts all that follow it.
#define KWAL_FIXED_FUNCTION_BLOCK                                                                  \
  "struct Light {\n"                                                                               \
  "  vec4 diffuse; vec4 specular; vec4 ambient; vec4 position; vec4 direction;\n"                  \
  "  vec4 attenuation; vec4 cone; ivec4 kind;\n"                                                   \
  "};\n"                                                                                           \
  "layout(std140) uniform FixedFunction {\n"                                                       \
  "  mat4 block_world_view; mat4 projection; mat4 block_normal_matrix; mat4 texture_matrix[4];\n"  \
  "  vec4 viewport; vec4 viewport_depth;\n"                                                        \
  "  ivec4 vertex_format; ivec4 texcoord_size_low; ivec4 texcoord_size_high;\n"                    \
  "  ivec4 lighting; ivec4 material_source; ivec4 shading;\n"                                      \
  "  vec4 global_ambient; vec4 material_diffuse; vec4 material_ambient;\n"                         \
  "  vec4 material_specular; vec4 material_emissive; vec4 material_power;\n"                       \
  "  Light lights[10];\n"                                                                          \
  "  ivec4 fog; vec4 fog_params; vec4 fog_color;\n"                                                \
  "  ivec4 stage_color[4]; ivec4 stage_alpha[4]; ivec4 stage_coords[4]; ivec4 stage_texture[4];\n" \
  "  vec4 texture_factor; ivec4 alpha_test;\n"                                                     \
  "};\n"

const char kBlockSource[] = KWAL_FIXED_FUNCTION_BLOCK;

// The few values the pixel stage reads, in a block of their own: a software
// renderer copies the fragment shader's constants with every state change.
const char kPixelBlockSource[] =
    "layout(std140) uniform FixedFunctionPixel {\n"
    "  vec4 pixel_fog_params; vec4 pixel_fog_color; vec4 pixel_texture_factor; ivec4 pixel_alpha_test;\n"
    "};\n";

// The two matrices that follow the world matrix come as plain uniforms of the
// vertex stage, not from the block: writing the block's buffer makes a
// software renderer store its whole pixel-stage state again, and the world
// matrix changes from one node or shadow volume to the next. (Their places in
// the block stay, unused, so that its layout does not change.) They are a
// small palette, one pair per draw of a multi-draw (k_draw_slot: the draw's
// place in it), so that draws that differ only in their world matrix go to
// OpenGL as one call; a single draw reads the first pair.
const char kVertexBody[] = R"(
uniform mat4 world_view[k_matrix_slots];
uniform mat4 normal_matrix[k_matrix_slots];
#ifdef k_texture_slots
uniform ivec4 draw_texture_slots[k_texture_slot_vectors];
flat out int v_texture_slot;
#endif
layout(location = 0) in vec4 in_position;
layout(location = 1) in vec3 in_normal;
layout(location = 2) in vec4 in_diffuse;
layout(location = 3) in vec4 in_specular;
layout(location = 4) in vec4 in_tex0;
layout(location = 5) in vec4 in_tex1;
layout(location = 6) in vec4 in_tex2;
layout(location = 7) in vec4 in_tex3;
layout(location = 8) in vec4 in_tex4;
layout(location = 9) in vec4 in_tex5;
layout(location = 10) in vec4 in_tex6;
layout(location = 11) in vec4 in_tex7;

out vec4 v_diffuse;
out vec4 v_specular;
flat out vec4 v_diffuse_flat;
flat out vec4 v_specular_flat;
out vec4 v_tex[4];
out vec2 v_fog;  // x: depth for table fog, y: vertex fog factor

vec4 material_color(int source, vec4 material) {
  if (source == 1) return in_diffuse;
  if (source == 2) return in_specular;
  return material;
}

vec4 input_coords(int set, out int count) {
  count = set < 4 ? k_texcoord_size_low[set] : (set < 8 ? k_texcoord_size_high[set - 4] : 0);
  if (count == 0) return vec4(0.0);
  if (set == 0) return in_tex0;
  if (set == 1) return in_tex1;
  if (set == 2) return in_tex2;
  if (set == 3) return in_tex3;
  if (set == 4) return in_tex4;
  if (set == 5) return in_tex5;
  if (set == 6) return in_tex6;
  return in_tex7;
}

float fog_factor(float depth) {
  float start = fog_params.x, end = fog_params.y, density = fog_params.z;
  int mode = k_fog.y != 0 ? k_fog.y : k_fog.z;
  if (mode == 3) return end != start ? clamp((end - depth) / (end - start), 0.0, 1.0) : 1.0;
  if (mode == 1) return clamp(exp(-density * depth), 0.0, 1.0);
  if (mode == 2) return clamp(exp(-(density * depth) * (density * depth)), 0.0, 1.0);
  return 1.0;
}

void main() {
#ifdef k_texture_slots
  int slot_draw = min(gl_DrawIDARB, k_texture_slot_vectors * 4 - 1);
  v_texture_slot = draw_texture_slots[slot_draw / 4][slot_draw % 4];
#endif
  bool pretransformed = k_vertex_format.w != 0;
  vec3 view_position = vec3(0.0);
  vec3 view_normal = vec3(0.0, 0.0, 1.0);
  float fog_depth;
  if (pretransformed) {
    // Screen pixels with Direct3D's pixel centres on whole coordinates; the
    // OpenGL viewport covers the Direct3D one, so map into it.
    float rhw = in_position.w;
    float w = rhw > 0.0 ? 1.0 / rhw : 1.0;
    vec2 ndc = (in_position.xy + 0.5 - viewport.xy) / viewport.zw * 2.0 - 1.0;
    float ndc_z = in_position.z * 2.0 - 1.0;
    gl_Position = vec4(ndc * w, ndc_z * w, w);
    fog_depth = k_shading.z != 0 ? w : in_position.z;
  } else {
    vec4 view = world_view[k_draw_slot] * vec4(in_position.xyz, 1.0);
    view_position = view.xyz;
    vec4 clip = projection * view;
    fog_depth = k_shading.z != 0 ? clip.w : (clip.w != 0.0 ? clip.z / clip.w : clip.z);
    // Direct3D's viewport puts NDC -1 on the centre of the first pixel, half a
    // pixel from OpenGL's edge; its screen y runs down, which the device keeps
    // as OpenGL window y; its depth runs 0 to 1.
    gl_Position = vec4(clip.x + clip.w * viewport_depth.z, -clip.y + clip.w * viewport_depth.w,
                       2.0 * clip.z - clip.w, clip.w);
    if (k_vertex_format.x != 0) {
      view_normal = mat3(normal_matrix[k_draw_slot]) * in_normal;
      if (k_lighting.w != 0) view_normal = normalize(view_normal);
    }
  }

  vec4 diffuse;
  vec4 specular;
  if (k_lighting.x != 0) {
    vec4 md = material_color(k_material_source.x, material_diffuse);
    vec4 ms = material_color(k_material_source.y, material_specular);
    vec4 ma = material_color(k_material_source.z, material_ambient);
    vec4 me = material_color(k_material_source.w, material_emissive);
    vec3 ambient = global_ambient.rgb;
    vec3 lit_diffuse = vec3(0.0);
    vec3 lit_specular = vec3(0.0);
    vec3 to_eye = k_lighting.z != 0 ? normalize(-view_position) : vec3(0.0, 0.0, 1.0);
    for (int i = 0; i < k_shading.x; ++i) {
      vec3 to_light;
      float attenuation = 1.0;
      float spot = 1.0;
      if (k_light_kind[i] == 3) {
        to_light = -lights[i].direction.xyz;
      } else {
        vec3 offset = lights[i].position.xyz - view_position;
        float distance = length(offset);
        if (distance > lights[i].position.w) continue;
        to_light = distance > 0.0 ? offset / distance : vec3(0.0, 0.0, 1.0);
        float denominator = lights[i].attenuation.x + lights[i].attenuation.y * distance +
                            lights[i].attenuation.z * distance * distance;
        attenuation = denominator > 0.0 ? 1.0 / denominator : 1.0;
        if (k_light_kind[i] == 2) {
          float rho = dot(-to_light, lights[i].direction.xyz);
          float cos_half_theta = lights[i].cone.x;
          float cos_half_phi = lights[i].cone.y;
          if (rho > cos_half_theta) {
            spot = 1.0;
          } else if (rho <= cos_half_phi) {
            spot = 0.0;
          } else {
            spot = pow(max((rho - cos_half_phi) / (cos_half_theta - cos_half_phi), 0.0), lights[i].attenuation.w);
          }
        }
      }
      float strength = attenuation * spot;
      ambient += lights[i].ambient.rgb * strength;
      float n_dot_l = dot(view_normal, to_light);
      if (n_dot_l > 0.0) {
        lit_diffuse += lights[i].diffuse.rgb * n_dot_l * strength;
        if (k_lighting.y != 0) {
          vec3 halfway = normalize(to_eye + to_light);
          float n_dot_h = max(dot(view_normal, halfway), 0.0);
          lit_specular += lights[i].specular.rgb * pow(n_dot_h, material_power.x) * strength;
        }
      }
    }
    diffuse = vec4(clamp(me.rgb + ma.rgb * ambient + md.rgb * lit_diffuse, 0.0, 1.0), clamp(md.a, 0.0, 1.0));
    specular = vec4(clamp(ms.rgb * lit_specular, 0.0, 1.0), 1.0);
  } else {
    diffuse = k_vertex_format.y != 0 ? in_diffuse : vec4(1.0);
    specular = k_vertex_format.z != 0 ? in_specular : vec4(0.0, 0.0, 0.0, 1.0);
  }
  v_diffuse = diffuse;
  v_diffuse_flat = diffuse;
  v_specular = specular;
  v_specular_flat = specular;

  for (int stage = 0; stage < 4; ++stage) {
    int set = k_stage_coords[stage].x;
    int generation = k_stage_coords[stage].y;
    int flags = k_stage_coords[stage].z;
    int count;
    vec4 coords = input_coords(set, count);
    if (!pretransformed) {
      if (generation == 1) {
        coords = vec4(view_normal, 0.0);
        count = 3;
      } else if (generation == 2) {
        coords = vec4(view_position, 0.0);
        count = 3;
      } else if (generation == 3) {
        vec3 eye = k_lighting.z != 0 ? normalize(view_position) : vec3(0.0, 0.0, 1.0);
        coords = vec4(reflect(eye, normalize(view_normal)), 0.0);
        count = 3;
      }
      int outputs = flags & 255;
      if (outputs != 0) {
        // Direct3D pads the input after its last coordinate with 1, then 0.
        vec4 padded = coords;
        if (count == 1) padded = vec4(coords.x, 1.0, 0.0, 0.0);
        else if (count == 2) padded = vec4(coords.xy, 1.0, 0.0);
        else if (count == 3) padded = vec4(coords.xyz, 1.0);
        coords = texture_matrix[stage] * padded;
      }
    }
    v_tex[stage] = coords;
  }

  float vertex_fog = 1.0;
  if (k_fog.z != 0 && k_fog.y == 0) {
    float depth = (k_fog.w != 0 && !pretransformed) ? length(view_position) : fog_depth;
    vertex_fog = fog_factor(depth);
  } else if (k_fog.y == 0 && k_vertex_format.z != 0) {
    vertex_fog = in_specular.a;  // the application's own fog factor
  }
  v_fog = vec2(fog_depth, vertex_fog);
}
)";

// Stages run in order, with current starting as the diffuse colour. Colour and alpha of a stage
// are both computed before either is stored, so the alpha arguments still see the previous stage's
// result. The specular add comes after the cascade, then the alpha test, then fog, which leaves
// alpha alone. The test compares whole numbers: alpha 0.5 becomes floor(128.0) = 128. The sampler
// arrays are picked through chains of ifs because GLSL 3.30 accepts only constant indices there;
// the slot array needs an extension for its varying index.
const char kFragmentBody[] = R"(
in vec4 v_diffuse;
in vec4 v_specular;
flat in vec4 v_diffuse_flat;
flat in vec4 v_specular_flat;
in vec4 v_tex[4];
in vec2 v_fog;
out vec4 out_color;

uniform sampler2D plain_textures[4];
uniform samplerCube cube_textures[4];
#ifdef k_texture_slots
flat in int v_texture_slot;
uniform sampler2D slot_textures[8];  // slot 0 is unit 0, as plain_textures[0]
#endif

vec4 sample_stage(int stage) {
  int kind = k_stage_texture[stage].x;
  if (kind == 0) return vec4(1.0);  // no texture bound: the texture argument reads white
  vec4 coords = v_tex[stage];
  int flags = k_stage_coords[stage].z;
  int outputs = flags & 255;
  if ((flags & 256) != 0 && outputs >= 2) {
    float q = coords[outputs - 1];
    if (q != 0.0) coords /= q;
  }
  if (kind == 2) {
    if (stage == 0) return texture(cube_textures[0], coords.xyz);
    if (stage == 1) return texture(cube_textures[1], coords.xyz);
    if (stage == 2) return texture(cube_textures[2], coords.xyz);
    return texture(cube_textures[3], coords.xyz);
  }
#ifdef k_texture_slots
  // The slot is the same for all of a draw's pixels, so the driver samples
  // only its texture.
  if (stage == 0) return texture(slot_textures[v_texture_slot], coords.xy);
#endif
  if (stage == 0) return texture(plain_textures[0], coords.xy);
  if (stage == 1) return texture(plain_textures[1], coords.xy);
  if (stage == 2) return texture(plain_textures[2], coords.xy);
  return texture(plain_textures[3], coords.xy);
}

vec4 argument(int code, vec4 tex, vec4 current, vec4 diffuse, vec4 specular, vec4 temp) {
  int selector = code & 15;
  vec4 value;
  if (selector == 0) value = diffuse;
  else if (selector == 1) value = current;
  else if (selector == 2) value = tex;
  else if (selector == 3) value = pixel_texture_factor;
  else if (selector == 4) value = specular;
  else if (selector == 5) value = temp;
  else value = current;
  if ((code & 16) != 0) value = vec4(1.0) - value;
  if ((code & 32) != 0) value = vec4(value.a);
  return value;
}

// One texture-stage operation on colour (rgb) or alpha (a) operands.
vec4 blend_op(int op, vec4 a0, vec4 a1, vec4 a2, vec4 tex, vec4 current, vec4 diffuse) {
  if (op == 2) return a1;
  if (op == 3) return a2;
  if (op == 4) return a1 * a2;
  if (op == 5) return a1 * a2 * 2.0;
  if (op == 6) return a1 * a2 * 4.0;
  if (op == 7) return a1 + a2;
  if (op == 8) return a1 + a2 - 0.5;
  if (op == 9) return (a1 + a2 - 0.5) * 2.0;
  if (op == 10) return a1 - a2;
  if (op == 11) return a1 + a2 - a1 * a2;
  if (op == 12) return mix(a2, a1, diffuse.a);
  if (op == 13) return mix(a2, a1, tex.a);
  if (op == 14) return mix(a2, a1, pixel_texture_factor.a);
  if (op == 15) return a1 + a2 * (1.0 - tex.a);
  if (op == 16) return mix(a2, a1, current.a);
  if (op == 17) return a1;
  if (op == 18) return vec4(a1.rgb + a1.a * a2.rgb, a1.a);
  if (op == 19) return vec4(a1.rgb * a2.rgb + a1.a, a1.a);
  if (op == 20) return vec4((1.0 - a1.a) * a2.rgb + a1.rgb, a1.a);
  if (op == 21) return vec4((1.0 - a1.rgb) * a2.rgb + a1.a, a1.a);
  if (op == 24) return vec4(clamp(4.0 * dot(a1.rgb - 0.5, a2.rgb - 0.5), 0.0, 1.0));
  if (op == 25) return a0 + a1 * a2;
  if (op == 26) return mix(a2, a1, a0);
  return a1;
}

bool compare(int func, int value, int reference) {
  if (func == 1) return false;
  if (func == 2) return value < reference;
  if (func == 3) return value == reference;
  if (func == 4) return value <= reference;
  if (func == 5) return value > reference;
  if (func == 6) return value != reference;
  if (func == 7) return value >= reference;
  return true;
}

void main() {
  bool flat_shading = k_shading.y != 0;
  vec4 diffuse = flat_shading ? v_diffuse_flat : v_diffuse;
  vec4 specular = flat_shading ? v_specular_flat : v_specular;
  vec4 current = diffuse;
  vec4 temp = vec4(0.0);
  for (int stage = 0; stage < 4; ++stage) {
    int color_op = k_stage_color[stage].x;
    if (color_op == 1) break;  // a disabled stage ends the cascade
    vec4 tex = sample_stage(stage);
    vec4 c0 = argument(k_stage_color[stage].w, tex, current, diffuse, specular, temp);
    vec4 c1 = argument(k_stage_color[stage].y, tex, current, diffuse, specular, temp);
    vec4 c2 = argument(k_stage_color[stage].z, tex, current, diffuse, specular, temp);
    vec3 color = clamp(blend_op(color_op, c0, c1, c2, tex, current, diffuse).rgb, 0.0, 1.0);
    float alpha;
    int alpha_op = k_stage_alpha[stage].x;
    if (color_op == 24) {
      alpha = color.r;  // a dot product fills alpha as well
    } else if (alpha_op == 1) {
      alpha = current.a;
    } else {
      vec4 x0 = argument(k_stage_alpha[stage].w, tex, current, diffuse, specular, temp);
      vec4 x1 = argument(k_stage_alpha[stage].y, tex, current, diffuse, specular, temp);
      vec4 x2 = argument(k_stage_alpha[stage].z, tex, current, diffuse, specular, temp);
      alpha = clamp(blend_op(alpha_op, vec4(x0.a), vec4(x1.a), vec4(x2.a), tex, current, diffuse).a, 0.0, 1.0);
    }
    if ((k_stage_coords[stage].w & 15) == 5) {
      temp = vec4(color, alpha);
    } else {
      current = vec4(color, alpha);
    }
  }
  if (k_lighting.y != 0) current.rgb = clamp(current.rgb + specular.rgb, 0.0, 1.0);

  if (k_alpha_test.x != 0) {
    int value = int(floor(current.a * 255.0 + 0.5));
    if (!compare(k_alpha_test.y, value, pixel_alpha_test.z)) discard;
  }
  if (k_fog.x != 0) {
    float factor;
    if (k_fog.y != 0) {
      float start = pixel_fog_params.x, end = pixel_fog_params.y, density = pixel_fog_params.z, depth = v_fog.x;
      if (k_fog.y == 3) factor = end != start ? clamp((end - depth) / (end - start), 0.0, 1.0) : 1.0;
      else if (k_fog.y == 1) factor = clamp(exp(-density * depth), 0.0, 1.0);
      else factor = clamp(exp(-(density * depth) * (density * depth)), 0.0, 1.0);
    } else {
      factor = clamp(v_fog.y, 0.0, 1.0);
    }
    current.rgb = mix(pixel_fog_color.rgb, current.rgb, factor);
  }
  out_color = current;
}
)";

// Returns a shader the caller must delete, or 0 after deleting the failed one and storing the
// driver's log in error, if error is not null.
GLuint CompileStage(GLenum kind, const char* source, std::string* error) {
  GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // At least one zeroed byte is allocated, so log.data() is a terminated string even when the
    // driver reports an empty log.
    std::vector<char> log(static_cast<size_t>(length > 0 ? length : 1));
    glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
    if (error != nullptr) *error = log.data();
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

// A program linked from source keeps, inside a software driver, much of
// what its compiler built on the way: about 0.7 MB a program of this shader,
// which a program loaded from the driver's shader cache never holds. The
// same program loaded back from its own binary holds only what drawing
// needs; it draws the same, and the driver compiles its machine code at the
// first draw either way. A graphics card's driver may compile its machine
// code at the link, so there the program stays as linked. The linked program
// stays too when the driver offers no binary or refuses to load it.
GLuint ReloadFromOwnBinary(GLuint program) {
  // Ownership passes through this function: of the program handed in and the reloaded one, exactly
  // one survives, and the caller must go on with the returned name. On the early returns that is
  // the original, still usable.
  if (!DriverRasterisesInSoftware()) return program;
  GLint formats = 0;
  glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
  GLint size = 0;
  glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &size);
  if (formats <= 0 || size <= 0) return program;
  std::vector<char> binary(static_cast<size_t>(size));
  GLenum format = 0;
  GLsizei written = 0;
  glGetProgramBinary(program, size, &written, &format, binary.data());
  // The driver reports how many bytes it really stored; that count, not the buffer's size, goes
  // back to glProgramBinary.
  if (written <= 0) return program;
  const GLuint reloaded = glCreateProgram();
  glProgramBinary(reloaded, format, binary.data(), written);
  // A driver may reject even a binary it has just produced, and reports this through the link
  // status rather than a return value.
  GLint linked = GL_FALSE;
  glGetProgramiv(reloaded, GL_LINK_STATUS, &linked);
  if (linked != GL_TRUE) {
    glDeleteProgram(reloaded);
    return program;
  }
  // The original is deleted only now that the replacement is known to be linked, so a refused
  // binary never leaves the caller without a program.
  glDeleteProgram(program);
  return reloaded;
}

// The text must come straight after the version line, since GLSL wants #extension ahead of
// ordinary declarations. With one slot, k_draw_slot is the literal 0 and no extension is needed.
// With 4 slots the palette has four entries and draw 2 of a multi-draw reads pair 2. The vertex
// body does not clamp that index, so one call may hold at most matrix_slots draws.
std::string MatrixPaletteSource(uint32_t matrix_slots) {
  if (matrix_slots <= 1) return "const int k_matrix_slots = 1;\n#define k_draw_slot 0\n";
  return "#extension GL_ARB_shader_draw_parameters : require\nconst int k_matrix_slots = " +
         std::to_string(matrix_slots) + ";\n#define k_draw_slot gl_DrawIDARB\n";
}

// The fragment stage's extension and the slots' constants, for a program
// whose stage 0 reads a plain texture; nothing otherwise.
std::string TextureSlotSource(const ShaderKey& key, uint32_t texture_slots, bool fragment) {
  // Both stages ask with the same key and slot count, so k_texture_slots is defined in both or in
  // neither. That keeps v_texture_slot, which the vertex stage writes and the fragment stage
  // reads, matched at link time.
  if (texture_slots <= 1 || key.stage_texture[0] != static_cast<int32_t>(StageTextureKind::kPlain)) return "";
  // Only the fragment stage indexes a sampler array with a varying value, so only it asks for the
  // extension. The vertex text could not hold an #extension line here anyway: the palette's
  // constant is already declared before it.
  std::string text = fragment ? "#extension GL_ARB_gpu_shader5 : require\n" : "";
  text += "#define k_texture_slots\n";
  // Four draws share one ivec4, so draw 6 finds its slot in vector 1, component 2. The division
  // drops a remainder, so the number of draws should be a multiple of four. The vertex body clamps
  // later draws to the last entry.
  text += "const int k_texture_slot_vectors = " + std::to_string(kTextureSlotDraws / 4) + ";\n";
  return text;
}

}  // namespace

// Copies selectors, not values, and leaves the groups that belong to a switched-off feature at
// zero. Two blocks that differ only in, say, the fog mode while fog is off therefore give equal
// keys and can share one program.
ShaderKey MakeShaderKey(const FixedFunctionBlock& block) {
  // The zero fill matters: whatever is skipped below must read the same in each key, because the
  // hash runs over the whole structure and the prelude prints the skipped fields as well.
  ShaderKey key{};
  auto copy = [](int32_t* out, const Vec4i& in) {
    out[0] = in.x;
    out[1] = in.y;
    out[2] = in.z;
    out[3] = in.w;
  };
  copy(key.vertex_format, block.vertex_format);
  copy(key.texcoord_size, block.texcoord_size_low);
  // The key keeps the eight coordinate-set sizes in one array: sets 0 to 3 first, 4 to 7 behind
  // them. ShaderKeyPrelude splits them again at the same place.
  copy(key.texcoord_size + 4, block.texcoord_size_high);
  key.lighting[1] = block.lighting.y;  // the specular add happens lit or not
  if (block.lighting.x != 0) {
    copy(key.lighting, block.lighting);
    copy(key.material_source, block.material_source);
    key.shading[0] = block.shading.x;
    // The count becomes the bound of the shader's light loop and must not exceed kMaxActiveLights.
    // With two lights, kinds 0 and 1 are filled and the other entries stay zero, so leftovers of
    // formerly active lights do not make a new key.
    for (int32_t light = 0; light < block.shading.x; ++light)
      key.light_kind[light] = block.lights[light].kind.x;
  }
  // Flat or smooth shading is kept whether or not lighting is on, because the fragment stage
  // chooses between the two sets of interpolated colours in either case.
  key.shading[1] = block.shading.y;
  if (block.fog.x != 0) {
    copy(key.fog, block.fog);
    // This selector decides which depth feeds the fog, w or z. Nothing else in the shader uses
    // that depth, so it enters the key only along with fog.
    key.shading[2] = block.shading.z;
  }
  // Stages after the first disabled one never run.
  for (uint32_t stage = 0; stage < kTextureStageCount; ++stage) {
    if (block.stage_color[stage].x == D3DTOP_DISABLE) {
      // The disable code has to be stored, not left at zero: the fragment loop ends only on this
      // operation, and a zero would run as an ordinary stage that returns its first argument. With
      // stages 0 and 1 active and stage 2 disabled, the key holds two full stages, one marker, and
      // zeros for stage 3.
      key.stage_color[stage][0] = D3DTOP_DISABLE;
      break;
    }
    copy(key.stage_color[stage], block.stage_color[stage]);
    copy(key.stage_alpha[stage], block.stage_alpha[stage]);
    copy(key.stage_coords[stage], block.stage_coords[stage]);
    // Only the kind of texture shapes the code: none, plain or cube. Which texture is bound is not
    // part of the key.
    key.stage_texture[stage] = block.stage_texture[stage].x;
  }
  // The reference value is left out on purpose: the fragment stage reads it from
  // pixel_alpha_test.z, so an application that varies it keeps using the same program. Any nonzero
  // enable is stored as 1, so that different spellings of "on" do not split the key.
  if (block.alpha_test.x != 0) {
    key.alpha_test[0] = 1;
    key.alpha_test[1] = block.alpha_test.y;
  }
  return key;
}

size_t ShaderKeyHash::operator()(const ShaderKey& key) const {
  // FNV-1a over the key's words.
  const auto* words = reinterpret_cast<const uint32_t*>(&key);
  // Both constants are the 64-bit ones, so the full hash needs a 64-bit size_t.
  size_t hash = 14695981039346656037ull;
  for (size_t i = 0; i < sizeof key / sizeof(uint32_t); ++i) {
    // Takes in a whole 32-bit word per step, where the usual form takes a byte, so the results do
    // not match other FNV-1a code. Reading the key as plain words also demands that it has no
    // padding: stray bytes there could give equal keys different hashes.
    hash ^= words[i];
    hash *= 1099511628211ull;
  }
  return hash;
}

// Each constant declared here is read by name in the shader bodies, so a renamed or dropped line
// breaks compilation. As constants, they let the GLSL compiler fold the branches that test them
// and discard the untaken code. Lighting values 1, 0, 1, 0 become "const ivec4 k_lighting =
// ivec4(1, 0, 1, 0);". Both stages receive the same text and so cannot disagree about a choice.
std::string ShaderKeyPrelude(const ShaderKey& key) {
  auto ivec4 = [](const int32_t* v) {
    return "ivec4(" + std::to_string(v[0]) + ", " + std::to_string(v[1]) + ", " + std::to_string(v[2]) +
           ", " + std::to_string(v[3]) + ")";
  };
  // The parameter is a pointer to rows of four and carries no row count; exactly four rows are
  // read, so the key's stage arrays must have at least that many.
  auto ivec4_array = [&](const int32_t(*v)[4]) {
    return "ivec4[4](" + ivec4(v[0]) + ", " + ivec4(v[1]) + ", " + ivec4(v[2]) + ", " + ivec4(v[3]) + ")";
  };
  // The last two components are fillers. The shader takes the enable and the comparison from this
  // constant and the reference from the pixel block.
  const int32_t alpha_test[4] = {key.alpha_test[0], key.alpha_test[1], 0, 0};
  // Widens one number per stage to the ivec4 the shader expects, with the kind in x and zeros
  // behind it.
  int32_t textures[4][4] = {};
  for (int stage = 0; stage < 4; ++stage) textures[stage][0] = key.stage_texture[stage];
  static_assert(kMaxActiveLights == 10, "the block source above declares ten lights");
  // A GLSL array constructor must list as many elements as its type says, so unused lights are
  // printed too, as the zeros MakeShaderKey left. The separator after the last one is the closing
  // bracket.
  std::string lights = "int[10](";
  for (uint32_t light = 0; light < kMaxActiveLights; ++light)
    lights += std::to_string(key.light_kind[light]) + (light + 1 < kMaxActiveLights ? ", " : ")");
  std::string text;
  text += "const ivec4 k_vertex_format = " + ivec4(key.vertex_format) + ";\n";
  text += "const ivec4 k_texcoord_size_low = " + ivec4(key.texcoord_size) + ";\n";
  text += "const ivec4 k_texcoord_size_high = " + ivec4(key.texcoord_size + 4) + ";\n";
  text += "const ivec4 k_lighting = " + ivec4(key.lighting) + ";\n";
  text += "const ivec4 k_material_source = " + ivec4(key.material_source) + ";\n";
  text += "const ivec4 k_shading = " + ivec4(key.shading) + ";\n";
  text += "const int k_light_kind[10] = " + lights + ";\n";
  text += "const ivec4 k_fog = " + ivec4(key.fog) + ";\n";
  text += "const ivec4 k_stage_color[4] = " + ivec4_array(key.stage_color) + ";\n";
  text += "const ivec4 k_stage_alpha[4] = " + ivec4_array(key.stage_alpha) + ";\n";
  text += "const ivec4 k_stage_coords[4] = " + ivec4_array(key.stage_coords) + ";\n";
  text += "const ivec4 k_stage_texture[4] = " + ivec4_array(textures) + ";\n";
  text += "const ivec4 k_alpha_test = " + ivec4(alpha_test) + ";\n";
  return text;
}

// Answers with the full palette or a single slot, nothing in between. Without the extension the
// shader has no gl_DrawIDARB to tell the draws of one call apart, so a larger palette would be of
// no use.
uint32_t MatrixPaletteSlotsOfDriver() {
  if (!epoxy_has_gl_extension("GL_ARB_shader_draw_parameters")) return 1;
  // Two matrices of four vectors a slot; the vertex stage has no other
  // uniforms outside its block.
  GLint vectors = 0;
  glGetIntegerv(GL_MAX_VERTEX_UNIFORM_VECTORS, &vectors);
  // The limit counts four-component vectors and a slot takes eight of them; a palette of 32 slots,
  // for instance, would need 256.
  return vectors >= static_cast<GLint>(8 * kMatrixPaletteSlots) ? kMatrixPaletteSlots : 1;
}

// Judges by the renderer's name, looking for Mesa's two software rasterisers. When the string is
// null, as it is without a current context, the answer is false and the driver is treated like a
// graphics card's. ReloadFromOwnBinary and TextureSlotsOfDriver both depend on this answer.
bool DriverRasterisesInSoftware() {
  const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  return renderer != nullptr &&
         (std::strstr(renderer, "llvmpipe") != nullptr || std::strstr(renderer, "softpipe") != nullptr);
}

// A sampler of an array picked by a draw's value is defined only where that
// value is the same for every pixel the driver shades together. A software
// rasteriser shades each triangle apart; a graphics card may shade pixels of
// several draws of one call together, and its calls are cheap anyway, so the
// slots are for the software drivers, whose price per call they save.
uint32_t TextureSlotsOfDriver(uint32_t matrix_slots) {
  // With a single matrix slot draws are not merged, so there is no draw number to choose a texture
  // by. The extension is what allows a sampler array to be indexed by a value that is not
  // constant.
  if (matrix_slots <= 1 || !epoxy_has_gl_extension("GL_ARB_gpu_shader5")) return 1;
  if (!DriverRasterisesInSoftware()) return 1;
  GLint vectors = 0;
  glGetIntegerv(GL_MAX_VERTEX_UNIFORM_VECTORS, &vectors);
  GLint units = 0;
  glGetIntegerv(GL_MAX_TEXTURE_IMAGE_UNITS, &units);
  // The vertex stage must hold the matrix palette and the packed slot numbers together, hence the
  // sum. On the texture side slot 0 reuses unit 0, so the slots add one unit fewer than their
  // number: eight slots take seven units from kFirstSlotUnit on, and the driver must offer at
  // least kFirstSlotUnit + 7.
  const bool room = vectors >= static_cast<GLint>(8 * matrix_slots + kTextureSlotDraws / 4) &&
                    units >= static_cast<GLint>(kFirstSlotUnit + kTextureSlots - 1);
  return room ? kTextureSlots : 1;
}

// Returns a linked program that the caller owns, or 0 with the log of the failed step in error.
// Each failure path deletes the objects made so far. Block bindings and sampler units are already
// set on return; matrices, draw slots and buffer contents are left to the caller.
GLuint BuildUbershader(const ShaderKey& key, uint32_t matrix_slots, std::string* error,
                       uint32_t texture_slots) {
  const std::string prelude = ShaderKeyPrelude(key);
  // Texture slots are looked up through gl_DrawIDARB, and only a palette of more than one slot
  // requests the extension that provides it. Without this line such a combination would fail to
  // compile.
  if (matrix_slots <= 1) texture_slots = 1;
  // The order is fixed by GLSL: version first, extension requests next, then the constants and
  // blocks, and last the body that uses them.
  const std::string vertex_source = "#version 330 core\n" + MatrixPaletteSource(matrix_slots) +
                                    TextureSlotSource(key, texture_slots, false) + prelude + kBlockSource +
                                    kVertexBody;
  // This stage gets the small pixel block in place of the large one, but the same prelude, so its
  // body may use only the k_ constants and the pixel_ members.
  const std::string fragment_source = "#version 330 core\n" + TextureSlotSource(key, texture_slots, true) +
                                      prelude + kPixelBlockSource + kFragmentBody;
  GLuint vertex = CompileStage(GL_VERTEX_SHADER, vertex_source.c_str(), error);
  if (vertex == 0) return 0;
  GLuint fragment = CompileStage(GL_FRAGMENT_SHADER, fragment_source.c_str(), error);
  if (fragment == 0) {
    // The vertex stage has already compiled and is attached to nothing yet, so it has to be
    // deleted by hand.
    glDeleteShader(vertex);
    return 0;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  glLinkProgram(program);
  // Detached, the stages are deleted at once; attached, they would live as
  // long as the program, and with them the compiler's whole intermediate
  // form of each (megabytes for this shader), which the linked program no
  // longer needs.
  glDetachShader(program, vertex);
  glDetachShader(program, fragment);
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  // The link is checked only after the shaders have been released, so the failure path below has
  // just the program to delete. The log stays readable, since it belongs to the program.
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(static_cast<size_t>(length > 0 ? length : 1));
    glGetProgramInfoLog(program, static_cast<GLsizei>(log.size()), nullptr, log.data());
    if (error != nullptr) *error = log.data();
    glDeleteProgram(program);
    return 0;
  }
  // Has to come before the bindings and sampler units are set. Those belong to one program object,
  // and this call may return a different one, which would not carry them over.
  program = ReloadFromOwnBinary(program);
  // GLSL 3.30 cannot state a block's binding point in the source, so it is assigned here by name.
  // A block the driver does not report is skipped.
  const GLuint block = glGetUniformBlockIndex(program, "FixedFunction");
  if (block != GL_INVALID_INDEX) glUniformBlockBinding(program, block, kFixedFunctionBlockBinding);
  const GLuint pixel_block = glGetUniformBlockIndex(program, "FixedFunctionPixel");
  if (pixel_block != GL_INVALID_INDEX) glUniformBlockBinding(program, pixel_block, kPixelBlockBinding);
  // glUniform1i writes to the program in use, so the new one is made current for a moment. The
  // previous program is put back at the end, and the caller's state stays as it was.
  GLint previous = 0;
  glGetIntegerv(GL_CURRENT_PROGRAM, &previous);
  glUseProgram(program);
  for (int stage = 0; stage < 4; ++stage) {
    const std::string plain = "plain_textures[" + std::to_string(stage) + "]";
    const std::string cube = "cube_textures[" + std::to_string(stage) + "]";
    // The compiler removes samplers that no remaining branch reads, and their location is then -1.
    // That is normal here: a stage with a plain texture has no use for its cube sampler.
    const GLint plain_location = glGetUniformLocation(program, plain.c_str());
    const GLint cube_location = glGetUniformLocation(program, cube.c_str());
    if (plain_location >= 0) glUniform1i(plain_location, stage);
    // Cube samplers get units of their own because OpenGL refuses to draw when two sampler types
    // in one program point at the same unit. Stage 2 uses unit 2 for a plain texture and unit 6
    // for a cube texture.
    if (cube_location >= 0) glUniform1i(cube_location, 4 + stage);
  }
  static_assert(kTextureSlots == 8, "the pixel stage's source picks among eight slots");
  // Without texture slots this runs once, finds no slot_textures[0] in the program and sets
  // nothing.
  for (uint32_t slot = 0; slot < texture_slots; ++slot) {
    const std::string name = "slot_textures[" + std::to_string(slot) + "]";
    const GLint location = glGetUniformLocation(program, name.c_str());
    // Slot 0 may share unit 0 with plain_textures[0] because both are 2D samplers. The rest follow
    // from kFirstSlotUnit, slot 3 landing on kFirstSlotUnit + 2. That range has to stay clear of
    // units 0 to 7, which the stage samplers above hold.
    const GLuint unit = slot == 0 ? 0 : kFirstSlotUnit + slot - 1;
    if (location >= 0) glUniform1i(location, static_cast<GLint>(unit));
  }
  glUseProgram(static_cast<GLuint>(previous));
  return program;
}

}  // namespace kwal::platform

#pragma once
// The one shader program that stands in for Direct3D's fixed-function
// pipeline. It reads the FixedFunctionBlock uniform block and follows
// Direct3D's formulas: lighting in view space, material colour sources,
// texture-coordinate generation and transforms, the texture-stage cascade,
// alpha test, specular add and fog.

#include <string>

#include <epoxy/gl.h>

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

const char* UbershaderVertexSource();
const char* UbershaderFragmentSource();

// Compiles and links the program and binds its block and samplers; 0 on
// failure, with the compiler's message in `error`.
GLuint BuildUbershader(std::string* error);

}  // namespace kwal::platform

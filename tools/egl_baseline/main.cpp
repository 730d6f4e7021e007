// egl_baseline: the least a program needs to present a frame the way the
// game's headless device does (a surfaceless EGL display, an OpenGL 3.3 core
// context, an 800 x 600 colour and depth-stencil target, one shaded triangle,
// a flush). The game's start-up time and peak memory are judged against its
// figures, taken on the same machine in the same run.
//
//   egl_baseline [--frames N]
//
// Prints when each step ended (milliseconds since the kernel started the
// process), the processor time used up to the first frame, and the peak
// resident memory after N frames (1 by default).

#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/process_age.h"

namespace {

// The fragment shader repeats 800 x 600 as literals, so a change to either size must be made there
// too.
constexpr int kWidth = 800;
constexpr int kHeight = 600;

// The corners come from gl_VertexID, so no vertex buffer is needed. The one triangle covers the
// whole target: its long edge is the line x + y = 2, which just touches the clip-space corner (1,
// 1).
const char* const kVertexShader = R"(#version 330 core
const vec2 corners[3] = vec2[3](vec2(-1.0, -1.0), vec2(3.0, -1.0), vec2(-1.0, 3.0));
void main() { gl_Position = vec4(corners[gl_VertexID], 0.0, 1.0); }
)";

const char* const kFragmentShader = R"(#version 330 core
out vec4 colour;
void main() { colour = vec4(gl_FragCoord.xy / vec2(800.0, 600.0), 0.5, 1.0); }
)";

// Answers 1 so that main can return it directly as the exit status; a usage error exits with 2
// instead.
int Fail(const char* step) {
  std::fprintf(stderr, "egl_baseline: %s failed (EGL error 0x%04X, GL error 0x%04X)\n", step,
               static_cast<unsigned>(eglGetError()), static_cast<unsigned>(glGetError()));
  return 1;
}

// Answers 0 when the source does not compile. OpenGL never gives that number to a real shader, so
// main can test for it.
GLuint CompileShader(GLenum kind, const char* source) {
  const GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint compiled = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
  return compiled == GL_TRUE ? shader : 0;
}

// The clear colour's green alternates between 0 on even frames and 1 on odd ones. The flush hands
// the commands over without waiting for them to finish.
void DrawFrame(int frame) {
  glClearColor(0.0f, static_cast<float>(frame % 2), 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glFlush();
}

}  // namespace

int main(int argc, char** argv) {
  int frames = 1;
  if (argc == 3 && std::strcmp(argv[1], "--frames") == 0) {
    frames = std::atoi(argv[2]);
  } else if (argc != 1) {
    std::fprintf(stderr, "usage: egl_baseline [--frames N]\n");
    return 2;
  }
  // atoi answers 0 for text that is no number, so such a count also becomes one frame.
  if (frames < 1) frames = 1;
  const double at_main = kwal::platform::ProcessAgeSeconds();

  // With EGL_NO_DISPLAY the query covers client extensions, which can be asked for before any
  // display exists.
  if (!epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless")) {
    return Fail("EGL_MESA_platform_surfaceless");
  }
  EGLDisplay display = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  EGLint major = 0;
  EGLint minor = 0;
  if (display == EGL_NO_DISPLAY || eglInitialize(display, &major, &minor) != EGL_TRUE) {
    return Fail("eglInitialize");
  }
  // Must come before eglCreateContext: EGL otherwise assumes OpenGL ES, and the context would be
  // of the wrong kind.
  if (eglBindAPI(EGL_OPENGL_API) != EGL_TRUE) return Fail("eglBindAPI");
  const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION,       3, EGL_CONTEXT_MINOR_VERSION, 3,
                               EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                               EGL_NONE};
  // No config is chosen because the context never draws to an EGL surface; its frames go to the
  // framebuffer object below.
  EGLContext context = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
  if (context == EGL_NO_CONTEXT) return Fail("eglCreateContext");
  if (eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context) != EGL_TRUE) {
    return Fail("eglMakeCurrent");
  }
  const double at_context = kwal::platform::ProcessAgeSeconds();

  GLuint colour = 0;
  glGenTextures(1, &colour);
  glBindTexture(GL_TEXTURE_2D, colour);
  // The null pointer reserves storage without uploading pixels.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kWidth, kHeight, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
  GLuint depth = 0;
  glGenRenderbuffers(1, &depth);
  glBindRenderbuffer(GL_RENDERBUFFER, depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, kWidth, kHeight);
  GLuint target = 0;
  glGenFramebuffers(1, &target);
  glBindFramebuffer(GL_FRAMEBUFFER, target);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour, 0);
  // One packed renderbuffer serves as both the depth and the stencil attachment.
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) return Fail("the off-screen target");
  // There is no window surface to give the viewport a size, so it is set by hand.
  glViewport(0, 0, kWidth, kHeight);

  const GLuint vertex = CompileShader(GL_VERTEX_SHADER, kVertexShader);
  const GLuint fragment = CompileShader(GL_FRAGMENT_SHADER, kFragmentShader);
  if (vertex == 0 || fragment == 0) return Fail("the shaders");
  const GLuint program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  glLinkProgram(program);
  GLint linked = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &linked);
  if (linked != GL_TRUE) return Fail("the shader program");
  glUseProgram(program);
  // The core profile refuses to draw without a bound vertex array, even though the shader reads no
  // attributes.
  GLuint vertex_array = 0;
  glGenVertexArrays(1, &vertex_array);
  glBindVertexArray(vertex_array);
  const double at_target = kwal::platform::ProcessAgeSeconds();

  // Frame 0 is drawn apart from the rest so that both clocks are read right after it, whatever N
  // is.
  DrawFrame(0);
  const double at_first_frame = kwal::platform::ProcessAgeSeconds();
  const double cpu_at_first_frame = kwal::platform::ProcessCpuSeconds();
  for (int frame = 1; frame < frames; ++frame) DrawFrame(frame);
  // Waits for all submitted work, so the peak memory read below covers every frame; the first
  // frame's times are already taken.
  glFinish();

  std::printf(
      "egl_baseline: main at %.0f ms, GL context at %.0f ms, target and shaders at %.0f ms, "
      "first frame presented at %.0f ms (%.0f ms of processor time); peak memory %.1f MB after %d frames\n",
      at_main * 1000.0, at_context * 1000.0, at_target * 1000.0, at_first_frame * 1000.0, cpu_at_first_frame * 1000.0,
      static_cast<double>(kwal::platform::PeakResidentBytes()) / (1024.0 * 1024.0), frames);

  // The GL objects go first, because deleting them needs the context still current.
  glDeleteVertexArrays(1, &vertex_array);
  glDeleteProgram(program);
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  glDeleteFramebuffers(1, &target);
  glDeleteRenderbuffers(1, &depth);
  glDeleteTextures(1, &colour);
  eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  eglDestroyContext(display, context);
  eglTerminate(display);
  return 0;
}

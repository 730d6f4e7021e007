/*
 * Makes an OpenGL context without a window or surface, through EGL's surfaceless Mesa platform.
 * CreateHeadlessGlContext checks for the extension, opens the display, selects desktop OpenGL,
 * creates the context and makes it current; a step that fails ends it with a text for the caller.
 * The object it returns meets the window half of the GlContext interface with a 0 x 0 size and
 * calls that do nothing, so a caller must draw into framebuffer objects of its own.
 */
#include <epoxy/egl.h>

#include <cstdio>

#include "platform/gfx/gl_context.h"

namespace kwal::platform {
namespace {

class EglHeadlessContext final : public GlContext {
 public:
  EglHeadlessContext(EGLDisplay display, EGLContext context) : display_(display), context_(context) {}
  ~EglHeadlessContext() override {
    // EGL keeps a context alive while it is current, so it is unbound before it is destroyed. This
    // unbinds whichever context the calling thread has current, not just this one.
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display_, context_);
    // The display is shared by every context of the process and stays
    // initialised; terminating it would pull other contexts down with it.
  }

  bool MakeCurrent() override {
    return eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_) == EGL_TRUE;
  }
  bool HasWindow() const override { return false; }
  void GetDrawableSize(int* width, int* height) override {
    *width = 0;
    *height = 0;
  }
  void SwapBuffers() override {}
  bool SetFullScreen(bool, uint32_t, uint32_t, uint32_t) override { return true; }
  void* NativeWindow() const override { return nullptr; }

 private:
  EGLDisplay display_;
  EGLContext context_;
};

std::string EglErrorText(const char* step) {
  char text[96];
  // eglGetError also resets the stored code, so this has to run straight after the failed step.
  // Text beyond 95 characters is cut.
  std::snprintf(text, sizeof text, "%s failed (EGL error 0x%04X)", step,
                static_cast<unsigned>(eglGetError()));
  return text;
}

}  // namespace

std::unique_ptr<GlContext> CreateHeadlessGlContext(std::string* error) {
  auto fail = [error](std::string text) {
    if (error != nullptr) *error = std::move(text);
    return nullptr;
  };
  if (!epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless")) {
    return fail("EGL_MESA_platform_surfaceless is not available");
  }
  EGLDisplay display = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  if (display == EGL_NO_DISPLAY) return fail(EglErrorText("eglGetPlatformDisplayEXT"));
  EGLint major = 0;
  EGLint minor = 0;
  if (eglInitialize(display, &major, &minor) != EGL_TRUE) return fail(EglErrorText("eglInitialize"));
  // EGL starts out with OpenGL ES bound; the choice is per thread and must precede
  // eglCreateContext.
  if (eglBindAPI(EGL_OPENGL_API) != EGL_TRUE) return fail(EglErrorText("eglBindAPI"));
  const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION,
                               3,
                               EGL_CONTEXT_MINOR_VERSION,
                               3,
                               EGL_CONTEXT_OPENGL_PROFILE_MASK,
                               EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                               EGL_NONE};
  EGLContext context = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
  if (context == EGL_NO_CONTEXT) return fail(EglErrorText("eglCreateContext"));
  auto result = std::make_unique<EglHeadlessContext>(display, context);
  // The error text is built before `result` is destroyed, whose own EGL calls would replace the
  // code.
  if (!result->MakeCurrent()) return fail(EglErrorText("eglMakeCurrent"));
  return result;
}

}  // namespace kwal::platform

/*
 * Wraps an SDL window and an OpenGL 3.3 core context as a GlContext. PrepareSdlGlAttributes has to
 * run before the window is made, because SDL chooses the window's pixel format then;
 * CreateSdlGlContext runs it again and creates the context. The object owns the context and
 * deletes it, but only borrows the window, which must outlive it.
 */
#include <SDL.h>

#include "platform/gfx/gl_context.h"

namespace kwal::platform {
namespace {

class SdlGlContext final : public GlContext {
 public:
  SdlGlContext(SDL_Window* window, SDL_GLContext context) : window_(window), context_(context) {}
  ~SdlGlContext() override { SDL_GL_DeleteContext(context_); }

  bool MakeCurrent() override { return SDL_GL_MakeCurrent(window_, context_) == 0; }
  bool HasWindow() const override { return true; }
  void GetDrawableSize(int* width, int* height) override { SDL_GL_GetDrawableSize(window_, width, height); }
  void SwapBuffers() override { SDL_GL_SwapWindow(window_); }
  void* NativeWindow() const override { return window_; }

  bool SetFullScreen(bool full_screen, uint32_t width, uint32_t height, uint32_t refresh_rate) override {
    // Flag 0 leaves either kind of full screen.
    if (!full_screen) return SDL_SetWindowFullscreen(window_, 0) == 0;
    SDL_DisplayMode wanted{};
    wanted.w = static_cast<int>(width);
    wanted.h = static_cast<int>(height);
    wanted.refresh_rate = static_cast<int>(refresh_rate);
    SDL_DisplayMode closest{};
    const int display = SDL_GetWindowDisplayIndex(window_);
    // The mode is set before the switch because SDL_WINDOW_FULLSCREEN takes the window's stored
    // display mode. A negative display index, no mode large enough or a refused call all fall
    // through to the desktop-sized window.
    if (display >= 0 && SDL_GetClosestDisplayMode(display, &wanted, &closest) != nullptr &&
        SDL_SetWindowDisplayMode(window_, &closest) == 0 &&
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN) == 0) {
      return true;
    }
    // Where modes cannot change, cover the desktop; Present scales the picture.
    return SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0;
  }

 private:
  SDL_Window* window_;
  SDL_GLContext context_;
};

}  // namespace

void PrepareSdlGlAttributes() {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  // The device draws into its own framebuffer; the window's needs no depth.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
}

std::unique_ptr<GlContext> CreateSdlGlContext(SDL_Window* window, std::string* error) {
  if (window == nullptr) {
    if (error != nullptr) *error = "no window";
    return nullptr;
  }
  // These attributes are global to SDL and context creation reads the version and profile from
  // them, so they hold here whatever was set since the window was made.
  PrepareSdlGlAttributes();
  // SDL also makes the new context current, which the swap interval below needs.
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (context == nullptr) {
    if (error != nullptr) *error = SDL_GetError();
    return nullptr;
  }
  // Present waits for the display where the driver allows; the pacer keeps time anyway.
  SDL_GL_SetSwapInterval(1);
  return std::make_unique<SdlGlContext>(window, context);
}

}  // namespace kwal::platform

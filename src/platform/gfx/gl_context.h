#pragma once
// An OpenGL 3.3 core context the device draws with: in an SDL window, or
// headless through EGL's surfaceless platform (no display server needed; what
// the tests and `kwal --headless` use). Without a window the device draws
// only into its own framebuffers and Present shows nothing.

#include <cstdint>
#include <memory>
#include <string>

struct SDL_Window;

namespace kwal::platform {

class GlContext {
 public:
  virtual ~GlContext() = default;
  virtual bool MakeCurrent() = 0;
  virtual bool HasWindow() const = 0;
  // The window's drawable size in pixels (0 x 0 without a window).
  virtual void GetDrawableSize(int* width, int* height) = 0;
  virtual void SwapBuffers() = 0;
  // Full screen at the mode's size (a desktop-sized window where the system
  // cannot change modes), or back to a window. No effect without a window.
  virtual bool SetFullScreen(bool full_screen, uint32_t width, uint32_t height, uint32_t refresh_rate) = 0;
  virtual void* NativeWindow() const = 0;
};

// Sets the SDL attributes of a 3.3 core context with a plain framebuffer; call
// before creating a window that will carry the device (with SDL_WINDOW_OPENGL).
void PrepareSdlGlAttributes();

// A context in the SDL window; null with the reason in `error`.
std::unique_ptr<GlContext> CreateSdlGlContext(SDL_Window* window, std::string* error);

// A surfaceless EGL context; null with the reason in `error`.
std::unique_ptr<GlContext> CreateHeadlessGlContext(std::string* error);

}  // namespace kwal::platform

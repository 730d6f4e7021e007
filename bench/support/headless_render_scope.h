#pragma once
// The render core on a headless OpenGL device of a given size, as the
// frame benchmarks draw through it: the device made, the core pointed at it
// with that back-buffer size, the texture loader on the same device and the
// demo data folder set. Everything is put back when the scope ends, so that
// the next benchmark in the program starts from nothing.

#include <cstdint>
#include <string>

#include "platform/gfx/gl_system.h"

namespace kwal {

class HeadlessRenderScope {
 public:
  HeadlessRenderScope(std::uint32_t width, std::uint32_t height, const char* data_folder);
  ~HeadlessRenderScope();
  HeadlessRenderScope(const HeadlessRenderScope&) = delete;
  HeadlessRenderScope& operator=(const HeadlessRenderScope&) = delete;

  // False, with the reason in error(), when no headless device could be made.
  bool ok() const { return ok_; }
  const std::string& error() const { return error_; }
  platform::HeadlessDevice& headless() { return headless_; }

 private:
  platform::HeadlessDevice headless_;
  std::string error_;
  bool ok_ = false;
};

}  // namespace kwal

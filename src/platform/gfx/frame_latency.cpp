#include "platform/gfx/frame_latency.h"

namespace kwal::platform {
namespace {

// Long enough for any frame; a wait that still times out is tried again, so
// a slow frame delays the program but never lets it run further ahead.
constexpr GLuint64 kWaitNanoseconds = 1'000'000'000;

}  // namespace

void FrameLatencyLimit::FramePresented() {
  GLsync fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  if (fence == nullptr) return;  // a lost context: nothing to wait for
  fences_.push_back(fence);
  while (fences_.size() > frames_ahead_) {
    GLsync oldest = fences_.front();
    GLenum status = GL_TIMEOUT_EXPIRED;
    while (status == GL_TIMEOUT_EXPIRED) {
      status = glClientWaitSync(oldest, GL_SYNC_FLUSH_COMMANDS_BIT, kWaitNanoseconds);
    }
    glDeleteSync(oldest);
    fences_.pop_front();
  }
}

std::size_t FrameLatencyLimit::UnfinishedFrames() const {
  std::size_t unfinished = 0;
  for (GLsync fence : fences_) {
    GLint status = GL_UNSIGNALED;
    glGetSynciv(fence, GL_SYNC_STATUS, 1, nullptr, &status);
    if (status != GL_SIGNALED) ++unfinished;
  }
  return unfinished;
}

void FrameLatencyLimit::Release() {
  for (GLsync fence : fences_) glDeleteSync(fence);
  fences_.clear();
}

}  // namespace kwal::platform

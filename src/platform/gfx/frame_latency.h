#pragma once
// How far the program may run ahead of the GL driver's rasteriser. A present
// without a window is only a flush, so nothing else holds the program back:
// a threaded software driver then keeps one scene (every draw binned, with a
// copy of its state) for each frame not yet rasterised, allocating new ones
// while the old are busy, and its memory grows with the lead. Each presented
// frame leaves a fence; once more frames than the limit are unfinished, the
// present waits for the oldest, as a swap chain of limited length would.

#include <epoxy/gl.h>

#include <cstddef>
#include <deque>

namespace kwal::platform {

class FrameLatencyLimit {
 public:
  explicit FrameLatencyLimit(std::size_t frames_ahead) : frames_ahead_(frames_ahead) {}
  FrameLatencyLimit(const FrameLatencyLimit&) = delete;
  FrameLatencyLimit& operator=(const FrameLatencyLimit&) = delete;

  // After a frame's last command was sent (context current): fences it, then
  // waits until at most `frames_ahead` presented frames are unfinished.
  void FramePresented();
  // Presented frames the driver has not finished drawing, as it says now.
  std::size_t UnfinishedFrames() const;
  // Frames whose fence is still kept (finished or not).
  std::size_t fenced_frames() const { return fences_.size(); }
  // Deletes the fences; call while the context is current.
  void Release();

 private:
  std::size_t frames_ahead_;
  std::deque<GLsync> fences_;
};

}  // namespace kwal::platform

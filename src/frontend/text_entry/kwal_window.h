#pragma once
// `KwalWindow`: a framed window task (place, size, depth) and the base of
// the one-line text box. It draws nothing of its own; `Close` ends it on its
// next turn. No window of the game belongs to another, so the parent and
// child links of the design are left out.

#include <cstdint>

#include "engine/task_system.h"

namespace kwal {

inline constexpr float kKwalWindowDepth = 0.0001f;

class KwalWindow : public virtual SystemTask2 {
 public:
  // Holds the menu sheet while it lives.
  KwalWindow();
  ~KwalWindow() override;

  // "&KwalWindow::CtrlOpen": nothing.
  void CtrlOpen() {}

  void SetPos(float new_x, float new_y) {
    x = new_x;
    y = new_y;
  }
  void SetSize(float new_width, float new_height) {
    width = new_width;
    height = new_height;
  }
  void SetDepth(float new_depth) { depth = new_depth; }
  // The task dies on its next turn; the owner forgets it now.
  void Close();

  std::int32_t focused = 0;
  float x = 0.0f;
  float y = 0.0f;
  float depth = kKwalWindowDepth;
  float width = 0.0f;
  float height = 0.0f;
  // Frames since the window last got or lost the focus.
  std::int32_t frame_count = 0;
};

}  // namespace kwal

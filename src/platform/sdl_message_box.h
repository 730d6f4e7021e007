#pragma once
// Message boxes through SDL, modal to the game window when there is one.

#include "platform/message_box.h"

struct SDL_Window;

namespace kwal::platform {

class SdlMessageBoxes final : public MessageBoxes {
 public:
  // The parent may be set later, once the window exists.
  void set_parent(SDL_Window* parent) { parent_ = parent; }

  // When SDL cannot show a box (no display), the text goes to the log and a
  // question gets its default answer, No.
  MessageBoxAnswer Show(std::string_view caption, std::string_view text, MessageBoxKind kind) override;

 private:
  SDL_Window* parent_ = nullptr;
};

}  // namespace kwal::platform

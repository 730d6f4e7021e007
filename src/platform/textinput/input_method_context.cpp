/*
 * Folds the open and attached flags into one on/off switch for the backend. SetOpen and Associate
 * each store a flag and then call ApplyTextInput, which passes on only a changed outcome.
 * Conversion status is just stored and read back.
 */
#include "platform/textinput/input_method_context.h"

#include <SDL.h>

#include "platform/window.h"

namespace kwal::platform {

// Closed and attached gives inactive, so the backend is told to stop text input right away.
InputMethodContext::InputMethodContext(TextInputBackend& backend) : backend_(backend) { ApplyTextInput(); }

void InputMethodContext::SetOpen(bool open) {
  if (open == open_) return;
  open_ = open;
  ApplyTextInput();
  // Called last, so the callback already sees the new open_ and a switched backend.
  if (notify_) notify_(kImeNotifySetOpenStatus);
}

void InputMethodContext::GetConversionStatus(std::uint32_t* conversion, std::uint32_t* sentence) const {
  if (conversion != nullptr) *conversion = conversion_;
  if (sentence != nullptr) *sentence = sentence_;
}

bool InputMethodContext::SetConversionStatus(std::uint32_t conversion, std::uint32_t sentence) {
  conversion_ = conversion;
  sentence_ = sentence;
  return true;
}

void InputMethodContext::Associate(bool attached) {
  attached_ = attached;
  ApplyTextInput();
}

void InputMethodContext::SetCompositionWindow(int x, int y, int width, int height) {
  backend_.SetCompositionRect(x, y, width, height);
}

void InputMethodContext::ApplyTextInput() {
  // A window without a context takes typed characters as they are.
  const bool active = attached_ ? open_ : true;
  // text_input_known_ lets the first call through, although text_input_active_ already starts out
  // equal to the inactive state it sends.
  if (text_input_known_ && active == text_input_active_) return;
  text_input_known_ = true;
  text_input_active_ = active;
  backend_.SetTextInputActive(active);
}

void SdlTextInputBackend::SetTextInputActive(bool active) {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
  if (active) {
    SDL_StartTextInput();
  } else {
    SDL_StopTextInput();
  }
}

void SdlTextInputBackend::SetCompositionRect(int x, int y, int width, int height) {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
  SDL_Rect rect{x, y, width, height};
  SDL_SetTextInputRect(&rect);
}

}  // namespace kwal::platform

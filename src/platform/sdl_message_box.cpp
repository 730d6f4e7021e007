#include "platform/sdl_message_box.h"

#include <SDL.h>

#include <algorithm>
#include <optional>
#include <string>

#include "platform/log.h"
#include "platform/text_encoding.h"

namespace kwal::platform {
namespace {

constexpr int kButtonYes = 1;
constexpr int kButtonNo = 2;
constexpr int kButtonOk = 3;

Uint32 IconFlag(MessageBoxKind kind) {
  switch (kind) {
    case MessageBoxKind::kYesNoQuestion:
      return SDL_MESSAGEBOX_INFORMATION;  // SDL has no question icon
    case MessageBoxKind::kWarning:
      return SDL_MESSAGEBOX_WARNING;
    case MessageBoxKind::kError:
      return SDL_MESSAGEBOX_ERROR;
  }
  return SDL_MESSAGEBOX_INFORMATION;
}

// Text files of the game end their lines with CR LF; the desktop's message
// boxes want bare line feeds.
std::string WithoutCarriageReturns(std::string text) {
  text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
  return text;
}

}  // namespace

std::optional<MessageBoxAnswer> ShowSdlMessageBox(std::string_view caption, std::string_view text,
                                                  MessageBoxKind kind) {
  const std::string caption_utf8 = Cp932ToUtf8(caption);
  const std::string text_utf8 = WithoutCarriageReturns(Cp932ToUtf8(text));

  // No is the default for Return and Escape alike, so a stray key press never
  // confirms a question.
  const SDL_MessageBoxButtonData question_buttons[] = {
      {0, kButtonYes, "はい"},
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, kButtonNo,
       "いいえ"},
  };
  const SDL_MessageBoxButtonData ok_button[] = {
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, kButtonOk, "OK"},
  };
  const bool question = kind == MessageBoxKind::kYesNoQuestion;

  SDL_MessageBoxData data{};
  data.flags = IconFlag(kind) | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;
  data.title = caption_utf8.c_str();
  data.message = text_utf8.c_str();
  data.numbuttons = question ? 2 : 1;
  data.buttons = question ? question_buttons : ok_button;

  int pressed = -1;
  if (SDL_ShowMessageBox(&data, &pressed) != 0) {
    LogWarning("cannot show a message box: %s", SDL_GetError());
    return std::nullopt;
  }
  if (!question) return MessageBoxAnswer::kOk;
  return pressed == kButtonYes ? MessageBoxAnswer::kYes : MessageBoxAnswer::kNo;
}

}  // namespace kwal::platform

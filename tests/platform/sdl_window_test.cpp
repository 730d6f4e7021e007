#include "platform/sdl_window.h"

#include <gtest/gtest.h>

#include <vector>

namespace kwal::platform {
namespace {

constexpr Uint32 kTimerEventType = SDL_USEREVENT + 3;

SDL_Event WindowEvent(Uint8 kind, Sint32 data1 = 0, Sint32 data2 = 0) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = kind;
  event.window.data1 = data1;
  event.window.data2 = data2;
  return event;
}

SDL_Event KeyDown(SDL_Keycode key, Uint16 modifiers) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.keysym.sym = key;
  event.key.keysym.mod = modifiers;
  return event;
}

SDL_Event OfType(Uint32 type, Sint32 code = 0) {
  SDL_Event event{};
  event.type = type;
  event.user.code = code;
  return event;
}

TEST(SdlWindow, TranslatesEventsIntoWindowMessages) {
  const auto command = [](SysCommand c) { return static_cast<std::int32_t>(c); };
  struct Case {
    const char* name;
    SDL_Event event;
    std::vector<WindowMessage> expected;
  };
  const Case cases[] = {
      {"quit request is a close", OfType(SDL_QUIT), {{MessageKind::kClose}}},
      {"window close is left to SDL_QUIT", WindowEvent(SDL_WINDOWEVENT_CLOSE), {}},
      {"focus gained",
       WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED),
       {{MessageKind::kActivateApp, 1}, {MessageKind::kSetFocus}}},
      {"focus lost",
       WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST),
       {{MessageKind::kActivateApp, 0}, {MessageKind::kKillFocus}}},
      {"moved",
       WindowEvent(SDL_WINDOWEVENT_MOVED, 5, 6),
       {{MessageKind::kMove}, {MessageKind::kPositionChanged}}},
      {"resized",
       WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 800, 600),
       {{MessageKind::kPositionChanging, 0, 800, 600}, {MessageKind::kPositionChanged}}},
      {"exposed", WindowEvent(SDL_WINDOWEVENT_EXPOSED), {{MessageKind::kPaint}}},
      {"minimised",
       WindowEvent(SDL_WINDOWEVENT_MINIMIZED),
       {{MessageKind::kSysCommand, command(SysCommand::kMinimize)}}},
      {"maximised",
       WindowEvent(SDL_WINDOWEVENT_MAXIMIZED),
       {{MessageKind::kSysCommand, command(SysCommand::kMaximize)}}},
      {"Alt+F2", KeyDown(SDLK_F2, KMOD_LALT), {{MessageKind::kSysKeyDown, kVirtualKeyF2}}},
      {"Alt+F4", KeyDown(SDLK_F4, KMOD_RALT), {{MessageKind::kSysKeyDown, kVirtualKeyF4}}},
      {"Alt+X", KeyDown(SDLK_x, KMOD_LALT), {{MessageKind::kSysKeyDown, 0}}},
      {"F4 without Alt", KeyDown(SDLK_F4, KMOD_NONE), {}},
      {"timer", OfType(kTimerEventType, 5731), {{MessageKind::kTimer, 5731}}},
      {"other user event", OfType(kTimerEventType + 1, 5731), {}},
      {"mouse motion", OfType(SDL_MOUSEMOTION), {}},
  };
  for (const Case& c : cases) {
    std::vector<WindowMessage> messages;
    TranslateSdlEvent(c.event, kTimerEventType, messages);
    EXPECT_EQ(messages, c.expected) << c.name;
  }
}

}  // namespace
}  // namespace kwal::platform

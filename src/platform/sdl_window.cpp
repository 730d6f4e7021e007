#include "platform/sdl_window.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/log.h"
#include "platform/textinput/text_events.h"

namespace kwal::platform {
namespace {

// One user-event type for every window timer of the process.
Uint32 TimerEventType() {
  static const Uint32 type = SDL_RegisterEvents(1);
  return type;
}

// Only the function keys mean anything to the shell; other keys pressed with
// Alt are swallowed all the same, so their code does not matter.
std::int32_t VirtualKeyOf(SDL_Keycode key) {
  if (key >= SDLK_F1 && key <= SDLK_F12) return kVirtualKeyF1 + static_cast<std::int32_t>(key - SDLK_F1);
  return 0;
}

// Runs on SDL's timer thread. The timer id travels in the parameter itself,
// so a callback still running while its timer is removed reads nothing freed.
Uint32 OnSdlTimer(Uint32 interval, void* param) {
  SDL_Event event{};
  event.type = TimerEventType();
  event.user.code = static_cast<Sint32>(reinterpret_cast<std::intptr_t>(param));
  SDL_PushEvent(&event);
  return interval;
}

void TranslateWindowEvent(const SDL_WindowEvent& event, std::vector<WindowMessage>& out) {
  switch (event.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      out.push_back({MessageKind::kActivateApp, 1});
      out.push_back({MessageKind::kSetFocus});
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      out.push_back({MessageKind::kActivateApp, 0});
      out.push_back({MessageKind::kKillFocus});
      break;
    case SDL_WINDOWEVENT_MOVED:
      out.push_back({MessageKind::kMove});
      out.push_back({MessageKind::kPositionChanged});
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      out.push_back({MessageKind::kPositionChanging, 0, event.data1, event.data2});
      out.push_back({MessageKind::kPositionChanged});
      break;
    case SDL_WINDOWEVENT_CLOSE:
      out.push_back({MessageKind::kClose});
      break;
    case SDL_WINDOWEVENT_EXPOSED:
      out.push_back({MessageKind::kPaint});
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      out.push_back({MessageKind::kSysCommand, static_cast<std::int32_t>(SysCommand::kMinimize)});
      break;
    case SDL_WINDOWEVENT_MAXIMIZED:
      out.push_back({MessageKind::kSysCommand, static_cast<std::int32_t>(SysCommand::kMaximize)});
      break;
    default:
      break;
  }
}

std::string_view TextOf(const char* utf8) {
  return utf8 != nullptr ? std::string_view(utf8) : std::string_view();
}

// The control characters a key-down types as a character message.
std::int32_t ControlCharacterOf(SDL_Keycode key) {
  switch (key) {
    case SDLK_BACKSPACE:
      return 8;
    case SDLK_TAB:
      return 9;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return 13;
    case SDLK_ESCAPE:
      return 27;
    default:
      return 0;
  }
}

// On a JIS keyboard the half/full-width key sits where a US keyboard has its
// back quote, which must go on typing a back quote.
bool IsHalfFullWidthKey(const SDL_Keysym& key) {
  return key.scancode == SDL_SCANCODE_LANG5 ||
         (key.scancode == SDL_SCANCODE_GRAVE && key.sym != SDLK_BACKQUOTE);
}

}  // namespace

void TranslateSdlEvent(const SDL_Event& event, Uint32 timer_event_type, std::vector<WindowMessage>& out,
                       SdlTextInputState* text_state) {
  SdlTextInputState scratch;
  SdlTextInputState& state = text_state != nullptr ? *text_state : scratch;
  // SDL_QUIT stands for SIGINT and SIGTERM only: the window's close reaches
  // us as its own event (SdlWindow::Create keeps SDL from adding a quit).
  if (event.type == SDL_QUIT) {
    out.push_back({MessageKind::kEndRequest});
  } else if (event.type == SDL_WINDOWEVENT) {
    TranslateWindowEvent(event.window, out);
  } else if (event.type == SDL_KEYDOWN && (event.key.keysym.mod & KMOD_ALT) != 0) {
    out.push_back({MessageKind::kSysKeyDown, VirtualKeyOf(event.key.keysym.sym)});
  } else if (event.type == SDL_KEYDOWN) {
    state.last_key_repeat = event.key.repeat != 0;
    if (const std::int32_t control = ControlCharacterOf(event.key.keysym.sym); control != 0) {
      WindowMessage message{MessageKind::kChar, control};
      message.repeat = state.last_key_repeat;
      out.push_back(std::move(message));
    }
  } else if (event.type == SDL_KEYUP && IsHalfFullWidthKey(event.key.keysym)) {
    out.push_back({MessageKind::kSysKeyUp, kVirtualKeyKanji});
  } else if (event.type == SDL_TEXTINPUT) {
    TranslateCommittedText(TextOf(event.text.text), state, out);
  } else if (event.type == SDL_TEXTEDITING) {
    TranslateEditingText(TextOf(event.edit.text), event.edit.start, event.edit.length, state, out);
  } else if (event.type == SDL_TEXTEDITING_EXT) {
    TranslateEditingText(TextOf(event.editExt.text), event.editExt.start, event.editExt.length, state, out);
  } else if (timer_event_type != static_cast<Uint32>(-1) && event.type == timer_event_type) {
    out.push_back({MessageKind::kTimer, event.user.code});
  }
}

std::unique_ptr<SdlWindow> SdlWindow::Create(const char* title_utf8, int width, int height) {
  // The graphics layer asks for a 3.3 core context; some drivers pick the
  // window's visual from these, so they are set before the window is made.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  // A conversion longer than an event's small text field arrives whole.
  SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
  // The close of the window opens the game's quit dialog; only SIGINT and
  // SIGTERM may quit at once.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  SDL_Window* window = SDL_CreateWindow(title_utf8, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width,
                                        height, SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
  if (window == nullptr) {
    LogError("cannot create the window: %s", SDL_GetError());
    return nullptr;
  }
  SDL_DisableScreenSaver();
  return std::unique_ptr<SdlWindow>(new SdlWindow(window, TimerEventType(), width, height));
}

std::unique_ptr<SdlWindow> SdlWindow::CreateHeadless(int width, int height) {
  return std::unique_ptr<SdlWindow>(new SdlWindow(nullptr, TimerEventType(), width, height));
}

SdlWindow::SdlWindow(SDL_Window* window, Uint32 timer_event_type, int width, int height)
    : window_(window), timer_event_type_(timer_event_type), headless_rect_{0, 0, width, height} {}

SdlWindow::~SdlWindow() {
  while (!timers_.empty()) StopTimer(timers_.begin()->first);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
}

bool SdlWindow::PollMessage(WindowMessage& message) {
  std::vector<WindowMessage> translated;
  SDL_Event event;
  while (pending_.empty() && SDL_PollEvent(&event)) {
    translated.clear();
    TranslateSdlEvent(event, timer_event_type_, translated, &text_state_);
    // The long form of an editing event hands its text over to us.
    if (event.type == SDL_TEXTEDITING_EXT) SDL_free(event.editExt.text);
    pending_.insert(pending_.end(), translated.begin(), translated.end());
  }
  if (pending_.empty()) return false;
  message = pending_.front();
  pending_.pop_front();
  return true;
}

void SdlWindow::WaitMessage() {
  if (pending_.empty()) SDL_WaitEvent(nullptr);
}

void SdlWindow::PostQuit(int exit_code) { pending_.push_back({MessageKind::kQuit, exit_code}); }

void SdlWindow::PostClose() { pending_.push_back({MessageKind::kClose}); }

bool SdlWindow::StartTimer(std::int32_t id, std::uint32_t period_ms) {
  if (timer_event_type_ == static_cast<Uint32>(-1)) return false;
  StopTimer(id);
  const SDL_TimerID timer = SDL_AddTimer(period_ms, OnSdlTimer, reinterpret_cast<void*>(std::intptr_t{id}));
  if (timer == 0) {
    LogWarning("cannot start timer %d: %s", id, SDL_GetError());
    return false;
  }
  timers_[id] = timer;
  return true;
}

void SdlWindow::StopTimer(std::int32_t id) {
  const auto found = timers_.find(id);
  if (found == timers_.end()) return;
  SDL_RemoveTimer(found->second);
  timers_.erase(found);
}

WindowRect SdlWindow::GetRect() const {
  if (window_ == nullptr) return headless_rect_;
  WindowRect rect;
  SDL_GetWindowPosition(window_, &rect.x, &rect.y);
  SDL_GetWindowSize(window_, &rect.width, &rect.height);
  return rect;
}

void SdlWindow::SetRect(const WindowRect& rect) {
  if (window_ == nullptr) {
    headless_rect_ = rect;
    return;
  }
  SDL_SetWindowPosition(window_, rect.x, rect.y);
  SDL_SetWindowSize(window_, rect.width, rect.height);
}

void SdlWindow::UndoMaximize() {
  if (window_ != nullptr) SDL_RestoreWindow(window_);
}

void SdlWindow::BringToFront() {
  if (window_ != nullptr) SDL_RaiseWindow(window_);
}

void SdlWindow::SetWindowedStyle(bool windowed) {
  if (window_ != nullptr) SDL_SetWindowBordered(window_, windowed ? SDL_TRUE : SDL_FALSE);
}

void SdlWindow::ShowCursor(bool visible) {
  if (window_ != nullptr) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

}  // namespace kwal::platform

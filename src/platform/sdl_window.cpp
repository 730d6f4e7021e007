#include "platform/sdl_window.h"

#include <cstdint>

#include "platform/log.h"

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

}  // namespace

void TranslateSdlEvent(const SDL_Event& event, Uint32 timer_event_type, std::vector<WindowMessage>& out) {
  // The title bar's close button reaches us as SDL_QUIT (SDL sends it when the
  // last window is asked to close), as do SIGINT and SIGTERM; the window's own
  // close event is left alone so that one close asks only once.
  if (event.type == SDL_QUIT) {
    out.push_back({MessageKind::kClose});
  } else if (event.type == SDL_WINDOWEVENT) {
    TranslateWindowEvent(event.window, out);
  } else if (event.type == SDL_KEYDOWN && (event.key.keysym.mod & KMOD_ALT) != 0) {
    out.push_back({MessageKind::kSysKeyDown, VirtualKeyOf(event.key.keysym.sym)});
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
    TranslateSdlEvent(event, timer_event_type_, translated);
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

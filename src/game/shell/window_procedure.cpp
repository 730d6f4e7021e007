#include "game/shell/window_procedure.h"

#include "game/shell/frame_step.h"
#include "game/shell/message_loop.h"
#include "app/shell/window_texts.h"
#include "app/shell/xb_application.h"
#include "engine/frame_pacer.h"
#include "net/network_services.h"

namespace kwal {

namespace {

using platform::MessageKind;
using platform::SysCommand;

void Call(const std::function<void()>& service) {
  if (service) service();
}

std::int64_t OnClose(CXBApplication& app) {
  if (!app.close_confirmed) {
    Call(app.services.hold_sound_for_question);
    const platform::MessageBoxAnswer answer =
        app.message_boxes->Show(kWindowTitle, kQuitQuestion, platform::MessageBoxKind::kYesNoQuestion);
    if (answer != platform::MessageBoxAnswer::kYes) {
      Call(app.services.resume_sound_after_question);
      return kMessageHandled;
    }
  }
  ShutdownApplication(app);
  app.window->PostQuit(0);
  return kMessageHandled;
}

std::int64_t OnActivateApp(CXBApplication& app, std::int32_t param) {
  if (!app.ready) return kMessageHandled;
  const bool was_active = app.active;
  app.active = param == 1 || param == 2;
  g_window_active = app.active ? 1 : 0;
  if (was_active && !app.active) {
    // The frames stop now, so the pause press needs one more frame to be seen.
    Call(app.services.request_pause_on_focus_loss);
    RunFrameStep(app);
  }
  return kMessageHandled;
}

// Alt+F2 and Alt+F4 queue one request at a time; every Alt combination is
// swallowed, so Alt+F4 never closes the window behind the game's back.
std::int64_t OnSysKeyDown(CXBApplication& app, std::int32_t key) {
  const bool none_pending = app.soft_reset_request == 0 && app.quit_dialog_request == 0;
  if (none_pending && key == platform::kVirtualKeyF2) app.soft_reset_request = 1;
  if (none_pending && key == platform::kVirtualKeyF4) app.quit_dialog_request = 1;
  return kMessageHandled;
}

std::int64_t OnSysCommand(CXBApplication& app, SysCommand command) {
  switch (command) {
    case SysCommand::kMinimize:
      if (app.windowed && app.ready) app.window_rect = app.window->GetRect();
      return kMessageHandled;
    case SysCommand::kMaximize:
      app.window->UndoMaximize();
      return kMessageRefused;
    case SysCommand::kKeyMenu:
    case SysCommand::kScreenSave:
    case SysCommand::kMonitorPower:
      return kMessageRefused;
    case SysCommand::kRestore:
      return kMessageHandled;
  }
  return kMessageHandled;
}

}  // namespace

std::int64_t WindowProcedure(CXBApplication& app, const platform::WindowMessage& message) {
  if (app.services.offer_text_input && app.services.offer_text_input(message)) return kMessageHandled;
  switch (message.kind) {
    case MessageKind::kMove:
      LayoutWebBrowsers();
      return kMessageHandled;
    case MessageKind::kPositionChanged:
      LayoutWebBrowsers();
      g_window_active = 1;
      return kMessageHandled;
    case MessageKind::kSetFocus:
      ++app.focus_gained_count;
      return kMessageHandled;
    case MessageKind::kKillFocus:
      ++app.focus_lost_count;
      return kMessageHandled;
    case MessageKind::kPaint:
      RepaintWebBrowsers();
      return kMessageHandled;
    case MessageKind::kClose:
      return OnClose(app);
    case MessageKind::kActivateApp:
      return OnActivateApp(app, message.param);
    case MessageKind::kPositionChanging:
      // The window cannot be resized: any new size is put back.
      if (app.ready && message.width != app.client_rect.width) app.window->SetRect(app.window_rect);
      return kMessageHandled;
    case MessageKind::kSysKeyDown:
      return OnSysKeyDown(app, message.param);
    case MessageKind::kSysCommand:
      return OnSysCommand(app, static_cast<SysCommand>(message.param));
    case MessageKind::kTimer:
      if (message.param == static_cast<std::int32_t>(FramePacer::kFrameTimerId))
        GetFramePacer().OnTimerTick();
      return kMessageHandled;
    case MessageKind::kPowerBroadcast:
      if (message.param == kPowerQuerySuspend || message.param == kPowerResumeSuspend)
        return kPowerBroadcastDeny;
      return kMessageHandled;
    case MessageKind::kQuit:
    case MessageKind::kChar:
    case MessageKind::kSysKeyUp:
    case MessageKind::kImeComposition:
    case MessageKind::kImeNotify:
      return kMessageHandled;
  }
  return kMessageHandled;
}

}  // namespace kwal

#include "game/shell/window_procedure.h"

#include "app/shell/window_texts.h"
#include "app/shell/xb_application.h"
#include "engine/frame_pacer.h"
#include "game/pause/stage_abort.h"
#include "game/shell/frame_step.h"
#include "game/shell/message_loop.h"
#include "net/network_services.h"

namespace kwal {

namespace {

using platform::MessageKind;
using platform::SysCommand;

void Call(const std::function<void()>& service) {
  if (service) service();
}

// The window's close (its title bar, the window manager's close) opens the
// game's own quit dialog, answered with the game's keys, over the pause menu
// too; a quit the player has confirmed ends the game and keeps the record.
std::int64_t OnClose(CXBApplication& app) {
  if (app.close_confirmed) {
    ShutdownApplication(app);
    Call(app.services.save_record_on_quit);
    app.window->PostQuit(0);
    return kMessageHandled;
  }
  if (app.quit_dialog_request == 0) {
    app.quit_dialog_request = 1;
    app.quit_dialog_over_pause = true;
  }
  // The frames, which open the dialog, stop while the window is inactive.
  if (!app.active) app.window->BringToFront();
  return kMessageHandled;
}

// SIGINT and SIGTERM: nobody may be there to answer, so the game ends at
// once, as the quit dialog's "yes" would end it.
std::int64_t OnEndRequest(CXBApplication& app) {
  if (!app.shut_down) LeaveStageForQuit();
  app.close_confirmed = true;
  return OnClose(app);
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
    case MessageKind::kEndRequest:
      return OnEndRequest(app);
    case MessageKind::kActivateApp:
      return OnActivateApp(app, message.param);
    case MessageKind::kPositionChanging:
      // The window cannot be resized: any new size is put back. In full
      // screen it has the size the display gives it; putting the windowed
      // size back there would start a new display change every frame, each
      // holding the menus' keys off.
      if (app.ready && app.windowed && message.width != app.client_rect.width)
        app.window->SetRect(app.window_rect);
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

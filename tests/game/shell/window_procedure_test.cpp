/*
 * Feeds window messages straight into WindowProcedure and checks what they change on a test
 * application whose window, message boxes and services only record calls. The messages mostly
 * raise requests or flip flags: a close asks for the quit dialog, and only a confirmed close or an
 * end request shuts down. The return value tells whether a message was handled, refused or denied.
 * Several handlers depend on the ready, active and windowed flags, so the tests set these before
 * sending.
 */
#include "game/shell/window_procedure.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app_fixture.h"
#include "engine/frame_pacer.h"

namespace kwal {
namespace {

using platform::MessageKind;
using platform::SysCommand;
using platform::WindowMessage;

WindowMessage Message(MessageKind kind, std::int32_t param = 0) { return {kind, param}; }

WindowMessage SysCommandMessage(SysCommand command) {
  return {MessageKind::kSysCommand, static_cast<std::int32_t>(command)};
}

// The frame pacer is shared by the whole process, so TearDown restores its defaults. The
// application and its counters are built anew for each test and start from zero.
class WindowProcedureTest : public ::testing::Test {
 protected:
  // Frame steps do not wait for the frame time.
  void SetUp() override { GetFramePacer().set_frame_time(0.0f); }
  void TearDown() override { GetFramePacer().SetPacerDefaults(); }

  // Declared before the application, which is constructed from it and has to be destroyed first.
  FakeDesktopDisplay desktop;
  TestApplication app{desktop};
};

TEST_F(WindowProcedureTest, AltF2AndAltF4RaiseOneRequestAtATime) {
  struct Case {
    int soft_reset_before;
    int quit_dialog_before;
    std::int32_t key;
    int soft_reset_after;
    int quit_dialog_after;
  };
  // Columns are the soft reset and quit dialog requests before, the key, then both requests after.
  // A key raises its request from 0 to 1 only while the other request is 0: with the dialog at 2,
  // Alt+F2 leaves 0 and 2. Other keys change neither but still count as handled.
  const Case cases[] = {
      {0, 0, platform::kVirtualKeyF2, 1, 0}, {0, 0, platform::kVirtualKeyF4, 0, 1},
      {0, 1, platform::kVirtualKeyF2, 0, 1},  // Alt+F2 while the quit dialog is requested
      {0, 2, platform::kVirtualKeyF2, 0, 2},  // ... or open
      {1, 0, platform::kVirtualKeyF4, 1, 0},  // Alt+F4 while a soft reset is pending
      {0, 0, platform::kVirtualKeyF1, 0, 0}, {0, 0, 0, 0, 0},
  };
  // One application serves all rows, so both requests are set again before each key.
  for (const Case& c : cases) {
    app.soft_reset_request = c.soft_reset_before;
    app.quit_dialog_request = c.quit_dialog_before;
    EXPECT_EQ(WindowProcedure(app, Message(MessageKind::kSysKeyDown, c.key)), kMessageHandled);
    EXPECT_EQ(app.soft_reset_request, c.soft_reset_after) << "key " << c.key;
    EXPECT_EQ(app.quit_dialog_request, c.quit_dialog_after) << "key " << c.key;
  }
  // Swallowed: Alt+F4 never reaches the close handling.
  EXPECT_TRUE(app.boxes.shown().empty());
  EXPECT_EQ(app.scripted_window.quit_posts(), 0);
}

// An unconfirmed close only moves the dialog request from 0 to 1; shutting down, saving and
// posting the quit wait for a confirmed close.
TEST_F(WindowProcedureTest, CloseOpensTheGamesQuitDialogAndAsksNothingElse) {
  int saves = 0;
  app.services.save_record_on_quit = [&] { ++saves; };

  EXPECT_EQ(WindowProcedure(app, Message(MessageKind::kClose)), kMessageHandled);
  EXPECT_EQ(app.quit_dialog_request, 1);
  EXPECT_TRUE(app.quit_dialog_over_pause) << "the close is heard over the pause menu too";
  EXPECT_TRUE(app.boxes.shown().empty());
  EXPECT_EQ(app.shutdowns, 0);
  EXPECT_EQ(app.scripted_window.quit_posts(), 0);
  EXPECT_EQ(saves, 0);
  EXPECT_TRUE(app.active);
  EXPECT_EQ(app.scripted_window.bring_to_front_calls(), 0);

  // With the dialog open a second close changes nothing.
  app.quit_dialog_request = 2;
  // Cleared by hand so that a second close setting it again would be noticed.
  app.quit_dialog_over_pause = false;
  WindowProcedure(app, Message(MessageKind::kClose));
  EXPECT_EQ(app.quit_dialog_request, 2);
  EXPECT_FALSE(app.quit_dialog_over_pause);

  // An inactive window runs no frames: it is brought forward so that the
  // dialog can open.
  app.quit_dialog_request = 0;
  app.active = false;
  WindowProcedure(app, Message(MessageKind::kClose));
  EXPECT_EQ(app.quit_dialog_request, 1);
  EXPECT_EQ(app.scripted_window.bring_to_front_calls(), 1);
}

TEST_F(WindowProcedureTest, ConfirmedCloseQuitsWithoutAskingAndKeepsTheRecord) {
  std::vector<std::string> steps;
  // Looks at shut_down at the moment of the call, which records the order: the record is saved
  // after the shut-down, not before it.
  app.services.save_record_on_quit = [&] {
    steps.push_back(app.shut_down ? "saved after shut-down" : "saved");
  };
  app.close_confirmed = true;
  WindowProcedure(app, Message(MessageKind::kClose));
  EXPECT_TRUE(app.boxes.shown().empty());
  EXPECT_EQ(app.quit_dialog_request, 0);
  EXPECT_EQ(app.resource_drops, 1);
  EXPECT_EQ(app.shutdowns, 1);
  EXPECT_EQ(app.scripted_window.quit_posts(), 1);
  EXPECT_EQ(steps, std::vector<std::string>{"saved after shut-down"});
  EXPECT_FALSE(app.active);
}

// Unlike a close, an end request sets close_confirmed itself, so one message goes all the way
// through shut-down, save and quit with no dialog between.
TEST_F(WindowProcedureTest, AnEndRequestQuitsAtOnceAsAConfirmedQuit) {
  int saves = 0;
  app.services.save_record_on_quit = [&] { ++saves; };
  WindowProcedure(app, Message(MessageKind::kEndRequest));
  EXPECT_TRUE(app.close_confirmed);
  EXPECT_TRUE(app.boxes.shown().empty());
  EXPECT_EQ(app.quit_dialog_request, 0);
  EXPECT_EQ(app.shutdowns, 1);
  EXPECT_EQ(app.scripted_window.quit_posts(), 1);
  EXPECT_EQ(saves, 1);
}

// The extra frame and the pause request belong to the change from active to inactive, not to the
// message: a second deactivation leaves both counts at 1. Coming back runs no frame from here
// either. g_window_active follows the application's flag.
TEST_F(WindowProcedureTest, LosingActivationRunsOneMoreFrameAndStopsFrames) {
  int pause_requests = 0;
  app.services.request_pause_on_focus_loss = [&] { ++pause_requests; };

  WindowProcedure(app, Message(MessageKind::kActivateApp, 0));
  EXPECT_FALSE(app.active);
  EXPECT_EQ(g_window_active, 0);
  EXPECT_EQ(app.updates, 1);
  EXPECT_EQ(pause_requests, 1);

  WindowProcedure(app, Message(MessageKind::kActivateApp, 0));  // already inactive: no further frame
  EXPECT_EQ(app.updates, 1);
  EXPECT_EQ(pause_requests, 1);

  WindowProcedure(app, Message(MessageKind::kActivateApp, 2));  // 1 and 2 both activate
  EXPECT_TRUE(app.active);
  EXPECT_EQ(g_window_active, 1);
  EXPECT_EQ(app.updates, 1);
}

// Before the application is ready a deactivation is dropped whole: the flag stays set and no frame
// runs.
TEST_F(WindowProcedureTest, ActivationIsIgnoredUntilReady) {
  app.ready = false;
  WindowProcedure(app, Message(MessageKind::kActivateApp, 0));
  EXPECT_TRUE(app.active);
  EXPECT_EQ(app.updates, 0);
}

TEST_F(WindowProcedureTest, MaximiseKeyMenuAndScreenSaverAreRefused) {
  for (SysCommand command :
       {SysCommand::kMaximize, SysCommand::kKeyMenu, SysCommand::kScreenSave, SysCommand::kMonitorPower}) {
    EXPECT_EQ(WindowProcedure(app, SysCommandMessage(command)), kMessageRefused);
  }
  // The count covers all four refused commands, so just one of them also undoes a maximise.
  EXPECT_EQ(app.scripted_window.undo_maximize_calls(), 1);
  EXPECT_EQ(WindowProcedure(app, SysCommandMessage(SysCommand::kRestore)), kMessageHandled);
}

// The position stored here is the one a later width change puts the window back to.
TEST_F(WindowProcedureTest, MinimiseRemembersTheWindowRectangle) {
  app.scripted_window.SetRect({100, 50, 640, 480});
  EXPECT_EQ(WindowProcedure(app, SysCommandMessage(SysCommand::kMinimize)), kMessageHandled);
  EXPECT_EQ(app.window_rect.x, 100);
  EXPECT_EQ(app.window_rect.y, 50);
}

// Only the width is compared with the remembered rectangle: 640 x 300 passes although the height
// differs from 480, while 800 x 600 makes the procedure set the window back to 10, 20 at 640 wide.
// The call count is cumulative, so it staying at 1 afterwards means the later messages were left
// alone.
TEST_F(WindowProcedureTest, ANewClientWidthIsPutBackWhileWindowed) {
  app.window_rect = {10, 20, 640, 480};
  WindowProcedure(app, {MessageKind::kPositionChanging, 0, 640, 300});  // same width: left alone
  EXPECT_EQ(app.scripted_window.set_rect_calls(), 0);
  WindowProcedure(app, {MessageKind::kPositionChanging, 0, 800, 600});
  EXPECT_EQ(app.scripted_window.set_rect_calls(), 1);
  EXPECT_EQ(app.scripted_window.GetRect().x, 10);
  EXPECT_EQ(app.scripted_window.GetRect().width, 640);

  app.ready = false;  // during a display change the new size stands
  WindowProcedure(app, {MessageKind::kPositionChanging, 0, 800, 600});
  EXPECT_EQ(app.scripted_window.set_rect_calls(), 1);

  // In full screen the window has the display's size: putting the windowed
  // size back would change the display again, and again.
  app.ready = true;
  app.windowed = false;
  WindowProcedure(app, {MessageKind::kPositionChanging, 0, 1024, 768});
  EXPECT_EQ(app.scripted_window.set_rect_calls(), 1);
}

TEST_F(WindowProcedureTest, OnlyTheFrameTimerCountsTicks) {
  // The tick count is not reset between tests, so the difference is checked: two frame timer
  // messages and one from timer 1 add 2.
  const std::uint32_t before = GetTimerTicks();
  constexpr auto kFrameTimer = static_cast<std::int32_t>(FramePacer::kFrameTimerId);
  WindowProcedure(app, Message(MessageKind::kTimer, kFrameTimer));
  WindowProcedure(app, Message(MessageKind::kTimer, kFrameTimer));
  WindowProcedure(app, Message(MessageKind::kTimer, 1));
  EXPECT_EQ(GetTimerTicks() - before, 2u);
}

// The resume notice gets the same denial as the query; another power event, such as 10, is simply
// handled.
TEST_F(WindowProcedureTest, SuspendIsDenied) {
  EXPECT_EQ(WindowProcedure(app, Message(MessageKind::kPowerBroadcast, kPowerQuerySuspend)),
            kPowerBroadcastDeny);
  EXPECT_EQ(WindowProcedure(app, Message(MessageKind::kPowerBroadcast, kPowerResumeSuspend)),
            kPowerBroadcastDeny);
  EXPECT_EQ(WindowProcedure(app, Message(MessageKind::kPowerBroadcast, 10)), kMessageHandled);
}

TEST_F(WindowProcedureTest, TextInputSeesEveryMessageFirst) {
  int offered = 0;
  // Returning true claims the message and ends its handling: Alt+F2 leaves the soft reset request
  // at 0, where the key table above gets 1.
  app.services.offer_text_input = [&](const WindowMessage&) {
    ++offered;
    return true;
  };
  WindowProcedure(app, Message(MessageKind::kClose));
  WindowProcedure(app, Message(MessageKind::kSysKeyDown, platform::kVirtualKeyF2));
  EXPECT_EQ(offered, 2);
  EXPECT_TRUE(app.boxes.shown().empty());
  EXPECT_EQ(app.soft_reset_request, 0);
}

}  // namespace
}  // namespace kwal

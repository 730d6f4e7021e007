#include "game/shell/window_procedure.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/loading/archive_files.h"
#include "game/wiring/shell_services.h"
#include "app/shell/window_texts.h"
#include "app/sound/sound_fixture.h"
#include "platform/adx_kit_calls.h"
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

class WindowProcedureTest : public ::testing::Test {
 protected:
  // Frame steps do not wait for the frame time.
  void SetUp() override { GetFramePacer().set_frame_time(0.0f); }
  void TearDown() override { GetFramePacer().SetPacerDefaults(); }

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
  const Case cases[] = {
      {0, 0, platform::kVirtualKeyF2, 1, 0}, {0, 0, platform::kVirtualKeyF4, 0, 1},
      {0, 1, platform::kVirtualKeyF2, 0, 1},  // Alt+F2 while the quit dialog is requested
      {0, 2, platform::kVirtualKeyF2, 0, 2},  // ... or open
      {1, 0, platform::kVirtualKeyF4, 1, 0},  // Alt+F4 while a soft reset is pending
      {0, 0, platform::kVirtualKeyF1, 0, 0}, {0, 0, 0, 0, 0},
  };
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

TEST_F(WindowProcedureTest, CloseAsksAndNoKeepsTheGameRunning) {
  int held = 0;
  int resumed = 0;
  app.services.hold_sound_for_question = [&] { ++held; };
  app.services.resume_sound_after_question = [&] { ++resumed; };
  app.boxes.set_question_answer(platform::MessageBoxAnswer::kNo);

  EXPECT_EQ(WindowProcedure(app, Message(MessageKind::kClose)), kMessageHandled);

  ASSERT_EQ(app.boxes.shown().size(), 1u);
  EXPECT_EQ(app.boxes.shown()[0].caption, kWindowTitle);
  EXPECT_EQ(app.boxes.shown()[0].text, kQuitQuestion);
  EXPECT_EQ(app.boxes.shown()[0].kind, platform::MessageBoxKind::kYesNoQuestion);
  EXPECT_EQ(held, 1);
  EXPECT_EQ(resumed, 1);
  EXPECT_EQ(app.shutdowns, 0);
  EXPECT_EQ(app.scripted_window.quit_posts(), 0);
  EXPECT_TRUE(app.active);
}

// Asks the close question and notes what `probe` reads at that moment.
class ProbingMessageBoxes final : public platform::MessageBoxes {
 public:
  explicit ProbingMessageBoxes(std::function<std::int32_t()> probe) : probe_(std::move(probe)) {}
  platform::MessageBoxAnswer Show(std::string_view, std::string_view, platform::MessageBoxKind) override {
    seen_when_asked = probe_();
    return platform::MessageBoxAnswer::kNo;
  }
  std::int32_t seen_when_asked = -1;

 private:
  std::function<std::int32_t()> probe_;
};

// The question blocks the main thread, so the audio kit is served once
// before it (the paused streams take effect): a read queued with the kit has
// finished by the time the question is asked.
TEST_F(WindowProcedureTest, TheGamesCloseHandlingServesTheAudioKitBeforeAsking) {
  testing::DataFolderScope data(KWAL_TEST_DATA_DIR);
  // A kit of its own, without the server thread, whose reads wait for server
  // steps (not finished by the polls, as in a headless run).
  testing::EndArchiveSystem();
  const bool settled = platform::ArchiveReadsSettleWhenPolled();
  platform::SetArchiveReadsSettleWhenPolled(false);
  platform::ADXPC_SetupFileSystem(kDataRoot);
  platform::ADXF file = platform::ADXF_Open("dstart.txt", nullptr);
  ASSERT_NE(file, nullptr);
  const std::int32_t sectors = platform::ADXF_GetFsizeSct(file);
  std::vector<std::uint8_t> buffer(static_cast<std::size_t>(sectors) * kArchiveSectorBytes);
  platform::ADXF_ReadNw(file, sectors, buffer.data());
  ASSERT_EQ(platform::ADXF_GetStat(file), platform::ADXF_STAT_READING);

  WireShellServices(app);
  ProbingMessageBoxes boxes([file] { return platform::ADXF_GetStat(file); });
  app.message_boxes = &boxes;
  WindowProcedure(app, Message(MessageKind::kClose));
  EXPECT_EQ(boxes.seen_when_asked, platform::ADXF_STAT_READEND);
  EXPECT_EQ(app.shutdowns, 0);

  platform::ADXF_Close(file);
  testing::EndArchiveSystem();
  platform::SetArchiveReadsSettleWhenPolled(settled);
}

TEST_F(WindowProcedureTest, CloseAnsweredYesShutsDownOnceAndQuits) {
  int resumed = 0;
  app.services.resume_sound_after_question = [&] { ++resumed; };
  app.boxes.set_question_answer(platform::MessageBoxAnswer::kYes);

  WindowProcedure(app, Message(MessageKind::kClose));

  EXPECT_EQ(app.boxes.shown().size(), 1u);
  EXPECT_EQ(resumed, 0);
  EXPECT_EQ(app.resource_drops, 1);
  EXPECT_EQ(app.shutdowns, 1);
  EXPECT_EQ(app.scripted_window.quit_posts(), 1);
  EXPECT_FALSE(app.active);
}

TEST_F(WindowProcedureTest, ConfirmedCloseQuitsWithoutAsking) {
  app.close_confirmed = true;
  WindowProcedure(app, Message(MessageKind::kClose));
  EXPECT_TRUE(app.boxes.shown().empty());
  EXPECT_EQ(app.shutdowns, 1);
  EXPECT_EQ(app.scripted_window.quit_posts(), 1);
}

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
  EXPECT_EQ(app.scripted_window.undo_maximize_calls(), 1);
  EXPECT_EQ(WindowProcedure(app, SysCommandMessage(SysCommand::kRestore)), kMessageHandled);
}

TEST_F(WindowProcedureTest, MinimiseRemembersTheWindowRectangle) {
  app.scripted_window.SetRect({100, 50, 640, 480});
  EXPECT_EQ(WindowProcedure(app, SysCommandMessage(SysCommand::kMinimize)), kMessageHandled);
  EXPECT_EQ(app.window_rect.x, 100);
  EXPECT_EQ(app.window_rect.y, 50);
}

TEST_F(WindowProcedureTest, ANewClientWidthIsPutBack) {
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
}

TEST_F(WindowProcedureTest, OnlyTheFrameTimerCountsTicks) {
  const std::uint32_t before = GetTimerTicks();
  constexpr auto kFrameTimer = static_cast<std::int32_t>(FramePacer::kFrameTimerId);
  WindowProcedure(app, Message(MessageKind::kTimer, kFrameTimer));
  WindowProcedure(app, Message(MessageKind::kTimer, kFrameTimer));
  WindowProcedure(app, Message(MessageKind::kTimer, 1));
  EXPECT_EQ(GetTimerTicks() - before, 2u);
}

TEST_F(WindowProcedureTest, SuspendIsDenied) {
  EXPECT_EQ(WindowProcedure(app, Message(MessageKind::kPowerBroadcast, kPowerQuerySuspend)),
            kPowerBroadcastDeny);
  EXPECT_EQ(WindowProcedure(app, Message(MessageKind::kPowerBroadcast, kPowerResumeSuspend)),
            kPowerBroadcastDeny);
  EXPECT_EQ(WindowProcedure(app, Message(MessageKind::kPowerBroadcast, 10)), kMessageHandled);
}

TEST_F(WindowProcedureTest, TextInputSeesEveryMessageFirst) {
  int offered = 0;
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

// A replay's text events take the game's own road (the keyboards of a
// replayed run) into the text input and on into a focused text box.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "app/input/text_input.h"
#include "frontend/popup_fixture.h"
#include "frontend/text_entry/kwal_edit_window.h"
#include "game/wiring/keyboard_wiring.h"
#include "platform/input/replay_file.h"
#include "platform/textinput/input_method_context.h"

namespace kwal {
namespace {

class SilentBackend final : public platform::TextInputBackend {
 public:
  void SetTextInputActive(bool) override {}
  void SetCompositionRect(int, int, int, int) override {}
};

class ReplayedTextTest : public testing::ScreenTaskTest {
 protected:
  void SetUp() override {
    ScreenTaskTest::SetUp();
    ASSERT_TRUE(InitImeContext(&context_));
  }
  void TearDown() override {
    ScreenTaskTest::TearDown();
    ReleaseImeContext();
  }
  // A frame of a replayed run: the keyboards are polled, then the tasks run.
  void ReplayFrame(GameKeyboards& keyboards) {
    std::array<platform::KeyEventRecord, 32> records{};
    std::uint32_t count = static_cast<std::uint32_t>(records.size());
    ASSERT_EQ(keyboards.devices().local->GetDeviceData(records.data(), &count), platform::kInputOk);
    Frame();
  }

  SilentBackend backend_;
  platform::InputMethodContext context_{backend_};
};

TEST_F(ReplayedTextTest, ACompositionThenItsCommitReachTheTextBox) {
  platform::ReplayScript script;
  std::string error;
  // "ねこ", converted to "猫" (its target), then committed.
  ASSERT_TRUE(
      platform::ParseReplayText("kwal-replay 2\n"
                                "1 text-edit 0 0 \xe3\x81\xad\xe3\x81\x93\n"
                                "2 text-edit 0 1 \xe7\x8c\xab\n"
                                "3 text-edit 0 0\n"
                                "3 text \xe7\x8c\xab\n",
                                &script, &error))
      << error;
  GameKeyboards keyboards(std::move(script));
  auto* box = Create<KwalEditWindow>(20);
  box->SetFocus(1);
  ASSERT_TRUE(SetImeMode(kInputModeHiragana));

  ReplayFrame(keyboards);
  EXPECT_EQ(box->composition(), "");
  ReplayFrame(keyboards);
  EXPECT_EQ(box->composition(), "\x82\xcb\x82\xb1") << "ねこ shows inline";
  EXPECT_STREQ(box->GetText(), "");
  ReplayFrame(keyboards);
  EXPECT_EQ(box->composition(), "\x94\x4c");
  EXPECT_EQ(GetClauseCount(), 2);
  ASSERT_NE(GetCompositionAttrs(), nullptr);
  EXPECT_EQ(GetCompositionAttrs()[0], kAttributeTargetConverted) << "猫 is the target clause";
  ReplayFrame(keyboards);
  EXPECT_STREQ(box->GetText(), "\x94\x4c");
  EXPECT_EQ(box->composition(), "");
  EXPECT_EQ(box->GetCursor(), 2);
}

}  // namespace
}  // namespace kwal

/*
 * Drives an InputMethodContext against a backend that records each call as text, so that the tests
 * can check both which calls arrive and in what order. The context combines its open status and
 * its attachment into one on/off state for text input, and calls the backend only when that state
 * changes.
 */
#include "platform/textinput/input_method_context.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/window.h"

namespace kwal::platform {
namespace {

class RecordingBackend final : public TextInputBackend {
 public:
  void SetTextInputActive(bool active) override { calls.push_back(active ? "start" : "stop"); }
  void SetCompositionRect(int x, int y, int width, int height) override {
    calls.push_back("rect " + std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(width) +
                    "x" + std::to_string(height));
  }
  // Starts with the "stop" that the context's constructor already sends.
  std::vector<std::string> calls;
};

TEST(InputMethodContextTest, TextInputRunsWhileOpenAndAttachedOrWhileDetached) {
  RecordingBackend backend;
  InputMethodContext context(backend);
  EXPECT_EQ(backend.calls, (std::vector<std::string>{"stop"})) << "starts closed";
  context.SetOpen(true);
  context.Associate(false);  // no change: text input runs either way
  // Closing while detached changes nothing either, since a detached context keeps text input
  // running. Only attaching it again, now closed, sends the second "stop".
  context.SetOpen(false);
  context.Associate(true);
  context.SetCompositionWindow(0, -1000, 0, 0);
  EXPECT_EQ(backend.calls, (std::vector<std::string>{"stop", "start", "stop", "rect 0,-1000 0x0"}));
}

TEST(InputMethodContextTest, OnlyAChangeOfTheOpenStatusIsNotified) {
  RecordingBackend backend;
  InputMethodContext context(backend);
  std::vector<std::int32_t> notifications;
  context.set_notify([&](std::int32_t code) { notifications.push_back(code); });
  // The context starts closed, so this is no change. Of the four calls only the first
  // SetOpen(true) and the last SetOpen(false) notify, which gives two entries.
  context.SetOpen(false);
  context.SetOpen(true);
  context.SetOpen(true);
  context.SetOpen(false);
  EXPECT_EQ(notifications, (std::vector<std::int32_t>{kImeNotifySetOpenStatus, kImeNotifySetOpenStatus}));
}

TEST(InputMethodContextTest, KeepsTheConversionStatusTheGameSets) {
  RecordingBackend backend;
  InputMethodContext context(backend);
  std::uint32_t conversion = 0;
  std::uint32_t sentence = 0;
  context.GetConversionStatus(&conversion, &sentence);
  EXPECT_EQ(conversion, kConversionNative | kConversionFullShape)
      << "hiragana, as a Japanese input method starts";
  // ASSERT, since the values read back below mean nothing if the change was refused.
  ASSERT_TRUE(context.SetConversionStatus(kConversionNoConversion, 0));
  context.GetConversionStatus(&conversion, &sentence);
  EXPECT_EQ(conversion, kConversionNoConversion);
  EXPECT_EQ(sentence, 0u);
}

}  // namespace
}  // namespace kwal::platform

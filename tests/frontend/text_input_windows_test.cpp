// The pop-ups with text boxes, over the game's text input (a context of the
// test's own) and synthetic keys.
#include "frontend/popups/text_input_windows.h"

#include <gtest/gtest.h>

#include <string>

#include "app/input/text_input.h"
#include "frontend/menu_cursor_context.h"
#include "frontend/popup_fixture.h"
#include "frontend/popups/birth_date_check.h"
#include "frontend/popups/ng_words.h"
#include "frontend/text_entry/kwal_edit_window.h"
#include "gamestate/player_slot.h"
#include "platform/input/dik_codes.h"
#include "platform/textinput/input_method_context.h"

namespace kwal {
namespace {

namespace dik = platform::dik;
using platform::MessageKind;
using platform::WindowMessage;

// Frames run after Open before a test sends input. The loops that close a window wait one more
// than this before opening the next.
constexpr int kOpeningFrames = 21;
constexpr int kRefusalSound = 6;

class SilentBackend final : public platform::TextInputBackend {
 public:
  void SetTextInputActive(bool) override {}
  void SetCompositionRect(int, int, int, int) override {}
};

// Pins today to 15 June 2026, so the checks on a year give the same answer whenever the tests run.
CalendarDate FixedToday() { return {2026, 6, 15}; }

class TextInputWindowTest : public testing::ScreenTaskTest {
 protected:
  void SetUp() override {
    ScreenTaskTest::SetUp();
    ASSERT_TRUE(InitImeContext(&context_));
    SetBirthDateClock(&FixedToday);
  }
  // The clock, the banned-word list, the input context and player slot 1 are shared state outside
  // the fixture. Each is put back here, or what one test set would reach the next.
  void TearDown() override {
    ScreenTaskTest::TearDown();
    SetBirthDateClock(nullptr);
    SetNgWordListForTests(nullptr);
    ReleaseImeContext();
    ResetSlotPlayerData(1);
  }

  // The arguments are passed on with the types they were given, so a caller that needs a narrow
  // one spells it out, as with std::uint8_t{1}.
  template <class Window, class... Args>
  Window* OpenWindow(Args... args) {
    Window* window = Create<Window>(args...);
    window->SetPos(160, 200);
    window->Open();
    Frames(kOpeningFrames);
    return window;
  }
  // Characters typed with the input method off, in one frame.
  void TypeChars(const std::string& text) {
    // Sends character messages whatever the mode is, so callers must already have the input method
    // off.
    for (char c : text) OnCharMessage({MessageKind::kChar, static_cast<unsigned char>(c)});
    Frame();
  }
  // A finished conversion arrives as one message with the whole string, and the frame lets the
  // focused box take it.
  void TypeConverted(const std::string& cp932) {
    WindowMessage message{MessageKind::kImeComposition, platform::kCompositionResult};
    message.text = cp932;
    OnCharMessage(message);
    Frame();
  }
  // A single frame with the decide button down; the windows answer within that frame, so tests
  // check the result right after it.
  void Decide() { Frame(menu_pad::kDecide); }
  // The frames a box blocks its keys after a focus change.
  void WaitForKeys() { Frames(kEditKeyLockFrames + 1); }

  SilentBackend backend_;
  platform::InputMethodContext context_{backend_};
};

// The month box is full at two digits, and that is what moves the focus. The extra Frame after
// typing gives the window another turn to react once the box has the text.
TEST_F(TextInputWindowTest, TwoMonthDigitsMoveOnToTheDayAndLeftHoldsTheMonth) {
  auto* window = OpenWindow<YnMonthDayWindowClass>();
  EXPECT_EQ(GetInputMode(), kInputModeOff) << "digits are typed with the input method off";
  EXPECT_EQ(window->active, 0);
  TypeChars("1");
  Frame();
  EXPECT_EQ(window->active, 0) << "one digit stays";
  TypeChars("2");
  Frame();
  EXPECT_EQ(window->active, 1);
  EXPECT_NE(window->boxes[1]->focused, 0);
  EXPECT_EQ(window->boxes[0]->focused, 0);

  // The day box has just gained the focus, so its keys are still locked and an earlier Left would
  // be lost.
  WaitForKeys();
  Frame(0, dik::kLeft);
  EXPECT_EQ(window->active, 0) << "Left at the start of the day box";
  // The month still reads "12" and is full, which would send the focus straight back to the day.
  // hold stops that until Right clears it.
  EXPECT_EQ(window->hold, 1);
  Frames(30);
  EXPECT_EQ(window->active, 0) << "the full month box keeps the focus while held";

  Frame(0, dik::kRight);
  EXPECT_EQ(window->hold, 0);
  EXPECT_EQ(window->active, 1) << "Right lets the full month move on again";
}

// A result of -1 means the window is still open for input. The active column matters only in those
// rows; accepted rows compare the texts instead.
TEST_F(TextInputWindowTest, AMonthDayDecideFocusesTheBoxThatIsEmptyOrWrong) {
  struct Case {
    const char* name;
    std::string month;
    std::string day;
    std::int16_t result;
    std::int16_t active;
  };
  // February 29 passes because no year is known at this point, while February 30 fails in any
  // year.
  const Case cases[] = {
      {"month empty", "", "5", -1, 0},  {"day empty", "5", "", -1, 1},     {"month 13", "13", "5", -1, 0},
      {"month 0", "0", "5", -1, 0},     {"day 32", "5", "32", -1, 1},      {"February 30", "2", "30", -1, 1},
      {"February 29", "2", "29", 0, 0}, {"December 31", "12", "31", 0, 0},
  };
  for (const Case& c : cases) {
    auto* window = OpenWindow<YnMonthDayWindowClass>();
    window->boxes[0]->SetText(c.month.c_str());
    window->boxes[1]->SetText(c.day.c_str());
    Decide();
    EXPECT_EQ(window->GetResult(), c.result) << c.name;
    if (c.result < 0) {
      EXPECT_EQ(window->active, c.active) << c.name;
      EXPECT_NE(window->boxes[c.active]->focused, 0) << c.name;
    } else {
      EXPECT_EQ(window->GetText(0), c.month) << c.name;
      EXPECT_EQ(window->GetText(1), c.day) << c.name;
    }
    // The window is closed and given time to go before the next case opens its own.
    window->Close();
    window->StartDelete();
    Frames(kOpeningFrames + 1);
  }
}

TEST_F(TextInputWindowTest, AYearIsCheckedWithTheMonthAndDayAlreadyGiven) {
  // The window is given June 20. With today fixed at 15 June 2026, the year 2026 makes a date five
  // days ahead, which is refused. 1899 is refused as too early, though it is in the past. A
  // refused year leaves the window open, so the same one can go on to accept 1990.
  auto* window = OpenWindow<YnYearWindowClass>(6, 20);
  window->box->SetText("2026");
  Decide();
  EXPECT_EQ(window->GetResult(), -1) << "June 20 of this year has not come yet";
  window->box->SetText("1899");
  Decide();
  EXPECT_EQ(window->GetResult(), -1);
  window->box->SetText("1990");
  Decide();
  EXPECT_EQ(window->GetResult(), 0);
  EXPECT_STREQ(window->GetText(), "1990");
  EXPECT_EQ(window->box->focused, 0);

  auto* cancelled = OpenWindow<YnYearWindowClass>(1, 1);
  Frame(menu_pad::kCancel);
  EXPECT_EQ(cancelled->GetResult(), kDateWindowCancel);
}

// An empty code and a wrong one both leave the result at -1, but only the wrong one plays the
// refusal sound.
TEST_F(TextInputWindowTest, ACodeIsLettersAndDigitsOnly) {
  struct Case {
    const char* name;
    std::string text;
    std::int16_t result;
    int refusals;
  };
  const Case cases[] = {
      {"letters and digits", "Ab12Cd34", 0, 0},
      {"empty is ignored", "", -1, 0},
      {"a full-width character", "AB\x82\x60", -1, 1},
      {"punctuation", "AB-12", -1, 1},
      {"a space", "AB 12", -1, 1},
  };
  for (const Case& c : cases) {
    auto* window = OpenWindow<YnNoWindowClass>();
    EXPECT_EQ(GetInputMode(), kInputModeOff);
    window->box->SetText(c.text.c_str());
    // Cleared just before deciding, so sounds from opening the window or from earlier cases are
    // not counted.
    input_.sounds.clear();
    Decide();
    EXPECT_EQ(window->GetResult(), c.result) << c.name;
    EXPECT_EQ(input_.SoundCount(kRefusalSound), c.refusals) << c.name;
    if (c.result == 0) EXPECT_EQ(std::string(window->GetText()), c.text) << c.name;
    window->Close();
    window->StartDelete();
    Frames(kOpeningFrames + 1);
  }
  auto* window = OpenWindow<YnNoWindowClass>();
  Frame(menu_pad::kCancel);
  EXPECT_EQ(window->GetResult(), kTextWindowCancel);
}

// "ばか" (a banned hiragana word) typed with a half-width letter is masked
// in the confirmation and stored so.
TEST_F(TextInputWindowTest, ANewNameIsMaskedConfirmedAndStored) {
  // The list is handed over by address, so it has to stay alive while the window checks names
  // against it.
  NgWordList list;
  std::string error;
  ASSERT_TRUE(ParseNgWordList("[1]\n[2]\n\x82\xce\x82\xa9\n[3]\n[end]\n", &list, &error)) << error;
  SetNgWordListForTests(&list);
  auto* window = OpenWindow<YnUserSelectNewWindowClass>(std::uint8_t{1});
  EXPECT_EQ(GetInputMode(), kInputModeHiragana);
  Decide();
  EXPECT_EQ(window->sub_state, YnUserSelectNewWindowClass::kTyping) << "an empty name cannot be confirmed";
  EXPECT_NE(window->box->focused, 0);

  // This is an unfinished conversion, not a result, so deciding now must not take the name. The
  // result sent next replaces it.
  WindowMessage converting{MessageKind::kImeComposition, platform::kCompositionString};
  converting.text = "\x82\xce";
  OnCharMessage(converting);
  Decide();
  EXPECT_EQ(window->sub_state, YnUserSelectNewWindowClass::kTyping)
      << "a conversion in progress is finished first";

  // The literal is split because a is also a hex digit: written together, it would be read as part
  // of the \xa9 escape.
  TypeConverted(
      "\x82\xce\x82\xa9"
      "a");
  Decide();
  ASSERT_EQ(window->sub_state, YnUserSelectNewWindowClass::kConfirming);
  // Hiragana mode drops the a, which leaves two characters in 4 bytes. The mask puts one x for
  // each byte, hence four.
  EXPECT_STREQ(window->GetName(), "xxxx") << "the half-width letter never got in";

  Frame(menu_pad::kCancel);
  EXPECT_EQ(window->sub_state, YnUserSelectNewWindowClass::kTyping) << "cancel goes back to typing";
  EXPECT_EQ(window->GetResult(), -1);
  // Nothing is typed again before this decide, so cancelling the confirmation must have kept the
  // name in the box.
  Decide();
  ASSERT_EQ(window->sub_state, YnUserSelectNewWindowClass::kConfirming);
  Frame(menu_pad::kUp);
  Decide();
  EXPECT_EQ(window->GetResult(), 0);
  EXPECT_EQ(GetPlayerSlot(), 1);
  // The masked form is what gets stored, not the word as typed.
  EXPECT_STREQ(reinterpret_cast<const char*>(GetPlayerData(1).name), "xxxx");
}

// The mode is changed from outside, and the window corrects it on its own turn, so one frame has
// to pass. Cancel while typing ends the window, unlike cancel at the confirmation, which only
// steps back.
TEST_F(TextInputWindowTest, HalfWidthModesBecomeTheirFullWidthTwins) {
  auto* window = OpenWindow<YnUserSelectNewWindowClass>(std::uint8_t{1});
  ASSERT_TRUE(SetImeMode(kInputModeHalfAlphanumeric));
  Frame();
  EXPECT_EQ(GetInputMode(), kInputModeFullAlphanumeric);
  Frame(menu_pad::kCancel);
  EXPECT_EQ(window->GetResult(), kTextWindowCancel);
}

}  // namespace
}  // namespace kwal

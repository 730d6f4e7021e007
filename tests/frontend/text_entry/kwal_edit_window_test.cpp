// The one-line text box over the game's text input (a context of the
// test's own), stepped a frame at a time with synthetic keys.
#include "frontend/text_entry/kwal_edit_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/input/text_input.h"
#include "frontend/popup_fixture.h"
#include "platform/clipboard/clipboard.h"
#include "platform/input/dik_codes.h"
#include "platform/textinput/input_method_context.h"

namespace kwal {
namespace {

namespace dik = platform::dik;
using platform::MessageKind;
using platform::WindowMessage;

// The context needs some backend to report to, and this one ignores both calls. The tests feed
// messages in through OnCharMessage instead, so no real input method takes part.
class SilentBackend final : public platform::TextInputBackend {
 public:
  void SetTextInputActive(bool) override {}
  void SetCompositionRect(int, int, int, int) override {}
};

// "あ", "い", "ＡＢ".
const std::string kA = "\x82\xa0";
// The strings are code page 932, two bytes a character, so kI counts as 2 towards a box's limit
// and its cursor position, and kFullAB as 4.
const std::string kI = "\x82\xa2";
const std::string kFullAB = "\x82\x60\x82\x61";

class EditWindowTest : public testing::ScreenTaskTest {
 protected:
  void SetUp() override {
    ScreenTaskTest::SetUp();
    ASSERT_TRUE(InitImeContext(&context_));
    platform::SetClipboardBackend(&clipboard_);
  }
  // The base fixture comes down first, while the clipboard and the context are still installed.
  // Both are then unhooked here, because they are members of this fixture and are destroyed right
  // after TearDown.
  void TearDown() override {
    ScreenTaskTest::TearDown();
    platform::SetClipboardBackend(nullptr);
    ReleaseImeContext();
  }

  // A focused box whose key lock has run out.
  KwalEditWindow* OpenBox(int max_length, std::int32_t mode) {
    // SetFocus starts the key lock, so the frames at the end have to follow it, or the first key
    // press of a test would be lost. The mode is checked with EXPECT_TRUE because the ASSERT
    // macros only work in functions that return void. Clearing the buffers keeps text left by an
    // earlier box out of this one.
    box_ = Create<KwalEditWindow>(max_length);
    box_->SetPos(100, 100);
    box_->SetSize(200, 32);
    box_->SetFocus(1);
    EXPECT_TRUE(SetImeMode(mode));
    ClearImeBuffers();
    Frames(kEditKeyLockFrames);
    return box_;
  }
  // A finished conversion, or characters typed without one, in one frame.
  void Type(const std::string& cp932) {
    // The current mode picks the route: one character message per byte in the two modes named
    // here, one composition result holding the whole string in the others. The cast keeps bytes
    // from 0x80 up from turning negative where char is signed.
    if (GetInputMode() == kInputModeHalfAlphanumeric || GetInputMode() == kInputModeOff) {
      for (char c : cp932) OnCharMessage({MessageKind::kChar, static_cast<unsigned char>(c)});
    } else {
      WindowMessage message{MessageKind::kImeComposition, platform::kCompositionResult};
      message.text = cp932;
      OnCharMessage(message);
    }
    // The message only reaches the text input; the box picks the text up when its task runs in
    // this frame.
    Frame();
  }
  // One press, then the frames its key lock blocks.
  void Press(int key) {
    Frame(0, key);
    Frames(kEditKeyLockFrames);
  }

  // context_ keeps hold of backend_, so backend_ has to be declared first: members are built in
  // this order and destroyed in reverse.
  SilentBackend backend_;
  platform::InputMethodContext context_{backend_};
  platform::MemoryClipboard clipboard_;
  // Not owned here. The box is destroyed by the task run after Close, so the pointer is good only
  // until then, and OpenBox replaces it.
  KwalEditWindow* box_ = nullptr;
};

// One scripted action. kMode and kKey read value, kType and kCtrlType read text, and the other
// field keeps its default.
struct Step {
  enum Kind { kMode, kType, kKey, kCtrlType } kind;
  std::string text;
  int value = 0;
};
Step InMode(int mode) { return {Step::kMode, "", mode}; }
Step Typed(std::string text) { return {Step::kType, std::move(text)}; }
Step Pressed(int key) { return {Step::kKey, "", key}; }
Step TypedWithCtrl(std::string text) { return {Step::kCtrlType, std::move(text)}; }

TEST_F(EditWindowTest, EditsWholeCharactersWithinTheLimit) {
  // The text and cursor are what the box must hold after the last step. The cursor is a byte
  // offset, so it stands at 2 after one full-width character.
  struct Case {
    const char* name;
    int max_length;
    std::vector<Step> steps;
    std::string text;
    int cursor;
  };
  // Two traces: with limit 3, "ab" takes 2 bytes and kI would make 4, so kI is dropped whole
  // rather than split. With limit 4, two Lefts in "abcd" put the cursor at 2, X makes "abXcd", and
  // the cut to 4 bytes takes the d, leaving "abXc" with the cursor at 3.
  const Case cases[] = {
      {"a full box cuts the next character away", 2, {InMode(1), Typed(kA), Typed(kI)}, kA, 2},
      {"a full-width character across the limit goes whole",
       3,
       {InMode(5), Typed("ab"), InMode(1), Typed(kI)},
       "ab",
       2},
      {"the limit cuts from the end wherever the cursor is",
       4,
       {InMode(5), Typed("abcd"), Pressed(dik::kLeft), Pressed(dik::kLeft), Typed("X")},
       "abXc",
       3},
      {"full-width modes drop single-byte characters", 20, {InMode(1), Typed(kFullAB + "1")}, kFullAB, 4},
      {"full-width katakana drops them too", 20, {InMode(2), Typed("1" + kA)}, kA, 2},
      {"half-width modes keep them", 20, {InMode(5), Typed("a1")}, "a1", 2},
      {"a lead byte with nothing after it is dropped", 20, {InMode(1), Typed(kA + "\x82")}, kA, 2},
      {"text typed with Ctrl held is discarded", 20, {InMode(1), TypedWithCtrl(kA)}, "", 0},
      {"Backspace after a full-width character removes two bytes",
       20,
       {InMode(1), Typed(kA + kI), Pressed(dik::kBackspace)},
       kA,
       2},
      {"Left steps over full-width and half-width characters",
       20,
       {InMode(1), Typed(kA), InMode(5), Typed("b"), Pressed(dik::kLeft)},
       kA + "b",
       2},
      {"... and back to the start",
       20,
       {InMode(1), Typed(kA), InMode(5), Typed("b"), Pressed(dik::kLeft), Pressed(dik::kLeft)},
       kA + "b",
       0},
      {"Right steps over a full-width character",
       20,
       {InMode(1), Typed(kA + kI), Pressed(dik::kLeft), Pressed(dik::kLeft), Pressed(dik::kRight)},
       kA + kI,
       2},
      {"Delete removes the character at the cursor",
       20,
       {InMode(1), Typed(kA + kI), Pressed(dik::kLeft), Pressed(dik::kLeft), Pressed(dik::kDelete)},
       kI,
       0},
      {"Delete at the end does nothing", 20, {InMode(5), Typed("ab"), Pressed(dik::kDelete)}, "ab", 2},
      {"Backspace at the start does nothing",
       20,
       {InMode(5), Typed("ab"), Pressed(dik::kLeft), Pressed(dik::kLeft), Pressed(dik::kBackspace)},
       "ab",
       0},
      {"Right at the end does nothing", 20, {InMode(5), Typed("ab"), Pressed(dik::kRight)}, "ab", 2},
  };
  for (const Case& c : cases) {
    OpenBox(c.max_length, kInputModeHalfAlphanumeric);
    for (const Step& step : c.steps) {
      switch (step.kind) {
        case Step::kMode:
          ASSERT_TRUE(SetImeMode(step.value)) << c.name;
          break;
        case Step::kType:
          Type(step.text);
          break;
        case Step::kKey:
          Press(step.value);
          break;
        case Step::kCtrlType:
          // Ctrl has to be down during the frame that Type runs, since that is when the box reads
          // the text. It is released afterwards so that later steps and cases start with no key
          // held.
          input_.keys_held.insert(dik::kLeftControl);
          Type(step.text);
          input_.keys_held.clear();
          break;
      }
    }
    EXPECT_EQ(std::string(box_->GetText()), c.text) << c.name;
    EXPECT_EQ(box_->GetCursor(), c.cursor) << c.name;
    // This holds for refused text as well: what did not fit or was discarded must not wait in the
    // buffers and turn up in a later frame.
    EXPECT_EQ(GetTypedText(), nullptr) << c.name << ": the input method's buffers are emptied";
    // The cases share one fixture, so the old box gets its ending turn here. It is destroyed a
    // frame later, during the next OpenBox.
    box_->SetFocus(0);
    box_->Close();
    Frame();
  }
}

// Focus blocks the editing keys for 8 frames, each key press edits once
// and blocks them again, even when it changed nothing.
TEST_F(EditWindowTest, TheKeyLockLetsOneEditThroughEveryNineFrames) {
  // OpenBox is not used because it would run the lock out, and the lock is what this test
  // measures.
  box_ = Create<KwalEditWindow>(20);
  box_->SetFocus(1);
  ASSERT_TRUE(SetImeMode(kInputModeHalfAlphanumeric));
  box_->SetText("abc");
  EXPECT_EQ(box_->GetKeyLock(), kEditKeyLockFrames);
  // Eight presses fall on the eight locked frames and the lock reaches 0 with the last, so the
  // press after the loop is the first to edit.
  for (int frame = 0; frame < kEditKeyLockFrames; ++frame) Frame(0, dik::kBackspace);
  EXPECT_STREQ(box_->GetText(), "abc") << "presses during the lock are lost";
  EXPECT_EQ(box_->GetKeyLock(), 0);

  Frame(0, dik::kBackspace);
  EXPECT_STREQ(box_->GetText(), "ab");
  EXPECT_EQ(box_->GetKeyLock(), kEditKeyLockFrames);
  input_.keys_held.insert(dik::kBackspace);  // held: no further key-downs
  // Twenty frames are more than two full locks, so a key that repeated while held would have
  // removed more than the c.
  Frames(20);
  EXPECT_STREQ(box_->GetText(), "ab") << "a held key edits once";

  box_->SetCursor(0);
  Frame(0, dik::kBackspace);
  EXPECT_EQ(box_->GetKeyLock(), kEditKeyLockFrames) << "a key that changed nothing blocks all the same";
}

TEST_F(EditWindowTest, SetTextAndSetCursorKeepToWholeCharacters) {
  // The three characters make 6 bytes against a limit of 5. A cut at 5 would split the third, so 4
  // bytes stay. Offset 3 is then the middle of kI, and the cursor falls back to its start at 2.
  OpenBox(5, kInputModeHiragana);
  box_->SetText((kA + kI + kA).c_str());
  EXPECT_EQ(std::string(box_->GetText()), kA + kI) << "cut to 4 bytes, the straddling character whole";
  EXPECT_EQ(box_->GetCursor(), 4);
  box_->SetCursor(3);
  EXPECT_EQ(box_->GetCursor(), 2) << "never inside a character";
  box_->SetCursor(99);
  EXPECT_EQ(box_->GetCursor(), 4) << "never past the text";
  // The z brings the text to exactly 5 bytes. InsertText takes it even in hiragana mode, where a
  // typed single-byte character is dropped, and the change shows without a frame.
  box_->InsertText("z");
  EXPECT_EQ(std::string(box_->GetText()), kA + kI + "z");
}

TEST_F(EditWindowTest, ABoxClosedEndsOnItsNextTurnEvenBeforeItsFirst) {
  // The first box has already run for some frames and the second has had no turn. Close only marks
  // them, which is why both still count as alive on the next check.
  OpenBox(8, kInputModeOff)->Close();
  Create<KwalEditWindow>(8)->Close();
  EXPECT_EQ(Alive<KwalEditWindow>(), 2);
  Frames(2);  // the turn they die on, and the one they are destroyed on
  EXPECT_EQ(Alive<KwalEditWindow>(), 0);
}

TEST_F(EditWindowTest, TheModeLabelStandsPastTheWidestText) {
  OpenBox(20, kInputModeHiragana);
  // The left edge comes from the box's x of 100, 8 for each of the 20 bytes allowed, and 24 more:
  // 284. It depends on the limit, so typing does not move the label.
  EXPECT_FLOAT_EQ(box_->ModeLabelLeft(), 100.0f + 8 * 20 + 24);
  box_->SetText("a");
  EXPECT_FLOAT_EQ(box_->ModeLabelLeft(), 100.0f + 8 * 20 + 24) << "whatever the text";
}

// Ctrl+V inserts printable ASCII at the cursor and nothing else; Ctrl+C
// copies. Each blocks the keys for 8 frames, even when the clipboard
// cannot be used.
TEST_F(EditWindowTest, CopiesAndPastesThroughTheClipboardWhenAllowed) {
  // The clipboard text is UTF-8 while the box holds code page 932. One unsuitable character
  // refuses the whole paste: "A\tB" leaves "xy", not "xABy".
  struct Case {
    const char* name;
    std::string clipboard;
    bool unavailable;
    std::string text;
  };
  const Case cases[] = {
      {"letters and digits", "AB12", false, "xAB12y"},
      {"a space and punctuation", "a-b c", false, "xa-b cy"},
      {"a tab", "A\tB", false, "xy"},
      {"a line break", "AB\r\n", false, "xy"},
      {"a full-width character", "A\xe3\x81\x82", false, "xy"},
      {"an unavailable clipboard", "AB", true, "xy"},
  };
  for (const Case& c : cases) {
    OpenBox(20, kInputModeOff);
    box_->EnableClipboard();
    box_->SetText("xy");
    box_->SetCursor(1);
    Frames(kEditKeyLockFrames);
    clipboard_.text = c.clipboard;
    clipboard_.unavailable = c.unavailable;
    // The shortcut is read from held keys, not from a key-down, so both are set for one frame and
    // then cleared.
    input_.keys_held = {dik::kLeftControl, dik::kV};
    Frame();
    input_.keys_held.clear();
    EXPECT_EQ(std::string(box_->GetText()), c.text) << c.name;
    EXPECT_EQ(box_->GetKeyLock(), kEditKeyLockFrames) << c.name;
    box_->Close();
    Frame();
  }

  // The last case left the clipboard unavailable, so a fresh one is needed before copying can be
  // tested.
  clipboard_ = {};
  OpenBox(20, kInputModeOff);
  box_->SetText("code1");
  Frames(kEditKeyLockFrames);
  input_.keys_held = {dik::kRightControl, dik::kC};
  Frame();
  EXPECT_EQ(clipboard_.text, "") << "without the clipboard flag Ctrl+C does nothing";
  // Ctrl and C stay held, so the flag is the only thing that changes between the two frames.
  box_->EnableClipboard();
  Frame();
  EXPECT_EQ(clipboard_.text, "code1");
}

}  // namespace
}  // namespace kwal

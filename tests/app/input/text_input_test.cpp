/*
 * Feeds hand-made window messages to the text input and checks the text and conversion state it
 * builds from them. A test opens the input method, picks a mode, clears the buffers and then sends
 * messages. Typed characters and finished conversions gather in the typed text, while a conversion
 * in progress has its own string, cursor, clauses and attributes. All of this state sits behind
 * free functions that need a context registered first. Strings are CP932, so the kana and kanji
 * used here take two bytes each, and lengths and positions count bytes.
 */
#include "app/input/text_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kwal {
namespace {

using platform::MessageKind;
using platform::WindowMessage;

// Swallows the context's calls to the window system, so the tests run without a window and judge
// only the state kept by the context and the text input.
class SilentBackend final : public platform::TextInputBackend {
 public:
  void SetTextInputActive(bool) override {}
  void SetCompositionRect(int, int, int, int) override {}
};

WindowMessage Char(char c, bool repeat = false) {
  // The cast keeps a byte of 0x80 or above from turning negative where char is signed.
  WindowMessage message{MessageKind::kChar, static_cast<unsigned char>(c)};
  message.repeat = repeat;
  return message;
}

WindowMessage Result(std::string cp932) {
  WindowMessage message{MessageKind::kImeComposition, platform::kCompositionResult};
  message.text = std::move(cp932);
  return message;
}

// The cursor is a byte offset into the CP932 string: 2 stands after the first two-byte kana.
WindowMessage Converting(std::string cp932, int cursor) {
  WindowMessage message{MessageKind::kImeComposition, platform::kCompositionString};
  message.text = std::move(cp932);
  message.cursor = cursor;
  return message;
}

// GetTypedText answers null when nothing has been typed, and a std::string must not be built from
// null. Tests that care about the difference call GetTypedText themselves.
std::string Typed() {
  const char* text = GetTypedText();
  return text != nullptr ? text : "";
}

// The text input over a context of its own, opened in a given mode as a text
// field would.
class TextInputTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(InitImeContext(&context_)); }
  // Runs before the fixture's members are destroyed, so the text input lets go of the context
  // while it still exists.
  void TearDown() override { ReleaseImeContext(); }

  // The method is opened before the mode is set, and the buffers are cleared last so that a test
  // looping over modes starts each one without the text of the one before.
  void OpenIn(std::int32_t mode) {
    OpenIme();
    ASSERT_TRUE(SetImeMode(mode));
    ClearImeBuffers();
  }
  void Send(const std::vector<WindowMessage>& messages) {
    for (const WindowMessage& message : messages) static_cast<void>(OnCharMessage(message));
  }

  // The context keeps using the backend, so the backend is declared first: it is built before the
  // context and destroyed after it.
  SilentBackend backend_;
  platform::InputMethodContext context_{backend_};
};

TEST_F(TextInputTest, StartsClosedWithTheCompositionWindowOutOfSight) {
  EXPECT_FALSE(IsImeOpen());
  EXPECT_EQ(GetInputMode(), kInputModeClosed);
  Send({Char('a')});
  EXPECT_EQ(GetTypedText(), nullptr) << "a closed input method takes no characters";
}

// Characters count in the two alphanumeric modes without conversion, a
// finished conversion in the others; held keys type once.
TEST_F(TextInputTest, EachModeTakesEitherTypedCharactersOrFinishedConversions) {
  struct Case {
    std::int32_t mode;
    std::string expected;
  };
  // "あい", a finished conversion.
  const std::string kana = "\x82\xa0\x82\xa2";
  const Case cases[] = {
      {kInputModeHalfAlphanumeric, "ab"}, {kInputModeOff, "ab"},
      {kInputModeHiragana, kana},         {kInputModeKatakana, kana},
      {kInputModeFullAlphanumeric, kana},
  };
  for (const Case& c : cases) {
    OpenIn(c.mode);
    // Every mode gets all four messages, so each row also shows that the other kind of input is
    // ignored. In the \"ab\" modes the repeated 'a' is dropped as well.
    Send({Char('a'), Char('a', true), Char('b'), Result(kana)});
    EXPECT_EQ(Typed(), c.expected) << c.mode;
    // One NUL ends the text, never two.
    EXPECT_EQ(std::string(GetTypedText()).size(), c.expected.size()) << c.mode;
  }
}

TEST_F(TextInputTest, AFinishedConversionIsAppendedWholeAfterTheText) {
  OpenIn(kInputModeHiragana);
  Send({Result("\x82\xa0"), Result("\x8a\xbf\x8e\x9a")});  // "あ", then "漢字"
  EXPECT_EQ(Typed(), "\x82\xa0\x8a\xbf\x8e\x9a");
  // One call removes one byte, not one character: 8a bf 8e 9a becomes 8a bf 8e, so taking off a
  // two-byte character needs two calls.
  DropLastTypedChar();
  EXPECT_EQ(Typed(), "\x82\xa0\x8a\xbf\x8e");
}

TEST_F(TextInputTest, TheTypedTextStopsAtItsLimitWithoutSplittingACharacter) {
  OpenIn(kInputModeHiragana);
  // Leaves exactly one free byte, the case where a two-byte character would be split if bytes were
  // simply copied up to the limit.
  Send({Result(std::string(kTypedTextLimit - 1, 'x'))});
  Send({Result("\x82\xa0")});  // two bytes do not fit in the one left
  EXPECT_EQ(Typed().size(), kTypedTextLimit - 1);
  // The 'y' takes the last byte and the kana after it is dropped, so a conversion that fits only
  // in part is cut between characters.
  Send({Result("y\x82\xa0")});
  EXPECT_EQ(Typed().size(), kTypedTextLimit);
  EXPECT_EQ(Typed().back(), 'y');
  OpenIn(kInputModeHalfAlphanumeric);
  // The five characters beyond the limit are dropped without disturbing the text already there.
  for (std::size_t i = 0; i < kTypedTextLimit + 5; ++i) Send({Char('z')});
  EXPECT_EQ(Typed(), std::string(kTypedTextLimit, 'z'));
}

TEST_F(TextInputTest, AConversionInProgressIsOneClauseWithItsCursor) {
  OpenIn(kInputModeHiragana);
  Send({Converting("\x82\xa9\x82\xf1", 2)});  // "かん"
  EXPECT_STREQ(GetCompositionText(), "\x82\xa9\x82\xf1");
  EXPECT_EQ(GetCompositionCursor(), 2);
  // The count is of clause boundaries, not clauses: one clause from 0 to 5 gives two. An index
  // outside the count answers 0, the same value as the first boundary.
  ASSERT_EQ(GetClauseCount(), 2);
  EXPECT_EQ(GetClause(0), 0);
  EXPECT_EQ(GetClause(1), 5) << "the buffer's size: the string and its NUL";
  EXPECT_EQ(GetClause(2), 0);
  EXPECT_EQ(GetClause(-1), 0);
  ASSERT_NE(GetCompositionAttrs(), nullptr);
  // There is one attribute for each byte of the string, hence four for two kana.
  EXPECT_EQ(std::vector<std::uint8_t>(GetCompositionAttrs(), GetCompositionAttrs() + 4),
            std::vector<std::uint8_t>(4, kAttributeInput));
  EXPECT_EQ(GetTypedText(), nullptr);

  // An empty string ends the conversion: the getters go back to null and the boundary count to 0,
  // so callers must check for null before reading.
  Send({Converting("", 0)});
  EXPECT_EQ(GetCompositionText(), nullptr);
  EXPECT_EQ(GetCompositionAttrs(), nullptr);
  EXPECT_EQ(GetClauseCount(), 0);
}

// The part the input method converts is the target clause; what stands
// before and after it are clauses of their own.
TEST_F(TextInputTest, ThePartBeingConvertedIsTheTargetClause) {
  struct Case {
    const char* name;
    int target_start;
    int target_length;
    std::vector<std::int32_t> clauses;
    std::vector<std::uint8_t> attributes;
  };
  constexpr std::uint8_t I = kAttributeInput;
  constexpr std::uint8_t T = kAttributeTargetConverted;
  // The string has 6 bytes, so the last boundary is 7 with its NUL. In the first row the target
  // covers bytes 2 and 3, giving 0, 2, 4, 7. A target touching either end leaves no empty clause
  // there, and one running from 4 to 13 is cut at 6.
  const Case cases[] = {
      {"in the middle", 2, 2, {0, 2, 4, 7}, {I, I, T, T, I, I}},
      {"at the start", 0, 4, {0, 4, 7}, {T, T, T, T, I, I}},
      {"at the end", 4, 2, {0, 4, 7}, {I, I, I, I, T, T}},
      {"the whole", 0, 6, {0, 7}, {T, T, T, T, T, T}},
      {"past the end is cut", 4, 9, {0, 4, 7}, {I, I, I, I, T, T}},
  };
  OpenIn(kInputModeHiragana);
  for (const Case& c : cases) {
    WindowMessage message = Converting("\x82\xa9\x82\xf1\x8e\x9a", c.target_start);  // "かん字"
    message.target_start = c.target_start;
    message.target_length = c.target_length;
    // A new message replaces the whole conversion, so the rows need no clearing between them.
    Send({message});
    std::vector<std::int32_t> clauses;
    for (int i = 0; i < GetClauseCount(); ++i) clauses.push_back(GetClause(i));
    EXPECT_EQ(clauses, c.clauses) << c.name;
    EXPECT_EQ(std::vector<std::uint8_t>(GetCompositionAttrs(), GetCompositionAttrs() + 6), c.attributes)
        << c.name;
  }
}

TEST_F(TextInputTest, ConversionsAreIgnoredInTheModesWithoutConversion) {
  OpenIn(kInputModeOff);
  Send({Converting("\x82\xa9", 2), Result("\x82\xa9")});
  EXPECT_EQ(GetCompositionText(), nullptr);
  EXPECT_EQ(GetTypedText(), nullptr);
}

TEST_F(TextInputTest, SetAndReadTheInputModes) {
  struct Case {
    std::int32_t mode;
    bool accepted;
    std::int32_t read_back;
    bool attached;
  };
  // The order of the rows matters: the two refused modes follow kInputModeOff, so reading that
  // mode back shows that a refusal leaves the earlier one standing. Off is also the accepted mode
  // that detaches the context.
  const Case cases[] = {
      {kInputModeHiragana, true, kInputModeHiragana, true},
      {kInputModeKatakana, true, kInputModeKatakana, true},
      {kInputModeFullAlphanumeric, true, kInputModeFullAlphanumeric, true},
      {kInputModeHalfAlphanumeric, true, kInputModeHalfAlphanumeric, true},
      {kInputModeOff, true, kInputModeOff, false},
      {kInputModeHalfKatakana, false, kInputModeOff, false},  // cannot be set: nothing changes
      {7, false, kInputModeOff, false},
  };
  OpenIme();
  for (const Case& c : cases) {
    EXPECT_EQ(SetImeMode(c.mode), c.accepted) << c.mode;
    EXPECT_EQ(GetImeMode(), c.read_back) << c.mode;
    EXPECT_EQ(GetInputMode(), c.read_back) << c.mode;
    EXPECT_EQ(context_.attached(), c.attached) << c.mode;
  }
}

TEST_F(TextInputTest, HalfWidthKatakanaIsMovedToFullWidthKatakana) {
  // Native and katakana without the full-shape flag means half-width katakana. It is set on the
  // context before opening, so that OpenIme finds it there.
  ASSERT_TRUE(context_.SetConversionStatus(platform::kConversionNative | platform::kConversionKatakana, 0));
  OpenIme();
  EXPECT_EQ(GetInputMode(), kInputModeHalfKatakana) << "opening reads the status as it is";
  // This getter has a side effect: on finding half-width katakana it switches the context to full
  // width, as the status read below confirms. GetInputMode only reports.
  EXPECT_EQ(GetImeMode(), kInputModeKatakana);
  std::uint32_t conversion = 0;
  context_.GetConversionStatus(&conversion, nullptr);
  EXPECT_EQ(conversion,
            platform::kConversionNative | platform::kConversionKatakana | platform::kConversionFullShape);
}

// Escape switches the input method; the game switches it straight back and
// the buffers start again.
TEST_F(TextInputTest, AnOpenStatusChangedBehindTheGamesBackIsPutBack) {
  OpenIn(kInputModeHiragana);
  Send({Result("\x82\xa0"), Converting("\x82\xa9", 2)});
  // 27 is Escape. Both buffers hold something beforehand, so the null answers below show that they
  // were cleared.
  EXPECT_EQ(OnCharMessage(Char(27)), 1);
  EXPECT_TRUE(IsImeOpen());
  EXPECT_EQ(GetTypedText(), nullptr);
  EXPECT_EQ(GetCompositionText(), nullptr);

  // Closing is the game's own choice this time, so Escape leaves the method closed: the status put
  // back is the one the game last set, not always open.
  CloseIme();
  Send({Char(27)});
  EXPECT_FALSE(IsImeOpen());
  EXPECT_EQ(GetInputMode(), kInputModeClosed);
}

TEST_F(TextInputTest, WhichMessagesAreConsumed) {
  struct Case {
    WindowMessage message;
    int result;
  };
  // 0 marks a message consumed here, 1 one left for further handling, such as the paint message.
  // The method is not opened in this test, so these are the answers of the closed state.
  const Case cases[] = {
      {{MessageKind::kImeNotify, platform::kImeNotifySetOpenStatus}, 0},
      {{MessageKind::kImeNotify, 1}, 0},  // status and candidate windows: the system shows none
      {{MessageKind::kImeNotify, 5}, 0},
      {{MessageKind::kImeNotify, 6}, 1},
      {Char(8), 1},
      {Char(13), 1},
      {Char('a'), 1},
      {{MessageKind::kPaint}, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(OnCharMessage(c.message), c.result) << static_cast<int>(c.message.kind);
}

TEST_F(TextInputTest, TheKanjiKeySwitchesToHiraganaUnlessTheInputMethodIsOff) {
  // The switch happens when the key is released, and the release arrives as a system key message.
  const WindowMessage kanji_up{MessageKind::kSysKeyUp, platform::kVirtualKeyKanji};
  OpenIn(kInputModeHalfAlphanumeric);
  Send({kanji_up});
  EXPECT_EQ(GetInputMode(), kInputModeHiragana);
  OpenIn(kInputModeOff);
  Send({kanji_up});
  EXPECT_EQ(GetInputMode(), kInputModeOff);
}

// Uses no fixture, so no context is registered. A null context is refused, and releasing without
// one is allowed.
TEST(TextInputWithoutContextTest, EveryOperationDoesNothing) {
  EXPECT_FALSE(InitImeContext(nullptr));
  OpenIme();
  EXPECT_FALSE(IsImeOpen());
  EXPECT_FALSE(SetImeMode(kInputModeHiragana));
  EXPECT_EQ(GetImeMode(), kInputModeClosed);
  ReleaseImeContext();
}

}  // namespace
}  // namespace kwal

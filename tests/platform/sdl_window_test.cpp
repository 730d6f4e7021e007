/*
 * Hand-built SDL events go through TranslateSdlEvent, and the window messages it leaves in a
 * vector are compared, in order, with an expected list. The helpers zero each event before filling
 * in the few fields a case needs, so whatever a case does not mention is 0. The first table sends
 * single events without a text state. The second runs sequences of key, editing and text events
 * through one SdlTextInputState per case, because what a text event means there depends on the
 * events before it.
 */
#include "platform/sdl_window.h"

#include <gtest/gtest.h>

#include <vector>

namespace kwal::platform {
namespace {

// The translator is told which event type is the timer's, so the value here only has to lie in
// SDL's user range. The table also sends the type one above it, which must yield no message.
constexpr Uint32 kTimerEventType = SDL_USEREVENT + 3;

// data1 and data2 hold the new position for a move and the new size for a size change. The other
// kinds of window event in the table leave them at 0.
SDL_Event WindowEvent(Uint8 kind, Sint32 data1 = 0, Sint32 data2 = 0) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = kind;
  event.window.data1 = data1;
  event.window.data2 = data2;
  return event;
}

// Scancode and repeat stay 0, so the keycode and the modifier bits alone tell these cases apart:
// F4 with either Alt key is a system key, F4 with KMOD_NONE gives nothing.
SDL_Event KeyDown(SDL_Keycode key, Uint16 modifiers) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.keysym.sym = key;
  event.key.keysym.mod = modifiers;
  return event;
}

// SDL_Event is a union, and code is written through its user member. For the timer it is the
// timer's number, 5731 in the table, which comes back as the message's parameter. Quit and mouse
// motion leave it at 0, so there only the type counts.
SDL_Event OfType(Uint32 type, Sint32 code = 0) {
  SDL_Event event{};
  event.type = type;
  event.user.code = code;
  return event;
}

TEST(SdlWindow, TranslatesEventsIntoWindowMessages) {
  // A message carries its parameter as a plain number, so the system command has to be converted
  // before it can stand in an expected message.
  const auto command = [](SysCommand c) { return static_cast<std::int32_t>(c); };
  struct Case {
    const char* name;
    SDL_Event event;
    // The whole list in order, so activation must come before the focus message and a size change
    // must announce the new size before reporting it. An empty list means that the event is
    // swallowed.
    std::vector<WindowMessage> expected;
  };
  const Case cases[] = {
      {"SIGINT or SIGTERM asks the game to end", OfType(SDL_QUIT), {{MessageKind::kEndRequest}}},
      {"the window's close", WindowEvent(SDL_WINDOWEVENT_CLOSE), {{MessageKind::kClose}}},
      {"focus gained",
       WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED),
       {{MessageKind::kActivateApp, 1}, {MessageKind::kSetFocus}}},
      {"focus lost",
       WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST),
       {{MessageKind::kActivateApp, 0}, {MessageKind::kKillFocus}}},
      {"moved",
       WindowEvent(SDL_WINDOWEVENT_MOVED, 5, 6),
       {{MessageKind::kMove}, {MessageKind::kPositionChanged}}},
      {"resized",
       WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 800, 600),
       {{MessageKind::kPositionChanging, 0, 800, 600}, {MessageKind::kPositionChanged}}},
      {"exposed", WindowEvent(SDL_WINDOWEVENT_EXPOSED), {{MessageKind::kPaint}}},
      {"minimised",
       WindowEvent(SDL_WINDOWEVENT_MINIMIZED),
       {{MessageKind::kSysCommand, command(SysCommand::kMinimize)}}},
      {"maximised",
       WindowEvent(SDL_WINDOWEVENT_MAXIMIZED),
       {{MessageKind::kSysCommand, command(SysCommand::kMaximize)}}},
      {"Alt+F2", KeyDown(SDLK_F2, KMOD_LALT), {{MessageKind::kSysKeyDown, kVirtualKeyF2}}},
      {"Alt+F4", KeyDown(SDLK_F4, KMOD_RALT), {{MessageKind::kSysKeyDown, kVirtualKeyF4}}},
      {"Alt+X", KeyDown(SDLK_x, KMOD_LALT), {{MessageKind::kSysKeyDown, 0}}},
      {"F4 without Alt", KeyDown(SDLK_F4, KMOD_NONE), {}},
      {"timer", OfType(kTimerEventType, 5731), {{MessageKind::kTimer, 5731}}},
      {"other user event", OfType(kTimerEventType + 1, 5731), {}},
      {"mouse motion", OfType(SDL_MOUSEMOTION), {}},
  };
  for (const Case& c : cases) {
    // A new vector for each case keeps the messages of one event out of the next comparison.
    std::vector<WindowMessage> messages;
    // No text state is passed here; these events must translate without one.
    TranslateSdlEvent(c.event, kTimerEventType, messages);
    EXPECT_EQ(messages, c.expected) << c.name;
  }
}

SDL_Event TextInput(const char* utf8) {
  SDL_Event event{};
  event.type = SDL_TEXTINPUT;
  // The text member is an array inside the event, so sizeof gives its full capacity. SDL_strlcpy
  // cuts longer text to fit and always ends it with a zero byte.
  SDL_strlcpy(event.text.text, utf8, sizeof(event.text.text));
  return event;
}

// start and length count characters of the UTF-8 text, not bytes: the two kana below take six
// bytes, and the cursor after the first of them is start 1.
SDL_Event TextEditing(const char* utf8, Sint32 start, Sint32 length = 0) {
  SDL_Event event{};
  event.type = SDL_TEXTEDITING;
  SDL_strlcpy(event.edit.text, utf8, sizeof(event.edit.text));
  event.edit.start = start;
  event.edit.length = length;
  return event;
}

// Unlike KeyDown, this sets the scancode and serves releases as well as presses. The Kanji key
// cases need both codes: SDL_SCANCODE_GRAVE counts as that key with SDLK_UNKNOWN but not with
// SDLK_BACKQUOTE.
SDL_Event Key(Uint32 type, SDL_Scancode scancode, SDL_Keycode key, Uint8 repeat = 0) {
  SDL_Event event{};
  event.type = type;
  event.key.keysym.scancode = scancode;
  event.key.keysym.sym = key;
  event.key.repeat = repeat;
  return event;
}

// An expected character message; repeat is true only where the key press before the text was
// itself an auto-repeat.
WindowMessage Char(std::int32_t code, bool repeat = false) {
  WindowMessage message{MessageKind::kChar, code};
  message.repeat = repeat;
  return message;
}

// Cursor and target length are byte counts in the CP932 text, whereas the SDL event counts
// characters. Start 2 and length 2 in a text of four two-byte characters therefore become cursor 4
// and target length 4.
WindowMessage Composition(std::int32_t flags, const char* cp932, int cursor = 0, int target_length = 0) {
  WindowMessage message{MessageKind::kImeComposition, flags};
  message.text = cp932;
  message.cursor = cursor;
  // Without a target both target fields keep their defaults, which is what a composition with
  // nothing selected for conversion must produce. With one, the target begins at the cursor.
  if (target_length > 0) {
    message.target_start = cursor;
    message.target_length = target_length;
  }
  return message;
}

// Each case is a sequence of events through one window's text state; the
// messages of the last event are compared.
TEST(SdlWindow, TranslatesTextEventsAsAnInputMethodSendsThem) {
  struct Case {
    const char* name;
    std::vector<SDL_Event> events;
    std::vector<WindowMessage> expected;
  };
  const Case cases[] = {
      {"typed letters are characters", {TextInput("ab")}, {Char('a'), Char('b')}},
      {"a held key's characters are auto-repeats",
       {Key(SDL_KEYDOWN, SDL_SCANCODE_A, SDLK_a, 1), TextInput("a")},
       {Char('a', true)}},
      {"control keys type characters", {Key(SDL_KEYDOWN, SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE)}, {Char(8)}},
      {"Escape", {Key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE, SDLK_ESCAPE)}, {Char(27)}},
      {"other keys type nothing themselves", {Key(SDL_KEYDOWN, SDL_SCANCODE_A, SDLK_a)}, {}},
      // "かん" with the cursor after its first character: byte 2 in CP932.
      {"a conversion in progress",
       {TextEditing("\xe3\x81\x8b\xe3\x82\x93", 1)},
       {Composition(kCompositionString, "\x82\xa9\x82\xf1", 2)}},
      // "かん漢字" converting its last two characters: bytes 4 to 8.
      {"the part being converted is the target",
       {TextEditing("\xe3\x81\x8b\xe3\x82\x93\xe6\xbc\xa2\xe5\xad\x97", 2, 2)},
       {Composition(kCompositionString, "\x82\xa9\x82\xf1\x8a\xbf\x8e\x9a", 4, 4)}},
      {"the conversion ends", {TextEditing("", 0)}, {Composition(kCompositionString, "", 0)}},
      // "漢" committed.
      {"a finished conversion",
       {TextEditing("\xe3\x81\x8b", 1), TextInput("\xe6\xbc\xa2")},
       {Composition(kCompositionResult, "\x8a\xbf")}},
      {"letters committed by a conversion",
       {TextEditing("k", 1), TextInput("k")},
       {Composition(kCompositionResult, "k")}},
      {"letters after a commit are characters again",
       {TextEditing("k", 1), TextInput("k"), TextInput("x")},
       {Char('x')}},
      {"text outside ASCII without a conversion",
       {TextInput("\xe3\x81\x82")},
       {Composition(kCompositionResult, "\x82\xa0")}},
      {"the half/full-width key released",
       {Key(SDL_KEYUP, SDL_SCANCODE_LANG5, SDLK_UNKNOWN)},
       {{MessageKind::kSysKeyUp, kVirtualKeyKanji}}},
      {"the same key of a JIS layout",
       {Key(SDL_KEYUP, SDL_SCANCODE_GRAVE, SDLK_UNKNOWN)},
       {{MessageKind::kSysKeyUp, kVirtualKeyKanji}}},
      {"a US back quote is no Kanji key", {Key(SDL_KEYUP, SDL_SCANCODE_GRAVE, SDLK_BACKQUOTE)}, {}},
  };
  for (const Case& c : cases) {
    // The state remembers an unfinished composition and a held key between events, so each case
    // needs its own; otherwise an open conversion would turn the next case's letters into a
    // committed result.
    SdlTextInputState state;
    std::vector<WindowMessage> messages;
    for (const SDL_Event& event : c.events) {
      // Clearing before each event, not after, leaves the last event's messages for the
      // comparison. In the case of editing "k", committing "k" and typing "x", the commit's
      // message is dropped and only the character x remains.
      messages.clear();
      TranslateSdlEvent(event, kTimerEventType, messages, &state);
    }
    EXPECT_EQ(messages, c.expected) << c.name;
  }
}

}  // namespace
}  // namespace kwal::platform

/*
 * Turns window messages into two buffers, the finished typed text and the conversion in progress,
 * and keeps the input method in the mode the game asked for. OnCharMessage is the entry point: it
 * sends characters, compositions and notifications to their handlers, which change the shared
 * g_state that the getters read. The input mode decides the route of text: in half-width
 * alphanumeric or off mode characters are appended directly, otherwise text arrives through
 * composition messages. InitImeContext has to come first, since without a context the mode
 * functions do nothing or report failure.
 */
#include "app/input/text_input.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text_encoding.h"

namespace kwal {
namespace {

using platform::kConversionFullShape;
using platform::kConversionKatakana;
using platform::kConversionNative;
using platform::kConversionNoConversion;
using platform::MessageKind;

constexpr std::uint32_t kConversionModeBits =
    kConversionNative | kConversionKatakana | kConversionFullShape | kConversionNoConversion;
constexpr std::uint32_t kHiraganaBits = kConversionNative | kConversionFullShape;
constexpr std::uint32_t kKatakanaBits = kConversionNative | kConversionKatakana | kConversionFullShape;
constexpr std::uint32_t kHalfKatakanaBits = kConversionNative | kConversionKatakana;
constexpr std::uint32_t kOpenModeBits = kConversionNative | kConversionKatakana | kConversionFullShape;

constexpr std::int32_t kCharBackspace = 8;
constexpr std::int32_t kCharTab = 9;
constexpr std::int32_t kCharReturn = 13;
constexpr std::int32_t kCharEscape = 27;
// Status window closed and opened, candidate list changed, closed and
// opened: consumed, so that the system shows none of them.
constexpr std::int32_t kFirstSilencedNotify = 1;
constexpr std::int32_t kLastSilencedNotify = 5;

// The system's composition window goes far above the screen.
constexpr int kHiddenCompositionY = -1000;

constexpr std::uint32_t kSentenceNone = 0;
constexpr std::uint32_t kSentencePhrase = 1;

struct TextInputState {
  platform::InputMethodContext* context = nullptr;
  std::int32_t input_mode = kInputModeClosed;
  std::int32_t cursor = 0;
  // What the game last asked for through OpenIme or CloseIme. OnNotify restores this state when
  // the open status changes.
  bool open_requested = false;
  bool ime_off = false;
  std::string typed;
  std::string composition;
  std::vector<std::int32_t> clauses;
  std::vector<std::uint8_t> attributes;
};

TextInputState g_state;

// Splits the work between OnChar and OnComposition: exactly one of them stores text in a given
// mode, so that no text is taken twice.
bool TakesTypedCharacters() {
  return g_state.input_mode == kInputModeHalfAlphanumeric || g_state.input_mode == kInputModeOff;
}

// The longest start of `text` of whole characters within `limit` bytes.
std::string_view WholeCharacters(std::string_view text, std::size_t limit) {
  std::size_t end = 0;
  while (end < text.size()) {
    // A lead byte at the very end of the text has no partner and counts as one byte. With a limit
    // of 3, two double-byte characters are cut to the first one, 2 bytes, because the second would
    // end at 4.
    const std::size_t size =
        platform::IsCp932LeadByte(static_cast<unsigned char>(text[end])) && end + 1 < text.size() ? 2 : 1;
    if (end + size > limit) break;
    end += size;
  }
  return text.substr(0, end);
}

void AppendTyped(std::string_view text) {
  // Cannot wrap below zero, because typed grows only here and never past kTypedTextLimit.
  const std::size_t room = kTypedTextLimit - g_state.typed.size();
  g_state.typed.append(WholeCharacters(text, room));
}

void ClearComposition() {
  g_state.composition.clear();
  g_state.clauses.clear();
  g_state.attributes.clear();
}

void ClearAllBuffers() {
  g_state.typed.clear();
  ClearComposition();
}

// The clause list takes the first n - 1 offsets of the clause information,
// then the composition buffer's size (its string and the NUL). The system
// names at most one part of the conversion, the one being converted: it is
// the target clause, and the parts before and after it are clauses of their
// own; without one the whole conversion is one clause, 0 to its length.
void TakeComposition(std::string_view text, int cursor, int target_start, int target_length) {
  if (text.empty()) {
    ClearComposition();
    return;
  }
  // One byte of the limit is left for the terminating NUL.
  g_state.composition.assign(WholeCharacters(text, kCompositionReadLimit - 1));
  const std::int32_t length = static_cast<std::int32_t>(g_state.composition.size());
  // Clamping keeps the target inside the text that was kept, even if the message's range reaches
  // past the cut. A start of -1 with length 0 gives 0 to 0, which means no target.
  const std::int32_t target_begin = std::clamp(target_start, 0, length);
  const std::int32_t target_end = std::clamp(target_start + std::max(target_length, 0), target_begin, length);
  std::vector<std::int32_t> clause_information{0};
  if (target_begin > 0 && target_begin < target_end) clause_information.push_back(target_begin);
  if (target_begin < target_end && target_end < length) clause_information.push_back(target_end);
  clause_information.push_back(length);
  // The last offset, the text length, is replaced by length + 1. For 6 bytes with a target at 2 of
  // length 2, the information is 0, 2, 4, 6 and the stored list is 0, 2, 4, 7; the attributes are
  // 0 0 1 1 0 0. The list thus holds one entry more than there are clauses.
  g_state.clauses.assign(clause_information.begin(), clause_information.end() - 1);
  g_state.clauses.push_back(length + 1);
  g_state.attributes.assign(g_state.composition.size(), kAttributeInput);
  for (std::int32_t i = target_begin; i < target_end; ++i) {
    g_state.attributes[static_cast<std::size_t>(i)] = kAttributeTargetConverted;
  }
  g_state.cursor = std::clamp(cursor, 0, length);
}

int OnChar(const platform::WindowMessage& message) {
  switch (message.param) {
    // These keys never reach the typed buffer; they go on to the window procedure.
    case kCharBackspace:
    case kCharTab:
    case kCharReturn:
      return 1;
    case kCharEscape:
      // Escape toggles the input method directly and leaves open_requested alone.
      if (g_state.context != nullptr) g_state.context->SetOpen(!g_state.context->IsOpen());
      return 1;
    default:
      break;
  }
  // Auto-repeated characters are left out, so a held key types once.
  if (TakesTypedCharacters() && !message.repeat) {
    const char byte = static_cast<char>(message.param);
    AppendTyped(std::string_view(&byte, 1));
  }
  return 1;
}

int OnComposition(const platform::WindowMessage& message) {
  if (TakesTypedCharacters()) return 1;
  const std::string_view text(message.text);
  // A result is finished text and joins the typed buffer; anything else replaces the conversion
  // being shown.
  if ((message.param & platform::kCompositionResult) != 0) {
    AppendTyped(WholeCharacters(text, kCompositionReadLimit));
  } else {
    TakeComposition(text, message.cursor, message.target_start, message.target_length);
  }
  return 1;
}

int OnNotify(std::int32_t notification) {
  if (notification == platform::kImeNotifySetOpenStatus) {
    // A change of open status throws away both the typed text and the conversion.
    ClearAllBuffers();
    // Whatever switched it, the input method stays as the game wants it.
    if (g_state.open_requested) {
      OpenIme();
    } else {
      CloseIme();
    }
    return 0;
  }
  if (notification >= kFirstSilencedNotify && notification <= kLastSilencedNotify) return 0;
  return 1;
}

// Needs a context; the caller checks for it. The value stays 0, read as half-width alphanumeric,
// if the call does not fill it in.
std::uint32_t ReadConversion() {
  std::uint32_t conversion = 0;
  g_state.context->GetConversionStatus(&conversion, nullptr);
  return conversion;
}

}  // namespace

bool InitImeContext(platform::InputMethodContext* context) {
  if (context == nullptr) return false;
  // Drops all text and modes of an earlier context. The new context must be stored before
  // CloseIme, which returns at once without one.
  g_state = {};
  g_state.context = context;
  // Notifications from the context take the same path as window messages, so OnNotify handles
  // both.
  context->set_notify([](std::int32_t notification) {
    static_cast<void>(OnCharMessage({MessageKind::kImeNotify, notification}));
  });
  CloseIme();
  context->SetCompositionWindow(0, kHiddenCompositionY, 0, 0);
  return true;
}

void ReleaseImeContext() {
  if (g_state.context == nullptr) return;
  // CloseIme and the calls after it need the context, so the pointer is cleared last. Removing the
  // callback keeps the context from calling in here afterwards.
  CloseIme();
  g_state.context->Associate(true);
  g_state.context->set_notify({});
  g_state.context = nullptr;
}

int OnCharMessage(const platform::WindowMessage& message) {
  switch (message.kind) {
    case MessageKind::kChar:
      return OnChar(message);
    case MessageKind::kSysKeyUp:
      // The Kanji key brings any other mode back to hiragana, except when the game has switched
      // the input method off. GetImeMode asks the context for its present status and does not rely
      // on the stored mode.
      if (message.param == platform::kVirtualKeyKanji && GetImeMode() != kInputModeHiragana &&
          !g_state.ime_off) {
        static_cast<void>(SetImeMode(kInputModeHiragana));
      }
      return 1;
    case MessageKind::kImeComposition:
      return OnComposition(message);
    case MessageKind::kImeNotify:
      return OnNotify(message.param);
    default:
      return 1;
  }
}

bool IsImeOpen() { return g_state.context != nullptr && g_state.context->IsOpen(); }

void OpenIme() {
  if (g_state.context == nullptr) return;
  // Set before the context is opened, so that a notification raised by that call already finds the
  // new wish.
  g_state.open_requested = true;
  g_state.context->SetOpen(true);
  switch (ReadConversion() & kOpenModeBits) {
    case 0:
      // The mask leaves out the no-conversion bit, so off and half-width alphanumeric both read as
      // 0 here and ime_off tells them apart.
      g_state.input_mode = g_state.ime_off ? kInputModeOff : kInputModeHalfAlphanumeric;
      break;
    case kHalfKatakanaBits:
      g_state.input_mode = kInputModeHalfKatakana;
      break;
    case kConversionFullShape:
      g_state.input_mode = kInputModeFullAlphanumeric;
      break;
    case kHiraganaBits:
      g_state.input_mode = kInputModeHiragana;
      break;
    case kKatakanaBits:
      g_state.input_mode = kInputModeKatakana;
      break;
    // Any other combination, such as the native bit alone, keeps the input mode as it was.
    default:
      break;
  }
}

void CloseIme() {
  if (g_state.context == nullptr) return;
  g_state.open_requested = false;
  g_state.input_mode = kInputModeClosed;
  g_state.context->SetOpen(false);
}

bool SetImeMode(std::int32_t mode) {
  if (g_state.context == nullptr) return false;
  platform::InputMethodContext& context = *g_state.context;
  std::uint32_t conversion = 0;
  std::uint32_t sentence = 0;
  context.GetConversionStatus(&conversion, &sentence);
  // Only the mode bits are replaced; other conversion flags of the user's input method are kept.
  conversion &= ~kConversionModeBits;
  switch (mode) {
    case kInputModeHiragana:
      conversion |= kHiraganaBits;
      sentence = kSentencePhrase;
      break;
    case kInputModeKatakana:
      conversion |= kKatakanaBits;
      sentence = kSentencePhrase;
      break;
    case kInputModeFullAlphanumeric:
      conversion |= kConversionFullShape;
      sentence = kSentencePhrase;
      break;
    case kInputModeHalfAlphanumeric:
      sentence = kSentenceNone;
      break;
    case kInputModeOff:
      conversion |= kConversionNoConversion;
      sentence = kSentenceNone;
      break;
    // Leaves before anything is changed, so a refused mode touches neither the window's context
    // nor the stored state.
    default:
      return false;
  }
  if (mode == kInputModeOff) {
    context.Associate(false);
    g_state.ime_off = true;
  } else {
    context.Associate(true);
    g_state.ime_off = false;
  }
  // If the context refuses the status, the old input mode stays stored, yet the function still
  // returns true: the result tells whether the mode can be set, not whether it took hold.
  if (context.SetConversionStatus(conversion, sentence)) g_state.input_mode = mode;
  return true;
}

std::int32_t GetImeMode() {
  if (g_state.context == nullptr) return kInputModeClosed;
  std::uint32_t conversion = 0;
  std::uint32_t sentence = 0;
  g_state.context->GetConversionStatus(&conversion, &sentence);
  std::int32_t mode = kInputModeClosed;
  switch (conversion & kConversionModeBits) {
    case 0:
      mode = kInputModeHalfAlphanumeric;
      break;
    case kConversionFullShape:
      mode = kInputModeFullAlphanumeric;
      break;
    case kHiraganaBits:
      mode = kInputModeHiragana;
      break;
    case kKatakanaBits:
      mode = kInputModeKatakana;
      break;
    case kConversionNoConversion:
      mode = kInputModeOff;
      break;
    case kHalfKatakanaBits:
      // The text fields take no half-width katakana: the input method moves
      // to full-width katakana, which is what it then answers.
      if (g_state.context->SetConversionStatus((conversion & ~kConversionModeBits) | kKatakanaBits,
                                               sentence)) {
        mode = kInputModeKatakana;
      }
      break;
    default:
      return kInputModeClosed;
  }
  // Reading the mode also updates the stored one. A failed move away from half-width katakana
  // leaves mode at closed, and the stored mode is then kept.
  if (mode != kInputModeClosed) g_state.input_mode = mode;
  return mode;
}

std::int32_t GetInputMode() { return g_state.input_mode; }

// The pointer is into the live buffer, so it holds only until the text next changes; callers that
// keep the text must copy it.
const char* GetTypedText() { return g_state.typed.empty() ? nullptr : g_state.typed.c_str(); }

const char* GetCompositionText() {
  return g_state.composition.empty() ? nullptr : g_state.composition.c_str();
}

const std::uint8_t* GetCompositionAttrs() {
  return g_state.attributes.empty() ? nullptr : g_state.attributes.data();
}

std::int32_t GetCompositionCursor() { return g_state.cursor; }

// Counts the entries of the offset list, including the closing one: a conversion without a target
// gives 2.
std::int32_t GetClauseCount() { return static_cast<std::int32_t>(g_state.clauses.size()); }

std::int32_t GetClause(std::int32_t index) {
  if (index < 0 || index >= GetClauseCount()) return 0;
  return g_state.clauses[static_cast<std::size_t>(index)];
}

void ClearImeBuffers() { ClearAllBuffers(); }

void DropLastTypedChar() {
  if (!g_state.typed.empty()) g_state.typed.pop_back();
}

}  // namespace kwal

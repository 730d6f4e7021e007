/*
 * Edits and draws one line of CP932 text. While the box has the focus, Ctrl looks each frame for
 * typed text, then for a conversion in progress, then for editing keys, and handles just the first
 * it finds; Disp then draws the result. Changes to the text keep cursor_ on a character boundary
 * and end by caching the glyphs of the new text. cached_text_ and composition_ hold the strings
 * whose glyphs are cached, so a string must be released before it is replaced. key_lock_ spaces
 * out the editing keys and the clipboard.
 */
#include "frontend/text_entry/kwal_edit_window.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

#include "app/input/text_input.h"
#include "engine/task_state.h"
#include "frontend/menu_cursor_context.h"
#include "platform/clipboard/clipboard.h"
#include "platform/input/dik_codes.h"
#include "platform/text_encoding.h"
#include "render2d/font_module.h"
#include "render2d/player_select_sheet.h"
#include "render2d/system_mask.h"

namespace kwal {
namespace {

namespace dik = platform::dik;

// The caret, the brackets and the mode labels' characters:
// "_＿[]かなカナローマ全角半角英数".
constexpr char kLabelGlyphs[] =
    "\x5f\x81\x51\x5b\x5d\x82\xa9\x82\xc8\x83\x4a\x83\x69\x83\x8d\x81\x5b\x83\x7d\x91\x53\x8a\x70\x94\xbc"
    "\x8a\x70\x89\x70\x90\x94";

bool CtrlHeld(const MenuCursorContext& input) {
  if (!input.get_key_held) return false;
  return input.get_key_held(0, dik::kLeftControl) != 0 || input.get_key_held(0, dik::kRightControl) != 0;
}

bool KeyHeld(const MenuCursorContext& input, int key) {
  return input.get_key_held && input.get_key_held(0, key) != 0;
}

// TakeTypedText drops single-byte characters in these modes.
bool IsFullWidthMode(std::int32_t mode) {
  return mode == kInputModeHiragana || mode == kInputModeKatakana || mode == kInputModeFullAlphanumeric;
}

// A paste becomes part of a name or a code, and codes go to the server:
// only printable ASCII is taken, never a control byte.
bool IsPastable(std::string_view text) {
  // One byte outside the range refuses the whole paste, so a line break at the end of the copied
  // text is enough to stop it.
  return std::all_of(text.begin(), text.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0x20 && byte <= 0x7E;
  });
}

// Empty strings are skipped both here and in ReleaseGlyphs, so the calls stay paired.
void CacheGlyphs(const std::string& text, bool render_now) {
  if (text.empty()) return;
  FontCacheString(0, text.c_str(), render_now);
  FontUpdateTexture(0);
}

void ReleaseGlyphs(const std::string& text) {
  if (!text.empty()) FontReleaseString(0, text.c_str());
}

// A glyph cell is 16 pixels wide but the text advances 8 a byte, so a two-byte character fills its
// cell exactly and byte offsets turn into pixels by a plain multiplication.
constexpr int kCell = 16;
constexpr int kByteAdvance = 8;
constexpr float kTextInsetX = 8.0f;
constexpr float kTextInsetY = 7.0f;
constexpr float kModeLabelGap = 24.0f;
constexpr std::uint32_t kModeLabelColour = 0xFF0000FF;
constexpr std::uint32_t kCaretRgb = 0xFF0000;

struct EditColours {
  std::uint32_t text;
  std::uint32_t clause;
  std::uint32_t target;
};
constexpr EditColours kNormalColours{0xFF404040, 0xFFFFFF00, 0xFFFF0000};
constexpr EditColours kAltColours{0xFF0000FF, 0xFFE0E000, 0xFF000000};

// The input modes' labels, by mode 0 to 6.
constexpr const char* kModeLabels[] = {
    "",
    "\x5b\x91\x53\x8a\x70\x82\xa9\x82\xc8\x5d",  // [全角かな]
    "\x5b\x91\x53\x8a\x70\x83\x4a\x83\x69\x5d",  // [全角カナ]
    "\x5b\x94\xbc\x8a\x70\x83\x4a\x83\x69\x5d",  // [半角カナ]
    "\x5b\x91\x53\x8a\x70\x89\x70\x90\x94\x5d",  // [全角英数]
    "\x5b\x94\xbc\x8a\x70\x89\x70\x90\x94\x5d",  // [半角英数]
    "",
};

bool IsTargetAttribute(std::uint8_t attribute) { return attribute == 1 || attribute == 3; }

}  // namespace

// The position must be a character boundary, since the second byte of a character can itself look
// like a lead byte. A lead byte with nothing after it counts as 1, which keeps callers from
// stepping past the end.
std::int32_t Cp932CharSizeAt(const std::string& text, std::int32_t position) {
  const auto at = static_cast<std::size_t>(position);
  if (at + 1 < text.size() && platform::IsCp932LeadByte(static_cast<unsigned char>(text[at]))) return 2;
  return 1;
}

// Walks from the start of the text, because a byte seen from behind does not tell whether it is a
// character or the second half of one. For the bytes 41 82 A9 and position 3 the walk goes 0, 1, 3
// and the answer is 2. Position 0 gives 1, so callers check that the cursor is above 0 before they
// step back.
std::int32_t Cp932CharSizeBefore(const std::string& text, std::int32_t position) {
  std::int32_t walk = 0;
  std::int32_t size = 1;
  while (walk < position) {
    size = Cp932CharSizeAt(text, walk);
    walk += size;
  }
  return size;
}

KwalEditWindow::KwalEditWindow(std::int32_t max_length) : max_length_(std::max(max_length, 0)) {
  AcquirePlayerSelectSheet();
  FontCacheString(0, kLabelGlyphs, false);
  FontUpdateTexture(0);
  AddState(this, &KwalEditWindow::CtrlNoFocus, 0, "&KwalEditWindow::CtrlNoFocus", this);
}

KwalEditWindow::~KwalEditWindow() {
  FontReleaseString(0, kLabelGlyphs);
  ReleaseGlyphs(cached_text_);
  ReleaseGlyphs(composition_);
  CloseIme();
  ReleasePlayerSelectSheet();
}

// Both branches pass the name the constructor gave to AddState, so the one controller takes the
// place of the other under that name. The key lock also keeps a key still down from the focus
// change from editing at once, and the zeroed frame_count starts the caret's blink from the
// beginning.
void KwalEditWindow::SetFocus(std::int32_t focus) {
  key_lock_ = kEditKeyLockFrames;
  focused = focus;
  if (focus != 0) {
    OpenIme();
    SetStateByName(this, &KwalEditWindow::Ctrl, "&KwalEditWindow::CtrlNoFocus", this);
  } else {
    CloseIme();
    SetStateByName(this, &KwalEditWindow::CtrlNoFocus, "&KwalEditWindow::CtrlNoFocus", this);
  }
  frame_count = 0;
}

void KwalEditWindow::SetText(const char* text) {
  text_ = text != nullptr ? text : "";
  cursor_ = static_cast<std::int32_t>(text_.size());
  CutToMaxLength();
  RecacheText();
}

// In a full box the new text pushes the end of the old text out: with a limit of 5, "abcde" and
// the cursor at 2, inserting "X" leaves "abXcd" with the cursor at 3.
void KwalEditWindow::InsertText(const char* text) {
  if (text == nullptr) return;
  text_.insert(static_cast<std::size_t>(cursor_), text);
  cursor_ += static_cast<std::int32_t>(std::strlen(text));
  CutToMaxLength();
  RecacheText();
}

// Rounds down to a boundary: in the bytes 41 82 A9, position 2 falls inside the second character
// and the cursor goes to 1.
void KwalEditWindow::SetCursor(std::int32_t position) {
  const std::int32_t target = std::clamp(position, 0, static_cast<std::int32_t>(text_.size()));
  std::int32_t walk = 0;
  while (walk < target && walk + Cp932CharSizeAt(text_, walk) <= target) walk += Cp932CharSizeAt(text_, walk);
  cursor_ = walk;
}

float KwalEditWindow::TextLeft() const { return static_cast<float>(static_cast<int>(x)) + kTextInsetX; }
float KwalEditWindow::TextTop() const { return static_cast<float>(static_cast<int>(y)) + kTextInsetY; }
float KwalEditWindow::ModeLabelLeft() const {
  return x + static_cast<float>(kByteAdvance * max_length_) + kModeLabelGap;
}

void KwalEditWindow::CutToMaxLength() {
  std::int32_t walk = 0;
  const auto length = static_cast<std::int32_t>(text_.size());
  while (walk < length && walk < max_length_) walk += Cp932CharSizeAt(text_, walk);
  // Only a two-byte character can carry the walk past the limit, and then by one byte, so limit
  // minus 1 is where that character starts. With a limit of 5 and three two-byte characters the
  // walk goes 0, 2, 4, 6 and the text is cut to 4 bytes.
  if (walk > max_length_) walk = max_length_ - 1;
  if (walk < length) text_.resize(static_cast<std::size_t>(walk));
  cursor_ = std::min(cursor_, static_cast<std::int32_t>(text_.size()));
}

void KwalEditWindow::RecacheText() {
  // The old glyphs are released by the saved copy, since text_ has already changed when this runs.
  ReleaseGlyphs(cached_text_);
  cached_text_ = text_;
  CacheGlyphs(cached_text_, false);
}

void KwalEditWindow::Ctrl() {
  if (focused != 0) {
    if (!IsImeOpen()) OpenIme();
    const char* typed = GetTypedText();
    const char* conversion = GetCompositionText();
    // Typed text and a running conversion come before the keys, so a Backspace meant for the
    // conversion does not also delete from the text.
    if (typed != nullptr) {
      TakeTypedText(typed);
    } else if (conversion != nullptr) {
      TakeComposition(conversion);
    } else {
      EditWithKeys();
    }
  }
  Disp();
  ++frame_count;
}

void KwalEditWindow::CtrlNoFocus() {
  Disp();
  ++frame_count;
}

void KwalEditWindow::TakeTypedText(const char* typed) {
  // With Ctrl down the characters are thrown away, so a shortcut such as Ctrl+V leaves no letter
  // in the text.
  if (CtrlHeld(GetMenuCursorContext())) {
    ClearImeBuffers();
    return;
  }
  ReleaseGlyphs(composition_);
  composition_.clear();
  const bool full_width_only = IsFullWidthMode(GetImeMode());
  const std::string source = typed;
  std::string kept;
  for (std::size_t i = 0; i < source.size();) {
    const auto byte = static_cast<unsigned char>(source[i]);
    if (platform::IsCp932LeadByte(byte)) {
      // A lead byte at the very end has no second byte and is dropped, as half a character would
      // upset every later walk over the text.
      if (i + 1 >= source.size()) break;
      kept.append(source, i, 2);
      i += 2;
      continue;
    }
    if (!full_width_only) kept += source[i];
    ++i;
  }
  text_.insert(static_cast<std::size_t>(cursor_), kept);
  cursor_ += static_cast<std::int32_t>(kept.size());
  // Emptying the buffers keeps the same characters from being taken again next frame; the text was
  // copied to source before this.
  ClearImeBuffers();
  CutToMaxLength();
  RecacheText();
}

void KwalEditWindow::TakeComposition(const char* conversion) {
  if (composition_ != conversion) {
    ReleaseGlyphs(composition_);
    composition_ = conversion;
    CacheGlyphs(composition_, false);
  }
  // Clauses and attributes are read even when the string is unchanged, because the target clause
  // can move without altering the text.
  const std::int32_t count = GetClauseCount();
  clauses_.clear();
  for (std::int32_t i = 0; i < count; ++i) clauses_.push_back(GetClause(i));
  const std::uint8_t* attributes = GetCompositionAttrs();
  // One attribute is read for each byte of the conversion; a null pointer leaves the list empty,
  // and DrawText then treats no clause as the target.
  attributes_.assign(attributes, attributes != nullptr ? attributes + composition_.size() : attributes);
  composition_cursor_ = GetCompositionCursor();
}

void KwalEditWindow::EditWithKeys() {
  const MenuCursorContext& input = GetMenuCursorContext();
  // While Ctrl is down and the lock has run out, the other editing keys are ignored. During the
  // lock this branch is passed over, so the countdown below goes on.
  if (clipboard_ != 0 && key_lock_ <= 0 && CtrlHeld(input)) {
    CopyOrPaste(KeyHeld(input, dik::kC), KeyHeld(input, dik::kV));
    return;
  }
  const std::uint32_t key = input.get_last_key_down ? input.get_last_key_down() : 0;
  // This method runs only when no conversion is in progress, so one still stored here has ended
  // and must stop being drawn.
  if (!composition_.empty()) {
    ReleaseGlyphs(composition_);
    composition_.clear();
  }
  // After an edit sets the lock to 8, eight calls count it down and return, and the ninth can act
  // again. The count stands still in frames that bring typed text or a conversion.
  if (key_lock_ > 0) {
    --key_lock_;
    return;
  }
  const auto length = static_cast<std::int32_t>(text_.size());
  bool removed = false;
  switch (key) {
    case dik::kBackspace:
      if (cursor_ > 0) {
        const std::int32_t size = Cp932CharSizeBefore(text_, cursor_);
        text_.erase(static_cast<std::size_t>(cursor_ - size), static_cast<std::size_t>(size));
        cursor_ -= size;
        removed = true;
      }
      break;
    case dik::kDelete:
      if (cursor_ < length) {
        text_.erase(static_cast<std::size_t>(cursor_),
                    static_cast<std::size_t>(Cp932CharSizeAt(text_, cursor_)));
        removed = true;
      }
      break;
    case dik::kLeft:
      if (cursor_ > 0) cursor_ -= Cp932CharSizeBefore(text_, cursor_);
      break;
    case dik::kRight:
      if (cursor_ < length) cursor_ += Cp932CharSizeAt(text_, cursor_);
      break;
    default:
      // Leaves without setting the lock, so an idle frame or another key does not delay the next
      // edit.
      return;
  }
  if (removed) {
    ReleaseGlyphs(cached_text_);
    cached_text_ = text_;
    CacheGlyphs(cached_text_, true);
  }
  key_lock_ = kEditKeyLockFrames;
}

// An unavailable clipboard skips the copy or paste; the keys are blocked
// all the same, so a held Ctrl+V tries again only every 9 frames.
void KwalEditWindow::CopyOrPaste(bool copy, bool paste) {
  // With both keys down, copy wins.
  if (copy) {
    if (!text_.empty()) static_cast<void>(platform::WriteClipboardText(text_));
    key_lock_ = kEditKeyLockFrames;
  } else if (paste) {
    std::string pasted;
    if (platform::ReadClipboardText(&pasted) && IsPastable(pasted)) InsertText(pasted.c_str());
    key_lock_ = kEditKeyLockFrames;
  }
}

void KwalEditWindow::Disp() {
  DrawPlayerSelectInputBox(x, y, depth, width, height);
  const EditColours& colours = alt_colours_ != 0 ? kAltColours : kNormalColours;
  DrawText(colours.text, colours.clause, colours.target);
  if (focused != 0) DrawCaret();
  if (IsImeOpen() && show_mode_label_ != 0) DrawModeLabel();
}

void KwalEditWindow::DrawText(std::uint32_t text_colour, std::uint32_t clause_colour,
                              std::uint32_t target_colour) const {
  const int left = static_cast<int>(TextLeft());
  const int top = static_cast<int>(TextTop());
  if (composition_.empty()) {
    if (!text_.empty()) FontDrawStringSized(text_colour, left, top, depth, kCell, kCell, text_.c_str());
    return;
  }
  // The conversion is shown as if inserted at the cursor, though text_ does not hold it yet. With
  // the cursor at 2 and a conversion of 4 bytes, it starts 16 pixels from the left and the rest of
  // the text 48.
  const std::string before = text_.substr(0, static_cast<std::size_t>(cursor_));
  const std::string after = text_.substr(static_cast<std::size_t>(cursor_));
  const auto conversion_length = static_cast<std::int32_t>(composition_.size());
  if (!before.empty()) FontDrawStringSized(text_colour, left, top, depth, kCell, kCell, before.c_str());
  if (!after.empty()) {
    FontDrawStringSized(text_colour, left + kByteAdvance * (cursor_ + conversion_length), top, depth, kCell,
                        kCell, after.c_str());
  }
  // The list holds boundaries, so 0, 4, 6 means two clauses, bytes 0 to 4 and 4 to 6. Clamping
  // keeps the cut inside the string if the boundaries do not fit it.
  for (std::size_t i = 0; i + 1 < clauses_.size(); ++i) {
    const std::int32_t from = std::clamp(clauses_[i], 0, conversion_length);
    const std::int32_t to = std::clamp(clauses_[i + 1], from, conversion_length);
    if (from == to) continue;
    const std::string clause =
        composition_.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from));
    const bool target = static_cast<std::size_t>(from) < attributes_.size() &&
                        IsTargetAttribute(attributes_[static_cast<std::size_t>(from)]);
    const int clause_left = left + kByteAdvance * (cursor_ + from);
    const std::uint32_t colour = target ? target_colour : clause_colour;
    // In the alternative colours the target clause is black text on a bar in the clause colour, so
    // the bar has to be drawn before the text.
    if (target && alt_colours_ != 0) {
      DrawSystemMaskRect(clause_colour, static_cast<float>(clause_left), static_cast<float>(top), depth,
                         static_cast<float>(kByteAdvance * (to - from)), static_cast<float>(kCell));
    }
    FontDrawStringSized(colour, clause_left, top, depth, kCell, kCell, clause.c_str());
  }
}

// Three underscores one pixel apart, brightest in the middle, blinking
// every 30 frames.
void KwalEditWindow::DrawCaret() const {
  // The angle goes from 0 to 174 degrees in steps of 6: at frame 0 the caret is invisible, and at
  // frame 15 the sine is 1 and the alphas are 128, 255 and 128.
  const double degrees = static_cast<double>((frame_count * 6) % 180);
  const double level = std::sin(degrees * 3.14159265358979323846 / 180.0);
  const int caret_x = static_cast<int>(TextLeft()) + kByteAdvance * cursor_;
  const int top = static_cast<int>(y);
  const double alphas[] = {level * 128.0, level * 255.0, level * 128.0};
  for (int i = 0; i < 3; ++i) {
    const auto alpha = static_cast<std::uint32_t>(std::clamp(alphas[i], 0.0, 255.0));
    // The underscore's glyph is among the label glyphs the constructor caches, so the caret needs
    // no caching of its own.
    FontDrawStringSized(alpha << 24 | kCaretRgb, caret_x, top + 8 + i, depth, kCell, kCell, "_");
  }
}

void KwalEditWindow::DrawModeLabel() const {
  const std::int32_t mode = GetInputMode();
  // Guards the index into kModeLabels; a mode with an empty label draws nothing.
  if (mode < 0 || mode > kInputModeOff) return;
  const char* label = kModeLabels[mode];
  if (label[0] == '\0') return;
  FontDrawStringSized(kModeLabelColour, static_cast<int>(ModeLabelLeft()), static_cast<int>(TextTop()), depth,
                      kCell, kCell, label);
}

}  // namespace kwal

#pragma once
// `KwalEditWindow`: the game's one-line text box. It keeps a CP932 text of at
// most `max_length` bytes with a cursor, takes typed characters and finished
// conversions from the input method (app/input/text_input.h), shows the
// conversion in progress inline with its target clause coloured, edits with
// Backspace, Delete, Left and Right, and, when allowed, copies and pastes
// through the clipboard. Every move and deletion steps over whole
// characters: a lead byte and the byte after it are one character.
//
//   auto* box = CreateTask<KwalEditWindow>(list, after, owner, 20);
//   box->SetPos(x, y); box->SetSize(272, 32); box->SetDepth(8.0f);
//   box->SetFocus(1);           // input method on, editing
//   ... box->GetText() ...      // on the owner's decide
//   box->SetFocus(0); box->Close();
//
// An owner that wants digits or Latin letters only keeps the input mode at
// 6 (`SetImeMode`) whenever `GetImeMode` answers otherwise.

#include <cstdint>
#include <string>
#include <vector>

#include "frontend/text_entry/kwal_window.h"

namespace kwal {

// Frames the editing keys stay blocked after an edit or a focus change.
inline constexpr std::int32_t kEditKeyLockFrames = 8;

class KwalEditWindow : public KwalWindow {
 public:
  explicit KwalEditWindow(std::int32_t max_length);
  ~KwalEditWindow() override;

  // "&KwalEditWindow::Ctrl" while focused, "&KwalEditWindow::CtrlNoFocus"
  // otherwise: the box runs exactly one of them.
  void Ctrl();
  void CtrlNoFocus();

  // 1: the input method on and editing; 0: the input method off.
  void SetFocus(std::int32_t focus);
  // NUL-ended; "" when empty.
  const char* GetText() const { return text_.c_str(); }
  void SetText(const char* text);
  void InsertText(const char* text);
  // Within the text, on a character boundary.
  void SetCursor(std::int32_t position);
  std::int32_t GetCursor() const { return cursor_; }
  std::int32_t GetKeyLock() const { return key_lock_; }
  const std::string& composition() const { return composition_; }

  void ShowModeLabel() { show_mode_label_ = 1; }
  void UseAltColours() { alt_colours_ = 1; }
  void EnableClipboard() { clipboard_ = 1; }

  // The text is drawn from here, 8 pixels a byte.
  float TextLeft() const;
  float TextTop() const;
  // Where the input mode's label starts: past the widest text the box holds.
  float ModeLabelLeft() const;

 private:
  void TakeTypedText(const char* typed);
  void TakeComposition(const char* conversion);
  void EditWithKeys();
  void CopyOrPaste(bool copy, bool paste);
  // Cuts the text from its end to `max_length_` bytes, a full-width
  // character that straddles the limit going whole.
  void CutToMaxLength();
  // The glyphs of the text are cached anew (the old ones released).
  void RecacheText();
  void Disp();
  void DrawText(std::uint32_t text_colour, std::uint32_t clause_colour, std::uint32_t target_colour) const;
  void DrawCaret() const;
  void DrawModeLabel() const;

  std::int32_t max_length_;
  std::int32_t key_lock_ = 0;
  std::int32_t cursor_ = 0;
  std::string text_;
  std::string cached_text_;
  std::string composition_;
  std::int32_t composition_cursor_ = 0;
  std::vector<std::int32_t> clauses_;
  std::vector<std::uint8_t> attributes_;
  std::int32_t show_mode_label_ = 0;
  std::int32_t alt_colours_ = 0;
  std::int32_t clipboard_ = 0;
};

// The size of the character that starts at `position` (2 at a lead byte
// with a byte after it, else 1), and of the one that ends at it.
std::int32_t Cp932CharSizeAt(const std::string& text, std::int32_t position);
std::int32_t Cp932CharSizeBefore(const std::string& text, std::int32_t position);

}  // namespace kwal

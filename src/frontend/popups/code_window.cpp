// The code entry of the clone screens.
#include <algorithm>
#include <string_view>

#include "app/input/text_input.h"
#include "engine/task_state.h"
#include "frontend/menu_cursor_context.h"
#include "frontend/popups/text_input_windows.h"
#include "frontend/text_entry/kwal_edit_window.h"

namespace kwal {
namespace {

constexpr int kRefusalSound = 6;
constexpr float kPanelDepth = 8.0f;

// A code travels to the event server: letters and digits only, which also
// refuses every full-width character.
bool IsCodeText(std::string_view text) {
  // A two-byte character fails on its lead byte even if its second byte is a letter's code: in
  // 0x94 0x4e the second is 'N', but 0x94 is in none of the ranges. Empty text would pass, so
  // DecideCode tests for that first.
  return std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
  });
}

bool DecideCode(MenuCursor&, std::int32_t, void* data) {
  auto* window = static_cast<YnNoWindowClass*>(data);
  if (window->box == nullptr) return true;
  const std::string_view text = window->box->GetText();
  if (text.empty()) return true;
  if (!IsCodeText(text)) {
    const MenuCursorContext& input = GetMenuCursorContext();
    // A refused code leaves result and focus as they were, so the player can go on editing.
    if (input.play_sound_id) input.play_sound_id(kRefusalSound);
    return true;
  }
  window->accepted = text;
  window->result = 0;
  window->box->SetFocus(0);
  return true;
}

bool CancelCode(MenuCursor&, std::int32_t, void* data) {
  static_cast<YnNoWindowClass*>(data)->result = kTextWindowCancel;
  return true;
}

}  // namespace

YnNoWindowClass::YnNoWindowClass() {
  SetUpSubmitCursor(&DecideCode, &CancelCode);
  AddState(this, &YnNoWindowClass::Ctrl, kTextWindowStatePriority, "&YnNoWindowClass::Ctrl", this);
}

YnNoWindowClass::~YnNoWindowClass() { RemoveBox(box); }

void YnNoWindowClass::Open() {
  const std::int32_t length = std::clamp<std::int32_t>(max_length, 0, kLongestMaxLength);
  // The width leaves room for two characters more than the limit, at 8 units each: a length of 10
  // gives 96.
  box = CreateBox(length, x + 48, y + 20, static_cast<float>((length + 2) * 8), 32);
  if (box != nullptr) box->SetFocus(1);
  static_cast<void>(SetImeMode(kInputModeOff));
  PopWindowTask::Open();
}

void YnNoWindowClass::Close() {
  // The destructor makes the same call, for a window destroyed without being closed.
  RemoveBox(box);
  PopWindowTask::Close();
}

void YnNoWindowClass::Ctrl() {
  if (shown == 0) return;
  // Input waits until the opening or closing animation is over, while the panel is drawn
  // throughout at its current scale.
  if (animating == 0) {
    KeepInputMethodOff();
    cursor.Update();
  }
  DrawPopPanel(x, y, 192, 64, kPanelDepth, scale);
}

}  // namespace kwal

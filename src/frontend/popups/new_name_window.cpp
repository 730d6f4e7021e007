// Naming a new profile, opened by the profile selection.
#include <cstring>
#include <iterator>

#include "app/input/text_input.h"
#include "engine/task_state.h"
#include "frontend/popups/ng_words.h"
#include "frontend/popups/text_input_windows.h"
#include "frontend/text_entry/kwal_edit_window.h"
#include "gamestate/player_slot.h"
#include "gamestate/pulse_values.h"
#include "render2d/menu_sheet.h"

namespace kwal {
namespace {

// "この名前でよろしいですか？"
constexpr char kConfirmText[] =
    "\x82\xb1\x82\xcc\x96\xbc\x91\x4f\x82\xc5\x82\xe6\x82\xeb\x82\xb5\x82\xa2\x82\xc5\x82\xb7\x82\xa9\x81"
    "\x48";
// "新規データを作成します。", "新規データの名前を入力してください。",
// "（全角文字のみ、最大１０文字）"
constexpr const char* kInstructionLines[] = {
    "\x90\x56\x8b\x4b\x83\x66\x81\x5b\x83\x5e\x82\xf0\x8d\xec\x90\xac\x82\xb5\x82\xdc\x82\xb7\x81\x42",
    "\x90\x56\x8b\x4b\x83\x66\x81\x5b\x83\x5e\x82\xcc\x96\xbc\x91\x4f\x82\xf0\x93\xfc\x97\xcd\x82\xb5\x82\xc4"
    "\x82\xad\x82\xbe\x82\xb3\x82\xa2\x81\x42",
    "\x81\x69\x91\x53\x8a\x70\x95\xb6\x8e\x9a\x82\xcc\x82\xdd\x81\x41\x8d\xc5\x91\xe5\x82\x50\x82\x4f\x95\xb6"
    "\x8e\x9a\x81\x6a",
};
// "データ作成時にご入力いただいたデータは",
// "ネットワーク機能（クローンデータ）を使用時に",
// "ネットワーク上に公開されます。", "あらかじめご了承ください。"
constexpr const char* kNoticeLines[] = {
    "\x83\x66\x81\x5b\x83\x5e\x8d\xec\x90\xac\x8e\x9e\x82\xc9\x82\xb2\x93\xfc\x97\xcd\x82\xa2\x82\xbd\x82\xbe"
    "\x82\xa2\x82\xbd\x83\x66\x81\x5b\x83\x5e\x82\xcd",
    "\x83\x6c\x83\x62\x83\x67\x83\x8f\x81\x5b\x83\x4e\x8b\x40\x94\x5c\x81\x69\x83\x4e\x83\x8d\x81\x5b\x83\x93"
    "\x83\x66\x81\x5b\x83\x5e\x81\x6a\x82\xf0\x8e\x67\x97\x70\x8e\x9e\x82\xc9",
    "\x83\x6c\x83\x62\x83\x67\x83\x8f\x81\x5b\x83\x4e\x8f\xe3\x82\xc9\x8c\xf6\x8a\x4a\x82\xb3\x82\xea\x82\xdc"
    "\x82\xb7\x81\x42",
    "\x82\xa0\x82\xe7\x82\xa9\x82\xb6\x82\xdf\x82\xb2\x97\xb9\x8f\xb3\x82\xad\x82\xbe\x82\xb3\x82\xa2\x81"
    "\x42",
};
// Offsets from the window's y. The gap between 38 and 94 leaves room for the typing box, which
// Open places at y + 60 with a height of 32.
constexpr float kInstructionY[] = {16, 38, 94};
// Screen positions, not offsets: the notice panel is drawn at a fixed place, whatever the window's
// y.
constexpr float kNoticeY[] = {80, 100, 120, 140};
constexpr float kScreenCentre = 320.0f;
constexpr float kNearer = 0.00002f;
constexpr std::uint32_t kNameColour = 0xFFFF00;
constexpr int kYes = 0;

// Moves the window from typing to the question and from there to done. Without a box, as when Open
// could not create one, the key does nothing.
bool DecideName(MenuCursor& cursor, std::int32_t, void* data) {
  auto& window = *static_cast<YnUserSelectNewWindowClass*>(data);
  if (window.box == nullptr) return true;
  if (window.sub_state == YnUserSelectNewWindowClass::kTyping) {
    // A conversion still running is finished first.
    if (GetCompositionText() != nullptr) return true;
    window.box->SetFocus(0);
    // Copies at most one byte less than the array holds and never writes the last one, which must
    // already be zero to end a name of full length. A shorter name is padded with zeros, wiping
    // what stood there before.
    std::strncpy(window.name, window.box->GetText(), sizeof(window.name) - 1);
    if (window.name[0] == '\0') {
      window.box->SetFocus(1);
      return true;
    }
    // Masking comes before caching, so the question shows the very name that will be stored.
    CheckProfileName(window.name, sizeof(window.name));
    window.CacheName();
    cursor.yesNoKeys = 1;
    window.sub_state = YnUserSelectNewWindowClass::kConfirming;
    return true;
  }
  // Once the state is kDone, a further key press cannot store the name again.
  if (window.sub_state != YnUserSelectNewWindowClass::kConfirming) return true;
  if (cursor.column != kYes) {
    window.ReturnToTyping();
    return true;
  }
  // The slot must be selected first, since the record to fill is looked up through the current
  // slot.
  SelectPlayerSlot(window.slot);
  PlayerData& profile = GetPlayerData(GetPlayerSlot());
  // The copy below leaves out the terminator; clearing the field first supplies it, provided the
  // name is shorter than the field.
  std::memset(profile.name, 0, sizeof(profile.name));
  std::memcpy(profile.name, window.name, std::strlen(window.name));
  window.sub_state = YnUserSelectNewWindowClass::kDone;
  window.result = 0;
  return true;
}

// Goes back one stage: from the question to typing, and from typing out of the window with the
// cancel result.
bool CancelName(MenuCursor&, std::int32_t, void* data) {
  auto& window = *static_cast<YnUserSelectNewWindowClass*>(data);
  if (window.sub_state == YnUserSelectNewWindowClass::kConfirming) {
    window.ReturnToTyping();
  } else {
    window.result = kTextWindowCancel;
  }
  return true;
}

}  // namespace

YnUserSelectNewWindowClass::YnUserSelectNewWindowClass(std::uint8_t profile_slot) : slot(profile_slot) {
  cursor.Init();
  cursor.columnCount = 2;
  cursor.columnWrap = 0;  // Down on the lower answer stays there, as the picture shows
  // Column 1 is the "no" answer, so confirming a name takes a deliberate move to "yes".
  cursor.column = 1;
  cursor.rowSound = -1;
  cursor.columnSound = -1;
  cursor.yesNoKeys = 0;
  cursor.typingKeysMove = 1;
  cursor.typingKeysOff = 1;
  cursor.decide = &DecideName;
  cursor.decideData = this;
  cursor.cancel = &CancelName;
  cursor.cancelData = this;
  CachePopText(kConfirmText);
  for (const char* line : kInstructionLines) CachePopText(line);
  for (const char* line : kNoticeLines) CachePopText(line);
  AddState(this, &YnUserSelectNewWindowClass::Ctrl, kTextWindowStatePriority,
           "&YnUserSelectNewWindowClass::Ctrl", this);
}

YnUserSelectNewWindowClass::~YnUserSelectNewWindowClass() {
  // Done here as well as in Close, for a window destroyed without being closed.
  RemoveBox(box);
  ReleaseName();
  for (const char* line : kNoticeLines) ReleasePopText(line);
  for (const char* line : kInstructionLines) ReleasePopText(line);
  ReleasePopText(kConfirmText);
}

// The box is placed relative to x and y at this moment, so both must be set before the call.
void YnUserSelectNewWindowClass::Open() {
  PopWindowTask::Open();
  if (sub_state != kTyping) return;
  box = CreateBox(kNameMaxLength, x + 96, y + 60, 272, 32);
  // The window still opens without a box; names cannot be decided then, but cancel works.
  if (box == nullptr) return;
  box->UseAltColours();
  box->ShowModeLabel();
  box->SetDepth(8.0f);
  box->SetFocus(1);
  static_cast<void>(SetImeMode(kInputModeHiragana));
}

void YnUserSelectNewWindowClass::Close() {
  // The typing box goes at once, before the closing animation starts.
  RemoveBox(box);
  PopWindowTask::Close();
}

void YnUserSelectNewWindowClass::CacheName() {
  ReleaseName();
  CachePopText(name);
  name_cached_ = true;
}

// Releases by the present text of name, so name must not change while name_cached_ is set. The
// flag makes repeated calls harmless, as from ReturnToTyping and later the destructor.
void YnUserSelectNewWindowClass::ReleaseName() {
  if (!name_cached_) return;
  ReleasePopText(name);
  name_cached_ = false;
}

// The release has to come first: the next decision overwrites name, and the old text could then no
// longer be released.
void YnUserSelectNewWindowClass::ReturnToTyping() {
  ReleaseName();
  sub_state = kTyping;
  if (box != nullptr) box->SetFocus(1);
  cursor.yesNoKeys = 0;
}

void YnUserSelectNewWindowClass::Ctrl() {
  if (shown == 0) return;
  if (animating == 0) {
    // May run DecideName or CancelName, so sub_state can change before Draw below reads it.
    cursor.Update();
    // Names stay full-width: half-width modes move to their full-width twins.
    if (GetInputMode() == kInputModeHalfKatakana) static_cast<void>(SetImeMode(kInputModeKatakana));
    if (GetInputMode() == kInputModeHalfAlphanumeric)
      static_cast<void>(SetImeMode(kInputModeFullAlphanumeric));
  }
  Draw();
}

void YnUserSelectNewWindowClass::Draw() {
  const std::uint32_t white = PopWhite(scale);
  DrawPopShade(0, 0, 640, 480, depth, scale);
  DrawPopTitlePanel(128, 56, 384, 128, depth, scale);
  for (std::size_t i = 0; i < std::size(kNoticeLines); ++i) {
    DrawPopTextCentred(kNoticeLines[i], kScreenCentre, kNoticeY[i], depth, white);
  }
  DrawPopPanel(x, y, 480, 128, depth, scale);
  for (std::size_t i = 0; i < std::size(kInstructionLines); ++i) {
    DrawPopTextCentred(kInstructionLines[i], kScreenCentre, y + kInstructionY[i], depth, white);
  }
  if (sub_state != kConfirming) return;
  // A slightly smaller depth puts the question in front of the panel it covers.
  const float front = depth - kNearer;
  DrawPopShade(x + 48, y + 16, 384, 128, front, scale);
  DrawPopPanel(x + 48, y + 16, 384, 128, front, scale);
  DrawPopTextCentred(kConfirmText, x + 240, y + 60, front, white);
  DrawPopTextCentred(name, kScreenCentre, y + 30, front, (PopWhite(scale) & 0xFF000000u) | kNameColour);
  // The answers appear only when the window stands still, which is also when Ctrl takes input.
  if (animating != 0) return;
  DrawMenuYesNoChoices(x + 199, y + 88, 24.0f, cursor.column == kYes ? 0 : 1, 1.0f, front);
}

}  // namespace kwal

/*
 * Runs and draws the two-choice pop-ups. Each constructor ties a decide and a cancel callback to
 * the cursor, caches the window's texts and adds its Ctrl as a state; the destructor releases the
 * same texts. Ctrl does nothing while the window is not shown; otherwise it steps the cursor,
 * draws the panel and texts, and adds the choices once no animation runs. The callbacks reach the
 * window through the cursor's data pointer and write its result, and those of the delete window
 * change the current player slot too.
 */
#include "frontend/popups/yes_no_windows.h"

#include <cstring>

#include "engine/task_state.h"
#include "frontend/popups/popup_texts.h"
#include "gamestate/player_slot.h"
#include "render2d/menu_sheet.h"
#include "render2d/system_sheet.h"

namespace kwal {
namespace {

// A smaller depth lies nearer the viewer, so choices drawn here stand in front of a panel at the
// default depth of 8.
constexpr float kFrontDepth = 0.0001f;
constexpr float kScreenWidth = 640.0f;
constexpr float kScreenHeight = 480.0f;
constexpr float kLineGap = 24.0f;
constexpr std::int16_t kCancelIsNo = 1;
// Differs from the 1 of a plain no, so the owner can tell a cancel from an answer.
constexpr std::int16_t kCancelIsBack = 2;

// One instance per class, because the data pointer must be cast back to the very type it was made
// from. Casting it straight to a base would be wrong wherever the base part does not start at the
// same address.
template <class Window>
bool AnswerWithChoice(MenuCursor& cursor, std::int32_t, void* data) {
  static_cast<Window*>(data)->result = static_cast<std::int16_t>(cursor.column);
  return true;
}

// Cancel leaves the question open.
bool IgnoreCancel(MenuCursor&, std::int32_t, void*) { return true; }

template <class Window>
bool CancelAsNo(MenuCursor&, std::int32_t, void* data) {
  static_cast<Window*>(data)->result = kCancelIsNo;
  return true;
}

void DrawFullShade(float z, float scale) { DrawPopShade(0, 0, kScreenWidth, kScreenHeight, z, scale); }

}  // namespace

// The column is copied after the update, so the choices drawn later in the same frame already show
// the move. During the open and close animations the cursor gets no input and the choice keeps its
// value.
void YesNoWindowBase::StepChoice() {
  if (animating != 0) return;
  cursor.Update();
  choice = static_cast<std::int16_t>(cursor.column);
}

// ---- YnNormalWindowClass ----

YnNormalWindowClass::YnNormalWindowClass() {
  SetUpChoiceCursor(cursor, &AnswerWithChoice<YnNormalWindowClass>, &IgnoreCancel, this);
  CachePopText(kSureText);
  AddState(this, &YnNormalWindowClass::Ctrl, kPopClassStatePriority, "&YnNormalWindowClass::Ctrl", this);
}

YnNormalWindowClass::~YnNormalWindowClass() { ReleasePopText(kSureText); }

void YnNormalWindowClass::Ctrl() {
  if (shown == 0) return;
  StepChoice();
  DrawPopShade(x, y, 320, 96, depth, scale);
  DrawPopPanel(x, y, 320, 96, depth, scale);
  DrawPopText(kSureText, x + 96, y + 16, depth, PopWhite(scale));
  // The counter is static, so a new window of this class carries the pulse on from where the last
  // one left it.
  if (ChoicesShown()) DrawPopChoices(x + 119, y + 40, kFrontDepth, choice, blink_counter);
}

// ---- YnNormalWindow2Class ----

YnNormalWindow2Class::YnNormalWindow2Class(const char* const* given, int count) {
  // A null entry becomes an empty line, so it still takes up its height and the later lines keep
  // their places.
  for (int i = 0; i < count; ++i) lines.emplace_back(given[i] != nullptr ? given[i] : "");
  SetUpChoiceCursor(cursor, &AnswerWithChoice<YnNormalWindow2Class>, &IgnoreCancel, this);
  // Done once the vector has stopped growing, since growth can move the strings and with them
  // their c_str() pointers.
  for (const std::string& line : lines) CachePopText(line.c_str());
  AddState(this, &YnNormalWindow2Class::Ctrl, kPopClassStatePriority, "&YnNormalWindow2Class::Ctrl", this);
}

YnNormalWindow2Class::~YnNormalWindow2Class() {
  // Releases by the strings that were cached, so the public `lines` must stay unchanged while the
  // window lives.
  for (const std::string& line : lines) ReleasePopText(line.c_str());
}

float YnNormalWindow2Class::Width() const {
  std::size_t longest = 0;
  for (const std::string& line : lines) longest = std::max(longest, line.size());
  // Counts bytes, not characters, at 8 pixels each: a longest line of 32 bytes gives 304, and no
  // text at all gives 48.
  return 48.0f + 8.0f * static_cast<float>(longest);
}

float YnNormalWindow2Class::Height() const {
  const int count = static_cast<int>(lines.size());
  // The whole-number division rounds down to a multiple of 16 before the conversion to float: one
  // line gives 121 and so 112, two lines give 145 and so 144.
  return static_cast<float>((24 * count + 97) / 16 * 16);
}

float YnNormalWindow2Class::Top() const { return (kScreenHeight - Height()) / 2.0f; }

void YnNormalWindow2Class::Ctrl() {
  if (shown == 0) return;
  StepChoice();
  const float width = Width();
  // The place follows from the size alone, so SetPos does not move this window.
  const float left = (kScreenWidth - width) / 2.0f;
  const float top = Top();
  DrawPopShade(left, top, width, Height(), depth, scale);
  DrawPopPanel(left, top, width, Height(), depth, scale);
  if (!ChoicesShown()) return;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    DrawPopTextCentred(lines[i].c_str(), kScreenWidth / 2, top + 16 + kLineGap * static_cast<float>(i), depth,
                       PopWhite(scale));
  }
  // With one line the window is 112 high and its top is at 184, which puts the choices at 184 + 16
  // + 24 + 5 = 229.
  const float choices_top = top + 16 + kLineGap * static_cast<float>(lines.size()) + 5;
  DrawPopChoices(270, choices_top, kFrontDepth, choice, blink_counter);
}

// ---- YnExitWindowClass ----

YnExitWindowClass::YnExitWindowClass() {
  SetUpChoiceCursor(cursor, &AnswerWithChoice<YnExitWindowClass>, &CancelAsNo<YnExitWindowClass>, this);
  CachePopText(kExitText);
  AddState(this, &YnExitWindowClass::Ctrl, kPopClassStatePriority, "&YnExitWindowClass::Ctrl", this);
}

YnExitWindowClass::~YnExitWindowClass() { ReleasePopText(kExitText); }

void YnExitWindowClass::Ctrl() {
  if (shown == 0) return;
  StepChoice();
  DrawFullShade(depth, scale);
  DrawPopPanel(x, y, 320, 96, depth, scale);
  DrawPopText(kExitText, x + 112, y + 16, depth, PopWhite(scale));
  if (ChoicesShown()) DrawPopChoices(x + 119, y + 40, depth, choice, blink_counter);
}

// ---- YnOptionWindowClass ----

namespace {

constexpr const char* kOptionLines[] = {kOptionLine0, kOptionLine1, kOptionLine2};
// The shade lies behind the panel whatever the window's depth.
constexpr float kOptionShadeDepth = 9.0f;
// Used for the panel and the lines in place of the window's own depth, so SetDepth has no effect
// on this window.
constexpr float kOptionPanelDepth = 8.0f;

}  // namespace

YnOptionWindowClass::YnOptionWindowClass() {
  SetUpChoiceCursor(cursor, &AnswerWithChoice<YnOptionWindowClass>, &CancelAsNo<YnOptionWindowClass>, this);
  for (const char* line : kOptionLines) CachePopText(line);
  AddState(this, &YnOptionWindowClass::Ctrl, kPopClassStatePriority, "&YnOptionWindowClass::Ctrl", this);
}

YnOptionWindowClass::~YnOptionWindowClass() {
  for (const char* line : kOptionLines) ReleasePopText(line);
}

void YnOptionWindowClass::Ctrl() {
  if (shown == 0) return;
  StepChoice();
  DrawFullShade(kOptionShadeDepth, scale);
  DrawPopPanel(x, y, 320, 160, kOptionPanelDepth, scale);
  // The 3 must match the number of entries in kOptionLines. The last line starts at y + 64, which
  // leaves y + 96 free for the choices.
  for (int i = 0; i < 3; ++i) {
    DrawPopText(kOptionLines[i], x + 16, y + 16 + kLineGap * static_cast<float>(i), kOptionPanelDepth,
                PopWhite(scale));
  }
  if (ChoicesShown()) DrawPopChoices(x + 119, y + 96, kFrontDepth, choice, blink_counter);
}

// ---- YnStrWindowClass ----

YnStrWindowClass::YnStrWindowClass(const char* const* given, std::int16_t count, std::uint8_t initial_choice,
                                   const std::uint32_t* given_colours) {
  for (int i = 0; i < count; ++i) {
    lines.emplace_back(given[i] != nullptr ? given[i] : "");
    // When colours are given there must be at least `count` of them. Without them the vector stays
    // empty and LineColour answers white for each line.
    if (given_colours != nullptr) colours.push_back(given_colours[i]);
  }
  SetUpChoiceCursor(cursor, &AnswerWithChoice<YnStrWindowClass>, &CancelAsNo<YnStrWindowClass>, this);
  // Has to follow SetUpChoiceCursor, which puts the cursor on no and would overwrite the caller's
  // choice. The value is not checked, so it must be 0 or 1.
  cursor.column = initial_choice;
  choice = initial_choice;
  for (const std::string& line : lines) CachePopText(line.c_str());
  AddState(this, &YnStrWindowClass::Ctrl, kPopClassStatePriority, "&YnStrWindowClass::Ctrl", this);
}

YnStrWindowClass::~YnStrWindowClass() {
  for (const std::string& line : lines) ReleasePopText(line.c_str());
}

std::uint32_t YnStrWindowClass::LineColour(int line) const {
  const std::uint32_t white = PopWhite(scale);
  if (line < 0 || static_cast<std::size_t>(line) >= colours.size()) return white;
  // White has all its colour bits set, so the AND keeps the line's red, green and blue and touches
  // only the alpha. An opaque line takes exactly the window's alpha and fades with it.
  return colours[static_cast<std::size_t>(line)] & white;
}

void YnStrWindowClass::Ctrl() {
  if (shown == 0) return;
  StepChoice();
  const float count = static_cast<float>(lines.size());
  DrawPopShade(x, y, 320, kLineGap * count + 32, depth, scale);
  // Two line heights more than the texts need, as room for yes and no: two lines make the panel
  // 128 high, with the choices from y + 64.
  DrawPopPanel(x, y, 320, kLineGap * (count + 2) + 32, depth, scale);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    DrawPopTextCentred(lines[i].c_str(), x + 160, y + 16 + kLineGap * static_cast<float>(i), depth,
                       LineColour(static_cast<int>(i)));
  }
  if (ChoicesShown()) DrawPopChoices(x + 119, y + 16 + kLineGap * count, depth, choice, blink_counter);
}

// ---- YnSkillWindowClass ----

YnSkillWindowClass::YnSkillWindowClass() {
  SetUpChoiceCursor(cursor, &AnswerWithChoice<YnSkillWindowClass>, &IgnoreCancel, this);
  CachePopText(kSkillText);
  AddState(this, &YnSkillWindowClass::Ctrl, kPopClassStatePriority, "&YnSkillWindowClass::Ctrl", this);
}

YnSkillWindowClass::~YnSkillWindowClass() { ReleasePopText(kSkillText); }

void YnSkillWindowClass::Ctrl() {
  if (shown == 0) return;
  StepChoice();
  // The frame first: the question stands on it, not under its see-through
  // panel.
  DrawSystemConfirmWindow(x, y, depth, scale);
  // Here x and y are the middle of the frame, not its top left corner, so the text is centred on x
  // itself and lies above y.
  DrawPopTextCentred(kSkillText, x, y - 40, depth, PopWhite(scale));
  if (ChoicesShown()) {
    // The bar is at y + 20 for yes and y + 44 for no. It is drawn without DrawPopChoices, so the
    // blink counter has to be advanced here.
    DrawSystemSelectBar(x, y + 20 + kLineGap * static_cast<float>(choice), depth,
                        scale * YesNoCursorPulse(blink_counter++));
  }
}

// ---- YnUserDeleteWindowClass ----

namespace {

bool DeleteDecided(MenuCursor& cursor, std::int32_t, void* data) {
  auto* window = static_cast<YnUserDeleteWindowClass*>(data);
  // The result is written last: an owner that sees it finds the slot already emptied, if the
  // answer was yes, and the guest current.
  if (cursor.column == 0) ResetSlotPlayerData(window->slot);
  SelectPlayerSlot(kGuestSlot);
  window->result = static_cast<std::int16_t>(cursor.column);
  return true;
}

bool DeleteCancelled(MenuCursor&, std::int32_t, void* data) {
  SelectPlayerSlot(kGuestSlot);
  static_cast<YnUserDeleteWindowClass*>(data)->result = kCancelIsNo;
  return true;
}

}  // namespace

YnUserDeleteWindowClass::YnUserDeleteWindowClass(std::uint8_t profile_slot) : slot(profile_slot) {
  SetUpChoiceCursor(cursor, &DeleteDecided, &DeleteCancelled, this);
  CachePopText(kDeleteText);
  CachePopText(kSureText);
  AddState(this, &YnUserDeleteWindowClass::Ctrl, kPopClassStatePriority, "&YnUserDeleteWindowClass::Ctrl",
           this);
}

YnUserDeleteWindowClass::~YnUserDeleteWindowClass() {
  ReleasePopText(kSureText);
  ReleasePopText(kDeleteText);
}

void YnUserDeleteWindowClass::Ctrl() {
  if (shown == 0) return;
  StepChoice();
  DrawFullShade(depth, scale);
  DrawPopPanel(x, y, 480, 128, depth, scale);
  DrawPopTextCentred(kDeleteText, x + 240, y + 16, depth, PopWhite(scale));
  DrawPopTextCentred(kSureText, x + 240, y + 40, depth, PopWhite(scale));
  if (ChoicesShown()) DrawPopChoices(x + 199, y + 64, depth, choice, blink_counter);
}

// ---- YnNormalNewWindowClass ----

namespace {

bool NewCancelled(MenuCursor&, std::int32_t, void* data) {
  static_cast<YnNormalNewWindowClass*>(data)->result = kCancelIsBack;
  return true;
}

}  // namespace

YnNormalNewWindowClass::YnNormalNewWindowClass() {
  SetUpChoiceCursor(cursor, &AnswerWithChoice<YnNormalNewWindowClass>, &NewCancelled, this);
  // All three are cached because the variant is still 0 here; the owner sets it after
  // construction.
  for (const char* text : {kCreateText, kAbandonText, kSureText}) CachePopText(text);
  AddState(this, &YnNormalNewWindowClass::Ctrl, kPopClassStatePriority, "&YnNormalNewWindowClass::Ctrl",
           this);
}

YnNormalNewWindowClass::~YnNormalNewWindowClass() {
  for (const char* text : {kSureText, kAbandonText, kCreateText}) ReleasePopText(text);
}

void YnNormalNewWindowClass::Ctrl() {
  if (shown == 0) return;
  StepChoice();
  const std::uint32_t white = PopWhite(scale);
  if (variant == 0) {
    // The flag counts for variant 0 alone, and with it set no shade is drawn at all. The other
    // variants shade just the panel's own area.
    if (no_full_shade == 0) DrawFullShade(depth, scale);
    DrawPopPanel(x, y, 320, 124, depth, scale);
    DrawPopTextCentred(kCreateText, x + 160, y + 16, depth, white);
    DrawPopTextCentred(kSureText, x + 160, y + 40, depth, white);
  } else {
    DrawPopShade(x, y, 320, 124, depth, scale);
    DrawPopPanel(x, y, 320, 124, depth, scale);
    DrawPopText(kAbandonText, x + 12, y + 16, depth, white);
    DrawPopText(kSureText, x + 96, y + 40, depth, white);
  }
  if (!ChoicesShown()) return;
  // Each question has its own counter, so one does not advance the pulse of the other.
  DrawPopChoices(x + 119, y + 68, kFrontDepth, choice,
                 variant == 0 ? create_blink_counter : abandon_blink_counter);
}

}  // namespace kwal

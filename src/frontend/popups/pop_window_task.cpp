#include "frontend/popups/pop_window_task.h"

#include <algorithm>
#include <cstring>

#include "engine/angle_math.h"
#include "engine/task_state.h"
#include "render2d/font_module.h"
#include "render2d/menu_sheet.h"
#include "render2d/system_mask.h"
#include "render2d/system_sheet.h"

namespace kwal {
namespace {

constexpr float kShadeLevel = 0.6f;
constexpr int kTextCell = 16;
constexpr float kChoiceGap = 24.0f;
constexpr int kYes = 0;
constexpr int kNo = 1;
constexpr float kBackingInset = 4.0f;

}  // namespace

PopWindowTask::PopWindowTask() {
  AcquireMenuSheet();
  AcquireSystemSheet();
  AddState(this, &PopWindowTask::Ctrl, 0, "&PopWindowTask::Ctrl", this);
}

PopWindowTask::~PopWindowTask() {
  ReleaseSystemSheet();
  ReleaseMenuSheet();
}

void PopWindowTask::Ctrl() {
  if (animating == 0) return;
  if (opening != 0) {
    if (scale < 1.0f) {
      scale += kPopAnimationStep;
      return;
    }
    scale = 1.0f;
    animating = 0;
    return;
  }
  if (scale > 0.0f) {
    scale -= kPopAnimationStep;
    return;
  }
  scale = 0.0f;
  shown = 0;
  animating = 0;
}

void PopWindowTask::Open() {
  scale = 0.0f;
  opening = 1;
  animating = 1;
  shown = 1;
}

void PopWindowTask::Close() {
  opening = 0;
  scale = 1.0f;
  animating = 1;
}

// The owner calls this between the window's turns, so the state it replaces
// is the one that ran last: the class's own, which runs after the animation.
void PopWindowTask::StartDelete() { SetState(this, &PopWindowTask::DeleteWhenIdle, this); }

void PopWindowTask::DeleteWhenIdle() {
  if (animating != 0) return;
  KillSelf();
}

void SetUpChoiceCursor(MenuCursor& cursor, MenuCursorCallback decide, MenuCursorCallback cancel,
                       void* window) {
  cursor.Init();
  cursor.columnCount = 2;
  // The answers stand one above the other: Down on the lower one stays
  // there, as a wrap would take the cursor up against the arrow pressed.
  cursor.columnWrap = 0;
  cursor.column = kNo;
  cursor.yesNoKeys = 1;
  cursor.typingKeysMove = 1;
  cursor.typingKeysOff = 1;
  cursor.decide = decide;
  cursor.decideData = window;
  cursor.cancel = cancel;
  cursor.cancelData = window;
}

std::uint32_t PopWhite(float scale) {
  const float level = std::clamp(scale, 0.0f, 1.0f);
  return static_cast<std::uint32_t>(level * 255.0f) << 24 | 0xFFFFFFu;
}

void DrawPopShade(float x, float y, float w, float h, float z, float scale) {
  DrawSystemShadeRect(x, y, z, w, h, kShadeLevel * scale);
}

void DrawPopPanel(float x, float y, float w, float h, float z, float scale) {
  // A black backing inside the panel's rim: the panel's picture may let a
  // little through, and what lies behind a question must not show in it.
  const auto alpha = static_cast<std::uint32_t>(std::clamp(scale, 0.0f, 1.0f) * 255.0f);
  DrawSystemMaskRect(alpha << 24, x + kBackingInset, y + kBackingInset, z, w - 2.0f * kBackingInset,
                     h - 2.0f * kBackingInset);
  DrawMenuMesG(x, y, w, h, z, scale);
}

void DrawPopTitlePanel(float x, float y, float w, float h, float z, float scale) {
  DrawMenuMesY(x, y, w, h, z, scale);
}

void DrawPopChoices(float x, float y, float z, int choice, std::int32_t& blink_counter) {
  DrawMenuYesNoChoices(x, y, kChoiceGap, choice == kYes ? kYes : kNo, YesNoCursorPulse(blink_counter++), z);
}

void DrawPopText(const char* text, float x, float y, float z, std::uint32_t argb) {
  FontDrawStringSized(argb, static_cast<int>(x), static_cast<int>(y), z, kTextCell, kTextCell, text);
}

void DrawPopTextCentred(const char* text, float x, float y, float z, std::uint32_t argb) {
  FontDrawStringCentered(argb, static_cast<int>(x), static_cast<int>(y), z, kTextCell, kTextCell, text);
}

void CachePopText(const char* text) {
  FontCacheString(0, text, false);
  FontUpdateTexture(0);
}

void ReleasePopText(const char* text) { FontReleaseString(0, text); }

int LongestTextBytes(const char* const* texts, int count) {
  std::size_t longest = 0;
  for (int i = 0; i < count; ++i) {
    if (texts[i] != nullptr) longest = std::max(longest, std::strlen(texts[i]));
  }
  return static_cast<int>(longest);
}

}  // namespace kwal

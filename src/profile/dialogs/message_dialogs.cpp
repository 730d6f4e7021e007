/*
 * Two modal dialogs that share one pattern. The constructor points the menu cursor's callbacks at
 * the task; while subState is 0, Exec updates the cursor, whose callbacks reach OnDecide, OnCancel
 * or OnAnswer. These set result and move subState to 1, which stops input while drawing goes on
 * until the owner closes the task. Text is cached on construction and released on destruction, so
 * it must not change in between.
 */
#include "profile/dialogs/message_dialogs.h"

#include "render2d/font_module.h"
#include "render2d/menu_sheet.h"

namespace kwal {
namespace {

constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr float kStandardWidth = 200.0f;

// The callbacks are plain functions, so the task comes back through `data`, which must be the
// pointer stored in decideData or cancelData.
bool YesNoDecide(MenuCursor&, std::int32_t, void* data) {
  return static_cast<inputYesNoTask*>(data)->OnDecide();
}
bool YesNoCancel(MenuCursor&, std::int32_t, void* data) {
  return static_cast<inputYesNoTask*>(data)->OnCancel();
}
bool OkAnswer(MenuCursor&, std::int32_t, void* data) { return static_cast<inputOkTask*>(data)->OnAnswer(); }

void CacheText(const std::string& text) {
  if (text.empty()) return;
  FontCacheString(0, text.c_str(), false);
  FontUpdateTexture(0);
}

void ReleaseText(const std::string& text) {
  if (!text.empty()) FontReleaseString(0, text.c_str());
}

}  // namespace

float YesNoBoxWidth(std::size_t text_bytes) {
  const float text_width = 8.0f * static_cast<float>(text_bytes);
  // 25 bytes make 200 and keep the standard width; 26 bytes make 208 and widen the box to 240.
  return text_width <= kStandardWidth ? kStandardWidth : text_width + 32.0f;
}

inputYesNoTask::inputYesNoTask(const char* message) : text(message != nullptr ? message : "") {
  cursor.Init();
  cursor.columnCount = 2;
  cursor.columnWrap = 0;  // Down on the lower answer stays there, as the picture shows
  cursor.decide = &YesNoDecide;
  cursor.decideData = this;
  cursor.cancel = &YesNoCancel;
  cursor.cancelData = this;
  CacheText(text);
}

inputYesNoTask::~inputYesNoTask() { ReleaseText(text); }

bool inputYesNoTask::OnDecide() {
  // Column 0 is yes; the other column gives the same result as a cancel.
  result = cursor.column == 0 ? 0 : 1;
  subState = 1;
  return true;
}

bool inputYesNoTask::OnCancel() {
  result = 1;
  subState = 1;
  return true;
}

void inputYesNoTask::Exec() {
  if (subState == 0) cursor.Update();
  const float width = YesNoBoxWidth(text.size());
  DrawMenuMesBoxW(320.0f - width / 2.0f, 176.0f, width, 128.0f, kDialogDepth, 1.0f, false);
  // At 8 pixels a byte, 4 * length is half the text's width: 30 bytes start at x 200, inside a box
  // that starts at 184 and is 272 wide.
  const int length = static_cast<int>(text.size());
  if (!text.empty()) FontDrawStringSized(kWhite, 320 - 4 * length, 193, kDialogDepth, 16, 16, text.c_str());
  DrawMenuYesNoChoices(272.0f, 240.0f, 25.0f, cursor.column, 1.0f, kDialogDepth);
}

inputOkTask::inputOkTask(const char* message) : text(message != nullptr ? message : "") {
  cursor.Init();
  cursor.decide = &OkAnswer;
  cursor.decideData = this;
  // Cancel shares the decide handler, so either key closes the message with result 0.
  cursor.cancel = &OkAnswer;
  cursor.cancelData = this;
  CacheText(text);
}

inputOkTask::~inputOkTask() { ReleaseText(text); }

bool inputOkTask::OnAnswer() {
  result = 0;
  subState = 1;
  return true;
}

void inputOkTask::Exec() {
  if (subState == 0) cursor.Update();
  DrawDimOverlay();
  // Without text the screen is still dimmed and the cursor still takes the answer; only the box is
  // left out.
  if (text.empty()) return;
  const int length = static_cast<int>(text.size());
  // Leaves 16 pixels on either side: 10 bytes give a box from 264 to 376 around text from 280 to
  // 360.
  DrawMenuMesBoxW(static_cast<float>(304 - 4 * length), 216.0f, static_cast<float>(8 * length + 32), 48.0f,
                  kDialogDepth, 1.0f, false);
  FontDrawStringSized(kWhite, 320 - 4 * length, 232, kDialogDepth, 16, 16, text.c_str());
}

}  // namespace kwal

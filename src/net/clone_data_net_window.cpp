/*
 * Waits for an event-server request and turns its outcome into a window result. Exec polls the
 * request while pending; success passes through one more step to result 0, while failure swaps in
 * a message and hands control to the cursor, whose callbacks set the result. The text on show is
 * held in shownMessage because the font cache must be released with the same string it was given.
 */
#include "net/clone_data_net_window.h"

#include <string_view>
#include <vector>

#include "net/clone_data_net_window_texts.h"
#include "net/event_server_client.h"
#include "net/event_server_request.h"
#include "net/event_server_status.h"
#include "platform/log.h"
#include "render2d/font_module.h"
#include "render2d/menu_sheet.h"

namespace kwal {
namespace {

constexpr float kDepth = 0.00005f;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;

bool DecideCallback(MenuCursor&, std::int32_t, void* data) {
  return static_cast<CloneDataNetWindowTask*>(data)->OnDecide();
}

bool CancelCallback(MenuCursor&, std::int32_t, void* data) {
  return static_cast<CloneDataNetWindowTask*>(data)->OnCancel();
}

// Lead bytes do not overlap the single-byte ranges below, so a lead byte without a valid trail
// byte is dropped rather than shown alone.
bool IsLeadByte(std::uint8_t byte) {
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}
bool IsTrailByte(std::uint8_t byte) { return byte >= 0x40 && byte <= 0xFC && byte != 0x7F; }
bool IsSingleByteCharacter(std::uint8_t byte) {
  return (byte >= 0x20 && byte <= 0x7E) || (byte >= 0xA1 && byte <= 0xDF);
}

}  // namespace

// Walks whole characters. With a limit of 3, two two-byte characters give 2 bytes, since the
// second would reach 4. After a stray lead byte only that byte is skipped, so in 0x82 0x20 the
// space survives. A null text gives an empty string.
std::string NetWindowSafeText(const std::uint8_t* text, std::size_t size, std::size_t limit) {
  std::string safe;
  if (text == nullptr) return safe;
  for (std::size_t at = 0; at < size && text[at] != 0;) {
    const std::uint8_t byte = text[at];
    if (IsLeadByte(byte) && at + 1 < size && IsTrailByte(text[at + 1])) {
      if (safe.size() + 2 > limit) break;
      safe += static_cast<char>(byte);
      safe += static_cast<char>(text[at + 1]);
      at += 2;
      continue;
    }
    if (IsSingleByteCharacter(byte)) {
      if (safe.size() + 1 > limit) break;
      safe += static_cast<char>(byte);
    }
    ++at;
  }
  return safe;
}

CloneDataNetWindowTask::CloneDataNetWindowTask(std::int32_t id) : requestId(id) {
  cursor.Init();
  cursor.decide = &DecideCallback;
  cursor.decideData = this;
  cursor.cancel = &CancelCallback;
  cursor.cancelData = this;
  ShowMessage(kNetWindowWaiting);
  // The box fades in as the window opens; its owner starts no fade.
  active = 1;
  fadeAlpha = 0.0f;
  fadeIn = 1;
  fading = 1;
}

CloneDataNetWindowTask::~CloneDataNetWindowTask() {
  if (!shownMessage.empty()) FontReleaseString(0, shownMessage.c_str());
  // A negative id never had a request, so there is no result to erase.
  if (requestId >= 0) NetEraseResult(requestId);
}

// The old text is released before it is overwritten, as its string is needed for that. An
// unchanged text returns early and keeps its place in the cache.
void CloneDataNetWindowTask::ShowMessage(std::string text) {
  if (text == shownMessage) return;
  if (!shownMessage.empty()) FontReleaseString(0, shownMessage.c_str());
  shownMessage = std::move(text);
  if (!shownMessage.empty()) FontCacheString(0, shownMessage.c_str(), false);
  FontUpdateTexture(0);
}

// Meant for a request that has already failed. A finished request gets here through a nonzero
// error, and then the reply itself holds the reason; other states have a status text instead.
std::string CloneDataNetWindowTask::FailureText() const {
  if (requestId < 0) return kNetWindowNotBuilt;
  const std::int32_t state = NetGetResultState(requestId);
  if (state != kRequestDone) return NetStatusMessage(state);
  const std::int32_t length = NetGetReplyLength(requestId);
  // At least one zeroed byte, so an empty or negative length still gives a valid buffer, which
  // reads as empty text.
  std::vector<std::uint8_t> reply(static_cast<std::size_t>(length > 0 ? length : 1), 0);
  NetCopyReply(requestId, reply.data(), static_cast<std::int32_t>(reply.size()));
  return NetWindowSafeText(reply.data(), reply.size());
}

void CloneDataNetWindowTask::Exec() {
  switch (subState) {
    case kNetWindowPending:
      // The id is checked first in both conditions, so a negative one falls straight through to
      // the failure message.
      if (requestId >= 0 && NetIsRequestPending(requestId)) {
        DrawBox(216.0f, 48.0f, 232.0f, kNetWindowWaiting);
        return;
      }
      // A finished request is not yet a success: the server can answer with an error, which must
      // be 0 here.
      if (requestId >= 0 && NetGetResultState(requestId) == kRequestDone &&
          NetGetResultError(requestId) == 0) {
        subState = kNetWindowSucceeded;
        return;
      }
      ShowMessage(FailureText());
      platform::LogInfo("network window: request %d failed", requestId);
      subState = kNetWindowFailed;
      return;
    case kNetWindowSucceeded:
      result = 0;
      subState = kNetWindowDone;
      return;
    case kNetWindowFailed:
      cursor.Update();
      // Update may have run a callback that ended the window, so the step is checked again and an
      // answered box is not drawn.
      if (subState == kNetWindowFailed) DrawBox(208.0f, 64.0f, 232.0f, shownMessage.c_str());
      return;
    default:
      return;
  }
}

bool CloneDataNetWindowTask::OnDecide() {
  result = 0;
  subState = kNetWindowDone;
  return true;
}

bool CloneDataNetWindowTask::OnCancel() {
  result = 1;
  subState = kNetWindowDone;
  return true;
}

// Width follows the byte count: 20 bytes give 8 * 20 + 32 = 192 pixels, starting at 320 - 96 =
// 224. The longest safe text, 76 bytes, gives exactly 640.
void CloneDataNetWindowTask::DrawBox(float y, float height, float text_y, const char* text) const {
  const float width = 8.0f * static_cast<float>(std::string_view(text).size()) + 32.0f;
  DrawMenuMesBox(320.0f - width / 2.0f, y, width, height, kDepth, fadeAlpha, false);
  FontDrawStringCentered(kWhite, 320, static_cast<int>(text_y), kDepth, 16, 16, text);
}

}  // namespace kwal

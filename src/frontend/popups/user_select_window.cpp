/*
 * Asks whether to start with the chosen profile and puts the registration jobs between a yes and
 * its result. A decision either writes the result or starts a job and leaves the result negative;
 * while a job runs, Ctrl stops feeding the cursor and has WatchRegistration look at the job once a
 * frame. That ends in a result, in the second job, or in the message state, where the player
 * decides again.
 */
#include "frontend/popups/user_select_window.h"

#include <cstring>

#include "engine/task_state.h"
#include "frontend/network_jobs.h"
#include "frontend/popups/popup_texts.h"
#include "gamestate/player_slot.h"

namespace kwal {
namespace {

constexpr std::int16_t kAnswerNo = 1;
// Result codes of the registration: 4 and 11 are refusals the player reads;
// 10 on the second attempt means the server will not take this copy.
constexpr std::int32_t kCodeAccepted = 0;
constexpr std::int32_t kCodeRefused = 4;
constexpr std::int32_t kCodeRefusedToo = 11;
constexpr std::int32_t kCodeGoOffline = 10;

bool UserSelectDecided(MenuCursor& cursor, std::int32_t, void* data) {
  auto* window = static_cast<YnUserSelectWindowClass*>(data);
  const auto chosen = static_cast<std::int16_t>(cursor.column);
  if (NetJobsOffline()) {
    SelectPlayerSlot(window->slot);
    window->result = chosen;
  } else if (chosen == kAnswerNo) {
    SelectPlayerSlot(kGuestSlot);
    window->result = kAnswerNo;
  } else if (window->sub_state == kUserSelectMessage) {
    // The slot is already current here, because both ways into the message state follow a yes that
    // selected it. No further job is started.
    window->result = 0;
  } else {
    SelectPlayerSlot(window->slot);
    // Without an answered server check the game starts unregistered.
    if (NetJobState() != kNetJobStateFinished || NetJobResultCode() != kCodeAccepted) {
      window->sub_state = kUserSelectMessage;
      window->result = chosen;
    } else {
      window->sub_state = kUserSelectUpdating;
      NetJobStart(kNetJobKindUpdatePlayer, 0);
    }
  }
  return true;
}

bool UserSelectCancelled(MenuCursor&, std::int32_t, void* data) {
  SelectPlayerSlot(kGuestSlot);
  static_cast<YnUserSelectWindowClass*>(data)->result = kAnswerNo;
  return true;
}

}  // namespace

YnUserSelectWindowClass::YnUserSelectWindowClass(std::uint8_t profile_slot) : slot(profile_slot) {
  SetUpChoiceCursor(cursor, &UserSelectDecided, &UserSelectCancelled, this);
  CachePopText(kStartGameText);
  CachePopText(kSureText);
  AddState(this, &YnUserSelectWindowClass::Ctrl, kPopClassStatePriority, "&YnUserSelectWindowClass::Ctrl",
           this);
}

YnUserSelectWindowClass::~YnUserSelectWindowClass() {
  ReleasePopText(kSureText);
  ReleasePopText(kStartGameText);
}

void YnUserSelectWindowClass::Ctrl() {
  if (shown == 0) return;
  if (animating == 0) {
    // Input is taken only while a question stands, so a second decision cannot start another job
    // over the running one.
    if (sub_state == kUserSelectAsking || sub_state == kUserSelectMessage) {
      cursor.Update();
      choice = static_cast<std::int16_t>(cursor.column);
    } else {
      WatchRegistration();
    }
  }
  Draw();
}

void YnUserSelectWindowClass::WatchRegistration() {
  if (NetJobState() != kNetJobStateFinished) return;
  const std::int32_t code = NetJobResultCode();
  if (code == kCodeAccepted) {
    // Only a yes starts a job and the choice is not copied again while one runs, so this gives 0.
    result = choice;
  } else if (code == kCodeRefused || code == kCodeRefusedToo) {
    sub_state = kUserSelectMessage;
  } else if (sub_state == kUserSelectUpdating) {
    // Any other code moves on to the second form. Code 10 therefore starts the registration when
    // the update returns it, and ends in the message state when the registration does.
    sub_state = kUserSelectRegistering;
    NetJobStart(kNetJobKindRegisterPlayer, 0);
  } else {
    sub_state = kUserSelectMessage;
    if (code == kCodeGoOffline) NetJobsGoOffline();
  }
}

void YnUserSelectWindowClass::Draw() {
  const std::uint32_t white = PopWhite(scale);
  DrawPopShade(0, 0, 640, 480, depth, scale);
  DrawPopPanel(x, y, 480, 128, depth, scale);
  const char* reply = sub_state == kUserSelectMessage ? NetJobReply() : nullptr;
  if (reply != nullptr) {
    // Eight pixels a byte and 16 at each side: a reply of 20 bytes gives a width of 192 and a left
    // edge at 224.
    const float width = 8.0f * static_cast<float>(std::strlen(reply)) + 32.0f;
    DrawPopTitlePanel(320.0f - width / 2.0f, 208, width, 64, depth, scale);
    DrawPopTextCentred(reply, 320, 232, depth, white);
  } else {
    DrawPopTextCentred(kStartGameText, x + 240, y + 16, depth, white);
  }
  DrawPopTextCentred(kSureText, x + 240, y + 40, depth, white);
  if (animating == 0) DrawPopChoices(x + 199, y + 64, depth, choice, blink_counter);
}

}  // namespace kwal

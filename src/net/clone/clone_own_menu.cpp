/*
 * Runs the menu of the player's own clone as a state machine that Exec advances one step per call.
 * Its longest path is the upload: the player's data goes first, then a clone that has a code is
 * searched for, then the clone is sent, and the code in the reply is stored and shown. RunRequest
 * starts each request and names the step that waits for it. That step reads the outcome before
 * CloseNetWindow erases it. uploadKind and flipped carry the state of the clone upload from one
 * send to the next.
 */
#include "net/clone/clone_own_menu.h"

#include <string>

#include "engine/task_system.h"
#include "gamestate/clone_record_layout.h"
#include "gamestate/clone_slots.h"
#include "gamestate/player_slot.h"
#include "net/clone/clone_card.h"
#include "net/clone/clone_code_dialogs.h"
#include "net/clone/clone_data_main.h"
#include "net/clone/clone_dna_window.h"
#include "net/clone/clone_menu_draw.h"
#include "net/clone/clone_request_outcome.h"
#include "net/clone/clone_screen_parts.h"
#include "net/clone/clone_screen_texts.h"
#include "net/clone/clone_slot_draw.h"
#include "net/clone_data_net_window.h"
#include "net/clone_record_builders.h"
#include "net/clone_record_fields.h"
#include "net/event_server_client.h"
#include "net/event_server_request.h"
#include "net/event_server_requests.h"
#include "platform/log.h"
#include "profile/dialogs/message_dialogs.h"

namespace kwal {
namespace {

using namespace clone_layout;

enum Step : std::int32_t {
  kMenu = 0,
  kRegister = 2,
  kMessageThenMenu = 3,
  kPlayerUpdate = 4,
  kPlayerUpdating = 5,
  kPlayerRegister = 6,
  kPlayerRegistering = 7,
  kOwnSearch = 8,
  kOwnSearching = 9,
  kCloneUpload = 10,
  kCodeChange = 11,
  kCloneUploading = 12,
  kCodeShown = 13,
  kUploadFailed = 14,
  kGiveDna = 16,
  kDnaChoosing = 17,
  kClosed = 1,
};

constexpr const char* kEntries[kOwnMenuEntries] = {kOwnEntryRegister, kOwnEntryUpload, kOwnEntryDna};
constexpr const char* kMessages[] = {kCloneRegistered, kCloneDnaGiven, kCloneUploadFailed};
constexpr int kRefusalSound = 6;


CloneRecord& OwnClone() { return *GetCurrentCloneRecord(0); }

// One non-zero byte among the first kCodeMaxLength is enough. The answer decides whether the clone
// is searched for and whether it is first sent as an update or as a registration.
bool HasCode(const CloneRecord& clone) {
  for (std::size_t i = 0; i < kCodeMaxLength; ++i) {
    if (clone.bytes[kCode + i] != 0) return true;
  }
  return false;
}

}  // namespace

// Registering as the opponent and giving DNA change local data only, so they work without a
// server.
bool OwnMenuEntryEnabled(int entry, bool ownReady, bool networkOn) {
  return entry == 1 ? ownReady && networkOn : ownReady;
}

CloneDataOwnMenuTask::CloneDataOwnMenuTask() {
  SetUpCloneCursor(cursor, this, kOwnMenuEntries);
  CacheCloneTexts(kEntries, true);
  CacheCloneTexts(kMessages, true);
  active = 1;
}

CloneDataOwnMenuTask::~CloneDataOwnMenuTask() {
  CacheCloneTexts(kEntries, false);
  CacheCloneTexts(kMessages, false);
  CloseCloneWindows({card, netWindow, itemWindow, messageWindow, codeWindow});
}

void CloneDataOwnMenuTask::RefreshCard() {
  if (card != nullptr) card->SetRecord(OwnClone());
}

void CloneDataOwnMenuTask::ShowMessage(const char* text, std::int32_t next) {
  messageWindow = SpawnTask<inputOkTask>(text);
  subState = next;
}

// Overwrites netWindow and requestId, so an earlier request must have been closed with
// CloseNetWindow. The next step has to be one that waits on WindowAnswered.
void CloneDataOwnMenuTask::RunRequest(std::int32_t id, std::int32_t next) {
  requestId = id;
  netWindow = SpawnTask<CloneDataNetWindowTask>(id);
  subState = next;
}

// A missing window counts as answered, so a failed spawn cannot stall the chain; a request that is
// still pending then reads as a failure.
bool CloneDataOwnMenuTask::WindowAnswered() const { return netWindow == nullptr || netWindow->result >= 0; }

void CloneDataOwnMenuTask::CloseNetWindow() {
  if (netWindow != nullptr) Close(netWindow);  // erases the request's result
  netWindow = nullptr;
  requestId = -1;
}

void CloneDataOwnMenuTask::Exec() {
  // This is the player's slot, which the requests take; it is not a clone slot.
  const int slot = GetPlayerSlot();
  // The card joins the task list after the menu, on the menu's first turn.
  if (!cardOpened_) {
    cardOpened_ = true;
    card = SpawnTask<CloneDataInfoClass>(OwnClone(), false, true);
  }
  switch (subState) {
    case kMenu:
      cursor.Update();
      break;
    case kRegister:
      SetSelectedCloneIndex(0);
      platform::LogInfo("clone menu: the own clone is the opponent");
      ShowMessage(kCloneRegistered, kMessageThenMenu);
      break;
    case kMessageThenMenu:
      if (!CloseWhenAnswered(messageWindow)) break;
      subState = kMenu;
      break;
    case kPlayerUpdate:
      // Each new upload gets its own single change of kind.
      flipped = false;
      RunRequest(RequestPlayerUpload(slot, true), kPlayerUpdating);
      break;
    case kPlayerUpdating: {
      if (!WindowAnswered()) break;
      // Tells a refusal from a broken request. A finished request with a non-zero code leads to
      // kPlayerRegister, where the player is sent as new; one that did not finish leads to
      // kUploadFailed. Both values must be taken before the window closes.
      const bool done = requestId >= 0 && !NetIsRequestPending(requestId) &&
                        NetGetResultState(requestId) == kRequestDone;
      const bool succeeded = CloneRequestSucceeded(requestId);
      CloseNetWindow();
      subState = succeeded ? kOwnSearch : done ? kPlayerRegister : kUploadFailed;
      break;
    }
    case kPlayerRegister:
      RunRequest(RequestPlayerUpload(slot, false), kPlayerRegistering);
      break;
    case kPlayerRegistering: {
      if (!WindowAnswered()) break;
      const bool succeeded = CloneRequestSucceeded(requestId);
      CloseNetWindow();
      subState = succeeded ? kOwnSearch : kUploadFailed;
      break;
    }
    case kOwnSearch:
      // Without a code there is nothing to search by, so the chain goes straight to the upload.
      if (HasCode(OwnClone())) {
        RunRequest(RequestCloneSearch(CloneCodeText(OwnClone()), slot, 0, -1, -1), kOwnSearching);
      } else {
        subState = kCloneUpload;
      }
      break;
    case kOwnSearching:
      if (WindowAnswered()) ReadOwnSearch();
      break;
    case kCloneUpload:
      // The code is just a first guess at what the server knows; ReadUpload switches the kind once
      // if the server disagrees.
      uploadKind = HasCode(OwnClone()) ? kCloneUploadUpdate : kCloneUploadRegister;
      SendCloneUpload();
      break;
    case kCodeChange:
      // ReadUpload never switches this kind, so a 603 or 604 in reply to a code change ends as a
      // failure.
      uploadKind = kCloneUploadChange;
      flipped = false;
      SendCloneUpload();
      break;
    case kCloneUploading:
      if (WindowAnswered()) ReadUpload();
      break;
    case kCodeShown:
      if (codeWindow == nullptr || codeWindow->result < 0) break;
      // Result 0 from the code window asks for another code, which sends the clone again; other
      // results return to the menu.
      subState = codeWindow->result == 0 ? kCodeChange : kMenu;
      Close(codeWindow);
      codeWindow = nullptr;
      break;
    case kUploadFailed:
      // Most paths have closed the window by now, in which case this merely sets requestId to -1
      // again.
      CloseNetWindow();
      ShowMessage(kCloneUploadFailed, kMessageThenMenu);
      break;
    case kGiveDna:
      if (card != nullptr) card->active = 0;
      itemWindow = SpawnTask<CloneDataItemClass>();
      subState = itemWindow != nullptr ? kDnaChoosing : kMenu;
      break;
    case kDnaChoosing: {
      if (itemWindow == nullptr || itemWindow->result < 0) break;
      // The choice is read before the window is closed. A negative item means that none was
      // chosen, and the clone keeps its DNA.
      const std::int32_t item = itemWindow->chosenItem;
      Close(itemWindow);
      itemWindow = nullptr;
      if (card != nullptr) card->active = 1;
      if (item < 0) {
        subState = kMenu;
        break;
      }
      Store<std::uint16_t>(OwnClone(), clone_layout::kDna, static_cast<std::uint16_t>(item));
      platform::LogInfo("clone menu: the own clone takes DNA %d", item);
      RefreshCard();
      ShowMessage(kCloneDnaGiven, kMessageThenMenu);
      break;
    }
    default:
      break;
  }
  if (subState != kClosed) Draw();
}

// A successful search goes on to the upload even if its list is empty or unreadable; the record
// then keeps its results. Code 801 goes on as well: the clone has a code and is sent as an update,
// and if the server answers 604, ReadUpload sends it as a registration.
void CloneDataOwnMenuTask::ReadOwnSearch() {
  CloneSummaryList hits;
  const bool found = CloneRequestSucceeded(requestId);
  const bool unknown = CloneRequestFinishedWith(requestId, kCloneNotFound);
  if (found && ParseCloneListReply(requestId, hits) && hits.count > 0 && hits.items[0].valid != 0) {
    RefreshOwnCloneResults(OwnClone(), hits.items[0]);
  }
  CloseNetWindow();
  subState = found || unknown ? kCloneUpload : kUploadFailed;
}

// Serves both the first send and the repeat with the other kind, so uploadKind must be set
// beforehand.
void CloneDataOwnMenuTask::SendCloneUpload() {
  platform::LogInfo("clone upload: kind %d", uploadKind);
  RunRequest(RequestCloneUpload(GetPlayerSlot(), uploadKind), kCloneUploading);
}

void CloneDataOwnMenuTask::ReadUpload() {
  if (CloneRequestSucceeded(requestId)) {
    // The text is copied out first, because closing the window erases the reply.
    const std::string code = CloneRequestReplyText(requestId);
    CloseNetWindow();
    // A code that cannot be stored ends the upload as a failure, although the server reported
    // success.
    if (!StoreOwnCloneCode(OwnClone(), code)) {
      platform::LogInfo("clone upload: the server's code is refused");
      subState = kUploadFailed;
      return;
    }
    RefreshCard();
    codeWindow = SpawnTask<inputOwnCloneCodeTask>();
    subState = kCodeShown;
    return;
  }
  // Both codes are looked up while the result still exists; after CloseNetWindow they would both
  // be false.
  const bool registered = CloneRequestFinishedWith(requestId, kCloneAlreadyRegistered);
  const bool unregistered = CloneRequestFinishedWith(requestId, kCloneNotRegistered);
  CloseNetWindow();
  // One flip per upload: a server that keeps answering with the other code
  // would have the game resend for ever.
  if (!flipped && registered && uploadKind == kCloneUploadRegister) {
    flipped = true;
    uploadKind = kCloneUploadUpdate;
    SendCloneUpload();
    return;
  }
  if (!flipped && unregistered && uploadKind == kCloneUploadUpdate) {
    flipped = true;
    uploadKind = kCloneUploadRegister;
    SendCloneUpload();
    return;
  }
  subState = kUploadFailed;
}

// A refused upload plays a sound, while the other two entries do nothing when the clone is not
// ready.
bool CloneDataOwnMenuTask::OnDecide() {
  const bool ready = IsCloneReady(0);
  switch (cursor.column) {
    case 0:
      if (ready) subState = kRegister;
      return true;
    case 1:
      if (OwnMenuEntryEnabled(1, ready, IsCloneNetworkOn())) {
        subState = kPlayerUpdate;
      } else {
        const MenuCursorContext& context = GetMenuCursorContext();
        if (context.play_sound_id) context.play_sound_id(kRefusalSound);
      }
      return true;
    default:
      if (ready) subState = kGiveDna;
      return true;
  }
}

bool CloneDataOwnMenuTask::OnCancel() {
  result = 0;
  subState = kClosed;
  return true;
}

void CloneDataOwnMenuTask::Draw() const {
  CloneMenuBox box;
  // The upload is the one entry that needs the server, so a single icon is drawn, at the box's
  // default height.
  box.offline_entries = {1};
  const bool ready = IsCloneReady(0);
  DrawCloneMenu(box, kEntries, kOwnMenuEntries, cursor.column,
                [ready](int entry) { return OwnMenuEntryEnabled(entry, ready, IsCloneNetworkOn()); });
}

}  // namespace kwal

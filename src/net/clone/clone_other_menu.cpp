/*
 * Runs the menu of one downloaded clone slot as a state machine: Exec handles one subState per
 * call, and each step sets the next. Anything that takes time is a child window or task whose
 * result stays below 0 until it is answered, and the waiting step polls that result. A refresh is
 * two requests in a row, where the hits of the search stay in summaries for the download to use.
 * Closing the net window erases the request's result, so a reply has to be read before that.
 */
#include "net/clone/clone_other_menu.h"

#include <cstring>
#include <optional>
#include <string_view>

#include "engine/task_system.h"
#include "gamestate/clone_record_layout.h"
#include "gamestate/clone_slots.h"
#include "gamestate/player_slot.h"
#include "net/clone/clone_card.h"
#include "net/clone/clone_data_main.h"
#include "net/clone/clone_download.h"
#include "net/clone/clone_menu_draw.h"
#include "net/clone/clone_request_outcome.h"
#include "net/clone/clone_screen_parts.h"
#include "net/clone/clone_screen_texts.h"
#include "net/clone/clone_slot_change.h"
#include "net/clone/clone_slot_draw.h"
#include "net/clone_data_net_window.h"
#include "net/clone_record_builders.h"
#include "net/clone_record_fields.h"
#include "net/event_server_requests.h"
#include "platform/log.h"
#include "profile/dialogs/message_dialogs.h"

namespace kwal {
namespace {

using namespace clone_layout;

// Most work is split into a step that starts it and a step that waits for it, so that a request is
// sent once and not again on each turn.
enum Step : std::int32_t {
  kMenu = 0,
  kRegister = 1,
  kMessage = 2,
  kMove = 3,
  kMoving = 4,
  kRefreshSearch = 5,
  kRefreshSearching = 6,
  kRefreshDownload = 7,
  kRefreshDownloading = 8,
  kMessageThenMenu = 9,
  kRefreshFailed = 10,
  kNewDownload = 11,
  kNewDownloading = 12,
  kDelete = 13,
  kDeleteAnswer = 14,
  kDeleted = 15,
  kClosed = 16,
};

constexpr const char* kEntries[kOtherMenuEntries] = {kCloneEntryRegister, kCloneEntryMove, kCloneEntryRefresh,
                                                     kCloneEntryNewDownload, kCloneEntryDelete};
constexpr const char* kMessages[] = {kCloneRegistered, kCloneSlotChanged,     kCloneUpdated, kCloneDownloadFailed,
                                     kCloneDeleteQuestion, kCloneDeleted};
// Indexed by the cursor's entry in the order of kEntries, so entry 2 starts at kRefreshSearch. The
// numbers in OtherMenuEntryEnabled and the offline entries in Draw follow the same order.
constexpr std::int32_t kEntrySteps[kOtherMenuEntries] = {kRegister, kMove, kRefreshSearch, kNewDownload, kDelete};


// Looks at no more than kMaxCloneSummaries hits, even if count is larger. The pointer returned
// points into the list and must not outlive it.
const CloneSummary* HitOfCode(const CloneSummaryList& hits, std::string_view code) {
  for (int i = 0; i < hits.count && i < kMaxCloneSummaries; ++i) {
    const CloneSummary& hit = hits.items[static_cast<std::size_t>(i)];
    // strnlen stops at the end of the field, so a code that fills it without a final zero is still
    // compared correctly.
    if (hit.valid != 0 && std::string_view(hit.code, strnlen(hit.code, sizeof hit.code)) == code) return &hit;
  }
  return nullptr;
}

}  // namespace

// A new download overwrites the slot, so it needs a server but no clone. With an empty slot and a
// server, entry 3 is the only one that is on.
bool OtherMenuEntryEnabled(int entry, bool slotComplete, bool networkOn) {
  switch (entry) {
    case 2:
      return slotComplete && networkOn;
    case 3:
      return networkOn;
    default:
      return slotComplete;
  }
}

bool RefreshDownloadedClone(CloneRecord& slot, const CloneRecord& received, const CloneSummaryList& hits) {
  const std::string code = CloneCodeText(slot);
  const CloneSummary* hit = HitOfCode(hits, code);
  if (hit == nullptr) return false;
  CloneRecord refreshed = received;
  // The slot's own code replaces the received one before the record is accepted, so the next
  // refresh searches by the same code again.
  std::memcpy(refreshed.bytes + kCode, slot.bytes + kCode, kCodeField);
  return AcceptDownloadedClone(slot, refreshed, *hit);
}

CloneDataOnotherMenuTask::CloneDataOnotherMenuTask(std::uint8_t menu_slot) : slot(menu_slot) {
  SetUpCloneCursor(cursor, this, kOtherMenuEntries);
  CacheCloneTexts(kEntries, true);
  CacheCloneTexts(kMessages, true);
  active = 1;
}

// The menu can end with children still open. A downloadTask that is still set means kNewDownload
// hid the main screen and ReadNewDownload has not shown it again, so that is done here.
CloneDataOnotherMenuTask::~CloneDataOnotherMenuTask() {
  CacheCloneTexts(kEntries, false);
  CacheCloneTexts(kMessages, false);
  CloseCloneWindows({card, downloadTask, slotTask, confirmWindow, messageWindow, netWindow});
  if (downloadTask != nullptr) CloneDataMainTask::SetVisible(1);
}

bool CloneDataOnotherMenuTask::SlotComplete() const { return IsCloneReady(slot); }

// Call this after each change to the slot's record, or the card is left with the earlier one.
void CloneDataOnotherMenuTask::RefreshCard() {
  if (card != nullptr) card->SetRecord(*GetCurrentCloneRecord(slot));
}

// The step given as next has to wait on messageWindow and close it, as kMessageThenMenu and
// kDeleted do.
void CloneDataOnotherMenuTask::ShowMessage(const char* text, std::int32_t next) {
  messageWindow = SpawnTask<inputOkTask>(text);
  subState = next;
}

// Read the reply first: afterwards requestId is -1, which counts as a failed request.
void CloneDataOnotherMenuTask::CloseNetWindow() {
  if (netWindow != nullptr) Close(netWindow);  // erases the request's result
  netWindow = nullptr;
  requestId = -1;
}

void CloneDataOnotherMenuTask::Exec() {
  // The card joins the task list after the menu, on the menu's first turn.
  if (!cardOpened_) {
    cardOpened_ = true;
    card = SpawnTask<CloneDataInfoClass>(*GetCurrentCloneRecord(slot), false, false);
  }
  switch (subState) {
    case kMenu:
      cursor.Update();
      break;
    case kRegister:
      SetSelectedCloneIndex(slot);
      platform::LogInfo("clone menu: slot %d is the opponent", slot);
      ShowMessage(kCloneRegistered, kMessageThenMenu);
      break;
    case kMove:
      // Downloaded slots are numbered from 1 and the task's argument from 0, so slot 3 is passed
      // as 2. If the task cannot be spawned, the step stays kMove and tries again on the next
      // turn.
      slotTask = SpawnTask<CloneDataSlotTask>(slot - 1);
      if (slotTask != nullptr) subState = kMoving;
      break;
    case kMoving:
      if (slotTask == nullptr || slotTask->result < 0) break;
      // After result 0 this slot may hold a different record, so the card is given it anew.
      if (slotTask->result == 0) RefreshCard();
      Close(slotTask);
      slotTask = nullptr;
      subState = kMenu;
      break;
    case kRefreshSearch:
      requestId = RequestCloneSearch(CloneCodeText(*GetCurrentCloneRecord(slot)), GetPlayerSlot(), 0, -1, -1);
      netWindow = SpawnTask<CloneDataNetWindowTask>(requestId);
      subState = kRefreshSearching;
      break;
    case kRefreshSearching:
      ReadRefreshSearch();
      break;
    case kRefreshDownload:
      requestId = RequestCloneDownload(CloneCodeText(*GetCurrentCloneRecord(slot)));
      netWindow = SpawnTask<CloneDataNetWindowTask>(requestId);
      subState = kRefreshDownloading;
      break;
    case kRefreshDownloading:
      ReadRefreshDownload();
      break;
    case kMessage:
    case kMessageThenMenu:
      // A message window that could not be spawned counts as answered, so the menu returns instead
      // of waiting for ever.
      if (!CloseWhenAnswered(messageWindow)) break;
      subState = kMenu;
      break;
    case kRefreshFailed:
      // The failing paths of both refresh requests leave their net window open; it is closed here,
      // before the message appears.
      CloseNetWindow();
      ShowMessage(kCloneDownloadFailed, kMessageThenMenu);
      break;
    case kNewDownload:
      // The card and the main screen step aside while the download task runs; ReadNewDownload
      // brings both back.
      if (card != nullptr) card->active = 0;
      downloadTask = SpawnTask<CloneDataDownloadTask>();
      CloneDataMainTask::SetVisible(0);
      subState = kNewDownloading;
      break;
    case kNewDownloading:
      ReadNewDownload();
      break;
    case kDelete:
      confirmWindow = SpawnTask<inputYesNoTask>(kCloneDeleteQuestion);
      subState = kDeleteAnswer;
      break;
    case kDeleteAnswer:
      if (confirmWindow == nullptr || confirmWindow->result < 0) break;
      // Result 0 is the yes; any other answer leaves the slot untouched.
      if (confirmWindow->result != 0) {
        subState = kMenu;
      } else {
        ClearCloneRecord(slot);
        platform::LogInfo("clone menu: slot %d deleted", slot);
        RefreshCard();
        ShowMessage(kCloneDeleted, kDeleted);
      }
      Close(confirmWindow);
      confirmWindow = nullptr;
      break;
    case kDeleted:
      // The slot is empty now, so the menu closes after the message instead of going back to
      // kMenu.
      if (!CloseWhenAnswered(messageWindow)) break;
      result = 0;
      subState = kClosed;
      break;
    default:
      break;
  }
  // Tested after the switch, so the turn that starts a download or closes the menu no longer draws
  // the box.
  if (downloadTask == nullptr && subState != kClosed) Draw();
}

void CloneDataOnotherMenuTask::ReadRefreshSearch() {
  if (netWindow == nullptr || netWindow->result < 0) return;
  // Emptied first, so that hits from an earlier refresh cannot pass for hits of this one.
  summaries = CloneSummaryList{};
  // Without a hit of the slot's own code there is nothing to refresh from.
  if (CloneRequestSucceeded(requestId) && ParseCloneListReply(requestId, summaries) &&
      HitOfCode(summaries, CloneCodeText(*GetCurrentCloneRecord(slot))) != nullptr) {
    CloseNetWindow();
    subState = kRefreshDownload;
  } else {
    subState = kRefreshFailed;
  }
}

void CloneDataOnotherMenuTask::ReadRefreshDownload() {
  if (netWindow == nullptr || netWindow->result < 0) return;
  CloneRecord received{};
  CloneRecord& stored = *GetCurrentCloneRecord(slot);
  // The refresh works on a copy that is stored once all three checks have passed. A failed
  // request, an unreadable reply or a refused record therefore leaves the slot as it was.
  CloneRecord refreshed = stored;
  if (!CloneRequestSucceeded(requestId) || !ParseCloneReply(requestId, received) ||
      !RefreshDownloadedClone(refreshed, received, summaries)) {
    platform::LogInfo("clone menu: the refresh of slot %d is refused", slot);
    subState = kRefreshFailed;
    return;
  }
  stored = refreshed;
  RefreshCard();
  CloseNetWindow();
  platform::LogInfo("clone menu: slot %d refreshed", slot);
  ShowMessage(kCloneUpdated, kMessageThenMenu);
}

void CloneDataOnotherMenuTask::ReadNewDownload() {
  if (downloadTask == nullptr || downloadTask->result < 0) return;
  // Result 0 comes with a downloaded record, which must be copied out before the task is closed
  // below.
  if (downloadTask->result == 0) {
    *GetCurrentCloneRecord(slot) = downloadTask->downloaded;
    platform::LogInfo("clone menu: a downloaded clone into slot %d", slot);
    RefreshCard();
    ShowMessage(kCloneUpdated, kMessageThenMenu);
  } else {
    subState = kMenu;
  }
  if (card != nullptr) card->active = 1;
  Close(downloadTask);
  downloadTask = nullptr;
  CloneDataMainTask::SetVisible(1);
}

bool CloneDataOnotherMenuTask::OnDecide() {
  const int entry = cursor.column;
  // An entry that is off still returns true, and subState stays as it is.
  if (!OtherMenuEntryEnabled(entry, SlotComplete(), IsCloneNetworkOn())) return true;
  subState = kEntrySteps[entry];
  return true;
}

bool CloneDataOnotherMenuTask::OnCancel() {
  result = 0;
  subState = kClosed;
  return true;
}

void CloneDataOnotherMenuTask::Draw() const {
  CloneMenuBox box;
  box.height = 132.0f;
  box.first_y = 119.0f;
  box.offline_icon_y = 139.0f;
  box.offline_entries = {2, 3};
  DrawCloneMenu(box, kEntries, kOtherMenuEntries, cursor.column, [this](int entry) {
    return OtherMenuEntryEnabled(entry, SlotComplete(), IsCloneNetworkOn());
  });
}

}  // namespace kwal

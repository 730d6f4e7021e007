/*
 * Runs the network event entrance as a state machine. The root task owns a child list with one
 * controller, whose Ctrl calls Step, and Step walks from the server check through the event and
 * prize requests to the page and its menu. Ask begins each wait and Answered ends it; they share
 * requestId and netWindow, so one request is followed at a time. The menu's callbacks return to
 * the controller through the cursor's data pointers, and failed answers meet in Refuse.
 */
#include "net/netevent/netevent_scene.h"

#include <cstring>

#include "app/scenes/scene_machine.h"
#include "engine/task_state.h"
#include "frontend/scene_child_list.h"
#include "gamestate/player_slot.h"
#include "gamestate/stage_flow.h"
#include "net/clone_data_net_window.h"
#include "net/event_server_client.h"
#include "net/event_server_replies.h"
#include "net/event_server_request.h"
#include "net/event_server_requests.h"
#include "net/net_mode_task.h"
#include "net/netevent/netevent_texts.h"
#include "net/network_settings.h"
#include "net/scene_entries.h"
#include "net/web/page_address.h"
#include "net/web/web_browser.h"
#include "platform/log.h"
#include "profile/dialogs/message_dialogs.h"
#include "render2d/font_module.h"
#include "render2d/menu_sheet.h"
#include "render2d/system_sheet.h"
#include "stage/stage_play_globals.h"

namespace kwal {
namespace {

constexpr int kModeSelectScene = 26;
constexpr std::int32_t kEventCredits = 0;
constexpr float kButtonHeight = 48.0f;
constexpr float kButtonTop = 396.0f;
constexpr float kButtonInset = 16.0f;
constexpr float kButtonDepth = 0.0001f;
constexpr std::uint32_t kHighlighted = 0xFFFFFF00;
constexpr std::uint32_t kDimmed = 0xFFC4C4C4;

neteventTask* g_living_scene = nullptr;

// The stored pointer must have been made from a neteventMainCtrlTask pointer, as it is in OpenPage
// and Refuse. The class has a virtual base, so a pointer to its SystemTask2 part would not cast
// back correctly.
neteventMainCtrlTask* Screen(void* data) { return static_cast<neteventMainCtrlTask*>(data); }

bool EventStart(MenuCursor& cursor, std::int32_t, void* data) { return Screen(data)->OnEventStart(cursor.row); }
bool PrizeDone(MenuCursor&, std::int32_t, void* data) { return Screen(data)->OnPrizeDone(); }
bool Back(MenuCursor&, std::int32_t, void* data) { return Screen(data)->BackToModeSelect(); }

void CreateNeteventRoot(SYSTEM_TASK* head) { CreateTask<neteventTask>(head, head->prev, nullptr); }

void CreateNeteventChildren(SYSTEM_TASK* list) { CreateTask<neteventMainCtrlTask>(list, list->prev, list); }

// Eight units for each byte of the start label plus a 16-unit inset on both sides: a label of 12
// bytes gives 8 * 12 + 32 = 128. The back and prize buttons use this width too.
float ButtonWidth() {
  return 8.0f * static_cast<float>(std::strlen(kNeteventTexts[kNeteventStartButton])) + 32.0f;
}

}  // namespace

SceneFrameFunction InitNeteventScene() { return StartSceneRootList(&CreateNeteventRoot); }

neteventTask* LivingNeteventScene() { return g_living_scene; }

neteventTask::neteventTask() {
  g_living_scene = this;
  children = MakeChildList(&CreateNeteventChildren);
  AddState(this, &neteventTask::loop, 0, "&neteventTask::loop", this);
}

neteventTask::~neteventTask() {
  KillChildList(children);
  // If a newer root has already put itself here, its pointer must survive the end of this one.
  if (g_living_scene == this) g_living_scene = nullptr;
}

void neteventTask::loop() {
  if (children != nullptr) RunTaskList(children);
}

neteventCtrlTask::neteventCtrlTask() {
  cursor.Init();
  AddState(this, &neteventCtrlTask::Ctrl, 1, "&neteventCtrlTask::Ctrl", this);
}

neteventCtrlTask::~neteventCtrlTask() = default;

void neteventCtrlTask::Ctrl() {
  const std::int32_t before = state;
  Step();
  // A step that moved on leaves the 0 set by GoTo, so the new state's first step sees stateFrames
  // at 0 and its second sees 1.
  if (state == before) ++stateFrames;
  ++frames;
}

void neteventCtrlTask::GoTo(std::int32_t next) {
  state = next;
  stateFrames = 0;
}

neteventMainCtrlTask::neteventMainCtrlTask() {
  AcquireMenuSheet();
  AcquireSystemSheet();
  for (const char* text : kNeteventTexts) FontCacheString(0, text, false);
  FontUpdateTexture(0);
  AddState(this, &neteventMainCtrlTask::Put, 0x10004, "&neteventMainCtrlTask::Put", this);
  platform::LogInfo("network event: the entrance opens");
}

neteventMainCtrlTask::~neteventMainCtrlTask() {
  CloseWebBrowser();
  CloseNetWindow();
  if (messageWindow != nullptr) PersonalCloneModeTask::Close(messageWindow);
  for (const char* text : kNeteventTexts) FontReleaseString(0, text);
  ReleaseSystemSheet();
  ReleaseMenuSheet();
}

void neteventMainCtrlTask::Ask(std::int32_t id, std::int32_t next) {
  requestId = id;
  netWindow = SpawnTask<CloneDataNetWindowTask>(id);
  GoTo(next);
}

// A missing window counts as an answer with ok false, so a window that could not be spawned leads
// to a refusal instead of an endless wait. Otherwise the window's result ends the wait, and only
// then is the request itself judged; a negative id is a failure whatever the window says.
bool neteventMainCtrlTask::Answered(bool& ok) {
  if (netWindow == nullptr) {
    ok = false;
    return true;
  }
  if (netWindow->result == kScreenRunning) return false;
  ok = requestId >= 0 && NetGetResultState(requestId) == kRequestDone && NetGetResultError(requestId) == 0;
  return true;
}

void neteventMainCtrlTask::CloseNetWindow() {
  if (netWindow == nullptr) return;
  PersonalCloneModeTask::Close(netWindow);
  netWindow = nullptr;
}

void neteventMainCtrlTask::Step() {
  bool ok = false;
  switch (state) {
    case kNeteventCheckServer:
      if (IsNetworkOffline()) {
        GoTo(kNeteventRefused);
        return;
      }
      Ask(RequestServerCheck(), kNeteventServerAnswer);
      return;
    case kNeteventServerAnswer:
      // Tested again on each step of the wait, so going offline ends it without an answer. The
      // window is still open at this point; Refuse closes it.
      if (IsNetworkOffline()) {
        GoTo(kNeteventRefused);
        return;
      }
      if (!Answered(ok)) return;
      online = ok ? 1 : 0;
      CloseNetWindow();
      GoTo(ok ? kNeteventAskEvent : kNeteventRefused);
      return;
    case kNeteventAskEvent:
      Ask(RequestEventInfo(GetPlayerSlot()), kNeteventEventAnswer);
      return;
    case kNeteventEventAnswer: {
      if (!Answered(ok)) return;
      // Cleared before the reply is judged, so a failed request leaves no code from an earlier
      // one.
      std::memset(eventCode, 0, sizeof(eventCode));
      std::memset(prizeCode, 0, sizeof(prizeCode));
      // Only a code of exactly eight letters or digits is taken: it goes
      // into the page's address.
      EventInfo info;
      if (!ok || !ParseEventInfoReply(requestId, info)) {
        platform::LogInfo("network event: no usable event information");
        GoTo(kNeteventRefused);
        return;
      }
      std::memcpy(eventCode, info.code, sizeof(eventCode));
      eventStatus = info.state;
      // eventCode has no room for a terminator, hence the precision here and the explicit length
      // wherever a page address is built.
      platform::LogInfo("network event: event %.8s, status %d", eventCode, eventStatus);
      CloseNetWindow();
      GoTo(kNeteventAskPrize);
      return;
    }
    case kNeteventAskPrize:
      Ask(RequestPrizeCheck(), kNeteventPrizeAnswer);
      return;
    case kNeteventPrizeAnswer: {
      if (!Answered(ok)) return;
      // The event status is already known here and decides how Refuse goes on: with status 0 it
      // leaves for the mode select at once, with status 2 it shows text 6 first.
      if (!ok) {
        platform::LogInfo("network event: the prize check failed");
        GoTo(kNeteventRefused);
        return;
      }
      EventInfo event;
      std::memcpy(event.code, eventCode, sizeof(eventCode));
      bool won = false;
      // A reply without a code (no prize) is not a winner's.
      if (ParsePrizeCheckReply(requestId, event, won) && won) std::memcpy(prizeCode, eventCode, sizeof(prizeCode));
      prizeWinner = won ? 1 : 0;
      platform::LogInfo("network event: prize winner %d", prizeWinner);
      CloseNetWindow();
      GoTo(kNeteventOpenPage);
      return;
    }
    case kNeteventOpenPage:
      OpenPage();
      return;
    case kNeteventMenu:
    case kNeteventPrizeMenu:
      cursor.Update();
      return;
    case kNeteventRefused:
      Refuse();
      return;
    case kNeteventMessage:
      if (messageWindow == nullptr || messageWindow->result == kScreenRunning) return;
      PersonalCloneModeTask::Close(messageWindow);
      messageWindow = nullptr;
      GoTo(kNeteventMenu);
      return;
    case kNeteventCannotPlay:
      // Nothing more can be done here: back as the other refusals go.
      platform::LogInfo("network event: the event cannot be played; back to the mode select");
      RequestScene(kModeSelectScene);
      GoTo(kNeteventLeft);
      return;
    case kNeteventPrizePage:
      NavigateWebBrowser(EventPageUrl(EventPageBase(GetEventServerSettings()), "prize.php",
                                      std::string_view(eventCode, sizeof(eventCode))));
      // Only decide changes: the cursor keeps its rows, its data pointers and Back as cancel.
      // OpenPage chooses decide afresh after the repeated prize check.
      cursor.decide = &PrizeDone;
      GoTo(kNeteventPrizeMenu);
      return;
    default:
      return;
  }
}

void neteventMainCtrlTask::OpenPage() {
  OpenWebBrowser(EventPageUrl(EventPageBase(GetEventServerSettings()), "eventtest.php",
                              std::string_view(eventCode, sizeof(eventCode))));
  cursor.cancel = &Back;
  cursor.cancelData = this;
  cursor.decideData = this;
  cursor.row = 0;
  // A prize winner gets EventStart whatever the status, since it also serves the prize row; with
  // status 3 the start row then ends in kNeteventCannotPlay. Without a prize, status 0 starts the
  // event, 1 to 4 go back, and other values leave the button without an action.
  if (prizeWinner == 1) {
    cursor.rowCount = 2;
    cursor.decide = &EventStart;
  } else {
    cursor.rowCount = 1;
    if (eventStatus == 0) {
      cursor.decide = &EventStart;
    } else if (eventStatus >= 1 && eventStatus <= 4) {
      cursor.decide = &Back;
    } else {
      cursor.decide = nullptr;
    }
  }
  GoTo(kNeteventMenu);
}

// Null means that there is nothing to tell the player. Statuses 1 to 4 pick texts 5 to 8; a failed
// server check, a status not yet fetched or one above 4 gives the offline text.
const char* neteventMainCtrlTask::RefusalMessage() const {
  if (online != 0 && eventStatus >= 0) {
    if (eventStatus == 0) return nullptr;
    if (eventStatus <= 4) return kNeteventTexts[eventStatus + 4];
  }
  return kNeteventTexts[kNeteventOffline];
}

void neteventMainCtrlTask::Refuse() {
  CloseNetWindow();
  const char* message = RefusalMessage();
  // Before OpenPage has run there are no rows, so a one-button menu is made for the time after the
  // message. With eventStatus still at -1, its EventStart leads to the mode select.
  if (cursor.rowCount == 0) {
    cursor.rowCount = 1;
    cursor.row = 0;
    cursor.decide = &EventStart;
    cursor.decideData = this;
    cursor.cancel = nullptr;
  }
  if (message == nullptr) {
    platform::LogInfo("network event: back to the mode select");
    RequestScene(kModeSelectScene);
    GoTo(kNeteventLeft);
    return;
  }
  messageWindow = SpawnTask<inputOkTask>(message);
  // RefusalMessage returns the table's own pointer, so comparing addresses tells which text was
  // chosen.
  platform::LogInfo("network event: refused with message %d", message == kNeteventTexts[kNeteventOffline]
                                                                   ? kNeteventOffline
                                                                   : eventStatus + 4);
  GoTo(kNeteventMessage);
}

bool neteventMainCtrlTask::OnEventStart(std::int32_t row) {
  if (row == 1) {
    GoTo(kNeteventPrizePage);
    return true;
  }
  if (eventStatus < 0) {
    platform::LogInfo("network event: back to the mode select");
    RequestScene(kModeSelectScene);
    return true;
  }
  if (eventStatus == 0) {
    GetStagePlayGlobals().play_mode = kPlayModeNormal;
    platform::LogInfo("network event: the event stage %d starts", kNeteventStage);
    EnterModeStage(kEventCredits, kNeteventStage, kNeteventLives);
    return true;
  }
  GoTo(kNeteventCannotPlay);
  return true;
}

bool neteventMainCtrlTask::OnPrizeDone() {
  platform::LogInfo("network event: the prize page is done; the prize is checked again");
  GoTo(kNeteventAskPrize);
  return true;
}

bool neteventMainCtrlTask::BackToModeSelect() {
  platform::LogInfo("network event: back to the mode select");
  RequestScene(kModeSelectScene);
  return true;
}

// With a width of 128 and a centre of 160, the box starts at 96 and the text at 112.
void neteventMainCtrlTask::DrawButton(float centre_x, const char* text, bool highlighted) const {
  const float width = ButtonWidth();
  const float left = centre_x - width / 2.0f;
  DrawMenuMesBox(left, kButtonTop, width, kButtonHeight, kButtonDepth, 1.0f, highlighted);
  FontDrawStringSized(highlighted ? kHighlighted : kDimmed, static_cast<int>(left + kButtonInset),
                      static_cast<int>(kButtonTop + kButtonInset), kButtonDepth, 16, 16, text);
}

void neteventMainCtrlTask::Put() {
  if (state != kNeteventMenu && state != kNeteventRefused && state != kNeteventMessage &&
      state != kNeteventPrizeMenu) {
    return;
  }
  if (cursor.rowCount == 2) {
    DrawButton(160.0f, kNeteventTexts[kNeteventStartButton], cursor.row == 0);
    DrawButton(480.0f, kNeteventTexts[kNeteventPrizeButton], cursor.row == 1);
    return;
  }
  // prizeWinner is 255 until the prize check has answered, so a refusal before that shows the back
  // button even when a status has arrived.
  const bool back = eventStatus < 0 || prizeWinner != 0;
  DrawButton(320.0f, kNeteventTexts[back ? kNeteventBackButton : kNeteventStartButton], true);
}

}  // namespace kwal

/*
 * Runs one network job at a time for a screen and draws the offline plate. StartRequest only notes
 * the job on the current manager; Exec later sends it through StartJob, polls the client and lets
 * FinishJob collect the answer, while the screen reads the state, code and reply through the
 * static getters. Parsed downloads land in buffers shared by all managers, which outlive the task.
 * A job moves from start-requested through waiting to finished, or to idle when offline.
 */
#include "net/net_mode_task.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/scenes/game_globals.h"
#include "engine/task_state.h"
#include "gamestate/ability_rating.h"
#include "gamestate/clone_slots.h"
#include "gamestate/game_record.h"
#include "gamestate/player_slot.h"
#include "net/clone_record_fields.h"
#include "net/event_server_client.h"
#include "net/event_server_requests.h"
#include "net/event_server_status.h"
#include "render2d/font_module.h"
#include "render2d/system_sheet.h"

namespace kwal {
namespace {

constexpr float kIndicatorDepth = 0.00002f;
constexpr float kPlateX = 493;
constexpr float kLineX = 503;
constexpr float kLineTop = 6;
constexpr float kPlateHeight = 32;
constexpr float kLineWidth = 32;
constexpr std::int32_t kSlideFrames = 30;
constexpr std::int32_t kTraceFrames = 50;
constexpr std::int32_t kHoldFrames = 10;
constexpr std::int32_t kBrokenFrames = 60;

// The pulse line's trace: the blip's height at each of the line's 32 pixels.
constexpr std::int32_t kTraceHeights[32] = {8, 8, 8, 8, 8, 8, 7, 5, 5, 5, 8, 10, 5, 1, 0, 0,
                                            1, 6, 8, 3, 0, 0, 0, 2, 4, 7, 8, 8,  8, 8, 8, 8};

// Does not own the task; the destructor resets it, so the static functions need only a null test.
NetModeTask* g_current = nullptr;
// The living job managers, oldest first; the current one is the last. A
// screen's own manager that ends (a record page's, among its screen's)
// gives the reference back to the one it replaced, which its screen still
// uses, instead of leaving the screen without one.
std::vector<NetModeTask*>& LiveManagers() {
  static std::vector<NetModeTask*> managers;
  return managers;
}
// These three are cleared as their job starts, so a failed download leaves no data from an earlier
// one.
DeviationTable g_deviation;
RankBoundaries g_rank_boundaries;
CloneSummaryList g_clone_list;

// The guest's jobs go out for the first slot.
int UploadSlot() {
  // The guest slot 4 becomes 0, which the form then sends as slot 1.
  const int slot = GetPlayerSlot();
  return IsSavedSlot(slot) ? slot : 0;
}

// Without a selected clone this returns kNoRequest, which StartJob turns into a failed job. Only
// the low byte of the argument is sent: 257 goes out as 1.
std::int32_t SelectedCloneResult(std::int32_t argument) {
  const CloneRecord* clone = GetCurrentCloneRecord(GetSelectedCloneIndex());
  if (clone == nullptr) return kNoRequest;
  return RequestCloneResultUpload(CloneCodeText(*clone), static_cast<std::uint8_t>(argument & 0xFF));
}

}  // namespace

bool IsNetworkOffline() { return IsOfflineMode() || g_event_server_offline; }

DeviationTable& GetNetReplyBuffer() { return g_deviation; }
RankBoundaries& GetNetRankBoundaries() { return g_rank_boundaries; }
CloneSummaryList& GetNetCloneList() { return g_clone_list; }

NetModeTask* GetNetModeTask() { return g_current; }

NetModeTask* CreateNetModeTask() {
  NetModeTask* task = SpawnTask<NetModeTask>();
  if (task != nullptr) {
    std::vector<NetModeTask*>& managers = LiveManagers();
    // Removing the pointer first keeps it in the list at most once. If the spawn failed, the
    // earlier manager stays current.
    std::erase(managers, task);
    managers.push_back(task);
    g_current = task;
  }
  return task;
}

NetModeTask::NetModeTask() {
  AcquireSystemSheet();
  if (IsNetworkOffline()) {
    // The plate shows at once, without sliding in.
    state = kNetJobIdle;
    indicator_shown = 1;
    indicator_phase = 1;
    indicator_timer = 0;
  }
  AddState(this, &NetModeTask::Exec, 0, "&NetModeTask::Exec", this);
}

NetModeTask::~NetModeTask() {
  ReleaseReply();
  std::vector<NetModeTask*>& managers = LiveManagers();
  // The task leaves the list before back() is read, or it could be chosen as its own successor.
  // With A and B alive, B's end makes A current, while A's end leaves B in place.
  std::erase(managers, this);
  if (g_current == this) g_current = managers.empty() ? nullptr : managers.back();
  ReleaseSystemSheet();
}

// Nothing is sent here. A second call before the next Exec replaces the first job, and without a
// manager the call does nothing.
void NetModeTask::StartRequest(std::int32_t kind, std::int32_t argument) {
  if (g_current == nullptr) return;
  g_current->kind = kind;
  g_current->argument = argument;
  g_current->state = kNetJobStartRequested;
}

std::int32_t NetModeTask::GetState() { return g_current != nullptr ? g_current->state : kNetJobIdle; }

std::int32_t NetModeTask::GetResultCode() { return g_current != nullptr ? g_current->result_code : -1; }

// The pointer refers to the manager's own string and holds only until the reply is replaced or
// released.
const char* NetModeTask::GetReply() {
  return g_current != nullptr && g_current->has_reply_ ? g_current->reply_.c_str() : nullptr;
}

void NetModeTask::SetPanel(std::int32_t shown) {
  // Asking for the value already set does nothing, so repeated calls do not restart the animation.
  if (g_current == nullptr || g_current->indicator_shown == shown) return;
  g_current->indicator_shown = shown;
  g_current->RestartIndicator();
}

void NetModeTask::RestartIndicator() {
  indicator_phase = 1;
  indicator_timer = kSlideFrames;
}

void NetModeTask::SetReply(const char* text, bool register_glyphs) {
  // The old text must be released before it is overwritten, because the font module is given that
  // same text to release.
  ReleaseReply();
  reply_ = text;
  has_reply_ = true;
  if (register_glyphs) {
    FontCacheString(0, reply_.c_str(), false);
    FontUpdateTexture(0);
  }
}

void NetModeTask::ReleaseReply() {
  if (!has_reply_) return;
  FontReleaseString(0, reply_.c_str());
  reply_.clear();
  has_reply_ = false;
}

// Sends the request for `kind`. Exec has already set the state to waiting, and this function
// changes it only when no request goes out.
void NetModeTask::StartJob() {
  if (IsNetworkOffline()) {
    state = kNetJobIdle;
    return;
  }
  std::int32_t id = kNoRequest;
  switch (kind) {
    case kNetJobServerCheck:
      id = RequestServerCheck();
      break;
    case kNetJobRegisterPlayer:
      id = RequestPlayerUpload(UploadSlot(), false);
      break;
    case kNetJobUpdatePlayer:
      id = RequestPlayerUpload(UploadSlot(), true);
      break;
    case kNetJobEventInfo:
      id = RequestEventInfo(0);
      break;
    case kNetJobRecordUpload:
      id = RequestGameRecordUpload(UploadSlot());
      break;
    case kNetJobDeviation:
      g_deviation = DeviationTable{};
      id = RequestDeviationDownload();
      break;
    case kNetJobCloneResult:
      id = SelectedCloneResult(argument);
      break;
    case kNetJobRankBoundaries:
      g_rank_boundaries = RankBoundaries{};
      id = RequestRankDownload();
      break;
    case kNetJobCloneList:
      g_clone_list = CloneSummaryList{};
      id = RequestCloneSearch(std::nullopt, GetPlayerSlot(), 0, 0, 0);
      break;
    default:
      break;
  }
  request_id = id;
  ReleaseReply();
  result_code = -1;
  // A kind without a request (or a request that could not be made) ends at
  // once as failed, instead of waiting on an id the client never gave.
  if (id == kNoRequest) {
    request_id = -1;
    state = kNetJobFinished;
  }
}

// Two levels of failure meet here: a transport status other than done gives code -1 and a status
// text, while a completed request can still carry a non-zero server code, whose reply text is kept
// for display. Only code 0 leads to parsing.
void NetModeTask::FinishJob() {
  const std::int32_t status = NetGetResultState(request_id);
  if (status == kRequestDone) {
    result_code = NetGetResultError(request_id);
    if (result_code != 0) {
      const std::int32_t length = NetGetReplyLength(request_id);
      if (length >= 1) {
        // One byte more than the reply, filled with zeros, so the text is terminated even if the
        // copy adds no zero.
        std::vector<std::uint8_t> text(static_cast<std::size_t>(length) + 1, 0);
        NetCopyReply(request_id, text.data(), length);
        SetReply(reinterpret_cast<const char*>(text.data()), true);
      } else {
        SetReply("", false);
      }
    } else if (kind == kNetJobDeviation) {
      ParseDeviationReply(request_id, g_deviation);
    } else if (kind == kNetJobRankBoundaries) {
      // A refused reply leaves the cleared bounds, whose valid byte keeps
      // the defaults in force.
      ParseRankReply(request_id, g_rank_boundaries);
      SetRankThresholds(g_rank_boundaries.valid != 0, g_rank_boundaries.bounds);
    } else if (kind == kNetJobCloneList) {
      ParseCloneListReply(request_id, g_clone_list);
    }
  } else {
    result_code = -1;
    SetReply(NetStatusMessage(status), true);
  }
  // Must follow the reads above, which all look the result up by this id.
  NetEraseResult(request_id);
  request_id = -1;
  state = kNetJobFinished;
  RestartIndicator();
}

void NetModeTask::Exec() {
  if (state == kNetJobStartRequested) {
    // Set before StartJob, which may replace it with idle or finished; set afterwards, it would
    // leave Exec waiting on a request that was not sent.
    state = kNetJobWaiting;
    StartJob();
  }
  if (state == kNetJobWaiting && !NetIsRequestPending(request_id)) FinishJob();
  // A server check that succeeds stays finished. One that fails goes back to idle, the state in
  // which the plate below is drawn, so the plate can appear in the same frame.
  if (state == kNetJobFinished && kind == kNetJobServerCheck) {
    if (result_code != 0) {
      state = kNetJobIdle;
      result_code = -1;
    }
    ReleaseReply();
  }
  if (indicator_shown != 0 && state == kNetJobIdle) DrawOfflinePanel();
}

// Draws one frame of a five-phase animation: slide in, trace, hold, broken line, slide out. Each
// phase counts its timer down to 0 and the next call moves on, so a full run takes 30 + 50 + 10 +
// 60 + 30 = 180 frames.
void NetModeTask::DrawOfflinePanel() {
  if (indicator_timer == 0) {
    switch (indicator_phase) {
      case 1:
        indicator_phase = 2, indicator_timer = kTraceFrames;
        break;
      case 2:
        indicator_phase = 3, indicator_timer = kHoldFrames;
        break;
      case 3:
        indicator_phase = 4, indicator_timer = kBrokenFrames;
        break;
      case 4:
        indicator_phase = 5, indicator_timer = kSlideFrames;
        break;
      case 5:
        indicator_phase = kIndicatorOver;
        // Clearing the flag ends the drawing, and it also lets a later SetPanel(1) count as a
        // change and start over.
        indicator_shown = 0;
        break;
      default:
        break;
    }
  }
  if (indicator_phase >= kIndicatorOver) return;
  const float timer = static_cast<float>(indicator_timer);
  float y = 0;
  // The plate is 32 high: timer 30 puts it at y = -32, 15 at -16. Phase 5 runs the other way, from
  // 0 upwards.
  if (indicator_phase == 1) y = -(timer / kSlideFrames) * kPlateHeight;
  if (indicator_phase == 5) y = -(1.0f - timer / kSlideFrames) * kPlateHeight;
  const float line_y = y + kLineTop;
  DrawSystemOfflinePlate(kPlateX, y, kIndicatorDepth);
  if (indicator_phase == 2) {
    const float width = (1.0f - timer / kTraceFrames) * kLineWidth;
    DrawSystemOfflineIconSlice(kLineX, line_y, kIndicatorDepth, 0, width);
    // Moves the mark along with the growing line. At timer 40, ten frames in, the width is 6.4 and
    // the point 6, where the height is 7. The clamp keeps the index inside the 32 entries.
    const int point =
        std::clamp(static_cast<int>(static_cast<float>(kTraceFrames - indicator_timer) * 0.64f), 0, 31);
    DrawSystemOfflineMark(kLineX + static_cast<float>(point),
                          line_y + static_cast<float>(kTraceHeights[point]), kIndicatorDepth, 1.0f);
  } else if (indicator_phase >= 3) {
    // From phase 3 the line is drawn as two pieces, split at 17 of its 32 pixels and placed
    // separately; phase 4 adds the cut.
    DrawSystemOfflineIconSlice(499, line_y, kIndicatorDepth, 0, 17);
    DrawSystemOfflineIconSlice(523, line_y, kIndicatorDepth, 17, 32);
    if (indicator_phase >= 4) DrawSystemOfflineIconCut(511, line_y, kIndicatorDepth);
  }
  // Counted only on frames that are drawn, so the animation pauses while the state is not idle.
  if (indicator_timer > 0) --indicator_timer;
}

}  // namespace kwal

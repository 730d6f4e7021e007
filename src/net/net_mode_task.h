#pragma once
// The network job manager that every online screen shares. A screen creates
// it among its children (which starts a server check at once), asks it to run
// a job (one event-server request of a kind, with one argument), watches its
// state once a frame, and reads the result code, the message or the parsed
// records when the job has finished. While idle it can draw the offline
// indicator: a plate in the top-right corner whose pulse line is traced and
// then breaks apart.
//
// The job states and kinds are those of modes/net/net_jobs.h, through
// which the screens below this library reach the manager. The last one
// created is the current one, and when it ends the one before it that still
// lives is current again; the static operations act on it and answer
// neutrally when there is none. Main thread only.

#include <cstdint>
#include <string>

#include "engine/task_system.h"
#include "modes/net/net_jobs.h"
#include "net/event_server_replies.h"

namespace kwal {

// The indicator's phases: 1 slide in, 2 trace, 3 hold, 4 broken, 5 slide
// out, 6 over.
inline constexpr std::int32_t kIndicatorOver = 6;

class NetModeTask : public virtual SystemTask2 {
 public:
  NetModeTask();
  ~NetModeTask() override;

  void Exec();

  // The current job manager's operations.
  static void StartRequest(std::int32_t kind, std::int32_t argument);
  static std::int32_t GetState();
  static std::int32_t GetResultCode();
  // The finished job's message (CP932, its glyphs cached in font 0); null
  // when there is none.
  static const char* GetReply();
  static void SetPanel(std::int32_t shown);

  std::int32_t state = kNetJobStartRequested;
  std::int32_t kind = kNetJobServerCheck;
  std::int32_t request_id = -1;
  std::int32_t result_code = -1;
  std::int32_t indicator_shown = 0;
  std::int32_t indicator_phase = 1;
  std::int32_t indicator_timer = 0;
  std::int32_t argument = 0;

 private:
  void StartJob();
  void FinishJob();
  void SetReply(const char* text, bool register_glyphs);
  void ReleaseReply();
  void RestartIndicator();
  void DrawOfflinePanel();

  bool has_reply_ = false;
  std::string reply_;
};

// `CreateNetModeTask`: a new job manager as a child of the running task, made
// current. Offline it stays idle with the indicator on.
NetModeTask* CreateNetModeTask();
NetModeTask* GetNetModeTask();

// True when online work is off: the "/offline" switch, or an event-server
// client that did not start.
bool IsNetworkOffline();

// The records the jobs fill, shared by every screen.
DeviationTable& GetNetReplyBuffer();
RankBoundaries& GetNetRankBoundaries();
CloneSummaryList& GetNetCloneList();

}  // namespace kwal

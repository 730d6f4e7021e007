#include "net/front_end_network_jobs.h"

#include "app/scenes/game_globals.h"
#include "frontend/network_jobs.h"
#include "net/net_mode_task.h"

namespace kwal {

void InstallFrontEndNetworkJobs() {
  NetworkJobCalls calls;
  calls.create_manager = [] { static_cast<void>(CreateNetModeTask()); };
  calls.start = &NetModeTask::StartRequest;
  calls.state = &NetModeTask::GetState;
  calls.result_code = &NetModeTask::GetResultCode;
  calls.reply = &NetModeTask::GetReply;
  calls.set_panel = &NetModeTask::SetPanel;
  calls.is_offline = &IsNetworkOffline;
  // The client stays up; everything that asks IsNetworkOffline skips it.
  calls.go_offline = [] { g_event_server_offline = true; };
  SetNetworkJobCalls(calls);
}

}  // namespace kwal

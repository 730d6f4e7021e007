/*
 * Fills three tables of function pointers, for the job manager, the player upload and the
 * deviation download, and registers each through its setter, so that the screens can use the
 * network without including its headers.
 */
#include "net/front_end_network_jobs.h"

#include "app/scenes/game_globals.h"
#include "frontend/network_jobs.h"
#include "net/clone_data_net_window.h"
#include "net/event_server_client.h"
#include "net/event_server_replies.h"
#include "net/event_server_requests.h"
#include "net/net_mode_task.h"
#include "profile/status/player_upload_calls.h"
#include "profile/status/typing_point_net_calls.h"

namespace kwal {

void InstallFrontEndNetworkJobs() {
  NetworkJobCalls calls;
  // The new task is not returned, because the other calls reach it through NetModeTask's static
  // functions, which act on the current manager.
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

  PlayerUploadCalls uploads;
  uploads.start = [](int slot, bool update) {
    // While offline no request is built; -1 equals kNoRequest, so both refusals look alike to the
    // caller.
    return IsNetworkOffline() ? std::int32_t{-1} : RequestPlayerUpload(slot, update);
  };
  // Uploads bypass the job manager and poll the client by request id, so the screen also gets the
  // call that erases a result.
  uploads.pending = &NetIsRequestPending;
  uploads.status = &NetGetResultState;
  uploads.error = &NetGetResultError;
  uploads.erase = &NetEraseResult;
  SetPlayerUploadCalls(uploads);

  TypingPointNetCalls deviations;
  deviations.start = [] { return IsNetworkOffline() ? std::int32_t{-1} : RequestDeviationDownload(); };
  // The explicit return type makes the lambda convert the window task to the base pointer that the
  // table expects.
  deviations.open_window = [](std::int32_t id) -> PersonalCloneModeTask* {
    return SpawnTask<CloneDataNetWindowTask>(id);
  };
  deviations.state = &NetGetResultState;
  deviations.error = &NetGetResultError;
  deviations.parse = &ParseDeviationReply;
  SetTypingPointNetCalls(deviations);
}

}  // namespace kwal

/*
 * Registers the network's jobs and menus with the layers that use them, through three installers
 * that do not depend on each other. Installing creates no task: each is made when the registered
 * function is called.
 */
#include "game/wiring/net_wiring.h"

#include "engine/task_system.h"
#include "modes/net/net_jobs.h"
#include "net/clone/clone_data_main.h"
#include "net/net_mode_task.h"
#include "net/netevent/netevent_mode_task.h"
#include "profile/info/clone_data_entry.h"
#include "stage/event/spawn_table.h"

namespace kwal {

void InstallNetJobManager() {
  NetJobServices services;
  services.create = [] { CreateNetModeTask(); };
  services.has_manager = [] { return GetNetModeTask() != nullptr; };
  services.start = &NetModeTask::StartRequest;
  services.state = &NetModeTask::GetState;
  services.result_code = &NetModeTask::GetResultCode;
  services.reply = &NetModeTask::GetReply;
  services.set_panel = &NetModeTask::SetPanel;
  services.offline = &IsNetworkOffline;
  // Without the written return type the lambda would return by value instead of handing out the
  // reply buffer itself.
  services.deviations = []() -> const DeviationTable& { return GetNetReplyBuffer(); };
  SetNetJobServices(services);
}

void InstallNetworkEventMode() { SetSpawner(kSpawnKindNeteventMode, &CreateNeteventModeTask); }

void InstallCloneDataMenu() {
  // The declared return type converts the new task's pointer to the type the hub expects.
  SetCloneDataMenuMaker([]() -> PersonalCloneModeTask* { return SpawnTask<CloneDataMainTask>(); });
}

}  // namespace kwal

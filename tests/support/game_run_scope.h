#pragma once
// What a run of the whole program in this process (KwalMain) leaves behind,
// put back when the test that made the run ends: the game record and the
// folder it saves into, the archive kit with the data folder it was made
// for, how archive reads, web pages and event-server replies settle, the frame pacer's settings,
// the data folder and the game variables (a drill's presentation key left by
// a run would pop the next test's word ranks as a drill's). The tests after it start as a new process would.
//
// Header only: the suites that do not link the application never see it.

#include <filesystem>

#include "app/loading/archive_files.h"
#include "engine/frame_pacer.h"
#include "gamestate/game_vars.h"
#include "net/event_server_client.h"
#include "net/web/web_page_panel.h"
#include "platform/adx_kit_calls.h"
#include "platform/game_path.h"
#include "support/game_record_scope.h"

namespace kwal::testing {

class GameRunScope {
 public:
  GameRunScope()
      : pacer_(GetFramePacer()),
        reads_settle_(platform::ArchiveReadsSettleWhenPolled()),
        pages_settle_(WebPagesSettleWhenPolled()),
        replies_settle_(EventServerRepliesSettleWhenPolled()),
        data_folder_(platform::GetDataFolder()) {}
  ~GameRunScope() {
    // The run leaves its archive kit for a next run in the same process; a
    // test after it must make its own, over its own data folder.
    platform::ADXT_Finish();
    platform::ADXPC_SetDsound(nullptr);
    ResetArchiveGlobals();
    ClearArchiveReadError();
    platform::SetArchiveReadsSettleWhenPolled(reads_settle_);
    SetWebPagesSettleWhenPolled(pages_settle_);
    SetEventServerRepliesSettleWhenPolled(replies_settle_);
    GetFramePacer() = pacer_;
    platform::SetDataFolder(data_folder_);
    ClearGameVars();
  }
  GameRunScope(const GameRunScope&) = delete;
  GameRunScope& operator=(const GameRunScope&) = delete;

 private:
  GameRecordScope record_;
  FramePacer pacer_;
  bool reads_settle_;
  bool pages_settle_;
  bool replies_settle_;
  std::filesystem::path data_folder_;
};

}  // namespace kwal::testing

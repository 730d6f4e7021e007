#include "modes/story/story_ctrl_task.h"

#include "app/scenes/game_globals.h"
#include "engine/load_requests.h"
#include "engine/task_state.h"
#include "gamestate/items.h"
#include "gamestate/typing_stats.h"
#include "render2d/result_sheet.h"
#include "stage/event/event_script_state.h"

namespace kwal {
namespace {

constexpr std::int32_t kModeModelBank = 117;

void RequestRows(std::initializer_list<int> rows) {
  for (int row : rows) RequestResultTexture(row);
}

void RequestRange(int first, int last) {
  for (int row = first; row <= last; ++row) RequestResultTexture(row);
}

}  // namespace

void QueueStoryResultArtwork(int chapter, int route) {
  const int r = route == 1 ? 1 : 0;
  RequestRows({22, 24});  // best and recent score captions
  switch (chapter) {
    case 0:
      RequestRows({151, 232});
      break;
    case 1:
      RequestRows({152, 153, 233, 234});
      break;
    case 2:
      RequestRows({154 + r, 235 + r});
      break;
    case 3:
      RequestRows({156 + r, 237 + r});
      break;
    case 4:
      RequestRows({158 + r, 239 + r});
      break;
    case 5:
      RequestRows({160, 241});
      RequestRange(250, 255);  // story rank letters
      RequestRows({256, 257, 259});
      RequestRange(260, 265);  // total rank letters
      break;
    default:
      break;
  }
  RequestRows({190, 191, 193, 209, 211});
  RequestRange(212, 225);
  RequestRange(227, 231);
  RequestRows({242, 243, 298});
  RequestRange(301, 303);
}

StoryCtrlTask::StoryCtrlTask() : chapter_start_frames(PlayTimeFrames[0]) {
  RequestMdlBankLoad(kModeModelBank);
  AddState(this, &StoryCtrlTask::Exec, 0, "&StoryCtrlTask::Exec", this);
  // The route this chapter is played on is the one the last floor selection
  // chose; a route selection within the chapter may still change it.
  StagePosition& position = GetStagePosition();
  position.played_route = position.last_route;
  QueueStoryResultArtwork(position.chapter_counter, position.played_route);
  // The sides play on from the chapter before, but each chapter is a round
  // of its own: its result, its awards and the summary's sums read only
  // this chapter's typing. The items go on with the sides; with the dustbin
  // on the back, some of those used come back.
  for (int side = 0; side < 2; ++side) StartSideFollowingRound(side);
  RefillUsedItems();
}

void CreateStoryCtrlTask(std::span<const std::uint8_t>) { SpawnTask<StoryCtrlTask>(); }

}  // namespace kwal

#include "stage/play/stage_clone_opponent.h"

#include "stage/player/player_services.h"
#include "stage/player/player_task.h"
#include "stage/side_record.h"
#include "typing/kwal_clone_task.h"

namespace kwal {
namespace {

constexpr int kCloneSide = 1;

}  // namespace

void CreateStageCloneOpponent(SYSTEM_TASK* list) {
  const KwalCloneTask* clone = CreateKwalCloneTask(list);
  if (clone == nullptr || clone->Disabled()) return;
  // The clone's side starts with the lives of the option, like a player who
  // joins, unless it is starting already or still plays from the stage
  // before: starting it again would clear its score and count it in play
  // twice.
  PlayerSideRecord& side = GetSideRecord(kCloneSide);
  if (side.state == kPlayerStart || side.state == kPlayerResume || side.state == kPlayerPlaying) return;
  side.lives = StartingLives();
  side.state = kPlayerStart;
}

}  // namespace kwal

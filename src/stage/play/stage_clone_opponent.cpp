#include "stage/play/stage_clone_opponent.h"

#include "stage/player/player_services.h"
#include "stage/side_record.h"
#include "typing/kwal_clone_task.h"

namespace kwal {
namespace {

constexpr int kCloneSide = 1;
// Side states: the first start-up row, and the one that follows it.
constexpr std::int32_t kStartState = 0;
constexpr std::int32_t kSecondStartState = 2;

}  // namespace

void CreateStageCloneOpponent(SYSTEM_TASK* list) {
  const KwalCloneTask* clone = CreateKwalCloneTask(list);
  if (clone == nullptr || clone->Disabled()) return;
  // The clone's side starts with the lives of the option, like a player who
  // joins, unless it is starting already.
  PlayerSideRecord& side = GetSideRecord(kCloneSide);
  if (side.state == kStartState || side.state == kSecondStartState) return;
  side.lives = StartingLives();
  side.state = kStartState;
}

}  // namespace kwal

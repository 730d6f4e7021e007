/*
 * Holds the single fight state that the boss's helpers read and write by reference; a reset
 * assigns into it, so references already taken stay valid.
 */
#include "boss/boss2/boss2_fight_state.h"

#include <algorithm>

#include "boss/boss2/boss2_rules.h"
#include "stage/stage_play_globals.h"

#include "typing/colli_obj_task.h"
#include "typing/typing_judge.h"

namespace kwal {
namespace {
Boss2FightState g_state;
}  // namespace

Boss2FightState& GetBoss2FightState() { return g_state; }

int Boss2StageSpeedRank() {
  return std::clamp(static_cast<int>(GetStagePlayGlobals().play_level & 0xFF), 0, kBoss2SpeedRankCount - 1);
}

void ResetBoss2FightState() { g_state = Boss2FightState{}; }

const char* Boss2WordKeys(const ColliObjTask& target) {
  // Static so the returned pointer outlives the call; the next call overwrites it.
  static JudgeDisplay display;
  const TypingJudge* judge = target.judges.For(0);
  if (judge == nullptr) return "";
  display = GetJudgeDisplay(*judge);
  return display.keys.data();
}

}  // namespace kwal

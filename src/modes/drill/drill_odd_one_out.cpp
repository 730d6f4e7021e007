/*
 * Plays the rounds of the drill in which one target looks different from its twins.
 * DrillNewOddRound lays out the slots, each enemy spawn record then takes the next one, and the
 * last of them starts the gauge and makes the round active. From there either a typed word or the
 * gauge running out settles the round: a pass lays out the next, a failure ends the drill. The
 * round lives in the controller's `odd_round`, whose `active` flag keeps it from being judged
 * before its targets have their slots.
 */
#include "modes/drill/drill_odd_one_out.h"

#include <cstring>

#include "app/scenes/game_globals.h"
#include "enemy/enemy_ctrl_master.h"
#include "enemy/enemy_task.h"
#include "engine/random.h"
#include "modes/drill/drill_mode_task.h"
#include "modes/mode_carry_record.h"
#include "modes/drill/drill_tables.h"
#include "platform/log.h"
#include "stage/enemy_counts.h"
#include "typing/colli_obj_task.h"
#include "typing/word_box_commands.h"

namespace kwal {
namespace {

constexpr int kSpawnKindEnemy = 7;
constexpr std::size_t kLookOffset = 20;  // the parameter block's first word
constexpr std::uint8_t kOddTargetMark = 1;
constexpr std::uint8_t kTwinTargetMark = 2;

std::int32_t Fps() { return FrameRate > 0 ? FrameRate : 60; }

void EndOnFailure(DrillModeTask& mode) {
  mode.odd_round.active = false;
  mode.DecideEnd();
}

}  // namespace

bool DrillHasTwin(const EnemyTask& typed) {
  // Through the word boxes' owners, not the enemy control's list: that one
  // is rebuilt every frame and may be empty while the keys are judged.
  const int count = GetWordBoxCount();
  for (int n = 0; n < count; ++n) {
    const SingleWordBoxClass* box = GetWordBoxAt(n);
    const auto* enemy = box != nullptr ? dynamic_cast<const EnemyTask*>(box->owner) : nullptr;
    // The typed target would match itself, and one already dead is no longer a twin; boxes not
    // owned by an enemy fall out through the failed cast.
    if (enemy == nullptr || enemy == &typed || enemy->IsDead()) continue;
    if (enemy->model_set_index == typed.model_set_index && enemy->spawned_look == typed.spawned_look) return true;
  }
  return false;
}

void DrillNewOddRound(DrillModeTask& mode, std::int32_t (*draw)()) {
  DrillOddRound& round = mode.odd_round;
  const DrillOddRoundRow row = DrillOddRoundAt(DrillRound());
  const DrillLooks looks = DrillLooksOf(row.sub_type);
  round = DrillOddRound{};
  round.targets = row.targets;
  if (looks.count < 2) return;
  const int common = draw() % looks.count;
  for (int i = 0; i < row.targets; ++i) round.slots[i] = DrillOddSlot{row.sub_type, looks.values[common], false};
  // The odd look is any other one than the common look.
  const int odd_slot = draw() % row.targets;
  // The step past the common look is 1 to count - 1, so it never comes round to it again: with 4
  // looks and common 2, a remainder of 0 gives 3 and one of 2 gives 1.
  const int odd = (common + 1 + draw() % (looks.count - 1)) % looks.count;
  round.slots[odd_slot].look = looks.values[odd];
  round.slots[odd_slot].odd = true;
  ++mode.counters.total;
  platform::LogInfo("drill mode: odd one out, round %d: %d targets of sub-type %d, look %d, odd look %d at %d",
                    mode.counters.total, row.targets, row.sub_type, looks.values[common], looks.values[odd],
                    odd_slot);
}

void DrillOddFillRecord(DrillModeTask& mode, std::uint8_t* record) {
  DrillOddRound& round = mode.odd_round;
  // Other spawn kinds, and enemies beyond the round's targets, pass through unchanged.
  if (record[0] != kSpawnKindEnemy || round.next_slot >= round.targets) return;
  const DrillOddSlot& slot = round.slots[round.next_slot++];
  record[1] = static_cast<std::uint8_t>(slot.sub_type);
  const std::int16_t look = static_cast<std::int16_t>(slot.look);
  std::memcpy(record + kLookOffset, &look, sizeof look);
  // The target built from this record takes the mark: 1 the odd one, 2 a
  // twin, which the clone opponent never picks.
  SetTargetCreationMark(slot.odd ? kOddTargetMark : kTwinTargetMark);
  platform::LogDebug("drill mode: odd one out, target %d of %d marked %d", round.next_slot, round.targets,
                     slot.odd ? kOddTargetMark : kTwinTargetMark);
  if (round.next_slot == round.targets) {
    mode.gauge.Start(DrillOddRoundFrames(DrillRound(), Fps()));
    round.active = true;
  }
}

void DrillOddWordTyped(DrillModeTask& mode, int side, const EnemyTask* typed) {
  DrillOddRound& round = mode.odd_round;
  if (typed == nullptr || !round.active) return;
  mode.gauge.Stop();
  round.active = false;
  if (!DrillHasTwin(*typed)) {
    ++mode.counters.successes[side];
    // Raised before the next round is laid out, since that reads the round number to pick its row.
    // The twin check above has to come before the enemies are killed, as it looks only at live
    // ones.
    ++DrillRound();
    platform::LogInfo("drill mode: odd one out, round %d: the odd one found", mode.counters.total);
    DrillNewOddRound(mode, &StdRand);
    KillAllEnemies();
    return;
  }
  // A twin typed: its word was right, its look was not.
  ++mode.counters.failures[side];
  mode.counters.placing[side] = 2;
  mode.counters.placing[1 - side] = 1;
  mode.tally.Penalise(side, 1);
  platform::LogInfo("drill mode: odd one out, round %d: a twin typed", mode.counters.total);
  EndOnFailure(mode);
}

void StepDrillOddRound(DrillModeTask& mode) {
  DrillOddRound& round = mode.odd_round;
  if (!round.active) return;
  mode.gauge.Step();
  mode.gauge.SetOffset(400, 0);
  mode.gauge.Draw();
  // The time is out only when the gauge has stopped with no frames left, and that counts only
  // while enemies are active.
  if (GetActiveEnemyCount() <= 0 || mode.gauge.active != 0 || mode.gauge.frames_left > 0) return;
  if (round.cleared != 0) {
    ++mode.counters.successes[0];
    ++mode.counters.successes[1];
    DrillNewOddRound(mode, &StdRand);
    return;
  }
  // Nobody settled the round in time, so both sides take the failure.
  ++mode.counters.failures[0];
  ++mode.counters.failures[1];
  DrillPlaceSides(22, mode.counters.successes, mode.counters.failures, mode.counters.placing);
  platform::LogInfo("drill mode: odd one out, round %d: the time ran out", mode.counters.total);
  EndOnFailure(mode);
}

}  // namespace kwal

// STAND-IN: see enemy_kind_standins.h.
#include "enemy/kinds/enemy_kind_standins.h"

#include "enemy/kinds/death_variants.h"
#include "engine/standin_trace.h"
#include "engine/task_state.h"
#include "engine/task_system.h"
#include "platform/log.h"

namespace kwal {
namespace {

// A kind that is its base class under the kind's state name.
template <class Base>
class StandInKind : public Base {
 public:
  // The base constructor runs first, so this state is added after whatever the base sets up. The
  // control function is still EneHuman's; only the state name tells the kinds apart.
  StandInKind(std::span<const std::uint8_t> record, const char* state_name) : Base(record) {
    AddState(this, &EneHuman::Ctrl, kHumanCtrlPriority, state_name, this);
  }
};

// The two kinds whose corpse may go with the lying death.
template <class Base>
class StandInLyingKind : public StandInKind<Base> {
 public:
  using StandInKind<Base>::StandInKind;
  // Replaces the base's own StartDead without calling it: the lying death is started first, then
  // the enemy is switched to the DeadMotion state.
  void StartDead() override {
    StartLyingDeath(*this);
    SetState(this, &EneHuman::DeadMotion, this);
  }
};

}  // namespace

// Only the row's death style decides which base class is spawned, so kinds that share a style
// differ here just in state name.
EneHuman* CreateStandInEnemyKind(const EnemyKindRow& row, std::span<const std::uint8_t> record) {
  NoteStandInCall(row.class_name);
  platform::LogDebug("stand-in: %s runs as %s", row.class_name, row.base_name);
  switch (row.death) {
    case EnemyDeathStyle::kSplashLying:
      return SpawnTask<StandInLyingKind<Enemy_DeadSplash>>(record, row.state_name);
    case EnemyDeathStyle::kTextureDecayLying:
      return SpawnTask<StandInLyingKind<Enemy_DeadTexChg>>(record, row.state_name);
    case EnemyDeathStyle::kEbitanSplash:
    // Both Ebitan styles get the same class, so the fall is not told apart here.
    case EnemyDeathStyle::kFallThenEbitan:
      return SpawnTask<StandInKind<Enemy_DeadEbitan>>(record, row.state_name);
    case EnemyDeathStyle::kTextureDecay:
      return SpawnTask<StandInKind<Enemy_DeadTexChg>>(record, row.state_name);
    case EnemyDeathStyle::kFallThenDecay:
      return SpawnTask<StandInKind<Enemy_zs_DeadCtrl>>(record, row.state_name);
    case EnemyDeathStyle::kSplash:
    case EnemyDeathStyle::kSplashAfterLanding:
      return SpawnTask<StandInKind<Enemy_DeadSplash>>(record, row.state_name);
    // The plain style, like a value with no case, ends in the bare EneHuman below.
    case EnemyDeathStyle::kPlain:
      break;
  }
  return SpawnTask<StandInKind<EneHuman>>(record, row.state_name);
}

}  // namespace kwal

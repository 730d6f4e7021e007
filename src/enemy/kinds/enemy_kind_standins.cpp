// STAND-IN: see enemy_kind_standins.h.
#include "enemy/kinds/enemy_kind_standins.h"

#include "enemy/kinds/death_variants.h"
#include "engine/standin_trace.h"
#include "engine/task_state.h"
#include "engine/task_system.h"
#include "platform/log.h"

namespace kwal {
namespace {

constexpr std::int32_t kKindCtrlPriority = 0x50001;

// A kind that is its base class under the kind's state name.
template <class Base>
class StandInKind : public Base {
 public:
  StandInKind(std::span<const std::uint8_t> record, const char* state_name) : Base(record) {
    AddState(this, &EneHuman::Ctrl, kKindCtrlPriority, state_name, this);
  }
};

// The two kinds whose corpse may go with the lying death.
template <class Base>
class StandInLyingKind : public StandInKind<Base> {
 public:
  using StandInKind<Base>::StandInKind;
  void StartDead() override {
    StartLyingDeath(*this);
    SetState(this, &EneHuman::DeadMotion, this);
  }
};

template <class Kind>
EneHuman* Make(std::span<const std::uint8_t> record, const char* state_name) {
  return SpawnTask<Kind>(record, state_name);
}

}  // namespace

EneHuman* CreateStandInEnemyKind(const EnemyKindRow& row, std::span<const std::uint8_t> record) {
  NoteStandInCall(row.class_name);
  platform::LogDebug("stand-in: %s runs as %s", row.class_name, row.base_name);
  switch (row.death) {
    case EnemyDeathStyle::kSplashLying:
      return Make<StandInLyingKind<Enemy_DeadSplash>>(record, row.state_name);
    case EnemyDeathStyle::kTextureDecayLying:
      return Make<StandInLyingKind<Enemy_DeadTexChg>>(record, row.state_name);
    case EnemyDeathStyle::kEbitanSplash:
    case EnemyDeathStyle::kFallThenEbitan:
      return Make<StandInKind<Enemy_DeadEbitan>>(record, row.state_name);
    case EnemyDeathStyle::kTextureDecay:
      return Make<StandInKind<Enemy_DeadTexChg>>(record, row.state_name);
    case EnemyDeathStyle::kFallThenDecay:
      return Make<StandInKind<Enemy_zs_DeadCtrl>>(record, row.state_name);
    case EnemyDeathStyle::kSplash:
    case EnemyDeathStyle::kSplashAfterLanding:
      return Make<StandInKind<Enemy_DeadSplash>>(record, row.state_name);
    case EnemyDeathStyle::kPlain:
      break;
  }
  return Make<StandInKind<EneHuman>>(record, row.state_name);
}

}  // namespace kwal

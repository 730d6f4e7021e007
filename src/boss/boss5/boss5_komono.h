#pragma once
// The fifth boss's companions: one task class whose kind byte chooses what
// it is (the rotor body that rides with the boss, homing word shots, the
// word-quiz mode's table minions), a 16-slot table of the minions the event
// script spawns, and the short-lived model-frame effects.

#include <array>
#include <cstdint>
#include <span>

#include "app/objects/system_task_level_check.h"
#include "engine/math_types.h"
#include "typing/colli_obj_task.h"

namespace kwal {

// The kinds.
inline constexpr int kKomonoRotor = 0;
inline constexpr int kKomonoBeam = 50;
inline constexpr int kKomonoShot = 60;
inline constexpr int kKomonoZoom = 61;
inline constexpr int kKomonoBarrage = 62;
inline constexpr int kKomonoFirstStreak = 63;
inline constexpr int kKomonoLastStreak = 66;
inline constexpr int kKomonoTable = 80;

// The effect kinds.
inline constexpr int kEffectExplosion = 11;
inline constexpr int kEffectDebris = 13;
inline constexpr int kEffectColumn = 14;
inline constexpr int kEffectBlast = 16;

// Own flag bits.
inline constexpr std::uint32_t kKomonoCounted = 0x01;
inline constexpr std::uint32_t kKomonoStruck = 0x08;
inline constexpr std::uint32_t kKomonoDying = 0x10;

inline constexpr int kKomonoSlotCount = 16;
inline constexpr int kKomonoTrailCount = 5;
inline constexpr int kKomonoRibbonPoints = 15;
inline constexpr std::uint32_t kKomonoBurst = 0x40;
inline constexpr std::uint32_t kKomonoHoldsBack = 0x20;

class Boss5KomonoTask : public ColliObjTask, public virtual SystemTaskLevelCheck {
 public:
  Boss5KomonoTask(int kind, const Vec3& at);
  ~Boss5KomonoTask() override;

  void Ctrl();

  // `Boss5KomonoTask::LeaveCount`, `Boss5KomonoTask::StrikePlayers`: once each.
  void LeaveCount();
  void StrikePlayers();

  std::uint32_t own_flags = 0;
  std::uint8_t step = 0;
  std::uint8_t hit_points = 1;
  std::uint8_t kind = 0;
  Vec3 aim{};
  float timer = 0.0f;
  std::uint16_t model_first = 0;
  std::uint16_t model_last = 0;
  std::uint16_t model = 0;
  std::int32_t spin_angle = 0;
  std::int32_t spin_speed = 0;
  Vec3 flight_start{};
  Vec3 flight_pos{};
  std::int32_t ordinal = 0;
  std::int32_t weave_sign = 0;
  std::int32_t step_countdown = 0;
  float scale = 1.0f;  // kind 0: alpha
  float frames = 0.0f;
  float speed = 0.0f;
  std::array<Matrix4, kKomonoTrailCount> trail_poses{};
  std::array<float, kKomonoTrailCount> trail_timers{};
  // The ribbon of a streak: recorded points, each segment's model.
  std::array<Vec3, kKomonoRibbonPoints> ribbon{};
  std::array<std::uint16_t, kKomonoRibbonPoints> ribbon_models{};
  int ribbon_write = 1;
  int ribbon_counter = 0;
  float ribbon_width = 7.0f;
  std::int32_t glow_angle = 0;
  std::uint16_t burst_model = 0;
  std::int8_t slot = -1;
  float fall_speed = 0.0f;
  bool falling = false;

 private:
  void RotorStep();
  void ShotStep();
  void TableStep();
  void BeamStep();
  void BarrageStep();
  void ZoomStep();
  void StreakStep();
  void DrawRibbon(float length_divisor);
  void RecordRibbonPoint();
  void CreditSides();
  void End();
  void Explode();
  void Register(bool collide);
  bool Paused() const;
};

// The per-rank tables of the shots and the zoom minions: rank 0..16, then
// the stall row.
using RankRow = std::array<std::uint8_t, 18>;
inline constexpr RankRow kShotSpeed = {16, 16, 16, 16, 17, 17, 17, 17, 18,
                                       18, 18, 18, 19, 19, 19, 19, 20, 60};
inline constexpr RankRow kShotCountOne = {5, 5, 5, 6, 6, 6, 7, 7, 7, 7, 8, 8, 8, 8, 8, 9, 9, 9};
inline constexpr RankRow kShotCountTwo = {7, 7, 7, 7, 7, 8, 8, 8, 8, 8, 8, 9, 9, 9, 9, 9, 9, 9};
inline constexpr RankRow kZoomFlight = {120, 120, 120, 120, 110, 110, 110, 110, 100,
                                        100, 100, 100, 95,  95,  95,  95,  95,  45};
inline constexpr RankRow kZoomCountOne = {4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 12, 12, 12};
inline constexpr RankRow kZoomCountTwo = {7, 7, 7, 7, 8, 8, 8, 9, 9, 9, 10, 10, 10, 11, 11, 12, 12, 12};
// The row of the fight's rank, the stall row while the stall flag is up.
std::uint8_t RankValue(const RankRow& row);

// Where the boss's arena flight path is at a path time plus an offset
// (negative looks back along the path).
Vec3 EvalBoss5FlightPath(float time, float offset);

// The barrage minions' flight-time column by rank 0..16, then the stall row.
inline constexpr std::array<std::uint8_t, 18> kBarrageFlight = {30, 30, 30, 29, 29, 29, 28, 28, 28,
                                                                27, 27, 27, 26, 26, 26, 25, 25, 10};
inline constexpr int kBarrageCount = 24;

// `CreateBoss5Komono`: a companion of `kind` at `at` under the running task.
Boss5KomonoTask* CreateBoss5Komono(int kind, const Vec3& at);

// The minion table.
// `Boss5KomonoCreate` (spawn kind 25): a table minion at the record's
// position in the first free slot; nothing when all 16 are taken.
void Boss5KomonoCreate(std::span<const std::uint8_t> record);
void Boss5KomonoKillAll();
void Boss5KomonoKill(int slot);
Boss5KomonoTask* Boss5KomonoGetObject(int slot);
bool Boss5KomonoShowBox(int slot, bool on);
bool Boss5KomonoEnableBox(int slot, bool on);
int Boss5KomonoGetBoxId(int slot);
int Boss5KomonoCount();
// A mode that drives the table minions itself (the word quiz) claims the
// table: its minions then wait hidden until the mode shows them. Unclaimed,
// a table minion shows its own word box.
void SetBoss5KomonoTableClaimed(bool claimed);

// The model-frame effects.
class Boss5KomonoTask2 : public virtual SystemTaskLevelCheck {
 public:
  Boss5KomonoTask2(int kind, const Vec3& at);
  void Ctrl();

  std::uint8_t kind = 0;
  Vec3 position{};
  Vec3 second_point{};
  std::int32_t yaw = 0;
  std::int32_t pitch = 0;
  std::int32_t roll = 0;
  std::uint16_t frame = 0;
  std::uint16_t last_frame = 0;
  float scale = 1.0f;
};

// `CreateBoss5Effect`: an effect of kind 11, 13, 14 or 16 at `at`.
Boss5KomonoTask2* CreateBoss5Effect(int kind, const Vec3& at);
// `CreateBoss5KomonoTask2` (spawn kind 27): a blast (kind 16) at the
// record's position.
void CreateBoss5KomonoTask2(std::span<const std::uint8_t> record);
// The same blast at a point, for the modes that set one off themselves.
Boss5KomonoTask2* CreateBoss5Blast(const Vec3& at);

}  // namespace kwal

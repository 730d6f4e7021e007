#pragma once
// `BonusDispTask`: the short notice a side sees when it gains a life, time
// or points, or misses a rescue's bonus. Each notice is its own task.
// Notices that share a side's upper corner (lives, points, repeated points)
// queue in a ring of four per side and are shown one after another; the
// others show at once. Timers run at level 1 (they stand still while the
// game is held) and the drawing at level 4 (it goes on).

#include <array>
#include <cstdint>
#include <vector>

#include "app/objects/system_task_level_check.h"

namespace kwal {

enum BonusDispKind : std::int32_t {
  kBonusDispLives = 0,
  kBonusDispSeconds = 1,
  kBonusDispPoints = 2,
  kBonusDispRepeatedPoints = 3,
  kBonusDispRescueLife = 4,
  kBonusDispRescueSeconds = 5,
  kBonusDispNoBonus = 6,
};

inline constexpr int kBonusDispRingSize = 4;
// A notice that lost its lives to the cap turns into a notice of these points.
inline constexpr std::int32_t kBonusDispCapPoints = 300;

class BonusDispTask : public virtual SystemTaskLevelCheck {
 public:
  BonusDispTask(std::int32_t kind, std::int32_t value, std::int32_t side);
  ~BonusDispTask() override;

  void wait();
  void timer();
  void dispBonusLife();
  void dispBonusLifeRescue();
  void dispRescueCapPoints();
  void dispBonusTime();
  void dispBonusScore();
  void dispNoBonus();
  void dispFadeAnim();

  bool InRing() const { return slot >= 0; }
  // Whether the side's ring entry of this notice still holds it.
  bool HeldByRing() const;

  float x = 0.0f;
  float y = 0.0f;
  std::int32_t timer_frames = 0;
  std::int32_t kind = 0;
  std::int32_t side = 0;
  std::int32_t value = 0;
  std::int32_t slot = -1;
  float alpha = 0.0f;
  std::int32_t shown_count = 0;
};

struct BonusDispRingEntry {
  BonusDispTask* task = nullptr;  // not owned; null when free
  std::int32_t kind = -1;
};

struct BonusDispSide {
  // Kind-3 requests made while one kind-3 notice lives.
  std::int32_t repeat_counter = 0;
  std::array<BonusDispRingEntry, kBonusDispRingSize> ring{};
  std::int32_t next = 0;
  std::int32_t oldest = 0;
};

// Side 0 or 1 (any other number is taken as 0).
BonusDispSide& GetBonusDispSide(int side);
// Every ring entry free, indices and repeat counters 0: each stage's set-up.
void ResetBonusDisplays();

// `CreateBonusDisp`: a notice of `kind` for `side` placed after the current
// task. A kind-3 request while a kind-3 notice of the side lives only
// raises the count that notice shows. Without a task block the notice is
// lost (and a kind-3 request is not counted, so later ones still show).
void CreateBonusDisp(std::int32_t kind, std::int32_t value, std::int32_t side);

// One sprite of a notice as it is drawn this frame: a bank sprite anchored
// at the top left, or the side's player icon.
struct BonusDispSprite {
  std::int32_t sprite = 0;  // -1: the player icon of the notice's side
  float x = 0.0f;
  float y = 0.0f;
  float alpha = 1.0f;
  bool operator==(const BonusDispSprite&) const = default;
};
// What the main display state of the notice draws now, given the display
// language code.
std::vector<BonusDispSprite> BonusDispLook(const BonusDispTask& notice, int language_code);
// What the 300-points phase of a capped rescue-life notice draws.
std::vector<BonusDispSprite> RescueCapPointsLook(const BonusDispTask& notice, int language_code);

}  // namespace kwal

#pragma once
// The pollen of the third boss's flower heads. A volley (`Boss3PollenTask`)
// is six typeable pollen thrown on ballistic arcs toward the player and
// re-aimed once when they start to fall; typing one decides the word theme
// of the boss's next attacks and the rest wither. A spray
// (`Boss3Pollen2Task`) is a burst of small pollen without words from the tip
// of a tongue, which can only be shot down. A pollen that reaches the player
// hurts that side and sticks to the screen for a third of a second.

#include <cstdint>

#include "app/objects/system_task_level_check.h"
#include "boss/boss3/boss3_task.h"

namespace kwal {

class Boss3UpperFaceTask;

inline constexpr std::int32_t kPollenModel = 3884;

// Stage bytes.
inline constexpr int kPollenFirstStage = 0;
inline constexpr int kPollenSecondStage = 1;
inline constexpr int kPollenSplat = 4;

// The screen places of a volley's word boxes by pollen index. The lowest two
// stand higher and nearer the middle, their bottoms above the players'
// panels (the box 84 high) and clear of the lives, the "1P" plate and the
// item keys in the bottom corners.
inline constexpr float kPollenBoxPlaces[6][2] = {{150, 150}, {110, 290}, {240, 363},
                                                 {480, 150}, {515, 290}, {400, 363}};

class Boss3PollenTask : public ColliObjTask, public virtual SystemTaskLevelCheck {
 public:
  Boss3PollenTask(Boss3UpperFaceTask& face, Boss3Task& boss, int index);
  ~Boss3PollenTask() override;

  void ctrl();
  void splat();
  void disp();
  void postctrl();

  Boss3Task* boss = nullptr;
  int index = 0;
  Vec3 flight{};
  Vec3 speed{};
  Vec3 accel{};
  Vec3 wobble{};
  Vec3 wobble_speed{};
  Vec3 wobble_accel{};
  Vec3 target_offset{};
  Vec3 first_target{};
  Vec3 player_point{};
  std::uint16_t stored_yaw = 0;
  std::int32_t flight_frames = 0;
  std::int32_t register_delay = 4;
  int stage = kPollenFirstStage;
  int side = 0;
  // The splat: the place on the screen it sticks to.
  Vec3 stuck{};
  std::int32_t stuck_angles[3] = {};
  std::int32_t splat_frames = 0;

 private:
  bool Withers() const;
  void EnterSplat();
};

class Boss3Pollen2Task : public ColliObjTask, public virtual SystemTaskLevelCheck {
 public:
  Boss3Pollen2Task(Boss3UpperFaceTask& face, Boss3Task& boss, int index);
  ~Boss3Pollen2Task() override;

  void ctrl();
  void splat();
  void disp();
  void postctrl();

  Boss3Task* boss = nullptr;
  int index = 0;
  Vec3 target{};
  Vec3 player_point{};
  std::int32_t frames_left = 0;
  std::int32_t register_delay = 2;
  int stage = kPollenFirstStage;
  int side = 0;
  Vec3 stuck{};
  std::int32_t splat_frames = 0;

 private:
  void EnterSplat();
};

// A spray's pollen count by the attack level 0..16 (held to the table).
int Boss3SprayCount(int attack_level, bool both_sides);
// The block of nine words a volley draws from by today's genre.
int Boss3VolleyWordBase(int today_genre);

void SpawnBoss3Pollen(Boss3UpperFaceTask& face);
void SpawnBoss3Pollen2(Boss3UpperFaceTask& face);

}  // namespace kwal

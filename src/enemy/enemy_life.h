#pragma once
// The per-body tables of the enemies (33 bodies, 0 to 32) and their life.

#include <cstdint>

namespace kwal {

inline constexpr int kEnemyBodyCount = 33;

struct EnemyBody {
  int base_life;
  float push_size;
  float body_radius;
  float radius_after_death;
  float collision_radius;
};

// The body's row; body ids outside 0 to 32 take a row of base life 200 and
// the common sizes.
EnemyBody GetEnemyBody(int body, int stage);

// `GetEnemyLife` from its parts: the body's base life (for the stage), the
// word speed kind (0 to 4), the dynamic difficulty step (0 to 16) and whether
// both sides play; never below 30. The tutorial scene gives every enemy 30;
// bodies 31 and 32 always have 1 elsewhere.
int EnemyLifeFor(int body, int stage, int word_speed_kind, int difficulty_step, bool both_sides,
                 bool tutorial);
// The same from the running game.
int GetEnemyLife(int body);
// The difficulty terms added to a life: pair 1 the word-speed and difficulty
// terms of GetEnemyLife, pair 2 the second pair of the behaviour commands;
// 0 for any other pair.
int LifeTerms(int pair);

}  // namespace kwal

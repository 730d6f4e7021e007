/*
 * Works out how much life an enemy starts with: a base from the per-body table plus one term for
 * word speed and one for dynamic difficulty. EnemyLifeFor is the calculation on passed values
 * alone, while GetEnemyLife collects those values from the running game and hands them over.
 * LifeTerms reads the same globals but returns the terms without a base. Speed and step are
 * clamped before they index the term tables, so a value out of range settles on the first or last
 * entry.
 */
#include "enemy/enemy_life.h"

#include <algorithm>

#include "app/scenes/scene_machine.h"
#include "gamestate/dynamic_difficulty.h"
#include "gamestate/stage_number.h"
#include "stage/side_record.h"
#include "stage/stage_play_globals.h"

namespace kwal {
namespace {

constexpr int kTutorialScene = 6;
constexpr int kMinimumLife = 30;
// The dynamic difficulty value moves in hundreds; its step is value / 100.
constexpr int kDifficultyPerStep = 100;

constexpr int kSpeedTerms[5] = {-140, -70, 0, 100, 200};
// The row is the difficulty step; column 0 is for one side playing, column 1 for two. Step 8 adds
// 0 or 160.
constexpr int kDifficultyTerms[17][2] = {
    {-230, -100}, {-190, -70}, {-150, -40}, {-120, -20}, {-90, 0},   {-60, 40},
    {-40, 80},    {-20, 120},  {0, 160},    {40, 200},   {80, 240},  {120, 280},
    {160, 320},   {200, 360},  {240, 400},  {290, 450},  {340, 500},
};

// Bodies 28 to 30 pass a collision radius of 20; the other rows keep the default 10.
EnemyBody Row(int life, float push, float radius, float after, float collision = 10.0f) {
  return {life, push, radius, after, collision};
}

}  // namespace

EnemyBody GetEnemyBody(int body, int stage) {
  switch (body) {
    case 0:
    case 5:
    case 15:
      return Row(360, 3.5f, 3.5f, 3.5f);
    case 24:
      return Row(360, 2.5f, 3.5f, 3.5f);
    case 1:
      return Row(340, 3.5f, 3.5f, 3.5f);
    case 2:
    case 13:
      return Row(300, 3.5f, 3.5f, 3.5f);
    case 3:
      return Row(400, 3.5f, 3.5f, 3.5f);
    case 4:
      return Row(380, 3.5f, 3.5f, 3.5f);
    case 6:
    case 7:
      return Row(340, 3.5f, 3.5f, 5.0f);
    case 8:
    case 12:
      return Row(320, 3.5f, 3.5f, 3.5f);
    case 9:
      return Row(410, 3.5f, 3.5f, 3.5f);
    case 10:
      return Row(stage == 4 ? 420 : 460, 3.5f, 3.5f, 3.5f);
    case 11:
      return Row(1500, 3.5f, 3.5f, 3.5f);
    case 14:
      return Row(420, 3.5f, 3.5f, 3.5f);
    case 16:
    case 17:
    case 18:
    case 19:
      return Row(200, 3.5f, 3.5f, 3.5f);
    case 20:
      return Row(540, 6.0f, 7.0f, 5.5f);
    case 21:
      return Row(560, 4.5f, 4.5f, 5.5f);
    case 22:
      return Row(stage == 4 ? 1000 : 1250, 4.5f, 4.5f, 5.5f);
    case 23:
      return Row(stage == 3 ? 360 : 230, 2.5f, 3.5f, 3.5f);
    case 25:
      return Row(stage == 5 ? 330 : 300, 2.5f, 3.5f, 3.5f);
    case 26:
      return Row(200, 2.5f, 3.5f, 3.5f);
    case 27:
      return Row(350, 2.5f, 3.5f, 3.5f);
    case 28:
      return Row(680, 4.5f, 4.5f, 6.0f, 20.0f);
    case 29:
      return Row(800, 4.5f, 4.5f, 6.0f, 20.0f);
    case 30:
      return Row(600, 4.0f, 5.0f, 6.0f, 20.0f);
    case 31:
    case 32:
      return Row(1, 3.5f, 3.5f, 3.5f);
    default:
      return Row(200, 3.5f, 3.5f, 3.5f);
  }
}

int EnemyLifeFor(int body, int stage, int word_speed_kind, int difficulty_step, bool both_sides,
                 bool tutorial) {
  if (tutorial) return kMinimumLife;
  // These bodies return before the sum because the floor of 30 at the end would raise their single
  // point of life.
  if (body == 31 || body == 32) return 1;
  const int speed = word_speed_kind < 0 ? 0 : (word_speed_kind > 4 ? 4 : word_speed_kind);
  const int step = difficulty_step < 0 ? 0 : (difficulty_step > 16 ? 16 : difficulty_step);
  // Body 0 (360) at speed 3 (+100) and step 10 with both sides (+240) gets 700. Body 26 (200) at
  // speed 0 (-140) and step 0 with one side (-230) comes to -170 and is raised to 30.
  const int life =
      GetEnemyBody(body, stage).base_life + kSpeedTerms[speed] + kDifficultyTerms[step][both_sides ? 1 : 0];
  return life < kMinimumLife ? kMinimumLife : life;
}

int GetEnemyLife(int body) {
  // The integer division drops the remainder, so a difficulty of 850 is step 8.
  return EnemyLifeFor(body, GetStageNumber(), GetStagePlayGlobals().word_speed_kind,
                      GetDynamicDifficulty() / kDifficultyPerStep, GetSideGlobals().playing_side_count == 2,
                      GetCurrentScene() == kTutorialScene);
}

int LifeTerms(int pair) {
  static constexpr int kSecondSpeedTerms[5] = {-120, -60, 0, 60, 120};
  static constexpr int kSecondDifficultyTerms[17] = {-300, -250, -200, -160, -120, -90, -60, -30, 0,
                                                     40,   80,   120,  160,  200,  250,  300, 360};
  const int speed = std::clamp(static_cast<int>(GetStagePlayGlobals().word_speed_kind), 0, 4);
  const int step = std::clamp(GetDynamicDifficulty() / kDifficultyPerStep, 0, 16);
  if (pair == 1) return kSpeedTerms[speed] + kDifficultyTerms[step][GetSideGlobals().playing_side_count == 2 ? 1 : 0];
  // The second pair has a single difficulty column, so the number of sides playing does not change
  // it.
  if (pair == 2) return kSecondSpeedTerms[speed] + kSecondDifficultyTerms[step];
  return 0;
}

}  // namespace kwal

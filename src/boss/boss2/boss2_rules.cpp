/*
 * Holds the fight's tables and arithmetic as functions that work only on their arguments, so the
 * tasks keep the state and ask here for decisions. Form numbers are wrapped and difficulty and
 * rank are clamped before they index a table. The phase methods and queue boxes use the results
 * for damage, timing, word colours, queue movement, the summon wave and the leap's arc.
 */
#include "boss/boss2/boss2_rules.h"

#include <algorithm>
#include <cmath>

namespace kwal {
namespace {

int Clamp(int value, int low, int high) { return std::clamp(value, low, high); }

// Forms may run past the last row and wrap. C++ gives a negative remainder for a negative form, so
// -1 is brought to 4 rather than indexing before the table.
int FormIndex(int form) {
  const int index = form % kBoss2FormCount;
  return index < 0 ? index + kBoss2FormCount : index;
}

const Boss2FormRow kForms[kBoss2FormCount] = {
    {4, 16, 758, 749, 768, 763, 743, 767}, {3, 22, 759, 751, 769, 764, 744, 768},
    {2, 27, 760, 753, 770, 765, 745, 769}, {1, 10, 761, 755, 771, 766, 746, 770},
    {0, 16, 758, 749, 767, 763, 743, 767},
};

const Boss2SpeedRow kSpeedRows[kBoss2SpeedRankCount] = {
    {{1.2f, 0.6f, 0.55f, 1.0f}, 127, 15},    {{1.2f, 0.62f, 0.57f, 1.02f}, 125, 16},
    {{1.25f, 0.63f, 0.58f, 1.05f}, 123, 17}, {{1.25f, 0.64f, 0.59f, 1.07f}, 121, 18},
    {{1.3f, 0.65f, 0.6f, 1.1f}, 119, 19},    {{1.3f, 0.66f, 0.61f, 1.12f}, 117, 19},
    {{1.35f, 0.67f, 0.62f, 1.15f}, 115, 20}, {{1.35f, 0.68f, 0.63f, 1.17f}, 113, 20},
    {{1.4f, 0.7f, 0.65f, 1.2f}, 111, 21},    {{1.42f, 0.71f, 0.66f, 1.21f}, 109, 22},
    {{1.45f, 0.72f, 0.67f, 1.22f}, 107, 22}, {{1.48f, 0.73f, 0.68f, 1.23f}, 105, 23},
    {{1.51f, 0.74f, 0.69f, 1.24f}, 103, 23}, {{1.53f, 0.75f, 0.7f, 1.25f}, 101, 24},
    {{1.55f, 0.76f, 0.71f, 1.26f}, 99, 24},  {{1.57f, 0.77f, 0.72f, 1.27f}, 97, 25},
    {{1.6f, 0.78f, 0.73f, 1.3f}, 95, 25},
};

}  // namespace

float Boss2LifeMax(int difficulty) {
  static const float kLives[] = {768.0f, 864.0f, 960.0f, 1056.0f, 1152.0f};
  return kLives[Clamp(difficulty, 0, 4)];
}

const Boss2FormRow& GetBoss2Form(int form) { return kForms[FormIndex(form)]; }

int Boss2StrikeDamage(int form) {
  static const int kDamage[] = {2, 3, 3, 5};
  // Wraps by four rather than by the form count: form 4 deals 2, like form 0. Adding 4 keeps a
  // negative form in range.
  return kDamage[((form % 4) + 4) % 4];
}

const Boss2SpeedRow& GetBoss2SpeedRow(int rank) {
  return kSpeedRows[Clamp(rank, 0, kBoss2SpeedRankCount - 1)];
}

// During the approach a word only wears down the guard, and life falls when the guard is gone. In
// any other phase a single word breaks the guard.
Boss2WordResult ApplyBoss2Word(Boss2GuardState& state, int phase, bool on_screen, bool backing_off,
                               bool stagger_pending) {
  Boss2WordResult result;
  bool drop_life = true;
  if (phase == kBoss2Approach) {
    state.guard -= kBoss2GuardPerWord;
    drop_life = state.guard <= 0.0f;
    result.queue_cleared = drop_life;
  }
  if (drop_life) {
    result.guard_broken = true;
    state.guard = 0.0f;
    // Life is set to a level fixed by the form, not reduced by an amount. With a maximum of 960
    // and a life level of 3 it becomes 192 * 3 - 14 = 562; level 0 gives -14, which counts as
    // defeat below.
    state.life = state.life_max / 5.0f * static_cast<float>(GetBoss2Form(state.form).life_level) - 14.0f;
  }
  if (state.life <= 0.0f) {
    state.life = 0.0f;
    result.defeated = true;
    return result;
  }
  // The exact comparison works because a broken guard is assigned 0 above. Defeat has already
  // returned, so a beaten boss never staggers.
  result.stagger = on_screen && !backing_off && !stagger_pending && state.guard == 0.0f;
  return result;
}

Boss2AfterStagger Boss2StaggerEnd(int form) {
  Boss2AfterStagger after;
  const int index = FormIndex(form);
  // The form is raised without wrapping, while the choice of a summon uses the wrapped index of
  // the form just finished.
  after.form = form + 1;
  after.summoning = index == 1 || index == 3;
  after.phase = after.summoning ? kBoss2Summon : kBoss2Approach;
  // A summon keeps the broken guard until it hands back to the approach.
  after.guard_refilled = !after.summoning;
  return after;
}

int Boss2PhaseAfterSummon(int form, bool drill_stage) {
  if (drill_stage) return kBoss2Summon;
  if (FormIndex(form) == 4) return kBoss2FallAndRise;
  return kBoss2Approach;
}

std::optional<int> Boss2WordGroupBase(int record_count, std::uint32_t random) {
  // A base that is a multiple of 4 below the count can leave b + 3 past the
  // end of a list whose length is no multiple of 4, and a list of under four
  // words holds no group at all; only whole groups are drawn.
  const int groups = record_count / 4;
  // With 11 records there are two whole groups, so the base is 0 or 4; a random value of 7 gives
  // 4, and the last three records are not drawn.
  if (groups <= 0) return std::nullopt;
  return static_cast<int>(random % static_cast<std::uint32_t>(groups)) * 4;
}

int Boss2ApproachColour(float distance) {
  if (distance <= 80.0f) return 80;
  if (distance <= 100.0f) return 64;
  if (distance <= 120.0f) return 48;
  if (distance <= 160.0f) return 32;
  return 16;
}

std::uint16_t TurnBoss2Toward(std::uint16_t current, std::uint16_t wanted, int max_step) {
  // The signed 16-bit cast gives the shorter way round: from 0xF000 to 0x1000 it is +0x2000, not a
  // turn back through most of the circle.
  const int difference = static_cast<std::int16_t>(static_cast<std::uint16_t>(wanted - current));
  const int step = std::clamp(difference, -max_step, max_step);
  const auto next = static_cast<std::uint16_t>(current + step);
  constexpr int kEighth = 0x2000;
  for (const int side : {0x4000, 0xC000}) {
    const int off = static_cast<std::int16_t>(static_cast<std::uint16_t>(next - side));
    // A step that would end less than an eighth of a turn from either side-on heading is refused,
    // and the current angle stays.
    if (off > -kEighth && off < kEighth) return current;
  }
  return next;
}

bool Boss2TrackBackward(int form) {
  const int index = FormIndex(form);
  return index == 1 || index == 2;
}

void StepBoss2Track(Boss2Track& track, float step, bool backward) {
  track.time += backward ? -step : step;
  if (track.time > kBoss2TrackLength) {
    // Any overshoot is dropped: the time restarts at exactly 0, or at the full length when running
    // backward.
    track.time = 0.0f;
    ++track.wraps;
  } else if (track.time < 0.0f) {
    track.time = kBoss2TrackLength;
    --track.wraps;
  }
}

int Boss2ShaftHeights(float camera_y, bool fourth_above, float heights[4]) {
  // For a camera at 250 the base is 200, giving 400, 200 and 0, with 600 in front when the fourth
  // is wanted. The caller's array needs room for four.
  const float base = static_cast<float>(static_cast<int>((camera_y + 100.0f) / 200.0f) * 200);
  int count = 0;
  if (fourth_above) heights[count++] = base + 400.0f;
  heights[count++] = base + 200.0f;
  heights[count++] = base;
  heights[count++] = base - 200.0f;
  return count;
}

Boss2WeakBoneChange Boss2WeakBoneFor(int form) {
  const int index = FormIndex(form);
  Boss2WeakBoneChange change;
  // 1 / 1.3 undoes the growth given to the previous form's slot. Index 0 has no previous form in
  // the cycle and sets no shrink.
  if (index > 0) change.shrink = {kForms[index - 1].weak_slot, 1.0f / 1.3f};
  change.grow = {kForms[index].weak_slot, index == 4 ? 1.5f : 1.3f};
  return change;
}

Boss2Launch Boss2LeapLaunch(const float from[3], const float to[3], int frames, float fps) {
  Boss2Launch launch;
  const float t = static_cast<float>(frames > 0 ? frames : 1);
  launch.gravity = 3.0f * 98.0665f / fps / fps;
  for (int axis = 0; axis < 3; ++axis) launch.velocity[axis] = (to[axis] - from[axis]) / t;
  // The extra upward speed makes up for the fall of g * t * t / 2 over the flight, so the height
  // also arrives on target. Frame counts of zero or less are treated as 1 above.
  launch.velocity[1] += launch.gravity * t / 2.0f;
  return launch;
}

int AdvanceBoss2Queue(int front, int completions) {
  // A cleared queue stays cleared whatever is typed; otherwise the front stops at the boss's own
  // box.
  if (front == kBoss2QueueCleared || completions <= 0) return front;
  return std::min(front + completions, kBoss2OwnBoxIndex);
}

bool Boss2QueueBoxStays(int front, int index) { return front != kBoss2QueueCleared && front <= index; }

bool Boss2QueueBoxTypeable(int front, int index) { return front == index; }

// The slots lie at 347, 432, 517 and 602, and indexes outside 0 to 3 take the nearest.
float Boss2QueueSlotY(int index) { return 347.0f + 85.0f * static_cast<float>(Clamp(index, 0, 3)); }

// Moves up the screen by 10 and stops on the target: from 355 toward 347 it gives 347, not 345.
float Boss2SlideToward(float y, float target) { return std::max(y - 10.0f, target); }

float Boss2OwnBoxTarget(int front) {
  // The own box climbs as the queue empties: front 1 gives 517, front 2 gives 432 and front 3
  // gives 347.
  if (front >= 1 && front <= 3) return Boss2QueueSlotY(3 - front);
  return Boss2QueueSlotY(3);
}

Boss2Wave Boss2SummonWave(bool drill_stage, bool drill_mode, int drill_total) {
  if (drill_stage && drill_mode) return {drill_total, drill_total, 0};
  if (drill_stage) return {6, 6, 0};
  return {8, 4, 0};
}

float Boss2MinionSpeed(bool drill_stage, bool drill_mode, float drill_throw_speed, int player_count) {
  float speed = 1.3f * 0.5f;
  if (drill_stage) speed = drill_mode ? drill_throw_speed : 1.6f;
  // Two players speed up every case: 0.65 becomes 0.91, and the drill stage's 1.6 becomes 2.24.
  return player_count == 2 ? speed * 1.4f : speed;
}

bool Boss2MinionCarriesWord(int left, int carriers, float random01) {
  if (left <= 0 || carriers <= 0) return false;
  // Once as many carriers as minions remain, each must carry. If the caller lowers both counts as
  // it releases, the wave gets its exact number: with 8 left and 4 carriers the chance is one
  // half, and after four without words the last four all carry.
  if (carriers >= left) return true;
  return random01 < static_cast<float>(carriers) / static_cast<float>(left);
}

std::optional<int> Boss2MinionHurtSide(int player_count, bool single_side, int selector, float projected_x) {
  if (player_count == 1 || (player_count == 2 && single_side)) {
    if (selector == 0 || selector == 1) return selector;
    return std::nullopt;
  }
  // With two active sides the screen half decides: left of centre hurts side 1, the centre and
  // right hurt side 0.
  if (player_count == 2) return projected_x < 0.0f ? 1 : 0;
  return std::nullopt;
}

int Boss2MinionColour(float height_above) {
  if (height_above > 200.0f) return 16;
  if (height_above > 150.0f) return 32;
  if (height_above > 100.0f) return 48;
  if (height_above > 75.0f) return 64;
  if (height_above > 50.0f) return 80;
  // At 50 or lower there is no colour step, and -1 reports that.
  return -1;
}

Boss2LevelBounds Boss2MinionWordLevels(int difficulty) {
  static const Boss2LevelBounds kBounds[] = {{20, 40}, {30, 50}, {40, 60}, {40, 60}, {50, 70}};
  return kBounds[Clamp(difficulty, 0, 4)];
}

const char* Boss2FinalWordFile(int difficulty) {
  static const char* const kFiles[] = {"boss_02_03_VE", "boss_02_03_E", "boss_02_03_N", "boss_02_03_H",
                                       "boss_02_03_VH"};
  return kFiles[Clamp(difficulty, 0, 4)];
}

}  // namespace kwal

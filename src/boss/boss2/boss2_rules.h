#pragma once
// The second boss's rules as plain functions of their inputs: its life and
// guard, what a word does to them in each form, where a stagger leads, the
// speed-rank table, the word group a queue takes from a list, the looping
// camera track, the weak bone of each form, and its minions' word and side
// rules. The tasks that run the fight read these.

#include <cstdint>
#include <optional>

namespace kwal {

// The phases.
inline constexpr int kBoss2Entrance = 0;
inline constexpr int kBoss2Strike = 1;
inline constexpr int kBoss2Defeat = 2;
inline constexpr int kBoss2Approach = 3;
inline constexpr int kBoss2Leap = 4;
inline constexpr int kBoss2FallAndRise = 5;
inline constexpr int kBoss2Summon = 6;
inline constexpr int kBoss2Cameo = 7;

inline constexpr float kBoss2GuardMax = 28.0f;
inline constexpr float kBoss2GuardPerWord = 7.0f;
inline constexpr int kBoss2FormCount = 5;
inline constexpr int kBoss2SpeedRankCount = 17;

// The life maximum at a difficulty (kept within 0 to 4).
float Boss2LifeMax(int difficulty);

// The tables by form index (form mod 5).
struct Boss2FormRow {
  int life_level;  // fifths of the maximum left once this form's guard breaks
  int weak_slot;   // the motion slot of the weak bone, the hit blood and the look point
  std::int32_t hit_motion;
  std::int32_t knock_back_motion;
  std::int32_t form_change_motion;
  std::int32_t approach_motion;
  std::int32_t strike_motion;
  std::int32_t recover_motion;
};
const Boss2FormRow& GetBoss2Form(int form);

// The player damage of a strike or a leap in a form: 2, 3, 3, 5 by form mod 4.
int Boss2StrikeDamage(int form);

struct Boss2SpeedRow {
  float strike_speed[4];  // playback speeds of the four strike motions
  int leap_frames;        // at 60 frames a second
  int leap_guard;
};
// The row of a speed rank (kept within 0 to 16).
const Boss2SpeedRow& GetBoss2SpeedRow(int rank);

// What one word on the boss does. During the approach the word lowers the
// guard; a guard that falls to 0 breaks: life drops to the form's level of
// fifths less 14, and the queue is cleared. Any word (also outside the
// approach) then ends the fight when life is gone, or staggers the boss into
// its next form when it is on screen with a broken guard.
struct Boss2GuardState {
  float life = 0.0f;
  float life_max = 0.0f;
  float guard = kBoss2GuardMax;
  int form = 0;
};
struct Boss2WordResult {
  bool guard_broken = false;
  bool queue_cleared = false;
  bool defeated = false;
  bool stagger = false;
};
// The caller ignores words while the boss staggers, is defeated or is in its
// hit cooldown. Outside the approach there is no guard to wear down: the word
// drops life straight to the form's level, which is how the final form's
// single word during the leap kills.
Boss2WordResult ApplyBoss2Word(Boss2GuardState& state, int phase, bool on_screen, bool backing_off,
                               bool stagger_pending);

// Where the stagger leads once it has held: the form goes up by one; after
// the second and fourth breaks (new form index 1 or 3 before the step, as the
// stagger counts) the boss summons, else it approaches again with a full guard.
struct Boss2AfterStagger {
  int phase = kBoss2Approach;
  int form = 0;
  bool summoning = false;
  bool guard_refilled = true;
};
Boss2AfterStagger Boss2StaggerEnd(int form);

// Where the summon leads when its minions are gone: in the drill stage back to
// a summon, in the final form to the first fall, else to the approach.
int Boss2PhaseAfterSummon(int form, bool drill_stage);

// The base b of a group of four words (b, b + 1, b + 2 for the queue and b + 3
// for the boss's own box) drawn from a list of `record_count` words with the
// draw `random` (any non-negative value). The base is a multiple of 4 with the
// whole group inside the list; none when the list holds fewer than four words.
std::optional<int> Boss2WordGroupBase(int record_count, std::uint32_t random);

// The colour mode of the active queue box while the boss closes in, by its
// distance to the camera: the nearer, the hotter.
int Boss2ApproachColour(float distance);

// The boss's first angle turning toward `wanted` (16-bit angles) by at most
// `max_step` the shorter way; an angle within 45 degrees of a quarter or three
// quarters of a turn is not taken, so the giant never stands side-on.
std::uint16_t TurnBoss2Toward(std::uint16_t current, std::uint16_t wanted, int max_step);

// The looping camera track: its time runs 0..1280 and wraps, counting the
// loops so that the camera keeps falling (or rising) 200 units a loop.
inline constexpr float kBoss2TrackLength = 1280.0f;
inline constexpr float kBoss2TrackDropPerWrap = 200.0f;
struct Boss2Track {
  float time = 0.0f;
  int wraps = 0;
};
// The track runs backward in forms 1 and 2.
bool Boss2TrackBackward(int form);
void StepBoss2Track(Boss2Track& track, float step, bool backward);

// The shaft segments drawn around a camera height: three, and a fourth above
// while the boss is above the camera or in its final phases. Returns the count
// written to `heights` (at most 4).
int Boss2ShaftHeights(float camera_y, bool fourth_above, float heights[4]);

// The sizes of the weak bones: the previous form's bone shrinks back (divided
// by 1.3) and the new form's grows (x 1.3, x 1.5 in the final form).
struct Boss2BoneScale {
  int slot = -1;
  float factor = 1.0f;
};
struct Boss2WeakBoneChange {
  Boss2BoneScale shrink;  // slot -1 at form 0
  Boss2BoneScale grow;
};
Boss2WeakBoneChange Boss2WeakBoneFor(int form);

// The leap's launch: with T flight frames and the gravity g = 3 x 98.0665 /
// fps / fps, the velocity that carries the boss from `from` to `to` (the
// vertical part lifted by g x T / 2) and the constant acceleration (0, -g, 0).
struct Boss2Launch {
  float velocity[3] = {0.0f, 0.0f, 0.0f};
  float gravity = 0.0f;
};
Boss2Launch Boss2LeapLaunch(const float from[3], const float to[3], int frames, float fps);

// The summon light's direction angles while it hangs at the camera: a 16-bit
// angle, three quarters of a turn.
inline constexpr std::uint16_t kBoss2CameraLightYaw = 0xC000;

// The queue of four words: the front index 0..3 (3 is the boss's own box) or
// cleared. Each side that completes the front word moves the front on by one.
inline constexpr int kBoss2QueueCleared = 255;
inline constexpr int kBoss2OwnBoxIndex = 3;
// The front index after `completions` words at the front in one frame.
int AdvanceBoss2Queue(int front, int completions);
// Whether queue box `index` stays (it ends once the front has passed it or
// the queue is cleared), and whether it is typeable (only the front).
bool Boss2QueueBoxStays(int front, int index);
bool Boss2QueueBoxTypeable(int front, int index);
// The screen y of a queue slot: 347, 432, 517, and 602 for the boss's own box
// before it moves up.
float Boss2QueueSlotY(int index);

// Where a queue box slides this frame: 10 pixels up toward its slot for the
// front index (the own box: 517, 432, 347 at front 1, 2, 3), never past it.
float Boss2SlideToward(float y, float target);
// The slot the boss's own box heads for at a front index; its start below the
// screen while the queue has not reached it.
float Boss2OwnBoxTarget(int front);

// The minion spawner a summon starts: count, carriers and interval. The drill
// stage under the drill mode sends the drill's whole wave, every one a carrier.
struct Boss2Wave {
  int count = 0;
  int carriers = 0;
  int interval = 0;
};
Boss2Wave Boss2SummonWave(bool drill_stage, bool drill_mode, int drill_total);

// A minion's speed a frame at 60 Hz: half the rank table's 1.3 in the boss's
// stages; in the drill stage the drill's throw speed under the drill mode,
// else its model's 1.6; faster by 1.4 with two players.
float Boss2MinionSpeed(bool drill_stage, bool drill_mode, float drill_throw_speed, int player_count);

// Whether the next minion of a spawner with `left` minions and `carriers`
// word carriers left carries a word. The chance is the ratio carriers / left
// as a fraction, and a spawner with as many carriers as minions gives every
// minion a word whatever the draw.
bool Boss2MinionCarriesWord(int left, int carriers, float random01);

// The side a landing word carrier hurts: with one player (or two on a
// single-side stage) the play-side selector's side (none unless 0 or 1);
// with two players the screen half it lands in (side 0 unless its projected
// x is negative); nobody for other counts.
std::optional<int> Boss2MinionHurtSide(int player_count, bool single_side, int selector, float projected_x);

// A word carrier's box colour by its height above the camera; -1 keeps the
// colour (at 50 or less).
int Boss2MinionColour(float height_above);

// The word-level bounds of a carrier's word list at a difficulty 0..4.
struct Boss2LevelBounds {
  int low = 0;
  int high = 0;
};
Boss2LevelBounds Boss2MinionWordLevels(int difficulty);

// The final form's word file at a difficulty 0..4.
const char* Boss2FinalWordFile(int difficulty);

}  // namespace kwal

// The human-type enemy's behaviour stream: 68 commands that place, turn,
// walk and time the enemy, switch its flags, wait on the camera, on the
// event script's counters and on the word boxes, and start the special
// attackers. A command either finishes at once (the next one runs in the
// same frame) or waits and runs again next frame.
#include <algorithm>
#include <cmath>

#include "app/motion/motion_tables.h"
#include "app/sound/sound_effects.h"
#include "enemy/body_copies.h"
#include "enemy/ene_human.h"
#include "enemy/enemy_ctrl_master.h"
#include "enemy/enemy_entries.h"
#include "enemy/enemy_life.h"
#include "enemy/violence_setting.h"
#include "engine/angle_math.h"
#include "engine/direction_angles.h"
#include "engine/matrix_stack.h"
#include "engine/random.h"
#include "gamestate/stage_number.h"
#include "platform/log.h"
#include "stage/camera/camera_task.h"
#include "stage/effects/effect_hooks.h"
#include "stage/enemy_counts.h"
#include "stage/event/event_script_state.h"
#include "stage/player/player_services.h"
#include "stage/side_record.h"
#include "typing/word_box_commands.h"

namespace kwal {
namespace {

// Interprets a stream of 16-bit words as behaviour: NextCommand reads a number, looks up the
// method in kCommandTable and leaves command_pointer at its first parameter. RunBehaviour calls
// that method, and the method calls Finish with its parameter count to fetch the next one, or
// returns without it and is called again next frame. Since the number is the table index, the
// order of the table and each count must match the stream. ran_first_, behaviour_duration and
// behaviour_elapsed hold the state of a waiting command. At the end of the stream Chase takes
// over, and some commands borrow it while they wait.
constexpr int kMinimumCommandLife = 30;
constexpr float kFixedAttackerDrop = 12.15f;

// An item outside the table reads as 0, so commands that wait for such an item hold the stream.
int ItemFlag(int n) {
  if (n < 0 || n >= kEventItemCount) return 0;
  return GetEventItemFlags()[static_cast<std::size_t>(n)];
}

void SetItemFlag(int n, int value) {
  if (n < 0 || n >= kEventItemCount) return;
  // Stored in eight signed bits, so values are meant to stay at 127 or below.
  GetEventItemFlags()[static_cast<std::size_t>(n)] = static_cast<std::int8_t>(value);
}

void SetFlag(std::uint32_t& flags, std::uint32_t bit, bool on) {
  if (on) {
    flags |= bit;
  } else {
    flags &= ~bit;
  }
}

}  // namespace

// clang-format off
const EneHuman::Command EneHuman::kCommandTable[kBehaviourCommandCount] = {
    &EneHuman::Cmd00Chase,          &EneHuman::Cmd01Life,           &EneHuman::Cmd02Sub,
    &EneHuman::Cmd03Motion,         &EneHuman::Cmd04Place,          &EneHuman::Cmd05WalkMotion,
    &EneHuman::Cmd06Idle,           &EneHuman::Cmd07Walk,           &EneHuman::Cmd08Run,
    &EneHuman::Cmd09Attack,         &EneHuman::Cmd10Reacts,         &EneHuman::Cmd11Decides,
    &EneHuman::Cmd12Tears,          &EneHuman::Cmd13ReactionChance, &EneHuman::Cmd14Wait,
    &EneHuman::Cmd15TurnToSide,     &EneHuman::Cmd16TurnToYaw,      &EneHuman::Cmd17MotionFrame,
    &EneHuman::Cmd18MotionEnd,      &EneHuman::Cmd19CameraPath,     &EneHuman::Cmd20CameraFrame,
    &EneHuman::Cmd21LiveTargets,    &EneHuman::Cmd22ActiveEnemies,  &EneHuman::Cmd23ItemFlag,
    &EneHuman::Cmd24WalkTo,         &EneHuman::Cmd25Active,         &EneHuman::Cmd26SkipNearTest,
    &EneHuman::Cmd27ActiveOnFullHit, &EneHuman::Cmd28FollowGround,  &EneHuman::Cmd29Walls,
    &EneHuman::Cmd30Pushed,         &EneHuman::Cmd31CameraLooks,    &EneHuman::Cmd32LookWeight,
    &EneHuman::Cmd33LookAfterDeath, &EneHuman::Cmd34DeathEffect,    &EneHuman::Cmd35MotionClocks,
    &EneHuman::Cmd36MotionFlags,    &EneHuman::Cmd37Collidable,     &EneHuman::Cmd38PartMotion,
    &EneHuman::Cmd39LeavePoint,     &EneHuman::Cmd40Hold,           &EneHuman::Cmd41Sound,
    &EneHuman::Cmd42SoundWithHandle, &EneHuman::Cmd43Effect,        &EneHuman::Cmd44Immortal,
    &EneHuman::Cmd45KilledInAttack, &EneHuman::Cmd46AttachWord,     &EneHuman::Cmd47NoWord,
    &EneHuman::Cmd48WordKind,       &EneHuman::Cmd49BoxOffset,      &EneHuman::Cmd37Collidable,
    &EneHuman::Cmd51DieQuietly,     &EneHuman::Cmd52SetItemFlag,    &EneHuman::Cmd53WaitWordBoxes,
    &EneHuman::Cmd54SetBoxFlags,    &EneHuman::Cmd55ClearBoxFlags,  &EneHuman::Cmd56LoopMark,
    &EneHuman::Cmd57Loop,           &EneHuman::Cmd58CountItem,      &EneHuman::Cmd59JumpIfCounted,
    &EneHuman::Cmd60EnableBox,      &EneHuman::Cmd61PlaceBox,       &EneHuman::Cmd62DeadDelay,
    &EneHuman::Cmd63AttackChase,    &EneHuman::Cmd64ClockRate,      &EneHuman::Cmd65WaitItemValue,
    &EneHuman::Cmd66AttackWait,     &EneHuman::Cmd67Nothing,
};
// clang-format on

// ----- The interpreter ---------------------------------------------------

void EneHuman::NextCommand() {
  const std::uint16_t number = Word(command_pointer);
  // Each command starts with a fresh clock and first-run mark, but behaviour_duration keeps its
  // old value; a command that uses TimeUp must set it on its first run.
  behaviour_elapsed = 0.0f;
  ran_first_ = false;
  if (number == kEndOfStream || number >= kBehaviourCommandCount) {
    // A number outside the table ends the stream as the end word does.
    if (number != kEndOfStream)
      platform::LogWarning("enemy %u: behaviour command %u is unknown; its stream ends here", enemy_serial,
                           static_cast<unsigned>(number));
    // The pointer stays on the end word, and immortality given by the stream ends with it.
    behaviour = &EneHuman::Cmd00Chase;
    enemy_flags &= ~kEnemyImmortal;
    behaviour_duration = 0.0f;
    return;
  }
  behaviour = kCommandTable[number];
  ++command_pointer;
}

void EneHuman::ResetBehaviour() {
  // Only adds flags, so others that are already set survive the reset. The command pointer is not
  // touched either.
  enemy_flags |= 0x33940C;
  if (PartTearingAllowed()) enemy_flags |= kEnemyTearsParts;
  behaviour = &EneHuman::Cmd00Chase;
  behaviour_duration = 0.0f;
  behaviour_elapsed = 0.0f;
  ran_first_ = false;
}

// Takes the position of a command's number word, not of its first parameter. This is also the way
// out of a command that holds for good.
void EneHuman::SetCommandPointer(std::size_t pointer) {
  command_pointer = pointer;
  NextCommand();
}

void EneHuman::RunBehaviour() {
  commands_this_frame_ = 0;
  do {
    // Cleared before each call, so a command that returns without Finish ends the loop for this
    // frame. The limit on commands per frame stops a stream that loops without waiting; the
    // command fetched last then runs next frame.
    fetched_ = false;
    if (behaviour == nullptr) return;
    (this->*behaviour)();
  } while (fetched_ && !IsDead() && ++commands_this_frame_ < kCommandsPerFrameLimit);
}

// The word count must equal the command's parameters, or the next parameter would be read as a
// command number. With run_now false the next command is fetched but starts only next frame.
void EneHuman::Finish(std::size_t words, bool run_now) {
  command_pointer += words;
  NextCommand();
  fetched_ = run_now;
}

// Advances the clock as well as testing it, so it must be called once per frame. With a
// MotionFrameUnit of 1 a duration of 30 is up on the thirtieth call; a duration of zero or less is
// never up.
bool EneHuman::TimeUp() {
  behaviour_elapsed += 1.0f / MotionFrameUnit;
  return behaviour_duration > 0.0f && behaviour_elapsed >= behaviour_duration;
}

// ----- Commands ------------------------------------------------------------

void EneHuman::Cmd00Chase() { Chase(); }

void EneHuman::Cmd01Life() {
  int life = SignedWord(command_pointer);
  const int mode = SignedWord(command_pointer + 1);
  if (life < kMinimumCommandLife) life = kMinimumCommandLife;
  // The starting life is kept without the added terms. A life of 20 becomes 30, and with terms of
  // 15 in mode 1 hit_value is 45 while initial_life stays 30.
  initial_life = static_cast<std::int16_t>(life);
  if (mode == 1 || mode == 2) life += LifeTerms(mode);
  // The clamp keeps the sum within 16 bits and above zero.
  hit_value = static_cast<std::int16_t>(std::clamp(life, 1, 32767));
  Finish(2);
}

// The words are the sub-command, b and a, in that order, and c is b in tenths. Sub-commands 0 and
// 1 take over the enemy for good, 2 lasts for a frames, and 3 to 8 finish at once.
void EneHuman::Cmd02Sub() {
  const int sub = SignedWord(command_pointer);
  const int b = SignedWord(command_pointer + 1);
  const int a = SignedWord(command_pointer + 2);
  const float c = static_cast<float>(b) * 0.1f;
  switch (sub) {
    case 0:
      FixedAttacker(b, a);
      return;
    case 1:
      HangingAttacker(a);
      return;
    case 2: {
      if (!ran_first_) {
        ran_first_ = true;
        behaviour_duration = static_cast<float>(a);
        enemy_flags &= ~kEnemyFollowsGround;
        enemy_flags |= kEnemyImmortal;
      }
      // The height changes by an equal share on each call: b 50 and a 100 give 5 / 100 = 0.05
      // units. A duration of zero is kept out of the division.
      if (behaviour_duration > 0.0f) position.y += c / behaviour_duration;
      if (TimeUp()) Finish(3);
      return;
    }
    case 3:
      reactions = GetHumanBodyTables(body).reactions;
      Finish(3);
      return;
    case 4:
      height_weight = c;
      reactions = &SecondSpecialReactions();
      Finish(3);
      return;
    case 5:
      reactions = &SecondSpecialReactions();
      Finish(3);
      return;
    case 6:
      CreateMirrorBody(this, skeleton_type, GroundHeightAt(position));
      Finish(3);
      return;
    case 7:
      TakeItem(b, a);
      Finish(3);
      return;
    case 8:
      height_weight = c;
      Finish(3);
      return;
    default:
      // The pointer does not move, so an unknown sub-command holds the stream here.
      return;  // stays
  }
}

void EneHuman::Cmd03Motion() {
  const int motion = SignedWord(command_pointer);
  const float frame = SignedWord(command_pointer + 1);
  const int blend = SignedWord(command_pointer + 2);
  // Without a blend the frame parameter is ignored and a motion that is already playing is left
  // alone. With a blend the given frame is used, and in stage 33 the same motion is started again.
  if (blend == 0) {
    if (Motion() != motion) PlayMotion(motion, 0.0f, 0);
  } else if (Motion() != motion || GetStageNumber() == 33) {
    PlayMotion(motion, frame, blend);
  }
  Finish(3);
}

void EneHuman::Cmd04Place() {
  angle_x = SignedWord(command_pointer);
  angle_y = SignedWord(command_pointer + 1);
  angle_z = SignedWord(command_pointer + 2);
  // Each coordinate takes two words, so three angles and three floats make the nine words of this
  // command.
  position = {FloatWord(command_pointer + 3), FloatWord(command_pointer + 5), FloatWord(command_pointer + 7)};
  // Both positions are set, so the jump does not look like movement over one frame.
  previous_position = position;
  Finish(9);
}

void EneHuman::Cmd05WalkMotion() {
  // Only stores the number; the motion starts when the chase or command 24 plays it.
  walk_motion = SignedWord(command_pointer);
  Finish(1);
}

void EneHuman::Cmd06Idle() {
  if (Motion() != idle_motion) PlayMotion(idle_motion, 10.0f, 10);
  Finish(0);
}

void EneHuman::Cmd07Walk() {
  walk_motion = walk_base_motion;
  PlayMotion(walk_motion, 10.0f, 10);
  Finish(0);
}

void EneHuman::Cmd08Run() {
  // The enemy runs already, so the mark that makes a hit start a run is cleared.
  enemy_flags &= ~kEnemyRunsOnHit;
  walk_motion = run_motion;
  PlayMotion(walk_motion, 10.0f, 10);
  Finish(0);
}

void EneHuman::Cmd09Attack() {
  // The upper bound is kept at 0 or more, so that the clamp stays valid without any rows.
  attack_row = std::clamp<int>(SignedWord(command_pointer), 0, std::max(0, attack_row_count - 1));
  const int side = ChooseTargetSide(view_aim_point);
  if (side >= 0 && attack_row_count > 0) {
    target_side = static_cast<std::int16_t>(side);
    const AttackRow& row = attack_rows[attack_row];
    damage_kind = row.damage_kind;
    // Strikes in this very frame, without the rank, wait and hit-frame tests of the chase.
    if (IsAttackUsable(row.kind) && IsWithinReach(GetAttackOrigin())) AttackHit();
  }
  // Ends the span that command 45 opens.
  enemy_flags &= ~kEnemyKilledInAttack;
  Finish(1);
}

void EneHuman::Cmd10Reacts() {
  SetFlag(enemy_flags, kEnemyReacts, Word(command_pointer) != 0);
  Finish(1);
}

void EneHuman::Cmd11Decides() {
  SetFlag(enemy_flags, kEnemyReactsWithDecide, Word(command_pointer) != 0);
  Finish(1);
}

// Parts may be torn off only where the violence setting allows it.
void EneHuman::Cmd12Tears() {
  if (Word(command_pointer) == 0) {
    enemy_flags &= ~kEnemyTearsParts;
  } else if (PartTearingAllowed()) {
    enemy_flags |= kEnemyTearsParts;
  }
  Finish(1);
}

void EneHuman::Cmd13ReactionChance() {
  reaction_chance = SignedWord(command_pointer);
  // The flag follows the chance, so a chance of 0 switches the reaction off.
  SetFlag(enemy_flags, kEnemyRunsOnHit, reaction_chance != 0);
  Finish(1);
}

void EneHuman::Cmd14Wait() {
  if (!ran_first_) {
    ran_first_ = true;
    behaviour_duration = SignedWord(command_pointer);
  }
  // The next command starts one frame later, so waits in a row do not share a frame.
  if (TimeUp()) Finish(1, false);
}

void EneHuman::Cmd15TurnToSide() {
  if (!ran_first_) {
    ran_first_ = true;
    behaviour_duration = SignedWord(command_pointer);
  }
  Vec3 side{};
  GetSidePoint(&side, target_side);
  const Vec3 camera = GetCameraPos();
  const int yaw = KzAtan2(camera.x + side.x - position.x, camera.z + side.z - position.z);
  // Dividing by the time left spreads the turn evenly. With a MotionFrameUnit of 1, a difference
  // of 900 over 3 frames gives 300, then 600 / 2 and then 300 / 1. The target is read again each
  // frame, so its movement is caught up by the end.
  const float remaining = std::max(1.0f, behaviour_duration - behaviour_elapsed);
  angle_y += static_cast<int>(static_cast<float>(AngleDiff(yaw, angle_y)) / remaining);
  if (TimeUp()) Finish(1, false);
}

void EneHuman::Cmd16TurnToYaw() {
  if (!ran_first_) {
    ran_first_ = true;
    behaviour_duration = SignedWord(command_pointer);
  }
  const int yaw = SignedWord(command_pointer + 1);
  const float remaining = std::max(1.0f, behaviour_duration - behaviour_elapsed);
  angle_y += static_cast<int>(static_cast<float>(AngleDiff(yaw, angle_y)) / remaining);
  // Takes three words, of which the third is not read.
  if (TimeUp()) Finish(3, false);
}

void EneHuman::Cmd17MotionFrame() {
  // Tests for at least the frame, since the motion clock may step past the exact value.
  if (MotionTime() >= static_cast<float>(SignedWord(command_pointer))) Finish(1);
}

void EneHuman::Cmd18MotionEnd() {
  if (!MotionEnded()) return;
  // Cleared before the next command, which may run in this same frame.
  ended = 0;
  Finish(0);
}

void EneHuman::Cmd19CameraPath() {
  const int slot = SignedWord(command_pointer);
  const CameraTask* camera = GetCameraTask();
  if (camera == nullptr || slot < 0 || slot >= kCameraSlotCount) {
    // Without a camera or with a bad slot the wait could not end, so it is skipped.
    Finish(3);
    return;
  }
  const CameraSlot& s = camera->slots[static_cast<std::size_t>(slot)];
  // The path must match as well as the time; a path time reached on another path does not count.
  if (s.path_id == SignedWord(command_pointer + 1) && s.path_time >= SignedWord(command_pointer + 2))
    Finish(3);
}

void EneHuman::Cmd20CameraFrame() {
  const int slot = SignedWord(command_pointer);
  const CameraTask* camera = GetCameraTask();
  // Unlike command 19 this looks at the time alone, whatever path the slot is on.
  if (camera == nullptr || slot < 0 || slot >= kCameraSlotCount ||
      camera->slots[static_cast<std::size_t>(slot)].path_time >= SignedWord(command_pointer + 1)) {
    Finish(2);
  }
}

void EneHuman::Cmd21LiveTargets() {
  if (GetLiveTargetCount() <= SignedWord(command_pointer)) Finish(1);
}

void EneHuman::Cmd22ActiveEnemies() {
  if (GetActiveEnemyCount() <= SignedWord(command_pointer)) Finish(1);
}

void EneHuman::Cmd23ItemFlag() {
  // Needs exactly 1: an item that command 58 has counted up to 2 does not pass, while command 59
  // accepts any value but 0.
  if (ItemFlag(SignedWord(command_pointer)) == 1) Finish(1);
}

// Walks to a point: the walk motion carries the enemy forward while its yaw
// turns toward the point and its height follows the slope to it.
void EneHuman::Cmd24WalkTo() {
  // A divisor for the turn and not a time limit: each call takes 1 / frames of the yaw that is
  // left, so 10 turns a tenth of it. The command ends by distance alone.
  const float frames = std::max<float>(1.0f, SignedWord(command_pointer));
  const Vec3 target{FloatWord(command_pointer + 1), FloatWord(command_pointer + 3),
                    FloatWord(command_pointer + 5)};
  const float near = FloatWord(command_pointer + 7);
  // A hit or flinch motion is left to play instead of being replaced by the walk.
  if ((enemy_flags & (kEnemyHit | kEnemyFlinchPending)) == 0) {
    int motion = walk_motion;
    if (GetStageNumber() == 22) motion = run_motion;
    if (GetStageNumber() == 23 && body == 23) {
      motion = run_motion;
      clock_rates[0] = 1.5f;
    }
    if (Motion() != motion) PlayMotion(motion, 0.0f, 10);
  }
  const float dx = target.x - position.x;
  const float dz = target.z - position.z;
  const int yaw = KzAtan2(dx, dz);
  angle_y += static_cast<int>(static_cast<float>(AngleDiff(yaw, angle_y)) / frames);
  const float length = std::sqrt(dx * dx + dz * dz);
  if (length > near) {
    const float speed = std::sqrt(velocity.x * velocity.x + velocity.z * velocity.z);
    // Rises in proportion to the ground covered: at speed 2, with 10 units to climb over a length
    // of 100, the step is 0.2. The test for zero matters when near is negative.
    if (length > 0.0f) position.y += speed * (target.y - position.y) / length;
    return;
  }
  // The height is set exactly, while x and z stay where the walk ended, within near of the point.
  position.y = target.y;
  Finish(9, false);
}

void EneHuman::Cmd25Active() {
  SetFlag(enemy_flags, kEnemyActive, Word(command_pointer) != 0);
  Finish(1);
}

void EneHuman::Cmd26SkipNearTest() {
  // Lasts until DecideAttack next chooses a side, where it is cleared.
  enemy_flags |= kEnemySkipNearTest;
  Finish(0);
}

void EneHuman::Cmd27ActiveOnFullHit() {
  SetFlag(enemy_flags, kEnemyActiveOnFullHit, Word(command_pointer) != 0);
  Finish(1);
}

void EneHuman::Cmd28FollowGround() {
  SetFlag(enemy_flags, kEnemyFollowsGround, Word(command_pointer) != 0);
  Finish(1);
}

void EneHuman::Cmd29Walls() {
  SetFlag(enemy_flags, kEnemyHitsWalls, Word(command_pointer) != 0);
  Finish(1);
}

void EneHuman::Cmd30Pushed() {
  SetFlag(enemy_flags, kEnemyPushed, Word(command_pointer) != 0);
  Finish(1);
}

void EneHuman::Cmd31CameraLooks() {
  SetFlag(enemy_flags, kEnemyCameraLooks, Word(command_pointer) != 0);
  Finish(1);
}

void EneHuman::Cmd32LookWeight() {
  look_weight = SignedWord(command_pointer);
  Finish(1);
}

void EneHuman::Cmd33LookAfterDeath() {
  SetFlag(enemy_flags, kEnemyLookAfterDeath, Word(command_pointer) != 0);
  Finish(1);
}

void EneHuman::Cmd34DeathEffect() {
  SetFlag(enemy_flags, 0x20000000, Word(command_pointer) != 0);
  Finish(1);
}

void EneHuman::Cmd35MotionClocks() {
  const bool on = Word(command_pointer) != 0;
  SetFlag(enemy_flags, kEnemyMotionClocks, on);
  // Without its clocks the enemy is drawn as its model stands: in its
  // default pose, not frozen in the last frame of its motion.
  if (!on) ResetPose();
  Finish(1);
}

void EneHuman::Cmd36MotionFlags() {
  // Only adds flags, and only among the lower 16 bits; this command cannot clear one.
  MotObjTask::flags |= Word(command_pointer);
  Finish(1);
}

void EneHuman::Cmd37Collidable() {
  SetFlag(enemy_flags, kEnemyCollidable, Word(command_pointer) != 0);
  Finish(1);
}

void EneHuman::Cmd38PartMotion() {
  SetFlag(MotObjTask::flags, kMotReaim, Word(command_pointer) != 0);
  Finish(1);
}

void EneHuman::Cmd39LeavePoint() {
  leave_path = SignedWord(command_pointer);
  leave_frame = SignedWord(command_pointer + 1);
  // The flag tells that the path and frame hold a real point, so both are stored together with it.
  enemy_flags |= kEnemyHasLeavePoint;
  Finish(2);
}

void EneHuman::Cmd40Hold() {
  if (Word(command_pointer) != 0) return;  // only a new command pointer moves it on
  const EventSkipState& skip = GetEventSkipState();
  // With a parameter of 0 the enemy holds while the event can be skipped and no skip is running;
  // it goes on once a skip starts or skipping is no longer possible.
  if (skip.skippable != 0 && skip.skip_in_progress == 0) return;
  Finish(1);
}

void EneHuman::Cmd41Sound() {
  // The first of the three words is stepped over; the sound number fills the other two.
  PlaySe(LongWord(command_pointer + 1));
  Finish(3);
}

void EneHuman::Cmd42SoundWithHandle() {
  PlaySeWithHandle(LongWord(command_pointer), nullptr);
  Finish(2);
}

void EneHuman::Cmd43Effect() {
  const std::int32_t effect = SignedWord(command_pointer);
  const int bone = SignedWord(command_pointer + 1);
  // Bone 0 counts as no bone, and so does a number past the skeleton; the effect then starts at
  // the enemy's own position and angles.
  if (bone <= 0 || bone >= bone_count) {
    Effects().CreateFcvEffect(effect, position, EffectAngles{angle_x, angle_y, angle_z}, 1.0f, 0);
  } else {
    // At the bone, turned as the bone is.
    const Matrix4& matrix = bone_slots[bone].world_matrix;
    // The angles are taken from the top of the matrix stack, so the bone's matrix is pushed for
    // the call and popped to leave the stack as it was.
    KzPushMatrix(&matrix);
    const EulerAngles angles = MatrixToAnglesYXZ();
    KzPopMatrix();
    Effects().CreateFcvEffect(effect, {matrix.m[3][0], matrix.m[3][1], matrix.m[3][2]},
                              EffectAngles{angles.x, angles.y, angles.z}, 1.0f, 0);
  }
  Finish(2);
}

void EneHuman::Cmd44Immortal() {
  SetFlag(enemy_flags, kEnemyImmortal, Word(command_pointer) != 0);
  Finish(1);
}

void EneHuman::Cmd45KilledInAttack() {
  enemy_flags |= kEnemyKilledInAttack;
  Finish(0);
}

void EneHuman::Cmd46AttachWord() {
  // The box must be there before a word is attached to it.
  AttachWordBox(SignedWord(command_pointer));
  AttachWord();
  Finish(1);
}

// This command and the next two change nothing but step over their parameters, which keeps the
// stream in step.
void EneHuman::Cmd47NoWord() { Finish(1); }
void EneHuman::Cmd48WordKind() { Finish(1); }
void EneHuman::Cmd49BoxOffset() { Finish(3); }

// Ends the enemy without a kill: no time bonus and no statistics. It leaves
// the active count once.
void EneHuman::Cmd51DieQuietly() {
  enemy_flags |= 0x30080;
  // Clearing kEnemyCounted along with the decrement keeps a second pass from lowering the count
  // again.
  if ((enemy_flags & kEnemyCounted) != 0) {
    AddActiveEnemies(-1);
    enemy_flags &= ~(kEnemyCounted | kEnemyActive);
  }
  // Steps the pointer without fetching a command, so nothing more of the stream runs in this
  // frame.
  command_pointer += 1;
}

void EneHuman::Cmd52SetItemFlag() {
  SetItemFlag(SignedWord(command_pointer), SignedWord(command_pointer + 1));
  // Takes three words, of which the third is not read.
  Finish(3);
}

void EneHuman::Cmd53WaitWordBoxes() {
  const int n = SignedWord(command_pointer);
  const bool at_least = SignedWord(command_pointer + 1) != 0;
  const int count = CountActiveWordBoxes();
  // With n 2 the first form waits while fewer than 2 boxes are active, the second while more than
  // 2 are. The enemy chases and may attack in the meantime.
  if (at_least ? count < n : count > n) {
    Chase();
    return;
  }
  Finish(2);
}

void EneHuman::Cmd54SetBoxFlags() {
  // The high half comes first: the words 0x0001 and 0x0002 make 0x00010002.
  SetWordBoxFlags(word_box_id,
                  static_cast<std::uint32_t>(Word(command_pointer)) << 16 | Word(command_pointer + 1));
  Finish(2);
}

void EneHuman::Cmd55ClearBoxFlags() {
  ClearWordBoxFlags(word_box_id,
                    static_cast<std::uint32_t>(Word(command_pointer)) << 16 | Word(command_pointer + 1));
  Finish(2);
}

void EneHuman::Cmd56LoopMark() {
  // The pointer is already past this command's number, so the mark names the command that follows.
  // It is therefore at least 1, which leaves 0 free to mean that there is no mark.
  loop_mark = command_pointer;
  Finish(0);
}

// Without a mark (no 56 yet) the command does nothing.
void EneHuman::Cmd57Loop() {
  if (loop_mark == 0) {
    Finish(0);
    return;
  }
  // Jumps instead of using Finish, so the command is fetched here and fetched_ set by hand. A loop
  // body that never waits is cut off by the limit in RunBehaviour.
  command_pointer = loop_mark;
  NextCommand();
  fetched_ = true;
}

void EneHuman::Cmd58CountItem() {
  const int n = SignedWord(command_pointer);
  SetItemFlag(n, ItemFlag(n) + 1);
  Finish(1);
}

void EneHuman::Cmd59JumpIfCounted() {
  const int n = SignedWord(command_pointer);
  const int offset = SignedWord(command_pointer + 1);
  if (ItemFlag(n) != 0) {
    const std::size_t number_word = command_pointer - 1;
    // The offset counts from this command's own number word and is halved into words: from word 40
    // an offset of 20 leads to word 50, and -20 to word 30. A target before the stream becomes its
    // first word.
    const long target = static_cast<long>(number_word) + offset / 2;
    command_pointer = target > 0 ? static_cast<std::size_t>(target) : 0;
    NextCommand();
    fetched_ = true;
    return;
  }
  Finish(2);
}

void EneHuman::Cmd60EnableBox() {
  EnableWordBox(word_box_id, Word(command_pointer) != 0);
  Finish(1);
}

void EneHuman::Cmd61PlaceBox() {
  PlaceWordBox(word_box_id, SignedWord(command_pointer), SignedWord(command_pointer + 1),
               SignedWord(command_pointer + 2));
  Finish(3);
}

void EneHuman::Cmd62DeadDelay() {
  // Like command 51 this fetches no further command.
  SendToDeadDelay();
  command_pointer += 1;
}

// An attack on a side at once: the attack runs through the chase's steps
// and, once it has played out, the stream goes on.
void EneHuman::Cmd63AttackChase() {
  if (!ran_first_) {
    ran_first_ = true;
    Vec3 side{};
    GetSidePoint(&side, target_side);
    const Vec3 camera = GetCameraPos();
    held_target_ = {camera.x + side.x, camera.y + side.y, camera.z + side.z};
    int chosen = SignedWord(command_pointer);
    // Any value but 0 and 1 leaves the side open: it is drawn at random with two sides playing and
    // is side 0 otherwise.
    if (chosen != 0 && chosen != 1)
      chosen = GetSideGlobals().playing_side_count == 2 ? (NextRandom() & 1) : 0;
    target_side = static_cast<std::int16_t>(chosen);
    target_side_mask = static_cast<std::int16_t>(1 << chosen);
    // Sets the action directly and so passes over DecideAttack, with its tests of rank, word boxes
    // and attack_wait.
    action = kActionAttack;
    SelectAttack(0);
  }
  Chase();
  // Also ends when ActAttack calls the attack off. By then ActionStep has released the side, so
  // the next command starts without one.
  if (action != kActionAttack && action != kActionAttackEnd) Finish(1, false);
}

void EneHuman::Cmd64ClockRate() {
  const int index = SignedWord(command_pointer);
  // Another index changes nothing, but the three words are still stepped over.
  if (index == 0 || index == 1) clock_rates[index] = FloatWord(command_pointer + 1);
  Finish(3, false);
}

void EneHuman::Cmd65WaitItemValue() {
  behaviour_elapsed += 1.0f / MotionFrameUnit;
  const int value = ItemFlag(SignedWord(command_pointer));
  // The item's value is itself the time to wait for, and 0 holds the stream. The clock also runs
  // during that hold, so a value of 20 set after 50 frames passes at once.
  if (value != 0 && behaviour_elapsed >= static_cast<float>(value)) Finish(1, false);
}

void EneHuman::Cmd66AttackWait() {
  // Sets the countdown that DecideAttack works off before the next attack of the chase.
  attack_wait = SignedWord(command_pointer);
  Finish(1);
}

void EneHuman::Cmd67Nothing() { Finish(0); }

// ----- The special attackers of command 2 -----------------------------------

// A fixed attacker at the camera's height: waits, strikes the chosen side
// at frame 27 of its attack, waits again. It never finishes.
void EneHuman::FixedAttacker(int variant, int wait) {
  static constexpr int kAttackMotions[3] = {222, 221, 225};
  static constexpr int kWaitMotions[3] = {224, 223, 226};
  static constexpr int kDamageKinds[3] = {3, 2, 2};
  // A variant outside the three columns takes the nearest one, so 5 picks the last.
  const int v = std::clamp(variant, 0, 2);
  if (!ran_first_) {
    ran_first_ = true;
    enemy_flags &= ~(kEnemyReacts | kEnemyFollowsGround | kEnemyHitsWalls | kEnemyPushed | kEnemyRunsOnHit |
                     kEnemyMayShootDying | 0x10000000u | 0x20000000u);
    hit_value = 10000;
    initial_life = 1;
    // The first wait is 50 longer than the parameter: 10 gives 60 calls before a side is chosen.
    wait_counter = wait + 50;
    action = kActionWait;
    reactions = &FixedAttackerReactions();
  }
  // The height follows the camera on each frame, except in kActionDecide past frame 50, where the
  // motion is left at its own height.
  if (!(action == kActionDecide && MotionTime() > 50.0f)) position.y = GetCameraPos().y - kFixedAttackerDrop;
  switch (action) {
    case kActionWait:
      look_weight = 1.0f;
      if (Motion() != kWaitMotions[v]) PlayMotion(kWaitMotions[v], 0.0f, 0);
      if (--wait_counter <= 0) action = kActionClose;
      break;
    case kActionClose: {
      const int side = ChooseTargetSide(view_aim_point);
      // With no side to attack the choice is tried again next frame.
      if (side < 0) break;
      target_side = static_cast<std::int16_t>(side);
      target_side_mask = static_cast<std::int16_t>(1 << side);
      PlayMotion(kAttackMotions[v], 0.0f, 0);
      action = kActionAttack;
      break;
    }
    case kActionAttack:
      enemy_flags |= kEnemyKilledInAttack;
      look_weight = 100.0f;
      if (MotionTime() >= 27.0f) {
        DamagePlayer(0, target_side, kDamageKinds[v]);
        // Leaving kActionAttack at once limits the attack to one strike, as the frame test would
        // hold on later frames too.
        action = kActionAttackEnd;
      }
      break;
    case kActionAttackEnd:
      if (MotionEnded()) {
        wait_counter = 90;
        action = kActionWait;
      }
      break;
    default:
      break;
  }
  // The side counts as attacked from the start of the attack motion to its end and is released on
  // the other frames.
  if (target_side >= 0) {
    if (action == kActionAttack || action == kActionAttackEnd) {
      MarkSideAttacked(target_side_mask);
    } else {
      ReleaseSideAttacked(target_side_mask);
    }
  }
}

// A hanging attacker: waits, strikes, and falls when shot. It never
// finishes.
void EneHuman::HangingAttacker(int wait) {
  if (!ran_first_) {
    ran_first_ = true;
    enemy_flags &= ~(kEnemyReactsWithDecide | kEnemyTearsParts | kEnemyFollowsGround | kEnemyHitsWalls |
                     kEnemyPushed | kEnemyRunsOnHit);
    MotObjTask::flags |= kMotRootMotionXYZ;
    // The added 10000 lets the fall start while hit_value is still positive: a life of 300 becomes
    // 10300, and the enemy falls once damage has brought it to 10000.
    hit_value = static_cast<std::int16_t>(std::min(32767, hit_value + 10000));
    reactions = &HangingAttackerReactions();
    special_phase = 0;
    wait_counter = wait;
    // A wait of 0 skips the opening motion and starts with the one that leads to the attack
    // position.
    if (wait == 0) {
      PlayMotion(460, 0.0f, 0);
      action = kActionWait;
    } else {
      PlayMotion(462, 0.0f, 0);
      action = kActionStart;
    }
  }
  // special_phase is 0 while the enemy hangs, 2 while it falls and 3 once it has landed; the last
  // two return before any attack step.
  if (special_phase == 2) {
    const float above = BoneWorldPosition(1).y - GroundHeightAt(position);
    // The end of the motion also counts as landing, so the fall ends even if the bone never comes
    // within 2 units of the ground.
    if (above < 2.0f || MotionEnded()) {
      PlayMotion(1093, 0.0f, 0);
      // Set before SendToDeadDelay, so that the delay is in place when it is called.
      dead_delay = 10;
      SendToDeadDelay();
      enemy_flags |= 0x28080;
      last_hit_group = 0;
      special_phase = 3;
    }
    return;
  }
  if (special_phase == 3) return;
  // Tested before the action steps, so an enemy shot down in this frame cannot strike in it.
  if (hit_value <= 10000) {
    PlayMotion(463, 0.0f, 0);
    Die();
    // Die marks the enemy dead, which would stop its behaviour; the mark is taken back so that the
    // fall can be followed until it lands.
    enemy_flags &= ~(kEnemyDead | kEnemyPushed);
    MotObjTask::flags &= ~kMotRootMotionXYZ;
    special_phase = 2;
    return;
  }
  switch (action) {
    case kActionStart:
      // The counter goes down only after the motion has ended, so the wait is added to the length
      // of the motion.
      if (MotionEnded() && --wait_counter <= 0) {
        PlayMotion(460, 0.0f, 0);
        action = kActionWait;
      }
      break;
    case kActionWait:
      look_weight = 1.0f;
      if (MotionEnded()) {
        PlayMotion(461, 0.0f, 0);
        action = kActionClose;
      }
      break;
    case kActionClose: {
      // The counter has run out on the first visit, so the first strike comes at once; after a
      // strike it starts from 90.
      if (--wait_counter > 0) break;
      const int side = ChooseTargetSide(view_aim_point);
      if (side < 0) break;
      target_side = static_cast<std::int16_t>(side);
      target_side_mask = static_cast<std::int16_t>(1 << side);
      PlayMotion(459, 0.0f, 0);
      action = kActionAttack;
      break;
    }
    case kActionAttack:
      enemy_flags |= kEnemyKilledInAttack;
      look_weight = 100.0f;
      if (MotionTime() >= 30.0f) {
        DamagePlayer(0, target_side, 3);
        // Moves on in the frame of the strike, so the player is hit once per attack.
        action = kActionAttackEnd;
      }
      break;
    case kActionAttackEnd:
      if (MotionEnded()) {
        PlayMotion(461, 0.0f, 0);
        wait_counter = 90;
        action = kActionClose;
      }
      break;
    default:
      break;
  }
  if (target_side >= 0) {
    if (action == kActionAttack || action == kActionAttackEnd) {
      MarkSideAttacked(target_side_mask);
    } else {
      ReleaseSideAttacked(target_side_mask);
    }
  }
}

}  // namespace kwal

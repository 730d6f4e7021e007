/*
 * Runs one flock member from its spawn record: its list of commands, its current state object, its
 * word box, its drawing and its attack checks. Each frame Ctrl handles a typed hit or steps the
 * state, then copies the flock position to the model and registers the collision object. States
 * move the member on through NextCommand and SetState, which replace the state object while it may
 * still be running; the old one waits in `retired_` until Ctrl lets it go.
 */
#include "enemy/flock/mola.h"

#include <cmath>

#include "app/models/model_banks.h"
#include "app/scenes/scene_machine.h"
#include "app/scenes/scene_types.h"
#include "enemy/enemy_entries.h"
#include "enemy/flock/animal_flock.h"
#include "enemy/flock/creature_options.h"
#include "enemy/flock/flock_common.h"
#include "enemy/flock/mola_states.h"
#include "enemy/flock/mola_tables.h"
#include "engine/angle_math.h"
#include "engine/matrix_stack.h"
#include "engine/random.h"
#include "platform/log.h"
#include "stage/camera/camera_task.h"
#include "stage/collision/colli_ctrl_task.h"
#include "stage/enemy_counts.h"
#include "stage/hud/shot_effects.h"
#include "stage/player/player_services.h"
#include "stage/side_record.h"
#include "stage/stage_play_globals.h"
#include "typing/play_sides.h"
#include "typing/word_box_commands.h"

namespace kwal {
namespace {

constexpr int kCommandIndexPreAttackColour = 7;
constexpr int kCommandIndexAttackColour = 8;
constexpr int kCommandIndexDeadBox = 10;
constexpr std::uint32_t kKilledFlag = 0x4;

// The word box's colour by how deep the member stands in the view.
std::uint32_t DepthColour(float z) {
  // The view looks down negative z, so a greater z is nearer. A z of -25 gives 0x30, and exactly
  // -15 gives 0x40.
  if (z > -15.0f) return 0x50;
  if (z > -20.0f) return 0x40;
  if (z > -30.0f) return 0x30;
  if (z > -40.0f) return 0x20;
  return 0x10;
}

// The numbers SetState accepts; it builds a state without a command, while StartCommand has its
// own range and passes the command along.
bool IsStateNumber(int number) {
  return number == kMolaBoids || (number >= kMolaGoCenter && number <= kMolaDead);
}

}  // namespace

// Yaw in units of 65536 to a turn, ignoring height. The arc cosine covers only half a turn, so the
// sign of x picks the side: heading (1, 0, 0) gives 16384 and (-1, 0, 0) gives 65536 - 16384 =
// 49152.
std::int32_t MolaYawOf(const Vec4& heading) {
  const Vec4 h{heading.x, 0.0f, heading.z, 0.0f};
  const float length = std::sqrt(h.x * h.x + h.z * h.z);
  if (h.x == 0.0f || length == 0.0f) return 0;
  const auto angle = static_cast<std::int32_t>(KzAcos(h.z / length));
  return h.x > 0.0f ? angle : 65536 - angle;
}

float CMola::DifficultySpeed() {
  return MolaDifficultySpeed(CreatureDifficultyStep(), GetSideGlobals().play_style == kBothSidesPlay);
}

CMola::CMola(const FlockMemberRecord& member_record, IFlock& owner)
    : flock(&owner), collision(kMolaCollisionRadius) {
  // Only the address is kept, so the record must outlive the member.
  record = &member_record;
  // Both counts are taken back in the destructor; a change to one place needs the same change in
  // the other.
  AddLiveTargets(1);
  AddActiveEnemies(1);
  model_set_index = kMolaModelSet;
  channels[0].motion = kMolaRunMotion;
  SetupModel(1.0f);
  // A random point in the cycle keeps members made together from moving in unison.
  set_phase(NextRandomFloat() * kMolaCycleFrames);
  const Vec3& start = member_record.start_position;
  flock_position = flock_previous_position = {start.x, start.y, start.z, 1.0f};
  const Vec3& heading = member_record.start_velocity;
  flock_velocity = {heading.x, heading.y, heading.z, 0.0f};
  // Comes after the record, flock position and velocity are set, because it reads the record and
  // hands this member to the new state.
  StartCommand();
  position = {flock_position.x, flock_position.y, flock_position.z};
  angle_x = 0;
  angle_y = MolaYawOf(flock_velocity);
  angle_z = 0;
  const bool both_sides = GetSideGlobals().play_style == kBothSidesPlay;
  // A draw of 0.5 gives 1.0 in either mode; with both sides playing the spread is twice as wide.
  speed_factor = both_sides ? NextRandomFloat() * 0.2f * kGlobalSpeedScale + 0.9f
                            : NextRandomFloat() * 0.1f * kGlobalSpeedScale + 0.95f;
  collision.AttachWordBox(kMolaWordListKind);
  if (collision.word_box_id >= 0) ShowWordBox(collision.word_box_id, true);
}

CMola::~CMola() {
  AddLiveTargets(-1);
  AddActiveEnemies(-1);
  // The states were built with a reference to this member, so they go first, while its other
  // fields still exist.
  retired_.reset();
  state_.reset();
}

void CMola::StartCommand() {
  // An index outside the list, as with an empty list, leaves the command null and the type -1.
  const bool valid_index =
      command_index >= 0 && static_cast<std::size_t>(command_index) < record->commands.size();
  const FlockCommand* command =
      valid_index ? &record->commands[static_cast<std::size_t>(command_index)] : nullptr;
  const int type = command != nullptr ? command->type : -1;
  if (type < kMolaStop || type > kMolaGoCenter) {
    platform::LogWarning("flock member %d: command %d of type %d is not a command; it dies", id,
                         command_index, type);
    SetState(kMolaDead);
    return;
  }
  // The old state may be the one whose Step called this, so it is parked rather than destroyed
  // under its own feet. There is room for one: a second change before Ctrl clears `retired_` would
  // free the first.
  retired_ = std::move(state_);
  state_number_ = type;
  state_ = MakeMolaState(type, *this, command);
}

void CMola::NextCommand() {
  ++command_index;
  // Running off the end is the normal finish: with three commands, the step from index 2 to 3
  // kills the member without a warning.
  if (static_cast<std::size_t>(command_index) == record->commands.size()) {
    SetState(kMolaDead);
  } else {
    StartCommand();
  }
}

void CMola::SetState(int number) {
  if (!IsStateNumber(number)) {
    platform::LogWarning("flock member %d: state %d is not a state; it dies", id, number);
    number = kMolaDead;
  }
  retired_ = std::move(state_);
  state_number_ = number;
  state_ = MakeMolaState(number, *this, nullptr);
}

void CMola::ChangeMotion(std::int32_t motion) { set_motion(motion); }

void CMola::UpdateWordBox() {
  const int box = collision.word_box_id;
  if (box < 0) return;
  // These cases go by position in the command list, not by command type, so reordering a record's
  // commands shifts the colours and the hiding of the box.
  if (command_index == kCommandIndexPreAttackColour) {
    SetWordBoxColourMode(box, 0x40);
  } else if (command_index == kCommandIndexAttackColour) {
    SetWordBoxColourMode(box, 0x50);
  } else if (command_index == kCommandIndexDeadBox) {
    EnableWordBox(box, false);
    ShowWordBox(box, false);
  } else {
    SetWordBoxColourMode(box, DepthColour(collision.view_position.z));
  }
}

// A typed word (or a shot) kills the member at once, whatever it was doing.
void CMola::TakeWordHit() {
  AddPlayTime(kFramesPerSecond);
  // Both sides are credited if both bits are set. This must run before the state changes and the
  // flag is cleared, while the hit is still as it was judged.
  ForEachHittingSide(collision, [this](int side) {
    ++GetSideRecord(side).hits_this_frame;
    FireShotAt(collision.view_position, side);
    platform::LogDebug("flock member %d typed down by side %d", id, side);
  });
  SetState(kMolaDead);
  collision.flags &= ~kKilledFlag;
  // Ctrl tests this, so a later kill flag cannot score the same member twice.
  dead = 1;
}

void CMola::Ctrl() {
  UpdateWordBox();
  AddCameraLookPoint(position, 1.0f, false);
  if ((collision.flags & kKilledFlag) != 0 && dead == 0) {
    TakeWordHit();
    // No Step is running at this point, so the replaced state can go at once.
    retired_.reset();
    return;
  }
  // A removed member lives until its flock's step is over, so the state it
  // left can always be let go here.
  IAnimalState* running = state_.get();
  const int replaced = running != nullptr ? running->Step() : 0;
  retired_.reset();
  // After a change of state the rest of the frame is skipped: no position copy, no collision
  // registration and no count in `frames_alive`.
  if (replaced != 0) return;
  position = {flock_position.x, flock_position.y, flock_position.z};
  // Saved after the step, so the next step finds this frame's position as the previous one.
  flock_previous_position = flock_position;
  collision.view_position = CameraViewPoint(position);
  registerCollisionObject(&collision);
  ++frames_alive;
}

// One name serves both bases: the flock calls it to draw the member, and
// the motion step calls it back to draw the posed model.
void CMola::Disp() {
  if (posing_) {
    MotObjTask::Disp();
    return;
  }
  // Without the flag, the call back from StepMotion would start StepMotion again without end.
  posing_ = true;
  StepMotion();
  posing_ = false;
  DrawShadow();
}

void CMola::DrawShadow() {
  KzPushIdentity();
  // Lifted slightly off the floor so the two surfaces do not flicker through each other.
  KzTranslate(flock_position.x, GetStagePlayGlobals().floor_height + 0.05f, flock_position.z);
  KzRotateY(static_cast<Angle16>(angle_y));
  KzScale(0.7f, 1.0f, 1.4f);
  // Copied by value before the pop, since the pointer refers to the matrix stack.
  const Matrix4 place = *KzGetCurrentMatrix();
  KzPopMatrix();
  // The demo's shadow model carries no blend of its own: its soft edge needs
  // the alpha blend the blob shadows use.
  DrawModelAtAlpha(kMolaShadowModel, place, 1.0f);
}

bool CMola::CheckAttackStart() {
  if (frames_alive < kMolaFramesBeforeAttack) return false;
  // The chosen side is stored even if the flock then refuses the attack; a negative value means no
  // side was found.
  attacked_side =
      ChooseTargetSideNear(CameraViewPoint({flock_position.x, flock_position.y, flock_position.z}));
  if (attacked_side < 0) return false;
  return flock->CanStartAttack();
}

// 0 allows the bite, -1 means no valid side is chosen and -3 that the side's state is not 1, 4 or
// 5. Outside stage play it returns 0 without looking at the side's state.
int CMola::CanBite() const {
  if (attacked_side != 0 && attacked_side != 1) return -1;
  if (GetCurrentScene() != kSceneStagePlay) return 0;
  const int state = GetSideRecord(attacked_side).state;
  return state == 1 || state == 4 || state == 5 ? 0 : -3;
}

}  // namespace kwal

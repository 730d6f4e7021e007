/*
 * Runs the minions, debris, dust flash and spawners of the second boss's fight as one task type,
 * whose kind selects the setup in the constructor and the behaviour in Ctrl. Spawner kinds release
 * pieces over time and then end. Minions and debris aim once and hold still until the fight
 * state's summon flag is set; drop debris falls without waiting for it. Living minions and word
 * carriers are counted in the fight state, and the plain minions clear away once no carrier is
 * left.
 */
#include "boss/boss2/boss2_komono.h"

#include <cmath>

#include "app/models/model_banks.h"
#include "app/motion/motion_tables.h"
#include "app/pause/game_state_stack.h"
#include "app/scenes/game_globals.h"
#include "app/sound/sound_effects.h"
#include "boss/boss2/boss2_drill_link.h"
#include "boss/boss2/boss2_fight_state.h"
#include "boss/boss2/boss2_rules.h"
#include "boss/positioned_sound.h"
#include "engine/angle_math.h"
#include "engine/direction_angles.h"
#include "engine/frame_scale.h"
#include "engine/random.h"
#include "engine/task_state.h"
#include "engine/task_system.h"
#include "engine/vector_math.h"
#include "boss/boss_frame.h"
#include "gamestate/game_record.h"
#include "gamestate/stage_number.h"
#include "gamestate/user_data.h"
#include "platform/log.h"
#include "render3d/scene_lights.h"
#include "stage/camera/camera_task.h"
#include "stage/collision/colli_ctrl_task.h"
#include "stage/player/player_services.h"
#include "stage/side_record.h"
#include "typing/play_sides.h"
#include "typing/word_box_commands.h"
#include "typing/word_list_slots.h"
#include "typing/word_selection.h"
#include "world/effects/fcv_eff_task.h"

namespace kwal {
namespace {

constexpr std::int32_t kCloseSound = 334766;
constexpr std::int32_t kHitSound = 3808174;
constexpr int kDustLight = 3;
constexpr int kDustFirstFrame = 70;
constexpr int kDustLastFrame = 109;
constexpr int kCarrierWordKind = 0;
constexpr int kDrillWordKind = 2;
constexpr std::int32_t kDrillMinionModel = 407;
constexpr float kDrillMinionSpeed = 1.6f;

// Velocities are divided by this, so a frame unit of zero or less falls back to 1.
float FrameFactor() { return MotionFrameUnit > 0.0f ? MotionFrameUnit : 1.0f; }
bool DrillStage() { return GetStageNumber() == kBoss2DrillStage; }

// One draw gives the size and another the sign: RandomSigned(29) yields whole numbers from -29 to
// 29, with 0 about twice as likely as any other.
float RandomSigned(int most) {
  const int value = NextRandom() % (most + 1);
  return static_cast<float>((NextRandom() & 1) != 0 ? -value : value);
}

int PlayerCount() {
  const SideGlobals& sides = GetSideGlobals();
  return sides.play_style == kBothSidesPlay ? 2 : 1;
}

float MinionSpeed() {
  return Boss2MinionSpeed(DrillStage(), Boss2DrillRunning(), Boss2DrillThrowSpeed(), PlayerCount());
}

// The screen position of a world point, from the centre; none behind the camera.
bool Projected(const Vec3& world, float* x, float* y) {
  const Vec3 view = CameraViewPoint(world);
  // Points ahead of the camera have negative z. The small margin also keeps the division below
  // away from zero; on false the outputs are left untouched.
  if (view.z > -0.01f) return false;
  const float focal = GetCameraFocalLength();
  *x = focal * view.x / -view.z;
  *y = focal * view.y / -view.z;
  return true;
}

// A matrix at `p` whose model faces the camera, turned by `roll` about the view.
Matrix4 FacingCamera(const Vec3& p, std::int32_t roll, float scale) {
  const Vec3 eye = GetCameraPos();
  const Vec3 d{eye.x - p.x, eye.y - p.y, eye.z - p.z};
  Matrix4 m = kIdentityMatrix;
  m.m[0][0] = m.m[1][1] = m.m[2][2] = scale;
  MatrixRotateZ(static_cast<Angle16>(roll), &m);
  MatrixRotateX(static_cast<Angle16>(-static_cast<std::int32_t>(KzAtan2(d.y, std::hypot(d.x, d.z)))), &m);
  MatrixRotateY(KzAtan2(d.x, d.z), &m);
  // The position is written last, straight into the translation row, so the rotations cannot move
  // it.
  m.m[3][0] = p.x;
  m.m[3][1] = p.y;
  m.m[3][2] = p.z;
  return m;
}

}  // namespace

// The meaning of `p` depends on the kind. A minion reads x as "carries a word" and, in the drill
// stage, y as the targets left; debris reads y as a world height, drop debris as a height above
// the eye; a dust flash takes all of it as its position; the debris spawners read x as the number
// of pieces and z as the wait between them.
Boss2KomonoTask::Boss2KomonoTask(int kind_value, const Vec3& p) : ColliObjTask(10.0f) {
  kind = kind_value;
  parameters = p;
  flags = 0;
  Boss2FightState& fight = GetBoss2FightState();
  const Vec3 eye = GetCameraPos();
  switch (kind) {
    case kBoss2Minion: {
      // Taken before the spawner raises the count, so outside the drill stage, with none lost, the
      // first three minions get 0, 1 and 2 and start 260, 290 and 320 above the eye. In the drill
      // stage the count is preset to the whole wave: with 5, the first starts at 410.
      sequence = fight.minions_alive;
      radius = 6.0f;
      timers[0] = timers[1] = ScaleFrames50Hz(120);
      position = Vec3{RandomSigned(29), eye.y + 260.0f + 30.0f * static_cast<float>(sequence), RandomSigned(29)};
      if (p.x != 0.0f) {
        minion_flags |= kMinionCarries;
        ++fight.carriers_alive;
        if (DrillStage()) {
          AttachWordBox(kDrillWordKind);
        } else {
          SetZoomWordMode();
          const Boss2LevelBounds levels = Boss2MinionWordLevels(GetUserData().difficulty);
          LoadWordListAtRandomLevel(kGeneralWordSlot, levels.low, levels.high);
          AttachWordBox(kCarrierWordKind);
        }
        ClearWordBoxFlags(word_box_id, 0xF00);
        SetWordBoxFlags(word_box_id, 0x200);
        // The word stays hidden until MinionCtrl has counted enough summon frames.
        ShowWordBox(word_box_id, false);
        platform::LogDebug("boss 2: minion %d carries \"%s\"", sequence, Boss2WordKeys(*this));
      }
      if (DrillStage()) {
        special_pick = Boss2DrillRunning() ? Boss2DrillSpecialPick(static_cast<int>(p.y)) : -1;
        Boss2DrillCountTarget();
      }
      break;
    }
    case kBoss2Debris:
      position = Vec3{RandomSigned(59), p.y, RandomSigned(59)};
      break;
    case kBoss2DropDebris: {
      static constexpr float kAhead[] = {20.0f, 40.0f, 60.0f};
      const float ahead = kAhead[NextRandom() % 3];
      const Matrix4& to_world = GetCameraToWorldMatrix();
      // Row 2 of the camera-to-world matrix points backwards, since the view looks along negative
      // z; subtracting it places the piece 20, 40 or 60 units ahead.
      position = Vec3{eye.x - to_world.m[2][0] * ahead, eye.y - to_world.m[2][1] * ahead + p.y,
                      eye.z - to_world.m[2][2] * ahead};
      break;
    }
    case kBoss2DustFlash:
      position = p;
      model_frame = kDustFirstFrame;
      break;
    case kBoss2MinionSpawner:
      spawner_.emplace(static_cast<int>(p.x), static_cast<int>(p.y), static_cast<int>(p.z));
      // The drill stage counts the whole wave as alive at once, which is why MinionSpawnerCtrl
      // does not add to the count there.
      if (DrillStage()) fight.minions_alive = static_cast<int>(p.x);
      break;
    default:
      timers[0] = 0;
      timers[1] = static_cast<int>(p.x);
      break;
  }
  AddState(this, &Boss2KomonoTask::Ctrl, 4, "&Boss2KomonoTask::Ctrl", this);
}

Boss2KomonoTask::~Boss2KomonoTask() {
  // Covers a minion destroyed without going through Remove; CountDown does nothing the second
  // time.
  if (kind == kBoss2Minion) CountDown();
  if (kind == kBoss2DustFlash) SetLightEnableFlag(kDustLight, false);
  RemoveWordBox();
}

void Boss2KomonoTask::Ctrl() {
  const bool level0 = IsTopStateBelow(1);
  switch (kind) {
    case kBoss2Minion:
      MinionCtrl(level0);
      break;
    case kBoss2Debris:
    case kBoss2DropDebris:
      DebrisCtrl(level0);
      break;
    case kBoss2DustFlash:
      DustCtrl();
      break;
    case kBoss2MinionSpawner:
      MinionSpawnerCtrl(level0);
      break;
    default:
      DebrisSpawnerCtrl();
      break;
  }
}

// The two flags let each minion leave each count once, however many of the early count, Remove and
// the destructor reach this. The floor at zero holds when a state reset has cleared the counts
// while minions still exist.
void Boss2KomonoTask::CountDown() {
  Boss2FightState& fight = GetBoss2FightState();
  if ((minion_flags & kMinionCounted) == 0) {
    minion_flags |= kMinionCounted;
    if (fight.minions_alive > 0) --fight.minions_alive;
  }
  if ((minion_flags & kMinionCarries) != 0 && (minion_flags & kMinionCarrierCounted) == 0) {
    minion_flags |= kMinionCarrierCounted;
    if (fight.carriers_alive > 0) --fight.carriers_alive;
  }
}

void Boss2KomonoTask::Remove() {
  CountDown();
  KillSelf();
}

// Step 0 aims, step 1 falls, step 2 hides the word after a hit and step 3 waits before removal.
// Without `level0` nothing advances, but the minion is still drawn and registered for collision,
// and its pending hit bits are dropped.
void Boss2KomonoTask::MinionCtrl(bool level0) {
  Boss2FightState& fight = GetBoss2FightState();
  const bool carrier = (minion_flags & kMinionCarries) != 0;
  const Vec3 eye = GetCameraPos();
  if (level0) {
    float speed = MinionSpeed();
    // With no drill running, the drill stage uses its own speed: 1.6 for one player, 1.6 * 1.4 =
    // 2.24 for two.
    if (DrillStage() && !Boss2DrillRunning()) speed = kDrillMinionSpeed * (PlayerCount() == 2 ? 1.4f : 1.0f);
    if (fight.summon) {
      ++summon_frames;
      const int show_at = DrillStage() ? 1 : ScaleFrames50Hz(120);
      // Testing for equality shows the word on a single frame, so a later hide is not undone.
      if (carrier && summon_frames == show_at) {
        ShowWordBox(word_box_id, true);
        platform::LogDebug("boss 2: minion %d's word \"%s\" shows at frame %u", sequence, Boss2WordKeys(*this),
                           static_cast<unsigned>(GlobalFrameCount));
      }
    }
    switch (step) {
      case 0: {
        // A carrier heads for the eye. The others take their own x and z as the sideways
        // direction, so they spread away from the world's vertical axis as they fall: one at x =
        // 10 moves towards larger x.
        Vec3 d = carrier ? Vec3{eye.x - position.x, eye.y - position.y, eye.z - position.z}
                         : Vec3{position.x, eye.y - position.y, position.z};
        const float length = KzVec3Normalize(&d);
        // A minion without a direction falls straight down instead of hanging still.
        if (length <= 0.0f) d = Vec3{0.0f, -1.0f, 0.0f};
        // The velocity is fixed here; a speed computed on a later frame no longer affects this
        // minion.
        velocity = Vec3{d.x * speed / FrameFactor(), d.y * speed / FrameFactor(), d.z * speed / FrameFactor()};
        const YawPitch facing = VecToYawPitch(d.x, d.y, d.z);
        angle_y = facing.yaw;
        angle_x = facing.pitch;
        spin_angle = NextRandom() & 0xFFFF;
        spin_speed = static_cast<std::int32_t>(RandomSigned(2047) / FrameFactor());
        spin_mode = NextRandom() % 4;
        step = 1;
        break;
      }
      case 1: {
        if (!close_sound_done && CameraViewPoint(position).z > -150.0f) {
          close_sound_done = true;
          // Only three places in the sequence sound, which keeps a dense wave from playing one per
          // minion.
          if (sequence == 1 || sequence == 5 || sequence == 8) PlaySeAt(kCloseSound, position);
        }
        if (!carrier && fight.carriers_alive == 0 && fight.summon) {
          // With the carriers gone, a plain minion less than 100 above the eye stops counting as
          // alive while it is still visible; it is removed once it leaves the 640 by 480 screen
          // area around the centre.
          if (position.y < eye.y + 100.0f) CountDown();
          float sx = 0.0f;
          float sy = 0.0f;
          if (!Projected(position, &sx, &sy) || std::fabs(sx) > 320.0f || std::fabs(sy) > 240.0f) {
            Remove();
            return;
          }
        }
        // A freshly reset fight state has life 0, which also ends minions here, so life must be
        // above zero for as long as they should fall.
        if (position.y <= eye.y - 200.0f || fight.life <= 0.0f) {
          Remove();
          return;
        }
        break;
      }
      // Reached on the frame after the hit. Drawing and striking both need step 1 or lower, so the
      // minion is already gone from view, yet a carrier stays in the counts until the wait ends in
      // Remove.
      case 2:
        timers[0] = ScaleFrames50Hz(30);
        ShowWordBox(word_box_id, false);
        position.y -= 100.0f;
        step = 3;
        break;
      default:
        if (fight.minions_alive > 1 && !carrier) {
          AddCameraLookPoint(Vec3{0.0f, eye.y + 200.0f, 0.0f}, 1.0f, true);
        }
        if (--timers[0] <= 0) {
          Remove();
          return;
        }
        break;
    }
    // Moving to step 2 below makes this run once per minion; later hit bits are cleared without
    // effect.
    if (step <= 1 && (flags & kColliHitWaits) != 0) {
      const Vec3 toward{eye.x - position.x, eye.y - position.y, eye.z - position.z};
      Vec3 unit = toward;
      KzVec3Normalize(&unit);
      // The blood starts 10 units from the minion towards the camera.
      const Vec3 at{position.x + unit.x * 10.0f, position.y + unit.y * 10.0f, position.z + unit.z * 10.0f};
      CreateBloodFall(at, CameraViewPoint(position).z < -50.0f ? 2 : 0);
      const HitSides hits = TakeHitSides(flags, GetActiveSides());
      // Hits from both sides in the same frame each add play time and play the sound.
      for (int i = 0; i < hits.count; ++i) {
        AddPlayTime(FrameRate);
        PlaySeAt(kHitSound, position);
      }
      platform::LogDebug("boss 2: minion %d's word typed", sequence);
      step = 2;
    }
    if (fight.summon) {
      position.x += velocity.x;
      position.y += velocity.y;
      position.z += velocity.z;
    }
  }
  if (step <= 1) DrawMinion(level0);
  if (level0) {
    const float above = position.y - eye.y;
    if (above > 10.0f) {
      const int colour = Boss2MinionColour(above);
      // A negative colour means the box keeps the mode it has.
      if (carrier && colour >= 0) SetWordBoxColourMode(word_box_id, static_cast<std::uint32_t>(colour));
      if (carrier && fight.summon) AddCameraLookPoint(position, 1.0f, true);
    } else if (step <= 1) {
      MinionAttack();
    }
  }
  // The handled hits go before the minion is registered again, and the view position is taken
  // after this frame's movement so it matches where the minion now is.
  ClearHitBits(flags);
  view_position = CameraViewPoint(position);
  registerCollisionObject(this);
}

void Boss2KomonoTask::MinionAttack() {
  if ((minion_flags & kMinionCarries) == 0 || (minion_flags & kMinionAttacked) != 0) return;
  // Set before the side is chosen, so a carrier gets one strike even when nobody is hurt by it.
  minion_flags |= kMinionAttacked;
  float sx = 0.0f;
  float sy = 0.0f;
  // If the projection fails, `sx` stays 0 and the side is picked as for the screen centre.
  Projected(position, &sx, &sy);
  const int style = GetSideGlobals().play_style;
  const int players = style == kBothSidesPlay ? 2 : 1;
  const std::optional<int> side = Boss2MinionHurtSide(players, false, style, sx);
  if (side) {
    platform::LogDebug("boss 2: minion %d strikes at side %d", sequence, *side);
    if (DamagePlayer(1, *side, 13) != 0) platform::LogDebug("boss 2: minion %d hurts side %d", sequence, *side);
  }
  ResetBoss2SpeedRank();
}

// Besides drawing, this moves the drill minions that have a pick: 2 units of world x per call,
// downwards for pick 0 until the screen x is -0.5 or less, upwards for pick 1 until it is 0.5 or
// more.
void Boss2KomonoTask::DrawMinion(bool level0) {
  if (DrillStage() && special_pick >= 0) {
    float sx = 0.0f;
    float sy = 0.0f;
    if (Projected(position, &sx, &sy)) {
      if (special_pick == 0 && sx > -0.5f) position.x -= 2.0f;
      if (special_pick == 1 && sx < 0.5f) position.x += 2.0f;
    }
  }
  if (level0 && GetBoss2FightState().summon) spin_sum = (spin_sum + spin_speed) & 0xFFFF;
  // Mode 0 keeps the random starting angle, mode 1 uses the heading, and modes 2 and 3 add the
  // running spin, so about half the minions turn.
  std::int32_t roll = spin_angle;
  if (spin_mode == 1) roll = angle_y;
  if (spin_mode >= 2) roll = angle_y + spin_sum + spin_angle;
  int pitch = 0;
  int yaw = 0;
  int camera_roll = 0;
  GetCameraAngles(&pitch, &yaw, &camera_roll);
  const std::int32_t model = DrillStage() ? kDrillMinionModel : kBoss2MinionModel;
  // FacingCamera knows only the eye's position, so the camera's own roll is taken off here.
  DrawModelAt(model, FacingCamera(position, (roll - camera_roll) & 0xFFFF, 1.0f));
}

void Boss2KomonoTask::DebrisCtrl(bool level0) {
  const Boss2FightState& fight = GetBoss2FightState();
  const Vec3 eye = GetCameraPos();
  if (step == 0) {
    Vec3 d{position.x, eye.y - position.y, position.z};
    KzVec3Normalize(&d);
    float speed = 1.0f;
    // Works out at 0.65 for one player and 0.91 for two; drop debris keeps 1.0.
    if (kind == kBoss2Debris) speed = 1.3f * 0.5f * (PlayerCount() == 2 ? 1.4f : 1.0f);
    velocity = Vec3{d.x * speed / FrameFactor(), d.y * speed / FrameFactor(), d.z * speed / FrameFactor()};
    spin_angle = NextRandom() & 0xFFFF;
    step = 1;
  }
  if (position.y <= eye.y - 50.0f || fight.life <= 0.0f) {
    KillSelf();
    return;
  }
  if (level0) {
    if (kind == kBoss2DropDebris) {
      // Drop debris ignores its sideways velocity, so it stays over the spot chosen ahead of the
      // camera.
      position.y += velocity.y;
    } else if (fight.summon) {
      position.x += velocity.x;
      position.y += velocity.y;
      position.z += velocity.z;
    }
  }
  DrawModelAt(kBoss2DebrisModel, FacingCamera(position, spin_angle, 3.0f));
}

void Boss2KomonoTask::DustCtrl() {
  SetLightType(kDustLight, 1);
  SetLightEnableFlag(kDustLight, true);
  SetLightPosition(kDustLight, position.x, position.y, position.z);
  SetLightDiffuse(kDustLight, 2.0f, 2.0f, 2.0f);
  SetLightRange(kDustLight, 20.0f, 1.0f, 0.0f, 0.0f);
  DrawModelAt(model_frame, FacingCamera(position, 0, 5.0f));
  // The frame number is itself the model number: 70 to 109 are drawn one per call, so the flash
  // lasts 40 calls and then turns its light off.
  if (++model_frame > kDustLastFrame) {
    SetLightEnableFlag(kDustLight, false);
    KillSelf();
  }
}

void Boss2KomonoTask::MinionSpawnerCtrl(bool level0) {
  if (!level0 || !spawner_) return;
  // An empty result means nothing is due this frame; otherwise the value says whether the new
  // minion carries a word.
  const std::optional<bool> carries = spawner_->Tick(NextRandomFloat());
  if (carries) {
    // Left() plus one travels as y to the minion's special pick, while the wave delay below takes
    // Left() as it is.
    const int left = spawner_->Left() + 1;
    CreateBoss2Komono(kBoss2Minion,
                      Vec3{*carries ? 1.0f : 0.0f, DrillStage() ? static_cast<float>(left) : 0.0f, 0.0f});
    if (!DrillStage()) ++GetBoss2FightState().minions_alive;
    if (DrillStage() && Boss2DrillRunning()) spawner_->SetNextInterval(Boss2DrillWaveDelay(spawner_->Left()));
    ++released_;
  }
  if (spawner_->Done()) KillSelf();
}

// timers[0] is the wait and timers[1] the pieces still to release. With x = 3 and z = 10, pieces
// come on calls 1, 12 and 23, and the task ends with the last; an x of 0 ends it without any.
void Boss2KomonoTask::DebrisSpawnerCtrl() {
  const Vec3 eye = GetCameraPos();
  if (timers[0] > 0) {
    --timers[0];
    return;
  }
  if (timers[1] <= 0) {
    KillSelf();
    return;
  }
  const float i = static_cast<float>(released_);
  if (kind == kBoss2DebrisSpawner) {
    // Debris gets a finished world height, 225, 260, 295 and so on above the eye, whereas the drop
    // debris below gets only an offset, because its constructor adds the eye's height.
    CreateBoss2Komono(kBoss2Debris, Vec3{0.0f, eye.y + 225.0f + 35.0f * i, 0.0f});
  } else {
    CreateBoss2Komono(kBoss2DropDebris, Vec3{0.0f, 100.0f + 35.0f * i, 0.0f});
  }
  ++released_;
  timers[0] = static_cast<int>(parameters.z);
  if (--timers[1] <= 0) KillSelf();
}

Boss2KomonoTask* CreateBoss2Komono(int kind, const Vec3& parameters) {
  // Spawning needs a current task; without one nothing is created and the caller gets null.
  if (CurrentTaskForSpawn() == nullptr) return nullptr;
  return SpawnTask<Boss2KomonoTask>(kind, parameters);
}

}  // namespace kwal

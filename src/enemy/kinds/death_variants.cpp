/*
 * Drives what a corpse does between the killing shot and its removal: splash and fade, decay
 * through exchanged textures, a fall from a height, or a death motion chosen by posture. The
 * DeadCtrl hooks are paced by dead_delay, and a corpse shot again has that delay set to a fixed
 * value. DeadTexChg must collect materials before it can change them, and its destructor puts the
 * models back. The falling variant only delays the base death handling: once landed, the corpse
 * goes on through EneHuman::DeadMotion.
 */
#include "enemy/kinds/death_variants.h"

#include <array>
#include <cmath>

#include "app/sound/sound_effects.h"
#include "enemy/enemy_entries.h"
#include "enemy/enemy_kind_table.h"
#include "enemy/enemy_parts.h"
#include "engine/angle_math.h"
#include "engine/direction_angles.h"
#include "engine/matrix_stack.h"
#include "engine/task_state.h"
#include "stage/camera/camera_task.h"
#include "stage/effects/effect_hooks.h"

namespace kwal {
namespace {

constexpr std::uint32_t kDecayFlagsCleared = 0x1E90;
constexpr std::uint32_t kDecayFlagsSet = 0x160;
constexpr int kRekillDelay = 10;
// Sixteen decay frames of three delay counts each make 48.
constexpr int kTexChgRekillAbove = 48;
constexpr int kSplashFrame = 5;
constexpr std::int32_t kSplashEffect = 8;
constexpr std::int32_t kSplashSecondEffect = 7;
constexpr std::int32_t kSplashSound = 0xD0EA9;
constexpr std::int32_t kEbitanEffect = 78;
constexpr std::int32_t kEbitanSound = 0xC0EA9;
constexpr std::int32_t kDecaySound = 0xB0EA9;
constexpr std::int32_t kDecayEffect = 18;
constexpr int kHipsPart = 12;
constexpr float kFallAbove = 15.0f;
constexpr int kFallMotion = 1320;
constexpr int kLandMotion = 1327;
constexpr float kLandAbove = 4.0f;
// Taken off the vertical speed once per step, about 0.0272.
constexpr float kGravity = 98.0665f / (60.0f * 60.0f) / 1.0f;  // per frame at 60 Hz, speed scale 1
constexpr int kBodySlot = 17;
constexpr float kLyingAbove = 5.0f;
constexpr int kFaceUpMotion = 1100;
constexpr int kFaceDownMotion = 1106;

// One set shared by every decaying corpse; the entries are plain pointers that are not freed here.
std::array<LayerTexture*, kDecayFrameCount> g_decay_textures = {};

// clang-format off
constexpr const char* kJoints01[] = {
    "j_munea", "j_muneb", "j_kubi", "j_kao", "j_lkata", "j_ljowan", "j_lkawan", "j_lte", "j_rkata",
    "j_rjowan", "j_rkawan", "j_rte", "j_kosi", "j_lmomo", "j_lsune", "j_lasi", "j_rmomo", "j_rsune", "j_rasi"};
constexpr const char* kJoints2[] = {
    "j_mune", "j_kubi", "j_kao", "j_lkata", "j_ljowan", "j_lkawan", "j_lte", "j_rkata", "j_rjowan",
    "j_rkawan", "j_rte", "j_kosi", "j_lmomo", "j_lsune", "j_lasi", "j_rmomo", "j_rsune", "j_rasi"};
constexpr const char* kJoints3[] = {
    "j_munea", "j_muneb", "j_hara", "j_kao", "j_lkata", "j_ljowan", "j_lkawan", "j_lte", "j_rkata",
    "j_rjowan", "j_rkawan", "j_rte", "j_kosi", "j_lmomo", "j_lsune", "j_lasi", "j_rmomo", "j_rsune", "j_rasi"};
constexpr const char* kJoints4[] = {
    "j_munea", "j_muneb", "j_kubi", "j_kao", "j_lkata", "j_lude_a", "j_lude_b", "j_lude_c", "j_lude_d",
    "j_lude_e", "j_lude_f", "j_lude_g", "j_rkata", "j_rude_a", "j_rude_b", "j_rude_c", "j_rude_d",
    "j_rude_e", "j_rude_f", "j_rude_g", "j_kosi", "j_lmomo", "j_lsune", "j_lasi", "j_rmomo", "j_rsune",
    "j_rasi"};
// clang-format on

// Every dying hook's first step: a corpse shot again blinks and cries
// again. Answers whether it did.
bool RekillCorpse(EneHuman& enemy) {
  // All three must hold: dead, still open to shots, and hit. A corpse without the shootable flag
  // ignores further hits.
  const bool shot_while_dying = enemy.IsDead() && (enemy.enemy_flags & kEnemyShootableDying) != 0 &&
                                (enemy.enemy_flags & kEnemyHit) != 0;
  if (!shot_while_dying) return false;
  enemy.RestartDeathBlink();
  if (enemy.sound_keys[kDeathSoundKey] != 0) PlaySe(enemy.sound_keys[kDeathSoundKey]);
  return true;
}

}  // namespace

LayerTexture* GetDecayTexture(int frame) {
  return frame >= 0 && frame < kDecayFrameCount ? g_decay_textures[static_cast<size_t>(frame)] : nullptr;
}

void SetDecayTexture(int frame, LayerTexture* texture) {
  if (frame >= 0 && frame < kDecayFrameCount) g_decay_textures[static_cast<size_t>(frame)] = texture;
}

std::span<const char* const> SkeletonJointNames(int skeleton_type) {
  switch (skeleton_type) {
    case 2:
      return kJoints2;
    case 3:
      return kJoints3;
    case 4:
      return kJoints4;
    default:
      return kJoints01;
  }
}

// The camera looks along negative z, and the cone reaches 45 degrees to either side; height is not
// tested. A point with x 3 and z -4 is inside, one with x 5 and z -4 is not.
bool InForwardViewCone(const Vec3& view) { return view.z < 0.0f && -view.z >= std::fabs(view.x); }

// ----- DeadTexChg -------------------------------------------------------------

DeadTexChg::DeadTexChg(int type) : skeleton_type(type) {}

DeadTexChg::~DeadTexChg() {
  // Restoring has to come before the iterators are freed, because Seek reaches each material
  // through them.
  for (const Material& material : materials_) {
    Kz3DMeshIter* iter = Seek(material);
    if (iter == nullptr) continue;
    Kz3DMaterialSetTexture(iter, material.texture);
    Kz3DMaterialSetFlags(iter, material.flags);
  }
  for (Kz3DMeshIter* iter : iterators_) Kz3DMeshIterFree(iter);
}

// One iterator serves all meshes of a model, so it must be moved back to the recorded mesh and
// stage before each use. A stage that cannot be found is accepted only where the recorded texture
// was null.
Kz3DMeshIter* DeadTexChg::Seek(const Material& material) {
  Kz3DMeshIter* iter = iterators_[static_cast<size_t>(material.iterator)];
  if (Kz3DMeshIterSeek(material.mesh, iter) == nullptr) return nullptr;
  if (Kz3DMaterialIterSeek(material.stage, iter) == nullptr && material.texture != nullptr) return nullptr;
  return iter;
}

void DeadTexChg::CollectMaterials(Kz3DNode* tree) {
  if (tree == nullptr) return;
  for (const char* name : SkeletonJointNames(skeleton_type)) {
    Kz3DNode* node = Kz3DNodeFind(tree, name);
    if (node == nullptr) continue;
    for (int32_t m = 0; m < node->model_count; ++m) {
      Kz3DMeshIter* iter = Kz3DMeshIterCreate(node->models[m]);
      if (iter == nullptr) continue;
      const int index = static_cast<int>(iterators_.size());
      iterators_.push_back(iter);
      while (Kz3DMesh* mesh = Kz3DMeshIterNext(iter)) {
        if (mesh->layer_count <= 0) continue;
        const int stage = mesh->layer_count - 1;
        Kz3DMaterialIterSeek(stage, iter);
        // Braced initialisers are evaluated left to right, so the flags are read before the
        // texture is taken off. The set call's result is kept as the texture to put back in the
        // destructor.
        materials_.push_back({Kz3DMeshIterIndex(iter), stage, Kz3DMaterialGetFlags(iter), index,
                              Kz3DMaterialSetTexture(iter, nullptr)});
      }
    }
  }
}

void DeadTexChg::BeginDecay() {
  for (const Material& material : materials_) {
    if (Kz3DMeshIter* iter = Seek(material)) {
      // Worked out from the recorded flags, not the current ones, so a second call gives the same
      // result. Recorded flags of 0x1E9F become 0x0F once cleared, then 0x16F.
      Kz3DMaterialSetFlags(
          iter, static_cast<std::int32_t>((static_cast<std::uint32_t>(material.flags) & ~kDecayFlagsCleared) |
                                          kDecayFlagsSet));
    }
  }
}

void DeadTexChg::SetDecayFrame(int frame) {
  LayerTexture* texture = GetDecayTexture(frame);
  if (texture == nullptr) return;
  for (const Material& material : materials_) {
    if (Kz3DMeshIter* iter = Seek(material)) Kz3DMaterialSetTexture(iter, texture);
  }
}

// ----- Enemy_DeadSplash and Enemy_DeadEbitan ----------------------------------

Enemy_DeadSplash::Enemy_DeadSplash(std::span<const std::uint8_t> record) : EneHuman(record) {}

void Enemy_DeadSplash::SplashAndFade(std::int32_t effect, std::int32_t second_effect, bool sound_in_view_only,
                                     std::int32_t sound) {
  if ((enemy_flags & kEnemyDeadDelayAdded) == 0) return;
  // An equality test, so the splash belongs to a single delay value. A corpse shot again goes back
  // to 10, above that value, and can pass it once more.
  if (dead_delay == kSplashFrame && (enemy_flags & kEnemyDeathEffect) != 0) {
    const EffectAngles rotation{0, angle_y, 0};
    Effects().CreateFcvEffect(effect, position, rotation, 1.0f, 0);
    if (second_effect != 0) Effects().CreateFcvEffect(second_effect, position, rotation, 1.0f, 0);
    if (!sound_in_view_only || InForwardViewCone(CameraViewPoint(position))) PlaySe(sound);
  }
  // Delays 4, 3, 2 and 1 give an alpha of 0.75, 0.5, 0.25 and 0.
  if (dead_delay < kSplashFrame) fade_alpha = static_cast<float>(dead_delay - 1) * 0.25f;
}

void Enemy_DeadSplash::DeadCtrl() {
  if (RekillCorpse(*this)) dead_delay = kRekillDelay;
  SplashAndFade(kSplashEffect, kSplashSecondEffect, true, kSplashSound);
}

Enemy_DeadEbitan::Enemy_DeadEbitan(std::span<const std::uint8_t> record) : Enemy_DeadSplash(record) {}

void Enemy_DeadEbitan::DeadCtrl() {
  if (RekillCorpse(*this)) dead_delay = kRekillDelay;
  // Unlike the plain splash, this one has no second effect and its sound plays wherever the corpse
  // is.
  SplashAndFade(kEbitanEffect, 0, false, kEbitanSound);
}

// ----- Enemy_DeadTexChg and Enemy_zs_DeadCtrl ----------------------------------

Enemy_DeadTexChg::Enemy_DeadTexChg(std::span<const std::uint8_t> record)
    : EneHuman(record), decay(SkeletonTypeOf(body)) {}

Enemy_DeadTexChg::~Enemy_DeadTexChg() = default;

void Enemy_DeadTexChg::DeadCtrl() {
  // Waits for the death-effect flag, then collects and changes state at once, so the materials are
  // gathered a single time. Collecting again would record the already removed textures as the
  // originals.
  if ((enemy_flags & kEnemyDeathEffect) == 0) return;
  decay.CollectMaterials(model_trees[0]);
  decay.CollectMaterials(model_trees[1]);
  SetState(this, &Enemy_DeadTexChg::DeadTexCtrl, this);
}

void Enemy_DeadTexChg::DeadTexCtrl() {
  // The corpse blinks and cries whatever the delay, since RekillCorpse runs first, but the delay
  // is cut only while decay has not begun. A cut to 10 enters the decay at step 12.
  if (RekillCorpse(*this) && dead_delay > kTexChgRekillAbove) dead_delay = kRekillDelay;
  // Delay 48 gives step 0, 45 gives 1, 24 gives 8 and 3 gives 15; at 0 the step is 16 and the
  // range test ends it. Division rounds toward zero, so delays 49 and 50 already count as step 0.
  const int step = (kTexChgRekillAbove - dead_delay) / 3;
  if (step < 0 || step >= kDecayFrameCount) return;
  // The bit keeps the flag change, sound and effect to the first decay step; later calls only
  // change the texture and alpha.
  if ((decay.state_flags & 1) == 0) {
    decay.BeginDecay();
    decay.state_flags |= 1;
    if (InForwardViewCone(CameraViewPoint(position))) PlaySe(kDecaySound);
    Effects().CreateFcvEffect(kDecayEffect, position, EffectAngles{0, angle_y, 0}, 1.0f, 0);
  }
  decay.SetDecayFrame(step);
  // Steps 8 to 15 cover delays 24 down to 1, so 24 calls of 1/24 each bring the alpha to about
  // zero.
  if (step >= 8) {
    fade_alpha -= 1.0f / 24.0f;
  } else {
    fade_alpha = 0.999f;
  }
}

Enemy_zs_DeadCtrl::Enemy_zs_DeadCtrl(std::span<const std::uint8_t> record) : Enemy_DeadTexChg(record) {}

void Enemy_zs_DeadCtrl::StartDead() {
  const Matrix4& hips = EnemyBoneMatrix(*this, PartSlot(kHipsPart));
  const float height = hips.m[3][1];
  // Measured from the enemy's own position, not from the ground below it. Hips less than 15 above
  // it mean an ordinary death.
  if (height - position.y < kFallAbove) {
    EneHuman::StartDead();
    return;
  }
  StartCorpseFall(*this, &fall_velocity);
  SetState(this, &Enemy_zs_DeadCtrl::FallCtrl, this);
}

void Enemy_zs_DeadCtrl::FallCtrl() { StepCorpseFall(*this, &fall_velocity); }

void StartCorpseFall(EneHuman& enemy, Vec3* velocity) {
  // Ground following must be off during the fall, or it would compete with the height set here and
  // in StepCorpseFall, which turns it on again at landing.
  enemy.enemy_flags &= ~kEnemyFollowsGround;
  enemy.position.y = EnemyBoneMatrix(enemy, enemy.PartSlot(kHipsPart)).m[3][1];
  enemy.PlayMotion(kFallMotion, 0.0f, 0);
  // At angle 0 the throw is 0.5 per step toward negative z. The small upward 0.05 outlasts one
  // step of gravity, so the corpse rises slightly once and then falls.
  const float s = KzSin(static_cast<Angle16>(enemy.angle_y));
  const float c = KzCos(static_cast<Angle16>(enemy.angle_y));
  *velocity = {-0.5f * s, 0.05f, -0.5f * c};
}

bool StepCorpseFall(EneHuman& enemy, Vec3* velocity) {
  const float ground = GroundHeightAt(enemy.position);
  // Tested before moving, so a step that ends below the ground is corrected by the next call,
  // which sets the height to the ground exactly.
  if (enemy.position.y <= ground + kLandAbove) {
    enemy.PlayMotion(kLandMotion, 0.0f, 0);
    enemy.last_hit_group = 0;
    enemy.position.y = ground;
    enemy.enemy_flags |= kEnemyFollowsGround;
    // DeadMotion is virtual, so a kind that overrides it gets its own version through this
    // pointer.
    SetState(&enemy, &EneHuman::DeadMotion, &enemy);
    return true;
  }
  velocity->y -= kGravity;
  enemy.position.x += velocity->x;
  enemy.position.y += velocity->y;
  enemy.position.z += velocity->z;
  return false;
}

// ----- The lying death ---------------------------------------------------------

void StartLyingDeath(EneHuman& enemy) {
  const Matrix4& body = EnemyBoneMatrix(enemy, kBodySlot);
  const bool lying =
      (enemy.enemy_flags & kEnemyLyingDeath) != 0 && body.m[3][1] - enemy.position.y <= kLyingAbove;
  // Without the lying flag, with the body more than 5 above the position, or without bone slots,
  // the hit group picks the death motion; with no reaction table no motion is started.
  if (!lying || enemy.bone_slots == nullptr) {
    if (enemy.reactions != nullptr) enemy.PlayMotion(enemy.reactions->death[enemy.last_hit_group], 0.0f, 0);
    return;
  }
  const MotBoneSlot& root = enemy.bone_slots[0];
  const MotBoneSlot& torso = enemy.bone_slots[kBodySlot];
  // The matrix stack only serves to combine the root's and torso's rotations; the pop must match
  // this push so the caller's matrix survives.
  KzPushMatrix(nullptr);
  LoadRotationZYX(static_cast<Angle16>(root.angles[0]), static_cast<Angle16>(root.angles[1]),
                  static_cast<Angle16>(root.angles[2]));
  RotateZYX(static_cast<Angle16>(torso.angles[0]), static_cast<Angle16>(torso.angles[1]),
            static_cast<Angle16>(torso.angles[2]));
  Vec3 down;
  KzTransformNormal({0.0f, -1.0f, 0.0f}, &down);
  KzPopMatrix();
  enemy.MotObjTask::flags |= kMotReaim;
  // The torso's local downward axis pointing upward selects the face-up motion. The hit group of
  // the shot is then replaced, so later lookups by group use entry 3 or 6.
  if (down.y > 0.0f) {
    enemy.PlayMotion(kFaceUpMotion, 10.0f, 10);
    enemy.last_hit_group = 3;
  } else {
    enemy.PlayMotion(kFaceDownMotion, 10.0f, 10);
    enemy.last_hit_group = 6;
  }
}

}  // namespace kwal

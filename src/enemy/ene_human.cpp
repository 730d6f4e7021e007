/*
 * Runs a human-type enemy from creation to the end of its death. The constructor reads the body's
 * tables and the opening words of a command stream, then the task's states take over. Ctrl0
 * handles hits: CalcDamage marks a shot part, lowers hit_value, may set the dead flag and feeds
 * ApplyPartDamage, after which HitReaction picks a motion. Once dead, that same state passes
 * through StartDead, DeadMotion and DeadWait. hit_marks, part_damage and last_hit_group carry the
 * hit between these methods, and g_part_increments is shared by all enemies of this class.
 */
#include "enemy/ene_human.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "app/motion/motion_parts.h"
#include "app/motion/motion_tables.h"
#include "app/shadows/shadow_manager.h"
#include "app/shadows/shadow_registry.h"
#include "app/sound/sound_effects.h"
#include "enemy/body_copies.h"
#include "enemy/enemy_ctrl_master.h"
#include "enemy/enemy_entries.h"
#include "enemy/enemy_kind_table.h"
#include "enemy/enemy_parts.h"
#include "enemy/enemy_sound_rows.h"
#include "enemy/part_damage_rule.h"
#include "engine/angle_math.h"
#include "engine/matrix_stack.h"
#include "engine/random.h"
#include "engine/task_state.h"
#include "gamestate/game_record.h"
#include "gamestate/stage_number.h"
#include "platform/log.h"
#include "render3d/draw_list_model.h"
#include "render3d/render_core_transforms.h"
#include "stage/camera/camera_task.h"
#include "stage/effects/effect_hooks.h"
#include "stage/event/event_script_state.h"
#include "stage/hud/shot_effects.h"
#include "stage/side_record.h"
#include "typing/word_box_commands.h"

namespace kwal {
namespace {

constexpr std::size_t kStreamStart = 12;  // block offset 24, in 16-bit words
constexpr int kNoWordMarker = 47;
constexpr int kWordKindMarker = 48;
constexpr int kBoxOffsetMarker = 49;
constexpr int kShadowStyleWord = 11;  // block offset 22
constexpr int kDamagePerShot = 15;
constexpr float kNoMiss = 10000.0f;
// The order shots walk through the body and the order damage is applied.
constexpr int kShotSequence[18] = {7, 11, 6, 10, 5, 9, 1, 4, 8, 3, 15, 18, 14, 17, 13, 16, 12, 0};
constexpr int kDamageOrder[18] = {2, 3, 7, 6, 5, 4, 11, 10, 9, 8, 15, 14, 13, 18, 17, 16, 1, 12};
// What a hit part shows: blood for the head, lower chest and hips (with gore
// now and then a piece flying off: debris kind 2 from the face, 3 from the
// rest), a flash and a spark elsewhere. The first spine part's point lies
// along its bone.
constexpr int kHitGroupHead = 1;
constexpr int kHitGroupLowerChest = 2;
constexpr int kHitGroupHips = 5;
constexpr int kPartFirstSpine = 1;
constexpr float kSpinePointOffset = 4.0f;
constexpr int kGorePiecePercent = 5;
constexpr std::int32_t kFacePiece = 2;
constexpr std::int32_t kBodyPiece = 3;
constexpr std::int32_t kHitFlashEffect = 5;
constexpr float kHitFlashScale = 2.0f;
// The motion that replays a death when a dying enemy is shot again.
constexpr int kDeathBlinkMotion = 1106;

int g_attacker_limit = 2;
// The shared part-damage increments the last kill left (10 and 10 at start).
int g_part_increments[2] = {10, 10};

// The attack-wait setting: the game-rule difficulty byte.
int GetAttackWaitSetting() { return GetUserData().difficulty; }

}  // namespace

// Index 1 is for neck, face and hands, index 0 for the rest; values other than 1 read index 0.
int SharedPartIncrement(int which) { return g_part_increments[which == 1 ? 1 : 0]; }

int GetAttackerLimit() { return g_attacker_limit; }
void SetAttackerLimit(int limit) { g_attacker_limit = limit; }

EneHuman::EneHuman(std::span<const std::uint8_t> record) : EnemyTask(record) {
  AddStates();
  command_pointer = kStreamStart;
  loop_mark = 0;
  // Per-body set-up first: attaching the word computes the attack wait.
  SetupTables();
  const std::uint16_t first = Word(command_pointer);
  // Marker 47 takes two words and attaches no word box.
  if (first == kNoWordMarker) {
    command_pointer += 2;
  } else if (first == kWordKindMarker) {
    AttachWordBox(SignedWord(command_pointer + 1));
    // Move past the marker first, because AttachWord looks at the command under the pointer.
    command_pointer += 2;
    AttachWord();
  } else {
    AttachWord();
  }
  if (Word(command_pointer) == kBoxOffsetMarker) {
    SetWordBoxOffset(word_box_id, SignedWord(command_pointer + 1), SignedWord(command_pointer + 2));
    command_pointer += 4;
  }
  NextCommand();
  // Only bodies 0 to 30 take a shadow style; 31 and 32 go without and also lose the reaction,
  // camera, ground and wall flags.
  if (body >= 0 && body <= 30) {
    SetupShadows(SignedWord(kShadowStyleWord));
  } else if (body == 31 || body == 32) {
    enemy_flags &= ~(kEnemyReacts | kEnemyCameraLooks | kEnemyLookAfterDeath | kEnemyActive |
                     kEnemyFollowsGround | kEnemyHitsWalls | kEnemyPushed | kEnemyRunsOnHit);
  }
}

EneHuman::~EneHuman() {
  if (shadow_nodes != nullptr) {
    // The objects go before the array that lists them. Only style 0 fills shadow_nodes and
    // registers a putter, so the unregister call belongs inside this test.
    for (int i = 0; i < shadow_node_count; ++i) RemoveShadowObject(shadow_nodes[i]);
    delete[] shadow_nodes;
    shadow_nodes = nullptr;
    UnregisterShadowPutter(this);
  }
  // A side still held as target is released here, so that it does not stay marked as attacked.
  if (target_side >= 0) ReleaseSideAttacked(target_side_mask);
  RestoreTextures();
}

void EneHuman::AddStates() {
  // The strings are names by which a state can be found again: StartFinalDeath looks up
  // "&EneHuman::Ctrl0". Ctrl is not in this list, because CreateEneHuman adds it once the task
  // exists.
  AddState(this, &EneHuman::DeadChk, kHumanDeadChkPriority, "&EneHuman::DeadChk", this);
  AddState(this, &EneHuman::PreCtrl, kPreControlPriority, "&EneHuman::PreCtrl", this);
  AddState(this, &EneHuman::DispState, kHumanDispPriority, "&EneHuman::Disp", this);
  AddState(this, &EneHuman::FunctionInit, kHumanFunctionInitPriority, "&EneHuman::FunctionInit", this);
  AddState(this, &EneHuman::Ctrl0, kHumanCtrl0Priority, "&EneHuman::Ctrl0", this);
  AddState(this, &EneHuman::PostCtrl, kPostControlPriority, "&EneHuman::PostCtrl", this);
  AddState(this, &EneHuman::EntryCam, kCameraEntryPriority, "&EneHuman::EntryCam", this);
}

void EneHuman::SetupTables() {
  skeleton_type = SkeletonTypeOf(body);
  const HumanBodyTables& tables = GetHumanBodyTables(body);
  shadow_scale = tables.shadow_scale;
  attack_row = 0;
  last_hit_group = 0;
  height_weight = 0.0f;
  attack_wait = ComputeAttackWait();
  // Enemies of one body take the motion sets in turn: serial 7 with 3 sets uses set 1. The table
  // must hold at least one set.
  const MotionSet& set = tables.motion_sets[body_serial % tables.motion_sets.size()];
  idle_motion = set.idle;
  walk_motion = walk_base_motion = set.walk;
  run_motion = set.run;
  retreat_motion = set.retreat;
  reactions = tables.reactions;
  if (tables.alternative_reactions != nullptr && (NextRandom() & 1) != 0)
    reactions = tables.alternative_reactions;
  static_assert(kEnemySoundRowKeys == kEnemySoundKeys);
  const EnemySoundRow sounds = EnemySoundRowOf(GetStageNumber(), body);
  std::copy(sounds.begin(), sounds.end(), sound_keys);
  // Plain pointers into the body table, which therefore has to outlive the enemy.
  damage_rows = tables.damage.data();
  damage_row_count = static_cast<int>(tables.damage.size());
  attack_rows = tables.attacks.data();
  attack_row_count = static_cast<int>(tables.attacks.size());
  look_height = tables.look_height;
  afterimage_timer = 0.0f;
  if (attack_row_count > 0) {
    reach = attack_rows[0].reach;
    hit_frame = attack_rows[0].hit_frame;
    damage_kind = attack_rows[0].damage_kind;
  }
}

void EneHuman::SetupShadows(int style) {
  switch (style) {
    case 0: {
      const ShadowBoneList list = ShadowBonesOf(skeleton_type);
      if (list.slots.empty()) {
        CreateBlobShadow(this, shadow_scale, 0.8f);
        return;
      }
      shadow_node_count = static_cast<int>(list.slots.size());
      shadow_nodes = new CShadowObject*[static_cast<std::size_t>(shadow_node_count)];
      for (int i = 0; i < shadow_node_count; ++i) {
        const int slot = list.slots[static_cast<std::size_t>(i)];
        // Slots and kinds run in parallel, and PutShadow walks the same list again, so node i must
        // stay paired with entry i.
        shadow_nodes[i] = AddShadowObject(list.kinds[static_cast<std::size_t>(i)], &bone_slots[slot]);
      }
      RegisterShadowPutter(this);
      return;
    }
    case 1:
      CreateShadowBody(this, skeleton_type);
      return;
    case 2:
      CreateBlobShadow(this, shadow_scale, 0.8f);
      return;
    case 3:
      CreateBlobShadow(this, shadow_scale, 0.4f);
      return;
    default:
      return;
  }
}

// The wait between attacks: the stage's share and the word's.
float EneHuman::ComputeAttackWait() const {
  const int scene_stage = GetStageNumber();
  // Stages 0 to 9 are looked up by chapter counter, any other number by itself: stage 12 gives
  // index 12.
  const int index = scene_stage >= 0 && scene_stage <= 9 ? GetStagePosition().chapter_counter : scene_stage;
  int keys = 0;
  const bool has_box = word_box_id != -1;
  // The judge's cost is used as the number of keys; without a judge the count stays 0.
  if (const TypingJudge* judge = judges.For(0)) keys = static_cast<int>(judge->cost);
  return static_cast<float>(StageAttackWait(index) +
                            WordAttackWait(GetAttackWaitSetting(), IsStoryStage(), has_box, keys));
}

void EneHuman::AttachWord() {
  // Looks ahead without moving the pointer: command 2 with argument 1 asks for word box kind 3,
  // anything else for kind 0.
  const bool hanging = Word(command_pointer) == 2 && Word(command_pointer + 1) == 1;
  AttachWordBox(hanging ? 3 : 0);
  if (word_box_id != -1) ShowWordBox(word_box_id, true);
  shot_counter = 0;
  // Computed again because the new word's cost is part of the wait.
  attack_wait = ComputeAttackWait();
}

// ----- Body parts ---------------------------------------------------------

int EneHuman::PartSlot(int part) const { return PartSlotOf(skeleton_type, part); }

// A part's variants run from 0 (intact) to its count - 1 (torn off).
bool EneHuman::IsPartGone(int slot) const {
  if (slot <= 0 || slot >= kMotBoneSlotCount || !HasModel()) return false;
  const int count = PartVariantCount(*this, slot);
  // With 4 variants, 3 or more counts as gone. The test is >= because HideSlotPart stores the
  // count itself.
  return count > 0 && bone_slots[slot].part_variant >= count - 1;
}

bool EneHuman::IsPartTorn(int slot) const {
  if (slot <= 0 || slot >= kMotBoneSlotCount || !HasModel()) return false;
  const int count = PartVariantCount(*this, slot);
  // One step earlier than IsPartGone: with 4 variants, 2 is enough.
  return count > 0 && bone_slots[slot].part_variant >= count - 2;
}

void EneHuman::HideSlotPart(int slot) {
  if (bone_slots == nullptr || slot <= 0 || slot >= kMotBoneSlotCount) return;
  const int count = PartVariantCount(*this, slot);
  SelectSlotPart(count, slot);
  // The slot's part keeps no record of a variant beyond its last; the kinds
  // read it back.
  bone_slots[slot].part_variant = static_cast<std::int16_t>(count);
}

bool EneHuman::IsPartLost(int slot) const { return kwal::IsPartLost(*this, slot); }

bool EneHuman::IsAttackUsable(int attack_kind) const {
  // Kind 7 needs no body part. Kinds 1 to 3 need either hand; other hand attacks need that very
  // hand, and attacks with other parts stop as soon as the part is torn.
  if (attack_kind == 7) return true;
  if (attack_kind >= 1 && attack_kind <= 3)
    return !IsPartLost(PartSlot(kPartLeftHand)) || !IsPartLost(PartSlot(kPartRightHand));
  const int part = AttackKindPart(attack_kind);
  const int slot = PartSlot(part);
  if (part == kPartLeftHand || part == kPartRightHand) return !IsPartLost(slot);
  return !IsPartTorn(slot);
}

// ----- Motions -----------------------------------------------------------

float EneHuman::MotionLength() const { return static_cast<float>(GetMotionInfo(Motion()).length); }

void EneHuman::PlayMotion(int motion, float start, int blend) {
  // Without a model only the numbers are stored, so code that reads the motion and its time still
  // finds them.
  if (!HasModel()) {
    channels[0].motion = motion;
    channels[0].time = start;
    current_motion = motion;
    motion_frame = start;
    return;
  }
  if (blend <= 0) {
    MotionStart(motion, this);
    channels[0].time = start;
  } else {
    ApplyMotion(motion, start, blend);
  }
  current_motion = motion;
  motion_frame = start;
}

// ----- Look, aim and body sphere ----------------------------------------

void EneHuman::CalcLookPoint() {
  look_point = BoneWorldPosition(PartSlot(kPartHips));
  look_point.y += look_height;
}

void EneHuman::CalcBodySphere() {
  // At height 0 with radius 8 the centre is at 10, which leaves the sphere's lowest point 2 above
  // the enemy's position.
  body_sphere_centre = {position.x, position.y + body_radius + 2.0f, position.z};
  body_sphere_radius = body_radius;
}

Vec3 EneHuman::GetAimPoint() { return CameraViewPoint(BoneWorldPosition(PartSlot(kPartHips))); }

// ----- Ctrl, draw and sounds ---------------------------------------------

void EneHuman::Ctrl() {
  if (IsDead()) {
    DeadCtrl();
    return;
  }
  RunBehaviour();
}

void EneHuman::DispState() {
  // With the motion clocks on, StepMotion does the work; otherwise the model is only drawn, at a
  // matrix built here.
  if ((enemy_flags & kEnemyMotionClocks) != 0) {
    StepMotion();
  } else {
    KzPushMatrix(nullptr);
    KzLoadIdentity();
    KzTranslate(position.x, position.y, position.z);
    KzRotateZ(static_cast<Angle16>(angle_z));
    KzRotateY(static_cast<Angle16>(angle_y));
    KzRotateX(static_cast<Angle16>(angle_x));
    Draw();
    KzPopMatrix();
  }
  // Three copies, each larger and fainter than the one before, while afterimage_timer runs. They
  // are placed and scaled here but not turned by the enemy's angles.
  if (afterimage_timer > 0.0f && HasModel()) {
    static constexpr float kScales[3] = {1.2f, 1.4f, 1.6f};
    static constexpr float kAlphas[3] = {0.7f, 0.3667f, 0.0333f};
    for (int i = 0; i < 3; ++i) {
      KzPushMatrix(nullptr);
      KzLoadIdentity();
      KzTranslate(position.x, position.y, position.z);
      KzScale(kScales[i], kScales[i], kScales[i]);
      KzSetModelAlpha(kAlphas[i] * fade_alpha);
      MotObjTask::Disp();
      KzClearModelAlpha();
      KzPopMatrix();
    }
  }
}

void EneHuman::MotionSound() {
  // Comparing with the previous action plays the voice once as the attack starts, not on each
  // frame of it.
  if (action == kActionAttack && previous_action != kActionAttack && sound_keys[kAttackVoice] != 0)
    PlaySe(sound_keys[kAttackVoice]);
  if (rank >= 3) return;
  const int motion = Motion();
  if (motion == walk_motion || motion == retreat_motion) {
    const float length = MotionLength();
    const float now = channels[0].wrapped;
    // Two steps a cycle, at the wrap and at half way: with length 30, going from 14 to 16 crosses
    // 15, and from 29 to 1 wraps. Body 25 steps only at half way.
    const bool wrapped = now < previous_time;
    const bool past_half = previous_time < length * 0.5f && now >= length * 0.5f;
    if ((body == 25 ? past_half : wrapped || past_half) && sound_keys[kFootstepSound] != 0)
      PlaySe(sound_keys[kFootstepSound]);
  }
  if (MotionEnded()) {
    // One chance in 3 for skeleton type 1, one in 10 for type 2, none for others; zero must be
    // ruled out before the remainder is taken.
    const int chance = skeleton_type == 1 ? 3 : skeleton_type == 2 ? 10 : 0;
    if (chance != 0 && NextRandom() % chance == 0) {
      const int key = sound_keys[action == kActionClose ? kMoanSound : kSecondMoanSound];
      if (key != 0) PlaySe(key);
    }
  }
}

void EneHuman::FunctionInit() {
  materials.Record(model_trees[0]);
  materials.Record(model_trees[1]);
  texture_set_applied = texture_set_wanted = kNoTextureSet;
  SetState(this, &EneHuman::WearTextureSet, this);
}

void EneHuman::WearTextureSet() {
  if (IsDead()) return;
  texture_set_wanted = GetTextureSetIndex();
  // Nothing to do until the wanted set changes. The applied index is stored below even when the
  // set has no texture, so a missing one is not asked for again on each run.
  if (texture_set_wanted == texture_set_applied) return;
  // A set whose model was not there shows the model's own textures.
  LayerTexture* texture = GetTextureSet(texture_set_wanted);
  if (texture != nullptr) {
    materials.Wear(texture);
  } else {
    materials.PutBack();
  }
  texture_set_applied = texture_set_wanted;
  platform::LogDebug("enemy %d wears texture set %d", id, texture_set_applied);
}

void EneHuman::RestoreTextures() { materials.Release(); }

void EneHuman::PutShadow() {
  if (shadow_nodes == nullptr || (MotObjTask::flags & kMotModelBound) == 0) return;
  const ShadowBoneList list = ShadowBonesOf(skeleton_type);
  for (int i = 0; i < shadow_node_count; ++i) {
    CShadowObject* node = shadow_nodes[i];
    const int slot = list.slots[static_cast<std::size_t>(i)];
    if (node == nullptr || IsPartGone(slot)) continue;
    KzSetWorldMatrix(bone_slots[slot].world_matrix);
    node->Draw();
  }
}

// ----- Hits, damage and death --------------------------------------------

void EneHuman::TakeShot() {
  int index;
  if (body == 8 || body == 20 || body == 21) {
    index = NextRandom() % 11 + 6;
  } else {
    // Other bodies step through 1 to 17 and round again, since 0 and 17 both give 1; the random
    // branch above stays within 6 to 16. Entry 0 of the sequence is not used.
    index = shot_counter % 17 + 1;
  }
  shot_counter = index;
  int part = kShotSequence[index];
  // A hit that completes the word goes to the face when the box carries flag 0x200.
  if (hit_state != 0 && (GetWordBoxFlags(word_box_id) & 0x200) != 0) part = kPartFace;
  const int slot = PartSlot(part);
  if (slot > 0 && slot < kMotBoneSlotCount) {
    hit_marks |= std::uint64_t{1} << slot;
    part_damage[slot] += kDamagePerShot;
  }
  FireShotAt(CameraViewPoint(BoneWorldPosition(slot)), hitting_side);
}

std::uint32_t EneHuman::HitParts() const {
  std::uint32_t parts = 0;
  for (const int part : kDamageOrder) {
    const int slot = PartSlot(part);
    if (slot <= 0 || slot >= bone_count) continue;
    if ((hit_marks & (std::uint64_t{1} << slot)) == 0) continue;
    const int count = PartVariantCount(*this, slot);
    // A part already at its last variant has nothing left to damage, and it shows no hit effect
    // either.
    if (count > 0 && bone_slots[slot].part_variant >= count - 1) continue;
    parts |= 1u << part;
  }
  return parts;
}

int EneHuman::CalcDamage() {
  TakeShot();
  float miss[kHitGroupCount];
  std::fill(std::begin(miss), std::end(miss), kNoMiss);
  std::uint32_t groups = 0;
  bool direct = false;
  for (int part = 1; part < kBodyPartCount; ++part) {
    const int slot = PartSlot(part);
    if (slot <= 0 || slot >= kMotBoneSlotCount) continue;
    if ((hit_marks & (std::uint64_t{1} << slot)) == 0) continue;
    const int group = HitGroupOf(part);
    groups |= 1u << group;
    const Vec3 bone = CameraViewPoint(BoneWorldPosition(slot));
    if (bone.z > 0.0f) {
      // A bone behind the camera loses its mark, but its group bit is already set, so the group
      // still costs at least 5.
      hit_marks &= ~(std::uint64_t{1} << slot);
      continue;
    }
    // The aim line is taken at the bone's depth: slope 0.1 at depth 20 gives x 2, and a bone at x
    // 3 is 1 away, inside the 1.5 radius, so the miss is 0 and the shot direct.
    const float t = -bone.z;
    const float rx = aim_slope_x * t - bone.x;
    const float ry = aim_slope_y * t - bone.y;
    float distance = std::sqrt(rx * rx + ry * ry) - PartHitRadius(slot);
    if (distance < 0.0f) {
      distance = 0.0f;
      direct = true;
    }
    miss[group] = std::min(miss[group], distance);
  }
  // Counts once for the whole shot, however many bones were hit.
  if (direct && (hitting_side == 0 || hitting_side == 1)) ++GetSideRecord(hitting_side).hits_this_frame;

  const float depth = -view_aim_point.z;
  // The first row whose limit reaches the depth is used. A negative limit ends the search and
  // leaves the last row: limits 20, 40, -1 give row 1 at depth 30 and row 2 at depth 50. No rows
  // at all gives -1.
  int row = damage_row_count - 1;
  for (int i = 0; i < damage_row_count; ++i) {
    if (damage_rows[i].limit < 0.0f) break;
    if (damage_rows[i].limit >= depth) {
      row = i;
      break;
    }
  }
  bool full_hit = false;
  for (int group = 0; group < kHitGroupCount; ++group) {
    if ((groups & (1u << group)) == 0) continue;
    const float m = DamageMultiplier(miss[group], depth);
    if (m >= 1.0f) full_hit = true;
    const int damage =
        row >= 0 ? static_cast<int>(static_cast<float>(damage_rows[row].group_damage[group]) * m * 2.0f) : 0;
    // Groups add up, each at least 5: a table value of 10 at multiplier 0.5 costs 10, while a
    // value of 2 comes to 2 and is raised to 5.
    hit_value = static_cast<std::int16_t>(hit_value - std::max(damage, 5));
  }
  if (full_hit && (enemy_flags & kEnemyActiveOnFullHit) != 0 && (enemy_flags & kEnemyActive) == 0)
    enemy_flags |= kEnemyActive | kEnemyCounted;
  if (groups != 0) {
    int best = -1;
    float best_miss = kNoMiss;
    for (int group = 0; group < kHitGroupCount; ++group) {
      if ((groups & (1u << group)) != 0 && miss[group] < best_miss) {
        best = group;
        best_miss = miss[group];
      }
    }
    if (best >= 0) last_hit_group = best;
  }
  // A completed word empties hit_value at once, yet an immortal enemy is put back to 1 below.
  if (hit_state != 0) hit_value = 0;
  if (hit_value <= 0) {
    if ((enemy_flags & kEnemyImmortal) != 0) {
      hit_value = 1;
    } else {
      // True from 15 frames before the attack lands onward: with hit_frame 40, from time 25.
      if (action == kActionAttack && hit_frame - MotionTime() <= 15.0f) enemy_flags |= kEnemyKilledInAttack;
      enemy_flags |= kEnemyDead;
      ended = 0;
      if (row >= 0) {
        // Set before ApplyPartDamage runs, so the killing hit already uses them, and later hits on
        // other enemies do too until the next kill.
        g_part_increments[0] = damage_rows[row].increments[0];
        g_part_increments[1] = damage_rows[row].increments[1];
      }
    }
  }
  ApplyPartDamage(HitParts());
  return row;
}

float EneHuman::PartHitRadius(int slot) const {
  (void)slot;
  return 1.5f;
}

void EneHuman::ApplyPartDamage(std::uint32_t hit_parts) {
  if ((hit_parts & (1u << kPartNeck)) != 0) {
    hit_parts |= 1u << kPartFace;
    const int face = PartSlot(kPartFace);
    // Marked as well because SpawnHitEffects asks HitParts, which reads hit_marks and not this
    // argument.
    if (face > 0) hit_marks |= std::uint64_t{1} << face;
  }
  // Effects come before the damage: HitParts leaves out a part at its last variant, so a part torn
  // off by this hit would otherwise show nothing.
  SpawnHitEffects();
  if ((enemy_flags & kEnemyGore) == 0) return;
  for (const int part : kDamageOrder) {
    if ((hit_parts & (1u << part)) != 0) DamagePart(part);
  }
}

void EneHuman::SpawnHitEffects() {
  const std::uint32_t parts = HitParts();
  for (const int part : kDamageOrder) {
    if ((parts & (1u << part)) == 0) continue;
    const Matrix4& bone = bone_slots[PartSlot(part)].world_matrix;
    Vec3 point = {bone.m[3][0], bone.m[3][1], bone.m[3][2]};
    if (part == kPartFirstSpine) {
      point.x += kSpinePointOffset * bone.m[0][0];
      point.y += kSpinePointOffset * bone.m[0][1];
      point.z += kSpinePointOffset * bone.m[0][2];
    }
    const int group = HitGroupOf(part);
    if (group == kHitGroupHead || group == kHitGroupLowerChest || group == kHitGroupHips) {
      const float depth = view_position.z;
      Effects().CreateBloodFall(point, depth > -20.0f ? 0 : depth > -40.0f ? 1 : 2);
      if ((enemy_flags & kEnemyGore) != 0 && NextRandom() % 100 < kGorePiecePercent) {
        Matrix4 from = kIdentityMatrix;
        from.m[3][0] = point.x;
        from.m[3][1] = point.y;
        from.m[3][2] = point.z;
        Effects().CreateObjFallRot(part == kPartFace ? kFacePiece : kBodyPiece, from, GroundHeightAt(point));
      }
    } else {
      Effects().CreateEffectAt(kHitFlashEffect, point, kHitFlashScale);
      Effects().CreateHitSpark(1.0f, point, EffectAngles{}, {1.0f, 1.0f, 1.0f});
    }
  }
}

void EneHuman::DamagePart(int part) {
  const int slot = PartSlot(part);
  if (slot <= 0 || slot >= bone_count) return;
  const kwal::PartSlot* entry = GetPartSlot(model_set_index, slot);
  if (entry == nullptr || entry->variant_count <= 0) return;
  const bool hand_or_head =
      part == kPartNeck || part == kPartFace || part == kPartLeftHand || part == kPartRightHand;
  // TakeShot has already added 15 to the part it hit, so with the starting increments such a part
  // gains 25 in all.
  part_damage[slot] += g_part_increments[hand_or_head ? 1 : 0];
  const PartDamageOutcome out = ResolvePartDamage(
      {part, body, entry->variant_count, entry->damage_bits, bone_slots[slot].part_variant, part_damage[slot],
       (enemy_flags & kEnemyTearsParts) != 0, !IsDead(), (enemy_flags & kEnemyLegsAttached) != 0});
  part_damage[slot] = out.counter;
  ShowSlotVariant(slot, out.variant);
  const int neck = PartSlot(kPartNeck);
  if (out.neck_refresh && neck > 0) {
    if (out.neck_lost) {
      ShowSlotVariant(neck, PartVariantCount(*this, neck) - 1);
    } else {
      SelectSlotPart(-1, neck);
    }
  }
  if (out.parts_below_lost) TearOffPartsBelow(*this, slot);
}

void EneHuman::ShowSlotVariant(int slot, int variant) {
  if (variant >= PartVariantCount(*this, slot)) {
    HideSlotPart(slot);
  } else {
    SelectSlotPart(variant, slot);
  }
}

void EneHuman::HitReaction(int row) {
  if ((enemy_flags & kEnemyRestorePending) != 0) return;
  if (action == kActionAttack || action == kActionAttackEnd || action == kActionSpecial) return;
  if (hitting_side < 0 || reactions == nullptr) return;
  (void)row;
  const int* motions = reactions->Row(action == kActionClose || action == kActionWait ? 1 : 0);
  int group = last_hit_group;
  int motion = motions[group];
  const bool plain = action == kActionStart || action == kActionApproach || action == kActionWait;
  // Outside the start, approach, wait and close actions, an enemy with this flag reacts with its
  // whole body: the motion replaces the current one and the action becomes kActionDecide.
  if (!plain && action != kActionClose && (enemy_flags & kEnemyReactsWithDecide) != 0) {
    if (motion == Motion()) {
      int other = NextRandom() % kHitGroupCount;
      // If the draw repeats the group, the next one round is used, so the group always changes.
      if (other == group) other = (other + 1) % kHitGroupCount;
      group = other;
      motion = motions[group];
    }
    PlayMotion(motion, 0.0f, 0);
    action = kActionDecide;
    return;
  }
  if (PartMotionRuns() || motion == channels[1].motion) {
    // Adds 1 up to the count less 1, so the result is never the same group: with 8 groups, group 6
    // and a remainder of 3 give 10 % 8 = 2.
    group = (group + 1 + NextRandom() % (kHitGroupCount - 1)) % kHitGroupCount;
    motion = motions[group];
  }
  if (HasModel()) {
    MotionChangeBlend(10, 10, this, PartSlot(kPartLowerChest), motion);
  }
}

void EneHuman::Ctrl0() {
  // When CalcDamage below makes the kill, this branch starts the death on the next run.
  if (IsDead()) {
    angle_y = KzAtan2(GetCameraPos().x - position.x, GetCameraPos().z - position.z);
    StartDead();
    return;
  }
  if ((enemy_flags & kEnemyHit) == 0) return;
  const int row = CalcDamage();
  if ((enemy_flags & kEnemyReacts) == 0) return;
  if ((enemy_flags & kEnemyRunsOnHit) != 0 && NextRandom() % 100 < reaction_chance) {
    enemy_flags &= ~kEnemyRunsOnHit;
    walk_motion = run_motion;
  }
  if (!IsDead()) HitReaction(row);
}

void EneHuman::StartDead() {
  // The group hit last selects the death motion, and later the final fall.
  if (reactions != nullptr) PlayMotion(reactions->death[last_hit_group], 0.0f, 0);
  channel1_active = 0;
  // Takes the place of Ctrl0, so hits no longer reach CalcDamage.
  SetState(this, &EneHuman::DeadMotion, this);
}

void EneHuman::DeadMotion() {
  if (MotionEnded()) {
    const int final_motion = reactions != nullptr ? reactions->final_fall[last_hit_group] : Motion();
    // Hit groups 6 and 7 enter the final motion at frame 10 with a blend, the others at its first
    // frame without one.
    if (last_hit_group == 6 || last_hit_group == 7) {
      PlayMotion(final_motion, 10.0f, 10);
    } else {
      PlayMotion(final_motion, 0.0f, 0);
    }
    StartFinalDeath();
    return;
  }
  if (frames_since_death > 30 && (enemy_flags & kEnemyMayShootDying) != 0)
    enemy_flags |= kEnemyShootableDying;
  if ((enemy_flags & kEnemyHit) != 0) StartFinalDeath();
}

void EneHuman::StartFinalDeath() {
  // The state is looked up by name, so this string has to match the one given in AddStates.
  SetStateByName(this, &EneHuman::DeadWait, "&EneHuman::Ctrl0", this);
  if ((enemy_flags & kEnemyDeadDelayAdded) == 0) {
    dead_delay = 10;
    AddState(this, &EneHuman::DeadDelay, kDeadDelayPriority, "&EneHuman::DeadDelay", this);
    enemy_flags |= kEnemyDeadDelayAdded;
  }
  if ((enemy_flags & kEnemyMayShootDying) != 0) enemy_flags |= kEnemyShootableDying;
}

void EneHuman::DeadWait() {
  // Counts the afterimages down: the 8 set by RestartDeathBlink lasts 8 runs.
  if (afterimage_timer > 0.0f) afterimage_timer -= 1.0f;
}

void EneHuman::RestartDeathBlink() {
  // Both flags go, so that DeadMotion and StartFinalDeath cannot make the enemy shootable again.
  enemy_flags &= ~(kEnemyMayShootDying | kEnemyShootableDying);
  afterimage_timer = 8.0f;
  SpawnHitEffects();
  PlayMotion(kDeathBlinkMotion, 0.0f, 0);
}

// ----- The command stream's words -----------------------------------------

std::uint16_t EneHuman::Word(std::size_t index) const {
  const std::size_t at = 2 * index;
  // Reading beyond the record gives the end marker, so a stream cut short ends instead of running
  // on.
  if (at + 2 > parameters.size()) return kEndOfStream;
  // Low byte first: 0x34, 0x12 reads as 0x1234.
  return static_cast<std::uint16_t>(parameters[at] | parameters[at + 1] << 8);
}

std::int32_t EneHuman::LongWord(std::size_t index) const {
  // Low word first; the unsigned casts keep a high word of 0x8000 or more from being shifted into
  // a sign bit.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(Word(index)) |
                                   static_cast<std::uint32_t>(Word(index + 1)) << 16);
}

float EneHuman::FloatWord(std::size_t index) const {
  const std::int32_t bits = LongWord(index);
  float value;
  // Copies the bits and does not convert: words 0x0000 and 0x3F80 give 1.0.
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

void CreateEneHuman(std::span<const std::uint8_t> record) {
  EneHuman* enemy = SpawnTask<EneHuman>(record);
  if (enemy == nullptr) return;
  AddState(enemy, &EneHuman::Ctrl, kHumanCtrlPriority, "&EneHuman::Ctrl", enemy);
}

}  // namespace kwal

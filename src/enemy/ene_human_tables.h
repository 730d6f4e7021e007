#pragma once
// The human-type enemies' tables: skeleton types and their body parts, the
// hit groups, and per body the motion sets, reactions, attacks, damage by
// distance, shadow scale and look height; the stage and word waits between
// attacks. (The sound rows, by stage, are in enemy_sound_rows.h.)

#include <cstdint>
#include <span>

namespace kwal {

inline constexpr int kBodyPartCount = 19;
inline constexpr int kHitGroupCount = 8;

// Body parts (the joints of the skeleton) named where the code uses them.
enum BodyPart : int {
  kPartUpperChest = 0,
  kPartLowerChest = 1,
  kPartNeck = 2,
  kPartFace = 3,
  kPartLeftHand = 7,
  kPartRightHand = 11,
  kPartHips = 12,
};

struct MotionSet {
  int idle, walk, run, retreat;
};

// One motion per hit group for each of the four reactions.
struct ReactionTable {
  int flinch[kHitGroupCount];
  int second_flinch[kHitGroupCount];
  int death[kHitGroupCount];
  int final_fall[kHitGroupCount];
  const int* Row(int row) const;
};

struct AttackRow {
  int kind;
  std::int16_t motion;
  float reach;      // distance to the target point at which the attack starts
  float hit_frame;  // motion frame of the blow
  std::uint16_t damage_kind;
  std::uint16_t flags;  // bit 0: blend into the attack; bit 1: blend the retreat after it
};

// Damage by the shot's distance: rows by increasing limit, ended by a row
// whose limit is negative (used beyond the last limit).
struct DamageRow {
  float limit;
  int group_damage[kHitGroupCount];
  int increments[2];
};

struct HumanBodyTables {
  std::span<const MotionSet> motion_sets;
  const ReactionTable* reactions;
  const ReactionTable* alternative_reactions;  // null: none
  std::span<const AttackRow> attacks;
  std::span<const DamageRow> damage;  // the end row included
  float shadow_scale;
  float look_height;
};

// (The skeleton type of a body, SkeletonTypeOf, is in enemy_kind_table.h.)
// The motion slot of a body part for a skeleton type (0: absent).
int PartSlotOf(int skeleton_type, int part);
// The hit group (0 to 7) of a body part.
int HitGroupOf(int part);
// The attack kinds' body part (kinds 0 to 9).
int AttackKindPart(int kind);
const HumanBodyTables& GetHumanBodyTables(int body);
// The reaction table of command 2's fixed attacker and the second special
// table (sub-command 5).
const ReactionTable& FixedAttackerReactions();
const ReactionTable& SecondSpecialReactions();
const ReactionTable& HangingAttackerReactions();

// The stage's share of the wait between attacks (frames).
int StageAttackWait(int stage);
// The word's share: by the attack-wait setting, whether the stage is a story
// stage, whether the enemy has a box and the word's expected keys.
int WordAttackWait(int setting, bool story_stage, bool has_box, int keys);

// How much of a group's damage a shot deals, 0.1 to 1, from how far the aim
// ray passed the group's nearest part (beyond its hit radius) and the depth
// of the enemy's aim point. 1 is a full hit.
float DamageMultiplier(float miss, float depth);

// The shadow bone nodes of a skeleton type: motion slots and shadow kinds.
struct ShadowBoneList {
  std::span<const int> slots;
  std::span<const int> kinds;
};
ShadowBoneList ShadowBonesOf(int skeleton_type);

}  // namespace kwal

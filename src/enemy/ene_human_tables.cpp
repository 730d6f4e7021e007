/*
 * Holds the constant data that sets human-type enemies apart, with the small functions that look
 * it up. GetHumanBodyTables hands out one record per body, which BuildTables assembles on first
 * use from shared motion, reaction and damage arrays plus the body's own attack rows, shadow scale
 * and look height. The records hold spans and pointers into static arrays, so nothing they refer
 * to is copied or freed. Waits between attacks and shot damage are computed from the arguments
 * alone. An index outside a table gets a fallback answer instead of a read past the end.
 */
#include "enemy/ene_human_tables.h"

#include <algorithm>
#include <array>

#include "enemy/enemy_kind_table.h"

namespace kwal {
namespace {

// clang-format off
constexpr int kPartSlots[4][kBodyPartCount] = {
    {0, 1, 3, 4, 5, 7, 8, 10, 11, 13, 14, 16, 17, 19, 20, 22, 24, 25, 27},  // large
    {0, 1, 3, 4, 5, 7, 8, 10, 11, 13, 14, 16, 17, 19, 20, 22, 24, 25, 27},  // normal
    {0, 1, 2, 3, 4, 6, 7, 9, 10, 12, 13, 15, 16, 18, 19, 21, 23, 24, 26},   // small
    {0, 1, 0, 4, 5, 7, 8, 10, 11, 13, 14, 16, 17, 19, 20, 22, 24, 25, 27},  // fat
};
// Indexed by body part. Neck and face (2 and 3) share group 1, parts 4 to 7 are group 4, parts 8
// to 11 are group 3, and the hips stand alone in group 5.
constexpr int kHitGroups[kBodyPartCount] = {0, 2, 1, 1, 4, 4, 4, 4, 3, 3, 3, 3, 5, 7, 7, 7, 6, 6, 6};
// Indexed by attack kind: kind 4 gives part 7, the left hand, and kind 7 gives part 12, the hips.
constexpr int kAttackKindParts[10] = {3, 11, 11, 11, 7, 11, 5, 12, 3, 7};

// Three idle and walk pairs, each combined with both run motions, 1117 and 1118. The retreat is
// 1087 in all six.
constexpr MotionSet kBody0MotionSets[] = {
    {1127, 1132, 1117, 1087}, {1128, 1133, 1118, 1087}, {1131, 1138, 1117, 1087},
    {1127, 1132, 1118, 1087}, {1128, 1133, 1117, 1087}, {1131, 1138, 1118, 1087},
};

// Columns are hit groups: a first flinch from a face hit (group 1) plays 1120, while groups 0, 2
// and 5 share 1119.
constexpr ReactionTable kBody0Reactions = {
    {1119, 1120, 1119, 1123, 1121, 1119, 1124, 1122},
    {1111, 1112, 1111, 1115, 1113, 1111, 1116, 1114},
    {1102, 1104, 1102, 1109, 1107, 1101, 1110, 1108},
    {1090, 1092, 1090, 1098, 1094, 1088, 1099, 1095},
};
// The alternative that half of the normal skeletons take.
constexpr ReactionTable kAlternativeReactions = {
    {1119, 1120, 1119, 1123, 1121, 1119, 1124, 1122},
    {1111, 1112, 1111, 1115, 1113, 1111, 1116, 1114},
    {1102, 1105, 1103, 1109, 1107, 1103, 1110, 1108},
    {1090, 1093, 1091, 1098, 1094, 1091, 1099, 1095},
};
// The special attackers of command 2 and its second special table: they
// flinch in place and fall with the body's own death motions.
constexpr ReactionTable kFixedAttackerReactions = {
    {1125, 1125, 1125, 1125, 1125, 1125, 1125, 1125},
    {1126, 1126, 1126, 1126, 1126, 1126, 1126, 1126},
    {1102, 1104, 1102, 1109, 1107, 1101, 1110, 1108},
    {1090, 1092, 1090, 1098, 1094, 1088, 1099, 1095},
};
// The same motions as kBody0Reactions with the two flinch rows exchanged, so the first flinch for
// group 0 is 1111 and the second 1119.
constexpr ReactionTable kSecondSpecialReactions = {
    {1111, 1112, 1111, 1115, 1113, 1111, 1116, 1114},
    {1119, 1120, 1119, 1123, 1121, 1119, 1124, 1122},
    {1102, 1104, 1102, 1109, 1107, 1101, 1110, 1108},
    {1090, 1092, 1090, 1098, 1094, 1088, 1099, 1095},
};
// The hit group makes no difference here: both flinches and the death use motion 463, and the
// final fall uses 1093.
constexpr ReactionTable kHangingAttackerReactions = {
    {463, 463, 463, 463, 463, 463, 463, 463},
    {463, 463, 463, 463, 463, 463, 463, 463},
    {463, 463, 463, 463, 463, 463, 463, 463},
    {1093, 1093, 1093, 1093, 1093, 1093, 1093, 1093},
};

// The attack rows of each body (bodies that share rows share one array).
// clang-format off
constexpr AttackRow kBody0Attacks[] = {
    {8, 1085, 21.505f, 42.0f, 15, 3},
    {7, 1086, 35.7f, 27.0f, 13, 3},
};
// The row for motion 1086 recurs unchanged in the tables of bodies 0, 6, 8, 10, 13, 20 and 21, so
// new timing for that motion has to be entered in each of them.
constexpr AttackRow kBody1Attacks[] = {
    {5, 1139, 21.25f, 55.0f, 8, 1},
    {5, 1140, 28.0f, 50.0f, 11, 1},
    {7, 1086, 35.7f, 27.0f, 13, 3},
};
// Neither kind nor motion is unique in a table. Motion 1168 serves kinds 4, 0 and 7 with one reach
// and hit frame, and only the damage kind differs.
constexpr AttackRow kBody2Attacks[] = {
    {5, 1160, 20.0f, 60.0f, 2, 0},
    {4, 1161, 20.0f, 46.0f, 3, 0},
    {5, 1162, 25.5f, 63.0f, 2, 1},
    {4, 1163, 25.5f, 72.0f, 3, 1},
    {7, 1164, 17.0f, 50.0f, 13, 1},
    {5, 1167, 37.0f, 100.0f, 2, 1},
    {4, 1168, 37.0f, 100.0f, 3, 1},
    {0, 1168, 37.0f, 100.0f, 15, 1},
    {7, 1168, 37.0f, 100.0f, 13, 1},
};
constexpr AttackRow kBody4Attacks[] = {
    {0, 1197, 18.7f, 75.0f, 15, 1},
    {0, 1198, 32.725f, 75.0f, 15, 1},
    {7, 1199, 18.7f, 65.0f, 13, 1},
    {0, 1201, 25.5f, 120.0f, 15, 1},
    {7, 1201, 25.5f, 120.0f, 13, 1},
};
// Values such as 0x800C (32780) need the unsigned 16-bit damage_kind; a signed one could not hold
// them and the braces would refuse to compile.
constexpr AttackRow kBody6Attacks[] = {
    {2, 1235, 42.0f, 75.0f, 0x800C, 1},
    {4, 1235, 42.0f, 75.0f, 0x8009, 1},
    {5, 1235, 42.0f, 58.0f, 11, 1},
    {7, 1086, 35.7f, 27.0f, 13, 3},
    {3, 1233, 27.2f, 40.0f, 0x800C, 3},
    {7, 1086, 35.7f, 27.0f, 13, 3},
};
constexpr AttackRow kBody8Attacks[] = {
    {4, 1241, 17.0f, 77.0f, 3, 1},
    {5, 1242, 17.0f, 57.0f, 2, 1},
    {7, 1086, 35.7f, 27.0f, 13, 3},
};
constexpr AttackRow kBody9Attacks[] = {
    {5, 1253, 12.75f, 22.0f, 3, 1},
    {4, 1254, 12.75f, 22.0f, 2, 1},
    {2, 1250, 12.75f, 65.0f, 7, 1},
    {5, 1251, 12.75f, 65.0f, 5, 1},
    {4, 1252, 12.75f, 65.0f, 6, 1},
    {7, 1260, 12.75f, 65.0f, 13, 1},
    {2, 1258, 17.75f, 49.0f, 4, 3},
    {5, 1257, 17.75f, 22.0f, 2, 3},
    {4, 1259, 17.75f, 22.0f, 3, 3},
    {7, 1258, 17.75f, 49.0f, 13, 3},
    {3, 1255, 13.5f, 67.0f, 7, 1},
    {7, 1256, 13.5f, 72.0f, 7, 1},
};
constexpr AttackRow kBody10Attacks[] = {
    {4, 1283, 35.0f, 65.0f, 10, 1},
    {5, 1284, 35.0f, 65.0f, 9, 1},
    {4, 1281, 40.5f, 45.0f, 0xC00A, 1},
    {5, 1282, 40.5f, 45.0f, 0x4609, 1},
    {9, 1285, 33.0f, 85.0f, 8, 1},
    {10, 1286, 33.0f, 85.0f, 8, 1},
    {7, 1287, 37.0f, 42.0f, 13, 1},
    {8, 1085, 21.505f, 42.0f, 15, 3},
    {7, 1086, 35.7f, 27.0f, 13, 3},
};
constexpr AttackRow kBody13Attacks[] = {
    {4, 1297, 25.0f, 68.0f, 10, 1},
    {5, 1298, 25.0f, 43.0f, 9, 1},
    {7, 1086, 35.7f, 27.0f, 13, 3},
};
constexpr AttackRow kBody20Attacks[] = {
    {5, 966, 25.0f, 85.0f, 13, 0},
    {5, 967, 25.0f, 46.0f, 13, 3},
    {3, 968, 25.0f, 100.0f, 13, 0},
    {1, 1024, 34.0f, 107.0f, 13, 1},
    {5, 1023, 38.0f, 80.0f, 13, 1},
    {6, 1022, 42.0f, 72.0f, 13, 1},
    {7, 1086, 35.7f, 27.0f, 13, 3},
};
// The last row's reach of 1000 is far above the 42 that is the largest among the others, so a
// distance test against it passes almost anywhere.
constexpr AttackRow kBody21Attacks[] = {
    {1, 1024, 34.0f, 107.0f, 13, 1},
    {5, 1023, 38.0f, 80.0f, 13, 1},
    {6, 1022, 42.0f, 72.0f, 13, 1},
    {7, 1086, 35.7f, 27.0f, 13, 3},
    {7, 1048, 1000.0f, 1000.0f, 13, 3},
};
constexpr AttackRow kBody22Attacks[] = {
    {4, 1060, 25.0f, 69.0f, 10, 1},
    {5, 1061, 25.0f, 72.0f, 11, 1},
    {7, 1060, 25.0f, 69.0f, 10, 1},
};
constexpr AttackRow kBody23Attacks[] = {
    {3, 1311, 42.0f, 55.0f, 12, 1},
    {7, 1311, 42.0f, 55.0f, 13, 1},
};
constexpr AttackRow kBody24Attacks[] = {
    {5, 1337, 35.7f, 50.0f, 2, 3},
    {4, 1338, 35.7f, 50.0f, 3, 3},
    {7, 1337, 35.7f, 50.0f, 13, 3},
};
constexpr AttackRow kBody25Attacks[] = {
    {1, 1362, 40.0f, 85.0f, 0xF00A, 1},
    {4, 1362, 40.0f, 85.0f, 0xF00A, 1},
    {7, 1362, 40.0f, 85.0f, 13, 1},
};
constexpr AttackRow kBody27Attacks[] = {
    {3, 1368, 30.0f, 50.0f, 13, 1},
    {3, 1369, 30.0f, 50.0f, 13, 1},
    {3, 1377, 30.0f, 50.0f, 13, 1},
    {3, 1378, 30.0f, 50.0f, 13, 1},
    {7, 1377, 30.0f, 50.0f, 13, 1},
};
constexpr AttackRow kBody28Attacks[] = {
    {7, 885, 23.5f, 55.0f, 13, 1},
    {5, 883, 20.4f, 50.0f, 2, 1},
    {4, 884, 21.25f, 50.0f, 13, 1},
    {7, 885, 23.5f, 55.0f, 13, 1},
    {7, 910, 1000.0f, 1000.0f, 13, 1},
};
// Flags of 2 set bit 1 without bit 0: the retreat is blended but the attack itself is not.
constexpr AttackRow kBody30Attacks[] = {
    {5, 924, 27.6f, 40.0f, 13, 2},
    {4, 925, 27.6f, 41.0f, 13, 2},
    {7, 924, 27.6f, 40.0f, 13, 2},
};

// Bodies that share rows get a span over the same array, so an edit for body 2 also changes body
// 3. Each table has at least one row of kind 7; keep that when adding one.
std::span<const AttackRow> AttacksOf(int body) {
  switch (body) {
    case 1: return kBody1Attacks;
    case 2: case 3: return kBody2Attacks;
    case 4: return kBody4Attacks;
    case 6: case 7: return kBody6Attacks;
    case 8: return kBody8Attacks;
    case 9: return kBody9Attacks;
    case 10: case 11: return kBody10Attacks;
    case 13: return kBody13Attacks;
    case 20: return kBody20Attacks;
    case 21: return kBody21Attacks;
    case 22: return kBody22Attacks;
    case 23: return kBody23Attacks;
    case 24: return kBody24Attacks;
    case 25: case 26: return kBody25Attacks;
    case 27: return kBody27Attacks;
    case 28: case 29: return kBody28Attacks;
    case 30: return kBody30Attacks;
    default: return kBody0Attacks;  // 0, 5, 12, 14 to 19, 31 and 32
  }
}
// clang-format on

constexpr DamageRow kBody0Damage[] = {
    {20.0f, {200, 200, 150, 120, 120, 150, 100, 100}, {15, 7}},
    {30.0f, {200, 180, 140, 110, 110, 140, 90, 90}, {13, 6}},
    {40.0f, {200, 160, 130, 100, 100, 130, 80, 80}, {11, 5}},
    {50.0f, {200, 120, 120, 90, 90, 120, 70, 70}, {9, 4}},
    {60.0f, {200, 80, 110, 80, 80, 110, 60, 60}, {7, 3}},
    {70.0f, {200, 60, 100, 70, 70, 100, 50, 50}, {5, 2}},
    {80.0f, {200, 40, 90, 60, 60, 90, 40, 40}, {3, 1}},
    {-1.0f, {200, 20, 80, 50, 50, 80, 30, 30}, {1, 1}},
};

// One height per body, 0 to 32. Bodies 25 and 26 are the negative ones. A dropped entry would
// still compile, shift the later bodies and leave the last at 0.
constexpr float kLookHeights[33] = {2.5f, 3, 2.5f, 2.5f, 2, 3, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3, 3,
                                    3,    3, 3,    3,    3, 3, 2, 3, -2, -2, 1, 3.5f, 3.5f, 2.5f, 3, 3};

// Indexed by stage. The final entry is 0, so that stage adds no wait, whereas stages past the
// table get 40 from StageAttackWait.
constexpr int kStageWaits[] = {60, 40, 40, 30, 30, 30, 30, 30, 30, 30, 40,
                               40, 40, 40, 30, 30, 30, 30, 30, 30, 40, 0};
constexpr int kWordWaitBase[5] = {60, 60, 60, 50, 40};
constexpr int kWordWaitPerTenKeys[5] = {30, 25, 20, 10, 1};

// Shadow bone nodes: the normal and large skeletons' thirteen bones, the
// small skeleton's sixteen and the fat skeleton's twelve (it has no neck).
constexpr int kNormalShadowSlots[] = {4, 3, 2, 1, 7, 8, 13, 14, 17, 19, 20, 24, 25};
// Pairs with the slots by index, so slot 4 has kind 150. Both arrays must keep the same length and
// order.
constexpr int kNormalShadowKinds[] = {150, 152, 160, 159, 154, 155, 162, 163, 151, 156, 157, 164, 165};
constexpr int kSmallShadowSlots[] = {3, 2, 1, 4, 6, 7, 9, 10, 12, 13, 15, 16, 18, 19, 23, 24};
// Beyond the normal skeleton's kinds this has 153, 161 and 158, on slots 9, 13 and 19.
constexpr int kSmallShadowKinds[] = {150, 152, 160, 159, 154, 155, 153, 162, 163, 161, 151, 156, 157, 158, 164, 165};
constexpr int kFatShadowSlots[] = {4, 3, 1, 7, 8, 13, 14, 17, 19, 20, 24, 25};
// The normal list without kind 160 and its slot 2.
constexpr int kFatShadowKinds[] = {150, 152, 159, 154, 155, 162, 163, 151, 156, 157, 164, 165};
// clang-format on

float ShadowScaleOf(int body) {
  if ((body >= 20 && body <= 22) || body == 28 || body == 29) return 1.5f;
  if (body >= 23 && body <= 27) return 0.7f;
  return 1.0f;
}

// Every body plays the first body's motions and reactions in the demo data;
// its attacks and the sizes that belong to the body itself differ.
std::array<HumanBodyTables, 33> BuildTables() {
  std::array<HumanBodyTables, 33> tables{};
  for (int body = 0; body < 33; ++body) {
    // Body 9 has skeleton type 1 but gets no alternative, so its pointer stays null like those of
    // the other skeleton types.
    const bool alternative = SkeletonTypeOf(body) == 1 && body != 9;
    // The values are matched to HumanBodyTables by position. The two reaction pointers, or the two
    // floats at the end, could be exchanged without a compile error.
    tables[static_cast<std::size_t>(body)] = {kBody0MotionSets,
                                              &kBody0Reactions,
                                              alternative ? &kAlternativeReactions : nullptr,
                                              AttacksOf(body),
                                              kBody0Damage,
                                              ShadowScaleOf(body),
                                              kLookHeights[body]};
  }
  return tables;
}

}  // namespace

// Rows 0 to 2 are the two flinches and the death; every other number, negative ones included,
// gives the final fall.
const int* ReactionTable::Row(int row) const {
  switch (row) {
    case 0:
      return flinch;
    case 1:
      return second_flinch;
    case 2:
      return death;
    default:
      return final_fall;
  }
}

// A bad type or part gives 0, which is also the slot of part 0, so 0 alone does not tell the
// caller which case it has.
int PartSlotOf(int skeleton_type, int part) {
  if (skeleton_type < 0 || skeleton_type > 3 || part < 0 || part >= kBodyPartCount) return 0;
  return kPartSlots[skeleton_type][part];
}

int HitGroupOf(int part) { return part >= 0 && part < kBodyPartCount ? kHitGroups[part] : 0; }

// Kinds outside 0 to 9 fall back to part 3, the face.
int AttackKindPart(int kind) { return kind >= 0 && kind < 10 ? kAttackKindParts[kind] : 3; }

// The body is clamped, so -1 reads body 0 and 40 reads body 32. The table is built once, on the
// first call, and the reference stays valid afterwards.
const HumanBodyTables& GetHumanBodyTables(int body) {
  static const std::array<HumanBodyTables, 33> tables = BuildTables();
  return tables[static_cast<std::size_t>(std::clamp(body, 0, 32))];
}

const ReactionTable& FixedAttackerReactions() { return kFixedAttackerReactions; }
const ReactionTable& SecondSpecialReactions() { return kSecondSpecialReactions; }
const ReactionTable& HangingAttackerReactions() { return kHangingAttackerReactions; }

int StageAttackWait(int stage) {
  if (stage < 0) return kStageWaits[0];
  if (stage < static_cast<int>(std::size(kStageWaits))) return kStageWaits[stage];
  return 40;
}

int WordAttackWait(int setting, bool story_stage, bool has_box, int keys) {
  // Wraps any setting into 0 to 4, negative ones too: -1 becomes 4 and 7 becomes 2.
  const int k = ((setting % 5) + 5) % 5;
  // Only full tens of keys count. At setting 0, 35 keys give 3 * 30 = 90 frames, above the base of
  // 60; at setting 4 they give 3, so the base of 40 holds.
  if (story_stage) return has_box ? std::max(kWordWaitBase[k], keys / 10 * kWordWaitPerTenKeys[k]) : kWordWaitBase[k];
  // Outside story stages the setting has no effect: 45 keys give 4 * 20 = 80 frames, and 60 is the
  // least.
  return has_box ? std::max(60, keys / 10 * 20) : kWordWaitBase[2];
}

// h is the miss at which damage bottoms out at 0.1, and g the fraction of h that still counts as a
// full hit; between them it falls in a straight line. At depth 100, h is 7.5 and g is 0.2, so
// misses up to 1.5 give 1, and a miss of 4.5 gives 1 - 0.9 * 0.4 / 0.8 = 0.55.
float DamageMultiplier(float miss, float depth) {
  float h;
  float g;
  if (depth < 100.0f) {
    // Below depth 1, h stays at 0.0735, which keeps the division by h away from zero.
    h = depth <= 1.0f ? 0.0735f : 0.0735f * depth;
    g = std::min(1.0f, (0.001f * depth + 0.1f) * 7.5f / h);
  } else {
    h = 7.5f;
    g = 0.2f;
  }
  // Up to a depth of about 11 g is capped at exactly 1, so any miss does full damage. Returning
  // here also avoids dividing by g - 1 = 0.
  if (g == 1.0f) return 1.0f;
  return std::clamp(1.0f + 0.9f * (miss / h - g) / (g - 1.0f), 0.1f, 1.0f);
}

ShadowBoneList ShadowBonesOf(int skeleton_type) {
  switch (skeleton_type) {
    case 0:
    case 1:
      return {kNormalShadowSlots, kNormalShadowKinds};
    case 2:
      return {kSmallShadowSlots, kSmallShadowKinds};
    case 3:
      return {kFatShadowSlots, kFatShadowKinds};
    default:
      // An unknown skeleton type gets two empty spans, so a loop over them does nothing.
      return {};
  }
}

}  // namespace kwal

#include "app/motion/motion_catalog.h"

#include <array>
#include <cstddef>

namespace kwal {

namespace {

struct KindRange {
  int16_t first;
  int16_t last;
  MotionKind kind;
};

// The human-type enemies' motions (bank 18, the large fighters' banks 140
// to 154), the creatures' (banks 131 to 133), the first boss's (banks
// 114 to 116), the second boss's (banks 116 to 119) and the fourth
// boss's (banks 124 to 128), the tutorial navigators' (the second board's
// first motion, the first board's table and its rest); every other motion
// stands idle.
constexpr KindRange kKinds[] = {
    // clang-format off
    // The rescues' motions (bank 24; 104 is the leader's execution) and the
    // frog's and the zombie doll's (banks 97 and 98).
    {101, 101, MotionKind::kHostageKneel},
    {102, 102, MotionKind::kExecution},
    {103, 103, MotionKind::kSurrender},
    {104, 104, MotionKind::kExecution},
    {131, 131, MotionKind::kFrogHop},
    {132, 132, MotionKind::kDollWalk},
    {617, 617, MotionKind::kNaviRest},
    {689, 699, MotionKind::kNaviTalk},
    {700, 700, MotionKind::kNaviRest},
    {727, 727, MotionKind::kBossStrike},
    {728, 729, MotionKind::kBossRecover},
    {730, 730, MotionKind::kDeath},
    {732, 732, MotionKind::kRun},
    {733, 733, MotionKind::kFlinch},
    {742, 742, MotionKind::kBossStance},
    {743, 746, MotionKind::kGiantStrike},
    {747, 747, MotionKind::kGiantLeap},
    {757, 757, MotionKind::kGiantCameo},
    {762, 762, MotionKind::kGiantEntrance},
    {763, 766, MotionKind::kGiantWalk},
    // The third boss's flower faces, the four kinds of its decorations, its
    // tentacles' heads and its roots' bursts.
    {772, 772, MotionKind::kFlowerFace},
    {773, 776, MotionKind::kDecorationAttack},
    {777, 780, MotionKind::kDecorationDeath},
    {781, 784, MotionKind::kDecorationRecoil},
    {785, 788, MotionKind::kDecorationIdle},
    {789, 792, MotionKind::kDecorationLookUp},
    {793, 793, MotionKind::kTentacleBite},
    {794, 794, MotionKind::kRootBurst},
    {795, 795, MotionKind::kRootRecoil},
    // The fourth boss reuses the heavy figure's shapes: its blows from over
    // the head, its downs, the run-in and the long stances that arm them.
    {796, 799, MotionKind::kHeavySwing},
    {800, 802, MotionKind::kBossRecover},
    {803, 804, MotionKind::kDeath},
    {810, 810, MotionKind::kFlinch},
    {811, 811, MotionKind::kDeath},
    {812, 812, MotionKind::kBossRecover},
    {815, 815, MotionKind::kRun},
    {816, 817, MotionKind::kBossStance},
    {840, 840, MotionKind::kCrawlerLeap},
    {841, 841, MotionKind::kCrawlerDeath},
    {842, 842, MotionKind::kCrawlerBite},
    {844, 844, MotionKind::kCrawlerRun},
    {845, 845, MotionKind::kBirdDeath},
    {846, 846, MotionKind::kBirdFlap},
    {847, 847, MotionKind::kBirdTakeOff},
    {848, 848, MotionKind::kBirdClaw},
    {849, 849, MotionKind::kBirdGlide},
    {850, 850, MotionKind::kBirdDive},
    {851, 851, MotionKind::kBirdPerch},
    {852, 852, MotionKind::kBirdCall},
    // The looks of the targets of one kind (the fat one's charge among them)
    // differ from each other: the zombie's stand (1127), its walk (1001) and
    // its carry (1056) among the rest.
    {920, 920, MotionKind::kLookHandsUp},
    {921, 921, MotionKind::kLookCharge},
    {922, 922, MotionKind::kLookMarch},
    {966, 968, MotionKind::kHeavySwing},
    {971, 976, MotionKind::kLying},
    {977, 982, MotionKind::kDeath},
    {983, 1000, MotionKind::kFlinch},
    {1001, 1001, MotionKind::kWalk},
    {1002, 1003, MotionKind::kFlinch},
    {1005, 1005, MotionKind::kWalkArmsDown},
    {1006, 1007, MotionKind::kFlinch},
    {1009, 1010, MotionKind::kFlinch},
    {1022, 1024, MotionKind::kHeavySwing},
    {1026, 1028, MotionKind::kRetreat},
    {1029, 1034, MotionKind::kLying},
    {1035, 1040, MotionKind::kDeath},
    {1042, 1047, MotionKind::kFlinch},
    {1048, 1048, MotionKind::kHeavySwing},
    {1049, 1055, MotionKind::kFlinch},
    {1056, 1056, MotionKind::kCarryOverhead},
    {1057, 1057, MotionKind::kLookPoint},
    {1070, 1070, MotionKind::kLookKneel},
    {1085, 1086, MotionKind::kAttack},
    {1087, 1087, MotionKind::kRetreat},
    {1088, 1100, MotionKind::kLying},
    {1101, 1110, MotionKind::kDeath},
    {1111, 1116, MotionKind::kFlinch},
    {1117, 1118, MotionKind::kRun},
    {1119, 1126, MotionKind::kFlinch},
    {1128, 1128, MotionKind::kLookArmsUp},
    {1129, 1129, MotionKind::kLookCrouch},
    {1130, 1130, MotionKind::kLookWave},
    {1131, 1131, MotionKind::kLookLean},
    {1132, 1133, MotionKind::kWalk},
    {1134, 1137, MotionKind::kRun},
    {1138, 1138, MotionKind::kWalk},
    // The Kageo's crawl: its back-off, its crawled deaths and downs, its
    // reactions and the follow-ups of the fall, the fall itself, the lower
    // half's collapse and the crawl forward.
    {1169, 1169, MotionKind::kCrawl},
    {1170, 1179, MotionKind::kProne},
    {1180, 1184, MotionKind::kCrawl},
    {1185, 1186, MotionKind::kLegsCollapse},
    {1187, 1188, MotionKind::kCrawlFall},
    {1189, 1191, MotionKind::kCrawl},
    // The Ebitan's, in the same order.
    {1202, 1202, MotionKind::kCrawl},
    {1203, 1212, MotionKind::kProne},
    {1213, 1217, MotionKind::kCrawl},
    {1218, 1219, MotionKind::kLegsCollapse},
    {1220, 1221, MotionKind::kCrawlFall},
    {1222, 1223, MotionKind::kCrawl},
    // The dodger's stops after the approach and the back-off, and its
    // dodges to sides 1 and 2.
    {1246, 1246, MotionKind::kLookArmsWide},
    {1247, 1247, MotionKind::kLookHunched},
    {1289, 1290, MotionKind::kDodgeStop},
    {1295, 1295, MotionKind::kDodgeLeft},
    {1296, 1296, MotionKind::kDodgeRight},
    {1306, 1306, MotionKind::kLookHeadTurned},
    // The wall-hopper's: the mirrored pairs go to its right first (the side
    // bit picks the second for a hop to the left).
    {1371, 1372, MotionKind::kHopperRecoil},
    {1377, 1378, MotionKind::kHopperWallLeap},
    {1379, 1380, MotionKind::kHopperWallRecoil},
    {1381, 1381, MotionKind::kHopperOntoWallRight},
    {1382, 1382, MotionKind::kHopperOntoWallLeft},
    {1383, 1383, MotionKind::kHopperWallToWallRight},
    {1384, 1384, MotionKind::kHopperWallToWallLeft},
    {1388, 1389, MotionKind::kHopperGroundHop},
    // clang-format on
};

// Bank 12's rows each hold the feeler's strike, death, rise, loop and hit.
constexpr int32_t kFirstFeelerMotion = 853;
constexpr int32_t kLastFeelerMotion = 882;
constexpr MotionKind kFeelerRowKinds[5] = {MotionKind::kFeelerStrike, MotionKind::kFeelerDeath,
                                           MotionKind::kFeelerRise, MotionKind::kFeelerSway, MotionKind::kFeelerHit};

// The kind of every motion up to the last one a range names, looked up by
// number: the motion clock asks at every key of every channel of every
// figure, so a search of the ranges there grew with the figures on screen.
constexpr int32_t kLastKindedMotion = [] {
  int32_t last = kLastFeelerMotion;
  for (const KindRange& range : kKinds) last = range.last > last ? range.last : last;
  return last;
}();

constexpr auto kKindOfMotion = [] {
  std::array<MotionKind, kLastKindedMotion + 1> kinds{};
  kinds.fill(MotionKind::kIdle);
  // The last range first, so that where ranges meet the first one named wins.
  for (std::size_t r = std::size(kKinds); r-- > 0;) {
    for (int32_t motion = kKinds[r].first; motion <= kKinds[r].last; ++motion)
      kinds[static_cast<std::size_t>(motion)] = kKinds[r].kind;
  }
  for (int32_t motion = kFirstFeelerMotion; motion <= kLastFeelerMotion; ++motion)
    kinds[static_cast<std::size_t>(motion)] = kFeelerRowKinds[(motion - kFirstFeelerMotion) % 5];
  return kinds;
}();

}  // namespace

MotionKind DemoMotionKind(int32_t motion) {
  if (motion < 0 || motion > kLastKindedMotion) return MotionKind::kIdle;
  return kKindOfMotion[static_cast<std::size_t>(motion)];
}

uint16_t DemoMotionLength(MotionKind kind) {
  switch (kind) {
    case MotionKind::kWalk:
    case MotionKind::kWalkArmsDown:
    case MotionKind::kRetreat:
      return 64;
    case MotionKind::kRun:
      return 40;
    case MotionKind::kAttack:
    case MotionKind::kDeath:
      return 60;
    case MotionKind::kFlinch:
      return 31;  // odd: the last key sits at the length itself
    case MotionKind::kLying:
      return 40;
    // The flock member's clock is its motion phase: the run cycle is 44
    // frames, the death 45.
    case MotionKind::kCrawlerRun:
      return 44;
    case MotionKind::kCrawlerLeap:
      return 14;
    case MotionKind::kCrawlerBite:
      return 30;
    case MotionKind::kCrawlerDeath:
      return 45;
    case MotionKind::kBirdFlap:
      return 24;
    case MotionKind::kBirdDive:
      return 30;
    case MotionKind::kBirdPerch:
      return 60;
    case MotionKind::kBirdTakeOff:
    case MotionKind::kBirdCall:
    case MotionKind::kBirdGlide:
    case MotionKind::kBirdClaw:
    case MotionKind::kBirdDeath:
      return 40;
    // The stance arms its swing at frame 132, the strike lands at 65.
    case MotionKind::kBossStance:
      return 150;
    case MotionKind::kNaviTalk:
      return 90;
    case MotionKind::kNaviRest:
      return 120;
    case MotionKind::kBossStrike:
      return 80;
    case MotionKind::kBossRecover:
      return 40;
    // The heavy blow lands near frame 85 and is over by 120.
    case MotionKind::kHeavySwing:
      return 120;
    case MotionKind::kCarryOverhead:
      return 64;
    // The entrance's last event is at frame 266; the strikes land by 85;
    // the leap opens the word at 67 and lands after 111.
    case MotionKind::kGiantEntrance:
      return 280;
    case MotionKind::kGiantWalk:
      return 64;
    case MotionKind::kGiantStrike:
      return 100;
    case MotionKind::kGiantLeap:
      return 130;
    // The cameo's dust, quakes and roars run to its head effect at frame
    // 340; it leaves when the motion ends.
    case MotionKind::kGiantCameo:
      return 360;
    // The rise must outlast every row's loop frame (95 at most), the death
    // every row's start frame (80 at most), the strike its lash at 37.
    case MotionKind::kFeelerRise:
      return 120;
    case MotionKind::kFeelerSway:
      return 80;
    case MotionKind::kFeelerStrike:
      return 60;
    case MotionKind::kFeelerHit:
      return 30;
    case MotionKind::kFeelerDeath:
      return 140;
    // The face throws at 77, its tongue recoils from 80, a hit shakes it
    // from 110; the fight's pace is set by its end at 120.
    case MotionKind::kFlowerFace:
      return 120;
    case MotionKind::kDecorationIdle:
    case MotionKind::kDecorationLookUp:
      return 80;
    case MotionKind::kDecorationRecoil:
      return 40;
    case MotionKind::kDecorationAttack:
      return 60;
    // Long enough to stay wilted while the boss falls and leaves.
    case MotionKind::kDecorationDeath:
      return 240;
    // The tentacle bites at 36 and is back at rest by 60; the root strikes at
    // 61 and has sunk back by 90; a cut root's recoil, after its blend, ends
    // within the 30 frames the fight's pace was set by.
    case MotionKind::kTentacleBite:
      return 60;
    case MotionKind::kRootBurst:
      return 90;
    case MotionKind::kRootRecoil:
      return 30;
    case MotionKind::kHostageKneel:
    case MotionKind::kExecution:
      return 120;
    case MotionKind::kSurrender:
      return 60;
    case MotionKind::kFrogHop:
      return 40;
    case MotionKind::kDollWalk:
      return 64;
    // The dodgers' and the wall-hopper's keep the idle's 80 frames, which
    // the game has timed them by: the hops move by frame 44, the leap from
    // the wall strikes at frame 50.
    case MotionKind::kDodgeStop:
    case MotionKind::kDodgeLeft:
    case MotionKind::kDodgeRight:
    case MotionKind::kHopperGroundHop:
    case MotionKind::kHopperOntoWallLeft:
    case MotionKind::kHopperOntoWallRight:
    case MotionKind::kHopperWallToWallLeft:
    case MotionKind::kHopperWallToWallRight:
    case MotionKind::kHopperRecoil:
    case MotionKind::kHopperWallRecoil:
    case MotionKind::kHopperWallLeap:
    case MotionKind::kIdle:
    default:
      return 80;
  }
}

}  // namespace kwal

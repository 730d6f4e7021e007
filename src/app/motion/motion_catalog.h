#pragma once
// What each motion of the demo data is: the data generator draws its keys
// from this kind, and the motion tables take its length from it, so the
// archive and the tables cannot drift apart. Every demo motion moves the 28
// bones of the box-figure's skeleton.

#include <cstdint>

namespace kwal {

enum class MotionKind : uint8_t {
  kIdle,     // standing, swaying
  kWalk,     // a step cycle moving forward
  kRun,      // a faster, longer step cycle
  kRetreat,  // stepping backward
  kAttack,   // both arms swinging forward
  kFlinch,   // thrown back, then upright again
  kDeath,    // falling backward to the ground
  kLying,    // lying on the back
  // The crawlers whose legs were shot off (their upper bodies) and the legs
  // they leave behind.
  kCrawlFall,     // the upper body falling forward onto its hands
  kCrawl,         // prone, the arms pulling by turns
  kProne,         // prone and still, the head sinking
  kLegsCollapse,  // the knees buckling, the legs toppling backward
  // The dodgers: pulling up short, and springing aside out of the aim and
  // back, to the figure's left (+x) or right.
  kDodgeStop,
  kDodgeLeft,
  kDodgeRight,
  // The wall-hopper, crouched low with its limbs spread: its hop on the
  // ground, its leap up onto a wall and from wall to wall (to its left or
  // right; it clings 16 above its standing height), thrown back by a hit on
  // the ground and on the wall, and its leap down from the wall at the
  // players.
  kHopperGroundHop,
  kHopperOntoWallLeft,
  kHopperOntoWallRight,
  kHopperWallToWallLeft,
  kHopperWallToWallRight,
  kHopperRecoil,
  kHopperWallRecoil,
  kHopperWallLeap,
  // The flock member, a lizard-like runner (bodies built on the same bones).
  kCrawlerRun,    // its 44-frame run cycle, the tail swinging
  kCrawlerLeap,   // stretched out in the leap at the camera
  kCrawlerBite,   // the head snapping
  kCrawlerDeath,  // rolling over onto its back
  // The condor, a large bird.
  kBirdPerch,    // perched, wings folded
  kBirdCall,     // perched, calling with half-raised wings
  kBirdTakeOff,  // hard, deep beats
  kBirdFlap,     // the beat of its flight
  kBirdGlide,    // wings spread still
  kBirdDive,     // wings half folded back
  kBirdClaw,     // talons forward, beating away
  kBirdDeath,    // limp wings, tumbling
  // The first boss: a heavy figure with a club in its right hand.
  kBossStance,   // club raised, breathing, before the swing
  kBossStrike,   // the wind-up, the blow (frame 65) and the follow-through
  kBossRecover,  // from the follow-through back to the stance
  // The large fighters: a heavy two-handed blow from over the head, and a
  // walk with both arms raised to carry something overhead.
  kHeavySwing,
  kCarryOverhead,
  // The second boss, a giant climbing the shaft's wall.
  kGiantEntrance,  // dropping in and rising, long enough for its dust and roars
  kGiantWalk,      // a heavy stride on the spot: the giant's climb moves it
  kGiantStrike,    // the wind-up and the blow at the players (frame 85 at most)
  kGiantLeap,      // crouching (to frame 67), then the long leap
  kGiantCameo,     // standing atop the shaft: stamping, then two roars, arms raised
  // The feeler, a jointed stalk (bank 12: five motions in each of six rows).
  kFeelerRise,    // out of the ground, uncurling (straight by frame 60)
  kFeelerSway,    // swaying and looking about: its loop and its charge
  kFeelerStrike,  // drawn back, then the lash forward (frame 37)
  kFeelerHit,     // thrown back and shaking
  kFeelerDeath,   // writhing, then from frame 60 sinking back into the ground
  // The third boss's flower face (body 35): drawn back until the throw at
  // frame 77, snapping forward, settling, and from 110 the shake of a hit.
  kFlowerFace,
  // The third boss's decorations (body 36), leafy stalks round its foot.
  kDecorationIdle,    // swaying gently
  kDecorationLookUp,  // stretched up, swaying (while the boss looks high)
  kDecorationRecoil,  // bent away and back when an attack is broken
  kDecorationAttack,  // lashing toward the players with the attack
  kDecorationDeath,   // wilting to the ground
  // The third boss's tentacle head (body 37): jaws apart, drawn back at
  // frame 20 (where the tentacle holds it while it grows), the bite shut at
  // 36, settling back to rest.
  kTentacleBite,
  // The third boss's root burst out of the ground (body 38): rising, rearing
  // back from frame 30, the blow at 61, sinking back; and its recoil, thrown
  // back and shaking when it is cut.
  kRootBurst,
  kRootRecoil,
  // The tutorial's navigators on their boards.
  kNaviTalk,  // explaining: the right forearm raised and turning, the head nodding
  kNaviRest,  // standing easy, arms at the sides, breathing
  // A rescue: the hostage kneeling with its hands behind its head, a guard
  // holding it at gunpoint (the right arm aimed, a loop the rescue times its
  // execution frame on), a leader giving up with both hands raised.
  kHostageKneel,
  kExecution,
  kSurrender,
  // The bonus items that move: the frog's hop (one hop, restarted when it
  // ends) and the zombie doll's stiff walk on the spot (the item moves it).
  kFrogHop,
  kDollWalk,
  // The standing looks that tell targets apart at a glance (each a loop, on
  // the spot), and a walk with the arms swinging low beside the zombie walk.
  kLookArmsUp,
  kLookCrouch,
  kLookWave,
  kLookLean,
  kLookHeadTurned,
  kLookArmsWide,
  kLookHunched,
  kLookPoint,
  kLookKneel,
  kLookHandsUp,
  kLookCharge,
  kLookMarch,
  kWalkArmsDown,
};

inline constexpr uint16_t kDemoMotionBones = 28;

MotionKind DemoMotionKind(int32_t motion);
uint16_t DemoMotionLength(MotionKind kind);

}  // namespace kwal

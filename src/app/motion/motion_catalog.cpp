#include "app/motion/motion_catalog.h"

namespace kwal {

namespace {

struct KindRange {
  int16_t first;
  int16_t last;
  MotionKind kind;
};

// The human-type enemies' motions (bank 18); every other motion stands idle.
constexpr KindRange kKinds[] = {
    // clang-format off
    {1085, 1086, MotionKind::kAttack},
    {1087, 1087, MotionKind::kRetreat},
    {1088, 1100, MotionKind::kLying},
    {1101, 1110, MotionKind::kDeath},
    {1111, 1116, MotionKind::kFlinch},
    {1117, 1118, MotionKind::kRun},
    {1119, 1126, MotionKind::kFlinch},
    {1132, 1133, MotionKind::kWalk},
    {1134, 1137, MotionKind::kRun},
    {1138, 1138, MotionKind::kWalk},
    // clang-format on
};

}  // namespace

MotionKind DemoMotionKind(int32_t motion) {
  for (const KindRange& range : kKinds) {
    if (motion >= range.first && motion <= range.last) return range.kind;
  }
  return MotionKind::kIdle;
}

uint16_t DemoMotionLength(MotionKind kind) {
  switch (kind) {
    case MotionKind::kWalk:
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
    case MotionKind::kIdle:
    default:
      return 80;
  }
}

}  // namespace kwal

#pragma once
// The third boss's two animated bodies, on the box-figure's 28-bone skeleton
// (its bone names and parents, so that their motions are written as every
// other motion is): body 35 is a flower head's mouth, a pod with two lips
// round a bulb, which stands in the ring of petals and rides out on the
// tongue; body 36 is a decoration, a leafy stalk with a bud, that stands
// round the boss's foot; body 37 is a tentacle's head, jaws that bite along
// the chain's +z; body 38 is a root burst out of the ground, a trunk rising
// along +y to a spiked head on bone 10 (the part the players shoot at).

#include <cstdint>
#include <vector>

#include "box_figure.h"

namespace kwal::datagen {

inline constexpr int32_t kFlowerFaceBody = 35;
inline constexpr int32_t kDecorationBody = 36;
inline constexpr int32_t kTentacleTipBody = 37;
inline constexpr int32_t kRootBurstBody = 38;

bool IsBoss3Body(int32_t body);
std::vector<FigureBone> Boss3BodyBones(int32_t body);
// The three textures (body, head, bare skin) as DDS files.
std::vector<std::vector<uint8_t>> Boss3BodyTextureFiles(int32_t body);

}  // namespace kwal::datagen

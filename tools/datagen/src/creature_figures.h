#pragma once
// The demo data's animated creatures, built on the box-figure's 28-bone
// skeleton (the same bone numbers and parents, so that the creatures' motions
// are written as every other motion is) with bones placed and boxed to read
// as an animal: body 42 is a lizard-like runner on four sprawled legs with a
// long tail, the flock member; body 44 is a large bird with three-part wings,
// a bare neck and talons, the condor; body 46 is no animal but the steel
// girder an armed enemy swings, one long beam on the root bone. The
// creatures' own textures (scales, feathers, their heads, rusty steel)
// replace the box-figure's cloth, face and skin. Body 61 is the feeler: a
// jointed stalk up the spine's bones (0 to 4, the bulb with its eyes on top),
// two clawed tendrils on the arms' bones (the claws on 10 and 16) and a
// clump of roots at its foot; the legs carry no boxes.

#include <cstdint>
#include <vector>

#include "box_figure.h"

namespace kwal::datagen {

inline constexpr int32_t kLizardBody = 42;
inline constexpr int32_t kBirdBody = 44;
inline constexpr int32_t kGirderBody = 46;
inline constexpr int32_t kFeelerBody = 61;
// The bonus items that move: body 75 is the frog, squat on folded hind
// legs; body 76 is the zombie doll, the box-figure shrunk to a hand's
// height (its item stands it 1.3 units above the floor, at scale 1).
inline constexpr int32_t kFrogBody = 75;
inline constexpr int32_t kDollBody = 76;
inline constexpr float kFrogRootHeight = 1.05f;
inline constexpr float kDollScale = 1.3f / 9.8f;
inline constexpr float kDollRootHeight = 0.0f;
// Where the creatures' roots stand above their objects' origins: the lizard's
// feet reach the ground one unit below its origin; the bird is centred.
inline constexpr float kLizardRootHeight = 0.4f;
inline constexpr float kBirdRootHeight = 0.0f;
// The feeler's foot stands on its object's origin when it has risen.
inline constexpr float kFeelerRootHeight = 0.0f;

bool IsCreatureBody(int32_t body);
// The bones of any body: a creature's own, else the box-figure's in the
// body's build.
std::vector<FigureBone> BodyBones(int32_t body);
// The build the belly between the chest and the hips takes: a creature's is
// small enough to stay inside its body.
FigureBuild BodyBellyBuild(int32_t body);
// The three textures (body, head, bare skin) as DDS files: a creature's own,
// else the box-figure's tinted by `tint`.
std::vector<std::vector<uint8_t>> BodyTextureFiles(int32_t body, uint32_t tint);

}  // namespace kwal::datagen

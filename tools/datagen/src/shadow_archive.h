#pragma once
// The shadow archive SHA.AFS: eleven group files, each a zip whose members
// (one "SVI" shadow shape per shadow kind) sit at the local-header offsets
// and lengths the game's member address table fixes, stored uncompressed and
// padded to their length. Kinds 0 to 14 hold the box-figure's boxes, one box
// per kind in its bone's space, and so do kinds 150 to 165, the human-type
// enemies' shadow bones; every other kind is a shape without pieces.

#include <cstdint>
#include <filesystem>
#include <vector>

#include "data_folder.h"

namespace kwal::datagen {

// The box-figure bone each of shadow kinds 0 to 14 follows.
inline constexpr int kFigureShadowKindCount = 15;
inline constexpr int kFigureShadowBones[kFigureShadowKindCount] = {0,  1,  3,  4,  7,  8,  13, 14,
                                                                   17, 19, 20, 22, 24, 25, 27};

// The box-figure bone whose box each of the enemies' shadow kinds 150 to 165
// casts (the neck's base, which has no box, casts the neck's).
inline constexpr int kEnemyShadowFirstKind = 150;
inline constexpr int kEnemyShadowKindCount = 16;
inline constexpr int kEnemyShadowBones[kEnemyShadowKindCount] = {4,  17, 3,  10, 7,  8,  19, 20,
                                                                 22, 1,  3,  27, 13, 14, 24, 25};

// The SVI block of a kind, unpadded.
std::vector<std::uint8_t> ShadowShapeBlock(int kind);
// An SVI block of one piece: the box from `low` to `high`, or of no piece.
std::vector<std::uint8_t> ShadowBoxBlock(const float low[3], const float high[3]);
std::vector<std::uint8_t> EmptyShadowBlock();
// Group `group`'s file.
std::vector<std::uint8_t> ShadowGroupFile(int group);

[[nodiscard]] bool WriteShadowArchive(const DataFolder& data);
// Seeds of the shadow-shape fuzz target in `folder`/svi_shape_fuzz/.
[[nodiscard]] bool WriteShadowFuzzSeeds(const std::filesystem::path& folder);

}  // namespace kwal::datagen

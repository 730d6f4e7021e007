#pragma once
// The box figure of a body whose boxes are swappable parts (the bodies the
// game's part table names): each part bone carries a child node
// "<bone>_sk" whose models are the part's variants, one envelope each,
// named "<body>_sk_<variant>" as the part table names them. The trunk (the
// root's box, the belly and the upper chest) is slot 1's part, skinned over
// the root, the upper chest and the hips, in a node "j_mune_sk" under the
// root. The game hides every envelope when it loads such a body and shows
// the variant each slot selects.

#include <cstdint>
#include <string>
#include <vector>

#include "box_figure.h"

namespace kwal::datagen {

inline constexpr char kTrunkPartNode[] = "j_mune_sk";

bool HasPartedFigure(int32_t body);
Kz3DNode* BuildPartedFigure(int32_t body, const std::vector<std::string>& textures, const FigureBuild& build,
                            const std::vector<FigureBone>& bones);
Kz3DActor* BuildPartedFigureActor(int32_t body, const FigureBuild& build, const std::vector<FigureBone>& bones);

}  // namespace kwal::datagen

#pragma once
// The fifth boss's body (41): the box-figure's skeleton grown to 31 bones,
// two and a half times the figure's size, so that every hit bone the fight
// reads (slots 1 to 29) is a bone of its own. Bone 1 is the chest
// "j_mune_b", bone 2 the weak point, a core set into the chest's front,
// bone 4 the face "j_kao"; bones 28 and 29 are fins on its back and 30 a
// horn on its head. A ring of 14 light strips round the core and a visor of
// 7 across the face carry the strip tags in their material names (the
// locators of the strip textures in the body's texture set); the running
// light swaps their textures for the 21 light textures of models 4702 to
// 4722.

#include <cstdint>
#include <string>
#include <vector>

#include "app/models/body_table.h"
#include "box_figure.h"
#include "effect_models.h"
#include "enemy_item_models.h"

namespace kwal::datagen {

inline constexpr int32_t kBoss5Body = kStripLightBody;
inline constexpr int kBoss5BoneCount = 31;
inline constexpr int kBoss5ChestStrips = 14;  // tags 0 .. 13 round the core; 14 .. 20 on the face

std::vector<FigureBone> Boss5BodyBones();
// The figure's three textures (armour, face, core) as DDS files.
std::vector<std::vector<uint8_t>> Boss5BodyTextureFiles();
// The 21 strip textures (a dark, unlit strip) as DDS files, in tag order.
std::vector<std::vector<uint8_t>> Boss5StripTextureFiles();
// Adds the strips to the chest's and the face's nodes of a built figure,
// strip t textured with `strip_textures[t]`; false when a node is missing.
bool AddBoss5LightStrips(Kz3DNode* figure, const std::vector<std::string>& strip_textures);

// The light models 4702 .. 4722 (a small card each, textured with its own
// light texture) and the light textures of a model group (banks 104 and 105
// hold them after their item texture).
std::vector<EnemyItemModel> Boss5LightModels();
std::vector<BankTextureFile> Boss5LightBankTextures(int32_t group);

}  // namespace kwal::datagen

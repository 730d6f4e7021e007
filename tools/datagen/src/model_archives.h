#pragma once
// The demo data's model archives, laid out as the game's tables say
// (app/models/model_groups.h, app/models/body_table.h):
//  - "FS\MDL.AFS": per model bank a texture zip and a model zip, members at
//    their locators; the "common" bank holds a box, a floor, a wall and the
//    bone-slot marker, the "game" bank the enemies' blob shadow and their
//    texture sets (enemy_texture_sets.h), the other banks are empty;
//  - "FS\K3D.AFS": every body is a box-figure (object image, actor file and
//    its three textures, tinted per body) but the two creatures (bodies 42
//    and 44, creature_figures.h), and the eight common texture sets; the
//    banks of the bats and the aphids hold their models (creature_models.h).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data_folder.h"

namespace kwal::datagen {

// The demo models of the "common" bank and their ids (the stage select's
// letters take 1, 4 to 39, 43 and 44, letter_models.h).
inline constexpr int32_t kDemoBoxModel = 45;
inline constexpr int32_t kDemoFloorModel = 2;
inline constexpr int32_t kDemoWallModel = 3;
inline constexpr int32_t kDemoSlotMarkerModel = 57;
// The "game" bank's round shadow under an enemy: a square of 5 units on the
// ground, textured with a soft dark disk.
inline constexpr int32_t kGameModelBank = 3;
inline constexpr int32_t kDemoBlobShadowModel = 307;

// One member of a bank's texture or model archive, at its index in the bank.
struct PlacedMember {
  int32_t index;
  std::string name;
  std::vector<uint8_t> data;
};

// The bank archive of `members` placed at their indices (sorted here);
// nothing, with a message, when one is outside 0 .. slot_count - 1, two share
// an index or one does not fit its slot.
std::optional<std::vector<uint8_t>> PlaceBankMembers(std::vector<PlacedMember>& members, int32_t slot_count);

[[nodiscard]] bool WriteModelArchives(const DataFolder& data);

// The files of the two archives (for the tests).
std::vector<std::vector<uint8_t>> ModelBankFiles();
std::vector<std::vector<uint8_t>> BodyFiles();

}  // namespace kwal::datagen

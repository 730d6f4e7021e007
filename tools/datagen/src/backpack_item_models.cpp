#include "backpack_item_models.h"

#include <string>

#include "block_item_model.h"

namespace kwal::datagen {
namespace {

constexpr int32_t kFirstBackpackItem = 1;
constexpr int32_t kLastBackpackItem = 20;
constexpr int32_t kFirstBackpackItemModel = 5109;

constexpr BlockColour kWhite = kBlockWhite;
constexpr BlockColour kGrey = kBlockGrey;
constexpr BlockColour kDark = kBlockDark;
constexpr BlockColour kRed = kBlockRed;
constexpr BlockColour kGold = kBlockGold;
constexpr BlockColour kBrown = {0.5f, 0.3f, 0.15f};
constexpr BlockColour kPink = {0.95f, 0.5f, 0.65f};
constexpr BlockColour kOrange = {1.0f, 0.55f, 0.1f};

ModelSource ItemModel(int32_t item, std::initializer_list<Block> blocks) {
  return BlockItemModel("backpack_item_" + std::to_string(item), blocks);
}

ModelSource Model(int32_t item) {
  switch (item) {
    case 1:  // pouch: a small pink bag, its flap and clasp, a strap over the top
      return ItemModel(item, {{kPink, {-1.1f, -1.2f, -0.5f}, {1.1f, 0.6f, 0.5f}},
                              {{0.8f, 0.35f, 0.5f}, {-1.15f, -0.1f, -0.6f}, {1.15f, 0.65f, 0.6f}},
                              {kGold, {-0.15f, -0.3f, -0.68f}, {0.15f, 0.0f, 0.68f}},
                              {{0.8f, 0.35f, 0.5f}, {-1.0f, 0.6f, -0.1f}, {-0.8f, 1.9f, 0.1f}},
                              {{0.8f, 0.35f, 0.5f}, {-1.0f, 1.7f, -0.1f}, {1.0f, 1.9f, 0.1f}},
                              {{0.8f, 0.35f, 0.5f}, {0.8f, 0.6f, -0.1f}, {1.0f, 1.9f, 0.1f}}});
    case 2: {  // rucksack: a khaki pack, a front pocket, the lid and two straps
      constexpr BlockColour kKhaki = {0.45f, 0.5f, 0.25f};
      constexpr BlockColour kStrap = {0.25f, 0.28f, 0.12f};
      return ItemModel(item, {{kKhaki, {-1.3f, -1.7f, -0.8f}, {1.3f, 1.4f, 0.8f}},
                              {{0.55f, 0.6f, 0.3f}, {-1.0f, -1.4f, 0.8f}, {1.0f, -0.2f, 1.2f}},
                              {kStrap, {-1.35f, 0.8f, -0.85f}, {1.35f, 1.6f, 0.9f}},
                              {kStrap, {-0.9f, -1.5f, -1.1f}, {-0.5f, 1.3f, -0.8f}},
                              {kStrap, {0.5f, -1.5f, -1.1f}, {0.9f, 1.3f, -0.8f}}});
    }
    case 3:  // booster: two grey rocket tubes, red tips, flames below
      return ItemModel(item, {{kGrey, {-1.4f, -1.2f, -0.5f}, {-0.4f, 1.4f, 0.5f}},
                              {kGrey, {0.4f, -1.2f, -0.5f}, {1.4f, 1.4f, 0.5f}},
                              {kRed, {-1.2f, 1.4f, -0.3f}, {-0.6f, 1.9f, 0.3f}},
                              {kRed, {0.6f, 1.4f, -0.3f}, {1.2f, 1.9f, 0.3f}},
                              {kDark, {-0.4f, -0.3f, -0.3f}, {0.4f, 0.5f, 0.3f}},
                              {kOrange, {-1.2f, -2.0f, -0.3f}, {-0.6f, -1.2f, 0.3f}},
                              {kOrange, {0.6f, -2.0f, -0.3f}, {1.2f, -1.2f, 0.3f}}});
    case 4:  // angel's wings: two white wings spreading up and out, feathers stepping down
      return ItemModel(item, {{kWhite, {-2.2f, 0.4f, -0.2f}, {-0.3f, 1.6f, 0.2f}},
                              {kWhite, {-1.9f, -0.4f, -0.2f}, {-0.3f, 0.4f, 0.2f}},
                              {kWhite, {-1.4f, -1.2f, -0.2f}, {-0.3f, -0.4f, 0.2f}},
                              {kWhite, {0.3f, 0.4f, -0.2f}, {2.2f, 1.6f, 0.2f}},
                              {kWhite, {0.3f, -0.4f, -0.2f}, {1.9f, 0.4f, 0.2f}},
                              {kWhite, {0.3f, -1.2f, -0.2f}, {1.4f, -0.4f, 0.2f}},
                              {kGold, {-0.3f, -0.2f, -0.25f}, {0.3f, 1.0f, 0.25f}}});
    case 5:  // great sword: a long steel blade, a gold guard, a leather grip
      return ItemModel(item, {{{0.85f, 0.87f, 0.92f}, {-0.35f, -0.6f, -0.1f}, {0.35f, 3.0f, 0.1f}},
                              {kGold, {-1.1f, -0.9f, -0.25f}, {1.1f, -0.6f, 0.25f}},
                              {kBrown, {-0.2f, -2.0f, -0.2f}, {0.2f, -0.9f, 0.2f}},
                              {kGold, {-0.3f, -2.3f, -0.3f}, {0.3f, -2.0f, 0.3f}}});
    case 6:  // small refrigerator: a white box, a freezer door line and handles
      return ItemModel(item, {{kWhite, {-1.1f, -1.8f, -0.9f}, {1.1f, 1.8f, 0.9f}},
                              {kGrey, {-1.15f, 0.6f, -0.95f}, {1.15f, 0.7f, 0.95f}},
                              {kGrey, {0.7f, 0.9f, -1.05f}, {0.9f, 1.5f, 1.05f}},
                              {kGrey, {0.7f, -0.6f, -1.05f}, {0.9f, 0.4f, 1.05f}}});
    case 7: {  // public telephone: a green phone, its handset on the side, keys
      constexpr BlockColour kPhoneGreen = {0.15f, 0.6f, 0.3f};
      return ItemModel(item, {{kPhoneGreen, {-1.1f, -1.8f, -0.8f}, {1.1f, 1.6f, 0.8f}},
                              {kDark, {-0.9f, 0.4f, -0.85f}, {0.3f, 1.3f, 0.85f}},
                              {kWhite, {-0.8f, -1.3f, -0.88f}, {0.2f, 0.1f, 0.88f}},
                              {{0.1f, 0.45f, 0.2f}, {1.1f, -1.0f, -0.3f}, {1.5f, 1.2f, 0.3f}},
                              {kGrey, {0.5f, -1.6f, -0.85f}, {0.9f, -0.2f, 0.85f}}});
    }
    case 8:  // pot and ladle: a dark pot with two handles, a ladle standing in it
      return ItemModel(item, {{kDark, {-1.4f, -1.4f, -1.4f}, {1.4f, 0.4f, 1.4f}},
                              {kGrey, {-2.0f, 0.0f, -0.2f}, {-1.4f, 0.3f, 0.2f}},
                              {kGrey, {1.4f, 0.0f, -0.2f}, {2.0f, 0.3f, 0.2f}},
                              {{0.8f, 0.8f, 0.85f}, {0.2f, 0.4f, -0.1f}, {0.4f, 2.2f, 0.1f}},
                              {{0.8f, 0.8f, 0.85f}, {-0.1f, 2.2f, -0.3f}, {0.7f, 2.4f, 0.3f}}});
    case 9: {  // dust bin: a blue bin, wider at the top, a lid with its grip
      constexpr BlockColour kBinBlue = {0.2f, 0.35f, 0.75f};
      return ItemModel(item, {{kBinBlue, {-1.0f, -1.8f, -1.0f}, {1.0f, 0.6f, 1.0f}},
                              {kBinBlue, {-1.2f, 0.6f, -1.2f}, {1.2f, 1.3f, 1.2f}},
                              {{0.15f, 0.25f, 0.55f}, {-1.3f, 1.3f, -1.3f}, {1.3f, 1.6f, 1.3f}},
                              {kGrey, {-0.4f, 1.6f, -0.15f}, {0.4f, 1.9f, 0.15f}}});
    }
    case 10:  // wall clock: a wooden case, a white face with hands, a pendulum
      return ItemModel(item, {{kBrown, {-1.2f, -2.2f, -0.4f}, {1.2f, 1.8f, 0.4f}},
                              {kWhite, {-0.9f, 0.0f, -0.48f}, {0.9f, 1.5f, 0.48f}},
                              {kDark, {-0.06f, 0.7f, -0.55f}, {0.06f, 1.35f, 0.55f}},
                              {kDark, {-0.06f, 0.7f, -0.55f}, {0.6f, 0.82f, 0.55f}},
                              {kGold, {-0.05f, -1.6f, -0.45f}, {0.05f, -0.2f, 0.45f}},
                              {kGold, {-0.3f, -2.0f, -0.5f}, {0.3f, -1.5f, 0.5f}}});
    case 11: {  // koala: a grey body and head, big round ears, a dark nose
      constexpr BlockColour kKoala = {0.62f, 0.62f, 0.66f};
      constexpr BlockColour kEar = {0.85f, 0.85f, 0.88f};
      return ItemModel(item, {{kKoala, {-1.0f, -1.9f, -0.8f}, {1.0f, 0.1f, 0.8f}},
                              {kKoala, {-0.9f, 0.1f, -0.7f}, {0.9f, 1.5f, 0.7f}},
                              {kEar, {-1.6f, 0.9f, -0.3f}, {-0.8f, 1.8f, 0.3f}},
                              {kEar, {0.8f, 0.9f, -0.3f}, {1.6f, 1.8f, 0.3f}},
                              {kDark, {-0.25f, 0.4f, -0.9f}, {0.25f, 0.9f, 0.9f}},
                              {kDark, {-0.6f, 1.0f, -0.75f}, {-0.4f, 1.2f, 0.75f}},
                              {kDark, {0.4f, 1.0f, -0.75f}, {0.6f, 1.2f, 0.75f}}});
    }
    case 12:  // panda cub: a white body and head, black ears, eye patches, arms and legs
      return ItemModel(item, {{kWhite, {-0.9f, -1.6f, -0.7f}, {0.9f, 0.1f, 0.7f}},
                              {kWhite, {-0.9f, 0.1f, -0.7f}, {0.9f, 1.5f, 0.7f}},
                              {kDark, {-1.0f, 1.3f, -0.2f}, {-0.5f, 1.8f, 0.2f}},
                              {kDark, {0.5f, 1.3f, -0.2f}, {1.0f, 1.8f, 0.2f}},
                              {kDark, {-0.65f, 0.6f, -0.75f}, {-0.2f, 1.0f, 0.75f}},
                              {kDark, {0.2f, 0.6f, -0.75f}, {0.65f, 1.0f, 0.75f}},
                              {kDark, {-1.3f, -0.8f, -0.4f}, {-0.9f, 0.1f, 0.4f}},
                              {kDark, {0.9f, -0.8f, -0.4f}, {1.3f, 0.1f, 0.4f}},
                              {kDark, {-0.8f, -2.0f, -0.4f}, {-0.2f, -1.6f, 0.4f}},
                              {kDark, {0.2f, -2.0f, -0.4f}, {0.8f, -1.6f, 0.4f}}});
    case 13: {  // splendid cape: a crimson cloth widening down, a gold collar and clasp
      constexpr BlockColour kCrimson = {0.7f, 0.05f, 0.15f};
      return ItemModel(item, {{kCrimson, {-1.0f, 0.3f, -0.15f}, {1.0f, 1.5f, 0.15f}},
                              {kCrimson, {-1.4f, -0.9f, -0.15f}, {1.4f, 0.3f, 0.15f}},
                              {kCrimson, {-1.8f, -2.2f, -0.15f}, {1.8f, -0.9f, 0.15f}},
                              {kGold, {-1.1f, 1.5f, -0.25f}, {1.1f, 1.8f, 0.25f}},
                              {kGold, {-0.25f, 1.2f, -0.3f}, {0.25f, 1.6f, 0.3f}}});
    }
    case 14: {  // monkey's tail: a brown tail curling up into a hook
      constexpr BlockColour kFur = {0.55f, 0.35f, 0.2f};
      return ItemModel(item, {{kFur, {-0.3f, -2.2f, -0.3f}, {0.3f, -0.6f, 0.3f}},
                              {kFur, {-0.3f, -0.8f, -0.3f}, {1.3f, -0.2f, 0.3f}},
                              {kFur, {0.9f, -0.4f, -0.3f}, {1.5f, 1.2f, 0.3f}},
                              {kFur, {-0.3f, 1.0f, -0.3f}, {1.3f, 1.6f, 0.3f}},
                              {kFur, {-0.5f, 0.4f, -0.3f}, {0.1f, 1.4f, 0.3f}}});
    }
    case 15:  // guitar: an orange body in two bouts, a dark sound hole, the neck and head
      return ItemModel(item, {{kOrange, {-1.1f, -2.2f, -0.35f}, {1.1f, -0.8f, 0.35f}},
                              {kOrange, {-0.8f, -0.8f, -0.35f}, {0.8f, 0.1f, 0.35f}},
                              {kDark, {-0.3f, -0.9f, -0.4f}, {0.3f, -0.4f, 0.4f}},
                              {kBrown, {-0.18f, 0.1f, -0.15f}, {0.18f, 2.0f, 0.15f}},
                              {kDark, {-0.3f, 2.0f, -0.15f}, {0.3f, 2.6f, 0.15f}}});
    case 16: {  // turtle's shell: a yellow rim round its middle, a green dome stepping out on either face
      constexpr BlockColour kShell = {0.2f, 0.5f, 0.2f};
      constexpr BlockColour kPlate = {0.25f, 0.6f, 0.25f};
      return ItemModel(item, {{{0.9f, 0.8f, 0.35f}, {-1.8f, -1.6f, -0.15f}, {1.8f, 1.6f, 0.15f}},
                              {kShell, {-1.5f, -1.3f, -0.55f}, {1.5f, 1.3f, 0.55f}},
                              {kPlate, {-1.0f, -0.9f, -0.85f}, {1.0f, 0.9f, 0.85f}},
                              {{0.15f, 0.4f, 0.15f}, {-0.45f, -0.45f, -1.05f}, {0.45f, 0.45f, 1.05f}}});
    }
    case 17:  // fishing rod: a long thin rod, its reel, the line and a red float
      return ItemModel(item, {{kBrown, {-0.15f, -2.4f, -0.15f}, {0.15f, -0.8f, 0.15f}},
                              {{0.3f, 0.3f, 0.35f}, {-0.08f, -0.8f, -0.08f}, {0.08f, 2.8f, 0.08f}},
                              {kGrey, {0.15f, -1.8f, -0.3f}, {0.6f, -1.2f, 0.3f}},
                              {kWhite, {0.08f, 2.6f, -0.02f}, {1.3f, 2.65f, 0.02f}},
                              {kWhite, {1.25f, 0.2f, -0.02f}, {1.3f, 2.65f, 0.02f}},
                              {kRed, {1.1f, -0.2f, -0.15f}, {1.45f, 0.2f, 0.15f}}});
    case 18: {  // frozen tuna: a blue-grey fish, white belly, frost and a forked tail
      constexpr BlockColour kTuna = {0.25f, 0.3f, 0.5f};
      constexpr BlockColour kFrost = {0.8f, 0.9f, 1.0f};
      return ItemModel(item, {{kTuna, {-0.5f, -1.6f, -0.6f}, {0.5f, 1.6f, 0.6f}},
                              {kFrost, {-0.35f, -1.4f, -0.7f}, {0.35f, 1.2f, 0.7f}},
                              {kTuna, {-0.3f, 1.6f, -0.35f}, {0.3f, 2.2f, 0.35f}},
                              {kTuna, {-0.2f, -2.0f, -0.3f}, {0.2f, -1.6f, 0.3f}},
                              {kTuna, {-1.1f, -2.5f, -0.15f}, {-0.1f, -2.0f, 0.15f}},
                              {kTuna, {0.1f, -2.5f, -0.15f}, {1.1f, -2.0f, 0.15f}},
                              {kDark, {-0.55f, 1.1f, -0.3f}, {0.55f, 1.3f, 0.3f}}});
    }
    case 19:  // bomb: a round black body, its cap, a fuse and its spark
      return ItemModel(item, {{kDark, {-1.4f, -1.6f, -1.0f}, {1.4f, 0.8f, 1.0f}},
                              {kDark, {-1.0f, -1.9f, -1.4f}, {1.0f, 1.1f, 1.4f}},
                              {kGrey, {-0.4f, 1.1f, -0.4f}, {0.4f, 1.5f, 0.4f}},
                              {{0.85f, 0.8f, 0.6f}, {-0.08f, 1.5f, -0.08f}, {0.08f, 2.2f, 0.08f}},
                              {kOrange, {-0.25f, 2.2f, -0.25f}, {0.25f, 2.6f, 0.25f}}});
    default:  // 20: fire extinguisher: a red cylinder, a grey valve, the black hose
      return ItemModel(item, {{kRed, {-0.8f, -2.2f, -0.8f}, {0.8f, 1.2f, 0.8f}},
                              {kGrey, {-0.35f, 1.2f, -0.35f}, {0.35f, 1.9f, 0.35f}},
                              {kDark, {0.35f, 1.5f, -0.15f}, {1.3f, 1.8f, 0.15f}},
                              {kDark, {1.05f, -0.8f, -0.15f}, {1.35f, 1.5f, 0.15f}},
                              {kWhite, {-0.85f, -0.4f, -0.85f}, {0.85f, 0.4f, 0.85f}}});
  }
}

}  // namespace

std::vector<EnemyItemModel> BackpackItemModels() {
  std::vector<EnemyItemModel> models;
  for (int32_t item = kFirstBackpackItem; item <= kLastBackpackItem; ++item) {
    models.push_back({kFirstBackpackItemModel + (item - kFirstBackpackItem), Model(item)});
  }
  return models;
}

}  // namespace kwal::datagen

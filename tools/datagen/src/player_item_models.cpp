/*
 * Builds the block models of the items numbered 21 to 41, pairing each with its model number.
 * PlayerItemModels walks the item numbers in order and asks Model for each shape. Model either
 * lists the blocks itself or hands colours to a shape helper such as Bottle or Book, and both ways
 * end in ItemModel, which names the result. A block is a colour followed by its low and high
 * corners in x, y, z, with y running up the shape. No state is kept between calls.
 */
#include "player_item_models.h"

#include <initializer_list>
#include <string>

#include "block_item_model.h"

namespace kwal::datagen {
namespace {

// Both ends are inclusive. Raising the last number also needs a new case in Model, whose default
// would otherwise return the crown for the added item.
constexpr int32_t kFirstPlayerItem = 21;
constexpr int32_t kLastPlayerItem = 41;
constexpr int32_t kFirstPlayerItemModel = 5077;

using Colour = BlockColour;

constexpr Colour kWhite = kBlockWhite;
constexpr Colour kGrey = kBlockGrey;
constexpr Colour kDark = kBlockDark;
constexpr Colour kRed = kBlockRed;
constexpr Colour kGold = kBlockGold;
constexpr Colour kGreen = kBlockGreen;

// The name comes from the item number alone, so item 21 becomes "player_item_21" and two items
// never share a name.
ModelSource ItemModel(int32_t item, std::initializer_list<Block> blocks) {
  return BlockItemModel("player_item_" + std::to_string(item), blocks);
}

// The three blocks share their end heights, 0.7 and 1.5, so body, neck and top join without a gap.
// Change such a height in both blocks.
ModelSource Bottle(int32_t item, Colour liquid, Colour top) {
  return ItemModel(item, {{liquid, {-0.8f, -1.6f, -0.8f}, {0.8f, 0.7f, 0.8f}},
                          {kGrey, {-0.3f, 0.7f, -0.3f}, {0.3f, 1.5f, 0.3f}},
                          {top, {-0.25f, 1.5f, -0.25f}, {0.25f, 2.0f, 0.25f}}});
}

// A closed book: the cover in the genre's colour, the pages showing at one side.
ModelSource Book(int32_t item, Colour cover) {
  // The page block lies inside the cover on five sides and passes it only at x, 1.15 against 1.0,
  // which leaves a white strip 0.15 wide.
  return ItemModel(item, {{cover, {-1.2f, -1.6f, -0.45f}, {1.0f, 1.6f, 0.45f}},
                          {kWhite, {-1.0f, -1.5f, -0.38f}, {1.15f, 1.5f, 0.38f}}});
}

ModelSource Syringe(int32_t item, Colour liquid) {
  // From the barrel the plunger and its thumb plate go up to 1.8 and the needle goes down to -2.0.
  // The whole barrel takes the liquid's colour.
  return ItemModel(item, {{liquid, {-0.35f, -1.2f, -0.35f}, {0.35f, 0.9f, 0.35f}},
                          {kWhite, {-0.15f, 0.9f, -0.15f}, {0.15f, 1.6f, 0.15f}},
                          {kWhite, {-0.6f, 1.6f, -0.3f}, {0.6f, 1.8f, 0.3f}},
                          {kGrey, {-0.05f, -2.0f, -0.05f}, {0.05f, -1.2f, 0.05f}}});
}

// One coin stands on edge, thin in z. Two or more lie flat, thin in y.
ModelSource CoinStack(int32_t item, Colour metal, int coins) {
  switch (coins) {
    case 1:
      return ItemModel(item, {{metal, {-1.0f, -1.0f, -0.2f}, {1.0f, 1.0f, 0.2f}}});
    case 2:
      // Coins are 0.5 thick with 0.1 between them, and the upper one is shifted by 0.1, so that
      // blocks of one colour still read as separate coins.
      return ItemModel(item, {{metal, {-1.0f, -1.0f, -1.0f}, {1.0f, -0.5f, 1.0f}},
                              {metal, {-0.9f, -0.4f, -0.9f}, {1.1f, 0.1f, 1.1f}}});
    // Any count other than 1 or 2 gives three coins.
    default:
      return ItemModel(item, {{metal, {-1.0f, -1.0f, -1.0f}, {1.0f, -0.5f, 1.0f}},
                              {metal, {-0.9f, -0.4f, -0.9f}, {1.1f, 0.1f, 1.1f}},
                              {metal, {-1.1f, 0.2f, -1.0f}, {0.9f, 0.7f, 1.0f}}});
  }
}

ModelSource Model(int32_t item) {
  switch (item) {
    case 21:  // fire bottle
      return Bottle(item, kRed, {1.0f, 0.55f, 0.1f});
    case 22:  // acid water
      return Bottle(item, {0.7f, 0.25f, 0.9f}, kGrey);
    case 23:
      return Book(item, {0.2f, 0.35f, 0.85f});
    case 24:
      return Book(item, {0.85f, 0.25f, 0.2f});
    case 25:
      return Book(item, {0.2f, 0.65f, 0.3f});
    case 26:
      return Book(item, {0.9f, 0.7f, 0.15f});
    case 27:
      return Book(item, {0.55f, 0.3f, 0.75f});
    case 28:
      return Book(item, {0.45f, 0.3f, 0.2f});
    case 29:  // god hand: a golden open hand
      // The fingers stand 0.1 apart and 0.1 above the palm. All blocks are gold, so without these
      // gaps the hand would look like one slab.
      return ItemModel(item, {{kGold, {-1.0f, -1.4f, -0.35f}, {1.0f, 0.4f, 0.35f}},
                              {kGold, {-1.0f, 0.5f, -0.3f}, {-0.55f, 1.7f, 0.3f}},
                              {kGold, {-0.45f, 0.5f, -0.3f}, {0.0f, 2.0f, 0.3f}},
                              {kGold, {0.1f, 0.5f, -0.3f}, {0.55f, 1.9f, 0.3f}},
                              {kGold, {0.65f, 0.5f, -0.3f}, {1.0f, 1.5f, 0.3f}},
                              {kGold, {1.05f, -0.9f, -0.3f}, {1.8f, -0.3f, 0.3f}}});
    case 30:  // pain killer: a two-coloured capsule
      return ItemModel(item, {{kRed, {-1.5f, -0.5f, -0.5f}, {0.0f, 0.5f, 0.5f}},
                              {kWhite, {0.0f, -0.5f, -0.5f}, {1.5f, 0.5f, 0.5f}}});
    case 31:  // nitro frog: a green frog with yellow eyes and a lit fuse
      return ItemModel(item, {{kGreen, {-1.2f, -0.9f, -1.0f}, {1.2f, 0.5f, 1.0f}},
                              {{1.0f, 0.9f, 0.2f}, {-0.9f, 0.5f, 0.3f}, {-0.3f, 1.0f, 0.9f}},
                              {{1.0f, 0.9f, 0.2f}, {0.3f, 0.5f, 0.3f}, {0.9f, 1.0f, 0.9f}},
                              {{0.2f, 0.5f, 0.15f}, {-1.6f, -1.0f, -0.6f}, {-1.1f, -0.5f, 0.6f}},
                              {{0.2f, 0.5f, 0.15f}, {1.1f, -1.0f, -0.6f}, {1.6f, -0.5f, 0.6f}},
                              {kRed, {-0.1f, 0.5f, -0.6f}, {0.1f, 1.4f, -0.4f}}});
    case 32:  // stopwatch: a silver case, a white face, a black hand
      // The layers step forward in z: case to 0.4, face to 0.48, hand to 0.55. Each starts where
      // the one behind ends, so no two front faces share a plane.
      return ItemModel(item, {{kGrey, {-1.3f, -1.3f, -0.4f}, {1.3f, 1.3f, 0.4f}},
                              {kWhite, {-1.0f, -1.0f, 0.4f}, {1.0f, 1.0f, 0.48f}},
                              {kDark, {-0.07f, -0.05f, 0.48f}, {0.07f, 0.85f, 0.55f}},
                              {kGrey, {-0.25f, 1.3f, -0.25f}, {0.25f, 1.8f, 0.25f}}});
    case 33:  // first-aid kit: a white case with a red cross
      // The cross's bars overlap in the middle with their fronts both at 0.78, which doesn't show
      // because they have the same colour.
      return ItemModel(item, {{kWhite, {-1.5f, -1.0f, -0.7f}, {1.5f, 1.0f, 0.7f}},
                              {kRed, {-0.2f, -0.7f, 0.7f}, {0.2f, 0.7f, 0.78f}},
                              {kRed, {-0.7f, -0.2f, 0.7f}, {0.7f, 0.2f, 0.78f}},
                              {kGrey, {-0.6f, 1.0f, -0.15f}, {0.6f, 1.35f, 0.15f}}});
    case 34:  // stimulant
      return Syringe(item, {1.0f, 0.5f, 0.1f});
    case 35:  // sedative
      return Syringe(item, {0.25f, 0.45f, 1.0f});
    case 36:  // a gold bar
      return ItemModel(item, {{kGold, {-1.5f, -0.5f, -0.7f}, {1.5f, 0.5f, 0.7f}}});
    case 37:
      return CoinStack(item, {0.8f, 0.5f, 0.25f}, 2);
    case 38:
      return CoinStack(item, {0.8f, 0.82f, 0.85f}, 3);
    case 39:
      return CoinStack(item, {0.75f, 0.45f, 0.3f}, 1);
    case 40:  // a crystal
      // The second block is wider but thinner than the column, so it shows only as a fin on the
      // left and right.
      return ItemModel(item, {{{0.4f, 0.9f, 1.0f}, {-0.6f, -1.6f, -0.6f}, {0.6f, 1.6f, 0.6f}},
                              {{0.6f, 1.0f, 1.0f}, {-1.0f, -0.8f, -0.3f}, {1.0f, 0.8f, 0.3f}}});
    default:  // 41: a crown
      return ItemModel(item, {{kGold, {-1.4f, -1.0f, -1.0f}, {1.4f, 0.0f, 1.0f}},
                              {kGold, {-1.4f, 0.0f, -0.3f}, {-0.9f, 1.0f, 0.3f}},
                              {kGold, {-0.25f, 0.0f, -0.3f}, {0.25f, 1.3f, 0.3f}},
                              {kGold, {0.9f, 0.0f, -0.3f}, {1.4f, 1.0f, 0.3f}},
                              {kRed, {-0.3f, -0.7f, 1.0f}, {0.3f, -0.3f, 1.08f}}});
  }
}

}  // namespace

std::vector<EnemyItemModel> PlayerItemModels() {
  std::vector<EnemyItemModel> models;
  for (int32_t item = kFirstPlayerItem; item <= kLastPlayerItem; ++item) {
    // Model numbers run in step with item numbers: item 30 gets 5077 + 9 = 5086.
    models.push_back({kFirstPlayerItemModel + (item - kFirstPlayerItem), Model(item)});
  }
  return models;
}

}  // namespace kwal::datagen

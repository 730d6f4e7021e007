/*
 * Chooses, from stage and turn, the minions' flight spots, the screen places of their boxes and
 * the word file. Minion spots and box rows switch on the same stages and turn limits, so both
 * spans have equal length for a turn and the n-th minion spot belongs with the n-th box spot. An
 * unlisted stage gets an empty span or a null name.
 */
#include "modes/brain_shock/brain_quiz_layouts.h"

namespace kwal {
namespace {

constexpr float kMinionY = -100.0f;
constexpr float kStartZ = 50.0f;

// Start and target share x and y, so a minion flies straight along z; Spot(-32, -55) goes from z
// 50 to z -55, 105 units.
constexpr BrainMinionSpot Spot(float x, float target_z) {
  return {{x, kMinionY, kStartZ}, {x, kMinionY, target_z}};
}

constexpr BrainMinionSpot kThreeMinions[] = {Spot(-32, -55), Spot(0, -55), Spot(32, -55)};
constexpr BrainMinionSpot kFourMinions[] = {Spot(-32, -55), Spot(-11, -55), Spot(11, -55), Spot(32, -55)};
constexpr BrainMinionSpot kStage59[] = {Spot(-30, -65), Spot(0, -52), Spot(30, -65)};
constexpr BrainMinionSpot kStage60[] = {Spot(-33, -57), Spot(-13, -45), Spot(13, -45), Spot(33, -57)};
constexpr BrainMinionSpot kStage61Two[] = {Spot(-15, -55), Spot(15, -55)};
constexpr BrainMinionSpot kStage61Three[] = {Spot(-30, -55), Spot(0, -55), Spot(30, -55)};
constexpr BrainMinionSpot kStage61Four[] = {Spot(-35, -55), Spot(-13, -45), Spot(13, -45), Spot(35, -55)};
constexpr BrainMinionSpot kStage62[] = {Spot(-15, -58), Spot(15, -40)};

constexpr BrainBoxSpot kThreeBoxes[] = {{100, 308}, {320, 308}, {540, 308}};
constexpr BrainBoxSpot kFourBoxes[] = {{100, 308}, {245, 308}, {395, 308}, {540, 308}};
constexpr BrainBoxSpot kStage59Boxes[] = {{100, 228}, {320, 308}, {540, 228}};
constexpr BrainBoxSpot kStage60Boxes[] = {{100, 228}, {245, 308}, {395, 308}, {540, 228}};
constexpr BrainBoxSpot kStage61Two_[] = {{210, 245}, {430, 245}};
constexpr BrainBoxSpot kStage61Three_[] = {{100, 245}, {320, 245}, {540, 245}};
constexpr BrainBoxSpot kStage61Four_[] = {{100, 245}, {245, 305}, {395, 305}, {540, 245}};
constexpr BrainBoxSpot kStage62Boxes[] = {{210, 235}, {430, 350}};

// Shared by both layouts and BrainDropsOneWrongMinion: turns 0 to 4 lose one minion and use three
// spots, turn 5 onward uses four. The limit must stay the same for all of them.
constexpr int kStage54ThreeTurns = 5;

}  // namespace

std::span<const BrainMinionSpot> BrainMinionSpots(int stage, int turn) {
  switch (stage) {
    case 53:
    case 55:
      return kThreeMinions;
    case 54:
      // The two arrays differ in length and so in type; the cast gives the conditional operator
      // one common type.
      return turn < kStage54ThreeTurns ? std::span<const BrainMinionSpot>(kThreeMinions) : kFourMinions;
    case 59:
      return kStage59;
    case 60:
      return kStage60;
    case 61:
      // Turns 0 to 3 use two spots, 4 to 6 three, and 7 onward four. The mode's LayOutTurn thins
      // the minions at the same limits.
      if (turn < 4) return kStage61Two;
      return turn < 7 ? std::span<const BrainMinionSpot>(kStage61Three) : kStage61Four;
    case 62:
      return kStage62;
    default:
      return {};
  }
}

std::span<const BrainBoxSpot> BrainBoxRow(int stage, int turn) {
  switch (stage) {
    case 53:
    case 55:
      return kThreeBoxes;
    case 54:
      return turn < kStage54ThreeTurns ? std::span<const BrainBoxSpot>(kThreeBoxes) : kFourBoxes;
    case 59:
      return kStage59Boxes;
    case 60:
      return kStage60Boxes;
    case 61:
      if (turn < 4) return kStage61Two_;
      return turn < 7 ? std::span<const BrainBoxSpot>(kStage61Three_) : kStage61Four_;
    case 62:
      return kStage62Boxes;
    default:
      return {};
  }
}

const char* BrainTurnWordFile(int stage, int turn) {
  switch (stage) {
    case 53:
      return turn < 5 ? "brain_01_01" : "brain_01_02";
    case 54:
      return turn < 5 ? "brain_02_01" : "brain_02_02";
    case 55: {
      static constexpr const char* kFiles[] = {"brain_03_01", "brain_03_02", "brain_03_03", "brain_03_04",
                                               "brain_03_05", "brain_03_06", "brain_03_07"};
      // Turns 0 to 6 take files 01 to 07; any other turn takes brain_03_08.
      return turn >= 0 && turn < 7 ? kFiles[turn] : "brain_03_08";
    }
    case 60:
      return "brain_08";
    default:
      return nullptr;
  }
}

bool BrainRevealWaitsForAll(int stage) { return stage == 61 || stage == 62; }

bool BrainDropsOneWrongMinion(int stage, int turn) { return stage == 54 && turn < kStage54ThreeTurns; }

}  // namespace kwal

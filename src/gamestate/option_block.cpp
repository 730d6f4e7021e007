/*
 * Restores an option block to its defaults one group at a time, or all four groups in turn, by
 * copying bytes from the constant default block.
 */
#include "gamestate/option_block.h"

#include <cstring>

namespace kwal {

void ResetGeneralOptions(OptionBlock& block) {
  std::memcpy(block.general, kDefaultOptionBlock.general, sizeof(block.general));
}

void ResetGameRuleOptions(OptionBlock& block) {
  std::memcpy(block.game_rules, kDefaultOptionBlock.game_rules, sizeof(block.game_rules));
}

void ResetVolumeOptions(OptionBlock& block) {
  std::memcpy(block.volumes, kDefaultOptionBlock.volumes, sizeof(block.volumes));
}

void ResetDisplayOptions(OptionBlock& block) {
  std::memcpy(block.display, kDefaultOptionBlock.display, sizeof(block.display));
}

// The groups hold 5 + 3 + 3 + 4 bytes, so the four calls together overwrite all 15 bytes of the
// block.
void ResetOptionSettings(OptionBlock& block) {
  ResetGeneralOptions(block);
  ResetGameRuleOptions(block);
  ResetVolumeOptions(block);
  ResetDisplayOptions(block);
}

}  // namespace kwal

#pragma once
// The options screen's values: which choices each setting offers the
// current player, the codes the rules page shows as positions (lives and
// credits), the page resets and the writing back into the option block and
// its mirrors in the game record.

#include <cstdint>

#include "gamestate/option_block.h"

namespace kwal {

inline constexpr std::uint32_t kPhoneKeypadPoints = 10000;
inline constexpr std::uint8_t kPhoneKeypadMethod = 2;
inline constexpr std::uint8_t kFreePlayCredits = 10;

// What the current player may pick: the first N values of each setting.
struct OfferedChoices {
  int input_methods = 2;
  int lives = 2;
  int credits = 2;
};

// The profile facts the offers depend on.
struct OfferFacts {
  bool guest = true;
  std::uint32_t typing_points = 0;
  bool state_bit8 = false;
  bool state_bit9 = false;
  bool state_bit10 = false;
};

int OfferedInputMethods(const OfferFacts& facts, std::uint8_t stored_method);
int OfferedLives(std::uint8_t stored_lives_code);
int OfferedCredits(const OfferFacts& facts);
// All three; a stored credits value the player may not pick becomes 3 in
// the block.
OfferedChoices ComputeOfferedChoices(const OfferFacts& facts, OptionBlock& block);
// The current player's facts.
OfferFacts CurrentOfferFacts();

// Lives code 0, 2, 4 <-> position 0, 1, 2 (another code is position 1).
int LivesPosition(std::uint8_t code);
std::uint8_t LivesCode(int position);
// Credits 1, 3, 5, 9, 10 <-> position 0 to 4 (another value is position 1).
int CreditsPosition(std::uint8_t credits);
std::uint8_t CreditsValue(int position);

// The values of each page as the screen shows them.
struct GeneralValues {
  int input_method, distance, layout;
};
struct RuleValues {
  int difficulty, lives, credits, support;  // lives and credits as positions
};
struct SoundValues {
  int bgm, effects, voice;
};
struct GraphicsValues {
  int resolution, screen_mode, texture, antialiasing;
  bool operator==(const GraphicsValues&) const = default;
};

GeneralValues ReadGeneralValues(const OptionBlock& block);
RuleValues ReadRuleValues(const OptionBlock& block);
SoundValues ReadSoundValues(const OptionBlock& block);
GraphicsValues ReadGraphicsValues(const OptionBlock& block);

// Into the global option block and the game record's mirrors.
void WriteGeneralValues(const GeneralValues& values);
void WriteRuleValues(const RuleValues& values);
// Also handed to the sound system at once.
void WriteSoundValues(const SoundValues& values);
void WriteGraphicsValues(const GraphicsValues& values);

// The page resets: the general page keeps the support byte; the rules page
// resets it too; the graphics page's are only shown until applied.
GeneralValues ResetGeneralPage();
RuleValues ResetRulesPage();
SoundValues ResetSoundPage();
GraphicsValues DefaultGraphicsValues();

}  // namespace kwal

/*
 * Translates between the option block's stored bytes and the positions a menu steps through, and
 * works out how many of those positions the current player may reach. CurrentOfferFacts gathers
 * the profile facts and ComputeOfferedChoices turns them into counts, correcting the credits byte
 * on the way, so rule values read before that call could hold a position beyond the count. The
 * readers take a block as argument, while the writers work on the global one and store each value
 * twice, there and in the game record.
 */
#include "frontend/options/option_values.h"

#include "app/sound/sound_manager.h"
#include "gamestate/game_record.h"
#include "gamestate/option_settings.h"
#include "gamestate/player_slot.h"
#include "gamestate/profile_blocks.h"
#include "gamestate/progress_flags.h"
#include "gamestate/user_data.h"

namespace kwal {
namespace {

constexpr std::uint8_t kLivesCodes[] = {0, 2, 4};
// The order matters, because an offer is a count from the front: 3 offered choices mean 1, 3 and 5
// credits.
constexpr std::uint8_t kCreditsValues[] = {1, 3, 5, 9, 10};
constexpr std::uint8_t kDefaultCredits = 3;

std::uint8_t Byte(int value) { return static_cast<std::uint8_t>(value); }

}  // namespace

int OfferedInputMethods(const OfferFacts& facts, std::uint8_t stored_method) {
  // A method already stored stays on offer, even to a guest or below the points limit, so the
  // screen can show the current setting. Otherwise 9999 points give two methods and 10000 give
  // three.
  if (stored_method == kPhoneKeypadMethod) return 3;
  if (facts.guest || facts.typing_points < kPhoneKeypadPoints) return 2;
  return 3;
}

// The third choice, code 4, is offered only while it is the stored one.
int OfferedLives(std::uint8_t stored_lives_code) { return stored_lives_code == 4 ? 3 : 2; }

int OfferedCredits(const OfferFacts& facts) {
  if (facts.guest) return 2;
  // Tested from the highest bit down, so bit 10 alone gives all five choices without bits 8 and 9.
  if (facts.state_bit10) return 5;
  if (facts.state_bit9) return 4;
  if (facts.state_bit8) return 3;
  return 2;
}

OfferedChoices ComputeOfferedChoices(const OfferFacts& facts, OptionBlock& block) {
  OfferedChoices offers;
  offers.input_methods = OfferedInputMethods(facts, block.general[0]);
  offers.lives = OfferedLives(block.game_rules[1]);
  offers.credits = OfferedCredits(facts);
  // With only bit 8 set the offer is 3; a stored 9 is position 3, which is out of reach, so the
  // block falls back to 3 credits.
  if (CreditsPosition(block.game_rules[2]) >= offers.credits) block.game_rules[2] = kDefaultCredits;
  return offers;
}

OfferFacts CurrentOfferFacts() {
  OfferFacts facts;
  const int slot = GetPlayerSlot();
  facts.guest = !IsSavedSlot(slot);
  // A guest keeps the defaults of OfferFacts, and no profile data is looked up for a slot that is
  // not saved.
  if (facts.guest) return facts;
  facts.typing_points = GetExperiencePoints(slot).get();
  facts.state_bit8 = TestProfileStateBit(8);
  facts.state_bit9 = TestProfileStateBit(9);
  facts.state_bit10 = TestProfileStateBit(10);
  return facts;
}

int LivesPosition(std::uint8_t code) {
  for (int i = 0; i < 3; ++i) {
    if (kLivesCodes[i] == code) return i;
  }
  // The middle position matches the fallback of LivesCode: an unlisted code 3 shows as position 1
  // and is written back as 2.
  return 1;
}

std::uint8_t LivesCode(int position) { return position >= 0 && position < 3 ? kLivesCodes[position] : 2; }

int CreditsPosition(std::uint8_t credits) {
  for (int i = 0; i < 5; ++i) {
    if (kCreditsValues[i] == credits) return i;
  }
  return 1;
}

std::uint8_t CreditsValue(int position) {
  return position >= 0 && position < 5 ? kCreditsValues[position] : kDefaultCredits;
}

GeneralValues ReadGeneralValues(const OptionBlock& block) {
  return {block.general[0], block.general[1], block.general[2]};
}

RuleValues ReadRuleValues(const OptionBlock& block) {
  // Support is shown with the rules but stored in the general bytes, which is why the two page
  // resets treat general[3] differently.
  return {block.game_rules[0], LivesPosition(block.game_rules[1]), CreditsPosition(block.game_rules[2]),
          block.general[3]};
}

SoundValues ReadSoundValues(const OptionBlock& block) {
  return {block.volumes[0], block.volumes[1], block.volumes[2]};
}

GraphicsValues ReadGraphicsValues(const OptionBlock& block) {
  return {block.display[0], block.display[1], block.display[2], block.display[3]};
}

void WriteGeneralValues(const GeneralValues& values) {
  OptionBlock& block = GetOptionSettingsBlock();
  UserData& record = GetUserData();
  block.general[0] = record.input_method = Byte(values.input_method);
  block.general[1] = record.word_box_distance = Byte(values.distance);
  block.general[2] = record.keyboard_layout = Byte(values.layout);
}

void WriteRuleValues(const RuleValues& values) {
  OptionBlock& block = GetOptionSettingsBlock();
  UserData& record = GetUserData();
  block.game_rules[0] = record.difficulty = Byte(values.difficulty);
  block.game_rules[1] = record.starting_life = LivesCode(values.lives);
  block.game_rules[2] = record.continues = CreditsValue(values.credits);
  // Derived from the byte just stored, so it must follow the credits line: position 4 becomes 10
  // credits and sets free play, and any other position clears it.
  record.free_play = block.game_rules[2] == kFreePlayCredits ? 1 : 0;
  block.general[3] = record.support = Byte(values.support);
}

void WriteSoundValues(const SoundValues& values) {
  OptionBlock& block = GetOptionSettingsBlock();
  UserData& record = GetUserData();
  block.volumes[0] = record.volumes[0] = Byte(values.bgm);
  block.volumes[1] = record.volumes[1] = Byte(values.effects);
  block.volumes[2] = record.volumes[2] = Byte(values.voice);
  SetSoundVolumes(values.bgm, values.effects, values.voice);
  ApplyStreamVolumes();
}

void WriteGraphicsValues(const GraphicsValues& values) {
  OptionBlock& block = GetOptionSettingsBlock();
  UserData& record = GetUserData();
  block.display[0] = record.display_option_0 = Byte(values.resolution);
  block.display[1] = record.display_option_1 = Byte(values.screen_mode);
  block.display[2] = record.display_option_2 = Byte(values.texture);
  block.display[3] = record.display_option_3 = Byte(values.antialiasing);
}

GeneralValues ResetGeneralPage() {
  OptionBlock& block = GetOptionSettingsBlock();
  const std::uint8_t support = block.general[3];
  // Restores all five bytes, including general[4], which no page value shows. Only the block
  // changes here; the record's mirrors follow when the returned values are written.
  for (int i = 0; i < 5; ++i) block.general[i] = kDefaultOptionBlock.general[i];
  block.general[3] = support;
  return ReadGeneralValues(block);
}

RuleValues ResetRulesPage() {
  OptionBlock& block = GetOptionSettingsBlock();
  for (int i = 0; i < 3; ++i) block.game_rules[i] = kDefaultOptionBlock.game_rules[i];
  block.general[3] = kDefaultOptionBlock.general[3];
  return ReadRuleValues(block);
}

SoundValues ResetSoundPage() {
  const SoundValues values = ReadSoundValues(kDefaultOptionBlock);
  // Goes through the writer, so unlike the general and rules resets this one reaches the record
  // and the sound system at once.
  WriteSoundValues(values);
  return values;
}

GraphicsValues DefaultGraphicsValues() { return ReadGraphicsValues(kDefaultOptionBlock); }

}  // namespace kwal

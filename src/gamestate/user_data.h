#pragma once
// The game record: every persistent byte of the game in one byte-exact record
// of 2,617,000 bytes, which is also the payload of the save file "USER.BIN".

#include <cstddef>
#include <cstdint>

#include "gamestate/le_field.h"
#include "gamestate/option_block.h"
#include "gamestate/player_data.h"

namespace kwal {

inline constexpr std::uint32_t kUserDataVersion = 0x20071204;
inline constexpr int kRankingEntryCount = 10;
inline constexpr int kSavedProfileCount = 4;
inline constexpr std::size_t kActiveKeyTableSize = 1024;

struct RankingEntry {
  std::uint8_t letters[3];
  std::uint8_t zero;
  LeU32 value;  // taken from the play side's record
  LeU32 score;
  char minutes[3];     // two decimal digits and a zero byte, capped at 99
  char seconds[3];     // likewise
  char hundredths[3];  // likewise
  std::uint8_t unused[3];
};
static_assert(sizeof(RankingEntry) == 24);

// A row of the model substitution table: a placeholder model id, the model
// bank that replaces it, 0, two further model or motion ids and the row index.
struct ModelSubstitutionRow {
  LeI32 placeholder_model;
  LeI32 replacement_bank;
  LeI32 zero;
  LeI32 further_ids[2];
  LeI32 row_index;
};
static_assert(sizeof(ModelSubstitutionRow) == 24);

// Identity fields that the network services fill, read and send; one block
// per installation.
struct NetworkIdentityBlock {
  std::uint8_t bytes[116];
};
static_assert(sizeof(NetworkIdentityBlock) == 116);

struct UserData {
  LeU32 version;
  RankingEntry ranking[kRankingEntryCount];  // best first

  // The active settings, copied from the option block when a profile is
  // selected and read by the game code.
  std::uint8_t free_play;                              // 1 when continues are unlimited
  std::uint8_t difficulty;                             // game-rule option 0
  std::uint8_t starting_life;                          // game-rule option 1: 0, 2 or 4
  std::uint8_t continues;                              // game-rule option 2: 1, 3, 5, 9, or 10 for free play
  std::uint8_t general_option_4;                       // 2 at every stage start
  std::uint8_t model_group_variant;                    // chooses the model groups of banks 12
  std::uint8_t texture_language;                       // ... and 20, and the common texture archive
  std::uint8_t volumes[3];                             // volume options 0 to 2
  std::uint8_t active_key_table[kActiveKeyTableSize];  // the current profile's key table
  std::uint8_t second_key_table[kActiveKeyTableSize];
  std::uint8_t display_option_0;  // screen-mode (resolution) index
  std::uint8_t display_option_1;
  std::uint8_t display_setting_2304;  // not copied from the options
  std::uint8_t display_option_2;
  std::uint8_t display_setting_2306;  // set to 1 by the "/ig" switch
  std::uint8_t display_option_3;
  std::uint8_t word_box_distance;  // general option 1
  std::uint8_t input_method;       // general option 0: input layout of the typing judge
  std::uint8_t keyboard_layout;    // general option 2: 1 = US, otherwise JIS
  std::uint8_t support;            // general option 3: the tutorial keyboard guide

  NetworkIdentityBlock network_identity;
  std::uint8_t network_unused[4];
  PlayerData guest;
  PlayerData profiles[kSavedProfileCount];
  OptionBlock options;  // the global option block
  std::uint8_t options_unused;
  ModelSubstitutionRow model_substitution[3];
};

static_assert(sizeof(UserData) == 2617000);
static_assert(offsetof(UserData, ranking) == 4);
static_assert(offsetof(UserData, free_play) == 244);
static_assert(offsetof(UserData, difficulty) == 245);
static_assert(offsetof(UserData, starting_life) == 246);
static_assert(offsetof(UserData, continues) == 247);
static_assert(offsetof(UserData, general_option_4) == 248);
static_assert(offsetof(UserData, model_group_variant) == 249);
static_assert(offsetof(UserData, texture_language) == 250);
static_assert(offsetof(UserData, volumes) == 251);
static_assert(offsetof(UserData, active_key_table) == 254);
static_assert(offsetof(UserData, second_key_table) == 1278);
static_assert(offsetof(UserData, display_option_0) == 2302);
static_assert(offsetof(UserData, display_option_1) == 2303);
static_assert(offsetof(UserData, display_setting_2304) == 2304);
static_assert(offsetof(UserData, display_option_2) == 2305);
static_assert(offsetof(UserData, display_setting_2306) == 2306);
static_assert(offsetof(UserData, display_option_3) == 2307);
static_assert(offsetof(UserData, word_box_distance) == 2308);
static_assert(offsetof(UserData, input_method) == 2309);
static_assert(offsetof(UserData, keyboard_layout) == 2310);
static_assert(offsetof(UserData, support) == 2311);
static_assert(offsetof(UserData, network_identity) == 2312);
static_assert(offsetof(UserData, guest) == 2432);
static_assert(offsetof(UserData, profiles) == 525328);
static_assert(offsetof(UserData, options) == 2616912);
static_assert(offsetof(UserData, model_substitution) == 2616928);

// Copies option bytes 11 to 14 of the global block to the display settings
// 2302, 2303, 2305 and 2307 that the application object reads.
void MirrorDisplayOptions(UserData& record);

// Builds the default image: the version word, the default ranking and active
// settings, the default global options, an empty network identity block and
// five empty profiles.
void BuildDefaultUserData(UserData& record);
// The same image on a record whose bytes are all zero already: only the
// values that are not zero are written.
void FillDefaultUserData(UserData& zeroed_record);

}  // namespace kwal

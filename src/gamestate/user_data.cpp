/*
 * Writes the starting values of the game record and copies display options into its active
 * settings. Building clears the record before the fill step, which relies on zeroed bytes for the
 * fields it does not set. The fill does not mirror the options, so that is a separate, later call.
 */
#include "gamestate/user_data.h"

#include <cstring>

namespace kwal {

namespace {

struct DefaultRankingRow {
  std::uint8_t letters[3];
  std::uint32_t value;
  std::uint32_t score;
};

// The ten entries a new installation shows; every time is 3'30"00.
constexpr DefaultRankingRow kDefaultRanking[kRankingEntryCount] = {
    {{19, 5, 5}, 1, 150000},    //
    {{9, 8, 13}, 1, 145000},    //
    {{18, 13, 1}, 1, 140000},   //
    {{7, 14, 17}, 2, 135000},   //
    {{14, 12, 14}, 3, 130000},  //
    {{10, 25, 22}, 4, 125000},  //
    {{19, 20, 9}, 4, 120000},   //
    {{8, 9, 2}, 5, 115000},     //
    {{8, 22, 0}, 5, 110000},    //
    {{5, 20, 9}, 6, 100000},    //
};

}  // namespace

void MirrorDisplayOptions(UserData& record) {
  record.display_option_0 = record.options.display[0];
  record.display_option_1 = record.options.display[1];
  record.display_option_2 = record.options.display[2];
  record.display_option_3 = record.options.display[3];
}

void BuildDefaultUserData(UserData& record) {
  std::memset(&record, 0, sizeof(record));
  FillDefaultUserData(record);
}

void FillDefaultUserData(UserData& record) {
  record.version = kUserDataVersion;
  // Rows are copied by index without sorting, so the table has to stay in descending score order,
  // 150000 down to 100000.
  for (int i = 0; i < kRankingEntryCount; ++i) {
    RankingEntry& entry = record.ranking[i];
    std::memcpy(entry.letters, kDefaultRanking[i].letters, sizeof(entry.letters));
    entry.value = kDefaultRanking[i].value;
    entry.score = kDefaultRanking[i].score;
    // Three bytes cover the two digits and the literal's ending zero.
    std::memcpy(entry.minutes, "03", 3);
    std::memcpy(entry.seconds, "30", 3);
    std::memcpy(entry.hundredths, "00", 3);
  }
  // Bytes 244 to 253.
  record.free_play = 0;
  record.difficulty = 2;
  record.starting_life = 2;
  record.continues = 3;
  record.general_option_4 = 2;
  record.model_group_variant = 1;
  record.texture_language = 1;
  record.volumes[0] = record.volumes[1] = record.volumes[2] = 255;
  // Bytes 2303 to 2308; 2302 stays 0 until the options are mirrored.
  record.display_option_1 = 1;
  // Mirroring later overwrites display options 1 to 3 but not this setting or 2306, which keep
  // their 1.
  record.display_setting_2304 = 1;
  record.display_option_2 = 1;
  record.display_setting_2306 = 1;
  record.display_option_3 = 0;
  record.word_box_distance = 2;

  // The active settings above are written as literals, not copied from this block, so changing a
  // default here does not change them.
  ResetOptionSettings(record.options);
  // The network identity block stays empty.
  for (PlayerData& profile : record.profiles) FillEmptyPlayerData(profile);
  FillEmptyPlayerData(record.guest);
}

}  // namespace kwal

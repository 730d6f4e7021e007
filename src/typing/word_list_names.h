#pragma once
// The names of the word lists. A list is named in scripts and mode code by its
// index in `WordListNames`; the general list of word level L is index L - 1.
// The demo data generator writes a file for every name here, so the game and
// its data cannot drift apart.

#include <array>
#include <string>
#include <string_view>

namespace kwal {

inline constexpr int kWordListNameCount = 121;

// The general lists "general_020" to "general_210".
inline constexpr int kFirstGeneralListIndex = 2;
inline constexpr int kLastGeneralListIndex = 21;

// `WordListNames`.
inline constexpr std::array<std::string_view, kWordListNameCount> kWordListNames = {
    // 0, 1: placeholders
    "fix_07",
    "fix_07",
    // 2 to 21: the general lists by level
    "general_020",
    "general_030",
    "general_040",
    "general_050",
    "general_060",
    "general_070",
    "general_080",
    "general_090",
    "general_100",
    "general_110",
    "general_120",
    "general_130",
    "general_140",
    "general_150",
    "general_160",
    "general_170",
    "general_180",
    "general_190",
    "general_200",
    "general_210",
    // 22 to 27
    "boss_02_01",
    "boss_02_03_VE",
    "boss_02_03_E",
    "boss_02_03_N",
    "boss_02_03_H",
    "boss_02_03_VH",
    // 28 to 52
    "boss_03_01_ve",
    "boss_03_01_e",
    "boss_03_01_n",
    "boss_03_01_h",
    "boss_03_01_vh",  //
    "boss_03_02_ve",
    "boss_03_02_e",
    "boss_03_02_n",
    "boss_03_02_h",
    "boss_03_02_vh",  //
    "boss_03_03_ve",
    "boss_03_03_e",
    "boss_03_03_n",
    "boss_03_03_h",
    "boss_03_03_vh",  //
    "boss_03_04_ve",
    "boss_03_04_e",
    "boss_03_04_n",
    "boss_03_04_h",
    "boss_03_04_vh",  //
    "boss_03_05_ve",
    "boss_03_05_e",
    "boss_03_05_n",
    "boss_03_05_h",
    "boss_03_05_vh",
    // 53 to 55
    "boss_04_02",
    "boss_04_03",
    "boss_05_07",
    // 56, 57
    "multi_02",
    "multi_03",
    // 58 to 80
    "brain_01_01",
    "brain_01_02",
    "brain_02_01",
    "brain_02_02",
    "brain_02_03",
    "brain_03_01",
    "brain_03_02",
    "brain_03_03",
    "brain_03_04",
    "brain_03_05",
    "brain_03_06",
    "brain_03_07",
    "brain_03_08",
    "brain_04_01",
    "brain_04_02",
    "brain_04_03",
    "brain_04_04",
    "brain_05",
    "brain_06",
    "brain_07",
    "brain_08",
    "brain_09",
    "brain_10",
    // 81 to 88
    "drill_R1_R",
    "drill_R1_K",
    "drill_R2",
    "drill_K1",
    "drill_K2",
    "drill_K3",
    "drill_E1",
    "drill_E1_02",
    // 89
    "genre",
    // 90 to 96
    "fix_01",
    "fix_02",
    "fix_03",
    "fix_04",
    "fix_05",
    "fix_06",
    "fix_07",
    // 97 to 102
    "lesson2_1_R",
    "lesson2_1_K",
    "lesson2_2_R",
    "lesson2_2_K",
    "lesson2_3_R",
    "lesson2_3_K",
    // 103 to 119
    "cource1_m1",
    "cource2_m1",
    "cource2_m2",
    "cource3_m1",
    "cource3_m2",
    "cource4_m1_010",
    "cource4_m1_020",
    "cource4_m1_040",
    "cource4_m1_multi",
    "cource4_m2",
    "cource4_m3_ng",
    "cource4_m3_ok",
    "cource5_m1",
    "cource5_m2",
    "cource5_m3",
    "cource5_m4",
    "cource5_m5",
    // 120
    "staffroll",
};

// The lists that word modes 1, 4 and 5 fall back on, opened by fixed name.
inline constexpr std::string_view kMultiWordDefaultList = "multi_03";
inline constexpr std::string_view kQuizDefaultList = "brain_01";
inline constexpr std::string_view kStaffRollDefaultList = "drill_E3";

// The fixed lists loaded at start-up into slots 2 to 6.
inline constexpr std::array<std::string_view, 5> kPreloadedWordLists = {"fix_01", "fix_02", "fix_03",
                                                                        "fix_04", "fix_05"};

// "word/" + name + ".bin": the path the file is opened by, and so the text its
// name check is made from.
std::string WordListPath(std::string_view list_name);

// The name at `index`; empty outside the table.
std::string_view WordListName(int index);

}  // namespace kwal

// Two-kana romaji units with their own spellings. The spellings made from the
// two single kana (KILYA for きゃ) are added when the table is built.

#include "typing/romaji_source_units.h"

namespace kwal {

// clang-format off
constexpr std::array<SourceUnit, kPairRomajiUnitCount> kPairRomajiUnits = {{
    {"\x82\xA2\x82\xA5", {"YE"}},  // いぇ
    {"\x82\xA4\x82\x9F", {"WHA"}},  // うぁ
    {"\x82\xA4\x82\xA1", {"WI", "WHI"}},  // うぃ
    {"\x82\xA4\x82\xA5", {"WE", "WHE"}},  // うぇ
    {"\x82\xA4\x82\xA7", {"WHO"}},  // うぉ
    {"\x82\xAB\x82\xA1", {"KYI"}},  // きぃ
    {"\x82\xAB\x82\xA5", {"KYE"}},  // きぇ
    {"\x82\xAB\x82\xE1", {"KYA"}},  // きゃ
    {"\x82\xAB\x82\xE3", {"KYU"}},  // きゅ
    {"\x82\xAB\x82\xE5", {"KYO"}},  // きょ
    {"\x82\xAC\x82\xA1", {"GYI"}},  // ぎぃ
    {"\x82\xAC\x82\xA5", {"GYE"}},  // ぎぇ
    {"\x82\xAC\x82\xE1", {"GYA"}},  // ぎゃ
    {"\x82\xAC\x82\xE3", {"GYU"}},  // ぎゅ
    {"\x82\xAC\x82\xE5", {"GYO"}},  // ぎょ
    {"\x82\xAD\x82\x9F", {"QA", "QWA", "KWA"}},  // くぁ
    {"\x82\xAD\x82\xA1", {"QI", "QWI", "QYI"}},  // くぃ
    {"\x82\xAD\x82\xA3", {"QWU"}},  // くぅ
    {"\x82\xAD\x82\xA5", {"QE", "QWE", "QYE"}},  // くぇ
    {"\x82\xAD\x82\xA7", {"QO", "QWO"}},  // くぉ
    {"\x82\xAD\x82\xE1", {"QYA"}},  // くゃ
    {"\x82\xAD\x82\xE3", {"QYU"}},  // くゅ
    {"\x82\xAD\x82\xE5", {"QYO"}},  // くょ
    {"\x82\xAE\x82\x9F", {"GWA"}},  // ぐぁ
    {"\x82\xAE\x82\xA1", {"GWI"}},  // ぐぃ
    {"\x82\xAE\x82\xA3", {"GWU"}},  // ぐぅ
    {"\x82\xAE\x82\xA5", {"GWE"}},  // ぐぇ
    {"\x82\xAE\x82\xA7", {"GWO"}},  // ぐぉ
    {"\x82\xB5\x82\xA1", {"SYI"}},  // しぃ
    {"\x82\xB5\x82\xA5", {"SHE", "SYE"}},  // しぇ
    {"\x82\xB5\x82\xE1", {"SHA", "SYA"}},  // しゃ
    {"\x82\xB5\x82\xE3", {"SHU", "SYU"}},  // しゅ
    {"\x82\xB5\x82\xE5", {"SHO", "SYO"}},  // しょ
    {"\x82\xB6\x82\xA1", {"JYI", "ZYI"}},  // じぃ
    {"\x82\xB6\x82\xA5", {"JE", "JYE", "ZYE"}},  // じぇ
    {"\x82\xB6\x82\xE1", {"JA", "JYA", "ZYA"}},  // じゃ
    {"\x82\xB6\x82\xE3", {"JU", "JYU", "ZYU"}},  // じゅ
    {"\x82\xB6\x82\xE5", {"JO", "JYO", "ZYO"}},  // じょ
    {"\x82\xB7\x82\x9F", {"SWA"}},  // すぁ
    {"\x82\xB7\x82\xA1", {"SWI"}},  // すぃ
    {"\x82\xB7\x82\xA3", {"SWU"}},  // すぅ
    {"\x82\xB7\x82\xA5", {"SWE"}},  // すぇ
    {"\x82\xB7\x82\xA7", {"SWO"}},  // すぉ
    {"\x82\xBF\x82\xA1", {"CYI", "TYI"}},  // ちぃ
    {"\x82\xBF\x82\xA5", {"CYE", "TYE", "CHE"}},  // ちぇ
    {"\x82\xBF\x82\xE1", {"CHA", "CYA", "TYA"}},  // ちゃ
    {"\x82\xBF\x82\xE3", {"CHU", "CYU", "TYU"}},  // ちゅ
    {"\x82\xBF\x82\xE5", {"CHO", "CYO", "TYO"}},  // ちょ
    {"\x82\xC0\x82\xA1", {"DYI"}},  // ぢぃ
    {"\x82\xC0\x82\xA5", {"DYE"}},  // ぢぇ
    {"\x82\xC0\x82\xE1", {"DYA"}},  // ぢゃ
    {"\x82\xC0\x82\xE3", {"DYU"}},  // ぢゅ
    {"\x82\xC0\x82\xE5", {"DYO"}},  // ぢょ
    {"\x82\xC2\x82\x9F", {"TSA"}},  // つぁ
    {"\x82\xC2\x82\xA1", {"TSI"}},  // つぃ
    {"\x82\xC2\x82\xA5", {"TSE"}},  // つぇ
    {"\x82\xC2\x82\xA7", {"TSO"}},  // つぉ
    {"\x82\xC4\x82\xA1", {"THI"}},  // てぃ
    {"\x82\xC4\x82\xA5", {"THE"}},  // てぇ
    {"\x82\xC4\x82\xE1", {"THA"}},  // てゃ
    {"\x82\xC4\x82\xE3", {"THU"}},  // てゅ
    {"\x82\xC4\x82\xE5", {"THO"}},  // てょ
    {"\x82\xC5\x82\xA1", {"DHI"}},  // でぃ
    {"\x82\xC5\x82\xA5", {"DHE"}},  // でぇ
    {"\x82\xC5\x82\xE1", {"DHA"}},  // でゃ
    {"\x82\xC5\x82\xE3", {"DHU"}},  // でゅ
    {"\x82\xC5\x82\xE5", {"DHO"}},  // でょ
    {"\x82\xC6\x82\x9F", {"TWA"}},  // とぁ
    {"\x82\xC6\x82\xA1", {"TWI"}},  // とぃ
    {"\x82\xC6\x82\xA3", {"TWU"}},  // とぅ
    {"\x82\xC6\x82\xA5", {"TWE"}},  // とぇ
    {"\x82\xC6\x82\xA7", {"TWO"}},  // とぉ
    {"\x82\xC7\x82\x9F", {"DWA"}},  // どぁ
    {"\x82\xC7\x82\xA1", {"DWI"}},  // どぃ
    {"\x82\xC7\x82\xA3", {"DWU"}},  // どぅ
    {"\x82\xC7\x82\xA5", {"DWE"}},  // どぇ
    {"\x82\xC7\x82\xA7", {"DWO"}},  // どぉ
    {"\x82\xC9\x82\xA1", {"NYI"}},  // にぃ
    {"\x82\xC9\x82\xA5", {"NYE"}},  // にぇ
    {"\x82\xC9\x82\xE1", {"NYA"}},  // にゃ
    {"\x82\xC9\x82\xE3", {"NYU"}},  // にゅ
    {"\x82\xC9\x82\xE5", {"NYO"}},  // にょ
    {"\x82\xD0\x82\xA1", {"HYI"}},  // ひぃ
    {"\x82\xD0\x82\xA5", {"HYE"}},  // ひぇ
    {"\x82\xD0\x82\xE1", {"HYA"}},  // ひゃ
    {"\x82\xD0\x82\xE3", {"HYU"}},  // ひゅ
    {"\x82\xD0\x82\xE5", {"HYO"}},  // ひょ
    {"\x82\xD1\x82\xA1", {"BYI"}},  // びぃ
    {"\x82\xD1\x82\xA5", {"BYE"}},  // びぇ
    {"\x82\xD1\x82\xE1", {"BYA"}},  // びゃ
    {"\x82\xD1\x82\xE3", {"BYU"}},  // びゅ
    {"\x82\xD1\x82\xE5", {"BYO"}},  // びょ
    {"\x82\xD2\x82\xA1", {"PYI"}},  // ぴぃ
    {"\x82\xD2\x82\xA5", {"PYE"}},  // ぴぇ
    {"\x82\xD2\x82\xE1", {"PYA"}},  // ぴゃ
    {"\x82\xD2\x82\xE3", {"PYU"}},  // ぴゅ
    {"\x82\xD2\x82\xE5", {"PYO"}},  // ぴょ
    {"\x82\xD3\x82\x9F", {"FA", "FWA"}},  // ふぁ
    {"\x82\xD3\x82\xA1", {"FI", "FWI", "FYI"}},  // ふぃ
    {"\x82\xD3\x82\xA3", {"FWU"}},  // ふぅ
    {"\x82\xD3\x82\xA5", {"FE", "FWE", "FYE"}},  // ふぇ
    {"\x82\xD3\x82\xA7", {"FO", "FWO"}},  // ふぉ
    {"\x82\xD3\x82\xE1", {"FYA"}},  // ふゃ
    {"\x82\xD3\x82\xE3", {"FYU"}},  // ふゅ
    {"\x82\xD3\x82\xE5", {"FYO"}},  // ふょ
    {"\x82\xDD\x82\xA1", {"MYI"}},  // みぃ
    {"\x82\xDD\x82\xA5", {"MYE"}},  // みぇ
    {"\x82\xDD\x82\xE1", {"MYA"}},  // みゃ
    {"\x82\xDD\x82\xE3", {"MYU"}},  // みゅ
    {"\x82\xDD\x82\xE5", {"MYO"}},  // みょ
    {"\x82\xE8\x82\xA1", {"RYI"}},  // りぃ
    {"\x82\xE8\x82\xA5", {"RYE"}},  // りぇ
    {"\x82\xE8\x82\xE1", {"RYA"}},  // りゃ
    {"\x82\xE8\x82\xE3", {"RYU"}},  // りゅ
    {"\x82\xE8\x82\xE5", {"RYO"}},  // りょ
    {"\x83\x94\x82\x9F", {"VA"}},  // ヴぁ
    {"\x83\x94\x82\xA1", {"VI", "VYI"}},  // ヴぃ
    {"\x83\x94\x82\xA5", {"VE", "VYE"}},  // ヴぇ
    {"\x83\x94\x82\xA7", {"VO"}},  // ヴぉ
    {"\x83\x94\x82\xE1", {"VYA"}},  // ヴゃ
    {"\x83\x94\x82\xE3", {"VYU"}},  // ヴゅ
    {"\x83\x94\x82\xE5", {"VYO"}},  // ヴょ
}};
// clang-format on

}  // namespace kwal

// Single-kana romaji units and the two special units.

#include "typing/romaji_source_units.h"

namespace kwal {

// clang-format off
constexpr std::array<SourceUnit, kBaseRomajiUnitCount> kBaseRomajiUnits = {{
    {"\x82\x9F", {"LA", "XA"}},  // ぁ
    {"\x82\xA0", {"A"}},  // あ
    {"\x82\xA1", {"LI", "XI", "LYI", "XYI"}},  // ぃ
    {"\x82\xA2", {"I", "YI"}},  // い
    {"\x82\xA3", {"LU", "XU"}},  // ぅ
    {"\x82\xA4", {"U", "WHU", "WU"}},  // う
    {"\x82\xA5", {"LE", "XE", "LYE", "XYE"}},  // ぇ
    {"\x82\xA6", {"E", "XYE", "XE"}},  // え
    {"\x82\xA7", {"LO", "XO"}},  // ぉ
    {"\x82\xA8", {"O"}},  // お
    {"\x82\xA9", {"KA", "CA"}},  // か
    {"\x82\xAA", {"GA"}},  // が
    {"\x82\xAB", {"KI"}},  // き
    {"\x82\xAC", {"GI"}},  // ぎ
    {"\x82\xAD", {"KU", "CU", "QU"}},  // く
    {"\x82\xAE", {"GU"}},  // ぐ
    {"\x82\xAF", {"KE"}},  // け
    {"\x82\xB0", {"GE"}},  // げ
    {"\x82\xB1", {"KO", "CO"}},  // こ
    {"\x82\xB2", {"GO"}},  // ご
    {"\x82\xB3", {"SA"}},  // さ
    {"\x82\xB4", {"ZA"}},  // ざ
    {"\x82\xB5", {"SI", "SHI", "CI"}},  // し
    {"\x82\xB6", {"JI", "ZI"}},  // じ
    {"\x82\xB7", {"SU"}},  // す
    {"\x82\xB8", {"ZU"}},  // ず
    {"\x82\xB9", {"SE", "CE"}},  // せ
    {"\x82\xBA", {"ZE"}},  // ぜ
    {"\x82\xBB", {"SO"}},  // そ
    {"\x82\xBC", {"ZO"}},  // ぞ
    {"\x82\xBD", {"TA"}},  // た
    {"\x82\xBE", {"DA"}},  // だ
    {"\x82\xBF", {"TI", "CHI"}},  // ち
    {"\x82\xC0", {"DI"}},  // ぢ
    {"\x82\xC1", {"LTU", "XTU", "LTSU", "XTSU"}},  // っ
    {"\x82\xC2", {"TU", "TSU"}},  // つ
    {"\x82\xC3", {"DU"}},  // づ
    {"\x82\xC4", {"TE"}},  // て
    {"\x82\xC5", {"DE"}},  // で
    {"\x82\xC6", {"TO"}},  // と
    {"\x82\xC7", {"DO"}},  // ど
    {"\x82\xC8", {"NA"}},  // な
    {"\x82\xC9", {"NI"}},  // に
    {"\x82\xCA", {"NU"}},  // ぬ
    {"\x82\xCB", {"NE"}},  // ね
    {"\x82\xCC", {"NO"}},  // の
    {"\x82\xCD", {"HA"}},  // は
    {"\x82\xCE", {"BA"}},  // ば
    {"\x82\xCF", {"PA"}},  // ぱ
    {"\x82\xD0", {"HI"}},  // ひ
    {"\x82\xD1", {"BI"}},  // び
    {"\x82\xD2", {"PI"}},  // ぴ
    {"\x82\xD3", {"HU", "FU"}},  // ふ
    {"\x82\xD4", {"BU"}},  // ぶ
    {"\x82\xD5", {"PU"}},  // ぷ
    {"\x82\xD6", {"HE"}},  // へ
    {"\x82\xD7", {"BE"}},  // べ
    {"\x82\xD8", {"PE"}},  // ぺ
    {"\x82\xD9", {"HO"}},  // ほ
    {"\x82\xDA", {"BO"}},  // ぼ
    {"\x82\xDB", {"PO"}},  // ぽ
    {"\x82\xDC", {"MA"}},  // ま
    {"\x82\xDD", {"MI"}},  // み
    {"\x82\xDE", {"MU"}},  // む
    {"\x82\xDF", {"ME"}},  // め
    {"\x82\xE0", {"MO"}},  // も
    {"\x82\xE1", {"LYA", "XYA"}},  // ゃ
    {"\x82\xE2", {"YA"}},  // や
    {"\x82\xE3", {"LYU", "XYU"}},  // ゅ
    {"\x82\xE4", {"YU"}},  // ゆ
    {"\x82\xE5", {"LYO", "XYO"}},  // ょ
    {"\x82\xE6", {"YO"}},  // よ
    {"\x82\xE7", {"RA"}},  // ら
    {"\x82\xE8", {"RI"}},  // り
    {"\x82\xE9", {"RU"}},  // る
    {"\x82\xEA", {"RE"}},  // れ
    {"\x82\xEB", {"RO"}},  // ろ
    {"\x82\xEC", {"LWA", "XWA"}},  // ゎ
    {"\x82\xED", {"WA"}},  // わ
    {"\x82\xF0", {"WO"}},  // を
    {"\x82\xF1", {"N", "NN", "XN"}},  // ん
    {"\x83\x94", {"VU"}},  // ヴ
    {"\x83\x95", {"XKA", "LKA"}},  // ヵ
    {"\x83\x96", {"XKE", "LKE"}},  // ヶ
    {"\x81\x5B", {"-"}},  // ー
}};

constexpr std::array<SourceUnit, kSpecialRomajiUnitCount> kSpecialRomajiUnits = {{
    {"\x82\xC1\x82\xF1", {"LTUNN", "LTUXN", "XTUNN", "XXN", "XTUXN"}},  // っん
    {"\x82\xF1\x82\xF1", {"NNNN", "XNNN", "NNXN", "XNXN"}},  // んん
}};
// clang-format on

}  // namespace kwal

#pragma once
// The pictures of the subtitle glyphs in the demo data: which character each
// code of sets A and J shows. Set A holds the Latin letters; set J holds the
// Japanese characters the demo's subtitle lines use, in the order of the set's
// widths (a full-width space, the comma, four marks, eight small kana, then
// the full-width characters). The data generator draws these characters into
// the font bank and writes the demo's lines with these codes; the game only
// draws the codes' sprites.

#include "render2d/subtitle_glyph_sets.h"

namespace kwal {

// Code c of set A shows character c of this string; codes 62 and 63 (the
// apostrophe and the double quotation mark) are drawn by their own routines.
inline constexpr char kDemoSubtitleCharsA[] =
    "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz'\".,!?-:";
static_assert(sizeof(kDemoSubtitleCharsA) - 1 == kSubtitleGlyphCountA);

// Code c of set J shows entry c (UTF-8); codes past the list show nothing.
inline constexpr const char* kDemoSubtitleCharsJ[] = {
    "　", "、", "。", "！", "？", "…",  "ゃ", "ゅ", "ょ", "っ", "ャ", "ュ", "ョ", "ッ", "助",
    "け", "て", "こ", "ち", "だ", "第", "一", "章", "二", "三", "四", "五", "終", "ゾ", "ン",
    "ビ", "の", "群", "れ", "が", "近", "づ", "い", "く", "る", "画", "面", "ワ", "ー", "ド",
    "を", "打", "倒", "せ", "道", "つ", "に", "分", "か", "進", "み", "た", "方", "左", "行",
    "右", "ま", "気", "抜", "な", "先", "は", "暗", "足", "元", "ろ", "体", "同", "時", "落",
    "着", "ず", "で", "最", "後", "ん", "ば", "去", "夜", "続", "人", "見", "街", "灯", "り",
    "長", "わ", "来", "ら", "お", "前", "げ", "会", "う", "無", "事", "も", "大", "丈", "夫",
};
inline constexpr int kDemoSubtitleGlyphsJ = static_cast<int>(sizeof(kDemoSubtitleCharsJ) / sizeof(char*));
static_assert(kDemoSubtitleGlyphsJ <= kSubtitleGlyphCountJ);

}  // namespace kwal

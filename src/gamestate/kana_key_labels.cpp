#include "gamestate/kana_key_labels.h"

namespace kwal {
namespace {

// By character code: the kana printed on the JIS key that produces it. Codes
// 0 to 32 are a half-width space; 126 to 159 and 223 to 255 a full-width
// space.
constexpr const char* kKanaKeyLabels[256] = {
    "\x20",      // 0 half-width space
    "\x20",      // 1 half-width space
    "\x20",      // 2 half-width space
    "\x20",      // 3 half-width space
    "\x20",      // 4 half-width space
    "\x20",      // 5 half-width space
    "\x20",      // 6 half-width space
    "\x20",      // 7 half-width space
    "\x20",      // 8 half-width space
    "\x20",      // 9 half-width space
    "\x20",      // 10 half-width space
    "\x20",      // 11 half-width space
    "\x20",      // 12 half-width space
    "\x20",      // 13 half-width space
    "\x20",      // 14 half-width space
    "\x20",      // 15 half-width space
    "\x20",      // 16 half-width space
    "\x20",      // 17 half-width space
    "\x20",      // 18 half-width space
    "\x20",      // 19 half-width space
    "\x20",      // 20 half-width space
    "\x20",      // 21 half-width space
    "\x20",      // 22 half-width space
    "\x20",      // 23 half-width space
    "\x20",      // 24 half-width space
    "\x20",      // 25 half-width space
    "\x20",      // 26 half-width space
    "\x20",      // 27 half-width space
    "\x20",      // 28 half-width space
    "\x20",      // 29 half-width space
    "\x20",      // 30 half-width space
    "\x20",      // 31 half-width space
    "\x20",      // 32 half-width space
    "\x82\xca",  // 33 '!' ぬ
    "\x82\xd3",  // 34 '"' ふ
    "\x82\x9f",  // 35 '#' ぁ
    "\x82\xa3",  // 36 '$' ぅ
    "\x82\xa5",  // 37 '%' ぇ
    "\x82\xa7",  // 38 '&' ぉ
    "\x82\xe1",  // 39 "'" ゃ
    "\x82\xe3",  // 40 '(' ゅ
    "\x82\xe5",  // 41 ')' ょ
    "\x82\xaf",  // 42 '*' け
    "\x82\xea",  // 43 '+' れ
    "\x82\xcb",  // 44 ',' ね
    "\x82\xd9",  // 45 '-' ほ
    "\x82\xe9",  // 46 '.' る
    "\x82\xdf",  // 47 '/' め
    "\x82\xed",  // 48 '0' わ
    "\x82\xca",  // 49 '1' ぬ
    "\x82\xd3",  // 50 '2' ふ
    "\x82\xa0",  // 51 '3' あ
    "\x82\xa4",  // 52 '4' う
    "\x82\xa6",  // 53 '5' え
    "\x82\xa8",  // 54 '6' お
    "\x82\xe2",  // 55 '7' や
    "\x82\xe4",  // 56 '8' ゆ
    "\x82\xe6",  // 57 '9' よ
    "\x82\xaf",  // 58 ':' け
    "\x82\xea",  // 59 ';' れ
    "\x81\x41",  // 60 '<' 、
    "\x82\xd9",  // 61 '=' ほ
    "\x81\x42",  // 62 '>' 。
    "\x81\x45",  // 63 '?' ・
    "\x81\x4a",  // 64 '@' ゛
    "\x82\xbf",  // 65 'A' ち
    "\x82\xb1",  // 66 'B' こ
    "\x82\xbb",  // 67 'C' そ
    "\x82\xb5",  // 68 'D' し
    "\x82\xa1",  // 69 'E' ぃ
    "\x82\xcd",  // 70 'F' は
    "\x82\xab",  // 71 'G' き
    "\x82\xad",  // 72 'H' く
    "\x82\xc9",  // 73 'I' に
    "\x82\xdc",  // 74 'J' ま
    "\x82\xcc",  // 75 'K' の
    "\x82\xe8",  // 76 'L' り
    "\x82\xe0",  // 77 'M' も
    "\x82\xdd",  // 78 'N' み
    "\x82\xe7",  // 79 'O' ら
    "\x82\xb9",  // 80 'P' せ
    "\x82\xbd",  // 81 'Q' た
    "\x82\xb7",  // 82 'R' す
    "\x82\xc6",  // 83 'S' と
    "\x82\xa9",  // 84 'T' か
    "\x82\xc8",  // 85 'U' な
    "\x82\xd0",  // 86 'V' ひ
    "\x82\xc4",  // 87 'W' て
    "\x82\xb3",  // 88 'X' さ
    "\x82\xf1",  // 89 'Y' ん
    "\x82\xc1",  // 90 'Z' っ
    "\x81\x4b",  // 91 '[' ゜
    "\x81\x5b",  // 92 '\\' ー
    "\x82\xde",  // 93 ']' む
    "\x82\xd6",  // 94 '^' へ
    "\x82\xeb",  // 95 '_' ろ
    "\x81\x4a",  // 96 '`' ゛
    "\x82\xbf",  // 97 'a' ち
    "\x82\xb1",  // 98 'b' こ
    "\x82\xbb",  // 99 'c' そ
    "\x82\xb5",  // 100 'd' し
    "\x82\xa2",  // 101 'e' い
    "\x82\xcd",  // 102 'f' は
    "\x82\xab",  // 103 'g' き
    "\x82\xad",  // 104 'h' く
    "\x82\xc9",  // 105 'i' に
    "\x82\xdc",  // 106 'j' ま
    "\x82\xcc",  // 107 'k' の
    "\x82\xe8",  // 108 'l' り
    "\x82\xe0",  // 109 'm' も
    "\x82\xdd",  // 110 'n' み
    "\x82\xe7",  // 111 'o' ら
    "\x82\xb9",  // 112 'p' せ
    "\x82\xbd",  // 113 'q' た
    "\x82\xb7",  // 114 'r' す
    "\x82\xc6",  // 115 's' と
    "\x82\xa9",  // 116 't' か
    "\x82\xc8",  // 117 'u' な
    "\x82\xd0",  // 118 'v' ひ
    "\x82\xc4",  // 119 'w' て
    "\x82\xb3",  // 120 'x' さ
    "\x82\xf1",  // 121 'y' ん
    "\x82\xc2",  // 122 'z' つ
    "\x81\x4b",  // 123 '{' ゜
    "\x81\x62",  // 124 '|' ｜
    "\x82\xde",  // 125 '}' む
    "\x81\x40",  // 126 '~' full-width space
    "\x81\x40",  // 127 full-width space
    "\x81\x40",  // 128 full-width space
    "\x81\x40",  // 129 full-width space
    "\x81\x40",  // 130 full-width space
    "\x81\x40",  // 131 full-width space
    "\x81\x40",  // 132 full-width space
    "\x81\x40",  // 133 full-width space
    "\x81\x40",  // 134 full-width space
    "\x81\x40",  // 135 full-width space
    "\x81\x40",  // 136 full-width space
    "\x81\x40",  // 137 full-width space
    "\x81\x40",  // 138 full-width space
    "\x81\x40",  // 139 full-width space
    "\x81\x40",  // 140 full-width space
    "\x81\x40",  // 141 full-width space
    "\x81\x40",  // 142 full-width space
    "\x81\x40",  // 143 full-width space
    "\x81\x40",  // 144 full-width space
    "\x81\x40",  // 145 full-width space
    "\x81\x40",  // 146 full-width space
    "\x81\x40",  // 147 full-width space
    "\x81\x40",  // 148 full-width space
    "\x81\x40",  // 149 full-width space
    "\x81\x40",  // 150 full-width space
    "\x81\x40",  // 151 full-width space
    "\x81\x40",  // 152 full-width space
    "\x81\x40",  // 153 full-width space
    "\x81\x40",  // 154 full-width space
    "\x81\x40",  // 155 full-width space
    "\x81\x40",  // 156 full-width space
    "\x81\x40",  // 157 full-width space
    "\x81\x40",  // 158 full-width space
    "\x81\x40",  // 159 full-width space
    "\x81\x42",  // 160 。
    "\x81\x75",  // 161 「
    "\x81\x76",  // 162 」
    "\x81\x41",  // 163 、
    "\x81\x45",  // 164 ・
    "\x82\xf0",  // 165 を
    "\x82\x9f",  // 166 ぁ
    "\x82\xa1",  // 167 ぃ
    "\x82\xa3",  // 168 ぅ
    "\x82\xa5",  // 169 ぇ
    "\x82\xa7",  // 170 ぉ
    "\x82\xe1",  // 171 ゃ
    "\x82\xe3",  // 172 ゅ
    "\x82\xe5",  // 173 ょ
    "\x82\xc1",  // 174 っ
    "\x81\x5b",  // 175 ー
    "\x82\xa0",  // 176 あ
    "\x82\xa2",  // 177 い
    "\x82\xa4",  // 178 う
    "\x82\xa6",  // 179 え
    "\x82\xa8",  // 180 お
    "\x82\xa9",  // 181 か
    "\x82\xab",  // 182 き
    "\x82\xad",  // 183 く
    "\x82\xaf",  // 184 け
    "\x82\xb1",  // 185 こ
    "\x82\xb3",  // 186 さ
    "\x82\xb5",  // 187 し
    "\x82\xb7",  // 188 す
    "\x82\xb9",  // 189 せ
    "\x82\xbb",  // 190 そ
    "\x82\xbd",  // 191 た
    "\x82\xbf",  // 192 ち
    "\x82\xc2",  // 193 つ
    "\x82\xc4",  // 194 て
    "\x82\xc6",  // 195 と
    "\x82\xc8",  // 196 な
    "\x82\xc9",  // 197 に
    "\x82\xca",  // 198 ぬ
    "\x82\xcb",  // 199 ね
    "\x82\xcc",  // 200 の
    "\x82\xcd",  // 201 は
    "\x82\xd0",  // 202 ひ
    "\x82\xd3",  // 203 ふ
    "\x82\xd6",  // 204 へ
    "\x82\xd9",  // 205 ほ
    "\x82\xdc",  // 206 ま
    "\x82\xdd",  // 207 み
    "\x82\xde",  // 208 む
    "\x82\xdf",  // 209 め
    "\x82\xe0",  // 210 も
    "\x82\xe2",  // 211 や
    "\x82\xe4",  // 212 ゆ
    "\x82\xe6",  // 213 よ
    "\x82\xe7",  // 214 ら
    "\x82\xe8",  // 215 り
    "\x82\xe9",  // 216 る
    "\x82\xea",  // 217 れ
    "\x82\xeb",  // 218 ろ
    "\x82\xed",  // 219 わ
    "\x82\xf1",  // 220 ん
    "\x81\x4a",  // 221 ゛
    "\x81\x4b",  // 222 ゜
    "\x81\x40",  // 223 full-width space
    "\x81\x40",  // 224 full-width space
    "\x81\x40",  // 225 full-width space
    "\x81\x40",  // 226 full-width space
    "\x81\x40",  // 227 full-width space
    "\x81\x40",  // 228 full-width space
    "\x81\x40",  // 229 full-width space
    "\x81\x40",  // 230 full-width space
    "\x81\x40",  // 231 full-width space
    "\x81\x40",  // 232 full-width space
    "\x81\x40",  // 233 full-width space
    "\x81\x40",  // 234 full-width space
    "\x81\x40",  // 235 full-width space
    "\x81\x40",  // 236 full-width space
    "\x81\x40",  // 237 full-width space
    "\x81\x40",  // 238 full-width space
    "\x81\x40",  // 239 full-width space
    "\x81\x40",  // 240 full-width space
    "\x81\x40",  // 241 full-width space
    "\x81\x40",  // 242 full-width space
    "\x81\x40",  // 243 full-width space
    "\x81\x40",  // 244 full-width space
    "\x81\x40",  // 245 full-width space
    "\x81\x40",  // 246 full-width space
    "\x81\x40",  // 247 full-width space
    "\x81\x40",  // 248 full-width space
    "\x81\x40",  // 249 full-width space
    "\x81\x40",  // 250 full-width space
    "\x81\x40",  // 251 full-width space
    "\x81\x40",  // 252 full-width space
    "\x81\x40",  // 253 full-width space
    "\x81\x40",  // 254 full-width space
    "\x81\x40",  // 255 full-width space
};

}  // namespace

const char* GetKanaKeyLabel(std::uint8_t code) { return kKanaKeyLabels[code]; }

}  // namespace kwal

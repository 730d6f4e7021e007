#include "tutorial_sheet_archives.h"

#include <array>
#include <string>
#include <string_view>

#include "modes/tutorial/keyboard_tables.h"
#include "render2d/key_info_sheet.h"
#include "render2d/keyboard_sheet.h"
#include "render2d/tutorial_sheet.h"
#include "sheet_art.h"
#include "sheet_pictures.h"

namespace kwal::datagen {
namespace {

// ---- keyboard ----

// The keys of the on-screen keyboard by rows, with their legends: plain and
// shifted Latin, plain and shifted kana ("" for none).
struct KeyLegend {
  std::string_view latin, latin_shift, kana, kana_shift;
};

// clang-format off
constexpr KeyLegend kRow0[] = {
    {"1", "!", "ぬ", ""}, {"2", "\"", "ふ", ""}, {"3", "#", "あ", "ぁ"}, {"4", "$", "う", "ぅ"},
    {"5", "%", "え", "ぇ"}, {"6", "&", "お", "ぉ"}, {"7", "'", "や", "ゃ"}, {"8", "(", "ゆ", "ゅ"},
    {"9", ")", "よ", "ょ"}, {"0", "", "わ", "を"}, {"-", "=", "ほ", ""}, {"^", "~", "へ", ""},
    {"￥", "|", "ー", ""},
};
constexpr KeyLegend kRow1[] = {
    {"Q", "Q", "た", ""}, {"W", "W", "て", ""}, {"E", "E", "い", "ぃ"}, {"R", "R", "す", ""},
    {"T", "T", "か", ""}, {"Y", "Y", "ん", ""}, {"U", "U", "な", ""}, {"I", "I", "に", ""},
    {"O", "O", "ら", ""}, {"P", "P", "せ", ""}, {"@", "`", "゛", ""}, {"[", "{", "゜", "「"},
};
constexpr KeyLegend kRow2[] = {
    {"A", "A", "ち", ""}, {"S", "S", "と", ""}, {"D", "D", "し", ""}, {"F", "F", "は", ""},
    {"G", "G", "き", ""}, {"H", "H", "く", ""}, {"J", "J", "ま", ""}, {"K", "K", "の", ""},
    {"L", "L", "り", ""}, {";", "+", "れ", ""}, {":", "*", "け", ""}, {"]", "}", "む", "」"},
};
constexpr KeyLegend kRow3[] = {
    {"Z", "Z", "つ", "っ"}, {"X", "X", "さ", ""}, {"C", "C", "そ", ""}, {"V", "V", "ひ", ""},
    {"B", "B", "こ", ""}, {"N", "N", "み", ""}, {"M", "M", "も", ""}, {",", "<", "ね", "、"},
    {".", ">", "る", "。"}, {"/", "?", "め", "・"}, {"\\", "_", "ろ", ""},
};
// clang-format on

// The legends' keys, row by row as above (DirectInput codes).
constexpr uint8_t kRowCodes[4][13] = {
    {0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x90, 0x7D},
    {0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19, 0x91, 0x1A},
    {0x1E, 0x1F, 0x20, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x92, 0x1B},
    {0x2C, 0x2D, 0x2E, 0x2F, 0x30, 0x31, 0x32, 0x33, 0x34, 0x35, 0x2B},
};
constexpr int kRowCounts[4] = {13, 12, 12, 11};
const KeyLegend* const kRowLegends[4] = {kRow0, kRow1, kRow2, kRow3};

// The picture is laid out as the guide's key-position table places the keys
// (each key centred on its table point), so that the guide's marks land on
// their keys.
constexpr uint32_t kKeyboardWidth = 512;
constexpr uint32_t kKeyboardHeight = 128;
constexpr int kKeyWidth = 31;
constexpr int kKeyHeight = 21;

struct KeySize {
  int32_t code;
  int width, height;
};
// The keys wider (or taller) than a letter key.
constexpr KeySize kWideKeys[] = {
    {0x39, 150, 18}, {0x2A, 52, 21}, {0x36, 54, 21}, {0x1C, 34, 42}, {0x0E, 36, 21},
    {0x0F, 42, 21},  {0x3A, 46, 21}, {0x1D, 44, 18}, {0x9D, 44, 18}, {0x94, 30, 21},
};

KeySize SizeOf(int32_t code) {
  for (const KeySize& size : kWideKeys)
    if (size.code == code) return size;
  return {code, kKeyWidth, kKeyHeight};
}

// The names of the keys that type no character; the legend layers leave
// them alone, so they stand on the base under every layout.
struct KeyName {
  int32_t code;
  std::string_view name;
};
constexpr KeyName kKeyNames[] = {
    {0x94, "半/全"}, {0x0F, "Tab"},  {0x3A, "Caps"}, {0x2A, "Shift"}, {0x36, "Shift"},
    {0x1D, "Ctrl"},  {0x9D, "Ctrl"}, {0x0E, "BS"},   {0x1C, "Enter"}, {0x38, "Alt"},
    {0xB8, "Alt"},   {0x70, "カナ"},
};

Picture KeyboardBase() {
  Picture picture = FlatPicture(kKeyboardWidth, kKeyboardHeight, 0);
  Overlay(picture, PanelPicture(kKeyboardWidth, kKeyboardHeight, 0xF0182030), 0, 0);
  for (const KeyPosition& key : KeyPositionTable()) {
    const KeySize size = SizeOf(key.code);
    Overlay(picture, PanelPicture(size.width, size.height, 0xFF3A4458), key.x - size.width / 2,
            key.y - size.height / 2);
  }
  ArtPen& pen = ArtPen::Shared();
  for (const KeyName& key : kKeyNames) {
    const KeyPosition* place = FindKeyPosition(key.code);
    if (place == nullptr) continue;
    const KeySize size = SizeOf(key.code);
    pen.WriteFitted(picture, key.name, place->x, place->y, static_cast<uint32_t>(size.width - 6), 10,
                    kArtDimInk);
  }
  return picture;
}

// The legends of one set (0 Latin, 1 Latin shifted, 2 kana, 3 kana shifted)
// on their keys, on transparent texels. The guide shows one set at a time
// over the base, so a shifted set stands alone: a key without a shifted
// legend shows its plain one, dimmed, and a letter shows itself.
Picture KeyboardLegends(int set) {
  Picture picture = FlatPicture(kKeyboardWidth, kKeyboardHeight, 0);
  ArtPen& pen = ArtPen::Shared();
  for (int r = 0; r < 4; ++r) {
    for (int k = 0; k < kRowCounts[r]; ++k) {
      const KeyLegend& key = kRowLegends[r][k];
      const KeyPosition* place = FindKeyPosition(kRowCodes[r][k]);
      if (place == nullptr) continue;
      const std::string_view plain = set >= 2 ? key.kana : key.latin;
      const std::string_view shifted = set >= 2 ? key.kana_shift : key.latin_shift;
      const bool shift_set = set % 2 == 1;
      const bool dimmed = shift_set && shifted.empty();
      const std::string_view legend = shift_set && !dimmed ? shifted : plain;
      if (legend.empty()) continue;
      const uint32_t ink = dimmed ? kArtDimInk : set >= 2 ? 0xFFFFF0C0 : kArtInk;
      pen.WriteFitted(picture, legend, place->x + 2, place->y + 2, kKeyWidth - 10, 14, ink);
    }
  }
  return picture;
}

Picture KeyboardPicture(int row) {
  switch (row) {
    case 0:
      return KeyboardBase();
    case 1:
    case 2:
    case 3:
    case 4:
      return KeyboardLegends(row - 1);
    default: {
      // The key marks: a lit key in the top-left 45 x 38 texels.
      const uint32_t colours[3] = {0xFF4080FF, 0xFFFF4040, 0xFFFFE040};
      Picture picture = FlatPicture(64, 64, 0);
      Overlay(picture, PanelPicture(45, 38, colours[row - 5] & 0x90FFFFFF), 0, 0);
      Overlay(picture, GlowPicture(45, 38, 45, 38, colours[row - 5]), 0, 0);
      return picture;
    }
  }
}

// ---- key guide ----

// What each guide strip says, "key: action" pairs.
constexpr std::string_view kStripTexts[19] = {
    "Enter:決定  Esc:戻る",
    "Enter:決定  Esc:戻る  ←→:選択",
    "Enter:次へ  Esc:戻る",
    // The result pages' and the measurement's strip: Return goes on there
    // and Escape does nothing.
    "Enter:次へ",
    "Enter:決定  Esc:戻る  Space:設定",
    "Enter:スキップ",
    "Enter:スタート  Esc:戻る",
    "Enter:決定  Esc:検索",
    "Space:単語  Enter:決定  Esc:戻る",
    "Space:プレイ  Esc:戻る",
    "Enter:決定  Esc:スキップ",
    "↑↓:選択  Enter:決定  Esc:戻る",
    "Space:タイピング  Esc:戻る",
    "Space:日付  Esc:戻る",
    "Enter:決定  Space:切り替え  Esc:戻る",
    // The navigator's advice: Return goes on to the next line, Escape leaves.
    "Enter:次へ  Esc:戻る",
    // The record pages (Up and Down the list, Left and Right the plays) and
    // the typing point lists (Up and Down scroll).
    "↑↓←→:選択  Esc:戻る",
    "Enter:選択  Esc:戻る",
    "Esc:スキップ",
};

// The captions: the key and what it does.
constexpr std::string_view kCaptionTexts[17] = {
    "Enter 決定", "Enter 開発",       "Enter 次へ",   "Enter 選択", "Enter スキップ", "Enter スタート",
    "Esc 戻る",   "Esc 検索",         "Esc スキップ", "Esc 中止",   "Space 日付",     "Space プレイ",
    "Space 設定", "Space タイピング", "Space W",      "Space 単語", "←→ 選択",
};

Picture KeyInfoPicture(int row) {
  if (row < 38) {
    // The strips and their dimmed variants: a dark band across the screen
    // width with the words on its left.
    const bool dimmed = row >= 19;
    Picture picture = FlatPicture(1024, 32, 0);
    for (uint32_t y = 2; y < 30; ++y) {
      for (uint32_t x = 0; x < 640; ++x) picture.texels[y * 1024 + x] = 0xC0101828;
    }
    ArtPen::Shared().Write(picture, kStripTexts[row % 19], 16, 6, 20, dimmed ? kArtDimInk : kArtInk);
    return picture;
  }
  if (row == 38) return TextPlate(256, 64, "", kArtInk, kArtDeepNavy);
  if (row == 39) return TextPlate(256, 64, "", kArtInk, kArtDeepNavy);
  if (row == 40) {
    // The short base holds two captions in its top 44 texels.
    return TextPlate(256, 64, 256, 44, "", kArtInk, kArtDeepNavy);
  }
  // Captions stack 16 pixels apart on the panel: the words stay in the top
  // 16 texels.
  Picture caption = FlatPicture(256, 32, 0);
  ArtPen::Shared().Write(caption, kCaptionTexts[row - 41], 8, 1, 14, kArtInk);
  return caption;
}

// ---- tutorial ----

// Legends of the sign caps (rows 59-81) and the kana caps (rows 108-169).
constexpr std::string_view kSignLegends[23] = {"!", "#", "$",  "%", "&", "(", ")", ",", "'",  "-",  "@", "[",
                                               "]", "^", "\\", ":", ".", "?", ";", "/", "\"", "￥", "="};
constexpr std::string_view kKanaLegends[62] = {
    "あ", "い", "う", "え", "お", "か", "き", "く", "け", "こ", "さ", "し", "す", "せ", "そ", "た",
    "ち", "つ", "て", "と", "な", "に", "ぬ", "ね", "の", "は", "ひ", "ふ", "へ", "ほ", "ま", "み",
    "む", "め", "も", "や", "ゆ", "よ", "ら", "り", "る", "れ", "ろ", "わ", "を", "ん", "ぁ", "ぃ",
    "ぅ", "ぇ", "ぉ", "っ", "ゃ", "ゅ", "ょ", "ー", "゛", "゜", "。", "、", "「", "」"};
constexpr std::string_view kWorstGradeLegends[15] = {"A+", "A",  "A-", "B+", "B",  "B-", "C+", "C",
                                                     "C-", "D+", "D",  "D-", "E+", "E",  "E-"};
constexpr std::string_view kLessonPictureTexts[9] = {
    "リトライ",         "結果",         "スピード",
    "苦手なキー",       "トレーニング", "成功！",
    "よくできました！", "失敗…",        "もう一度やってみよう"};

constexpr uint32_t kLatinKey = 0xFFE8ECF4;
constexpr uint32_t kKanaKey = 0xFFF4ECD8;
constexpr uint32_t kKeyInk = 0xFF182030;

Picture LessonBackgroundPiece(int piece) {
  // 8 x 8 pieces of a navy panel with a gold rim on the outer sides.
  Picture picture = FlatPicture(8, 8, kArtDeepNavy);
  const int column = piece % 3;
  const int row = piece / 3;
  for (uint32_t y = 0; y < 8; ++y) {
    for (uint32_t x = 0; x < 8; ++x) {
      const bool rim =
          (column == 0 && x < 2) || (column == 2 && x >= 6) || (row == 0 && y < 2) || (row == 2 && y >= 6);
      if (rim) picture.texels[y * 8 + x] = kArtGold;
    }
  }
  return picture;
}

Picture SandPicture(uint32_t seed) {
  // Pale grains on transparent texels; the texture tiles.
  Picture picture = FlatPicture(128, 128, 0);
  uint32_t state = seed * 747796405u + 2891336453u;
  for (int i = 0; i < 900; ++i) {
    state = state * 1103515245u + 12345u;
    const uint32_t x = (state >> 8) % 128;
    state = state * 1103515245u + 12345u;
    const uint32_t y = (state >> 8) % 128;
    picture.texels[y * 128 + x] = 0x80E0C890;
  }
  return picture;
}

// A home key written into a line of the lesson's text: a cap one text line
// high (17 of the lines' 18 pixels) in the top-left of its 64 x 64 texture,
// with the legend and the home-position bump under it, so the line below
// stays clear.
Picture HomeKeyCap(std::string_view legend, uint32_t key) {
  constexpr float kWidth = 34.0f;
  constexpr float kHeight = 17.0f;
  Picture picture = FlatPicture(64, 64, 0);
  FillRoundedRect(picture, 0, 0, kWidth, kHeight, 3.0f, 0xFF70788Au);
  FillRoundedRect(picture, 1, 1, kWidth - 1, kHeight - 2, 2.5f, key);
  ArtPen::Shared().WriteFitted(picture, legend, static_cast<int32_t>(kWidth / 2), 7, 28, 14, kKeyInk);
  for (uint32_t x = 12; x < 22; ++x) picture.texels[15 * 64 + x] = 0xFFD03030;
  return picture;
}

Picture TutorialPicture(int row) {
  if (row == 0) return FilmFrame(256, 180, kArtGold, 5);
  if (row == 1) return FilmFrame(256, 200, kArtGold, 5);
  if (row == 2) return FilmFrame(256, 180, kArtSky, 5);
  if (row == 3) return FilmPicture(256, 180, "プレイできません", 0xFF404040, 3);
  if (row <= 6)
    return FilmPicture(256, 180, "レッスン " + std::to_string(row - 3), 0xFF2860A0,
                       static_cast<uint32_t>(row));
  if (row <= 11)
    return FilmPicture(256, 180, "コース " + std::to_string(row - 6), 0xFF287040, static_cast<uint32_t>(row));
  if (row <= 15) {
    // The last is the page player's prompt: Enter goes on to the next text.
    constexpr std::string_view keys[4] = {"Esc 終了", "Enter OK", "↑↓ 選択", "Enter 次へ"};
    return TextPlate(128, 32, keys[row - 12], kArtInk, kArtNavy);
  }
  if (row == 16) return FilmPicture(256, 180, "チュートリアル", 0xFF2860A0, 0);
  if (row == 17) return FilmPicture(256, 180, "タイピングコース", 0xFF287040, 1);
  // The selection marker under a menu row: a plain bar (off, then on), since
  // each menu draws its row's own caption over it.
  if (row <= 19) return TextPlate(512, 32, 360, 32, "", kArtInk, row == 19 ? 0xF0A07818 : kArtGrey);
  if (row <= 31) {
    const int lesson = row <= 23 ? 1 : (row <= 26 ? 2 : 3);
    const int clause = row - (lesson == 1 ? 19 : (lesson == 2 ? 23 : 26));
    return TextLine(512, 32, "レッスン" + std::to_string(lesson) + "  その" + std::to_string(clause),
                    kArtInk);
  }
  if (row == 32) return TextLine(512, 32, "スタート！", kArtGold);
  if (row == 33) return FlatPicture(16, 16, 0xFFE0E8F0);
  if (row <= 42) return LessonBackgroundPiece(row - 34);
  if (row <= 46) {
    constexpr std::string_view home[4] = {"F", "J", "は", "ま"};
    return HomeKeyCap(home[row - 43], row <= 44 ? kLatinKey : kKanaKey);
  }
  if (row == 47) return KeyCapPicture(64, 42, "Shift", 0xFFB0C0D8, kKeyInk);
  if (row == 48) return TextPlate(64, 64, 42, 42, "！", 0xFFFF4040, 0);
  if (row <= 58) return KeyCapPicture(64, 42, std::to_string(row - 49), kLatinKey, kKeyInk);
  if (row <= 81) return KeyCapPicture(64, 42, kSignLegends[row - 59], kLatinKey, kKeyInk);
  if (row <= 107)
    return KeyCapPicture(64, 42, std::string(1, static_cast<char>('A' + row - 82)), kLatinKey, kKeyInk);
  if (row <= 169) return KeyCapPicture(64, 42, kKanaLegends[row - 108], kKanaKey, kKeyInk);
  // The running sub-lesson's label plate covers the lesson title's plate
  // (512 x 40) where it lies: opaque, of the same size.
  if (row == 170) return TextPlate(512, 64, 512, 40, "", kArtInk, kArtDeepNavy | 0xFF000000u);
  // The lesson title's plate: the lessons centre it on y 67, so its top 40
  // texels lie on the panel's head (y 35 to 75), clear of lesson 3's first
  // row at 75.
  if (row == 171) return TextPlate(512, 64, 512, 40, "", kArtInk, kArtNavy);
  if (row == 172) return HandPicture(128, 128, false, -1, 0xC0F0D0B0);
  if (row <= 177) return HandPicture(128, 128, false, row - 173, 0xE0FF8040);
  if (row == 178) return HandPicture(128, 128, true, -1, 0xC0F0D0B0);
  if (row <= 183) return HandPicture(128, 128, true, row - 179, 0xE0FF8040);
  if (row <= 192) {
    // The lesson's headings stand 50 pixels apart over a ruled line 40
    // pixels under the upper one: the plates keep to their top 38 texels.
    const uint32_t fill =
        row == 189 || row == 190 ? kArtGreen : (row == 191 || row == 192 ? kArtRed : kArtNavy);
    return TextPlate(256, 64, 256, 38, kLessonPictureTexts[row - 184], kArtInk, fill);
  }
  if (row == 193) return TextPlate(8, 32, "", kArtInk, 0xFF40C060);
  if (row == 194) return FlatPicture(16, 32, 0xFF40C060);
  if (row == 195) return TextPlate(8, 32, "", kArtInk, 0xFF40C060);
  // The worst keys' places and grades stand in rows 32 pixels apart: the
  // plates keep to the top 30 texels.
  if (row <= 200) return TextPlate(64, 64, 64, 30, std::to_string(row - 195) + "位", kArtGold, kArtDeepNavy);
  if (row <= 215) return TextPlate(64, 64, 64, 30, kWorstGradeLegends[row - 201], kArtInk, kArtNavy);
  if (row <= 222) return NoisePicture(256, 256, static_cast<uint32_t>(row), 0xFFFFFFFF, 160);
  return SandPicture(static_cast<uint32_t>(row));
}

}  // namespace

bool WriteTutorialSheetArchives(const DataFolder& data) {
  return WriteSheetArchive(
             data, kKeyboardSheetArchive, kKeyboardSheetRows,
             [](int row) { return std::string(kKeyboardSheetTextures[static_cast<size_t>(row)]); },
             KeyboardPicture) &&
         WriteSheetArchive(
             data, kKeyInfoSheetArchive, kKeyInfoSheetRows,
             [](int row) {
               return "kwal_spr_keyinfo_" + std::string(kKeyInfoSheetRowNames[static_cast<size_t>(row)]) +
                      ".dds";
             },
             KeyInfoPicture) &&
         WriteSheetArchive(
             data, kTutorialSheetArchive, kTutorialSheetRows,
             [](int row) { return TutorialSheetTextures()[static_cast<size_t>(row)]; }, TutorialPicture);
}

}  // namespace kwal::datagen

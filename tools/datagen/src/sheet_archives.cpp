#include "sheet_archives.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "choice_cursor_art.h"
#include "dds_writer.h"
#include "drill_sheet_pictures.h"
#include "game_sheet_captions.h"
#include "menu_sheet_archives.h"
#include "quiz_caption_pictures.h"
#include "render2d/game_sheet_table.h"
#include "render2d/system_mask.h"
#include "render2d/system_sheet.h"
#include "render2d/wordbox_sheet.h"
#include "sheet_art.h"
#include "sheet_pictures.h"
#include "zip_writer.h"

namespace kwal::datagen {
namespace {

constexpr uint32_t kInk = 0xFFFFFFFF;
constexpr uint32_t kPanelBlue = 0xE0203870;
constexpr uint32_t kPanelGreen = 0xE0206030;
constexpr uint32_t kPanelRed = 0xE0702020;
constexpr uint32_t kPanelGrey = 0xE0404040;

bool AddPicture(ZipWriter& writer, std::string_view name, const Picture& picture) {
  const std::optional<std::vector<uint8_t>> image = WriteDds(picture, platform::D3DFMT_A8R8G8B8);
  return image && writer.Add(name, *image).has_value();
}

// The text of a label: the row's name without the family words, in capitals.
std::string LabelText(std::string_view name) {
  for (std::string_view prefix : {"survival_brain_", "survival_drill_", "survival_", "itigeki_",
                                  "tutorial_cource_", "marathon_", "kwal_spr_system_"}) {
    if (name.starts_with(prefix)) {
      name.remove_prefix(prefix.size());
      break;
    }
  }
  std::string text;
  for (char c : name) {
    if (c == '.') break;
    text += c == '_' ? ' ' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return text;
}

std::string DigitText(int digit) { return std::string(1, static_cast<char>('0' + digit)); }

// ---- system sheet ----

// The question frame's yes or no, both words at one glyph height.
Picture YesNoWord(std::string_view word) {
  constexpr uint32_t kHeight = 18;
  Picture picture = FlatPicture(64, 32, 0);
  ArtPen& pen = ArtPen::Shared();
  pen.Write(picture, word, (64 - static_cast<int32_t>(pen.Width(word, kHeight))) / 2, 7, kHeight, kInk);
  return picture;
}

Picture SystemPicture(int row) {
  switch (row) {
    case 0:
      return TextPlate(256, 64, "ロード中", kInk, kPanelGrey);
    case 1:
      return TextPlate(256, 64, "開発中", kInk, kPanelGrey);
    case 2:
      return TextPlate(128, 32, "オフライン", kInk, kPanelGrey);
    case 3: {
      // The icon is drawn 20 to 24 pixels above the menu entry it marks,
      // just left of the clone menus' box, beside entries 20 apart: the
      // plate is 32 x 17 texels from row 21.
      Picture icon = FlatPicture(64, 64, 0);
      Overlay(icon, TextPlate(32, 17, "オフ", kInk, kPanelRed), 0, 21);
      return icon;
    }
    case 4: {
      // The plate: the network line is drawn over its left part (x 6 to 62),
      // so the word keeps to the right.
      Picture plate = PanelPicture(128, 32, kPanelRed);
      Overlay(plate, TextPlate(60, 32, "オフライン", kInk, 0), 64, 0);
      return plate;
    }
    case 5: {
      // The point that runs along the line while it is traced: centred on
      // the line's points, 6 pixels below the plate's top at the highest, a
      // small dot that stays on the plate and on the screen.
      Picture dot = FlatPicture(16, 16, 0);
      FillCircle(dot, 8.0f, 8.0f, 5.0f, 0xFFFFF080);
      return dot;
    }
    case 6: {
      // The break in the line: a small yellow cross.
      Picture cut = FlatPicture(16, 16, 0);
      for (int i = 3; i < 13; ++i) {
        const float at = static_cast<float>(i) + 0.5f;
        FillCircle(cut, at, at, 1.2f, 0xFFFFE040);
        FillCircle(cut, 16.0f - at, at, 1.2f, 0xFFFFE040);
      }
      return cut;
    }
    case 7: {
      // The network line, shown in two pieces: a cable between two plugs.
      Picture line = FlatPicture(32, 16, 0);
      FillRoundedRect(line, 0, 6, 32, 10, 1, 0xFFE0E0E0);
      FillRoundedRect(line, 0, 3, 5, 13, 1, 0xFFE0E0E0);
      FillRoundedRect(line, 27, 3, 32, 13, 1, 0xFFE0E0E0);
      return line;
    }
    case 8: {
      // The question frame's cursor: the choice bar every question shares,
      // around the 64-texel answer it stands on.
      constexpr int32_t kBarHalfWidth = 56;
      Picture bar = FlatPicture(256, 32, 0);
      PaintChoiceCursorBar(bar, 128 - kBarHalfWidth, 3, 128 + kBarHalfWidth, 29);
      return bar;
    }
    case 9:
      return PanelPicture(512, 128, kPanelBlue);
    case 10:
      return YesNoWord("はい");
    default:
      return YesNoWord("いいえ");
  }
}

bool WriteSystemSheet(const DataFolder& data) {
  ZipWriter writer;
  if (!AddPicture(writer, kSystemMaskTexture, FlatPicture(16, 16, 0xFFFFFFFF))) return false;
  for (int row = 0; row < kSystemSheetRows; ++row) {
    if (!AddPicture(writer, kSystemSheetTextures[row], SystemPicture(row))) return false;
  }
  return data.Write(kSystemSheetArchive, writer.Finish());
}

// ---- word-box sheet ----

// The 8 x 8 tiles of a box: its four corners round off, the middle is flat.
Picture BoxTile(int piece, uint32_t fill) {
  Picture picture = FlatPicture(8, 8, fill);
  if (piece == 2) return picture;
  // Corners 0 top-left, 1 top-right, 3 bottom-left, 4 bottom-right.
  const bool right = piece == 1 || piece == 4;
  const bool bottom = piece == 3 || piece == 4;
  for (uint32_t y = 0; y < 8; ++y) {
    for (uint32_t x = 0; x < 8; ++x) {
      const int32_t dx = static_cast<int32_t>(right ? x : 7 - x);
      const int32_t dy = static_cast<int32_t>(bottom ? y : 7 - y);
      if (dx * dx + dy * dy > 64) picture.texels[y * 8 + x] = 0;
    }
  }
  return picture;
}

// The 8 x 8 tiles of a frame, in frame order (top-left, top, top-right,
// left, right, bottom-left, bottom, bottom-right): a 2-texel line on the
// outer sides.
Picture FrameTile(int piece, uint32_t colour) {
  Picture picture = FlatPicture(8, 8, 0);
  const bool top = piece <= 2;
  const bool bottom = piece >= 5;
  const bool left = piece == 0 || piece == 3 || piece == 5;
  const bool right = piece == 2 || piece == 4 || piece == 7;
  for (uint32_t y = 0; y < 8; ++y) {
    for (uint32_t x = 0; x < 8; ++x) {
      if ((top && y < 2) || (bottom && y >= 6) || (left && x < 2) || (right && x >= 6)) {
        picture.texels[y * 8 + x] = colour;
      }
    }
  }
  return picture;
}

Picture WordboxPicture(int row) {
  if (row <= 4) return BoxTile(row, 0xC0102040);
  if (row <= 12) return FrameTile(row - 5, 0xFFF0F0F0);
  if (row <= 17) return BoxTile(row - 13, 0xC0401020);
  if (row <= 25) return FrameTile(row - 18, 0xFFF0D040);
  if (row == 26) return LabelPictureIn(512, 128, 280, 128, "", kInk, kPanelBlue);
  if (row == 27) {
    Picture frame = FlatPicture(512, 128, 0);
    const Picture rim = FramePicture(280, 128, 0xFFF0F0F0, 3);
    for (uint32_t y = 0; y < 128; ++y) {
      for (uint32_t x = 0; x < 280; ++x) frame.texels[y * 512 + x] = rim.At(x, y);
    }
    return frame;
  }
  if (row == 28) return LabelPicture(256, 32, "OK", kInk, kPanelGreen);
  if (row <= 36) return FacePicture(128, 0xFF70A070, static_cast<uint32_t>(row - 29));
  if (row == 37) return LabelPicture(64, 32, "KPS", kInk, 0);
  if (row <= 47) return LabelPicture(16, 32, DigitText(row - 38), kInk, 0);
  if (row <= 51) return TargetPicture(64, 64, 42, 34, 0xFF4080FF);
  if (row <= 55) return TargetPicture(64, 64, 42, 34, 0xFFFF4040);
  if (row == 56) return LabelPicture(64, 64, "JP", kInk, kPanelGrey);
  return LabelPicture(64, 64, "?", kInk, 0);
}

bool WriteWordboxSheet(const DataFolder& data) {
  ZipWriter writer;
  for (int row = 0; row < kWordboxSheetRows; ++row) {
    const std::string name = "kwal_spr_wordbox_" + std::string(kWordboxSheetRowNames[row]) + ".dds";
    if (!AddPicture(writer, name, WordboxPicture(row))) return false;
  }
  return data.Write(kWordboxSheetArchive, writer.Finish());
}

// ---- game sheet ----

enum class Art {
  kLabel,    // the row's name on a panel
  kCaption,  // the row's name on transparent texels
  kDigit,    // digit (row - first) mod 10
  // With a dark rim around whatever the row shows: it stands over the stage.
  kRimmedDigit,    // digit (row - first) mod 10
  kRimmedCaption,  // the row's name on transparent texels
  kPanel,
  kLamp,
  kTarget,
  kFace,
  kKeyCap,  // a key cap in the used square, labelled with the key the row's name ends in
  kQuizCaption,  // the word quiz's caption of id row - first
};

// The size the layouts draw each row at (or the size a cropped or partly
// used texture is authored at), row ranges in table order.
struct GameArt {
  int first;
  int last;
  uint32_t width;
  uint32_t height;
  Art art;
  // The part a layout shows of the texture (0: all of it).
  uint32_t used_width = 0;
  uint32_t used_height = 0;
  uint32_t fill = kPanelBlue;
};

// clang-format off
const GameArt kGameArt[] = {
    {0, 1, 64, 32, Art::kLabel},
    {2, 2, 512, 64, Art::kLabel},
    // The item slots' function keys stand 50 pixels apart: their caps keep
    // within 46 of their 64 texels so that neighbours do not cover them.
    {3, 7, 64, 64, Art::kKeyCap, 46, 46, kPanelGrey},
    {8, 17, 32, 32, Art::kDigit},
    {18, 18, 128, 32, Art::kRimmedCaption, 92, 25},
    {19, 28, 32, 64, Art::kRimmedDigit, 32, 55},
    {29, 29, 128, 128, Art::kLamp, 0, 0, 0x80FFD040},
    {30, 31, 256, 64, Art::kLabel, 0, 0, kPanelRed},
    {32, 41, 128, 128, Art::kRimmedDigit, 66, 82},
    {42, 51, 32, 64, Art::kDigit},
    {52, 52, 32, 32, Art::kCaption},
    {53, 53, 256, 64, Art::kLabel},
    {54, 54, 256, 256, Art::kLabel, 0, 0, kPanelRed},
    {55, 58, 256, 64, Art::kLabel},
    {59, 68, 32, 64, Art::kDigit},
    {69, 69, 32, 64, Art::kCaption},
    {70, 70, 256, 128, Art::kPanel},
    {71, 80, 32, 64, Art::kDigit},
    {81, 81, 32, 64, Art::kCaption},
    {82, 82, 256, 256, Art::kTarget},
    {83, 87, 512, 64, Art::kLabel, 0, 0, kPanelRed},
    {88, 105, 256, 256, Art::kPanel, 0, 0, 0xFF305030},
    {106, 106, 128, 128, Art::kLabel, 0, 0, kPanelRed},
    {107, 108, 32, 32, Art::kCaption},
    {109, 118, 32, 32, Art::kDigit},
    {119, 120, 32, 64, Art::kLamp},
    {121, 138, 256, 64, Art::kLabel, 0, 0, kPanelGrey},
    {139, 156, 256, 64, Art::kLabel, 0, 0, kPanelGreen},
    {157, 157, 512, 64, Art::kLabel},
    {158, 158, 128, 128, Art::kLabel, 0, 0, kPanelGreen},
    {159, 159, 256, 128, Art::kPanel, 0, 0, 0xFF806040},
    {160, 171, 512, 64, Art::kLabel},
    {172, 172, 512, 64, Art::kPanel, 0, 0, kPanelGrey},
    {173, 178, 32, 32, Art::kLamp},
    {179, 179, 64, 32, Art::kCaption, 64, 24},
    {180, 180, 128, 64, Art::kCaption, 112, 40},
    {181, 192, 64, 64, Art::kLamp},
    {193, 227, 512, 64, Art::kLabel},
    {228, 228, 64, 32, Art::kCaption},
    {229, 234, 128, 128, Art::kCaption},
    {235, 235, 256, 64, Art::kLabel},
    {236, 245, 32, 64, Art::kDigit},
    {246, 246, 256, 32, Art::kPanel, 0, 0, kPanelGrey},
    {247, 247, 256, 8, Art::kPanel, 0, 0, 0xFF40E040},
    {248, 257, 32, 32, Art::kRimmedDigit},
    {258, 258, 64, 32, Art::kCaption},
    {259, 268, 32, 32, Art::kDigit},
    {269, 270, 64, 32, Art::kCaption},
    {271, 271, 128, 64, Art::kLabel},
    {272, 288, 512, 64, Art::kQuizCaption},
    {289, 290, 64, 32, Art::kLabel},
    {291, 291, 256, 256, Art::kLamp, 0, 0, 0xFFFFFFFF},
    {292, 301, 32, 32, Art::kDigit},
    {302, 302, 64, 32, Art::kCaption},
    {303, 304, 128, 32, Art::kLabel},
    {305, 306, 16, 32, Art::kCaption},
    {307, 316, 16, 32, Art::kDigit},
    {317, 317, 16, 32, Art::kCaption},
    {318, 318, 32, 32, Art::kCaption},
    {319, 328, 32, 32, Art::kDigit},
    {329, 329, 64, 64, Art::kCaption},
    {330, 330, 128, 32, Art::kLabel},
    {331, 331, 256, 64, Art::kPanel},
    {332, 332, 64, 32, Art::kCaption},
    {333, 342, 32, 32, Art::kDigit},
    {343, 344, 128, 32, Art::kCaption},
    {345, 345, 128, 64, Art::kLabel},
    {346, 346, 128, 32, Art::kCaption},
    {347, 356, 32, 32, Art::kRimmedDigit},
    {357, 359, 32, 32, Art::kRimmedCaption},
    {360, 362, 128, 32, Art::kCaption},
    {363, 364, 32, 32, Art::kCaption},
    {365, 365, 256, 64, Art::kLabel, 0, 0, kPanelRed},
    {366, 373, 512, 128, Art::kLabel},
    {374, 374, 512, 64, Art::kLabel},
    {375, 376, 128, 128, Art::kPanel},
    {377, 377, 256, 128, Art::kPanel},
    // The banners are shown cropped to their top-left 340 x 153 texels.
    {378, 387, 512, 256, Art::kCaption, 340, 153},
    {388, 388, 256, 64, Art::kLabel, 0, 0, kPanelGreen},
    {389, 389, 16, 32, Art::kCaption},
    {390, 390, 128, 32, Art::kCaption},
    {391, 391, 32, 32, Art::kRimmedCaption},
    {392, 392, 64, 32, Art::kCaption},
    {393, 393, 32, 32, Art::kCaption},
    {394, 394, 64, 32, Art::kCaption},
    {395, 397, 32, 32, Art::kCaption},
    {398, 400, 128, 32, Art::kCaption},
    {401, 401, 256, 16, Art::kCaption},
    {402, 402, 64, 64, Art::kFace},
    // The tally's face, centred 21 rows above the screen's bottom edge, or
    // lifted between the lives and the item keys: a small face in the
    // middle of the picture stays on the screen and clear of both.
    {403, 403, 64, 64, Art::kFace, 30, 30},
    // The tally's remainder label: its count is written over it from 52 on.
    {404, 404, 128, 32, Art::kCaption, 52, 32},
    {405, 405, 64, 32, Art::kCaption},
    {406, 408, 512, 64, Art::kLabel},
    {409, 409, 32, 32, Art::kCaption},
    {410, 413, 64, 64, Art::kTarget, 42, 34, 0xFF4080FF},
    {414, 417, 64, 64, Art::kTarget, 42, 34, 0xFFFF4040},
    {418, 442, 512, 64, Art::kLabel},
    {443, 443, 256, 64, Art::kLabel},
    {444, 446, 512, 64, Art::kLabel},
    {447, 447, 256, 256, Art::kPanel, 0, 0, 0x60FFFFFF},
    {448, 448, 64, 64, Art::kTarget},
    {449, 449, 256, 128, Art::kPanel},
};
// clang-format on

Picture GamePicture(const GameArt& art, int row) {
  const uint32_t used_w = art.used_width != 0 ? art.used_width : art.width;
  const uint32_t used_h = art.used_height != 0 ? art.used_height : art.height;
  const std::string text = LabelText(kGameSheetRowNames[static_cast<size_t>(row)]);
  switch (art.art) {
    case Art::kLabel:
      return LabelPictureIn(art.width, art.height, used_w, used_h, text, kInk, art.fill);
    case Art::kCaption:
      return LabelPictureIn(art.width, art.height, used_w, used_h, text, kInk, 0);
    case Art::kDigit:
      return LabelPictureIn(art.width, art.height, used_w, used_h, DigitText((row - art.first) % 10), kInk,
                            0);
    case Art::kRimmedCaption:
      return LabelPictureIn(art.width, art.height, used_w, used_h, text, kInk, 0);
    case Art::kRimmedDigit:
      return LabelPictureIn(art.width, art.height, used_w, used_h, DigitText((row - art.first) % 10), kInk, 0);
    case Art::kPanel:
      return PanelPicture(art.width, art.height, art.fill);
    case Art::kQuizCaption:
      return QuizCaptionPicture(row - art.first);
    case Art::kLamp: {
      // Lit lamps (the "on" rows) in yellow, the others grey: round, in the
      // lower part of their picture, so that the caption above them (the
      // mission panel's) stays clear; the numbered ones carry their number.
      const std::string_view name = kGameSheetRowNames[static_cast<size_t>(row)];
      const bool lit = name.starts_with("onlamp") || name.ends_with("lampon");
      const uint32_t colour = art.fill != kPanelBlue ? art.fill : (lit ? 0xFFF0D040 : 0xFF606060);
      Picture lamp = FlatPicture(art.width, art.height, 0);
      const float w = static_cast<float>(used_w);
      const float h = static_cast<float>(used_h);
      const float radius = std::min(w, h) * 0.3f;
      const float cy = h > w ? h / 2 : h - radius - 2;
      FillCircle(lamp, w / 2, cy, radius + 1.5f, 0xFF202020);
      FillCircle(lamp, w / 2, cy, radius, colour);
      const size_t number = name.find("_no");
      if (number != std::string_view::npos) {
        ArtPen::Shared().WriteFitted(lamp, name.substr(number + 3), static_cast<int32_t>(w / 2),
                                     static_cast<int32_t>(cy), static_cast<uint32_t>(radius),
                                     static_cast<uint32_t>(radius * 1.4f), 0xFF202020);
      }
      return lamp;
    }
    case Art::kTarget:
      return TargetPicture(art.width, art.height, used_w, used_h,
                           art.fill != kPanelBlue ? art.fill : 0xFFFFFFFF);
    case Art::kFace: {
      // The face as large as the used area allows, centred in the picture.
      const uint32_t size = std::min(used_w, used_h);
      Picture face = FlatPicture(art.width, art.height, 0);
      Overlay(face, FacePicture(size, 0xFF70A070, static_cast<uint32_t>(row)),
              static_cast<int32_t>((art.width - size) / 2), static_cast<int32_t>((art.height - size) / 2));
      return face;
    }
    case Art::kKeyCap: {
      // "botton_f1" to "botton_f4" show F1 to F4; the base cap "botton_fk" none.
      const std::string_view name = kGameSheetRowNames[static_cast<size_t>(row)];
      const std::string_view key = name.substr(name.rfind('_') + 1);
      const std::string legend = key == "fk" ? std::string() : LabelText(key);
      return KeyCapPicture(art.width, used_w, legend, art.fill, kInk);
    }
  }
  return PanelPicture(art.width, art.height, art.fill);
}

bool WriteGameSheet(const DataFolder& data) {
  ZipWriter writer;
  int row = 0;
  for (const GameArt& art : kGameArt) {
    // The ranges must cover the table in order, so that every row has a picture.
    if (art.first != row || art.last < art.first) return false;
    for (; row <= art.last; ++row) {
      const std::string name = std::string(kGameSheetTexturePrefix) +
                               std::string(kGameSheetRowNames[static_cast<size_t>(row)]) + ".dds";
      std::optional<Picture> picture = DrillSheetPicture(row);
      if (!picture) picture = GameSheetCaption(row);
      if (!picture) picture = GamePicture(art, row);
      if (art.art == Art::kRimmedDigit || art.art == Art::kRimmedCaption) picture = Rimmed(*picture, 2);
      if (!AddPicture(writer, name, *picture)) return false;
    }
  }
  if (row != kGameSheetRows) return false;
  return data.Write(kGameSheetArchive, writer.Finish());
}

}  // namespace

bool WriteSheetArchives(const DataFolder& data) {
  return WriteSystemSheet(data) && WriteWordboxSheet(data) && WriteGameSheet(data) &&
         WriteMenuSheetArchives(data) && WriteFrontEndArchives(data);
}

}  // namespace kwal::datagen

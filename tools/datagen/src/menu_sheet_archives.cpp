#include "menu_sheet_archives.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "choice_cursor_art.h"
#include "dds_writer.h"
#include "frontend/front_end_archives.h"
#include "render2d/menu_sheet.h"
#include "render2d/name_sheet.h"
#include "render2d/title_menu_sheet.h"
#include "name_sheet_labels.h"
#include "sheet_art.h"
#include "sheet_pictures.h"
#include "zip_writer.h"

namespace kwal::datagen {
namespace {

constexpr uint32_t kInk = 0xFFFFFFFF;
constexpr uint32_t kRim = 0xFFE8F0FF;

bool AddPicture(ZipWriter& writer, std::string_view name, const Picture& picture) {
  const std::optional<std::vector<uint8_t>> image = WriteDds(picture, platform::D3DFMT_A8R8G8B8);
  return image && writer.Add(name, *image).has_value();
}

void Put(Picture& picture, int32_t x, int32_t y, uint32_t colour) {
  if (x < 0 || y < 0 || x >= static_cast<int32_t>(picture.width) || y >= static_cast<int32_t>(picture.height))
    return;
  picture.texels[static_cast<size_t>(y) * picture.width + static_cast<uint32_t>(x)] = colour;
}

uint32_t WithAlpha(uint32_t colour, uint32_t alpha) { return (alpha << 24) | (colour & 0xFFFFFF); }

// Piece 0..8 of a nine-slice box (top-left, top, top-right, left, centre,
// right, bottom-left, bottom, bottom-right), `size` texels square: the fill,
// a 2-texel rim on the outer sides and rounded outer corners. Pieces 9 and
// up (the open sides of a tiled box) are the plain fill.
Picture BoxPiece(int piece, uint32_t size, uint32_t fill) {
  Picture picture = FlatPicture(size, size, fill);
  if (piece > 8) return picture;
  const int column = piece % 3;
  const int row = piece / 3;
  const auto last = static_cast<int32_t>(size) - 1;
  for (int32_t y = 0; y <= last; ++y) {
    for (int32_t x = 0; x <= last; ++x) {
      const int32_t from_left = column == 0 ? x : 99;
      const int32_t from_right = column == 2 ? last - x : 99;
      const int32_t from_top = row == 0 ? y : 99;
      const int32_t from_bottom = row == 2 ? last - y : 99;
      const int32_t edge_x = std::min(from_left, from_right);
      const int32_t edge_y = std::min(from_top, from_bottom);
      // The corner's rounding: 4 texels of radius.
      if (edge_x < 4 && edge_y < 4) {
        const int32_t dx = 4 - edge_x;
        const int32_t dy = 4 - edge_y;
        if (dx * dx + dy * dy > 17) {
          Put(picture, x, y, 0);
          continue;
        }
      }
      if (std::min(edge_x, edge_y) < 2) Put(picture, x, y, kRim);
    }
  }
  return picture;
}

// A glow piece, 32 x 32, of a glow drawn 16 pixels outside its box: the box
// side lies at texel 16 of the outer pieces. The glow is brightest there and
// fades outwards over 16 texels; texels over the box (the centre piece, the
// inner halves of the others) stay clear, so the box's inside keeps its own
// colour under the texts written on it.
Picture GlowPiece(int piece, uint32_t colour) {
  constexpr float kBoxSide = 16.0f;
  constexpr float kReach = 16.0f;
  Picture picture = FlatPicture(32, 32, 0);
  const int column = piece % 3;
  const int row = piece / 3;
  // How far a texel's centre lies outside the box along one axis; 0 or less
  // on the box.
  auto outside = [](int side, int32_t texel) {
    const float centre = static_cast<float>(texel) + 0.5f;
    if (side == 0) return kBoxSide - centre;
    if (side == 2) return centre - kBoxSide;
    return -1.0f;
  };
  for (int32_t y = 0; y < 32; ++y) {
    for (int32_t x = 0; x < 32; ++x) {
      const float dx = std::max(0.0f, outside(column, x));
      const float dy = std::max(0.0f, outside(row, y));
      if (dx == 0.0f && dy == 0.0f) continue;
      const float strength = std::max(0.0f, 1.0f - std::sqrt(dx * dx + dy * dy) / kReach);
      Put(picture, x, y, WithAlpha(colour, static_cast<uint32_t>(strength * 160.0f)));
    }
  }
  return picture;
}

// An arrow pointing left, up, right or down on a 32 x 32 picture.
Picture ArrowPicture(int direction) {
  Picture picture = FlatPicture(32, 32, 0);
  for (int32_t a = 0; a < 32; ++a) {
    for (int32_t b = 0; b < 32; ++b) {
      // a runs along the arrow (0 at its tip), b across it.
      const int32_t half = a / 2;
      if (a < 4 || a > 27 || std::abs(b - 16) > half - 2) continue;
      const int32_t x = direction == 0 ? a : direction == 2 ? 31 - a : b;
      const int32_t y = direction == 1 ? a : direction == 3 ? 31 - a : b;
      Put(picture, x, y, 0xFFFFE060);
    }
  }
  return picture;
}

// An L-shaped corner mark of a film cursor (corner 0 top-left, 1 top-right,
// 2 bottom-left, 3 bottom-right) within the used 54 x 54 of 64 x 64.
Picture CornerPicture(int corner) {
  Picture picture = FlatPicture(64, 64, 0);
  const bool right = corner % 2 == 1;
  const bool bottom = corner >= 2;
  for (int32_t i = 0; i < 54; ++i) {
    for (int32_t t = 0; t < 4; ++t) {
      const int32_t along = i;
      const int32_t edge = right ? 53 - t : t;
      const int32_t edge_y = bottom ? 53 - t : t;
      if (i < 24) {
        Put(picture, right ? 53 - along : along, edge_y, 0xFFFFE060);
        Put(picture, edge, bottom ? 53 - along : along, 0xFFFFE060);
      }
    }
  }
  return picture;
}

// A yes or no label: the word 15 texels high, white with a dark outline so
// that it reads on the panels and on the cursor bar alike, centred in the
// used 82 x 17 of its 128 x 32 picture.
Picture YesNoLabel(std::string_view text) {
  constexpr int32_t kUsedWidth = 82;
  constexpr int32_t kUsedHeight = 17;
  constexpr uint32_t kHeight = 15;
  constexpr uint32_t kOutline = 0xFF101820;
  Picture picture = FlatPicture(128, 32, 0);
  ArtPen& pen = ArtPen::Shared();
  const int32_t x = (kUsedWidth - static_cast<int32_t>(pen.Width(text, kHeight))) / 2;
  const int32_t y = (kUsedHeight - static_cast<int32_t>(kHeight)) / 2;
  for (int32_t dy = -1; dy <= 1; ++dy) {
    for (int32_t dx = -1; dx <= 1; ++dx) {
      if (dx != 0 || dy != 0) pen.Write(picture, text, x + dx, y + dy, kHeight, kOutline);
    }
  }
  pen.Write(picture, text, x, y, kHeight, kInk);
  return picture;
}

// The yes/no cursor: drawn in three slices of its 26 used rows (the left cap
// from texels 0-7, the middle stretched from texels 8-15, the right cap from
// texels 69-75), the choice bar every question shares.
Picture YesNoCursor() {
  constexpr int32_t kRightEdge = 76;
  constexpr int32_t kUsedRows = 26;
  Picture picture = FlatPicture(128, 32, 0);
  PaintChoiceCursorBar(picture, 0, 0, kRightEdge, kUsedRows);
  return picture;
}

// Piece 0 (left end), 1 (middle, repeated along the bar) or 2 (right end)
// of a 16 x 64 title plate: the fill with a 2-texel rim along the bar's
// outer edges only, so that the repeated middle pieces join seamlessly. The
// plate keeps to the picture's top `height` rows.
Picture BarPiece(int piece, uint32_t fill, int32_t height = 64) {
  constexpr int32_t kWidth = 16;
  constexpr int32_t kPictureHeight = 64;
  Picture picture = FlatPicture(kWidth, kPictureHeight, 0);
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < kWidth; ++x) {
      const int32_t from_end = piece == 0 ? x : piece == 2 ? kWidth - 1 - x : 99;
      const int32_t from_edge = std::min(y, height - 1 - y);
      if (from_end < 4 && from_edge < 4) {
        const int32_t dx = 4 - from_end;
        const int32_t dy = 4 - from_edge;
        if (dx * dx + dy * dy > 17) continue;
      }
      Put(picture, x, y, std::min(from_end, from_edge) < 2 ? kRim : fill);
    }
  }
  return picture;
}

std::string Capitals(std::string_view text) {
  std::string out;
  for (char c : text) out += c == '_' ? ' ' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

struct Family {
  int first;
  int count;
  uint32_t fill;
  bool glow;
};

// The box families of the menu sheet and their colours. The message boxes
// and the plain panel, which the dialogs and pop-ups are drawn on, are
// nearly opaque: what lies behind a question must not show through it. The
// white-rimmed box carries white texts (the OK and yes/no dialogs, the
// typing point menu), so its inside is dark.
// The green boards and title bases carry light texts, the route panel's in
// red-pink among them: a deep green keeps every one of them readable.
constexpr uint32_t kDeepGreen = 0xF00C2C16;

constexpr Family kMenuFamilies[] = {
    {9, 9, 0xF0203870, false},     // mesbox
    {18, 9, 0x00000000, false},    // mesboxrline_o (rim only)
    {27, 9, 0x00000000, false},    // mesboxrline_w
    {36, 9, 0xD0101018, false},    // mesbox_b
    {45, 9, 0xF0181C28, false},    // mesbox_w
    {54, 11, 0xD0205830, false},   // mesone_g
    {65, 9, 0x00406080, true},     // mes_blur_b
    {74, 9, 0x00A0A0A0, true},     // mes_blur_s
    {83, 9, 0x00FFFFFF, true},     // mes_blur_w
    {92, 9, 0x00FFE040, true},     // mes_blur_y
    {101, 11, 0xD0183060, false},  // mes_b
    {112, 11, kDeepGreen, false},  // mes_g
    {123, 9, 0x0040FF80, true},    // mes_g_b (the green glow)
    {132, 9, 0xD040A060, false},   // mes_gw
    {141, 9, 0xD0303030, false},   // mes_n
    {150, 11, 0xD0D8D8E0, false},  // mes_w
    {161, 11, 0xFF786010, false},  // mes_y (the clone menus and cards lie on other panels)
    {172, 9, 0xD0806818, false},   // mesone_y
    {181, 9, 0xE0203048, false},   // navibox
};

// The navigator box's left, middle and right pieces (the box stretches the
// middle): every navigator window is 80 pixels high, its two lines in the
// top 64, while the pieces are drawn 128 high, so the box keeps to the top
// 80 texels and leaves what lies below the window in view.
Picture NaviBoxPiece(int piece) {
  constexpr uint32_t kFill = 0xE0203048;
  constexpr int32_t kBoxHeight = 80;
  const uint32_t width = piece == 0 ? 64 : 16;
  Picture picture = FlatPicture(width, 128, 0);
  const auto last_x = static_cast<int32_t>(width) - 1;
  for (int32_t y = 0; y < kBoxHeight; ++y) {
    for (int32_t x = 0; x <= last_x; ++x) {
      const int32_t from_side = piece == 0 ? x : (piece == 2 ? last_x - x : 99);
      const int32_t from_edge = std::min(y, kBoxHeight - 1 - y);
      if (from_side < 4 && from_edge < 4) {
        const int32_t dx = 4 - from_side;
        const int32_t dy = 4 - from_edge;
        if (dx * dx + dy * dy > 17) continue;
      }
      Put(picture, x, y, std::min(from_side, from_edge) < 2 ? kRim : kFill);
    }
  }
  return picture;
}

Picture MenuPicture(int row) {
  if (row >= 181 && row <= 183) return NaviBoxPiece(row - 181);
  for (const Family& family : kMenuFamilies) {
    if (row < family.first || row >= family.first + family.count) continue;
    const int piece = row - family.first;
    if (family.glow) return GlowPiece(piece, family.fill);
    return BoxPiece(piece, 16, family.fill);
  }
  if (row <= 3) return ArrowPicture(row);
  if (row <= 7) return CornerPicture(row - 4);
  if (row == 8) return FramePicture(64, 64, 0xFFFFE060, 3);
  if (row <= 192) return PanelPicture(16, 128, 0xE0203048);  // the navigator box's tails
  if (row <= 195) return FlatPicture(128, 8, 0xE0304060);    // player board
  if (row == 196) return YesNoCursor();
  if (row == 197) return YesNoLabel("はい");
  if (row == 198) return YesNoLabel("いいえ");
  if (row == 199 || row == 201) return FlatPicture(16, 64, 0x80F0C040);
  if (row == 200) return FlatPicture(8, 64, 0x80F0C040);
  if (row <= 213) {
    // The blue plate heads the screens; the profile mode select's film frame
    // and the quick game's run up behind it: it hides them whole.
    const uint32_t fills[4] = {0xFF183060, kDeepGreen, 0xE0101010, 0xE0805010};
    // The orange plate heads the boss battle, drill and mission selections
    // at y 24, and the boss battle's lays a plate of its own from y 74: it
    // keeps to its top 48 rows.
    const int32_t height = row >= 211 ? 48 : 64;
    return BarPiece((row - 202) % 3, fills[(row - 202) / 3], height);
  }
  // The mode name plates: the screens lay the mode's name on them.
  return PanelPicture(256, 64, row == 214 ? 0xE0185028 : 0xE0183060);
}

// The main menu's four entries: quick game, personal data, options, quit.
constexpr const char* kEntryNames[4] = {"クイックゲーム", "パーソナルデータ", "オプション", "ゲーム終了"};
constexpr const char* kEntryMessages[4] = {"すぐにゲームをはじめます", "プレイヤーの記録を見ます",
                                           "ゲームの設定を変えます", "ゲームを終了します"};
constexpr uint32_t kEntryColours[4] = {0xFF2060A0, 0xFF20A060, 0xFFA08020, 0xFFA03030};

// The background picture, 640 x 512: a dark gradient with diagonal bands.
Picture TitleMenuBackground() {
  Picture picture = FlatPicture(640, 512, 0xFF000000);
  for (uint32_t y = 0; y < 512; ++y) {
    for (uint32_t x = 0; x < 640; ++x) {
      const uint32_t shade = 24 + y * 40 / 512;
      const bool band = ((x + y) / 48) % 2 == 0;
      const uint32_t blue = band ? shade + 24 : shade + 8;
      picture.texels[y * 640 + x] = 0xFF000000 | (shade / 2 << 16) | (shade << 8) | blue;
    }
  }
  return picture;
}

Picture Cut(const Picture& whole, uint32_t x0, uint32_t y0, uint32_t width, uint32_t height) {
  Picture part = FlatPicture(width, height, 0);
  for (uint32_t y = 0; y < height; ++y) {
    for (uint32_t x = 0; x < width; ++x) part.texels[y * width + x] = whole.At(x0 + x, y0 + y);
  }
  return part;
}

Picture TitleMenuPicture(int row, const Picture& background) {
  if (row < 4) {
    // Each film shows its entry's shortcut key; quit has none.
    const char letter[2] = {row < 3 ? kTitleMenuShortcuts[row].letter : '\0', '\0'};
    return LabelPicture(64, 64, letter, kInk, kEntryColours[row]);
  }
  if (row < 8) return TextPlate(256, 64, 200, 24, kEntryMessages[row - 4], kInk, 0);
  if (row < 12) {
    // The name stands 16 rows above its entry's panel: the word keeps to
    // those rows, clear of the panel's top edge.
    constexpr uint32_t kNameHeight = 14;
    Picture name = FlatPicture(256, 64, 0);
    ArtPen& pen = ArtPen::Shared();
    const std::string_view word = kEntryNames[row - 8];
    pen.Write(name, word, (200 - static_cast<int32_t>(pen.Width(word, kNameHeight))) / 2, 1, kNameHeight,
              0xFFFFE060);
    return name;
  }
  constexpr uint32_t kTiles[6][3] = {{0, 0, 256},   {256, 0, 256},   {512, 0, 128},
                                     {0, 256, 256}, {256, 256, 256}, {512, 256, 128}};
  const uint32_t* tile = kTiles[row - 12];
  return Cut(background, tile[0], tile[1], tile[2], 256);
}

bool WriteMenuSheet(const DataFolder& data) {
  ZipWriter writer;
  for (int row = 0; row < kMenuSheetRows; ++row) {
    const std::string name = "kwal_spr_menu_" + std::string(kMenuSheetRowNames[row]) + ".dds";
    if (!AddPicture(writer, name, MenuPicture(row))) return false;
  }
  return data.Write(kMenuSheetArchive, writer.Finish());
}

bool WriteNameSheet(const DataFolder& data) {
  ZipWriter writer;
  for (int row = 0; row < kNameSheetRows; ++row) {
    const std::string name = "kwal_spr_name_" + std::string(kNameSheetRowNames[row]) + ".dds";
    if (!AddPicture(writer, name, NameSheetLabel(row))) return false;
  }
  return data.Write(kNameSheetArchive, writer.Finish());
}

bool WriteTitleMenuSheet(const DataFolder& data) {
  ZipWriter writer;
  const Picture background = TitleMenuBackground();
  for (int row = 0; row < kTitleMenuSheetRows; ++row) {
    if (!AddPicture(writer, kTitleMenuSheetTextures[row], TitleMenuPicture(row, background))) return false;
  }
  return data.Write(kTitleMenuSheetArchive, writer.Finish());
}

// The sprite put samples v upwards, so pictures it draws are stored
// bottom-up, as the sprite banks' are.
Picture BottomUp(const Picture& picture) {
  Picture flipped = picture;
  for (uint32_t y = 0; y < picture.height; ++y) {
    for (uint32_t x = 0; x < picture.width; ++x) {
      flipped.texels[y * picture.width + x] = picture.At(x, picture.height - 1 - y);
    }
  }
  return flipped;
}

bool WriteArchive(const DataFolder& data, std::string_view path, std::span<const ArchiveMember> members,
                  Picture (*picture)(int member, const ArchiveMember& shape)) {
  ZipWriter writer;
  for (std::size_t i = 0; i < members.size(); ++i) {
    if (!AddPicture(writer, members[i].name, BottomUp(picture(static_cast<int>(i), members[i]))))
      return false;
  }
  return data.Write(path, writer.Finish());
}

Picture LogoPicture(int member, const ArchiveMember& shape) {
  return LabelPicture(shape.width, shape.height, member == 0 ? "RIMA" : "RIMA OLU", kInk, 0xFF301020);
}

Picture TitleExtrasPicture(int member, const ArchiveMember& shape) {
  const char* text[3] = {"KWAL", "'", "\""};
  return LabelPicture(shape.width, shape.height, text[member], kInk, 0);
}

Picture MenuExtrasPicture(int member, const ArchiveMember& shape) {
  return LabelPicture(shape.width, shape.height, Capitals(shape.name.substr(0, shape.name.find('.'))), kInk,
                      0xC0203050);
}

}  // namespace

bool WriteMenuSheetArchives(const DataFolder& data) {
  return WriteMenuSheet(data) && WriteNameSheet(data) && WriteTitleMenuSheet(data);
}

bool WriteFrontEndArchives(const DataFolder& data) {
  return WriteArchive(data, kLogoArchivePath, kLogoArchiveMembers, &LogoPicture) &&
         WriteArchive(data, kTitleExtrasArchivePath, kTitleExtrasMembers, &TitleExtrasPicture) &&
         WriteArchive(data, kMenuExtrasArchivePath, kMenuExtrasMembers, &MenuExtrasPicture);
}

}  // namespace kwal::datagen

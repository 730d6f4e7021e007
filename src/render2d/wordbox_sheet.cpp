/*
 * Draws word boxes, their frames, the dash panel and the target marks from the textures of one
 * lazily loaded sheet. A draw function picks a row number from the WordboxRow constants, asks
 * WordboxSheet() for that row's texture and passes it on with a place, a depth and a colour. Boxes
 * and frames first go through BoxPieces, which cuts the rectangle into nine pieces so that the
 * corners keep their 8 pixels while the parts between them grow. The row names and the constants
 * must stay in step, since nothing but the number ties them together.
 */
#include "render2d/wordbox_sheet.h"

#include <cmath>

#include "render2d/sheet_rects.h"
#include "render2d/system_mask.h"

namespace kwal {

// clang-format off
const std::array<std::string_view, kWordboxSheetRows> kWordboxSheetRowNames = {
    // 0-4
    "wordbox00", "wordbox01", "wordbox02", "wordbox03", "wordbox04",
    // 5-12
    "wordwaku00", "wordwaku01", "wordwaku02", "wordwaku03", "wordwaku04", "wordwaku05", "wordwaku06", "wordwaku07",
    // 13-17
    "zoombox00", "zoombox01", "zoombox02", "zoombox03", "zoombox04",
    // 18-25
    "zoomwaku00", "zoomwaku01", "zoomwaku02", "zoomwaku03", "zoomwaku04", "zoomwaku05", "zoomwaku06", "zoomwaku07",
    // 26
    "marathonbox",
    // 27
    "marathonwaku",
    // 28
    "marathonok",
    // 29-36
    "marathonzombie00", "marathonzombie01", "marathonzombie02", "marathonzombie03", "marathonzombie04", "marathonzombie05", "marathonzombie06", "marathonzombie07",
    // 37
    "marathonspeed",
    // 38-47
    "marathon00", "marathon01", "marathon02", "marathon03", "marathon04", "marathon05", "marathon06", "marathon07", "marathon08", "marathon09",
    // 48-51
    "target_b00", "target_b01", "target_b02", "target_b03",
    // 52-55
    "target_r00", "target_r01", "target_r02", "target_r03",
    // 56
    "gengo",
    // 57
    "survival_brain_siso_hatena",
};
// clang-format on

namespace {

// Row numbers into kWordboxSheetRowNames. For a group the constant is its first row and the draw
// adds an offset, so digit 7 is row 38 + 7 = 45, "marathon07". Inserting or moving a name shifts
// the rows behind it, and these values must follow.
enum WordboxRow {
  kBoxRows = 0,
  kWordFrameRows = 5,
  kZoomBoxRows = 13,
  kZoomFrameRows = 18,
  kMarathonBox = 26,
  kMarathonFrame = 27,
  kMarathonOk = 28,
  kMarathonZombies = 29,
  kMarathonSpeedLabel = 37,
  kMarathonDigits = 38,
  kBlueTargets = 48,
  kRedTargets = 52,
  kBrainQuestionMark = 57,
};

// Anchor top left with wrap addressing in u (0x40) and v (0x100), so that an
// 8-pixel texture repeats along a piece.
constexpr uint32_t kWrapUV = 0x145;
// For edges that repeat in one direction: 0x45 is 0x40 plus the anchor 5, and 0x105 is 0x100 plus
// the same 5.
constexpr uint32_t kWrapU = 0x45;
constexpr uint32_t kWrapV = 0x105;
constexpr float kBorder = 8.0f;

struct Piece {
  float x, y, w, h;
};

// The nine pieces of a box in drawing order: top-left, top, top-right, left,
// centre, right, bottom-left, bottom, bottom-right.
std::array<Piece, 9> BoxPieces(float x, float y, float w, float h) {
  // The pairs are a start and a length. For x = 100 and w = 48 the columns are 100 for 8, 108 for
  // 32 and 140 for 8. The middle length is w - 16, so w and h must be at least 16 to keep it from
  // going negative.
  const float columns[3][2] = {{x, kBorder}, {x + kBorder, w - 2 * kBorder}, {x + w - kBorder, kBorder}};
  const float rows[3][2] = {{y, kBorder}, {y + kBorder, h - 2 * kBorder}, {y + h - kBorder, kBorder}};
  std::array<Piece, 9> pieces{};
  for (int r = 0; r < 3; ++r) {
    // Row by row, which makes piece 4 the centre; kBoxPieceRow and kFramePiece rely on this
    // numbering.
    for (int c = 0; c < 3; ++c) pieces[r * 3 + c] = {columns[c][0], rows[r][0], columns[c][1], rows[r][1]};
  }
  return pieces;
}

void DrawTiledPiece(uint32_t argb, KzTexture* texture, const Piece& piece, float u_tiles, float v_tiles,
                    uint32_t flags) {
  DrawTextureRectUV(argb, texture, piece.x, piece.y, kWordboxDepth, piece.w, piece.h, flags, 0.0f, 0.0f,
                    u_tiles, v_tiles);
}

// Corners have textures of their own; the edges and the centre share the
// middle one.
constexpr int kBoxPieceRow[9] = {0, 2, 1, 2, 2, 2, 3, 2, 4};

void DrawTiledBox(int first_row, float x, float y, float w, float h, uint32_t argb) {
  const std::array<Piece, 9> pieces = BoxPieces(x, y, w, h);
  for (int i = 0; i < 9; ++i) {
    const Piece& piece = pieces[i];
    // Size over 8 is the number of repeats: a middle of 32 pixels gets 4, a corner gets 1, and a
    // middle of 20 gets 2.5, its last tile cut in half.
    DrawTiledPiece(argb, WordboxSheet().Row(first_row + kBoxPieceRow[i]), piece, piece.w / kBorder,
                   piece.h / kBorder, kWrapUV);
  }
}

// The frames' eight pieces: the box's pieces without the centre.
constexpr int kFramePiece[8] = {0, 1, 2, 3, 5, 6, 7, 8};

}  // namespace

// Both statics are built on the first call and shared by later ones. `rows` stands first because
// the sheet is constructed from it, which also means it is destroyed after the sheet.
ScreenSheet& WordboxSheet() {
  static const NamedSheetRows rows(kWordboxSheetArchive, "kwal_spr_wordbox_", kWordboxSheetRowNames, ".dds");
  static ScreenSheet sheet(rows.rows(), {.policy = SheetLoadPolicy::kLazy,
                                         .acquire_companions = AcquireSystemMask,
                                         .release_companions = ReleaseSystemMask});
  return sheet;
}

void AcquireWordboxSheet() { WordboxSheet().Acquire(); }
void ReleaseWordboxSheet() { WordboxSheet().Release(); }
bool LoadWordboxSheet() { return WordboxSheet().Load(); }
void UnloadWordboxSheet() { WordboxSheet().Unload(); }

void DrawWordboxBox(float x, float y, float w, float h, uint32_t argb) {
  DrawTiledBox(kBoxRows, x, y, w, h, argb);
}

void DrawWordboxZoomBox(float x, float y, float w, float h, uint32_t argb) {
  DrawTiledBox(kZoomBoxRows, x, y, w, h, argb);
}

void DrawWordboxWordFrame(float x, float y, float w, float h, uint32_t argb, uint32_t extra_flags) {
  const std::array<Piece, 9> pieces = BoxPieces(x, y, w, h);
  // i counts the frame's textures and kFramePiece gives the place: from i = 4 on, the piece number
  // is one ahead because the centre is left out.
  for (int i = 0; i < 8; ++i) {
    const int piece_index = kFramePiece[i];
    const Piece& piece = pieces[piece_index];
    // Corners hold one tile and need no wrapping; the top and bottom pieces (1 and 7) repeat along
    // u, the left and right ones (3 and 5) along v.
    uint32_t flags = 5;
    if (piece_index == 1 || piece_index == 7) flags = kWrapU;
    if (piece_index == 3 || piece_index == 5) flags = kWrapV;
    // Whole tiles only: the texture stretches to fill the rest.
    DrawTiledPiece(argb, WordboxSheet().Row(kWordFrameRows + i), piece, std::trunc(piece.w / kBorder),
                   std::trunc(piece.h / kBorder), extra_flags | flags);
  }
}

void DrawWordboxZoomFrame(float x, float y, float w, float h, uint32_t argb) {
  const std::array<Piece, 9> pieces = BoxPieces(x, y, w, h);
  for (int i = 0; i < 8; ++i) {
    const Piece& piece = pieces[kFramePiece[i]];
    // The fraction is kept here, so a middle of 29 pixels shows 3.625 tiles at their own size, the
    // last one cut.
    DrawTiledPiece(argb, WordboxSheet().Row(kZoomFrameRows + i), piece, piece.w / kBorder, piece.h / kBorder,
                   kWrapUV);
  }
}

namespace {

// The dash box shows the left 280 of its texture's 512 texels.
void DrawMarathonPanel(int row, uint32_t argb, float x, float y) {
  // The box and its frame share this rectangle, so the same x, y lays one exactly over the other.
  DrawTextureRectUV(argb, WordboxSheet().Row(row), x, y, kWordboxDepth, 280, 128, kAnchorTopLeft, 0.0f, 0.0f,
                    280.0f / 512.0f, 1.0f);
}

}  // namespace

void DrawWordboxMarathonBox(uint32_t argb, float x, float y) { DrawMarathonPanel(kMarathonBox, argb, x, y); }

void DrawWordboxMarathonFrame(uint32_t argb, float x, float y) {
  DrawMarathonPanel(kMarathonFrame, argb, x, y);
}

void DrawWordboxMarathonZombie(int index, float x, float y) {
  // The second modulo is for negative indices, whose remainder is negative in C++: -1 gives -1 + 8
  // = 7, while 8 wraps to 0.
  const int picture = ((index % 8) + 8) % 8;
  DrawTextureRect(kOpaqueWhite, WordboxSheet().Row(kMarathonZombies + picture), x, y, kWordboxDepth, 128, 128,
                  kAnchorTopLeft);
}

void DrawWordboxMarathonSpeed(int value, float x, float y) {
  // The label sits right of the digits, which take up 3 x 16 = 48 pixels from x.
  DrawTextureRect(kOpaqueWhite, WordboxSheet().Row(kMarathonSpeedLabel), x + 48, y, kWordboxDepth, 64, 32,
                  kAnchorTopLeft);
  // Held to two digits, so the hundreds position always shows 0.
  const int speed = value < 0 ? 0 : (value > 99 ? 99 : value);
  // A value of 7 gives 0, 0, 7; a value of 150 is held to 99 and gives 0, 9, 9.
  const int digits[3] = {speed / 100, speed / 10 % 10, speed % 10};
  for (int i = 0; i < 3; ++i) {
    DrawTextureRect(kOpaqueWhite, WordboxSheet().Row(kMarathonDigits + digits[i]),
                    x + 16.0f * static_cast<float>(i), y, kWordboxDepth, 16, 32, kAnchorTopLeft);
  }
}

void DrawWordboxMarathonOk(float x, float y) {
  DrawTextureRect(kOpaqueWhite, WordboxSheet().Row(kMarathonOk), x, y, kWordboxDepth, 256, 32,
                  kAnchorTopLeft);
}

// `index` is added to the first row unchecked and must be 0 to 3, the size of both groups; blue
// with 4 would already reach the red marks at row 52.
void DrawWordboxTarget(int kind, int index, float x, float y, float z, float scale, uint32_t argb) {
  int first_row = 0;
  if (kind == 0) {
    first_row = kRedTargets;
  } else if (kind == 1) {
    first_row = kBlueTargets;
  } else {
    return;
  }
  // The mark is the top-left 42 x 34 texels of a 64 x 64 texture.
  DrawTextureRectUV(argb, WordboxSheet().Row(first_row + index), x, y, z, 42 * scale, 34 * scale,
                    kAnchorTopLeft, 0.0f, 0.0f, 42.0f / 64.0f, 34.0f / 64.0f);
}

void DrawWordboxBrainQuestionMark(float x, float y, float z) {
  DrawTextureNative(WordboxSheet().Row(kBrainQuestionMark), x, y, z, 1.0f, kAnchorTopLeft);
}

}  // namespace kwal

#include "pause_archive.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/pause/pause_frame_layout.h"
#include "app/pause/pause_textures.h"
#include "app/shell/region_language.h"
#include "choice_cursor_art.h"
#include "dds_writer.h"
#include "japanese_text.h"
#include "platform/game_path.h"
#include "zip_writer.h"

namespace kwal::datagen {
namespace {

constexpr int32_t kFrameWidth = 512;
constexpr int32_t kFrameHeight = 128;
// The frames' top left on the 640 x 480 screen in this build's region.
constexpr int32_t kFrameLeft = static_cast<int32_t>(QuestionFrameX(kBuildRegion)) - kFrameWidth / 2;
constexpr int32_t kFrameTop = static_cast<int32_t>(kQuestionFrameY) - kFrameHeight / 2;
// The frame pictures fill only their left part: centred at the larger of the
// regions' x, a frame's texel 454 is the screen's right edge.
constexpr int32_t kVisibleTexels = 640 - (static_cast<int32_t>(QuestionFrameX(1)) - kFrameWidth / 2);
static_assert(kVisibleTexels == 454);

constexpr uint32_t kTextCell = 20;
constexpr uint32_t kPanelFill = 0xE8182848;
constexpr uint32_t kPanelRim = 0xFFC8D8F0;
constexpr uint32_t kQuestionInk = 0xFFFFFFFF;
constexpr uint32_t kAnswerInk = 0xFFFFFFFF;

// "ゲームを終了します。" / "よろしいですか？": the quit dialog's question.
constexpr std::string_view kQuitQuestionLines[] = {
    "\x83\x51\x81\x5b\x83\x80\x82\xf0\x8f\x49\x97\xb9\x82\xb5\x82\xdc\x82\xb7\x81\x42",
    "\x82\xe6\x82\xeb\x82\xb5\x82\xa2\x82\xc5\x82\xb7\x82\xa9\x81\x48",
};
// "ゲームを中断しますか？": the pause menu's quit confirmation.
constexpr std::string_view kConfirmationQuestion =
    "\x83\x51\x81\x5b\x83\x80\x82\xf0\x92\x86\x92\x66\x82\xb5\x82\xdc\x82\xb7\x82\xa9\x81\x48";
constexpr std::string_view kAnswerYes = "\x82\xcd\x82\xa2";         // "はい"
constexpr std::string_view kAnswerNo = "\x82\xa2\x82\xa2\x82\xa6";  // "いいえ"

// Where a frame's text goes, in texels of the frame picture.
struct FrameText {
  std::vector<std::string_view> question_lines;
  int32_t question_top;
  int32_t centre_x;        // of the panel, the question and the answers
  int32_t answer_tops[2];  // "yes", "no"
};

// The answers centred in the cursor bar, which both frames anchor at its
// top centre.
constexpr int32_t kBarHalf = kChoiceBarHeight / 2;

FrameText QuitDialogText() {
  return {{kQuitQuestionLines[0], kQuitQuestionLines[1]},
          8,
          static_cast<int32_t>(kQuitCursorX) - kFrameLeft,
          {static_cast<int32_t>(kQuitCursorYesY) - kFrameTop + kBarHalf - kTextCell / 2,
           static_cast<int32_t>(kQuitCursorNoY) - kFrameTop + kBarHalf - kTextCell / 2}};
}

FrameText ConfirmationText() {
  return {{kConfirmationQuestion},
          24,
          static_cast<int32_t>(kConfirmationCursorX) - kFrameLeft,
          {static_cast<int32_t>(kConfirmationCursorYesY) - kFrameTop + kBarHalf - kTextCell / 2,
           static_cast<int32_t>(kConfirmationCursorNoY) - kFrameTop + kBarHalf - kTextCell / 2}};
}

Picture Blank(int32_t width, int32_t height) {
  Picture picture;
  picture.width = static_cast<uint32_t>(width);
  picture.height = static_cast<uint32_t>(height);
  picture.texels.assign(picture.width * picture.height, 0);
  return picture;
}

// A rounded panel from x0 to x1 (exclusive) and y0 to y1 with a two-texel rim.
void FillPanel(Picture& picture, int32_t x0, int32_t x1, int32_t y0, int32_t y1, uint32_t fill,
               uint32_t rim) {
  constexpr int32_t kCorner = 6;
  for (int32_t y = y0; y < y1; ++y) {
    for (int32_t x = x0; x < x1; ++x) {
      const int32_t dx = std::max({x0 + kCorner - x, x - (x1 - 1 - kCorner), 0});
      const int32_t dy = std::max({y0 + kCorner - y, y - (y1 - 1 - kCorner), 0});
      const int32_t d2 = dx * dx + dy * dy;
      if (d2 > kCorner * kCorner) continue;
      const bool on_rim =
          d2 > (kCorner - 2) * (kCorner - 2) || x < x0 + 2 || x >= x1 - 2 || y < y0 + 2 || y >= y1 - 2;
      picture.texels[static_cast<size_t>(y) * picture.width + static_cast<size_t>(x)] = on_rim ? rim : fill;
    }
  }
}

// A question frame: a panel inside the visible texels holding the question
// and, under the cursor's places, "はい" and "いいえ".
Picture QuestionFrame(JapaneseTextPen& pen, const FrameText& text) {
  constexpr int32_t kPanelHalfWidth = 150;
  Picture picture = Blank(kFrameWidth, kFrameHeight);
  FillPanel(picture, text.centre_x - kPanelHalfWidth, text.centre_x + kPanelHalfWidth, 2, kFrameHeight - 2,
            kPanelFill, kPanelRim);
  int32_t top = text.question_top;
  for (std::string_view line : text.question_lines) {
    pen.DrawCentred(picture, line, text.centre_x, top, kQuestionInk);
    top += static_cast<int32_t>(kTextCell) + 3;
  }
  pen.DrawCentred(picture, kAnswerYes, text.centre_x, text.answer_tops[0], kAnswerInk);
  pen.DrawCentred(picture, kAnswerNo, text.centre_x, text.answer_tops[1], kAnswerInk);
  return picture;
}

// Both frames' cursor: the choice bar of every question, over the answer.
Picture CursorBar(int32_t width, int32_t height) {
  constexpr int32_t kBarHalfWidth = 56;
  Picture picture = Blank(width, height);
  PaintChoiceCursorBar(picture, width / 2 - kBarHalfWidth, 3, width / 2 + kBarHalfWidth, height - 3);
  return picture;
}

// The sprite put samples its textures with v rising toward the sprite's top
// edge, so the pictures are stored bottom row first.
Picture UpsideDown(const Picture& picture) {
  Picture turned = picture;
  for (uint32_t y = 0; y < picture.height; ++y) {
    std::copy_n(
        picture.texels.begin() + static_cast<std::ptrdiff_t>(y * picture.width), picture.width,
        turned.texels.begin() + static_cast<std::ptrdiff_t>((picture.height - 1 - y) * picture.width));
  }
  return turned;
}

}  // namespace

std::optional<PausePictures> DrawPausePictures() {
  const std::unique_ptr<JapaneseTextPen> pen = JapaneseTextPen::Open(kTextCell);
  if (pen == nullptr) return std::nullopt;
  const PauseSpriteSize cursor = GetPauseSpriteSize(kPauseSpriteQuitCursor);
  PausePictures pictures;
  pictures[kPauseSpriteConfirmation] = QuestionFrame(*pen, ConfirmationText());
  pictures[kPauseSpriteQuitDialog] = QuestionFrame(*pen, QuitDialogText());
  pictures[kPauseSpriteQuitCursor] = CursorBar(cursor.width, cursor.height);
  return pictures;
}

int32_t PauseFrameVisibleTexels() { return kVisibleTexels; }

bool WritePauseArchive(const DataFolder& data) {
  // The language code of a region-2 build.
  const PauseArchiveChoice choice = ChoosePauseArchive(kBuildRegion, 2);
  const std::optional<std::string> name = platform::NormaliseGameName(choice.archive);
  const std::optional<PausePictures> pictures = DrawPausePictures();
  if (!name || !pictures) return false;
  ZipWriter writer;
  for (int definition = 0; definition < kPauseSpriteCount; ++definition) {
    const std::optional<std::vector<uint8_t>> image =
        WriteDds(UpsideDown((*pictures)[definition]), platform::D3DFMT_A8R8G8B8);
    if (!image || !writer.Add(PauseTextureMember(definition, choice), *image)) return false;
  }
  return data.Write(*name, writer.Finish());
}

}  // namespace kwal::datagen

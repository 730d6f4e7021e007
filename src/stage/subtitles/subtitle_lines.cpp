#include "stage/subtitles/subtitle_lines.h"

#include <algorithm>

#include "render2d/sprite_put.h"
#include "stage/event/event_script_state.h"

namespace kwal {
namespace {

constexpr float kScreenCentre = 320.0f;
constexpr float kLeftMargin = 60.0f;
constexpr float kRightMargin = 580.0f;
constexpr float kBandRightLimit = 632.0f;
constexpr float kLineStep = 25.0f;
constexpr float kGlyphDepth = 0.0001f;
constexpr float kBandDepth = 0.5f;
constexpr std::uint16_t kTopLeft = 5;
constexpr std::uint16_t kTopLeftMirrored = 0x15;
// Set J glyphs are centred in their width inside a 32-unit cell.
constexpr int kJapaneseCellHalf = 16;
// The two special glyphs stand this far right of the pen.
constexpr float kSpecialGlyphShift = 4.0f;

SubtitleGlyphPutter g_put_apostrophe = nullptr;
SubtitleGlyphPutter g_put_double_quote = nullptr;

void PutQuoteGlyph(SubtitleGlyphPutter putter, float x, float y) {
  if (putter != nullptr) putter(x, y);
}

// The text's lines, split at the line breaks, up to the end code.
std::vector<std::vector<std::uint16_t>> SplitLines(std::span<const std::uint16_t> text) {
  std::vector<std::vector<std::uint16_t>> lines(1);
  for (std::uint16_t code : text) {
    if (code == kSubtitleTextEnd) break;
    if (code == kSubtitleLineBreak) {
      lines.emplace_back();
    } else {
      lines.back().push_back(code);
    }
  }
  return lines;
}

}  // namespace

void SetSubtitleQuoteGlyphPutters(SubtitleGlyphPutter apostrophe, SubtitleGlyphPutter double_quote) {
  g_put_apostrophe = apostrophe;
  g_put_double_quote = double_quote;
}

int SubtitleCodeWidth(SubtitleGlyphSet set, std::uint16_t code) {
  if (code == kSubtitleSpace) return kSubtitleSpaceWidth;
  return IsSubtitleGlyph(set, code) ? SubtitleGlyphWidth(set, code) : 0;
}

void CJimakuAdapter::Step() {
  if (counter == start_frame) state = kShown;
  if (counter == end_frame || GetEventSkipState().skip_in_progress != 0) state = kEnded;
  ++counter;
}

CLineStringBase::CLineStringBase(SubtitleGlyphSet set, int line_count, float y, float band_drop,
                                 std::span<const std::uint16_t> text, int start, int end)
    : CJimakuAdapter(start, end), set_(set), band_drop_(band_drop) {
  std::vector<std::vector<std::uint16_t>> lines = SplitLines(text);
  // A text that ends before it has the class's lines is not laid out and
  // draws nothing; lines past the class's are not shown.
  if (lines.size() < static_cast<std::size_t>(line_count)) return;
  lines.resize(static_cast<std::size_t>(line_count));
  for (std::size_t i = 0; i < lines.size(); ++i) {
    SubtitleRow row;
    row.codes = std::move(lines[i]);
    for (std::uint16_t code : row.codes) row.width += SubtitleCodeWidth(set, code);
    const auto width = static_cast<float>(row.width);
    // The last line sits at y, the ones before it a line step higher each.
    row.y = y - kLineStep * static_cast<float>(line_count - 1 - static_cast<int>(i));
    const bool centred = line_count == 1 || (line_count == 3 && i == 1);
    if (centred) {
      row.x = set == SubtitleGlyphSet::kA ? kScreenCentre - static_cast<float>(row.width / 2)
                                          : kScreenCentre - width / 2.0f;
    } else if (i == 0) {
      row.x = kLeftMargin;
    } else {
      row.x = kRightMargin - width;
    }
    row.band_left = std::max(0.0f, row.x - kSubtitleBandPieceWidth);
    row.band_middle = row.band_left + kSubtitleBandPieceWidth;
    row.band_right = std::min(kBandRightLimit, row.band_middle + width);
    row.band_stretch = (row.band_right - row.band_middle) / kSubtitleBandPieceWidth;
    rows_.push_back(std::move(row));
  }
}

void CLineStringBase::Draw() {
  if (state != kShown) return;
  for (const SubtitleRow& row : rows_) {
    float pen = row.x;
    for (std::uint16_t code : row.codes) {
      const int width = SubtitleCodeWidth(set_, code);
      if (code != kSubtitleSpace && IsSubtitleGlyph(set_, code)) {
        const int special = SubtitleSpecialGlyph(set_, code);
        if (special == kSubtitleApostropheA) {
          PutQuoteGlyph(g_put_apostrophe, pen + kSpecialGlyphShift, row.y);
        } else if (special == kSubtitleQuoteA) {
          PutQuoteGlyph(g_put_double_quote, pen + kSpecialGlyphShift, row.y);
        } else {
          const float x =
              set_ == SubtitleGlyphSet::kJ ? pen - static_cast<float>(kJapaneseCellHalf - width / 2) : pen;
          PutSprite(0, kTopLeft, SubtitleGlyphSprite(set_, code), x, row.y, kGlyphDepth, 1.0f, 1.0f, 1.0f);
        }
      }
      pen += static_cast<float>(width);
    }
  }
  for (const SubtitleRow& row : rows_) {
    const float y = row.y + band_drop_;
    PutSprite(0, kTopLeft, kSubtitleBandCapSprite, row.band_left, y, kBandDepth, 1.0f, 1.0f, 1.0f);
    PutSprite(0, kTopLeft, kSubtitleBandMiddleSprite, row.band_middle, y, kBandDepth, row.band_stretch, 1.0f,
              1.0f);
    PutSprite(0, kTopLeftMirrored, kSubtitleBandCapSprite, row.band_right, y, kBandDepth, 1.0f, 1.0f, 1.0f);
  }
}

void CLineStringBase::Lift(float height) {
  for (SubtitleRow& row : rows_) row.y -= height;
}

std::unique_ptr<CLineStringBase> MakeSubtitleLine(int kind, std::span<const std::uint16_t> text, int start,
                                                  int end) {
  switch (kind) {
    case 1:
      return std::make_unique<CLineStringCenter>(380.0f, text, start, end);
    case 2:
      return std::make_unique<CLineString2>(386.0f, text, start, end);
    case 3:
      return std::make_unique<CLineStringCenter>(335.0f, text, start, end);
    case 11:
      return std::make_unique<CLineStringCenter>(312.0f, text, start, end);
    case 12:
      return std::make_unique<CLineString2>(322.0f, text, start, end);
    case 21:
    case 24:
      return std::make_unique<CLineStringJP>(380.0f, text, start, end);
    case 22:
    case 25:
      return std::make_unique<CLineStringJP2>(380.0f, text, start, end);
    case 23:
    case 26:
      return std::make_unique<CLineStringJP3>(380.0f, text, start, end);
    case 31:
      return std::make_unique<CLineStringEU>(380.0f, text, start, end);
    case 32:
      return std::make_unique<CLineStringEU2>(380.0f, text, start, end);
    case 33:
      return std::make_unique<CLineStringEU3>(380.0f, text, start, end);
    case 34:
      return std::make_unique<CLineStringEU>(312.0f, text, start, end);
    case 35:
      return std::make_unique<CLineStringEU2>(322.0f, text, start, end);
    case 36:
      return std::make_unique<CLineStringEU3>(322.0f, text, start, end);
    default:
      return nullptr;
  }
}

}  // namespace kwal

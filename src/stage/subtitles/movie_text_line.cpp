/*
 * Draws one subtitle text glyph by glyph, while a MovieSpriteCue supplies its timing, alpha and
 * starting position. The constructor fixes the text and its height, Step moves the cue on, and
 * Draw walks the codes. The text is a view into the loaded movie bank, not a copy, so that bank
 * must stay loaded for as long as the line is drawn.
 */
#include "stage/subtitles/movie_text_line.h"

#include <algorithm>

#include "render2d/sprite_put.h"
#include "render2d/subtitle_glyph_sets.h"
#include "stage/subtitles/subtitle_banks.h"
#include "stage/subtitles/subtitle_lines.h"

namespace kwal {
namespace {

constexpr float kLeft = 48.0f;
constexpr float kSecondLineLeft = 64.0f;
constexpr float kLineStep = 24.0f;
constexpr float kOneLineTop = 376.0f;
constexpr float kTwoLineTop = 354.0f;
// In milliseconds: alpha rises from 1499 to 1832 and falls from 5000 (5966 - 966) to 5966.
constexpr std::int32_t kStart = 1499;
constexpr std::int32_t kEnd = 5966;
constexpr std::int32_t kFadeIn = 333;
constexpr std::int32_t kFadeOut = 966;
constexpr std::uint16_t kTopLeft = 5;
constexpr float kGlyphDepth = 0.0001f;

// A bank entry's span runs on to the end of the file, so it is cut here; without an end code the
// whole span is kept.
std::span<const std::uint16_t> UpToTheEnd(std::span<const std::uint16_t> text) {
  const auto end = std::find(text.begin(), text.end(), kSubtitleTextEnd);
  return text.first(static_cast<std::size_t>(end - text.begin()));
}

}  // namespace

MovieTextLine::MovieTextLine(std::span<const std::uint16_t> text) : text_(UpToTheEnd(text)) {
  const bool two_lines = std::find(text_.begin(), text_.end(), kSubtitleLineBreak) != text_.end();
  // Sprite 0 is a filler, since the cue's own Draw is not called.
  timing_.Set(0, kStart, kEnd, kFadeIn, kFadeOut, kLeft, two_lines ? kTwoLineTop : kOneLineTop);
}

void MovieTextLine::Step(std::int64_t milliseconds) { timing_.Step(milliseconds); }

void MovieTextLine::Draw() const {
  if (!IsShown()) return;
  float x = timing_.x;
  float y = timing_.y;
  for (std::uint16_t code : text_) {
    if (code == kSubtitleLineBreak) {
      // The second line is indented to 64 and, from a top of 354, lands at 378.
      x = kSecondLineLeft;
      y += kLineStep;
      continue;
    }
    if (code != kSubtitleSpace && IsSubtitleGlyph(SubtitleGlyphSet::kE, code) &&
        SubtitleSpecialGlyph(SubtitleGlyphSet::kE, code) == 0) {
      PutSprite(0, kTopLeft, SubtitleGlyphSprite(SubtitleGlyphSet::kE, code), x, y, kGlyphDepth, 1.0f, 1.0f,
                timing_.alpha);
    }
    // Codes that draw nothing, such as spaces, still advance by their width.
    x += static_cast<float>(SubtitleCodeWidth(SubtitleGlyphSet::kE, code));
  }
}

std::unique_ptr<MovieTextLine> MakeMovieTextLine(int index) {
  const SubtitleEntry* entry = FindSubtitleEntry(SubtitleSlot::kMovie, index);
  if (entry == nullptr) return nullptr;
  return std::make_unique<MovieTextLine>(entry->text);
}

}  // namespace kwal

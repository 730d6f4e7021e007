#pragma once
// Subtitle lines: timed texts drawn at the bottom of the 640 x 480 screen on
// a framed band, made of the glyph sprites of the font bank. A text is a run
// of 16-bit glyph codes: 4093 is a space 10 units wide, 4094 starts the next
// line, 4095 ends the text. The entry kind of a subtitle bank chooses the
// class: one, two or three lines, the glyph set, and the height.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "render2d/subtitle_glyph_sets.h"

namespace kwal {

inline constexpr std::uint16_t kSubtitleSpace = 4093;
inline constexpr std::uint16_t kSubtitleLineBreak = 4094;
inline constexpr std::uint16_t kSubtitleTextEnd = 4095;
inline constexpr int kSubtitleSpaceWidth = 10;

// `IJimaku`: what the active line list steps, draws and removes.
class IJimaku {
 public:
  virtual ~IJimaku() = default;
  virtual void Step() = 0;
  virtual void Draw() = 0;
  virtual bool IsEnded() const = 0;
};

// `CJimakuAdapter`: the timing. The counter runs from 0 each step; the line
// shows from its start frame and ends at its end frame or at a skip.
class CJimakuAdapter : public IJimaku {
 public:
  enum State { kWaiting = 0, kShown = 1, kEnded = 2 };

  CJimakuAdapter(int start, int end) : start_frame(start), end_frame(end) {}
  void Step() override;
  bool IsEnded() const override { return state == kEnded; }

  int state = kWaiting;
  int start_frame;
  int end_frame;
  int counter = 0;
};

// One line of a subtitle: its glyph codes, where its text starts (x, and y
// of its top), its width, and its band (left cap, middle start, right cap and
// the middle's stretch).
struct SubtitleRow {
  std::vector<std::uint16_t> codes;
  int width = 0;
  float x = 0.0f;
  float y = 0.0f;
  float band_left = 0.0f;
  float band_middle = 0.0f;
  float band_right = 0.0f;
  float band_stretch = 0.0f;
};

// The line classes share their layout and drawing; they differ in the glyph
// set, the number of lines and where the band sits.
class CLineStringBase : public CJimakuAdapter {
 public:
  // Draws the glyphs, then the bands, while shown.
  void Draw() override;
  const std::vector<SubtitleRow>& Rows() const { return rows_; }
  // Moves every row and its band up by `height`.
  void Lift(float height);
  SubtitleGlyphSet GlyphSet() const { return set_; }

 protected:
  // `y` is the top of the last line; a text with fewer lines than the class
  // has is not laid out (no rows: nothing is drawn).
  CLineStringBase(SubtitleGlyphSet set, int line_count, float y, float band_drop,
                  std::span<const std::uint16_t> text, int start, int end);

 private:
  SubtitleGlyphSet set_;
  float band_drop_;
  std::vector<SubtitleRow> rows_;
};

class CLineStringCenter : public CLineStringBase {
 public:
  CLineStringCenter(float y, std::span<const std::uint16_t> text, int start, int end)
      : CLineStringBase(SubtitleGlyphSet::kA, 1, y, 0.0f, text, start, end) {}
};
class CLineString2 : public CLineStringBase {
 public:
  CLineString2(float y, std::span<const std::uint16_t> text, int start, int end)
      : CLineStringBase(SubtitleGlyphSet::kA, 2, y, 0.0f, text, start, end) {}
};
class CLineStringJP : public CLineStringBase {
 public:
  CLineStringJP(float y, std::span<const std::uint16_t> text, int start, int end)
      : CLineStringBase(SubtitleGlyphSet::kJ, 1, y, 2.0f, text, start, end) {}
};
class CLineStringJP2 : public CLineStringBase {
 public:
  CLineStringJP2(float y, std::span<const std::uint16_t> text, int start, int end)
      : CLineStringBase(SubtitleGlyphSet::kJ, 2, y, 2.0f, text, start, end) {}
};
class CLineStringJP3 : public CLineStringBase {
 public:
  CLineStringJP3(float y, std::span<const std::uint16_t> text, int start, int end)
      : CLineStringBase(SubtitleGlyphSet::kJ, 3, y, 2.0f, text, start, end) {}
};
class CLineStringEU : public CLineStringBase {
 public:
  CLineStringEU(float y, std::span<const std::uint16_t> text, int start, int end)
      : CLineStringBase(SubtitleGlyphSet::kE, 1, y, 0.0f, text, start, end) {}
};
class CLineStringEU2 : public CLineStringBase {
 public:
  CLineStringEU2(float y, std::span<const std::uint16_t> text, int start, int end)
      : CLineStringBase(SubtitleGlyphSet::kE, 2, y, 0.0f, text, start, end) {}
};
class CLineStringEU3 : public CLineStringBase {
 public:
  CLineStringEU3(float y, std::span<const std::uint16_t> text, int start, int end)
      : CLineStringBase(SubtitleGlyphSet::kE, 3, y, 2.0f, text, start, end) {}
};

// The line an entry of `kind` makes of `text` (read up to its end code or
// the span's end); null for a kind that makes no line.
std::unique_ptr<CLineStringBase> MakeSubtitleLine(int kind, std::span<const std::uint16_t> text, int start,
                                                  int end);

// The pen advance of a code of the set: spaces 10, codes the set does not
// have 0.
int SubtitleCodeWidth(SubtitleGlyphSet set, std::uint16_t code);

// The apostrophe and the double quotation mark are pictures of the title's
// archive, which the front end owns: the shell installs the front end's
// putters (`PutJimakuGlyph62`, `PutJimakuGlyph63`). Until then (or after
// null) those two glyphs are not drawn.
using SubtitleGlyphPutter = void (*)(float x, float y);
void SetSubtitleQuoteGlyphPutters(SubtitleGlyphPutter apostrophe, SubtitleGlyphPutter double_quote);

}  // namespace kwal

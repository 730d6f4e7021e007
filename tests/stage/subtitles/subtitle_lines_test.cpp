// Subtitle lines: the class and height an entry kind gives, where each line
// and its band are laid out, and when a line shows and ends; a raised line;
// the movie's text line and its fades.
#include "stage/subtitles/subtitle_lines.h"

#include <gtest/gtest.h>

#include <vector>

#include "stage/event/event_script_state.h"
#include "stage/subtitles/movie_text_line.h"

namespace kwal {
namespace {

constexpr std::uint16_t kEnd = kSubtitleTextEnd;
constexpr std::uint16_t kBreak = kSubtitleLineBreak;
constexpr std::uint16_t kSpace = kSubtitleSpace;

struct KindCase {
  int kind;
  SubtitleGlyphSet set;
  std::size_t lines;
  float last_line_y;
};

TEST(SubtitleLines, EachKindMakesItsClassAtItsHeightAndOtherKindsMakeNothing) {
  // Three lines of one glyph each, enough for every class.
  const std::vector<std::uint16_t> text = {0, kBreak, 1, kBreak, 2, kEnd};
  const KindCase cases[] = {
      {1, SubtitleGlyphSet::kA, 1, 380},  {2, SubtitleGlyphSet::kA, 2, 386},
      {3, SubtitleGlyphSet::kA, 1, 335},  {11, SubtitleGlyphSet::kA, 1, 312},
      {12, SubtitleGlyphSet::kA, 2, 322}, {21, SubtitleGlyphSet::kJ, 1, 380},
      {24, SubtitleGlyphSet::kJ, 1, 380}, {22, SubtitleGlyphSet::kJ, 2, 380},
      {25, SubtitleGlyphSet::kJ, 2, 380}, {23, SubtitleGlyphSet::kJ, 3, 380},
      {26, SubtitleGlyphSet::kJ, 3, 380}, {31, SubtitleGlyphSet::kE, 1, 380},
      {32, SubtitleGlyphSet::kE, 2, 380}, {33, SubtitleGlyphSet::kE, 3, 380},
      {34, SubtitleGlyphSet::kE, 1, 312}, {35, SubtitleGlyphSet::kE, 2, 322},
      {36, SubtitleGlyphSet::kE, 3, 322},
  };
  for (const KindCase& c : cases) {
    const auto line = MakeSubtitleLine(c.kind, text, 0, 10);
    ASSERT_NE(line, nullptr) << c.kind;
    EXPECT_EQ(line->GlyphSet(), c.set) << c.kind;
    ASSERT_EQ(line->Rows().size(), c.lines) << c.kind;
    EXPECT_EQ(line->Rows().back().y, c.last_line_y) << c.kind;
    if (c.lines > 1) EXPECT_EQ(line->Rows().front().y, c.last_line_y - 25.0f * (c.lines - 1)) << c.kind;
  }
  for (int kind : {0, 4, 13, 20, 27, 30, 37, 0xFFFF})
    EXPECT_EQ(MakeSubtitleLine(kind, text, 0, 10), nullptr) << kind;
}

TEST(SubtitleLines, ASingleLineIsCentredOnItsBandAndTheBandStopsAt632) {
  // Set A: "1" (11) space (10) "0" (18) = 39 units; x = 320 - 19 (truncated).
  const auto line = MakeSubtitleLine(1, std::vector<std::uint16_t>{1, kSpace, 0, kEnd}, 0, 10);
  const SubtitleRow& row = line->Rows().front();
  EXPECT_EQ(row.width, 39);
  EXPECT_EQ(row.x, 301.0f);
  EXPECT_EQ(row.band_left, 293.0f);
  EXPECT_EQ(row.band_middle, 301.0f);
  EXPECT_EQ(row.band_right, 340.0f);
  EXPECT_FLOAT_EQ(row.band_stretch, 39.0f / 8.0f);

  // Set J widths by code: 0 is 32, 1 is 12, 2 to 5 are 16, 6 to 13 are 18,
  // 14 on 26. A Japanese line is centred without truncation.
  const auto japanese =
      MakeSubtitleLine(21, std::vector<std::uint16_t>{0, 1, 5, 6, 13, 14, 399, kEnd}, 0, 10);
  EXPECT_EQ(japanese->Rows().front().width, 32 + 12 + 16 + 18 + 18 + 26 + 26);
  EXPECT_EQ(japanese->Rows().front().x, 320.0f - 148.0f / 2.0f);
  const auto odd = MakeSubtitleLine(21, std::vector<std::uint16_t>{1, 14, 14, kEnd}, 0, 10);
  EXPECT_EQ(odd->Rows().front().x, 320.0f - 32.0f);
  const auto odd_latin = MakeSubtitleLine(1, std::vector<std::uint16_t>{1, kEnd}, 0, 10);
  EXPECT_EQ(odd_latin->Rows().front().x, 315.0f);  // 320 - 11 / 2, truncated

  // A line wider than the screen: the band's left cap is held at 0 and its
  // right end at 632.
  std::vector<std::uint16_t> wide(40, 14);
  wide.push_back(kEnd);
  const auto wide_line = MakeSubtitleLine(21, wide, 0, 10);
  const SubtitleRow& clipped = wide_line->Rows().front();
  EXPECT_EQ(clipped.band_left, 0.0f);
  EXPECT_EQ(clipped.band_middle, 8.0f);
  EXPECT_EQ(clipped.band_right, 632.0f);
  EXPECT_FLOAT_EQ(clipped.band_stretch, 624.0f / 8.0f);
}

TEST(SubtitleLines, TwoAndThreeLinesStartAt60EndAt580AndCentreTheMiddleOne) {
  // Set J: 14 is 26 units wide.
  const std::vector<std::uint16_t> text = {14, kBreak, 14, 14, kBreak, 14, 14, 14, kEnd};
  const auto two = MakeSubtitleLine(22, text, 0, 10);
  ASSERT_EQ(two->Rows().size(), 2u);
  EXPECT_EQ(two->Rows()[0].x, 60.0f);
  EXPECT_EQ(two->Rows()[0].band_left, 52.0f);
  EXPECT_EQ(two->Rows()[0].band_right, 86.0f);
  EXPECT_EQ(two->Rows()[1].x, 580.0f - 52.0f);
  EXPECT_EQ(two->Rows()[1].band_right, 580.0f);

  const auto three = MakeSubtitleLine(23, text, 0, 10);
  ASSERT_EQ(three->Rows().size(), 3u);
  EXPECT_EQ(three->Rows()[0].x, 60.0f);
  EXPECT_EQ(three->Rows()[0].y, 330.0f);
  EXPECT_EQ(three->Rows()[1].x, 320.0f - 26.0f);
  EXPECT_EQ(three->Rows()[1].y, 355.0f);
  EXPECT_EQ(three->Rows()[2].x, 580.0f - 78.0f);
  EXPECT_EQ(three->Rows()[2].y, 380.0f);
}

TEST(SubtitleLines, ATextWithFewerLinesThanItsClassOrWithoutItsEndIsNotLaidOutPastIt) {
  EXPECT_TRUE(MakeSubtitleLine(23, std::vector<std::uint16_t>{14, kBreak, 14, kEnd}, 0, 10)->Rows().empty());
  EXPECT_TRUE(
      MakeSubtitleLine(2, std::vector<std::uint16_t>{1, kEnd, kBreak, 1, kEnd}, 0, 10)->Rows().empty());
  // A text that runs to the end of its bank without an end code stops there;
  // codes its set does not have advance nothing.
  const auto unended = MakeSubtitleLine(1, std::vector<std::uint16_t>{1, 70, 4000}, 0, 10);
  EXPECT_EQ(unended->Rows().front().width, 11);
}

TEST(SubtitleLines, ALineShowsFromItsStartFrameToItsEndFrameOrASkip) {
  CLineStringCenter line(380.0f, std::vector<std::uint16_t>{1, kEnd}, 2, 5);
  std::vector<int> states;
  for (int step = 0; step < 7; ++step) {
    line.Step();
    states.push_back(line.state);
  }
  EXPECT_EQ(states, (std::vector<int>{0, 0, 1, 1, 1, 2, 2}));
  EXPECT_TRUE(line.IsEnded());

  CLineStringCenter skipped(380.0f, std::vector<std::uint16_t>{1, kEnd}, 0, 100);
  skipped.Step();
  EXPECT_EQ(skipped.state, CJimakuAdapter::kShown);
  GetEventSkipState().skip_in_progress = 1;
  skipped.Step();
  GetEventSkipState().skip_in_progress = 0;
  EXPECT_TRUE(skipped.IsEnded());
}

TEST(SubtitleLines, ARaisedLineKeepsItsLayoutHigherUp) {
  const auto line = MakeSubtitleLine(22, std::vector<std::uint16_t>{14, kBreak, 15, kEnd}, 0, 10);
  const auto raised = MakeSubtitleLine(22, std::vector<std::uint16_t>{14, kBreak, 15, kEnd}, 0, 10);
  raised->Lift(96.0f);
  ASSERT_EQ(raised->Rows().size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(raised->Rows()[i].y, line->Rows()[i].y - 96.0f) << i;
    EXPECT_EQ(raised->Rows()[i].x, line->Rows()[i].x) << i;
    EXPECT_EQ(raised->Rows()[i].band_left, line->Rows()[i].band_left) << i;
  }
}

// Movie time in milliseconds: in from 1.5 s over a third of a second, out
// towards 6 s over nearly a second; one line at y 376, two at 354.
TEST(SubtitleLines, TheMovieTextFadesInAndOutOnTheMovieTime) {
  const std::vector<std::uint16_t> one_line = {1, 2, kEnd};
  const std::vector<std::uint16_t> two_lines = {1, kBreak, 2, kEnd};
  MovieTextLine line(one_line);
  EXPECT_EQ(line.Top(), 376.0f);
  struct Moment {
    std::int64_t ms;
    bool shown;
    float alpha;
  };
  for (const Moment& m :
       {Moment{0, false, 1.0f}, Moment{1499, true, 0.0f}, Moment{1665, true, 0.5f}, Moment{1832, true, 1.0f},
        Moment{4999, true, 1.0f}, Moment{5483, true, 0.5f}, Moment{5966, false, 0.5f}}) {
    line.Step(m.ms);
    EXPECT_EQ(line.IsShown(), m.shown) << m.ms;
    if (m.shown) EXPECT_NEAR(line.Alpha(), m.alpha, 0.01f) << m.ms;
  }
  EXPECT_EQ(MovieTextLine(two_lines).Top(), 354.0f);
}

}  // namespace
}  // namespace kwal

#pragma once
// `MovieTextLine`: the one line of text a chapter movie shows, an entry of
// the movie bank in the European glyph set, timed in movie milliseconds: it
// fades in after 1.5 s and out towards 6 s. It stands at the screen's foot,
// a little higher when it runs to a second line.

#include <cstdint>
#include <memory>
#include <span>

#include "stage/subtitles/movie_sprite_cue.h"

namespace kwal {

class MovieTextLine {
 public:
  explicit MovieTextLine(std::span<const std::uint16_t> text);

  // The line at movie time `milliseconds`.
  void Step(std::int64_t milliseconds);
  void Draw() const;

  bool IsShown() const { return timing_.state == kCueShown; }
  float Alpha() const { return timing_.alpha; }
  float Top() const { return timing_.y; }

 private:
  std::span<const std::uint16_t> text_;
  // Only its timing and fades are used: the glyphs are drawn here.
  MovieSpriteCue timing_;
};

// The movie text of movie-bank entry `index`; none while the movie bank is
// not loaded or has no such entry.
std::unique_ptr<MovieTextLine> MakeMovieTextLine(int index);

}  // namespace kwal

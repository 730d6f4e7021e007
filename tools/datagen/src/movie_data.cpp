/*
 * Generates the demo movies entirely in code and encodes them. WriteMovies goes through
 * kDemoMovies; for each index DemoMovieSource pairs the movie's length and rate with its look from
 * kLooks and returns a source whose pictures are drawn on request, while its tune is computed up
 * front. EncodeMovie turns that source into bytes, which go to the data folder. DrawFrameCode and
 * ReadFrameCode are inverses that share the kFrameCode constants, so a change to the block layout
 * or bit order must suit both.
 */
#include "movie_data.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <numbers>
#include <string_view>

#include "sheet_pictures.h"

namespace kwal::datagen {
namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr std::uint32_t kCodeBand = 0xFF202020;
constexpr std::uint32_t kCodeOne = 0xFFFFFFFF;
constexpr std::uint32_t kCodeZero = 0xFF000000;
// The band fills rows 416 to 479. The blocks take rows 432 to 463, which leaves 16 rows of dark
// margin above and below them.
constexpr int kCodeBandTop = 416;

struct MovieLook {
  std::string_view title;
  std::string_view caption;
  std::uint32_t top;     // background colour at the top
  std::uint32_t bottom;  // and at the bottom
  std::uint32_t ink;
  // The tune: notes in Hz, each a beat long.
  const double* notes;
  // Must equal the length of the array behind notes: MovieTune wraps the note index with it, so a
  // larger value would read past the array and zero would divide by zero.
  int note_count;
  double beats_per_second;
};

constexpr double kTitleNotes[] = {523.25, 659.25, 783.99, 1046.50, 783.99, 659.25};
constexpr double kChapterNotes[] = {440.00, 523.25, 659.25, 523.25};
constexpr double kDuskNotes[] = {392.00, 349.23, 311.13, 293.66};
constexpr double kCinemaNotes[] = {392.00, 493.88, 587.33, 493.88, 392.00, 329.63};

// Matched to kDemoMovies by position. The assertion below compares only the lengths, so entries of
// the two tables have to be reordered together.
const MovieLook kLooks[] = {
    {"KWAL", "TYPING ACTION", 0xFF101848, 0xFF502070, 0xFFFFE070, kTitleNotes, 6, 4.0},
    {"CHAPTER 0", "THE BEGINNING", 0xFF083018, 0xFF206040, 0xFFE0FFE0, kChapterNotes, 4, 2.0},
    // Its caption is the game's text line at the foot of the picture.
    {"NIGHTFALL", "", 0xFF181030, 0xFF603018, 0xFFFFD0A0, kDuskNotes, 4, 1.5},
    {"CINEMA", "MOVIE MODE", 0xFF301808, 0xFF704010, 0xFFFFF0D0, kCinemaNotes, 6, 1.5},
};

static_assert(std::size(kLooks) == std::size(kDemoMovies), "a look for every demo movie");

// Blends blue, green and red separately and makes the result opaque. t must lie in 0 to 1, or a
// channel could spill into its neighbour. Halfway between 0xFF101848 and 0xFF502070 is 0xFF301C5C:
// blue 72 and 112 give 92, green 24 and 32 give 28, red 16 and 80 give 48.
std::uint32_t Mix(std::uint32_t a, std::uint32_t b, double t) {
  std::uint32_t out = 0xFF000000;
  for (int shift = 0; shift < 24; shift += 8) {
    const double from = (a >> shift) & 0xFF;
    const double to = (b >> shift) & 0xFF;
    out |= static_cast<std::uint32_t>(std::lround(from + (to - from) * t)) << shift;
  }
  return out;
}

// Clips to kWidth x kHeight and not to the picture's own size, so the picture must have that size.
// Callers may pass rectangles partly or wholly outside it.
void FillRect(Picture& picture, int left, int top, int width, int height, std::uint32_t colour) {
  for (int y = std::max(top, 0); y < std::min(top + height, kHeight); ++y) {
    for (int x = std::max(left, 0); x < std::min(left + width, kWidth); ++x) {
      picture.texels[static_cast<std::size_t>(y) * kWidth + x] = colour;
    }
  }
}

// Number 5 has bits 0 and 2 set, so the blocks at x = 32 and x = 128 are white and the other eight
// black. Ten bits reach 1023; higher bits are dropped, so a movie needs at most 1024 pictures for
// its numbers to stay distinct.
void DrawFrameCode(Picture& picture, int number) {
  FillRect(picture, 0, kCodeBandTop, kWidth, kHeight - kCodeBandTop, kCodeBand);
  for (int bit = 0; bit < kFrameCodeBits; ++bit) {
    const bool one = ((number >> bit) & 1) != 0;
    FillRect(picture, kFrameCodeLeft + bit * kFrameCodeStep, kFrameCodeTop, kFrameCodeSize, kFrameCodeSize,
             one ? kCodeOne : kCodeZero);
  }
}

Picture MoviePicture(const MovieLook& look, int frame, int frame_count, int frame_rate) {
  Picture picture{kWidth, kHeight, std::vector<std::uint32_t>(static_cast<std::size_t>(kWidth) * kHeight)};
  // Starts at 0 and stays just below 1, because the last frame is frame_count - 1.
  const double progress = static_cast<double>(frame) / frame_count;
  // The background's colours drift over the movie.
  const std::uint32_t top = Mix(look.top, look.bottom, 0.3 * progress);
  for (int y = 0; y < kCodeBandTop; ++y) {
    const std::uint32_t colour = Mix(top, look.bottom, static_cast<double>(y) / kCodeBandTop);
    FillRect(picture, 0, y, kWidth, 1, colour);
  }
  // A band of light sweeps across once.
  const int sweep = static_cast<int>(progress * (kWidth + 160)) - 80;
  // At progress 0 the 40-wide band sits at x = -80, out of sight; halfway it is at 320, and it
  // leaves on the right as progress nears 1.
  FillRect(picture, sweep, 0, 40, kCodeBandTop, Mix(look.bottom, 0xFFFFFFFF, 0.25));

  // The title slides in during the first second and then stays.
  constexpr int kTitleScale = 10;
  const int title_width = static_cast<int>(look.title.size()) * 6 * kTitleScale;
  // For "KWAL" the width is 240 and the resting place 200. Frame 0 puts the title at -240, just
  // off the left edge; at 30 pictures a second frame 15 gives 200 * 0.5 - 0.5 * 240 = -20, and
  // from frame 30 on it stays at 200.
  const double slide = std::min(1.0, static_cast<double>(frame) / frame_rate);
  const int title_left = static_cast<int>((kWidth - title_width) / 2 * slide - (1.0 - slide) * title_width);
  DrawText(picture, look.title, title_left, 120, kTitleScale, look.ink);
  constexpr int kCaptionScale = 4;
  const int caption_width = static_cast<int>(look.caption.size()) * 6 * kCaptionScale;
  DrawText(picture, look.caption, (kWidth - caption_width) / 2, 260, kCaptionScale, 0xFFFFFFFF);
  // A marker that steps along a line: movement from picture to picture.
  FillRect(picture, 40 + (frame * 560) / frame_count, 340, 24, 24, look.ink);

  // Comes last so that no other layer can cover the blocks.
  DrawFrameCode(picture, frame);
  return picture;
}

// Returns interleaved left and right samples lasting as long as the pictures; the notes repeat
// until the end.
std::vector<std::int16_t> MovieTune(const MovieLook& look, int frame_count, int frame_rate) {
  const std::size_t frames = static_cast<std::size_t>(frame_count) * kMovieSoundRate / frame_rate;
  std::vector<std::int16_t> samples(frames * 2);
  const double beat = 1.0 / look.beats_per_second;
  for (std::size_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / kMovieSoundRate;
    // At 4 beats a second, t = 1.6 s falls in note 6, 0.1 s into it; with six notes that is the
    // first one again.
    const int note = static_cast<int>(t / beat);
    const double in_note = t - note * beat;
    const double frequency = look.notes[note % look.note_count];
    // A plucked tone: quick rise, slow fall.
    const double envelope = std::min(1.0, in_note / 0.01) * std::exp(-3.0 * in_note / beat);
    // The envelope is zero at the start of each note, which hides the jump in the wave where the
    // frequency changes. The peak is a quarter of full scale, so the conversion to 16 bits cannot
    // overflow.
    const double value = 0.25 * envelope * std::sin(2.0 * std::numbers::pi * frequency * t);
    const auto sample = static_cast<std::int16_t>(std::lround(value * 32767.0));
    // The right channel a little quieter, so that the two are told apart.
    samples[2 * i] = sample;
    samples[2 * i + 1] = static_cast<std::int16_t>(sample * 3 / 4);
  }
  return samples;
}

}  // namespace

// Samples one texel per block, at y = 448 and x = 48, 96 and so on, far from the edges that
// compression blurs.
int ReadFrameCode(const std::function<std::uint32_t(int x, int y)>& texel) {
  int number = 0;
  for (int bit = 0; bit < kFrameCodeBits; ++bit) {
    const std::uint32_t colour =
        texel(kFrameCodeLeft + bit * kFrameCodeStep + kFrameCodeSize / 2, kFrameCodeTop + kFrameCodeSize / 2);
    const int brightness =
        static_cast<int>(((colour >> 16) & 0xFF) + ((colour >> 8) & 0xFF) + (colour & 0xFF));
    // The three channels sum to 765 for white and 0 for black, so the limit of 384 leaves wide
    // room for compression error on both sides.
    if (brightness > 3 * 128) number |= 1 << bit;
  }
  return number;
}

// The index is not checked; it must be a valid position in kDemoMovies.
MovieSource DemoMovieSource(int index) {
  const MovieLook& look = kLooks[index];
  const int frame_count = kDemoMovies[index].frame_count;
  const int frame_rate = kDemoMovies[index].frame_rate;
  MovieSource source;
  source.width = kWidth;
  source.height = kHeight;
  source.frame_rate = frame_rate;
  source.frame_count = frame_count;
  // The look is captured by reference to an element of the static kLooks, so the callback can
  // outlive this call; the two counts are copied.
  source.picture = [&look, frame_count, frame_rate](int frame) {
    return MoviePicture(look, frame, frame_count, frame_rate);
  };
  source.sound = MovieTune(look, frame_count, frame_rate);
  return source;
}

bool WriteMovieFuzzSeeds(const std::filesystem::path& seeds) {
  const std::filesystem::path folder = seeds / "movie_decoder_fuzz";
  std::error_code code;
  std::filesystem::create_directories(folder, code);
  if (code) return false;
  for (const bool with_sound : {true, false}) {
    MovieSource source;
    source.width = 32;
    source.height = 32;
    source.frame_rate = kMovieFrameRate;
    source.frame_count = 3;
    source.picture = [](int frame) {
      Picture picture{32, 32, std::vector<std::uint32_t>(32 * 32, 0xFF204080)};
      // Eight white texels move along the top row: x = 0 to 7, then 8 to 15, then 16 to 23, so the
      // three pictures differ.
      for (int x = 0; x < 8; ++x) picture.texels[static_cast<std::size_t>(frame * 8 + x)] = 0xFFFFFFFF;
      return picture;
    };
    if (with_sound) source.sound = MovieTune(kLooks[0], source.frame_count, source.frame_rate);
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (!EncodeMovie(source, &bytes, &error)) return false;
    std::ofstream out(folder / (with_sound ? "tiny_with_sound.sfd" : "tiny_silent.sfd"),
                      std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) return false;
  }
  return true;
}

// Stops at the first failure and leaves the movies already written in place. The message gets the
// movie's name in front.
bool WriteMovies(const DataFolder& data, std::string* error) {
  for (int index = 0; index < static_cast<int>(std::size(kDemoMovies)); ++index) {
    std::vector<std::uint8_t> bytes;
    if (!EncodeMovie(DemoMovieSource(index), &bytes, error)) {
      *error = std::string(kDemoMovies[index].name) + ": " + *error;
      return false;
    }
    if (!data.Write(kDemoMovies[index].name, bytes)) {
      *error = std::string("cannot write ") + kDemoMovies[index].name;
      return false;
    }
  }
  return true;
}

}  // namespace kwal::datagen

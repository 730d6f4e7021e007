#pragma once
// The demo data's movies under "MVI": the title movie (title screen and
// attract loop), the movies of chapters 0 and 3 and the movie-mode cinema.
// The title and chapter movies are a few seconds of generated pictures with a
// tune (chapter 3's runs past the end of the text line the game shows over
// it, which fades out by 6 s); the cinema runs
// past its second subtitle (84.25 s), so it shows few pictures a second to
// stay small and within the frame-number code.
//
// Every picture carries its own number, counted from 0, in a row of black
// and white blocks along the bottom edge (bit k of the number is block k,
// white for 1), large enough to come through the compression unchanged, so
// that tests can tell which picture is on screen.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "data_folder.h"
#include "movie_writer.h"

namespace kwal::datagen {

inline constexpr int kMovieFrameRate = 30;

struct DemoMovie {
  const char* name;  // spelled the game's way
  int frame_count;
  int frame_rate;
};

inline constexpr DemoMovie kDemoMovies[] = {
    {"MVI\\TITLE_JP_CS.SFD", 150, kMovieFrameRate},
    {"MVI\\CHAPTER0_JP.sfd", 120, kMovieFrameRate},
    {"MVI\\CHAPTER3_JP.sfd", 210, kMovieFrameRate},  // 7 s
    {"MVI\\MRTCINEMA.SFD", 430, 5},  // 86 s
};

// The frame-number blocks.
inline constexpr int kFrameCodeBits = 10;
inline constexpr int kFrameCodeTop = 432;
inline constexpr int kFrameCodeLeft = 32;
inline constexpr int kFrameCodeStep = 48;
inline constexpr int kFrameCodeSize = 32;

// Reads the picture number from a 640 x 480 picture given by its texels
// (0xAARRGGBB at x, y): the centre of each block, bright or dark.
int ReadFrameCode(const std::function<std::uint32_t(int x, int y)>& texel);

// The source of demo movie `index` of kDemoMovies.
MovieSource DemoMovieSource(int index);

// Small valid inputs for movie_decoder_fuzz in <seeds>/movie_decoder_fuzz/:
// a few tiny pictures with sound, and the same without.
[[nodiscard]] bool WriteMovieFuzzSeeds(const std::filesystem::path& seeds);

// Writes every demo movie; false with `error` set when one cannot be made
// (for example when this FFmpeg has no MPEG video encoder).
[[nodiscard]] bool WriteMovies(const DataFolder& data, std::string* error);

}  // namespace kwal::datagen

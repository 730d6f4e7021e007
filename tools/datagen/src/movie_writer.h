#pragma once
// Writes movies the game plays: MPEG program streams with MPEG video and
// MPEG-1 layer II sound, encoded by FFmpeg from pictures and samples the
// generator makes. Deterministic: the same pictures and samples give the
// same bytes (one thread, bit-exact encoders and muxer).

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "dds_writer.h"

namespace kwal::datagen {

inline constexpr int kMovieSoundRate = 44100;

struct MovieSource {
  int width = 640;
  int height = 480;
  int frame_rate = 30;
  int frame_count = 0;
  // Picture `i` of the movie (0xAARRGGBB texels, width x height).
  std::function<Picture(int frame)> picture;
  // Interleaved 16-bit stereo at kMovieSoundRate; empty for a silent movie.
  std::vector<std::int16_t> sound;
};

// The video encoder the movies are made with ("mpeg1video", else
// "mpeg2video"), or empty when this FFmpeg has neither.
std::string MovieVideoEncoderName();

// False with `error` set when the movie cannot be encoded (no encoder, a
// picture of the wrong size, an FFmpeg failure).
[[nodiscard]] bool EncodeMovie(const MovieSource& source, std::vector<std::uint8_t>* out, std::string* error);

}  // namespace kwal::datagen

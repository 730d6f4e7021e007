// Arbitrary bytes as a movie file: refused with a reason, or decoded picture
// by picture (each converted into a 640 x 480 texture's texels) until it
// ends, whatever the file says of its sizes.

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/movie/movie_decoder.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
// A damaged file may claim any length; the pictures looked at are capped.
constexpr int kMostPictures = 64;

void Check(bool condition) {
  if (!condition) std::abort();
}

// The input lives in a memory file, so that rewriting it costs no disk.
const std::filesystem::path& InputFile() {
  static const int descriptor = memfd_create("movie_decoder_fuzz", 0);
  static const std::filesystem::path path = "/proc/self/fd/" + std::to_string(descriptor);
  return path;
}

void WriteInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path& path = InputFile();
  const int descriptor = std::stoi(path.filename().string());
  Check(ftruncate(descriptor, 0) == 0);
  std::size_t done = 0;
  while (done < size) {
    const ssize_t written = pwrite(descriptor, data + done, size - done, static_cast<off_t>(done));
    Check(written > 0);
    done += static_cast<std::size_t>(written);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  WriteInput(data, size);
  std::string error;
  const std::unique_ptr<kwal::platform::MovieDecoder> decoder =
      kwal::platform::MovieDecoder::Open(InputFile(), &error);
  if (decoder == nullptr) {
    Check(!error.empty());
    return 0;
  }
  static std::vector<std::uint8_t> texels(static_cast<std::size_t>(kWidth) * kHeight * 4);
  for (int picture = 0; picture < kMostPictures && decoder->DecodeNextFrame(); ++picture) {
    Check(decoder->frame_width() > 0 && decoder->frame_width() <= kwal::platform::kMovieMaxFrameEdge);
    Check(decoder->frame_height() > 0 && decoder->frame_height() <= kwal::platform::kMovieMaxFrameEdge);
    decoder->ConvertToArgb8888(texels.data(), kWidth * 4, kWidth, kHeight);
    Check(decoder->TakeAudio().size() % kwal::platform::kMovieAudioChannels == 0);
  }
  return 0;
}

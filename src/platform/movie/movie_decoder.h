#pragma once
// One movie file decoded with FFmpeg: its video frames in display order, each
// convertible into a 32-bit ARGB picture, and its sound, resampled to 16-bit
// stereo at kMovieAudioRate, gathered as the file is read.
//
// Movies are MPEG program streams (the demo data's are MPEG-1 video with
// MPEG-1 layer II sound). Only that container is opened, and only from a
// local file; everything else FFmpeg can read is refused.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

extern "C" {
struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct SwrContext;
struct SwsContext;
}

namespace kwal::platform {

inline constexpr int kMovieAudioRate = 22050;
inline constexpr int kMovieAudioChannels = 2;
// Frames larger than this are not believed (a damaged header), nor sound of
// more channels.
inline constexpr int kMovieMaxFrameEdge = 4096;
inline constexpr int kMovieMaxSoundChannels = 8;

class MovieDecoder {
 public:
  // Null when the file cannot be opened or holds no video stream that can
  // be decoded; `error` says why.
  static std::unique_ptr<MovieDecoder> Open(const std::filesystem::path& path, std::string* error);

  ~MovieDecoder();
  MovieDecoder(const MovieDecoder&) = delete;
  MovieDecoder& operator=(const MovieDecoder&) = delete;

  // Reads on until the next video frame is decoded. False at the end of the
  // video, or when the file turns out damaged (error() then says how).
  bool DecodeNextFrame();
  // The last decoded frame's time in seconds from the first frame.
  double frame_time() const { return frame_time_; }
  // The time one frame stays on screen.
  double frame_duration() const { return frame_duration_; }
  int frame_width() const;
  int frame_height() const;

  // The last decoded frame, scaled to width x height, as 32-bit A8R8G8B8
  // texels (bytes B, G, R, A) with `pitch` bytes from row to row. False
  // without a frame.
  bool ConvertToArgb8888(std::uint8_t* destination, int pitch, int width, int height);

  bool has_audio() const { return audio_context_ != nullptr; }
  // The sound decoded so far (interleaved left, right), handed over.
  std::vector<std::int16_t> TakeAudio();

  const std::string& error() const { return error_; }
  // The faults met so far in the file's data: packets cut short (a file cut
  // in the middle), packets a decoder refused, and errors the decoders
  // reported while reading (a picture cut off at the file's end, damaged
  // bytes patched over). What they held is left out of the play.
  int damage_count() const { return damage_count_; }

 private:
  MovieDecoder() = default;
  [[nodiscard]] bool OpenStreams(const std::filesystem::path& path);
  // Feeds one packet to its decoder; false at the end of the file.
  bool ReadPacket();
  void DecodeAudio(const AVPacket* packet);
  // The resampler set up for the frame's format, rate and channels; false
  // for a frame that cannot be resampled (it is left out).
  bool PrepareResampler(const AVFrame& frame);
  void TakeFrameTime();

  AVFormatContext* format_ = nullptr;
  AVCodecContext* video_context_ = nullptr;
  AVCodecContext* audio_context_ = nullptr;
  int video_stream_ = -1;
  int audio_stream_ = -1;
  AVFrame* frame_ = nullptr;
  AVFrame* audio_frame_ = nullptr;
  AVPacket* packet_ = nullptr;
  SwsContext* scaler_ = nullptr;
  SwrContext* resampler_ = nullptr;
  int resampler_format_ = -1;
  int resampler_rate_ = 0;
  int resampler_channels_ = 0;
  bool has_frame_ = false;
  bool input_ended_ = false;
  std::int64_t first_timestamp_ = 0;
  bool first_timestamp_known_ = false;
  double frame_time_ = 0.0;
  double frame_duration_ = 1.0 / 30.0;
  std::vector<std::int16_t> audio_;
  std::string error_;
  int damage_count_ = 0;
};

}  // namespace kwal::platform

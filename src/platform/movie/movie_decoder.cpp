#include "platform/movie/movie_decoder.h"

#include <algorithm>
#include <cstdarg>
#include <mutex>
#include <string_view>

#include "platform/log.h"
#include "platform/movie/ffmpeg_library.h"

namespace kwal::platform {
namespace {

std::string FfmpegError(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  Ffmpeg()->av_strerror(code, text, sizeof(text));
  return text;
}

// A decoder for the stream, or null (with `error` set).
AVCodecContext* OpenDecoder(const AVStream* stream, std::string* error) {
  const AVCodec* codec = Ffmpeg()->avcodec_find_decoder(stream->codecpar->codec_id);
  if (codec == nullptr) {
    *error = std::string("no decoder for ") + Ffmpeg()->avcodec_get_name(stream->codecpar->codec_id);
    return nullptr;
  }
  AVCodecContext* context = Ffmpeg()->avcodec_alloc_context3(codec);
  if (context == nullptr) {
    *error = "out of memory";
    return nullptr;
  }
  // One thread, so that a frame is ready the moment its packets are in and
  // the same file always decodes to the same pictures.
  context->thread_count = 1;
  context->flags |= AV_CODEC_FLAG_BITEXACT;
  int result = Ffmpeg()->avcodec_parameters_to_context(context, stream->codecpar);
  if (result >= 0) result = Ffmpeg()->avcodec_open2(context, codec, nullptr);
  if (result < 0) {
    *error = "cannot open the " + std::string(codec->name) + " decoder: " + FfmpegError(result);
    Ffmpeg()->avcodec_free_context(&context);
    return nullptr;
  }
  return context;
}

// The damage count of the decoder whose reading or decoding runs on this
// thread now: FFmpeg tells of the data it cannot use (a picture cut off at
// the file's end, damaged bytes it patched over) only in its messages.
thread_local int* t_damage_count = nullptr;

class DamageCountScope {
 public:
  explicit DamageCountScope(int* count) : previous_(t_damage_count) { t_damage_count = count; }
  ~DamageCountScope() { t_damage_count = previous_; }
  DamageCountScope(const DamageCountScope&) = delete;
  DamageCountScope& operator=(const DamageCountScope&) = delete;

 private:
  int* previous_;
};

// FFmpeg's own messages go to the diagnostic log, not to the terminal: what
// the game must know it reports itself.
void ForwardFfmpegMessage(void* context, int level, const char* format, va_list arguments) {
  if (level <= AV_LOG_ERROR && t_damage_count != nullptr) ++*t_damage_count;
  if (level > Ffmpeg()->av_log_get_level()) return;
  char line[1024];
  int print_prefix = 1;
  Ffmpeg()->av_log_format_line2(context, level, format, arguments, line, sizeof(line), &print_prefix);
  std::string_view text(line);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
  LogDebug("ffmpeg: %.*s", static_cast<int>(text.size()), text.data());
}

}  // namespace

std::unique_ptr<MovieDecoder> MovieDecoder::Open(const std::filesystem::path& path, std::string* error) {
  // Every other call of the decoder finds the libraries open.
  std::string unavailable;
  if (Ffmpeg(&unavailable) == nullptr) {
    if (error != nullptr) *error = "no movie decoder: " + unavailable;
    return nullptr;
  }
  static std::once_flag log_forwarding;
  std::call_once(log_forwarding, [] { Ffmpeg()->av_log_set_callback(&ForwardFfmpegMessage); });
  std::unique_ptr<MovieDecoder> decoder(new MovieDecoder());
  if (!decoder->OpenStreams(path)) {
    if (error != nullptr) *error = decoder->error_;
    return nullptr;
  }
  return decoder;
}

bool MovieDecoder::OpenStreams(const std::filesystem::path& path) {
  std::error_code code;
  if (!std::filesystem::is_regular_file(path, code)) {
    error_ = "no such file";
    return false;
  }
  // Only a local file, and only the MPEG program stream reader: no probing
  // of other formats, no network.
  AVDictionary* options = nullptr;
  Ffmpeg()->av_dict_set(&options, "protocol_whitelist", "file", 0);
  // The streams show themselves within the first few packets: a start
  // does not read far into the file to find them.
  Ffmpeg()->av_dict_set(&options, "probesize", "65536", 0);
  Ffmpeg()->av_dict_set(&options, "analyzeduration", "500000", 0);
  const AVInputFormat* mpeg = Ffmpeg()->av_find_input_format("mpeg");
  const std::string url = "file:" + std::filesystem::absolute(path, code).string();
  int result = Ffmpeg()->avformat_open_input(&format_, url.c_str(), mpeg, &options);
  Ffmpeg()->av_dict_free(&options);
  if (result < 0) {
    error_ = "not a movie this program reads: " + FfmpegError(result);
    return false;
  }
  result = Ffmpeg()->avformat_find_stream_info(format_, nullptr);
  if (result < 0) {
    error_ = "damaged stream information: " + FfmpegError(result);
    return false;
  }
  video_stream_ = Ffmpeg()->av_find_best_stream(format_, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
  if (video_stream_ < 0) {
    error_ = "no video stream";
    return false;
  }
  const AVStream* video = format_->streams[video_stream_];
  const int width = video->codecpar->width;
  const int height = video->codecpar->height;
  if (width <= 0 || height <= 0 || width > kMovieMaxFrameEdge || height > kMovieMaxFrameEdge) {
    error_ = "frame size " + std::to_string(width) + " x " + std::to_string(height) + " refused";
    return false;
  }
  video_context_ = OpenDecoder(video, &error_);
  if (video_context_ == nullptr) return false;
  if (video->avg_frame_rate.num > 0 && video->avg_frame_rate.den > 0) {
    frame_duration_ = av_q2d(av_inv_q(video->avg_frame_rate));
  }

  // A movie without sound is still a movie; sound that cannot be decoded is
  // left out.
  audio_stream_ = Ffmpeg()->av_find_best_stream(format_, AVMEDIA_TYPE_AUDIO, -1, video_stream_, nullptr, 0);
  if (audio_stream_ >= 0) {
    std::string audio_error;
    audio_context_ = OpenDecoder(format_->streams[audio_stream_], &audio_error);
  }
  if (audio_context_ == nullptr) audio_stream_ = -1;

  frame_ = Ffmpeg()->av_frame_alloc();
  audio_frame_ = Ffmpeg()->av_frame_alloc();
  packet_ = Ffmpeg()->av_packet_alloc();
  if (frame_ == nullptr || audio_frame_ == nullptr || packet_ == nullptr) {
    error_ = "out of memory";
    return false;
  }
  return true;
}

MovieDecoder::~MovieDecoder() {
  Ffmpeg()->sws_freeContext(scaler_);
  Ffmpeg()->swr_free(&resampler_);
  Ffmpeg()->av_packet_free(&packet_);
  Ffmpeg()->av_frame_free(&audio_frame_);
  Ffmpeg()->av_frame_free(&frame_);
  Ffmpeg()->avcodec_free_context(&audio_context_);
  Ffmpeg()->avcodec_free_context(&video_context_);
  Ffmpeg()->avformat_close_input(&format_);
}

int MovieDecoder::frame_width() const { return has_frame_ ? frame_->width : 0; }
int MovieDecoder::frame_height() const { return has_frame_ ? frame_->height : 0; }

bool MovieDecoder::DecodeNextFrame() {
  const DamageCountScope damage_count(&damage_count_);
  for (;;) {
    const int result = Ffmpeg()->avcodec_receive_frame(video_context_, frame_);
    if (result == 0) {
      if (frame_->width <= 0 || frame_->height <= 0 || frame_->width > kMovieMaxFrameEdge ||
          frame_->height > kMovieMaxFrameEdge) {
        error_ = "a frame of a refused size";
        has_frame_ = false;
        return false;
      }
      has_frame_ = true;
      TakeFrameTime();
      return true;
    }
    if (result == AVERROR_EOF) return false;
    if (result != AVERROR(EAGAIN)) {
      error_ = "damaged video: " + FfmpegError(result);
      return false;
    }
    if (!ReadPacket()) {
      if (input_ended_) continue;  // the decoder is being drained
      return false;
    }
  }
}

bool MovieDecoder::ReadPacket() {
  for (;;) {
    if (input_ended_) return false;
    const int result = Ffmpeg()->av_read_frame(format_, packet_);
    if (result < 0) {
      // The end (or unreadable data): let the decoder give out what it holds.
      if (result != AVERROR_EOF) error_ = "damaged movie data: " + FfmpegError(result);
      input_ended_ = true;
      Ffmpeg()->avcodec_send_packet(video_context_, nullptr);
      return false;
    }
    // The reader marks a packet that the file's end cut short.
    if ((packet_->flags & AV_PKT_FLAG_CORRUPT) != 0) ++damage_count_;
    if (packet_->stream_index == audio_stream_) {
      DecodeAudio(packet_);
      Ffmpeg()->av_packet_unref(packet_);
      continue;
    }
    if (packet_->stream_index != video_stream_) {
      Ffmpeg()->av_packet_unref(packet_);
      continue;
    }
    const int sent = Ffmpeg()->avcodec_send_packet(video_context_, packet_);
    Ffmpeg()->av_packet_unref(packet_);
    // A damaged packet is skipped; the decoder picks up at the next picture.
    if (sent < 0 && sent != AVERROR(EAGAIN)) {
      ++damage_count_;
      continue;
    }
    return true;
  }
}

bool MovieDecoder::PrepareResampler(const AVFrame& frame) {
  const int channels = frame.ch_layout.nb_channels;
  if (channels <= 0 || channels > kMovieMaxSoundChannels || frame.sample_rate <= 0 || frame.nb_samples <= 0) {
    return false;
  }
  // A damaged stream may change its sound's layout from frame to frame; the
  // resampler is made again for each new one.
  if (resampler_ != nullptr && frame.format == resampler_format_ && frame.sample_rate == resampler_rate_ &&
      channels == resampler_channels_) {
    return true;
  }
  Ffmpeg()->swr_free(&resampler_);
  AVChannelLayout input_layout{};
  if (frame.ch_layout.order == AV_CHANNEL_ORDER_UNSPEC) {
    Ffmpeg()->av_channel_layout_default(&input_layout, channels);
  } else if (Ffmpeg()->av_channel_layout_copy(&input_layout, &frame.ch_layout) < 0) {
    return false;
  }
  AVChannelLayout output_layout = AV_CHANNEL_LAYOUT_STEREO;
  const int result = Ffmpeg()->swr_alloc_set_opts2(
      &resampler_, &output_layout, AV_SAMPLE_FMT_S16, kMovieAudioRate, &input_layout,
      static_cast<AVSampleFormat>(frame.format), frame.sample_rate, 0, nullptr);
  Ffmpeg()->av_channel_layout_uninit(&input_layout);
  if (result < 0 || Ffmpeg()->swr_init(resampler_) < 0) {
    Ffmpeg()->swr_free(&resampler_);
    return false;
  }
  resampler_format_ = frame.format;
  resampler_rate_ = frame.sample_rate;
  resampler_channels_ = channels;
  return true;
}

void MovieDecoder::DecodeAudio(const AVPacket* packet) {
  if (Ffmpeg()->avcodec_send_packet(audio_context_, packet) < 0) {
    ++damage_count_;
    return;
  }
  while (Ffmpeg()->avcodec_receive_frame(audio_context_, audio_frame_) == 0) {
    if (!PrepareResampler(*audio_frame_)) {
      Ffmpeg()->av_frame_unref(audio_frame_);
      continue;
    }
    const int capacity = Ffmpeg()->swr_get_out_samples(resampler_, audio_frame_->nb_samples);
    if (capacity > 0) {
      const std::size_t start = audio_.size();
      audio_.resize(start + static_cast<std::size_t>(capacity) * kMovieAudioChannels);
      auto* out = reinterpret_cast<std::uint8_t*>(audio_.data() + start);
      const int converted = Ffmpeg()->swr_convert(
          resampler_, &out, capacity, const_cast<const std::uint8_t**>(audio_frame_->extended_data),
          audio_frame_->nb_samples);
      audio_.resize(start + static_cast<std::size_t>(std::max(converted, 0)) * kMovieAudioChannels);
    }
    Ffmpeg()->av_frame_unref(audio_frame_);
  }
}

void MovieDecoder::TakeFrameTime() {
  const std::int64_t timestamp = frame_->best_effort_timestamp;
  if (timestamp == AV_NOPTS_VALUE) {
    frame_time_ += frame_duration_;
    return;
  }
  if (!first_timestamp_known_) {
    first_timestamp_ = timestamp;
    first_timestamp_known_ = true;
  }
  const AVRational base = format_->streams[video_stream_]->time_base;
  frame_time_ = static_cast<double>(timestamp - first_timestamp_) * av_q2d(base);
}

bool MovieDecoder::ConvertToArgb8888(std::uint8_t* destination, int pitch, int width, int height) {
  if (!has_frame_ || destination == nullptr || width <= 0 || height <= 0 || pitch < width * 4) return false;
  scaler_ = Ffmpeg()->sws_getCachedContext(scaler_, frame_->width, frame_->height,
                                           static_cast<AVPixelFormat>(frame_->format), width, height,
                                           AV_PIX_FMT_BGRA, SWS_BILINEAR, nullptr, nullptr, nullptr);
  if (scaler_ == nullptr) return false;
  std::uint8_t* planes[4] = {destination, nullptr, nullptr, nullptr};
  int pitches[4] = {pitch, 0, 0, 0};
  return Ffmpeg()->sws_scale(scaler_, frame_->data, frame_->linesize, 0, frame_->height, planes, pitches) ==
         height;
}

std::vector<std::int16_t> MovieDecoder::TakeAudio() {
  std::vector<std::int16_t> taken;
  taken.swap(audio_);
  return taken;
}

}  // namespace kwal::platform

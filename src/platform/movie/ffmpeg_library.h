#pragma once
// FFmpeg, opened when the first movie is: its five libraries and the many
// shared libraries behind them took a fifth of a second of loading at every
// start of the program, and most runs play no movie. The functions the
// decoder calls are looked up once, by name, in the libraries of the major
// versions the headers describe.

#include <string>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace kwal::platform {

// The library each function lives in (an index into the five opened) and
// its name.
#define KWAL_FFMPEG_FUNCTIONS(X)      \
  X(0, avformat_open_input)           \
  X(0, avformat_find_stream_info)     \
  X(0, avformat_close_input)          \
  X(0, av_find_input_format)          \
  X(0, av_find_best_stream)           \
  X(0, av_read_frame)                 \
  X(1, avcodec_find_decoder)          \
  X(1, avcodec_get_name)              \
  X(1, avcodec_alloc_context3)        \
  X(1, avcodec_parameters_to_context) \
  X(1, avcodec_open2)                 \
  X(1, avcodec_free_context)          \
  X(1, avcodec_send_packet)           \
  X(1, avcodec_receive_frame)         \
  X(1, av_packet_alloc)               \
  X(1, av_packet_free)                \
  X(1, av_packet_unref)               \
  X(2, av_strerror)                   \
  X(2, av_log_get_level)              \
  X(2, av_log_format_line2)           \
  X(2, av_log_set_callback)           \
  X(2, av_dict_set)                   \
  X(2, av_dict_free)                  \
  X(2, av_frame_alloc)                \
  X(2, av_frame_free)                 \
  X(2, av_frame_unref)                \
  X(2, av_channel_layout_default)     \
  X(2, av_channel_layout_copy)        \
  X(2, av_channel_layout_uninit)      \
  X(3, sws_getCachedContext)          \
  X(3, sws_scale)                     \
  X(3, sws_freeContext)               \
  X(4, swr_alloc_set_opts2)           \
  X(4, swr_init)                      \
  X(4, swr_free)                      \
  X(4, swr_get_out_samples)           \
  X(4, swr_convert)

struct FfmpegFunctions {
#define KWAL_FFMPEG_MEMBER(library, name) decltype(&::name) name = nullptr;
  KWAL_FFMPEG_FUNCTIONS(KWAL_FFMPEG_MEMBER)
#undef KWAL_FFMPEG_MEMBER
};

// The functions, the libraries opened at the first call; null when a library
// or a function is missing (`error` says which; later calls give the same
// answer without trying again).
const FfmpegFunctions* Ffmpeg(std::string* error = nullptr);

// Whether the libraries have been opened in this process.
bool FfmpegLoaded();

}  // namespace kwal::platform

/*
 * Encodes a MovieSource into an MPEG program stream held in memory, using FFmpeg. EncodeMovie
 * opens the encoders, adds their streams to the muxer, writes the header, runs EncodeStreams,
 * writes the trailer and copies the finished buffer out. EncodeStreams alternates sound and
 * pictures, and both reach the muxer through Encoding::Send, which shares one packet between them.
 * The order is fixed: an encoder must be open before its parameters are copied to a stream, and
 * the streams must be complete before the header is written.
 */
#include "movie_writer.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cstring>

namespace kwal::datagen {
namespace {

// In order of preference: the first encoder that this FFmpeg build contains is used.
constexpr const char* kVideoEncoders[] = {"mpeg1video", "mpeg2video"};
constexpr const char* kSoundEncoders[] = {"mp2", "mp2fixed"};
// A picture that decodes on its own comes at least every 15 pictures: half a second at 30 a
// second, 3 seconds at 5.
constexpr int kGroupOfPictures = 15;
// OpenVideo relaxes the encoder's standards check for a rate that is not listed here.
constexpr int kStandardFrameRates[] = {24, 25, 30, 50, 60};
// A fixed quantiser: sharp enough for the labels and the frame-number code.
constexpr int kVideoQuantiser = 3;
constexpr std::int64_t kVideoBitRate = 4'000'000;  // the muxer's rate hint
constexpr std::int64_t kSoundBitRate = 128'000;

std::string FfmpegError(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof(text));
  return text;
}

// Returns null when the build has none of the names; callers must test for that.
const AVCodec* FindEncoder(const char* const* names, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    if (const AVCodec* codec = avcodec_find_encoder_by_name(names[i]); codec != nullptr) return codec;
  }
  return nullptr;
}

// Everything an encoding holds, freed together.
struct Encoding {
  // The pointers start null so that the destructor can run after a setup that stopped halfway.
  AVFormatContext* format = nullptr;
  AVCodecContext* video = nullptr;
  AVCodecContext* sound = nullptr;
  // Both streams belong to format and are freed with it, so the destructor does not free them
  // itself.
  AVStream* video_stream = nullptr;
  AVStream* sound_stream = nullptr;
  // Reused for every picture; each sound frame gets an AVFrame of its own.
  AVFrame* frame = nullptr;
  AVPacket* packet = nullptr;
  SwsContext* scaler = nullptr;
  std::string error;

  ~Encoding() {
    sws_freeContext(scaler);
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&sound);
    avcodec_free_context(&video);
    // The output is a dynamic memory buffer, which has to be closed and its bytes freed before the
    // format context goes. After a successful encoding EncodeMovie has already taken the buffer
    // and set pb to null, so this part is skipped.
    if (format != nullptr && format->pb != nullptr) {
      std::uint8_t* buffer = nullptr;
      avio_close_dyn_buf(format->pb, &buffer);
      av_free(buffer);
      format->pb = nullptr;
    }
    avformat_free_context(format);
  }

  // Always returns false, so a caller can record the error and leave in one statement.
  bool Fail(const std::string& what, int code) {
    error = what + ": " + FfmpegError(code);
    return false;
  }

  // Sends a frame (null to flush) and writes every packet that comes out.
  bool Send(AVCodecContext* codec, AVStream* stream, AVFrame* input) {
    // Every call drains the encoder completely, so it has room for the next frame when this runs
    // again.
    int result = avcodec_send_frame(codec, input);
    if (result < 0) return Fail("encoding", result);
    for (;;) {
      result = avcodec_receive_packet(codec, packet);
      // EAGAIN means the encoder wants more input before it gives another packet; EOF means a
      // flush has finished. Both are normal ends here.
      if (result == AVERROR(EAGAIN) || result == AVERROR_EOF) return true;
      if (result < 0) return Fail("encoding", result);
      // The encoder counts in its own ticks, but the muxer may have chosen another clock in the
      // header. With a 90 kHz stream clock, picture 1 at 30 a second moves from tick 1 to tick
      // 3000.
      av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
      packet->stream_index = stream->index;
      // Takes over the packet's data and leaves the packet blank, ready for the next receive.
      result = av_interleaved_write_frame(format, packet);
      if (result < 0) return Fail("writing", result);
    }
  }
};

AVCodecContext* OpenVideo(const AVCodec* codec, const MovieSource& source, std::string* error) {
  AVCodecContext* context = avcodec_alloc_context3(codec);
  if (context == nullptr) return nullptr;
  context->width = source.width;
  context->height = source.height;
  // One tick is one picture, so a picture's index serves directly as its timestamp.
  context->time_base = {1, source.frame_rate};
  context->framerate = {source.frame_rate, 1};
  context->pix_fmt = AV_PIX_FMT_YUV420P;
  context->gop_size = kGroupOfPictures;
  context->max_b_frames = 0;  // pictures decode in the order they show
  context->bit_rate = kVideoBitRate;
  // With the QSCALE flag the quantiser in global_quality governs the encoding instead of the bit
  // rate, which still reaches the muxer.
  context->flags |= AV_CODEC_FLAG_QSCALE | AV_CODEC_FLAG_BITEXACT;
  context->global_quality = FF_QP2LAMBDA * kVideoQuantiser;
  context->thread_count = 1;
  // MPEG-1 names only rates from 23.976 up; the lower ones (5, 10, 12 and 15
  // a second) are the common extension that FFmpeg writes and reads when
  // asked to. MPEG-2 names them itself.
  if (std::ranges::find(kStandardFrameRates, source.frame_rate) == std::end(kStandardFrameRates))
    context->strict_std_compliance = FF_COMPLIANCE_UNOFFICIAL;
  const int result = avcodec_open2(context, codec, nullptr);
  if (result < 0) {
    *error = "cannot open the video encoder: " + FfmpegError(result);
    // Also sets context to null, so the return below reports the failure.
    avcodec_free_context(&context);
  }
  return context;
}

AVCodecContext* OpenSound(const AVCodec* codec, std::string* error) {
  AVCodecContext* context = avcodec_alloc_context3(codec);
  if (context == nullptr) return nullptr;
  // Interleaved 16-bit samples, the same layout as MovieSource::sound, which lets EncodeSoundFrame
  // copy them without conversion.
  context->sample_fmt = AV_SAMPLE_FMT_S16;
  context->sample_rate = kMovieSoundRate;
  context->ch_layout = AV_CHANNEL_LAYOUT_STEREO;
  context->bit_rate = kSoundBitRate;
  // One tick is one stereo sample pair, so a sound frame's timestamp is the position of its first
  // pair.
  context->time_base = {1, kMovieSoundRate};
  context->flags |= AV_CODEC_FLAG_BITEXACT;
  context->thread_count = 1;
  const int result = avcodec_open2(context, codec, nullptr);
  if (result < 0) {
    *error = "cannot open the sound encoder: " + FfmpegError(result);
    avcodec_free_context(&context);
  }
  return context;
}

AVStream* AddStream(Encoding& encoding, const AVCodecContext* codec) {
  AVStream* stream = avformat_new_stream(encoding.format, nullptr);
  if (stream == nullptr) return nullptr;
  if (avcodec_parameters_from_context(stream->codecpar, codec) < 0) return nullptr;
  // Only a request: the muxer may replace it when the header is written, which is why Send
  // rescales every timestamp.
  stream->time_base = codec->time_base;
  return stream;
}

// The decoder buffer the program stream's multiplexing plans for: the
// MPEG-1 video buffer of 224 KiB.
bool SetVideoBufferSize(AVStream* stream) {
  constexpr std::int64_t kVideoBufferBits = 224 * 1024 * 8;
  // The side data belongs to the stream. It must be attached before the header, because the muxer
  // reads the buffer size while setting up.
  auto* properties = reinterpret_cast<AVCPBProperties*>(
      av_stream_new_side_data(stream, AV_PKT_DATA_CPB_PROPERTIES, sizeof(AVCPBProperties)));
  if (properties == nullptr) return false;
  *properties = AVCPBProperties{};
  properties->buffer_size = kVideoBufferBits;
  properties->max_bitrate = kVideoBitRate;
  properties->avg_bitrate = kVideoBitRate;
  return true;
}

// One frame of sound from sample frame `start` (the last one padded with
// silence).
bool EncodeSoundFrame(Encoding& encoding, const MovieSource& source, std::size_t start) {
  AVCodecContext* codec = encoding.sound;
  // Set by the encoder when it was opened; MPEG layer II takes 1152 sample pairs a frame.
  const int frame_size = codec->frame_size;
  const std::size_t total = source.sound.size() / 2;
  AVFrame* frame = av_frame_alloc();
  if (frame == nullptr) return false;
  frame->format = AV_SAMPLE_FMT_S16;
  frame->sample_rate = kMovieSoundRate;
  frame->ch_layout = AV_CHANNEL_LAYOUT_STEREO;
  frame->nb_samples = frame_size;
  // The buffer's size follows from the format, channel layout and sample count, so those are set
  // first.
  bool sent = av_frame_get_buffer(frame, 0) >= 0;
  if (sent) {
    std::memset(frame->data[0], 0, static_cast<std::size_t>(frame_size) * 4);
    // Needs start < total, or the unsigned subtraction would wrap; the loop in EncodeStreams
    // ensures it. With 2000 pairs and frames of 1152, the second frame copies 848 and keeps 304
    // pairs of the silence set above.
    const std::size_t count = std::min<std::size_t>(frame_size, total - start);
    std::memcpy(frame->data[0], source.sound.data() + start * 2, count * 4);
    frame->pts = static_cast<std::int64_t>(start);
    sent = encoding.Send(codec, encoding.sound_stream, frame);
  }
  // The caller keeps ownership of a frame it sends, so this is freed whether or not the encoding
  // worked.
  av_frame_free(&frame);
  return sent;
}

bool EncodePicture(Encoding& encoding, const MovieSource& source, int index) {
  const Picture picture = source.picture(index);
  // sws_scale reads the texels through a raw pointer, so a picture of the wrong size has to be
  // refused before it gets there.
  if (picture.width != static_cast<std::uint32_t>(source.width) ||
      picture.height != static_cast<std::uint32_t>(source.height) ||
      picture.texels.size() != static_cast<std::size_t>(source.width) * source.height) {
    encoding.error = "picture " + std::to_string(index) + " is not " + std::to_string(source.width) + " x " +
                     std::to_string(source.height);
    return false;
  }
  AVFrame* frame = encoding.frame;
  // The encoder may still hold a reference to the previous picture's buffer; this gives the frame
  // a buffer of its own before it is overwritten.
  if (const int result = av_frame_make_writable(frame); result < 0) return encoding.Fail("frame", result);
  // 0xAARRGGBB texels are the bytes B, G, R, A in memory.
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(picture.texels.data());
  const int pitch = source.width * 4;
  sws_scale(encoding.scaler, &bytes, &pitch, 0, source.height, frame->data, frame->linesize);
  frame->pts = index;
  frame->quality = encoding.video->global_quality;
  return encoding.Send(encoding.video, encoding.video_stream, frame);
}

// Pictures and sound in time order, so that the two streams interleave.
bool EncodeStreams(Encoding& encoding, const MovieSource& source) {
  AVFrame* frame = encoding.frame;
  frame->format = AV_PIX_FMT_YUV420P;
  frame->width = source.width;
  frame->height = source.height;
  if (const int result = av_frame_get_buffer(frame, 0); result < 0)
    return encoding.Fail("frame buffer", result);
  // Source and target have the same size, so this only converts the colours and reduces their
  // resolution for YUV 4:2:0.
  encoding.scaler = sws_getContext(source.width, source.height, AV_PIX_FMT_BGRA, source.width, source.height,
                                   AV_PIX_FMT_YUV420P, SWS_BICUBIC | SWS_BITEXACT | SWS_ACCURATE_RND, nullptr,
                                   nullptr, nullptr);
  if (encoding.scaler == nullptr) {
    encoding.error = "no colour conversion";
    return false;
  }
  const std::size_t sound_frames = source.sound.size() / 2;
  std::size_t sound_done = 0;
  // Runs one round more than there are pictures; the extra round encodes whatever sound is left.
  for (int i = 0; i <= source.frame_count; ++i) {
    // The sound up to the end of picture i (all of it after the last one).
    const std::size_t sound_until =
        i == source.frame_count ? sound_frames
                                : std::min(sound_frames, static_cast<std::size_t>(i + 1) * kMovieSoundRate /
                                                             static_cast<std::size_t>(source.frame_rate));
    while (encoding.sound != nullptr && sound_done < sound_until) {
      if (!EncodeSoundFrame(encoding, source, sound_done)) return false;
      // Advances by a whole frame even when the last one was padded, so sound_done can pass
      // sound_until. Later rounds then add no sound until the pictures catch up.
      sound_done += static_cast<std::size_t>(encoding.sound->frame_size);
    }
    if (i < source.frame_count && !EncodePicture(encoding, source, i)) return false;
  }
  // A null frame makes each encoder give up the packets it still holds. Both flushes must come
  // before the trailer.
  if (encoding.sound != nullptr && !encoding.Send(encoding.sound, encoding.sound_stream, nullptr))
    return false;
  return encoding.Send(encoding.video, encoding.video_stream, nullptr);
}

}  // namespace

// Searches the same list as EncodeMovie, so it names the encoder that would be used; the result is
// empty when there is none.
std::string MovieVideoEncoderName() {
  const AVCodec* codec = FindEncoder(kVideoEncoders, std::size(kVideoEncoders));
  return codec != nullptr ? codec->name : "";
}

// Fills out only on success. On the failures reported through Encoding, its message is copied to
// error before the object is destroyed.
bool EncodeMovie(const MovieSource& source, std::vector<std::uint8_t>* out, std::string* error) {
  const AVCodec* video_codec = FindEncoder(kVideoEncoders, std::size(kVideoEncoders));
  if (video_codec == nullptr) {
    *error = "this FFmpeg (libavcodec) has no MPEG-1 or MPEG-2 video encoder";
    return false;
  }
  const AVCodec* sound_codec = FindEncoder(kSoundEncoders, std::size(kSoundEncoders));
  // A missing sound encoder matters only to a movie that has sound; a silent one is still written.
  if (!source.sound.empty() && sound_codec == nullptr) {
    *error = "this FFmpeg (libavcodec) has no MPEG-1 layer II sound encoder";
    return false;
  }
  // Also keeps a zero rate out of the encoder's time base and the division in EncodeStreams.
  if (source.frame_count <= 0 || source.frame_rate <= 0 || !source.picture) {
    *error = "a movie needs pictures";
    return false;
  }

  // From here on every return releases the FFmpeg objects through the destructor.
  Encoding encoding;
  int result = avformat_alloc_output_context2(&encoding.format, nullptr, "mpeg", nullptr);
  if (result < 0) {
    *error = "no MPEG program stream writer: " + FfmpegError(result);
    return false;
  }
  encoding.format->flags |= AVFMT_FLAG_BITEXACT;
  encoding.video = OpenVideo(video_codec, source, error);
  if (encoding.video == nullptr) return false;
  encoding.video_stream = AddStream(encoding, encoding.video);
  // A failure here is turned into a null stream, so the joint check below reports it.
  if (encoding.video_stream != nullptr && !SetVideoBufferSize(encoding.video_stream))
    encoding.video_stream = nullptr;
  if (!source.sound.empty()) {
    encoding.sound = OpenSound(sound_codec, error);
    if (encoding.sound == nullptr) return false;
    encoding.sound_stream = AddStream(encoding, encoding.sound);
  }
  encoding.frame = av_frame_alloc();
  encoding.packet = av_packet_alloc();
  if (encoding.video_stream == nullptr || (encoding.sound != nullptr && encoding.sound_stream == nullptr) ||
      encoding.frame == nullptr || encoding.packet == nullptr) {
    *error = "out of memory";
    return false;
  }
  // The header is written straight into this buffer, so it must be open first.
  result = avio_open_dyn_buf(&encoding.format->pb);
  if (result < 0) {
    *error = "no output buffer: " + FfmpegError(result);
    return false;
  }
  result = avformat_write_header(encoding.format, nullptr);
  bool written = result >= 0 || encoding.Fail("movie header", result);
  if (written) written = EncodeStreams(encoding, source);
  if (written) {
    // Writes out the packets still queued for interleaving, so it has to follow both flushes and
    // precede the closing of the buffer.
    result = av_write_trailer(encoding.format);
    if (result < 0) written = encoding.Fail("movie trailer", result);
  }
  if (!written) {
    *error = encoding.error;
    return false;
  }
  std::uint8_t* buffer = nullptr;
  const int size = avio_close_dyn_buf(encoding.format->pb, &buffer);
  // The buffer has just been closed and handed over; null keeps the destructor from closing it a
  // second time.
  encoding.format->pb = nullptr;
  // Copies the bytes, since FFmpeg's buffer must be released with av_free; a negative size gives
  // an empty result.
  out->assign(buffer, buffer + std::max(size, 0));
  av_free(buffer);
  return true;
}

}  // namespace kwal::datagen

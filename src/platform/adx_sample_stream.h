#pragma once
// Decoding an ADX stream as its bytes arrive. The stream names the bytes it
// wants next (following the loop back to the loop start's frame once the loop
// end's frame has been read), takes them in that order, and turns them into
// interleaved 16-bit samples. On each pass through the loop the predictor
// starts from the state it had at the loop start on the first pass, so every
// pass repeats the first one sample for sample.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/adx_format.h"

namespace kwal::platform {

class AdxSampleStream {
 public:
  struct ByteRange {
    std::uint64_t offset = 0;
    std::uint64_t size = 0;  // 0: nothing more is wanted
  };

  explicit AdxSampleStream(const AdxHeader& header);

  const AdxHeader& header() const { return header_; }

  // The file bytes wanted next, at most `max_bytes` of them.
  ByteRange NextRead(std::uint64_t max_bytes) const;
  // Takes the file bytes at `offset`, as far as they belong to the range
  // NextRead names there (a shorter feed is fine; the next NextRead goes on
  // after it). Bytes from any other offset are not taken. Returns the count
  // taken.
  std::size_t Feed(std::uint64_t offset, std::span<const std::uint8_t> bytes);
  // No more bytes will come (the file is shorter than its header says).
  void EndInput() { input_ended_ = true; }

  // Decodes up to out.size() / channels frames; fewer when the bytes fed so
  // far run out or the sound ends. Returns the frames written.
  std::size_t Decode(std::span<std::int16_t> out);

  // Every sample the stream will ever give has been given.
  bool finished() const;
  // Fed bytes not yet decoded.
  std::size_t buffered_bytes() const { return input_.size() - input_head_; }

 private:
  struct History {
    std::int32_t previous = 0;
    std::int32_t before_previous = 0;
  };

  std::uint32_t PassStartSample(std::uint32_t pass) const {
    return pass == 0 ? 0 : header_.loop_start_sample;
  }
  std::uint32_t PassEndSample() const {
    return header_.looping ? header_.loop_end_sample : header_.total_samples;
  }
  std::uint32_t PassEndFrame() const { return (PassEndSample() + kAdxFrameSamples - 1) / kAdxFrameSamples; }
  std::uint64_t PassEndOffset() const { return header_.OffsetAfterSamples(PassEndSample()); }
  bool DecodeNextFrameGroup();

  const AdxHeader header_;
  std::vector<std::uint8_t> input_;
  std::size_t input_head_ = 0;
  bool input_ended_ = false;

  // Reading: the next file offset wanted.
  std::uint64_t read_offset_ = 0;

  // Decoding: the pass (0 the first, then one per loop) and the next frame.
  std::uint32_t decode_pass_ = 0;
  std::uint32_t decode_frame_ = 0;
  bool end_marker_seen_ = false;
  History history_[kAdxMaxChannels];
  History loop_start_history_[kAdxMaxChannels];

  // One decoded frame group and the part of it not yet handed out.
  std::int16_t frame_samples_[kAdxFrameSamples * kAdxMaxChannels] = {};
  std::uint32_t frame_begin_ = 0;
  std::uint32_t frame_end_ = 0;
};

// Decodes the whole stream in `file`, following its loop, until it ends or
// `max_frames` frames have come out. Nothing when the header is refused.
std::optional<std::vector<std::int16_t>> DecodeAdxFile(std::span<const std::uint8_t> file,
                                                       std::size_t max_frames, std::string& error);

}  // namespace kwal::platform

/*
 * Turns the bytes of an ADX sound into interleaved 16-bit samples, piece by piece. The caller asks
 * NextRead for a range, hands those bytes to Feed and takes samples from Decode, which unpacks one
 * frame group at a time and keeps what did not fit for the next call. Reading and decoding keep
 * separate positions, and each goes back to the loop start by itself, so reading may already be in
 * the next pass while decoding is still in this one. DecodeAdxFile runs the same cycle over a file
 * held in memory.
 */
#include "platform/adx_sample_stream.h"

#include <algorithm>
#include <cstring>

namespace kwal::platform {

AdxSampleStream::AdxSampleStream(const AdxHeader& header)
    : header_(header), read_offset_(header.data_offset) {}

// Changes nothing: the jump back to the loop start shows only in the answer, and read_offset_
// follows once Feed takes the bytes.
AdxSampleStream::ByteRange AdxSampleStream::NextRead(std::uint64_t max_bytes) const {
  if (input_ended_ || end_marker_seen_) return {};
  std::uint64_t offset = read_offset_;
  if (offset >= PassEndOffset()) {
    if (!header_.looping) return {};
    offset = header_.OffsetOfSample(header_.loop_start_sample);
  }
  return ByteRange{offset, std::min(max_bytes, PassEndOffset() - offset)};
}

std::size_t AdxSampleStream::Feed(std::uint64_t offset, std::span<const std::uint8_t> bytes) {
  // Asking again with the feed's own size cuts it at the pass end: with 3,000 bytes left in the
  // pass, a feed of 5,000 is taken as 3,000.
  const ByteRange range = NextRead(bytes.size());
  if (range.size == 0 || range.offset != offset) return 0;
  // Used bytes are dropped only once they make up half the buffer, so a move never copies more
  // bytes than it frees.
  if (input_head_ > 0 && input_head_ * 2 >= input_.size()) {
    input_.erase(input_.begin(), input_.begin() + static_cast<std::ptrdiff_t>(input_head_));
    input_head_ = 0;
  }
  input_.insert(input_.end(), bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(range.size));
  read_offset_ = range.offset + range.size;
  return range.size;
}

bool AdxSampleStream::DecodeNextFrameGroup() {
  // The jump back happens even if the loop's bytes are not here yet; the next call then finds
  // decode_frame_ inside the pass and does not jump twice.
  if (decode_frame_ >= PassEndFrame()) {
    if (!header_.looping) return false;
    // Back to the loop start with the predictor as it stood there.
    ++decode_pass_;
    decode_frame_ = header_.loop_start_sample / kAdxFrameSamples;
    std::copy(std::begin(loop_start_history_), std::end(loop_start_history_), std::begin(history_));
  }
  const std::uint32_t group_bytes = header_.FrameGroupBytes();
  if (buffered_bytes() < group_bytes) return false;
  // Saved before the loop start's frame is decoded, because later passes decode that whole frame
  // again. It comes after the check for enough bytes, so the frame is certain to be at hand.
  if (decode_pass_ == 0 && header_.looping && decode_frame_ == header_.loop_start_sample / kAdxFrameSamples) {
    std::copy(std::begin(history_), std::end(history_), std::begin(loop_start_history_));
  }

  const std::uint8_t* group = input_.data() + input_head_;
  const std::uint32_t channels = header_.channels;
  // All channels are checked before one is decoded, so an end marker in a later channel leaves no
  // half-decoded group behind.
  for (std::uint32_t channel = 0; channel < channels; ++channel) {
    const std::uint8_t* frame = group + kAdxFrameBytes * channel;
    const auto scale = static_cast<std::uint16_t>(frame[0] << 8 | frame[1]);
    if ((scale & kAdxEndScaleBit) != 0) {
      end_marker_seen_ = true;
      return false;
    }
  }
  for (std::uint32_t channel = 0; channel < channels; ++channel) {
    const std::uint8_t* frame = group + kAdxFrameBytes * channel;
    const std::int32_t scale = frame[0] << 8 | frame[1];
    History& history = history_[channel];
    for (std::uint32_t i = 0; i < kAdxFrameSamples; ++i) {
      const std::uint8_t byte = frame[2 + i / 2];
      std::int32_t nibble = (i % 2 == 0) ? byte >> 4 : byte & 0x0F;
      // Nibbles are signed: 8 to 15 stand for -8 to -1.
      if (nibble >= 8) nibble -= 16;
      // The coefficients carry 12 fraction bits, so 4096 counts as one.
      const std::int32_t prediction = (header_.coefficients.first * history.previous +
                                       header_.coefficients.second * history.before_previous) >>
                                      12;
      // The clamped value also goes into the history, so later predictions build on what was
      // really put out. Nibble 7 at scale 4096 with a prediction of 6000 gives 34672, kept as
      // 32767.
      const std::int32_t sample = std::clamp(nibble * scale + prediction, -32768, 32767);
      history.before_previous = history.previous;
      history.previous = sample;
      frame_samples_[i * channels + channel] = static_cast<std::int16_t>(sample);
    }
  }
  input_head_ += group_bytes;

  // Hand out only the part of the frame inside this pass's samples.
  const std::uint32_t first_sample = decode_frame_ * kAdxFrameSamples;
  // If a frame holds 32 samples and the loop runs from 100 to 200, frame 3 starts at 96, so later
  // passes skip its first 4 samples, while the first pass keeps them. Frame 6 starts at 192 and
  // gives only 8.
  const std::uint32_t pass_start = PassStartSample(decode_pass_);
  frame_begin_ = first_sample < pass_start ? pass_start - first_sample : 0;
  frame_end_ = std::min(kAdxFrameSamples, PassEndSample() - first_sample);
  ++decode_frame_;
  return true;
}

std::size_t AdxSampleStream::Decode(std::span<std::int16_t> out) {
  const std::uint32_t channels = header_.channels;
  const std::size_t wanted = out.size() / channels;
  std::size_t written = 0;
  while (written < wanted) {
    if (frame_begin_ >= frame_end_) {
      // Running out of bytes only ends this call; after another Feed, decoding goes on at the same
      // group.
      if (end_marker_seen_ || !DecodeNextFrameGroup()) break;
      continue;
    }
    const std::size_t count = std::min<std::size_t>(frame_end_ - frame_begin_, wanted - written);
    std::memcpy(out.data() + written * channels, frame_samples_ + frame_begin_ * channels,
                count * channels * sizeof(std::int16_t));
    frame_begin_ += static_cast<std::uint32_t>(count);
    written += count;
  }
  return written;
}

// Samples still waiting in the frame come first, so the sound is not over while some are left. A
// looping stream ends only at an end marker or when its input ends.
bool AdxSampleStream::finished() const {
  if (frame_begin_ < frame_end_) return false;
  if (end_marker_seen_) return true;
  if (!header_.looping && decode_frame_ >= PassEndFrame()) return true;
  return input_ended_ && buffered_bytes() < header_.FrameGroupBytes();
}

namespace {

// The most frames DecodeAdxFile can give: a loop that the file holds whole
// plays until `max_frames`; otherwise the file's bytes bound the sound.
std::size_t MostFramesDecoded(const AdxHeader& header, std::size_t file_size, std::size_t max_frames) {
  // A partial group at the file's end counts for nothing, and a header offset past the end gives 0
  // instead of wrapping around.
  const std::uint64_t data_bytes = file_size > header.data_offset ? file_size - header.data_offset : 0;
  const std::uint64_t frames_in_file = data_bytes / header.FrameGroupBytes() * kAdxFrameSamples;
  const std::uint64_t pass_end = header.looping ? header.loop_end_sample : header.total_samples;
  if (header.looping && pass_end <= frames_in_file) return max_frames;
  return static_cast<std::size_t>(std::min<std::uint64_t>({pass_end, frames_in_file, max_frames}));
}

}  // namespace

std::optional<std::vector<std::int16_t>> DecodeAdxFile(std::span<const std::uint8_t> file,
                                                       std::size_t max_frames, std::string& error) {
  const std::optional<AdxHeader> header = ReadAdxHeader(file, error);
  if (!header) return std::nullopt;
  constexpr std::uint64_t kFeedBytes = 64 * 1024;
  constexpr std::size_t kChunkFrames = 4096;
  const std::size_t channels = header->channels;
  AdxSampleStream stream(*header);
  std::vector<std::int16_t> samples;
  // Sized once: growing a long sound's output step by step costs more than
  // decoding it.
  samples.reserve(MostFramesDecoded(*header, file.size(), max_frames) * channels);
  std::vector<std::int16_t> chunk(kChunkFrames * channels);
  while (samples.size() / channels < max_frames && !stream.finished()) {
    // Fed as it is decoded, so the stream holds a little of the file, not all of it.
    AdxSampleStream::ByteRange range;
    if (stream.buffered_bytes() < kFeedBytes) range = stream.NextRead(kFeedBytes);
    if (range.size > 0) {
      // A file that stops inside the range is fed up to its last byte first; the next range then
      // starts at the file's end and closes the input here.
      if (range.offset >= file.size()) {
        stream.EndInput();
      } else {
        const std::uint64_t size = std::min<std::uint64_t>(range.size, file.size() - range.offset);
        (void)stream.Feed(range.offset, file.subspan(range.offset, size));
      }
    }
    const std::size_t room = max_frames - samples.size() / channels;
    const std::size_t frames = stream.Decode(std::span(chunk).first(std::min(room, kChunkFrames) * channels));
    samples.insert(samples.end(), chunk.begin(),
                   chunk.begin() + static_cast<std::ptrdiff_t>(frames * channels));
    // With nothing decoded and nothing left to ask for, another turn would be the same, so the
    // loop would never end.
    if (frames == 0 && range.size == 0 && !stream.finished()) break;
  }
  return samples;
}

}  // namespace kwal::platform

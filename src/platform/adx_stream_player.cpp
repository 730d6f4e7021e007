/*
 * Plays one sound stream from an archive through a looping sound buffer used as a ring. StartAfs
 * asks for the first bytes, and each Serve call then moves the stream on: ServeHeader sets up the
 * decoder and the output, PumpInput keeps file bytes coming and FillOutput decodes them into the
 * ring ahead of the play cursor. The state runs from reading the header through preparing, playing
 * and decode end to play end, or to error. The public calls and Serve share this state under
 * lock_, and errors are queued there and reported only after it is released.
 */
#include "platform/adx_stream_player.h"

#include <algorithm>

#include "platform/log.h"

namespace kwal::platform {
namespace {

constexpr std::uint32_t kMinimumInputSectors = 2;
constexpr std::uint32_t kDecodeChunkFrames = 1024;
constexpr std::uint32_t kMinimumRingFrames = 2048;

// Output ahead of the play cursor: half a second rides over a stalled frame
// or a slow read, and a stop, pause or volume change still acts at once.
std::uint32_t RingFramesFor(std::uint32_t sample_rate) {
  // A 44,100 Hz stream gets 22,050 frames; rates below 4,096 Hz get the minimum of 2,048.
  return std::max(sample_rate / 2, kMinimumRingFrames);
}

// The input buffer is the work area's whole sectors.
std::uint64_t InputCapacityFor(std::int32_t work_bytes) {
  // Negative sizes become 0 before the cast, which would otherwise make them huge. With 2,048-byte
  // sectors, 10,000 bytes give 4 sectors, and 0 bytes still give the minimum of 2.
  const std::uint32_t sectors = static_cast<std::uint32_t>(std::max(work_bytes, 0)) / kAfsSectorBytes;
  return std::uint64_t{std::max(sectors, kMinimumInputSectors)} * kAfsSectorBytes;
}

}  // namespace

// Goes from tenths to hundredths of a decibel: -105 becomes -1050. Testing the lower end first
// also keeps very low values from overflowing in the multiplication.
std::int32_t SoundVolumeFromAdxtVolume(std::int32_t volume) {
  if (volume <= kAdxtVolumeMin) return kSoundVolumeMin;
  return std::clamp(volume * 10, kSoundVolumeMin, kSoundVolumeMax);
}

// The lock and the file system are held by reference, so both must outlive the player.
AdxStreamPlayer::AdxStreamPlayer(std::mutex& lock, AdxFileSystem& file_system, SoundDevice* device,
                                 std::int32_t max_channels, std::int32_t work_bytes, ErrorSink report)
    : lock_(lock),
      file_system_(file_system),
      device_(device),
      max_channels_(static_cast<std::uint32_t>(std::clamp<std::int32_t>(max_channels, 1, kAdxMaxChannels))),
      input_capacity_(InputCapacityFor(work_bytes)),
      report_(std::move(report)) {}

AdxStreamPlayer::~AdxStreamPlayer() = default;

// Call it without lock_. The messages are swapped out first, because an error callback may call
// this player again, and taking lock_ a second time on the same thread would deadlock.
void AdxStreamPlayer::ReportPending() {
  std::vector<std::string> errors;
  {
    std::lock_guard guard(lock_);
    errors.swap(pending_errors_);
  }
  for (const std::string& error : errors) {
    if (report_) {
      report_(error);
    } else {
      LogWarning("ADX stream: %s", error.c_str());
    }
  }
}

// The caller holds lock_. The error state is set after StopLocked, which would overwrite it with
// stopped. stream_ is empty afterwards, so callers must return or test it before using it.
void AdxStreamPlayer::Fail(const std::string& message) {
  StopLocked();
  state_ = kAdxtStateError;
  pending_errors_.push_back(message);
}

std::string AdxStreamPlayer::Where() const {
  return location_.path.string() + ": its file " + std::to_string(file_) + " (a sound stream)";
}

void AdxStreamPlayer::SetReloadSectors(std::int32_t sectors) {
  std::lock_guard guard(lock_);
  reload_bytes_ = std::uint64_t{static_cast<std::uint32_t>(std::max(sectors, 0))} * kAfsSectorBytes;
}

void AdxStreamPlayer::SetOutputVolume(std::int32_t volume) {
  std::lock_guard guard(lock_);
  // Kept as given, without clamping, so GetOutputVolume returns the same number and PrepareOutput
  // can apply it to a buffer made later.
  volume_ = volume;
  if (output_) output_->SetVolume(SoundVolumeFromAdxtVolume(volume_));
}

std::int32_t AdxStreamPlayer::GetOutputVolume() const {
  std::lock_guard guard(lock_);
  return volume_;
}

std::int32_t AdxStreamPlayer::GetState() const {
  std::lock_guard guard(lock_);
  return state_;
}

void AdxStreamPlayer::StartAfs(std::int32_t partition, std::int32_t file) {
  {
    std::lock_guard guard(lock_);
    // Starting ends the stream before it, but leaves volume and pause alone: a paused player
    // prepares the new stream and stays silent until it is resumed.
    StopLocked();
    const std::optional<AdxFileLocation> location = file_system_.LocateAfsFile(partition, file);
    if (!location) {
      Fail("no file " + std::to_string(file) + " in partition " + std::to_string(partition));
    } else {
      location_ = *location;
      file_ = file;
      state_ = kAdxtStateDecodingHeader;
      // Asks for a full input buffer at once, so the bytes after the header already serve as the
      // first sound data.
      header_read_ = file_system_.ReadBytes(location_, 0, input_capacity_);
    }
  }
  ReportPending();
}

void AdxStreamPlayer::Stop() {
  std::lock_guard guard(lock_);
  StopLocked();
}

// The caller holds lock_. The sound buffer is stopped but kept, so that the next stream can use it
// again.
void AdxStreamPlayer::StopLocked() {
  // Reads still under way finish into buffers nobody looks at any more.
  header_read_.reset();
  input_read_.reset();
  stream_.reset();
  if (output_) output_->Stop();
  output_started_ = false;
  end_frame_.reset();
  state_ = kAdxtStateStopped;
}

void AdxStreamPlayer::Pause(bool paused) {
  std::lock_guard guard(lock_);
  if (paused == paused_) return;
  paused_ = paused;
  // Before the output has started, only the flag changes; StartOutput looks at it later.
  if (!output_ || !output_started_) return;
  if (paused_) {
    output_->Stop();
  } else {
    output_->Play(kSoundPlayLooping);
  }
}

void AdxStreamPlayer::Serve() {
  {
    std::lock_guard guard(lock_);
    switch (state_) {
      case kAdxtStateDecodingHeader:
        ServeHeader();
        break;
      case kAdxtStatePreparing:
      case kAdxtStatePlaying:
      case kAdxtStateDecodeEnd:
        PumpInput();
        // PumpInput may have failed and dropped the stream, which FillOutput needs.
        if (stream_) FillOutput();
        break;
      default:
        break;
    }
  }
  ReportPending();
}

void AdxStreamPlayer::ServeHeader() {
  if (!file_system_.IsByteReadDone(header_read_)) return;
  const std::shared_ptr<AdxByteRead> read = std::move(header_read_);
  if (read->failed) {
    Fail("cannot read " + Where());
    return;
  }
  std::string error;
  const std::optional<AdxHeader> header = ReadAdxHeader(read->bytes, error);
  if (!header) {
    Fail(Where() + ": " + error);
    return;
  }
  // Fewer channels than the player allows are fine; only more are refused.
  if (header->channels > max_channels_) {
    Fail(Where() + ": " + std::to_string(header->channels) + " channels on a player of " +
         std::to_string(max_channels_));
    return;
  }
  stream_.emplace(*header);
  const std::span<const std::uint8_t> bytes(read->bytes);
  (void)stream_->Feed(header->data_offset, bytes.subspan(header->data_offset));
  // On false, PrepareOutput has already set the final state, error or play end, which must not be
  // replaced by preparing.
  if (!PrepareOutput(*header)) return;
  state_ = kAdxtStatePreparing;
  PumpInput();
  if (stream_) FillOutput();
}

bool AdxStreamPlayer::PrepareOutput(const AdxHeader& header) {
  const WaveFormat format =
      MakePcmFormat(static_cast<std::uint16_t>(header.channels), header.sample_rate, 16);
  if (!IsPlayablePcmFormat(format)) {
    Fail(Where() + ": sample rate " + std::to_string(header.sample_rate) + " cannot be played");
    return false;
  }
  if (device_ == nullptr) {
    // No sound at all: the stream is over as soon as it is known.
    StopLocked();
    state_ = kAdxtStatePlayEnd;
    return false;
  }
  const std::uint32_t ring_frames = RingFramesFor(header.sample_rate);
  // A buffer of the same format and length is reused; otherwise the old one is released before the
  // new one is created.
  if (!output_ || output_->format() != format || ring_frames_ != ring_frames) {
    output_.reset();
    SoundBufferDesc desc;
    desc.flags = kSoundBufferCtrlVolume | kSoundBufferCtrlPan | kSoundBufferCtrlFrequency |
                 kSoundBufferGetCurrentPosition2 | kSoundBufferLocSoftware;
    desc.buffer_bytes = ring_frames * format.block_align;
    desc.format = format;
    output_ = device_->CreateSoundBuffer(desc);
    if (!output_) {
      Fail("no sound buffer for " + Where());
      return false;
    }
  }
  ring_frames_ = ring_frames;
  block_bytes_ = format.block_align;
  // The cursor and the counters go to zero together. From here on, played_frames_ modulo the ring
  // length matches the play cursor, and written_frames_ gives the place of the next write in the
  // same way.
  output_->Stop();
  (void)output_->SetCurrentPosition(0);
  output_->SetVolume(SoundVolumeFromAdxtVolume(volume_));
  output_started_ = false;
  last_play_frame_ = 0;
  played_frames_ = 0;
  written_frames_ = 0;
  end_frame_.reset();
  return true;
}

void AdxStreamPlayer::PumpInput() {
  // Only one read is under way at a time, so bytes reach the stream in the order it asked for
  // them.
  if (input_read_) {
    if (!file_system_.IsByteReadDone(input_read_)) return;
    const std::shared_ptr<AdxByteRead> read = std::move(input_read_);
    if (read->failed) {
      Fail("cannot read " + Where());
      return;
    }
    (void)stream_->Feed(read->offset, read->bytes);
    // Fewer bytes than requested means that the file has ended; what is buffered still plays out.
    if (read->bytes.size() < input_requested_) stream_->EndInput();
  }
  const std::uint64_t buffered = stream_->buffered_bytes();
  const std::uint64_t free = input_capacity_ > buffered ? input_capacity_ - buffered : 0;
  // Waits until a whole reload's worth is free: with a 32-sector buffer and a reload of 8, nothing
  // is read while more than 24 sectors are full. The limit is capped at the capacity, as free
  // space can never be larger.
  if (free == 0 || free < std::min(reload_bytes_, input_capacity_)) return;
  const AdxSampleStream::ByteRange range = stream_->NextRead(free);
  if (range.size == 0) return;
  if (range.offset >= location_.size) {
    stream_->EndInput();
    return;
  }
  input_requested_ = range.size;
  input_read_ = file_system_.ReadBytes(location_, range.offset, range.size);
}

// A null `samples` writes silence. The caller keeps `frames` within the free part of the ring, or
// sound not yet heard would be overwritten.
void AdxStreamPlayer::WriteFrames(const std::int16_t* samples, std::uint32_t frames) {
  const std::uint32_t channels = block_bytes_ / 2;
  byte_scratch_.resize(std::size_t{frames} * block_bytes_);
  for (std::size_t i = 0; i < std::size_t{frames} * channels; ++i) {
    const auto value = static_cast<std::uint16_t>(samples == nullptr ? 0 : samples[i]);
    byte_scratch_[2 * i] = static_cast<std::uint8_t>(value & 0xFF);
    byte_scratch_[2 * i + 1] = static_cast<std::uint8_t>(value >> 8);
  }
  // In a ring of 22,050 frames, a total of 25,000 written puts the next write at frame 2,950.
  const auto ring_position = static_cast<std::uint32_t>(written_frames_ % ring_frames_);
  (void)output_->Write(ring_position * block_bytes_, byte_scratch_);
  written_frames_ += frames;
}

void AdxStreamPlayer::StartOutput() {
  output_started_ = true;
  // A paused player counts as playing too; its output starts when Pause resumes it.
  state_ = kAdxtStatePlaying;
  if (!paused_) output_->Play(kSoundPlayLooping);
}

void AdxStreamPlayer::FillOutput() {
  std::uint32_t play_byte = 0;
  output_->GetCurrentPosition(&play_byte, nullptr);
  const std::uint32_t play_frame = play_byte / block_bytes_;
  if (output_started_) {
    // Handles the wrap: in a ring of 22,050, going from 22,000 to 100 counts as 150 frames. A full
    // lap between two calls would count as none, so the server must come round more often than
    // that.
    played_frames_ += (play_frame + ring_frames_ - last_play_frame_) % ring_frames_;
    // Pausing stops the output too, so a stopped output means the end only when not paused.
    if (!paused_ && output_->GetStatus() == 0) {
      // The output stopped on its own (a device that plays nothing).
      StopLocked();
      state_ = kAdxtStatePlayEnd;
      return;
    }
  }
  last_play_frame_ = play_frame;
  // After an underrun the stale part of the ring has been heard already:
  // carry on writing from the play cursor.
  written_frames_ = std::max(written_frames_, played_frames_);

  std::uint64_t free = ring_frames_ - (written_frames_ - played_frames_);
  const std::uint32_t channels = block_bytes_ / 2;
  decode_scratch_.resize(std::size_t{kDecodeChunkFrames} * channels);
  while (free > 0 && !end_frame_) {
    const auto wanted = static_cast<std::uint32_t>(std::min<std::uint64_t>(free, kDecodeChunkFrames));
    const std::size_t frames =
        stream_->Decode(std::span(decode_scratch_).first(std::size_t{wanted} * channels));
    if (frames == 0) break;
    WriteFrames(decode_scratch_.data(), static_cast<std::uint32_t>(frames));
    free -= frames;
  }
  // Set once, before silence is added, so that it marks the last real frame and not the padding.
  if (!end_frame_ && stream_->finished()) end_frame_ = written_frames_;
  if (end_frame_) {
    // Silence after the end, so the ring never plays its old contents again.
    while (free > 0) {
      const auto frames = static_cast<std::uint32_t>(std::min<std::uint64_t>(free, kDecodeChunkFrames));
      WriteFrames(nullptr, frames);
      free -= frames;
    }
  }
  // A quarter of the ring is enough to start on: the server keeps filling it
  // far faster than it plays.
  const bool enough = written_frames_ - played_frames_ >= ring_frames_ / 4;
  // The three tests run in this order so that a short sound can pass through several states in one
  // call; one without any frames goes from preparing to play end right here.
  if (state_ == kAdxtStatePreparing && (enough || end_frame_)) StartOutput();
  if (state_ == kAdxtStatePlaying && end_frame_) state_ = kAdxtStateDecodeEnd;
  if (state_ == kAdxtStateDecodeEnd && played_frames_ >= *end_frame_) {
    StopLocked();
    state_ = kAdxtStatePlayEnd;
  }
}

}  // namespace kwal::platform

#pragma once
// An ADX stream player: plays one file of an AFS partition through a
// streaming sound buffer, reading the file a few sectors at a time through
// the kit's file system and decoding just ahead of the play cursor. Its
// state, as the kit reports it:
//   0 stopped, 1 decoding the header, 2 preparing (filling the buffer before
//   it starts), 3 playing, 4 decoding finished (the end is still playing),
//   5 play finished, 6 error.
// A looping file never leaves state 3. Pausing holds the state and the
// sound; a player started while paused prepares and then waits, silent.
//
// Every public function takes the kit's player lock; Serve() is the server
// step that moves the player on, run by the kit's thread or its server call.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/adx_file_system.h"
#include "platform/adx_sample_stream.h"
#include "platform/audio_device.h"

namespace kwal::platform {

inline constexpr std::int32_t kAdxtStateStopped = 0;
inline constexpr std::int32_t kAdxtStateDecodingHeader = 1;
inline constexpr std::int32_t kAdxtStatePreparing = 2;
inline constexpr std::int32_t kAdxtStatePlaying = 3;
inline constexpr std::int32_t kAdxtStateDecodeEnd = 4;
inline constexpr std::int32_t kAdxtStatePlayEnd = 5;
inline constexpr std::int32_t kAdxtStateError = 6;

// Output volume in tenths of a decibel: 0 full, -960 (and below) silent.
inline constexpr std::int32_t kAdxtVolumeMin = -960;
inline constexpr std::int32_t kAdxtVolumeMax = 0;

// The DirectSound volume (hundredths of a decibel) of a player volume.
std::int32_t SoundVolumeFromAdxtVolume(std::int32_t volume);

class AdxStreamPlayer {
 public:
  using ErrorSink = std::function<void(const std::string& message)>;

  // `work_bytes` sizes the input buffer (whole sectors of it, at least two);
  // `device` may be null, and then every start ends at once (state 5) after
  // the header is read. Errors go to `report`, called without the lock held.
  AdxStreamPlayer(std::mutex& lock, AdxFileSystem& file_system, SoundDevice* device,
                  std::int32_t max_channels, std::int32_t work_bytes, ErrorSink report);
  ~AdxStreamPlayer();
  AdxStreamPlayer(const AdxStreamPlayer&) = delete;
  AdxStreamPlayer& operator=(const AdxStreamPlayer&) = delete;

  // Input is read again once this many sectors of the input buffer are free.
  void SetReloadSectors(std::int32_t sectors);
  void SetOutputVolume(std::int32_t volume);
  std::int32_t GetOutputVolume() const;

  // Stops whatever plays and starts file `file` of partition `partition`.
  void StartAfs(std::int32_t partition, std::int32_t file);
  void Stop();
  void Pause(bool paused);
  std::int32_t GetState() const;

  // One server step (takes the lock).
  void Serve();

 private:
  void StopLocked();
  void Fail(const std::string& message);
  void ServeHeader();
  void PumpInput();
  void FillOutput();
  [[nodiscard]] bool PrepareOutput(const AdxHeader& header);
  void WriteFrames(const std::int16_t* samples, std::uint32_t frames);
  void StartOutput();
  void ReportPending();
  // The archive and the file inside it being played, for messages.
  std::string Where() const;

  std::mutex& lock_;
  AdxFileSystem& file_system_;
  SoundDevice* const device_;
  const std::uint32_t max_channels_;
  const std::uint64_t input_capacity_;
  ErrorSink report_;
  std::vector<std::string> pending_errors_;

  std::uint64_t reload_bytes_ = 0;
  std::int32_t volume_ = kAdxtVolumeMax;
  bool paused_ = false;
  std::int32_t state_ = kAdxtStateStopped;

  // The file being played and the reads under way.
  AdxFileLocation location_;
  std::int32_t file_ = -1;
  std::shared_ptr<AdxByteRead> header_read_;
  std::shared_ptr<AdxByteRead> input_read_;
  std::uint64_t input_requested_ = 0;
  std::optional<AdxSampleStream> stream_;

  // The output ring and its bookkeeping, in frames since the start.
  std::unique_ptr<SoundBuffer> output_;
  std::uint32_t ring_frames_ = 0;
  std::uint32_t block_bytes_ = 0;
  bool output_started_ = false;
  std::uint32_t last_play_frame_ = 0;
  std::uint64_t played_frames_ = 0;
  std::uint64_t written_frames_ = 0;
  std::optional<std::uint64_t> end_frame_;
  std::vector<std::int16_t> decode_scratch_;
  std::vector<std::uint8_t> byte_scratch_;
};

}  // namespace kwal::platform

#pragma once
// Music and voice lines, streamed from AFS partitions by the three stream
// players that the archive setup creates (archive_files.h): music index i
// (1..44) plays file i - 1 of the music partition, voice line i file i - 1 of
// the voice partition (with two exceptions). Before the setup there are no
// players and every call here does nothing.

#include <cstdint>
#include <optional>

namespace kwal {

inline constexpr std::int32_t kBgmTrackCount = 44;
inline constexpr std::int32_t kVoiceLineCount = 1121;
inline constexpr std::int32_t kVoiceChannelCount = 2;

// The file of a music index or a voice line; nothing outside the tables.
std::optional<std::int32_t> BgmFileId(std::int32_t index);
std::optional<std::int32_t> VoiceFileId(std::int32_t index);

// Starts music `index` on the music player; 0 stops the music. The value is
// not used. An index outside 1..44 only stops the music (logged).
void StartBgm(std::int32_t index, std::int32_t value = 0);
// No music: the index becomes 0 and the player stops.
void StopBgm();
// The music started last, 0 when none.
std::int32_t GetBgmIndex();

// 1 pauses, 0 resumes.
void PauseBgm(std::int32_t pause);
void PauseVoice(std::int32_t pause, std::int32_t channel);

// Fades: a non-positive offset in tenths of a decibel below the set volume;
// offsets above 0 are ignored.
void SetBgmVolume(std::int32_t offset);
void SetVoiceVolume(std::int32_t offset, std::int32_t channel);

// Starts voice line `index` on the channel's player, only while the voice
// setting is not 0. Line 0 stops the channel's voice.
void PlayVoice(std::int32_t index, std::int32_t channel);
void StopVoice(std::int32_t channel);
// Stops the music and both voices (the music index stays).
void StopAllStreams();

// True while voice channel 0 decodes its header, prepares, plays or plays
// out its end.
bool IsVoiceBusy();

}  // namespace kwal

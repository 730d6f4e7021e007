#pragma once
// The game's sound ids and music ids: small numbers that game code passes in
// place of sound-effect keys and music stream indexes.

#include <cstdint>
#include <span>

namespace kwal {

inline constexpr int kSoundIdCount = 85;
inline constexpr int kMusicIdCount = 45;
inline constexpr int kFailSoundId = 83;  // an item that cannot be used
inline constexpr int kLifeSoundId = 84;  // an item that gives a life

struct SoundIdRow {
  std::int32_t id;
  std::int32_t key;          // sound-effect key
  std::int32_t player_kind;  // 0: the sound-effect player
};

struct MusicIdRow {
  std::int32_t id;
  std::int32_t value;  // the music stream index
};

std::span<const SoundIdRow> SoundIdTable();
std::span<const MusicIdRow> MusicIdTable();

// Plays the sound of the id; an unknown id plays nothing.
void PlaySoundId(int id);
void PlaySeByKey(std::int32_t key);

// Starts the music of the id; an unknown id starts nothing.
void StartBgmById(int id);
void StopBgmTrack();
void PlayVoiceTrack(int index, int channel);
// Stops voice channel 0.
void StopVoiceTrack();
bool IsBgmTrackPlaying();

}  // namespace kwal

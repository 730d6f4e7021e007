#pragma once
// Movie playback: the movie kit's player shown through the device. Each
// picture the kit hands out is converted into one of two 640 x 480 textures
// (the other one still shows the previous picture, so the screen never sees
// a half-converted one) and drawn as a full-screen quad from the draw list.
// One player is current at a time; the screens that play movies own its
// record, create it, start a file, draw it each frame and destroy it.

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/gfx/gfx_device.h"
#include "platform/movie/movie_kit_player.h"

namespace kwal {

inline constexpr std::int32_t kMovieWidth = 640;
inline constexpr std::int32_t kMovieHeight = 480;
// The display rate the kit paces the pictures by.
inline constexpr double kMovieDisplayRate = 59.94;
inline constexpr std::int32_t kMovieConversionArgb8888 = 1;
inline constexpr float kMovieDepth = 0.0001f;

// A corner of the movie quad: pre-transformed position, colour and texture
// coordinates (the render core's vertex format 0x144).
struct MovieVertex {
  float x, y, z, rhw;
  std::uint32_t diffuse;
  float u, v;
};

// The kit's creation parameters: the largest frame, and values the kit takes
// as they are.
struct MovieCreationParameters {
  std::int32_t flags = 1;
  std::int32_t buffer_bytes = 6'000'000;
  std::int32_t width = kMovieWidth;
  std::int32_t height = kMovieHeight;
  std::int32_t sound_channels = 3;
  std::int32_t mode = 1;
};

struct MoviePlayerRecord {
  std::unique_ptr<platform::MovieKitPlayer> player;
  MovieCreationParameters parameters;
  // The kit's state after the last frame update (platform::kMovieState*).
  std::int32_t state = platform::kMovieStateStopped;
  platform::MovieFrameInfo last_frame;
  // The quad.
  float x = 0.0f;
  float y = 0.0f;
  float depth = kMovieDepth;
  float scale_x = 1.0f;
  float scale_y = 1.0f;
  float alpha = 1.0f;
  std::uint8_t red = 255;
  std::uint8_t green = 255;
  std::uint8_t blue = 255;
  bool visible = true;
  MovieVertex vertices[4] = {};  // strip order: top left, top right, bottom left, bottom right
  platform::GfxTexture* textures[2] = {nullptr, nullptr};
  std::int32_t shown_texture = 0;
  std::int32_t conversion_mode = kMovieConversionArgb8888;
};

// `ResetMovieModule`: no kit, no current player.
void ResetMovieModule();
// `InitMovieKit`: takes the sound device (game-wide start-up); the textures
// go on the render core's device.
void InitMovieKit();
// `ShutdownMovieKit`: destroys the current player, then finishes the kit.
void ShutdownMovieKit();
bool IsMovieKitReady();

// `CreateMoviePlayer`: the record set up, its textures made and cleared to
// black, its kit player made; it becomes the current player. Drains the
// load-request queue.
void CreateMoviePlayer(MoviePlayerRecord* record);
// `DestroyMoviePlayer`: the kit player and the textures released; no
// current player.
void DestroyMoviePlayer(MoviePlayerRecord* record);
// `StartMovieFile`: starts a movie of the data folder (spelled the Windows
// way, "MVI\\TITLE_JP_CS.SFD") and sets its sound volume by the music
// setting. A movie that cannot be played ends at once.
void StartMovieFile(MoviePlayerRecord* record, std::string_view file);
// `PauseMovie`: 1 pauses, 0 resumes; the picture stays on screen.
void PauseMovie(MoviePlayerRecord* record, std::int32_t pause);
// `DrawMovie`: queues the quad at the record's depth; it is drawn while the
// kit shows pictures (state above 1).
void DrawMovie(MoviePlayerRecord* record);
// `UpdateMovieFrame`: once per game frame: the picture due is converted and
// the kit's state kept.
void UpdateMovieFrame();

// The movie sound's volume in tenths of a decibel for a music setting
// (0..255): -960 (silent) at 0.
std::int32_t MovieVolumeForMusicSetting(std::int32_t bgm_setting);
// The play time in milliseconds (0 without a player).
std::int64_t GetMoviePlayTimeMs(const MoviePlayerRecord* record);

}  // namespace kwal

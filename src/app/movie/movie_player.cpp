/*
 * Plays one movie at a time by turning decoded pictures into a textured quad. InitMovieKit has to
 * run first, because CreateMoviePlayer hands the stored sound device to the kit player; the new
 * record then becomes the module's current one. After StartMovieFile, UpdateMovieFrame steps that
 * player once per frame, converts a due picture into a texture, rebuilds the quad and copies the
 * kit's state into the record. DrawMovie only queues a callback, which later reads that state, the
 * vertices and the shown texture, so the record must outlive the queued draw.
 */
#include "app/movie/movie_player.h"

#include <cmath>
#include <cstring>

#include "app/sound/sound_manager.h"
#include "engine/load_queue.h"
#include "engine/scalar_math.h"
#include "engine/screen_scale.h"
#include "platform/game_path.h"
#include "render3d/draw_list.h"
#include "render3d/render_core.h"
#include "render3d/render_core_states.h"
#include "render3d/render_core_transforms.h"

namespace kwal {
namespace {

using namespace platform;

// The music level of a setting, and from it the volume: the music setting,
// not the effect setting, governs movie sound.
constexpr float kBgmLevelScale = 0.72f;
// 200 / ln(10): turns a natural logarithm into 20 x log10 in tenths of a decibel, so a level of
// 0.5 gives about -60.
constexpr float kTenthsOfDecibelPerLn = 86.8589f;
constexpr float kHalfPixel = 0.5f;
// Compared with GREATEREQUAL, so only pixels whose final alpha is 0 are dropped.
constexpr std::uint32_t kAlphaReference = 1;

// Neither pointer is owned. Destroying the current record has to clear `current`, or the per-frame
// update would follow a dead pointer.
struct MovieModule {
  bool ready = false;
  MoviePlayerRecord* current = nullptr;
  SoundDevice* sound = nullptr;
};

MovieModule g_module;

void CreateMovieTextures(MoviePlayerRecord* record) {
  record->shown_texture = 0;
  // The device the game draws with now: a device rebuilt since the kit
  // started is the one that counts.
  GfxDevice* device = KzGetDevice();
  if (device == nullptr) return;
  // The other conversion mode would convert into YUY2 textures; only ARGB is
  // made here.
  for (GfxTexture*& texture : record->textures) {
    if (Failed(device->CreateTexture(kMovieWidth, kMovieHeight, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED,
                                     &texture))) {
      // A failure leaves this texture and those after it null. With only the second missing,
      // ConvertMovieFrame keeps writing into the first; with the first missing no picture is
      // converted.
      texture = nullptr;
      return;
    }
    D3DLOCKED_RECT locked{};
    if (Succeeded(texture->LockRect(0, &locked, nullptr, 0))) {
      // Cleared row by row because Pitch may exceed the 640 x 4 = 2560 bytes a row uses. Zero also
      // means alpha 0, so the alpha test rejects the whole quad until a picture has been
      // converted.
      for (std::int32_t row = 0; row < kMovieHeight; ++row) {
        std::memset(
            static_cast<std::uint8_t*>(locked.pBits) + static_cast<std::ptrdiff_t>(row) * locked.Pitch, 0,
            kMovieWidth * 4);
      }
      texture->UnlockRect(0);
    }
  }
}

void ReleaseMovieTextures(MoviePlayerRecord* record) {
  for (GfxTexture*& texture : record->textures) {
    if (texture != nullptr) texture->Release();
    texture = nullptr;
  }
}

std::uint32_t VertexColour(const MoviePlayerRecord& record) {
  // Alpha is expected in 0..1: the product is truncated and then masked, so 0.5 gives 127 (0x7F),
  // while a value above 1 wraps round instead of clamping.
  const auto alpha = static_cast<std::uint32_t>(static_cast<std::int32_t>(record.alpha * 255.0f)) & 0xFF;
  return (alpha << 24) | (std::uint32_t{record.red} << 16) | (std::uint32_t{record.green} << 8) | record.blue;
}

// The quad spans the texture's pixels times the scales, stretched onto the
// back buffer, every corner half a pixel back so that texels land on pixel
// centres.
void BuildMovieQuad(MoviePlayerRecord* record, std::uint32_t colour) {
  const ScreenScale& stretch = GetScreenScale();
  // With both stretch factors 1 and the default position and scales, the corners run from (-0.5,
  // -0.5) to (639.5, 479.5); a width factor of 2 moves the right edge to 1279.5.
  const float left = record->x * stretch.width_scale - kHalfPixel;
  const float top = record->y * stretch.height_scale - kHalfPixel;
  const float right = (record->x + kMovieWidth * record->scale_x) * stretch.width_scale - kHalfPixel;
  const float bottom = (record->y + kMovieHeight * record->scale_y) * stretch.height_scale - kHalfPixel;
  float reciprocal = 1.0f;
  const float z = KzDepthForDistance(record->depth, &reciprocal);
  record->vertices[0] = {left, top, z, reciprocal, colour, 0.0f, 0.0f};
  record->vertices[1] = {right, top, z, reciprocal, colour, 1.0f, 0.0f};
  record->vertices[2] = {left, bottom, z, reciprocal, colour, 0.0f, 1.0f};
  record->vertices[3] = {right, bottom, z, reciprocal, colour, 1.0f, 1.0f};
}

// Into the texture not on screen, which then goes on screen.
void ConvertMovieFrame(MoviePlayerRecord* record) {
  std::int32_t target = record->shown_texture ^ 1;
  if (record->textures[target] == nullptr) target = record->shown_texture;
  GfxTexture* texture = record->textures[target];
  if (texture == nullptr) return;
  D3DLOCKED_RECT locked{};
  if (Failed(texture->LockRect(0, &locked, nullptr, 0))) return;
  const bool converted = record->player->ConvertArgb8888(static_cast<std::uint8_t*>(locked.pBits),
                                                         locked.Pitch, kMovieWidth, kMovieHeight);
  texture->UnlockRect(0);
  // Switched only after a successful conversion, so a failed one leaves the index on the previous
  // picture.
  if (converted) record->shown_texture = target;
}

// Runs only when a picture is due, so changes to the record's position, scale, colour or alpha
// reach the vertices with the next picture, not with the next draw.
void PrepareMovieFrame(MoviePlayerRecord* record) {
  const std::uint32_t colour = VertexColour(*record);
  ConvertMovieFrame(record);
  BuildMovieQuad(record, colour);
}

void DrawMovieQuad(const MoviePlayerRecord& record) {
  KzSetLighting(0);
  KzSetAlphaBlendEnable(1);
  KzSetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  KzSetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
  KzSetAlphaTestEnable(1);
  KzSetRenderState(D3DRS_ALPHAREF, kAlphaReference);
  KzSetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL);
  KzSetRenderState(D3DRS_FOGENABLE, 0);
  KzSetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  KzSetRenderState(D3DRS_ZENABLE, KzGetZMode());
  KzSetRenderState(D3DRS_MULTISAMPLEANTIALIAS, 0);
  KzSetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_POINT);
  KzSetTextureStageState(0, D3DTSS_MINFILTER, D3DTEXF_POINT);
  KzSetTextureStageState(0, D3DTSS_ADDRESSU, D3DTADDRESS_CLAMP);
  KzSetTextureStageState(0, D3DTSS_ADDRESSV, D3DTADDRESS_CLAMP);
  KzSetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
  KzSetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
  KzSetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
  KzSetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
  KzSetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
  KzSetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
  KzSetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
  KzSetTextureStageState(1, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
  KzSetTexture(0, record.textures[record.shown_texture]);
  KzSetVertexFormatTL();
  KzDrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, record.vertices, sizeof(MovieVertex));
}

// The depth test and antialiasing are given back as they were.
void DrawMovieQuadSaved(const MoviePlayerRecord& record) {
  // Only these two states are put back; blending, fog, culling and the texture stages stay as the
  // quad set them.
  std::uint32_t z_enable = 0;
  std::uint32_t antialias = 0;
  KzGetRenderState(D3DRS_ZENABLE, &z_enable);
  KzGetRenderState(D3DRS_MULTISAMPLEANTIALIAS, &antialias);
  DrawMovieQuad(record);
  KzSetRenderState(D3DRS_ZENABLE, z_enable);
  KzSetRenderState(D3DRS_MULTISAMPLEANTIALIAS, antialias);
}

void DrawMovieCallback(void* argument) {
  const auto* record = static_cast<const MoviePlayerRecord*>(argument);
  if (record->state > kMovieStatePreparing && record->visible) DrawMovieQuadSaved(*record);
}

}  // namespace

void ResetMovieModule() { g_module = {}; }

void InitMovieKit() {
  g_module.sound = GetSoundDevice();
  g_module.ready = true;
}

void ShutdownMovieKit() {
  if (g_module.current != nullptr) DestroyMoviePlayer(g_module.current);
  g_module.ready = false;
}

bool IsMovieKitReady() { return g_module.ready; }

void CreateMoviePlayer(MoviePlayerRecord* record) {
  if (record == nullptr) return;
  // Must come before the record is overwritten: the textures are raw pointers, and the assignment
  // would lose them unreleased. The record passed in therefore has to be initialised already.
  ReleaseMovieTextures(record);
  *record = MoviePlayerRecord{};
  CreateMovieTextures(record);
  BuildMovieQuad(record, VertexColour(*record));
  record->player = std::make_unique<MovieKitPlayer>(g_module.sound, kMovieDisplayRate);
  g_module.current = record;
  DrainLoadQueue();
}

void DestroyMoviePlayer(MoviePlayerRecord* record) {
  if (record == nullptr) return;
  record->player.reset();
  ReleaseMovieTextures(record);
  if (g_module.current == record) g_module.current = nullptr;
}

void StartMovieFile(MoviePlayerRecord* record, std::string_view file) {
  if (record == nullptr || record->player == nullptr) return;
  // A name that leaves the data folder is refused: it plays as missing.
  const std::optional<std::filesystem::path> path = ResolveDataPath(file);
  record->player->StartFile(path.value_or(std::filesystem::path()));
  // The music setting is read once per start; a later change does not reach a movie already
  // playing through this call.
  record->player->SetOutputVolume(MovieVolumeForMusicSetting(GetSoundManager().bgm_volume));
}

void PauseMovie(MoviePlayerRecord* record, std::int32_t pause) {
  if (record != nullptr && record->player != nullptr) record->player->Pause(pause != 0);
}

void DrawMovie(MoviePlayerRecord* record) {
  if (record != nullptr) static_cast<void>(KzQueueDrawCallback(&DrawMovieCallback, record, record->depth));
}

void UpdateMovieFrame() {
  MoviePlayerRecord* record = g_module.current;
  if (!g_module.ready || record == nullptr || record->player == nullptr) return;
  MovieKitPlayer& player = *record->player;
  player.Step();
  if (const MovieFrameInfo* frame = player.GetCurrentFrame(); frame != nullptr) {
    PrepareMovieFrame(record);
    // Copied before ReleaseCurrentFrame, since the kit may reuse the frame afterwards.
    record->last_frame = *frame;
    player.ReleaseCurrentFrame();
  }
  // Taken even when no picture was due, so the end of a movie is noticed without a last frame.
  record->state = player.GetState();
}

std::int32_t MovieVolumeForMusicSetting(std::int32_t bgm_setting) {
  const float level = static_cast<float>(bgm_setting) * kBgmLevelScale / 255.0f;
  // Zero has no logarithm, so silence is answered separately.
  if (level == 0.0f) return kMovieVolumeMin;
  // Setting 255 gives level 0.72 and about -28 (-2.8 dB), the loudest result; setting 1 gives
  // about -509.
  return static_cast<std::int32_t>(kTenthsOfDecibelPerLn * KzLog(level));
}

std::int64_t GetMoviePlayTimeMs(const MoviePlayerRecord* record) {
  if (record == nullptr || record->player == nullptr) return 0;
  std::int64_t count = 0;
  std::int64_t unit = 1;
  record->player->GetTime(&count, &unit);
  // Multiplying first keeps the fraction of a second: 24000 counts at 48000 per second give 500,
  // where dividing first would give 0.
  return unit > 0 ? count * 1000 / unit : 0;
}

}  // namespace kwal

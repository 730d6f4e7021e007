/*
 * Holds the stopwatch's textures and queues its picture from the frames left. Acquire and release
 * share one reference count over g_textures; drawing turns frames into whole seconds, picks a
 * colour and a number of marks from them, and passes each piece to Put. A texture that is not
 * loaded leaves out its piece and nothing else.
 */
#include "stage/time_slow_overlay.h"

#include <array>
#include <string>

#include "app/scenes/game_globals.h"
#include "render3d/quads_2d.h"
#include "render3d/texture_loaders.h"
#include "stage/time_slow.h"

namespace kwal {
namespace {

// The order matters: loading stores each file at its position here, and the piece indexes below
// (0, 1, 5 and 7) select by that position.
constexpr const char* kMembers[kTimeSlowTextureCount] = {
    // clang-format off
    "kwal_spr_slowmotion_cgaugetw2.dds", "kwal_spr_slowmotion_cgaugetw3.dds",
    "kwal_spr_slowmotion_ctime011.dds",  "kwal_spr_slowmotion_ctime012.dds",
    "kwal_spr_slowmotion_ctime013.dds",  "kwal_spr_slowmotion_ctime601.dds",
    "kwal_spr_slowmotion_ctime602.dds",  "kwal_spr_slowmotion_uncontrol.dds",
    "kwal_spr_slowmotion_ctimel0.dds",   "kwal_spr_slowmotion_ctimel1.dds",
    "kwal_spr_slowmotion_ctimel2.dds",   "kwal_spr_slowmotion_ctimel3.dds",
    "kwal_spr_slowmotion_ctimel4.dds",   "kwal_spr_slowmotion_ctimel5.dds",
    "kwal_spr_slowmotion_ctimel6.dds",   "kwal_spr_slowmotion_ctimel7.dds",
    "kwal_spr_slowmotion_ctimel8.dds",   "kwal_spr_slowmotion_ctimel9.dds",
    "kwal_spr_slowmotion_ctimeldot.dds",
    "kwal_spr_slowmotion_ctimes0.dds",   "kwal_spr_slowmotion_ctimes1.dds",
    "kwal_spr_slowmotion_ctimes2.dds",   "kwal_spr_slowmotion_ctimes3.dds",
    "kwal_spr_slowmotion_ctimes4.dds",   "kwal_spr_slowmotion_ctimes5.dds",
    "kwal_spr_slowmotion_ctimes6.dds",   "kwal_spr_slowmotion_ctimes7.dds",
    "kwal_spr_slowmotion_ctimes8.dds",   "kwal_spr_slowmotion_ctimes9.dds",
    // clang-format on
};

constexpr std::int32_t kGaugeFace = 0;
constexpr std::int32_t kGaugeFrame = 1;
constexpr std::int32_t kSecondMark = 5;
constexpr std::int32_t kCaption = 7;

constexpr float kOverlayDepth = 0.0001f;
constexpr std::uint32_t kMarkAnchor = 0x400F;
constexpr std::uint32_t kCaptionAnchor = 0x4005;
// Six degrees a mark, turning anticlockwise.
constexpr std::int32_t kMarkTurn = -1092;

struct ColourStep {
  std::int32_t below;  // seconds
  std::uint32_t rgb;
};
// Limits must rise, because the first one above the seconds wins: 74 gives the first colour, 75
// the second, and 225 or more falls through to kColourOtherwise.
constexpr ColourStep kColours[] = {{75, 0xDC1E1E}, {150, 0xFFF000}, {225, 0x14E680}};
constexpr std::uint32_t kColourOtherwise = 0x0082FF;

std::array<KzTexture*, kTimeSlowTextureCount> g_textures{};
std::int32_t g_references = 0;

void Put(std::int32_t index, float x, float y, float depth, std::uint32_t anchor, std::int16_t rotation,
         std::uint32_t rgb) {
  KzTexture* texture = g_textures[static_cast<std::size_t>(index)];
  // Loading may have stopped early or never happened, so a missing texture is skipped.
  if (texture == nullptr) return;
  SpriteBlock block;
  KzSpriteSetTexture(&block, texture);
  block.x = x;
  block.y = y;
  block.depth = depth;
  block.rotation = rotation;
  block.flags = anchor;
  // A file's picture keeps its first row at the top: the block's default
  // coordinates would show it upside down.
  block.v0 = 1.0f;
  block.v1 = 0.0f;
  block.colour = rgb;
  KzQueueSpriteParam(&block);
}

}  // namespace

const char* TimeSlowTextureMember(std::int32_t index) {
  return index >= 0 && index < kTimeSlowTextureCount ? kMembers[index] : "";
}

KzTexture* GetTimeSlowTexture(std::int32_t index) {
  return index >= 0 && index < kTimeSlowTextureCount ? g_textures[static_cast<std::size_t>(index)] : nullptr;
}

std::int32_t GetTimeSlowTextureReferences() { return g_references; }

std::uint32_t TimeSlowOverlayColour(std::int32_t seconds) {
  for (const ColourStep& step : kColours) {
    if (seconds < step.below) return step.rgb;
  }
  return kColourOtherwise;
}

// Marks show the seconds past the last multiple of five: 63 gives 3. On an exact multiple the
// result is 5 from 60 seconds up, but 0 below that, so 60 gives 5 while 55 and 0 give none.
std::int32_t TimeSlowSecondMarks(std::int32_t seconds) {
  const std::int32_t marks = seconds % 5;
  return marks == 0 && seconds >= 60 ? 5 : marks;
}

void DrawTimeSlowOverlay(std::uint32_t frames_left) {
  // A rate of 0 or less becomes 1, which avoids dividing by zero. The division drops the part
  // second: at 60 frames a second, 180 frames give 3 and 59 give 0. An unlimited run passes 0 and
  // so draws as 0 seconds.
  const std::int32_t rate = FrameRate > 0 ? FrameRate : 1;
  const auto seconds = static_cast<std::int32_t>(frames_left / static_cast<std::uint32_t>(rate));
  const std::uint32_t colour = TimeSlowOverlayColour(seconds);
  Put(kGaugeFrame, 240.0f, 408.0f, kOverlayDepth, 0, 0, 0xFFFFFF);
  const std::int32_t marks = TimeSlowSecondMarks(seconds);
  for (std::int32_t i = 0; i < marks; ++i) {
    // Each mark is turned a further step about its anchor and gets a depth of its own, 0.01 apart.
    // With at most five marks the largest turn is -4368, well within 16 bits.
    Put(kSecondMark, 360.0f, 392.0f, static_cast<float>(i) * 0.01f + kOverlayDepth, kMarkAnchor,
        static_cast<std::int16_t>(kMarkTurn * i), colour);
  }
  Put(kGaugeFace, 320.0f, 352.0f, kOverlayDepth, 0, 0, 0xFFFFFF);
  Put(kCaption, 240.0f, 364.0f, kOverlayDepth, kCaptionAnchor, 0, colour);
}

void AcquireTimeSlowTextures() {
  if (g_references > 0) {
    ++g_references;
    return;
  }
  for (std::int32_t i = 0; i < kTimeSlowTextureCount; ++i) {
    KzTexture* texture = LoadTextureFile(kTimeSlowArchive, kMembers[i]);
    if (texture == nullptr) break;
    g_textures[static_cast<std::size_t>(i)] = texture;
  }
  // The count becomes 1 even when a load failed, so later acquires only add to it. The missing
  // files are tried again only after the count has gone back to 0 and someone acquires anew.
  g_references = 1;
}

void ReleaseTimeSlowTextures() {
  // The test reads the count before the decrement: 2 becomes 1 and returns, while 1 goes on to
  // free the textures. A release at 0 finds only null handles and sets the count back to 0.
  if (g_references-- > 1) return;
  for (KzTexture*& texture : g_textures) {
    if (texture != nullptr) KzTextureRelease(texture);
    texture = nullptr;
  }
  g_references = 0;
}

void ForgetTimeSlowTextures() {
  g_textures.fill(nullptr);
  g_references = 0;
}

}  // namespace kwal

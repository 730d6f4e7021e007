#pragma once
// The stopwatch overlay of time-slow: 29 textures of
// "fs2\kwal_spr_slowmotion.zip" and the picture drawn from them in the
// 640 x 480 virtual screen while the effect runs.

#include <cstdint>

#include "render3d/texture.h"

namespace kwal {

inline constexpr const char* kTimeSlowArchive = "fs2\\kwal_spr_slowmotion.zip";
inline constexpr std::int32_t kTimeSlowTextureCount = 29;

// The member of texture `index` ("kwal_spr_slowmotion_" + name + ".dds");
// empty outside 0 to 28.
const char* TimeSlowTextureMember(std::int32_t index);

// Loaded textures by index (null where loading stopped) and the reference count.
KzTexture* GetTimeSlowTexture(std::int32_t index);
std::int32_t GetTimeSlowTextureReferences();

// The colour of the overlay for `seconds` left, as 0xRRGGBB.
std::uint32_t TimeSlowOverlayColour(std::int32_t seconds);
// How many second marks show for `seconds` left.
std::int32_t TimeSlowSecondMarks(std::int32_t seconds);

// Queues the overlay for `frames_left` frames left.
void DrawTimeSlowOverlay(std::uint32_t frames_left);

// The handles back to null without releasing them (program start).
void ForgetTimeSlowTextures();

}  // namespace kwal

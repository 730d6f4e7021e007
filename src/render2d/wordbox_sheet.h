#pragma once
// The word-box sheet: the artwork of the word boxes over the targets (plain
// and zoom boxes with their frames, the dash box with its zombie pictures,
// speed digits and OK plate, the target marks and the quiz question mark).
// Lazy: every element loads its rows on its first draw. Companion: the mask.
// Boxes, frames and the dash pieces draw at depth 0.0001, in front of the
// rest of the 2D pass.

#include <array>
#include <cstdint>
#include <string_view>

#include "render2d/screen_sheet.h"

namespace kwal {

inline constexpr const char* kWordboxSheetArchive = "fs2\\kwal_spr_wordbox.zip";
inline constexpr int kWordboxSheetRows = 58;
// Row names; the texture is "kwal_spr_wordbox_" + name + ".dds".
extern const std::array<std::string_view, kWordboxSheetRows> kWordboxSheetRowNames;

inline constexpr float kWordboxDepth = 0.0001f;

void AcquireWordboxSheet();
void ReleaseWordboxSheet();
bool LoadWordboxSheet();
void UnloadWordboxSheet();
ScreenSheet& WordboxSheet();

// Nine pieces with 8-pixel borders, textures repeating every 8 pixels.
void DrawWordboxBox(float x, float y, float w, float h, uint32_t argb);
// Eight pieces with 8-pixel borders in whole tiles; `extra_flags` 0x8000
// draws the additive copies of the box animations.
void DrawWordboxWordFrame(float x, float y, float w, float h, uint32_t argb, uint32_t extra_flags);
void DrawWordboxZoomBox(float x, float y, float w, float h, uint32_t argb);
// Eight pieces, fractional tiles.
void DrawWordboxZoomFrame(float x, float y, float w, float h, uint32_t argb);
void DrawWordboxMarathonBox(uint32_t argb, float x, float y);
void DrawWordboxMarathonFrame(uint32_t argb, float x, float y);
void DrawWordboxMarathonZombie(int index, float x, float y);
// The label and the value held to 0..99 as three digits.
void DrawWordboxMarathonSpeed(int value, float x, float y);
void DrawWordboxMarathonOk(float x, float y);
// Kind 0 red marks, kind 1 blue ones; other kinds draw nothing.
void DrawWordboxTarget(int kind, int index, float x, float y, float z, float scale, uint32_t argb);
void DrawWordboxBrainQuestionMark(float x, float y, float z);

}  // namespace kwal

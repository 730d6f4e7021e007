/*
 * Runs the modes' short messages, each from a frame count of its own. Ready and Go count up
 * against a table of rows and end at the row without text; the other elements count frames_left
 * down to 0. Ready, Go, GameMessage and GameEffect step in Ctrl and stand still during a pause,
 * while GameDispNormalTexture and GameDispMiss step in Disp, so they need one Disp call per frame.
 * Constructors and destructors pair the sheet references.
 */
#include "stage/mode_display/disp_elements.h"

#include "app/pause/game_state_stack.h"
#include "gamestate/sound_ids.h"
#include "render2d/font_module.h"
#include "render2d/game_sheet.h"
#include "render2d/menu_sheet.h"
#include "render2d/sheet_rects.h"
#include "render2d/sprite_put.h"
#include "render2d/system_mask.h"

namespace kwal {
namespace {

// The game's sounds of the elements, by their effect keys.
constexpr std::int32_t kReadySound = 0x000B0EA9;
constexpr std::int32_t kGoSound = 0x00130EA9;
constexpr std::int32_t kReloadSound = 0x000A0EA9;

constexpr int kReadyBannerRow = 378;
constexpr int kGoBannerRow = 379;
constexpr int kBlackSquareSprite = 62;
constexpr float kFrontDepth = 0.00001f;
constexpr float kMissDepth = 0.00002f;
constexpr float kCaptionDepth = 0.0001f;
constexpr std::uint32_t kFlashWhite = 0xe5ffffffu;
constexpr int kFlashFrames = 15;

// The rows must end with a null text, since AdvanceCue and the IsEnd checks look for nothing else.
struct Cue {
  std::int32_t sound_frame;
  std::int32_t sound;
  const DispCueRow* rows;
};
// "Ｒｅａｄｙ？" and "　 Ｇｏ！　 " in Shift-JIS.
constexpr DispCueRow kReadyRows[] = {{"\x82\x71\x82\x85\x82\x81\x82\x84\x82\x99\x81\x48", 60}, {nullptr, 0}};
constexpr DispCueRow kGoRows[] = {{"\x81\x40\x20\x82\x66\x82\x8f\x81\x49\x81\x40\x20", 60}, {nullptr, 0}};
constexpr Cue kReadyCue = {0, kReadySound, kReadyRows};
constexpr Cue kGoCue = {0, kGoSound, kGoRows};

std::uint8_t g_mode_started = 0;

bool Unpaused() { return IsTopStateBelow(1); }

// Moves the cue past the rows whose time is over (never past the end row).
void AdvanceCue(const Cue& table, std::int32_t frames, std::int32_t* cue) {
  while (table.rows[*cue].text != nullptr && table.rows[*cue].frames < frames) ++*cue;
}

void DrawBanner(int row, std::uint32_t argb) {
  DrawGameSpriteCropped(512.0f, 256.0f, row, 150.0f, 163.5f, kFrontDepth, 340.0f, 153.0f, argb, kAnchorTopLeft);
}

}  // namespace

const char kMissText[] = "\x82\x6c\x82\x68\x82\x72\x82\x72";

std::uint8_t& ModeStartedFlag() { return g_mode_started; }

Ready::Ready() { AcquireGameSheet(); }
Ready::~Ready() { DropGameSheet(); }

// Waits without counting until the started flag is up. The sound plays once, as frames leaves 0 in
// the same step. The 60-frame row ends when frames reaches 61; the cue then rests on the end row
// however long the count goes on.
void Ready::Ctrl() {
  if (!Unpaused() || g_mode_started == 0) return;
  if (frames == kReadyCue.sound_frame) PlaySeByKey(kReadyCue.sound);
  ++frames;
  AdvanceCue(kReadyCue, frames, &cue);
}

void Ready::Disp() {
  if (g_mode_started == 0 || kReadyRows[cue].text == nullptr) return;
  // The black sprite shares the banner's depth and is put first.
  PutSpriteEx(0xffffffffu, 0, kBlackSquareSprite, 0.0f, 0.0f, kFrontDepth, 80.0f, 60.0f, 0x4005, 1.0f, 0);
  DrawBanner(kReadyBannerRow, 0xffffffffu);
}

bool Ready::IsEnd() { return kReadyRows[cue].text == nullptr; }

Go::Go() { AcquireGameSheet(); }
Go::~Go() { DropGameSheet(); }

// The cue moves before the count, unlike in Ready, so an ended banner neither plays its sound nor
// counts further.
void Go::Ctrl() {
  if (!Unpaused()) return;
  AdvanceCue(kGoCue, frames, &cue);
  if (kGoRows[cue].text == nullptr) return;
  if (frames == kGoCue.sound_frame) PlaySeByKey(kGoCue.sound);
  ++frames;
}

// Opaque until 15 frames remain, then 17 less per frame: 15 left gives 255, 14 gives 238, 1 gives
// 17. The 0 also covers the last step, where the count has passed the row's 60.
std::uint32_t Go::Alpha() const {
  if (kGoRows[cue].text == nullptr) return 0;
  const std::int32_t remaining = kGoRows[cue].frames - frames;
  if (remaining > 15) return 255;
  if (remaining >= 1) return static_cast<std::uint32_t>(remaining * 0x11);
  return 0;
}

void Go::Disp() {
  if (kGoRows[cue].text == nullptr) return;
  // Alpha stays within 255, so it fits the top byte above the white.
  DrawBanner(kGoBannerRow, Alpha() << 24 | 0x00ffffffu);
}

bool Go::IsEnd() { return kGoRows[cue].text == nullptr; }

GameMessage::GameMessage() { AcquireGameSheet(); }
GameMessage::~GameMessage() { DropGameSheet(); }

void GameMessage::Show(std::int32_t caption_number, float at_x, float at_y, float at_scale) {
  caption = caption_number;
  x = at_x;
  y = at_y;
  scale = at_scale;
  colour = 0xffffffffu;
}

void GameMessage::Ctrl() {
  // Stopping at exactly 0 matters, because IsEnd tests for equality.
  if (frames_left > 0 && Unpaused()) --frames_left;
}

// Draws even when the countdown is at 0; the owner has to stop calling once IsEnd is true.
void GameMessage::Disp() { DrawGameSurvivalBanner(caption, x, y, kCaptionDepth, scale, colour); }

GameEffect::GameEffect() {
  AcquireGameSheet();
  AcquireMenuSheet();
}
GameEffect::~GameEffect() {
  ReleaseMenuSheet();
  DropGameSheet();
}

// Calling it during a flash moves the flash and starts its 15 frames again.
void GameEffect::Start(float at_x, float at_y, float at_scale) {
  x = at_x;
  y = at_y;
  scale = at_scale;
  frames_left = kFlashFrames;
  colour = 0xff00ffffu;
}

void GameEffect::Ctrl() {
  if (frames_left > 0 && Unpaused()) --frames_left;
}

void GameEffect::Disp() {
  if (frames_left == 0) return;
  DrawSystemMaskRect(kFlashWhite, 0.0f, 0.0f, kFrontDepth, 640.0f, 480.0f);
  DrawGameBrainFlash(x, y, kFrontDepth, scale * 2.0f);
}

GameDispNormalTexture::GameDispNormalTexture() {
  AcquireGameSheet();
  AcquireMenuSheet();
}
GameDispNormalTexture::~GameDispNormalTexture() {
  ReleaseMenuSheet();
  DropGameSheet();
}

// Pass 0 or more frames: a negative count draws nothing, yet IsEnd never reports it as done.
void GameDispNormalTexture::Show(std::int32_t picture_number, float at_x, float at_y, float at_z,
                                 std::int32_t frames, float spare_value) {
  picture = picture_number;
  x = at_x;
  y = at_y;
  z = at_z;
  frames_left = frames;
  spare_scale = spare_value;
  if (picture == 0) PlaySeByKey(kReloadSound);
}

// Counts per draw without a pause check, so it also runs down when drawn during a pause. Unknown
// pictures use up their frames too.
void GameDispNormalTexture::Disp() {
  if (frames_left <= 0) return;
  --frames_left;
  if (picture == 0 || picture == 1) DrawGameDrillMessage(picture, x, y, z, 1.0f);
}

GameDispMiss::GameDispMiss() {
  AcquireGameSheet();
  AcquireMenuSheet();
  // Cached here for the element's whole life; the destructor releases the same text from the same
  // font.
  FontCacheString(0, kMissText, false);
}
GameDispMiss::~GameDispMiss() {
  FontReleaseString(0, kMissText);
  ReleaseMenuSheet();
  DropGameSheet();
}

void GameDispMiss::Disp() {
  // Cleared first so that both early returns leave it false.
  shown = false;
  if (frames_left <= 0) return;
  --frames_left;
  // Tested after the decrement: a count of 3 shows at 2 and 1 and is blank at 0, so the last frame
  // is blank.
  if (frames_left % 3 == 0) return;
  shown = true;
  FontDrawStringCentered(colour, static_cast<int>(x), static_cast<int>(y), kMissDepth, 32, 32, kMissText);
}

}  // namespace kwal

/*
 * Runs three timed overlays that share one pattern: Ctrl advances a frame counter, Disp draws
 * whatever the counter has reached, and IsEnd reports when nothing is left to show. The banner and
 * the countdown walk a timeline of rows, while the blow result counts a timer down from Start.
 * Event item flags tie them to the script, which can hold back the first two and learns from the
 * countdown when firing begins. Each object takes the game sheet when built and drops it when
 * destroyed, so the sheet covers its whole life.
 */
#include "modes/drill/drill_displays.h"

#include <cstddef>

#include "app/pause/game_state_stack.h"
#include "app/scenes/game_globals.h"
#include "gamestate/sound_ids.h"
#include "render2d/game_sheet.h"
#include "render2d/sheet_rects.h"
#include "stage/enemy_counts.h"
#include "stage/event/event_script_state.h"

namespace kwal {
namespace {

constexpr std::int32_t kBannerSound = 0x10EA9;
constexpr std::int32_t kTickSound = 0x20FFF;
constexpr std::int32_t kFireSound = 0x31EA9;
constexpr std::int32_t kBlowSound = 0x350EAE;
constexpr float kBannerDepth = 0.00001f;
constexpr float kDispDepth = 0.0001f;
constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
constexpr std::uint32_t kRed = 0xFFFF0000u;
constexpr std::uint32_t kYellow = 0xFFFFFF00u;

constexpr int kItemMayStart = 128;
constexpr int kItemFinished = 130;
constexpr int kItemFire = 192;
constexpr int kItemRoundOver = 193;

// A timeline row: the frame it starts at, and whether it shows anything.
struct TimelineRow {
  // Frames are counted by Ctrl calls, not scaled by the frame rate.
  std::int32_t frame;
  bool shown;
};
// Each timeline must end in a row that shows nothing: the loops stop there, before they would read
// past the array.
constexpr TimelineRow kBannerRows[] = {{0, true}, {120, false}};
constexpr TimelineRow kFireRows[] = {{0, true}, {60, true}, {120, true}, {180, true}, {210, false}};
constexpr int kFireRowCount = 4;
constexpr int kFirePictures[] = {35, 34, 33, 55};

std::int8_t& Item(int n) { return GetEventItemFlags()[static_cast<std::size_t>(n)]; }

std::int32_t Fps() { return FrameRate > 0 ? FrameRate : 60; }

void DrawRow(int row, float tex_w, float tex_h, float x, float y, float w, float h, std::uint32_t argb) {
  DrawGameSpriteCropped(tex_w, tex_h, row, x, y, kDispDepth, w, h, argb, kAnchorTopLeft);
}

}  // namespace

void ModeDropGameSheet() { DropGameSheet(); }

// --- DrillEnd ----------------------------------------------------------------

DrillEnd::DrillEnd(int banner_kind) : kind(banner_kind) { AcquireGameSheet(); }
DrillEnd::~DrillEnd() { ModeDropGameSheet(); }

int DrillEnd::PictureRow(int banner_kind) {
  if (banner_kind == kDrillBannerTimeOver) return 383;
  if (banner_kind == kDrillBannerTestOver) return 387;
  return 381;
}

void DrillEnd::Ctrl() {
  if (Item(kItemFinished) != 1) return;
  // True on the first counted call alone, as the only shown row starts at 0. The row changes once
  // the count exceeds 120, on the 121st call.
  if (frames == kBannerRows[row].frame && kBannerRows[row].shown) PlaySeByKey(kBannerSound);
  ++frames;
  while (kBannerRows[row].shown && kBannerRows[row + 1].frame < frames) ++row;
}

void DrillEnd::Disp() {
  if (Item(kItemFinished) != 1 || !kBannerRows[row].shown) return;
  DrawGameSpriteCropped(512.0f, 256.0f, PictureRow(kind), 320.0f, 240.0f, kBannerDepth, 340.0f, 153.0f,
                        kWhite, kAnchorCentre);
}

bool DrillEnd::IsEnd() { return !kBannerRows[row].shown; }

// --- Fire ----------------------------------------------------------------------

Fire::Fire() { AcquireGameSheet(); }
Fire::~Fire() { ModeDropGameSheet(); }

// Leaves the item flags alone; the next counted Ctrl clears the fire flag itself because the count
// is 0 again.
void Fire::Rewind() {
  frames = 0;
  row = 0;
}

void Fire::Ctrl() {
  // Any of these holds the count where it is without resetting it, so the countdown resumes from
  // the same frame. Disp does not test the state stack, so the picture stays up while another
  // state is on top.
  if (!IsTopStateBelow(1) || Item(kItemMayStart) != 1 || GetActiveEnemyCount() < 1 || IsEnd()) return;
  if (frames == 0) {
    Item(kItemFire) = 0;
    PlaySeByKey(kTickSound);
  }
  ++frames;
  // A row begins when the count passes its start: ticks at 61 and 121, the fire sound at 181, and
  // the end at 211.
  while (kFireRows[row].shown && kFireRows[row + 1].frame < frames) {
    ++row;
    if (!kFireRows[row].shown) break;
    PlaySeByKey(row == kFireRowCount - 1 ? kFireSound : kTickSound);
  }
  // The flag is tested on every counted frame of the last picture, so clearing it during that time
  // sets it again and clears the round-over flag once more.
  if (row == kFireRowCount - 1 && Item(kItemFire) == 0) {
    Item(kItemFire) = 1;
    Item(kItemRoundOver) = 0;
  }
}

void Fire::Disp() {
  if (Item(kItemMayStart) != 1 || GetActiveEnemyCount() < 1 || row >= kFireRowCount) return;
  if (row < kFireRowCount - 1) {
    DrawRow(kFirePictures[row], 128.0f, 128.0f, 301.0f, 76.0f, 128.0f, 128.0f, kWhite);
  } else {
    DrawRow(kFirePictures[row], 256.0f, 64.0f, 238.0f, 113.0f, 256.0f, 64.0f, kWhite);
  }
}

bool Fire::IsEnd() { return row >= kFireRowCount; }

// --- BlowResult ------------------------------------------------------------------

BlowResult::BlowResult() { AcquireGameSheet(); }
BlowResult::~BlowResult() {
  // Stops the sound Start began, so that it does not outlast the display.
  if (sound != nullptr) StopSeByHandle(sound);
  ModeDropGameSheet();
}

void BlowResult::Start(int blow_kind, std::int32_t shown_frames) {
  kind = blow_kind;
  // Two seconds at the current rate; Fps falls back to 60, which also keeps the divisions in Disp
  // from dividing by zero when no rate is set.
  timer = 2 * Fps();
  if (kind != kBlowNice) PlaySeWithHandle(kBlowSound, &sound);
  shown = shown_frames;
}

void BlowResult::Ctrl() {
  if (!IsTopStateBelow(1)) return;
  if (timer > 0) --timer;
}

void BlowResult::Disp() {
  if (timer <= 0 || kind < kBlowMiss || kind > kBlowNice) return;
  const int picture = 56 + kind;
  if (kind != kBlowNice) {
    DrawRow(picture, 256.0f, 64.0f, 258.0f, 301.0f, 256.0f, 64.0f, kWhite);
    return;
  }
  DrawRow(picture, 256.0f, 128.0f, 233.0f, 206.0f, 256.0f, 128.0f, kWhite);
  const int fps = Fps();
  // At 60 frames a second the colour repeats every 15 frames: red while the remainder is 8 to 14,
  // yellow for 0 to 7.
  const std::uint32_t argb = timer % (fps / 4) > fps / 8 ? kRed : kYellow;
  const std::int32_t seconds = shown / fps;
  // The remainder is scaled before dividing so the fraction survives: 95 frames at 60 give 1
  // second and 35 * 100 / 60 = 58 hundredths.
  const std::int32_t hundredths = shown % fps * 100 / fps;
  DrawGameDigits(seconds % 10, 1, false, 71, 16.0f, 16.0f, 288.0f, 360.0f, kDispDepth, 1.0f, argb);
  DrawRow(81, 16.0f, 32.0f, 304.0f, 360.0f, 16.0f, 32.0f, argb);
  DrawGameDigits(hundredths, 2, true, 71, 16.0f, 16.0f, 320.0f, 360.0f, kDispDepth, 1.0f, argb);
}

bool BlowResult::IsEnd() { return timer <= 0; }

}  // namespace kwal

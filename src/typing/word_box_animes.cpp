/*
 * Runs the short-lived effects drawn on and around word boxes. Step advances a frame counter and
 * the values that depend on it, and Draw turns the current values into draw calls, so an effect
 * moves only while it is stepped. Effects tied to a live box read its rectangle through owner,
 * while the large miss mark and the texture effects have no owner and keep a copy of the area. The
 * texture effects also hold a pooled texture, which goes back on destruction or Invalidate. Step
 * returns false once an effect is over, in some classes without setting the finished state.
 */
#include "typing/word_box_animes.h"

#include <algorithm>
#include <cmath>

#include "engine/angle_math.h"
#include "engine/random.h"
#include "gamestate/sound_ids.h"
#include "platform/text_encoding.h"
#include "render2d/font_module.h"
#include "render2d/game_sheet.h"
#include "render2d/sheet_rects.h"
#include "render2d/system_mask.h"
#include "render2d/wordbox_sheet.h"
#include "typing/play_sides.h"
#include "typing/single_word_box.h"
#include "typing/word_box_kinds.h"
#include "typing/word_box_mgr.h"
#include "typing/text_texture_pool.h"

namespace kwal {
namespace {

constexpr float kDepth = 0.0001f;
constexpr int kFlashFrames = 30;
constexpr int kMissMarkFrames = 31;
constexpr int kBracketOpeningFrames = 10;
constexpr int kShatterFrames = 50;
constexpr int kBlinkFrames = 60;
constexpr int kFragmentSize = 16;
constexpr float kTextureWidth = 1024.0f;
constexpr float kTextureHeight = 128.0f;

// Flashes on the dash and zoom boxes are brighter.
bool IsBrightBox(const SingleWordBoxClass* box) {
  // A missing owner counts as an ordinary box, so the Step methods can call this without a null
  // check of their own.
  return box != nullptr && (box->type == kBoxDash || box->type == kBoxZoom);
}

float F(int value) { return static_cast<float>(value); }

}  // namespace

FontAnimeClass::FontAnimeClass(SingleWordBoxClass* box, int side_value, const char* typed, int x, int y,
                               std::uint32_t rgb)
    : WordBoxAnimeClass(kAnimeKeyFlash, side_value, box), colour(rgb) {
  // Kept relative to the box: Draw adds the box's current corner, so the character follows a box
  // that moves.
  rect = {x, y, x + 24, y + 24};
  // A lead byte with nothing after it is kept as a single byte. The third element of the array
  // stays zero, so the string is terminated in both cases.
  const bool two_bytes = platform::IsCp932LeadByte(static_cast<unsigned char>(typed[0])) && typed[1] != '\0';
  character[0] = typed[0];
  if (two_bytes) character[1] = typed[1];
}

bool FontAnimeClass::Step() {
  if (frames > kFlashFrames) {
    SetState(kAnimeFinished);
    return false;
  }
  const int full = IsBrightBox(owner) ? 223 : 162;
  // Multiplying before dividing keeps the integer fade smooth. With full at 162, frame 15 gives
  // 162 - 81 = 81 and frame 30 gives 0; dividing first would hold the full value until frame 30.
  alpha = static_cast<std::uint32_t>(full - frames * full / kFlashFrames);
  ++frames;
  return true;
}

void FontAnimeClass::Draw() {
  if (owner == nullptr || frames > kFlashFrames) return;
  const std::uint32_t argb = (alpha << 24) | (colour & 0xffffff);
  if (owner->type == kBoxDash) {
    // Drawn into the marathon box's own texture, on its spelling line.
    FontDrawString(1, rect.x0, 32, character.data(), argb);
    return;
  }
  FontDrawString(1, owner->rect.x0 + rect.x0, owner->rect.y0 + rect.y0, character.data(), argb);
}

MissAnimeClass::MissAnimeClass(SingleWordBoxClass* box, int side_value)
    : WordBoxAnimeClass(kAnimeMissFlash, side_value, box) {}

bool MissAnimeClass::Step() {
  if (frames > kFlashFrames) {
    SetState(kAnimeFinished);
    return false;
  }
  std::uint32_t rgb = 0;
  if (side == 0) {
    rgb = 0xff0000;
  } else if (side == 1) {
    rgb = 0x0000ff;
  } else {
    // Any side but 0 and 1 has no flash colour, so the effect ends here with the colour still at
    // its initial, fully transparent 0.
    return false;
  }
  const float full = IsBrightBox(owner) ? 223.0f : 128.0f;
  // Falls in a straight line to 0 at frame 30: on an ordinary box, frame 15 gives 0.5 * 128 = 64.
  alpha = static_cast<std::uint8_t>((1.0f - F(frames) / kFlashFrames) * full);
  colour = static_cast<std::uint32_t>(alpha) << 24 | rgb;
  ++frames;
  return true;
}

void MissAnimeClass::Draw() {
  if (owner == nullptr || frames > kFlashFrames) return;
  const WordBoxRect& box = owner->rect;
  if (owner->type == kBoxDash) {
    // The dash box's spelling line is a fixed band.
    DrawSystemMaskRect(colour, F(box.x0 + 88), F(box.y0 + 70), kDepth, 180.0f, 24.0f);
    return;
  }
  if (owner->type != kBoxSingle && owner->type != kBoxMulti && owner->type != kBoxZoom) return;
  const PlaySides& sides = PlaySidesOrNone();
  const bool lower_line =
      side == 1 && sides.SideState(0) == kSideStatePlaying && sides.SideState(1) == kSideStatePlaying;
  DrawSystemMaskRect(colour, F(box.x0 + 8), F(box.y0 + (lower_line ? 70 : 46)), kDepth, F(box.Width() - 16),
                     24.0f);
}

MissAnime2Class::MissAnime2Class(const WordBoxRect& area)
    : WordBoxAnimeClass(kAnimeMissMark, kAnimeWholeBox, nullptr) {
  // Only the area is copied and no box is kept, so the mark stays where it was put whatever
  // becomes of the box.
  rect = area;
}

bool MissAnime2Class::Step() {
  if (frames < kMissMarkFrames) {
    ++frames;
    return true;
  }
  SetState(kAnimeFinished);
  return false;
}

void MissAnime2Class::Draw() {
  // Blinks in a cycle of ten frames: shown while the remainder is 0 to 4, hidden while it is 5 to
  // 9.
  if (frames % 10 <= 4) DrawGameMissL(F((rect.x0 + rect.x1) / 2), F((rect.y0 + rect.y1) / 2), kDepth, 1.0f);
}

TargetAnimeClass::TargetAnimeClass(SingleWordBoxClass* box, int side_value)
    : WordBoxAnimeClass(kAnimeTarget, side_value, box) {}

// Reads the box's rectangle and scale again on each call so that the brackets follow it. The
// result is true in every state: the brackets never end by themselves and stay until they are
// removed from outside.
bool TargetAnimeClass::Step() {
  if (owner != nullptr) {
    box_rect = owner->rect;
    scale = owner->GetScale();
    if (scale != 1.0f) {
      // A scaled box keeps brackets at least a bracket apart.
      const float width = std::max(scale * F(box_rect.Width()), scale * 56.0f);
      // At scale 0.5 the minimums are 28 by about 11.3, so a box of 40 by 30 shrinks to 20 by 15
      // and is then widened to 28 by 15.
      const float height = std::max(scale * F(box_rect.Height()), scale * 34.0f * 2.0f / 3.0f);
      const int cx = (box_rect.x0 + box_rect.x1) / 2;
      const int cy = (box_rect.y0 + box_rect.y1) / 2;
      box_rect = {cx - static_cast<int>(width / 2), cy - static_cast<int>(height / 2),
                  cx + static_cast<int>(width / 2), cy + static_cast<int>(height / 2)};
    }
  }
  if (state == kAnimeRunning) {
    if (frames >= kBracketOpeningFrames) {
      // Leaving kAnimeRunning is what ends the opening: in any other state Draw uses no push and
      // full opacity.
      SetState(3);
    } else {
      ++frames;
    }
  } else {
    ++frames;
  }
  return true;
}

void TargetAnimeClass::Draw() {
  if (owner == nullptr || owner->Judge(0) == nullptr) return;
  const float s = scale;
  // Width and height of one bracket at the current scale. The corner positions below put two
  // thirds of it outside the box and one third inside: at scale 1 that is 28 and 14 pixels across.
  const float o = 42.0f * s;
  const float m = 34.0f * s;
  struct Corner {
    float x;
    float y;
    float out_x;  // the way outward
    float out_y;
  };
  const std::array<Corner, 4> corners = {{
      {F(box_rect.x0) - 2 * o / 3, F(box_rect.y0) - 2 * m / 3, -1.0f, -1.0f},
      {F(box_rect.x0) - 2 * o / 3, F(box_rect.y1) - m / 3, -1.0f, 1.0f},
      {F(box_rect.x1) - o / 3, F(box_rect.y0) - 2 * m / 3, 1.0f, -1.0f},
      {F(box_rect.x1) - o / 3, F(box_rect.y1) - m / 3, 1.0f, 1.0f},
  }};
  float push_x = 0.0f;
  float push_y = 0.0f;
  std::uint32_t argb = 0xffffffff;
  if (state == kAnimeRunning) {
    // The brackets close in on the box as they fade in.
    const float f = KzSin(static_cast<Angle16>(frames * 8192 / 10));
    push_x = o - (1.0f - f) * o * s;
    push_y = m - (1.0f - f) * m * s;
    argb = static_cast<std::uint32_t>(f * 255.0f) << 24 | 0xffffff;
  }
  // A word locked by one player alone gets the whole bracket in that
  // player's colour; locked by both, each side draws its own half.
  const TypingJudge* other = owner->Judge(side == 0 ? 1 : 0);
  const bool other_locked = other != nullptr && other->locked != 0;
  for (int corner = 0; corner < 4; ++corner) {
    // Corners 0 and 1 are the left pair and belong to side 0; 2 and 3 are the right pair of side
    // 1. When both sides have locked the word, the two effects together draw each corner once.
    const bool own_half = side == 0 ? corner < 2 : corner >= 2;
    if (!own_half && other_locked) continue;
    const Corner& c = corners[static_cast<std::size_t>(corner)];
    DrawWordboxTarget(side, corner, c.x + c.out_x * push_x, c.y + c.out_y * push_y, kDepth, s, argb);
  }
}

TextureAnime::TextureAnime(int kind_value, KzTexture* image, const WordBoxRect& area, float image_scale)
    : WordBoxAnimeClass(kind_value, kAnimeNoSide, nullptr), texture(image), scale(image_scale) {
  rect = area;
}

// The effect owns the texture from construction on, so whoever made it must not give the texture
// back as well.
TextureAnime::~TextureAnime() { GiveBackTextTexture(texture); }

void TextureAnime::Invalidate() {
  GiveBackTextTexture(texture);
  // The null pointer makes the Draw methods skip the effect and tells Restore that a new texture
  // has to be taken.
  texture = nullptr;
}

void TextureAnime::Restore() {
  // A fresh texture is empty: the box's image is not brought back.
  if (texture == nullptr) texture = TakeTextTexture();
}

BrokenAnimeClass::BrokenAnimeClass(KzTexture* image, const WordBoxRect& area)
    : TextureAnime(kAnimeBroken, image, area, 1.0f) {
  // A partial last column or row is a fragment too.
  for (int column = 0; F(column) < F(area.Width()) / kFragmentSize; ++column) {
    // An area of 100 by 40 gives 7 columns (100 / 16 = 6.25) and 3 rows (40 / 16 = 2.5), so 21
    // fragments. An area with no width or height gives none.
    for (int row = 0; F(row) < F(area.Height()) / kFragmentSize; ++row) {
      Fragment fragment;
      fragment.column = column;
      fragment.row = row;
      fragment.x = F(area.x0 + kFragmentSize * column);
      fragment.y = F(area.y0 + kFragmentSize * row);
      // Both speeds start as whole numbers from -3 to 3 pixels per frame.
      fragment.x_speed = F(StdRand() % 7 - 3);
      fragment.y_speed = F(StdRand() % 7 - 3);
      // Sideways the acceleration lies between -0.25 and 0.25. Downwards it lies between 0.25 and
      // 0.495 and is never negative, so even a fragment thrown upwards ends up falling.
      fragment.x_acceleration = F(StdRand() % 101 - 50) / 100.0f * 0.5f;
      fragment.y_acceleration = F(StdRand() % 50 + 50) / 100.0f * 0.5f;
      fragments.push_back(fragment);
    }
  }
}

bool BrokenAnimeClass::Step() {
  if (frames > kShatterFrames) return false;
  for (Fragment& f : fragments) {
    f.x_speed += f.x_acceleration;
    f.y_speed += f.y_acceleration;
    f.x += f.x_speed;
    f.y += f.y_speed;
    f.alpha_speed += f.alpha_acceleration;
    // At -5.1 per step, 255 is used up in 50 steps, but Step updates once more before it ends. The
    // floor of 0 matters because Draw casts the value to an unsigned integer, which is undefined
    // for a float of -1 or below.
    f.alpha = std::max(f.alpha + f.alpha_speed, 0.0f);
  }
  ++frames;
  return true;
}

void BrokenAnimeClass::Draw() {
  if (texture == nullptr) return;
  for (const Fragment& f : fragments) {
    const std::uint32_t argb = static_cast<std::uint32_t>(f.alpha) << 24 | 0xffffff;
    // Each fragment shows its own cell of the image, which lies unscaled at the texture's
    // top-left. Column 2, row 1 covers u from 32/1024 to 48/1024 and v from 16/128 to 32/128.
    DrawTextureRectUV(argb, texture, f.x, f.y, kDepth, F(kFragmentSize), F(kFragmentSize), kAnchorTopLeft,
                      F(kFragmentSize * f.column) / kTextureWidth, F(kFragmentSize * f.row) / kTextureHeight,
                      F(kFragmentSize * (f.column + 1)) / kTextureWidth,
                      F(kFragmentSize * (f.row + 1)) / kTextureHeight);
  }
}

namespace {

// The box's image, scaled about its centre.
void DrawBoxImage(KzTexture* texture, const WordBoxRect& rect, float scale, std::uint32_t argb) {
  const float width = F(rect.Width()) * scale;
  const float height = F(rect.Height()) * scale;
  const float cx = F((rect.x0 + rect.x1) / 2);
  const float cy = F((rect.y0 + rect.y1) / 2);
  // Only the size on screen is scaled; the part of the texture stays the box's own. A box of 200
  // by 64 at scale 0.5 maps u up to 200/1024 and v up to 64/128 onto 100 by 32 pixels.
  DrawTextureRectUV(argb, texture, cx - width / 2, cy - height / 2, kDepth, width, height, kAnchorTopLeft,
                    0.0f, 0.0f, F(rect.Width()) / kTextureWidth, F(rect.Height()) / kTextureHeight);
}

}  // namespace

BlinkAnimeClass::BlinkAnimeClass(KzTexture* image, const WordBoxRect& area, float image_scale)
    : TextureAnime(kAnimeBlinkOrFade, image, area, image_scale) {}

bool BlinkAnimeClass::Step() {
  if (frames > kBlinkFrames) return false;
  ++frames;
  return true;
}

void BlinkAnimeClass::Draw() {
  if (texture != nullptr && frames % 10 <= 4) DrawBoxImage(texture, rect, scale, 0xffffffff);
}

// Has the same kind value as BlinkAnimeClass, so the kind alone does not tell the two apart.
FadeOutAnimeClass::FadeOutAnimeClass(KzTexture* image, const WordBoxRect& area, float image_scale)
    : TextureAnime(kAnimeBlinkOrFade, image, area, image_scale) {}

bool FadeOutAnimeClass::Step() {
  if (frames > kBlinkFrames) return false;
  ++frames;
  return true;
}

void FadeOutAnimeClass::Draw() {
  if (texture == nullptr) return;
  // Frame 30 gives 255 - 127 = 128. The last successful Step leaves frames at 61, where the
  // formula gives -4; without the floor the shift would turn that into an alpha of 252, a bright
  // flash at the end.
  const auto alpha = static_cast<std::uint32_t>(std::max(255 - frames * 255 / kBlinkFrames, 0));
  DrawBoxImage(texture, rect, scale, alpha << 24 | 0xffffff);
}

MWTimerAnimeClass::MWTimerAnimeClass(SingleWordBoxClass* box, int side_value, int limit_frames)
    : WordBoxAnimeClass(kAnimeMultiTimer, side_value, box), limit(limit_frames) {}

bool MWTimerAnimeClass::Step() {
  // In any other state the bar stops counting but still reports true. This also keeps the end
  // sound from playing twice, as the state changes right after it.
  if (state != kAnimeRunning) return true;
  if (frames >= limit) {
    PlaySeByKey(kTimeBarEndSound);
    SetState(kAnimeFinished);
    return false;
  }
  ++frames;
  return true;
}

void MWTimerAnimeClass::Draw() {
  // The check of limit also guards the division below.
  if (state != kAnimeRunning || owner == nullptr || limit <= 0) return;
  const float f = F(limit - frames) / F(limit);
  const WordBoxRect& box = owner->rect;
  const float right = F(box.x1 - 10);
  const float left = right - f * F(box.Width() - 20);
  // With a limit of 300, frame 75 leaves f at 0.75: red is 255 - 191 = 64, green is 96, and a box
  // 220 wide shows 150 of its 200 bar pixels.
  const auto red = static_cast<std::uint32_t>(255 - static_cast<int>(255.0f * f));
  const auto green = static_cast<std::uint32_t>(static_cast<int>(128.0f * f));
  DrawSystemMaskRect(0xff000000u | red << 16 | green << 8, left, F(box.y0 + 74), kDepth, right - left, 4.0f);
  // Sounds from Draw, so the tick is heard only while the bar is shown, and the pace relies on one
  // Draw for each Step.
  if (frames % 10 == 0) PlaySeByKey(kTimeBarTickSound);
}

MWBlurAnimeClass::MWBlurAnimeClass(SingleWordBoxClass* box, int side_value)
    : WordBoxAnimeClass(kAnimeMultiBlur, side_value, box) {
  // Paired with the release in the destructor; copying is deleted so that the two calls stay
  // balanced.
  AcquireWordboxSheet();
}

MWBlurAnimeClass::~MWBlurAnimeClass() { ReleaseWordboxSheet(); }

bool MWBlurAnimeClass::Step() {
  if (state != kAnimeRunning) return true;
  ++ring_index;
  // A pulse of 14 frames: e rises from 0 towards 1 and drops back.
  const int p = frames * 90 / 14 % 90;
  // Frame 7 gives p = 45 and e of about 0.71, frame 13 gives p = 83 and about 0.99, and frame 14
  // starts again at 0.
  const float e = std::sin(F(p) * 3.14159265f / 180.0f);
  Trace& trace = ring[static_cast<std::size_t>(ring_index % kTraces)];
  // As p stops at 89, e stays below 1 and the index runs from 0 to 8.
  trace.index = static_cast<std::uint8_t>(e * 9.0f);
  if (owner != nullptr) {
    const WordBoxRect& box = owner->rect;
    // The frame swells by up to a quarter about the box's centre: at frame 7 a width of 200
    // becomes about 235.
    const float grow = 1.0f + e / 4.0f;
    const float cx = F(box.x0 + box.x1) / 2.0f;
    const float cy = F(box.y0 + box.y1) / 2.0f;
    const float half_w = F(box.Width()) * grow / 2.0f;
    const float half_h = F(box.Height()) * grow / 2.0f;
    trace.rect = {static_cast<int>(cx - half_w), static_cast<int>(cy - half_h), static_cast<int>(cx + half_w),
                  static_cast<int>(cy + half_h)};
    const MultiWordBoxClass* multi = AsMultiWordBox(owner);
    trace.colour = multi != nullptr ? multi->colour_history[trace.index] : owner->colour;
  }
  ++frames;
  return true;
}

void MWBlurAnimeClass::Draw() {
  if (state != kAnimeRunning) return;
  // Goes back from the newest trace. The second condition keeps unfilled slots out at the start:
  // after three steps ring_index is 2 and only slots 2, 1 and 0 are drawn.
  for (int i = 0; i < kTraces && ring_index - i >= 0; ++i) {
    const int slot = (ring_index - i) % kTraces;
    const Trace& trace = ring[static_cast<std::size_t>(slot)];
    const auto alpha = static_cast<std::uint32_t>(25 * slot);
    DrawWordboxWordFrame(F(trace.rect.x0), F(trace.rect.y0), F(trace.rect.Width()), F(trace.rect.Height()),
                         alpha << 24 | (trace.colour & 0xffffff), 0);
  }
}

}  // namespace kwal

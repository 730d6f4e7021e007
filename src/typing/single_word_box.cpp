/*
 * Runs the update side of a word box: where it stands, its colour and scale, its state, and its
 * answers to typing events. Ctrl is the per-frame path: it refreshes the registered key strings,
 * advances colour and animations, measures the judges' display text and hands the size to Layout,
 * which places the rect and steps the state. Word and key data come from the owner's judges
 * through Judge, so Ctrl returns at once without an owner. The frame counter ties the parts
 * together: SetState zeroes it, Ctrl raises it, and Layout and the colour blink read it. Key
 * strings are followed only after AcquireText, and ReleaseText gives back the copies that were
 * registered.
 */
#include "typing/single_word_box.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

#include "typing/colli_obj_task.h"
#include "gamestate/stage_number.h"
#include "platform/text_encoding.h"
#include "render2d/font_module.h"
#include "typing/play_sides.h"
#include "typing/text_texture_pool.h"
#include "typing/typing_clock.h"
#include "typing/word_box_animes.h"
#include "typing/word_box_commands.h"
#include "typing/word_box_mgr.h"
#include "typing/word_box_placement.h"
#include "typing/word_box_stage_view.h"

namespace kwal {
namespace {

constexpr float kScreenWidth = 640.0f;
constexpr float kScreenHeight = 480.0f;
// An owner this close to the camera (or behind it) is not projected.
constexpr float kNearestProjectedDepth = -1.0f;

constexpr std::uint32_t kBlue = 0xff0000ffu;
constexpr std::uint32_t kGreen = 0xff00ff00u;
constexpr std::uint32_t kYellow = 0xffffff00u;
constexpr std::uint32_t kRed = 0xffff0000u;
constexpr std::uint32_t kBlack = 0xff000000u;
constexpr int kColourFadeFrames = 15;

// Word text colours by the attributes' colour group.
constexpr std::uint32_t kTextWhite = 0xffffffffu;
constexpr std::uint32_t kTextRed = 0xffff0000u;
constexpr std::uint32_t kTextYellow = 0xffffff00u;
constexpr std::uint32_t kTextBlue = 0xff0000ffu;
// Stage 61 shows its blue words in cyan.
constexpr int kCyanWordStage = 61;
constexpr std::uint32_t kTextCyan = 0xff01ffffu;

constexpr int kDrillColourStage = 28;
constexpr float kSmallestScale = 0.7f;
constexpr float kScaleStep = 0.01f;

// Pixels per byte of the word font and the key-string font; the margin the
// box keeps around them.
constexpr int kWordFontAdvance = 16;
constexpr int kKeyFontAdvance = 12;
constexpr int kBoxMargin = 40;
constexpr int kBoxHeight = 84;
constexpr int kBoxHeightTwoSides = 108;
constexpr int kCompactBoxHeight = 64;

// Splits from the top byte down, so index 0 is alpha: 0xff00ff00 gives {255, 0, 255, 0}. Floats
// let a fade add fractions of a step per frame.
std::array<float, 4> ChannelsOf(std::uint32_t argb) {
  return {static_cast<float>((argb >> 24) & 0xFF), static_cast<float>((argb >> 16) & 0xFF),
          static_cast<float>((argb >> 8) & 0xFF), static_cast<float>(argb & 0xFF)};
}

// Inverse of ChannelsOf; fractions are cut off, so 127.9 packs as 127. Each channel must already
// lie in 0 to 255, or it would spill into its neighbours; UpdateColour clamps before calling.
std::uint32_t ArgbOf(const std::array<float, 4>& channels) {
  std::uint32_t argb = 0;
  for (float channel : channels) argb = (argb << 8) | static_cast<std::uint32_t>(channel);
  return argb;
}

std::int32_t RoundToInt(float value) { return static_cast<std::int32_t>(std::lround(value)); }

// The drill's answer time sets the class on its stage: at 60 frames a second
// blue above 4 s, green above 3 s, yellow above 2 s, red above 1 s.
std::uint32_t DrillColourClass(int frames_left) {
  // The limits are exclusive: 241 frames left is blue, exactly 240 is already green, and 60 or
  // fewer flashes.
  constexpr int kFramesPerSecond = 60;
  if (frames_left > 4 * kFramesPerSecond) return kColourBlue;
  if (frames_left > 3 * kFramesPerSecond) return kColourGreen;
  if (frames_left > 2 * kFramesPerSecond) return kColourYellow;
  if (frames_left > kFramesPerSecond) return kColourRed;
  return kColourRedFlashing;
}

// The nearer the owner, the hotter the colour.
std::uint32_t DepthColourClass(float view_z) {
  // Depths in front of the camera are negative, so larger means nearer: -23 fails the first two
  // tests and is green, while exactly -22.5 is yellow.
  if (view_z >= -20.0f) return kColourRed;
  if (view_z >= -22.5f) return kColourYellow;
  if (view_z >= -25.0f) return kColourGreen;
  return kColourBlue;
}

}  // namespace

SingleWordBoxClass::SingleWordBoxClass() {
  // The target starts at 0, so this call takes effect; ResetColour then jumps to blue, and a new
  // box does not fade in from transparent black.
  SetColour(kBlue, kColourFadeFrames);
  ResetColour();
  animes.Init();
  text_texture = TakeTextTexture();
}

SingleWordBoxClass::~SingleWordBoxClass() {
  animes.Release();
  GiveBackTextTexture(text_texture);
}

TypingJudge* SingleWordBoxClass::Judge(int side) const {
  return owner != nullptr ? owner->judges.For(side) : nullptr;
}

void SingleWordBoxClass::SetState(int new_state) {
  if (new_state == state) return;
  // The effect starts before the state changes, so the picture React renders is of the box as it
  // was in its old state.
  if (new_state == kBoxFinishing) React(kReactFinish, kReactWholeBox);
  state = new_state;
  // Each state counts its frames from zero. Setting the current state again returns above and
  // restarts neither the count nor the finishing effect.
  frames = 0;
}

void SingleWordBoxClass::SetColour(std::uint32_t new_colour, int frame_count) {
  // UpdateColour asks for its colour every frame; without this return the fade would restart each
  // time and never arrive.
  if (new_colour == target_colour) return;
  // A fade begins at the colour shown now, even in the middle of another fade, so the colour does
  // not jump.
  start_colour = colour;
  start_channels = ChannelsOf(start_colour);
  target_colour = new_colour;
  target_channels = ChannelsOf(target_colour);
  for (std::size_t i = 0; i < channel_deltas.size(); ++i) {
    // From blue to green over 15 frames the blue channel gets -17 a frame and the green one +17. A
    // count of 0 gives no steps, and the next UpdateColour shows the target directly.
    channel_deltas[i] = frame_count > 0 ? (target_channels[i] - start_channels[i]) / frame_count : 0.0f;
  }
  channels = start_channels;
  colour_steps = std::max(frame_count, 0);
  colour_step = 0;
}

void SingleWordBoxClass::ResetColour() {
  colour = target_colour;
  start_colour = target_colour;
  // Setting the step to the step count marks the fade as done, so the next update does not resume
  // it from the old channels.
  colour_step = colour_steps;
}

void SingleWordBoxClass::UpdateColour() {
  std::uint32_t colour_class = 0;
  const int drill_frames = GetWordBoxStageView().DrillAnswerFramesLeft();
  // The drill's answer time outranks the box's own class, and a negative count means it is not
  // used. After it come the fixed class from the flags and then the owner's depth.
  if (GetStageNumber() == kDrillColourStage && drill_frames >= 0) {
    colour_class = DrillColourClass(drill_frames);
  } else if ((flags & kBoxFixedColourClass) != 0) {
    colour_class = flags & kBoxColourClassMask;
  } else if (owner != nullptr) {
    colour_class = DepthColourClass(owner->view_position.z);
  }

  // The running fade advances before this frame's class picks a target, so a newly started fade
  // first shows on the next update.
  if (colour_step < colour_steps) {
    for (std::size_t i = 0; i < channels.size(); ++i) {
      channels[i] = std::clamp(channels[i] + channel_deltas[i], 0.0f, 255.0f);
    }
    colour = ArgbOf(channels);
    ++colour_step;
  } else {
    // Taking the target itself removes whatever truncation the last fade step left.
    colour = target_colour;
  }

  // A flashing box blinks red and yellow every 5 frames once it has turned red.
  if ((flags & kBoxColourClassMask) == kColourRedFlashing && colour_step >= colour_steps &&
      target_colour == kRed) {
    colour = frames % 10 < 5 ? kRed : kYellow;
  }

  switch (colour_class) {
    // Class 0 is left when no source gave a colour, or when the fixed class has none of its bits
    // set.
    case 0:
      SetColour(kBlack, kColourFadeFrames);
      break;
    case kColourGreen:
      SetColour(kGreen, kColourFadeFrames);
      break;
    case kColourYellow:
      SetColour(kYellow, kColourFadeFrames);
      break;
    case kColourRed:
    case kColourRedFlashing:
      SetColour(kRed, kColourFadeFrames);
      break;
    default:
      SetColour(kBlue, kColourFadeFrames);
      // Blue is the one class that is taken at once; the others fade over 15 frames.
      ResetColour();
      break;
  }

  if (type == kBoxSingle) {
    // Far boxes shrink, near ones grow back.
    if (colour_class == kColourBlue || colour_class == kColourGreen) {
      // A step of 0.01 a frame takes about 30 frames between full size and 0.7.
      scale = std::max(scale - kScaleStep, kSmallestScale);
    } else {
      scale = std::min(scale + kScaleStep, 1.0f);
    }
  } else if (type != kBoxZoom) {
    scale = 1.0f;
  }
}

void SingleWordBoxClass::Ctrl() {
  if (visible == 0 || GetWordBoxMgr() == nullptr || owner == nullptr) return;
  // Comes first so that the letters of a changed key string are in the font before anything this
  // frame needs them.
  FollowKeyStrings();
  UpdateColour();
  animes.Update();

  const TypingJudge* side0 = Judge(0);
  const TypingJudge* side1 = Judge(1);
  int width = 0;
  int height = kBoxHeight;
  if (side0 != nullptr) {
    const JudgeDisplay display = GetJudgeDisplay(*side0);
    // The wider of word and key string decides: an 8-byte word needs 128 pixels and 12 key bytes
    // need 144, so the box becomes 144 + 40 = 184 wide.
    width = std::max(static_cast<int>(display.text.size()) * kWordFontAdvance,
                     display.total_length * kKeyFontAdvance);
  }
  if (BothSidesInPlay(PlaySidesOrNone())) {
    if (side1 != nullptr) width = std::max(width, GetJudgeDisplay(*side1).total_length * kKeyFontAdvance);
    height = kBoxHeightTwoSides;
  }
  // Tested last, so a compact box keeps its low height even with both sides in play.
  if (compact != 0) height = kCompactBoxHeight;
  Layout(nullptr, width + kBoxMargin, height);

  // Without a side-0 judge, or with another group value, the text colour stays as it was.
  switch (side0 != nullptr ? side0->attributes & kWordColourGroupMask : 0) {
    case 0x100:
      text_colour = kTextWhite;
      break;
    case 0x200:
      text_colour = kTextRed;
      break;
    case 0x300:
      text_colour = kTextYellow;
      break;
    case 0x400:
      text_colour = GetStageNumber() == kCyanWordStage ? kTextCyan : kTextBlue;
      break;
    default:
      break;
  }
  // Counts even when Layout returned early for an owner behind the camera, so an opening can run
  // out there and end in the first frame the owner is in front again.
  ++frames;
}

bool SingleWordBoxClass::HeldBehindCamera() const {
  // The same test as in Layout chooses projection over a fixed position; the two must stay alike,
  // or the manager would take a box for standing still that Layout moves.
  const bool projected =
      (flags & kBoxFollowOwner) != 0 || (flags & (kBoxFixedPosition | kBoxFixedPositionPlaced)) == 0;
  return projected && type != kBoxMulti && owner != nullptr && owner->view_position.z >= kNearestProjectedDepth;
}

void SingleWordBoxClass::Layout(const Vec3* point, int width, int height) {
  // Replaces the width measured from the text, margin included.
  if ((flags & kBoxFixedWidth) != 0) width = fixed_width;

  float cx = 0.0f;
  float cy = 0.0f;
  // Following the owner wins over both fixed-position bits. A given point counts only for a box
  // that is projected without that flag.
  if ((flags & kBoxFollowOwner) != 0 || (flags & (kBoxFixedPosition | kBoxFixedPositionPlaced)) == 0) {
    const Vec3 at = (flags & kBoxFollowOwner) == 0 && point != nullptr
                        ? *point
                        : (owner != nullptr ? owner->view_position : Vec3{0.0f, 0.0f, 0.0f});
    // Nothing moves (not even the state) while the owner is behind the
    // camera; the other boxes keep clear of where the box stands.
    if (at.z >= kNearestProjectedDepth) {
      WordBoxPlacement* placement = GetWordBoxPlacement();
      if (placement != nullptr && rect.Width() > 0 && ScreenEdgeTest(rect) == -1) placement->AddPlacedRect(rect);
      return;
    }
    // The horizontal scale serves both axes.
    cx = kScreenWidth / 2 - kScreenWidth * at.x / at.z + offset_x;
    // Dividing by a negative z flips both signs: an owner at (1, 1, -10) lands at x 320 + 64 = 384
    // and y 240 - 64 = 176, so up in the world is up on the screen.
    cy = kScreenHeight / 2 + kScreenWidth * at.y / at.z + offset_y;
  } else {
    cx = fixed_pos.x;
    cy = fixed_pos.y;
  }

  // Integer halves drop an odd pixel: a width of 185 gives 92 on each side, a rect 184 wide.
  const int half_width = width / 2;
  const int half_height = height / 2;
  const auto around = [&](float x, float y) {
    return WordBoxRect{RoundToInt(x - half_width), RoundToInt(y - half_height), RoundToInt(x + half_width),
                       RoundToInt(y + half_height)};
  };
  // Kept because the rect is overwritten next, while the smoothing below has to start from last
  // frame's place.
  const WordBoxRect old_rect = rect;
  rect = around(cx, cy);

  WordBoxPlacement* placement = GetWordBoxPlacement();
  // Boxes that follow an owner or stand fixed claim their place as it is. The rest, those placed
  // through PlaceAtAlt included, are clamped, smoothed and moved clear of others.
  if ((flags & (kBoxFollowOwner | kBoxFixedPosition)) != 0) {
    // A box that follows an owner asking to keep it on the screen stays
    // whole inside it, above the players' panels, wherever the owner flies.
    if ((flags & kBoxFollowOwner) != 0 && owner != nullptr && owner->keep_box_on_screen != 0) {
      rect = ClampRectToScreen(rect);
    }
    // Never moved otherwise; other boxes keep clear of it while it is on
    // the screen.
    if (placement != nullptr && ScreenEdgeTest(rect) == -1) placement->AddPlacedRect(rect);
  } else {
    // A box wholly off the screen comes back to the middle.
    bool recentred = false;
    if (cx + half_width < 0.0f || cx - half_width >= kScreenWidth) {
      cx = kScreenWidth / 2;
      recentred = true;
    }
    if (cy + half_height < 0.0f || cy - half_height >= kScreenHeight) {
      cy = kScreenHeight / 2;
      recentred = true;
    }
    if (recentred) rect = around(cx, cy);
    rect = ClampRectToScreen(rect);
    if (GetStageNumber() != kDemoStage) {
      // A rect without area has never been laid out; starting the move at the goal keeps a new box
      // from sliding in from the corner.
      const bool fresh = old_rect.Width() == 0 || old_rect.Height() == 0;
      rect = SmoothRectMove(ClampRectToScreen(fresh ? rect : old_rect), rect);
    }
    // Comes after clamping and smoothing, so the collision search starts from the place the box
    // would really take this frame.
    if (placement != nullptr) rect = placement->PlaceRect(rect);
  }

  if (type == kBoxMulti) {
    // Centres the box horizontally and keeps its width and height: a rect from 100 to 284 has its
    // centre at 192, so dx is 128 and it becomes 228 to 412.
    const std::int32_t dx = static_cast<std::int32_t>(kScreenWidth) / 2 - CentreX();
    rect.x0 += dx;
    rect.x1 += dx;
  }

  const TypingJudge* side0 = Judge(0);
  // The tint of a quiz question is left to whoever set it.
  if (side0 == nullptr || (side0->attributes & kWordQuizQuestion) == 0) {
    tint = enabled != 0 ? kTintEnabled : kTintDisabled;
  }

  switch (state) {
    case kBoxOpening:
      // Filling the counter makes the test below pass in this same frame.
      if ((flags & kBoxSkipOpening) != 0) frames = kBoxOpeningFrames;
      if (frames >= kBoxOpeningFrames) {
        SetState(kBoxShownFirst);
        // The word becomes typable only now.
        for (int side = 0; side < 2; ++side) {
          if (TypingJudge* judge = Judge(side)) StartJudgeTimer(*judge, true, TypingNow());
        }
      }
      break;
    case kBoxShownFirst:
      // The first-shown state lasts until the next Layout that gets this far, which gives other
      // code one frame to notice it.
      SetState(kBoxShown);
      break;
    case kBoxFinishing:
      if (animes.CountKind(kAnimeBroken) == 0) SetState(kBoxFinished);
      break;
    case kBoxFlyingIn:
      // Uses a strict comparison, so the fly-in lasts one frame longer than the opening; leaving
      // it starts no judge timer here.
      if (frames > kBoxOpeningFrames) SetState(kBoxShownFirst);
      break;
    default:
      break;
  }
  // Locks run down one per completed Layout and stop at zero; they stand still while the early
  // return above holds the box behind the camera.
  for (std::int32_t& counter : lock) {
    if (counter > 0) --counter;
  }
}

void SingleWordBoxClass::React(int kind, int side) {
  switch (kind) {
    case kReactCorrect:
      // The flash shows a key from the current spelling, so its glyphs have to be registered
      // first.
      FollowKeyStrings();
      if (side == 0 || side == 1) AddKeyFlash(side);
      break;
    case kReactMiss:
      if (side == 0 || side == 1) {
        // Removing the old flash first leaves at most one per side, restarted by each new miss.
        animes.RemoveBySideKind(side, kAnimeMissFlash);
        animes.Add(std::make_unique<MissAnimeClass>(this, side));
      }
      break;
    case kReactTarget:
      animes.RemoveBySideKind(side, kAnimeTarget);
      animes.Add(std::make_unique<TargetAnimeClass>(this, side));
      break;
    case kReactFinish: {
      // The effect goes to the manager's list, so that it outlives the box.
      KzTexture* image = RenderToTexture();
      // Without a picture there is no finishing effect, yet SetState still goes on to the
      // finishing state.
      if (image == nullptr) break;
      // Blink is tested first and wins when both finish bits are set; the breaking effect is the
      // default.
      if ((flags & kBoxFinishBlink) != 0) {
        AddBlinkAnime(this, image, rect, scale);
      } else if ((flags & kBoxFinishFadeOut) != 0) {
        AddFadeOutAnime(this, image, rect, scale);
      } else {
        AddBrokenAnime(this, image, rect);
      }
      break;
    }
    default:
      break;
  }
}

void SingleWordBoxClass::AddKeyFlash(int side) {
  constexpr std::uint32_t kFlashColour[2] = {0xff8080, 0x8080ff};
  const TypingJudge* judge = Judge(side);
  if (judge == nullptr) return;
  // Flash positions count from the box's left edge, so half the width is the middle.
  const int box_half = rect.Width() / 2;
  if (compact != 0) {
    // A compact box flashes its whole text, centred: in a box 184 wide, a one-byte text starts at
    // 92 - 6 = 86.
    const char* text = judge->text.data();
    const auto length = static_cast<int>(std::strlen(text));
    animes.Add(std::make_unique<FontAnimeClass>(this, side, text, box_half - length * kKeyFontAdvance / 2, 14,
                                                kFlashColour[side]));
    return;
  }
  const JudgeDisplay display = GetJudgeDisplay(*judge);
  if (display.typed_length == 0) return;
  // Laid out as the spelling line: the flash stands on the last typed key.
  int x = box_half - display.total_length * kKeyFontAdvance / 2;
  int last_x = x;
  int last = 0;
  // Steps by character, since a two-byte key is twice as wide. In a box 184 wide with 6
  // single-byte keys, 3 of them typed, the line starts at 92 - 36 = 56 and the third key stands at
  // 80.
  for (int i = 0; i < display.typed_length;) {
    last_x = x;
    last = i;
    const bool two_bytes = platform::IsCp932LeadByte(static_cast<unsigned char>(display.keys[i]));
    x += two_bytes ? 2 * kKeyFontAdvance : kKeyFontAdvance;
    i += two_bytes ? 2 : 1;
  }
  // Side 1 has its own lower line only while both sides play; otherwise its flash uses the first
  // line.
  const int y = side == 1 && BothSidesInPlay(PlaySidesOrNone()) ? 70 : 46;
  const char typed[3] = {display.keys[static_cast<std::size_t>(last)],
                         display.keys[static_cast<std::size_t>(last) + 1], '\0'};
  animes.Add(std::make_unique<FontAnimeClass>(this, side, typed, last_x, y, kFlashColour[side]));
}

// The kind is passed on as an animation kind without conversion, so it has to match the number of
// the animation to remove.
void SingleWordBoxClass::CancelReaction(int kind, int side) { animes.RemoveBySideKind(side, kind); }

float SingleWordBoxClass::GetWordSpeed(int side) const {
  const TypingJudge* judge = Judge(side);
  if (judge == nullptr) return 0.0f;
  JudgeKeyLog log;
  // The complete key log is preferred; the second copy is tried only when that one is not
  // available.
  if (!CopyKeyLogIfComplete(*judge, log) && !CopyJudgeKeyLog(*judge, log)) return 0.0f;
  return WordSpeedOfLog(log);
}

float WordSpeedOfLog(const JudgeKeyLog& log) {
  int keys = 0;
  while (keys < kJudgeLogSize && log.entries[static_cast<std::size_t>(keys)].key != 0) ++keys;
  // Speed is measured between keys, so a single key has no interval.
  if (keys <= 1) return 0.0f;
  std::int64_t sum = 0;
  int bad = 0;
  for (int i = 1; i < keys; ++i) {
    const std::int32_t earlier = log.entries[static_cast<std::size_t>(i - 1)].time;
    const std::int32_t later = log.entries[static_cast<std::size_t>(i)].time;
    // A time that runs backwards is left out of the sum and also out of the key count, so the
    // average covers only usable intervals.
    if (later >= earlier) {
      sum += later - earlier;
    } else {
      ++bad;
    }
  }
  // Keys logged in the same millisecond give no time to measure by.
  if (keys - bad <= 1 || sum == 0) return 0.0f;
  // Intervals per second times 60: keys at 0, 200, 400 and 600 ms give 3 intervals in 0.6 s, which
  // is 300 a minute.
  return static_cast<float>(keys - bad - 1) / (static_cast<float>(sum) / 1000.0f) * 60.0f;
}

void SingleWordBoxClass::Invalidate() {
  GiveBackTextTexture(text_texture);
  text_texture = nullptr;
  // Both records of what the texture holds must go with it; otherwise a later texture at the same
  // address could pass for one already drawn.
  text_texture_look_of_ = nullptr;
  text_texture_key_of_ = nullptr;
  animes.Invalidate();
}

void SingleWordBoxClass::Restore() {
  // Takes a texture only when none is held, so a Restore without an Invalidate does not lose the
  // current one.
  if (text_texture == nullptr) text_texture = TakeTextTexture();
  animes.Restore();
}

void SingleWordBoxClass::PlaceAt(float x, float y, float z) {
  fixed_pos = {x, y, z};
  // The position modes exclude each other, so the others are cleared. A box placed this way stays
  // exactly at the point; Layout reads only x and y.
  flags = (flags & ~(kBoxFollowOwner | kBoxFixedPositionPlaced | 0x8000u)) | kBoxFixedPosition;
}

void SingleWordBoxClass::PlaceAtAlt(float x, float y, float z) {
  fixed_pos = {x, y, z};
  // Unlike PlaceAt, this mode lets Layout keep the box on the screen and move it clear of other
  // boxes.
  flags = (flags & ~(kBoxFollowOwner | kBoxFixedPosition)) | kBoxFixedPositionPlaced;
}

void SingleWordBoxClass::SetFixedWidth() {
  constexpr std::int32_t kFixedBoxWidth = 280;
  flags |= kBoxFixedWidth;
  fixed_width = kFixedBoxWidth;
}

void SingleWordBoxClass::Shift(float dx, float dy) {
  // For these boxes Layout computes the rect afresh from the owner or the fixed point, so a shift
  // would be lost.
  if ((flags & (kBoxFollowOwner | kBoxFixedPosition)) != 0) return;
  // Fractions are cut toward zero, so a shift of 0.9 moves nothing.
  const auto x = static_cast<std::int32_t>(dx);
  const auto y = static_cast<std::int32_t>(dy);
  rect = {rect.x0 + x, rect.y0 + y, rect.x1 + x, rect.y1 + y};
}

void SingleWordBoxClass::AcquireText() {
  // Gives back an earlier registration first, since the copies below are about to be overwritten
  // and could not be released afterwards.
  ReleaseText();
  if (const TypingJudge* side0 = Judge(0)) acquired_text_ = side0->text.data();
  for (int side = 0; side < 2; ++side) {
    if (const TypingJudge* judge = Judge(side)) {
      const JudgeDisplay display = GetJudgeDisplay(*judge);
      acquired_keys_[static_cast<std::size_t>(side)].assign(display.keys.data(),
                                                            static_cast<std::size_t>(display.total_length));
    }
  }
  // Font 0 holds the words and font 1 the key strings; their textures are updated once, after all
  // strings are registered.
  FontCacheString(0, acquired_text_.c_str(), false);
  for (const std::string& keys : acquired_keys_) FontCacheString(1, keys.c_str(), false);
  FontUpdateTexture(0);
  FontUpdateTexture(1);
  text_acquired_ = true;
}

void SingleWordBoxClass::FollowKeyStrings() {
  if (!text_acquired_) return;
  bool changed = false;
  for (int side = 0; side < 2; ++side) {
    const TypingJudge* judge = Judge(side);
    if (judge == nullptr) continue;
    const JudgeDisplay display = GetJudgeDisplay(*judge);
    const std::string_view keys(display.keys.data(), static_cast<std::size_t>(display.total_length));
    std::string& acquired = acquired_keys_[static_cast<std::size_t>(side)];
    // The usual case on most frames: an unchanged string costs one comparison and no font work.
    if (keys == acquired) continue;
    // The new string first, so that glyphs the two share stay cached.
    std::string previous = std::move(acquired);
    acquired.assign(keys);
    FontCacheString(1, acquired.c_str(), false);
    FontReleaseString(1, previous.c_str());
    changed = true;
  }
  // One texture update serves both sides.
  if (changed) FontUpdateTexture(1);
}

void SingleWordBoxClass::ReleaseText() {
  // The strings given back are the ones registered: a key string changes as
  // the player types it.
  if (!text_acquired_) return;
  FontReleaseString(0, acquired_text_.c_str());
  for (const std::string& keys : acquired_keys_) FontReleaseString(1, keys.c_str());
  acquired_text_.clear();
  for (std::string& keys : acquired_keys_) keys.clear();
  // Makes a second release harmless: the strings are given back once for each AcquireText.
  text_acquired_ = false;
}

int SingleWordBoxClass::GetOwnerBoxId() const { return owner != nullptr ? owner->word_box_id : -1; }

std::uint32_t SingleWordBoxClass::GetWordCost() const {
  const TypingJudge* judge = Judge(0);
  // The cost is read from side 0 alone; without that judge it is 0.
  return judge != nullptr ? judge->cost : 0;
}

void SingleWordBoxClass::ResetJudge(int side) {
  if (TypingJudge* judge = Judge(side)) RestartJudgeWord(*judge);
}

void SingleWordBoxClass::DisableSide(int side) {
  // Other values, such as 2 for the whole box, are ignored because the array has just two entries.
  if (side == 0 || side == 1) side_active[static_cast<std::size_t>(side)] = 0;
}

}  // namespace kwal

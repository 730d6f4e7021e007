/*
 * Updates and draws the box that a group of targets shares. Each run of Ctrl averages the
 * positions of the owner and the members, measures the judges' text and keys, moves the state on
 * and lays the box out. StepColourTimeline then pushes the countdown colour for `frames` into the
 * history and picks the frame's colour from it, before `frames` is raised. Ctrl's early returns
 * come ahead of all this, so a frame they skip does not count towards the time limit.
 */
#include "typing/multi_word_box.h"

#include <algorithm>

#include "typing/colli_obj_task.h"
#include "render2d/wordbox_sheet.h"
#include "typing/play_sides.h"
#include "typing/word_box_mgr.h"

namespace kwal {
namespace {

constexpr std::uint32_t kBlue = 0xff0000ffu;
constexpr std::uint32_t kRed = 0xffff0000u;
constexpr int kColourFadeFrames = 15;
// A group whose centre is this close to the camera (or behind it) stays put.
constexpr float kNearestProjectedDepth = -1.0f;

constexpr int kWordFontAdvance = 16;
constexpr int kKeyFontAdvance = 12;
constexpr int kBoxMargin = 40;
constexpr int kBoxHeight = 96;
constexpr int kBoxHeightTwoSides = 120;
constexpr int kCompactBoxHeight = 64;

std::uint32_t Opaque(int red, int green, int blue) {
  return 0xff000000u | static_cast<std::uint32_t>(red) << 16 | static_cast<std::uint32_t>(green) << 8 |
         static_cast<std::uint32_t>(blue);
}

// Truncates, so 0.5 gives 127. The callers pass fractions from 0 to 1, which keeps the result
// within eight bits.
int Byte(float f) { return static_cast<int>(255.0f * f); }

}  // namespace

// With a limit of 100, `q` is 20: frame 30 gives f = 0.5 and 0xff007f7f, frame 50 gives
// 0xff7fff00. With a limit of 0, frame 0 is blue and later frames are red, and no division by `q`
// is reached.
std::uint32_t MultiWordTimelineColour(int frames, int time_limit) {
  const float q = static_cast<float>(time_limit) / 5.0f;
  const auto t = static_cast<float>(frames);
  if (t <= q) return kBlue;
  if (t <= 2 * q) {
    const float f = (t - q) / q;
    return Opaque(0, Byte(f), Byte(1.0f - f));
  }
  if (t <= 3 * q) return Opaque(Byte((t - 2 * q) / q), 255, 0);
  if (t <= 4 * q) {
    const float f = (t - 3 * q) / q;
    return Opaque(Byte(f), Byte(1.0f - f), 0);
  }
  return kRed;
}

MultiWordBoxClass::MultiWordBoxClass() {
  type = kBoxMulti;
  // The box starts blue, and so does its trail.
  colour_history.fill(kBlue);
}

void MultiWordBoxClass::DrawFrame(std::uint32_t new_colour) {
  if (new_colour != 0) {
    SetColour(new_colour, kColourFadeFrames);
    ResetColour();
  }
  DrawWordboxWordFrame(static_cast<float>(rect.x0), static_cast<float>(rect.y0),
                       static_cast<float>(rect.Width()), static_cast<float>(rect.Height()), tint & colour, 0);
}

void MultiWordBoxClass::Ctrl() {
  if (members.empty() || owner == nullptr || GetWordBoxMgr() == nullptr) return;
  Vec3 centre = owner->view_position;
  for (const ColliObjTask* member : members) {
    centre.x += member->view_position.x;
    centre.y += member->view_position.y;
    centre.z += member->view_position.z;
  }
  // The owner is not among the members, hence the extra one: depths -4, -5 and -6 average to -15 /
  // 3 = -5.
  const auto count = static_cast<float>(members.size() + 1);
  centre = {centre.x / count, centre.y / count, centre.z / count};
  if (centre.z >= kNearestProjectedDepth) return;

  animes.Update();
  int width = 0;
  int height = kBoxHeight;
  if (const TypingJudge* side0 = Judge(0)) {
    const JudgeDisplay display = GetJudgeDisplay(*side0);
    // A ten-byte word with 15 keys gives max(160, 180) = 180, or 220 with the margin.
    width = std::max(static_cast<int>(display.text.size()) * kWordFontAdvance,
                     display.total_length * kKeyFontAdvance);
  }
  if (BothSidesInPlay(PlaySidesOrNone())) {
    if (const TypingJudge* side1 = Judge(1)) {
      width = std::max(width, GetJudgeDisplay(*side1).total_length * kKeyFontAdvance);
    }
    height = kBoxHeightTwoSides;
  }
  // Set last so that compact wins over the taller two-side height.
  if (compact != 0) height = kCompactBoxHeight;

  if (state == kBoxShownFirst) {
    React(kReactTimeBar, kReactWholeBox);
    React(kReactTrail, kReactWholeBox);
  } else if (state == kBoxShown && frames >= time_limit) {
    // Time is up: the manager splits the box into a box per target.
    SetState(kBoxFlyingIn);
  }
  Layout(&centre, width + kBoxMargin, height);
  UpdateColour();
  StepColourTimeline();
  ++frames;
}

void MultiWordBoxClass::StepColourTimeline() {
  std::shift_left(colour_history.begin(), colour_history.end(), 1);
  const std::uint32_t now = MultiWordTimelineColour(frames, time_limit);
  colour_history.back() = now;
  // After the first fifth the oldest entry is used: with a limit of 100, the frame first leaves
  // blue at frame 30, showing the entry made at frame 21.
  if (static_cast<float>(frames) <= static_cast<float>(time_limit) / 5.0f) {
    SetColour(now, kColourFadeFrames);
  } else {
    // The frame follows the timeline nine frames late.
    SetColour(colour_history.front(), 1);
  }
}

}  // namespace kwal

/*
 * Shows bonus notices for two sides as short-lived tasks. CreateBonusDisp starts a task, or only
 * raises a counter when a repeated-points notice is already up. Lives and points notices queue in
 * a ring for their side: each waits until its slot is the oldest, then runs a timer state beside a
 * drawing state, and its destructor frees the slot for the next. Other kinds skip the queue. What
 * a notice looks like is worked out as a list of sprites by the look functions, and Draw puts that
 * list on screen.
 */
#include "stage/display/bonus_disp.h"

#include "app/shell/region_language.h"
#include "engine/task_state.h"
#include "platform/log.h"
#include "render2d/sprite_put.h"
#include "stage/hud/side_hud.h"

namespace kwal {
namespace {

constexpr std::uint16_t kTopLeft = 5;
constexpr float kDepth = 0.0001f;
constexpr std::int32_t kRingFrames = 60;
constexpr std::int32_t kRescueFrames = 90;
// The title fades in over the first 10 frames; the value line from 40 down.
constexpr std::int32_t kTitleUntil = 50;
constexpr std::int32_t kValueFrom = 40;
// A repeat step sets the timer to 40 and the same call lowers it to 39, so the shown count rises
// once every 5 frames until it catches up. The timer stays at or below 40, which keeps the value
// line visible.
constexpr std::int32_t kRepeatStepAt = 35;
constexpr std::int32_t kRepeatStepTimer = 40;
// Not a sprite number: Draw sends this entry to DrawPlayerIcon.
constexpr std::int32_t kPlayerIcon = -1;

constexpr std::int32_t kDigitSprite = 129;
constexpr std::int32_t kPointsMarkSprite = 150;
constexpr std::int32_t kTimesSprite = 123;
constexpr std::int32_t kPointsTitleSprite = 114;
constexpr std::int32_t kPanelSprite = 122;
constexpr std::int32_t kNoLifeSprite = 242;

std::array<BonusDispSide, 2> g_sides;

// Anything but 1 becomes side 0, so the result can always index g_sides.
int SideIndex(int side) { return side == 1 ? 1 : 0; }

struct Place {
  float x_side0, x_side1, y;
};
// Indexed by notice kind, so the order of the rows must match the kind values.
constexpr std::array<Place, 7> kPlaces = {{
    {48, 496, 168},
    {248, 248, 208},
    {48, 496, 168},
    {48, 496, 168},
    {240, 240, 208},
    {248, 248, 208},
    {224, 224, 192},
}};

bool WideLanguage(int language_code) { return language_code == 1 || language_code == 2; }

// Digits right to left from `right`, 16 apart; answers the next place left.
float PutDigits(std::vector<BonusDispSprite>& out, std::int32_t value, float right, float y) {
  // A negative value is shown as 0, and the loop below runs at least once so that 0 still gets a
  // digit. From right = 100, the value 250 puts 0 at 100, 5 at 84 and 2 at 68, and answers 52.
  std::uint32_t rest = value < 0 ? 0u : static_cast<std::uint32_t>(value);
  float at = right;
  do {
    out.push_back({kDigitSprite + static_cast<std::int32_t>(rest % 10), at, y, 1.0f});
    rest /= 10;
    at -= 16.0f;
  } while (rest != 0);
  return at;
}

// Past frame 50 the alpha written by dispFadeAnim applies; from there down the title is solid.
float TitleAlpha(const BonusDispTask& notice) { return notice.timer_frames > kTitleUntil ? notice.alpha : 1.0f; }

void LifeLook(std::vector<BonusDispSprite>& out, const BonusDispTask& n, int language_code) {
  const float x_title = WideLanguage(language_code) ? n.x : n.x - 8.0f;
  out.push_back({244 + n.side, x_title, n.y, TitleAlpha(n)});
  if (n.timer_frames > kValueFrom) return;
  // A value of 0 or less means no life was given; the drawing state later turns such a notice into
  // points.
  if (n.value > 0) {
    out.push_back({n.side == 0 ? 335 : 341, n.x + 48, n.y + 16, 1.0f});
    out.push_back({n.side == 0 ? 330 : 336, n.x + 72, n.y + 16, 1.0f});
    out.push_back({kPlayerIcon, n.x + 8, n.y + 24, 1.0f});
  } else {
    out.push_back({kNoLifeSprite, n.side == 1 ? n.x - 40 : n.x, WideLanguage(language_code) ? n.y + 24 : n.y + 32,
                   1.0f});
  }
}

void RescueLifeLook(std::vector<BonusDispSprite>& out, const BonusDispTask& n, int language_code) {
  out.push_back({kPanelSprite, n.x - 16, n.y - 16, 1.0f});
  out.push_back({243, n.x, n.y, 1.0f});
  if (n.value > 0) {
    out.push_back({n.side == 0 ? 335 : 341, n.x + 80, n.y + 16, 1.0f});
    out.push_back({n.side == 0 ? 330 : 336, n.x + 104, n.y + 16, 1.0f});
    out.push_back({kPlayerIcon, n.x + 40, n.y + 24, 1.0f});
  } else {
    out.push_back({kNoLifeSprite, n.x + 8, WideLanguage(language_code) ? n.y + 24 : n.y + 32, 1.0f});
  }
}

void TimeLook(std::vector<BonusDispSprite>& out, const BonusDispTask& n) {
  out.push_back({kPanelSprite, n.x - 16, n.y - 16, 1.0f});
  out.push_back({1497, n.x, n.y, 1.0f});
  const float line = n.y + 32;
  const std::int32_t value = n.value < 0 ? 0 : n.value;
  const std::int32_t tens = value / 10 % 10;
  // The mark moves next to the first digit shown. For 25 it stands at x + 24 with digits at x + 40
  // and x + 56; for 7 it stands at x + 40 with the one digit at x + 56.
  if (tens != 0) {
    out.push_back({kPointsMarkSprite, n.x + 24, line, 1.0f});
    out.push_back({1498 + tens, n.x + 40, line, 1.0f});
  } else {
    out.push_back({kPointsMarkSprite, n.x + 40, line, 1.0f});
  }
  out.push_back({1498 + value % 10, n.x + 56, line, 1.0f});
  out.push_back({1496, n.x + 72, line, 1.0f});
  // Digit 0 twice: the last two places are fixed and do not come from the value.
  out.push_back({kDigitSprite, n.x + 80, line, 1.0f});
  out.push_back({kDigitSprite, n.x + 96, line, 1.0f});
}

void ScoreLook(std::vector<BonusDispSprite>& out, const BonusDispTask& n, int language_code) {
  const float x_title = WideLanguage(language_code) ? n.x : n.x - 8.0f;
  out.push_back({kPointsTitleSprite, x_title, n.y, TitleAlpha(n)});
  if (n.timer_frames > kValueFrom) return;
  const float line = n.y + 24;
  float value_right = n.x + 72;
  if (n.kind == kBonusDispRepeatedPoints && n.shown_count > 1) {
    // The line is laid out from right to left, so the count's width moves what stands before it.
    // On side 0 a count of 12 starts 16 further right, which leaves the times sprite at x + 64
    // just as for a count of 3. On side 1 it grows to the left instead, and the value moves with
    // it.
    const float count_right = n.side == 1 || n.shown_count < 10 ? n.x + 80 : n.x + 96;
    const float times_at = PutDigits(out, n.shown_count, count_right, line);
    out.push_back({kTimesSprite, times_at, line, 1.0f});
    value_right = times_at - 16;
  }
  const float mark_at = PutDigits(out, n.value, value_right, line);
  out.push_back({kPointsMarkSprite, mark_at, line, 1.0f});
}

void Draw(const std::vector<BonusDispSprite>& look, int side) {
  for (const BonusDispSprite& s : look) {
    if (s.sprite == kPlayerIcon) {
      DrawPlayerIcon(side, s.x, s.y, s.alpha);
    } else {
      PutSprite(0, kTopLeft, s.sprite, s.x, s.y, kDepth, 1.0f, 1.0f, s.alpha);
    }
  }
}

}  // namespace

BonusDispSide& GetBonusDispSide(int side) { return g_sides[SideIndex(side)]; }

void ResetBonusDisplays() { g_sides = {}; }

BonusDispTask::BonusDispTask(std::int32_t notice_kind, std::int32_t notice_value, std::int32_t notice_side)
    : kind(notice_kind), side(SideIndex(notice_side)), value(notice_value) {
  BonusDispSide& globals = g_sides[side];
  const bool ring = kind == kBonusDispLives || kind == kBonusDispPoints || kind == kBonusDispRepeatedPoints;
  if (!ring) {
    timer_frames = kind >= kBonusDispRescueLife ? kRescueFrames : kRingFrames;
  } else {
    slot = globals.next;
    BonusDispRingEntry& entry = globals.ring[slot];
    // An entry still in use here means the ring is full and next has come round to the oldest. The
    // new notice takes the entry over, and the old task ends itself once HeldByRing turns false.
    if (entry.task != nullptr) globals.oldest = (globals.oldest + 1) % kBonusDispRingSize;
    entry = {this, kind};
    globals.next = (globals.next + 1) % kBonusDispRingSize;
    shown_count = 1;
    timer_frames = kRingFrames;
  }
  // A kind outside the table keeps its default place; wait ends such a task before it draws.
  if (kind >= 0 && kind < static_cast<std::int32_t>(kPlaces.size())) {
    const Place& place = kPlaces[kind];
    x = side == 0 ? place.x_side0 : place.x_side1;
    y = place.y;
  }
  AddState(this, &BonusDispTask::wait, 1, "&BonusDispTask::wait", this);
}

BonusDispTask::~BonusDispTask() {
  BonusDispSide& globals = g_sides[side];
  // A task that lost its entry must not clear it or advance oldest, because the entry now belongs
  // to a newer notice.
  if (HeldByRing()) {
    globals.ring[slot] = {};
    globals.oldest = (globals.oldest + 1) % kBonusDispRingSize;
  }
  // Lets the next repeated-points request create a new notice instead of only being counted.
  if (kind == kBonusDispRepeatedPoints) globals.repeat_counter = 0;
}

bool BonusDispTask::HeldByRing() const { return InRing() && g_sides[side].ring[slot].task == this; }

void BonusDispTask::wait() {
  if (InRing()) {
    if (!HeldByRing()) {
      KillSelf();
      return;
    }
    // Stays in this state, and is asked again on each run, until the notices before it are gone.
    if (g_sides[side].oldest != slot) return;
  }
  // Replaces wait, so the drawing state is chosen and added just once.
  SetState(this, &BonusDispTask::timer, this);
  switch (kind) {
    case kBonusDispLives:
      AddState(this, &BonusDispTask::dispBonusLife, 0x10004, "&BonusDispTask::dispBonusLife", this);
      break;
    case kBonusDispRescueLife:
      AddState(this, &BonusDispTask::dispBonusLifeRescue, 0x10004, "&BonusDispTask::dispBonusLifeRescue", this);
      break;
    case kBonusDispSeconds:
    case kBonusDispRescueSeconds:
      AddState(this, &BonusDispTask::dispBonusTime, 0x10004, "&BonusDispTask::dispBonusTime", this);
      break;
    case kBonusDispPoints:
    case kBonusDispRepeatedPoints:
      AddState(this, &BonusDispTask::dispBonusScore, 0x10004, "&BonusDispTask::dispBonusScore", this);
      break;
    case kBonusDispNoBonus:
      AddState(this, &BonusDispTask::dispNoBonus, 0x10004, "&BonusDispTask::dispNoBonus", this);
      break;
    default:
      KillSelf();
      return;
  }
  if (kind == kBonusDispLives || kind == kBonusDispPoints || kind == kBonusDispRepeatedPoints) {
    AddState(this, &BonusDispTask::dispFadeAnim, 0x20004, "&BonusDispTask::dispFadeAnim", this);
  }
}

void BonusDispTask::timer() {
  if (kind == kBonusDispRepeatedPoints && shown_count < g_sides[side].repeat_counter &&
      timer_frames <= kRepeatStepAt) {
    ++shown_count;
    timer_frames = kRepeatStepTimer;
  }
  // The task ends on the call that finds 0, not the one that reaches it. The drawing states
  // therefore get to see 0, which is how the capped life notices restart the timer in time.
  if (timer_frames-- == 0 || (InRing() && !HeldByRing())) KillSelf();
}

void BonusDispTask::dispBonusLife() {
  Draw(BonusDispLook(*this, GetLanguageCode()), side);
  if (value <= 0 && timer_frames == 0) {
    // The cap took the life: the notice goes on as a points notice.
    kind = kBonusDispPoints;
    value = kBonusDispCapPoints;
    x = side == 0 ? kPlaces[kBonusDispPoints].x_side0 : kPlaces[kBonusDispPoints].x_side1;
    y = kPlaces[kBonusDispPoints].y;
    timer_frames = kRingFrames;
    SetState(this, &BonusDispTask::dispBonusScore, this);
  }
}

void BonusDispTask::dispBonusLifeRescue() {
  Draw(BonusDispLook(*this, GetLanguageCode()), side);
  if (value <= 0 && timer_frames == 0) {
    timer_frames = kRingFrames;
    // The kind stays a rescue life here, so BonusDispLook would still choose the life look; a
    // state of its own draws the points and does not restart the timer again.
    SetState(this, &BonusDispTask::dispRescueCapPoints, this);
  }
}

void BonusDispTask::dispRescueCapPoints() { Draw(RescueCapPointsLook(*this, GetLanguageCode()), side); }

void BonusDispTask::dispBonusTime() { Draw(BonusDispLook(*this, GetLanguageCode()), side); }

void BonusDispTask::dispBonusScore() { Draw(BonusDispLook(*this, GetLanguageCode()), side); }

void BonusDispTask::dispNoBonus() { Draw(BonusDispLook(*this, GetLanguageCode()), side); }

void BonusDispTask::dispFadeAnim() {
  // Alpha rises to 1 at 10 elapsed frames and falls again: 5 and 15 both give 0.5. At 20 the state
  // removes itself while the notice goes on.
  const std::int32_t elapsed = kRingFrames - timer_frames;
  if (elapsed <= 10) {
    alpha = static_cast<float>(elapsed) / 10.0f;
  } else if (elapsed < 20) {
    alpha = static_cast<float>(20 - elapsed) / 10.0f;
  } else {
    RemoveState(this);
    return;
  }
  PutSprite(0, kTopLeft, 127, x - 16, y, kDepth, 1.0f, 1.0f, alpha);
}

// Draws nothing and changes nothing; an unknown kind gives an empty list.
std::vector<BonusDispSprite> BonusDispLook(const BonusDispTask& notice, int language_code) {
  std::vector<BonusDispSprite> out;
  switch (notice.kind) {
    case kBonusDispLives:
      LifeLook(out, notice, language_code);
      break;
    case kBonusDispRescueLife:
      RescueLifeLook(out, notice, language_code);
      break;
    case kBonusDispSeconds:
    case kBonusDispRescueSeconds:
      TimeLook(out, notice);
      break;
    case kBonusDispPoints:
    case kBonusDispRepeatedPoints:
      ScoreLook(out, notice, language_code);
      break;
    case kBonusDispNoBonus:
      out.push_back({175, notice.x, notice.y, 1.0f});
      break;
    default:
      break;
  }
  return out;
}

std::vector<BonusDispSprite> RescueCapPointsLook(const BonusDispTask& notice, int language_code) {
  std::vector<BonusDispSprite> out;
  out.push_back({kPointsTitleSprite, notice.x + (WideLanguage(language_code) ? 24.0f : 16.0f), notice.y - 8, 1.0f});
  const float mark_at = PutDigits(out, kBonusDispCapPoints, notice.x + 88, notice.y + 24);
  out.push_back({kPointsMarkSprite, mark_at, notice.y + 24, 1.0f});
  return out;
}

void CreateBonusDisp(std::int32_t kind, std::int32_t value, std::int32_t side) {
  side = SideIndex(side);
  BonusDispSide& globals = g_sides[side];
  // Further requests only raise the counter, and their value is dropped. After three requests the
  // notice counts up to 3 beside the value of the first.
  if (kind == kBonusDispRepeatedPoints && globals.repeat_counter > 0) {
    ++globals.repeat_counter;
    return;
  }
  SYSTEM_TASK* current = CurrentTask();
  // The new task is created under the running one and in its list, so a request made outside a
  // task is dropped.
  if (current == nullptr) return;
  if (CreateTask<BonusDispTask>(current->list, current, nullptr, kind, value, side) == nullptr) return;
  platform::LogDebug("bonus notice: kind %d, value %d, side %d", kind, value, side);
  // Counted only once a notice shows it: a lost request must not silence
  // the side's later ones until the next stage.
  if (kind == kBonusDispRepeatedPoints) globals.repeat_counter = 1;
}

}  // namespace kwal

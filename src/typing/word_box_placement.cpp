#include "typing/word_box_placement.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "gamestate/game_record.h"
#include "gamestate/stage_number.h"

namespace kwal {
namespace {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;
// Stage 67 shows its boxes inside a panel; stage 23 places them itself.
constexpr int kPanelStage = 67;
constexpr int kFreePlacementStage = 23;
constexpr WordBoxRect kPanelBounds = {20, 35, 600, 312};

// The follow divisors by the word-box movement option: from slow to fast.
constexpr std::array<int, 5> kFollowDivisors = {17, 14, 10, 6, 3};

// The players' plates and lives stand in the bottom corners just above the
// free strip (1P left, 2P right); boxes keep clear of them as of the strip.
constexpr WordBoxRect kSidePanels[] = {
    {19, 389, 51, 420}, {59, 373, 155, 395}, {591, 389, 623, 420}, {487, 373, 583, 395}};

WordBoxPlacement* g_placement = nullptr;
int g_placement_top = 0;
std::array<std::optional<WordBoxRect>, 2> g_hud_areas;

// Stage 23 places its boxes itself; elsewhere the switch lets a boss keep a
// box off the screen for a while.
bool KeepsBoxesOnScreen() { return GetStageNumber() != kFreePlacementStage && KeepOnScreenSwitch != 1; }

// Where boxes stay: the screen above its free bottom strip, or the panel.
WordBoxRect PlacementBounds() {
  if (GetStageNumber() == kPanelStage) return kPanelBounds;
  return {0, g_placement_top, kScreenWidth, kScreenHeight - kBoxFreeBottom};
}

bool Within(const WordBoxRect& r, const WordBoxRect& bounds) {
  return r.x0 >= bounds.x0 && r.x1 <= bounds.x1 && r.y0 >= bounds.y0 && r.y1 <= bounds.y1;
}

// The side panels stand inside the screen's bounds, not the panel stage's.
bool ClearsSidePanels() { return GetStageNumber() != kPanelStage; }

// As placed rectangles are kept.
WordBoxRect Inset(const WordBoxRect& r) {
  return {r.x0 + kPlacedInset, r.y0 + kPlacedInset, r.x1 - kPlacedInset, r.y1 - kPlacedInset};
}

// Whether what the box draws (its rectangle less the margin it keeps)
// stands over a player's plate or lives, or over what the display shows in
// the boxes' room.
bool OverSidePanel(const WordBoxRect& r) {
  if (!ClearsSidePanels()) return false;
  const WordBoxRect drawn = Inset(r);
  const auto under = [&drawn](const WordBoxRect& panel) { return RectsCross(drawn, panel); };
  return std::any_of(std::begin(kSidePanels), std::end(kSidePanels), under) ||
         std::any_of(g_hud_areas.begin(), g_hud_areas.end(),
                     [&under](const std::optional<WordBoxRect>& area) { return area && under(*area); });
}

// The top and the bottom between which a rectangle as placed (less its
// margin) keeps, outside the stage's panel: the screen's edges for one
// registered as it stands, the room the search looked in for one it placed
// (the players' panels raise the bottom above them).
struct VerticalRoom {
  int top = 0;
  int bottom = kScreenHeight - kBoxFreeBottom;
};

VerticalRoom RoomOf(const WordBoxRect& placed, bool searched) {
  if (!searched) return {};
  const WordBoxRect bounds = PlacementBounds();
  VerticalRoom room = {bounds.y0 + kPlacedInset, bounds.y1 - kPlacedInset};
  if (!ClearsSidePanels()) return room;
  for (const WordBoxRect& panel : kSidePanels) {
    if (std::min(placed.x1, panel.x1) > std::max(placed.x0, panel.x0)) room.bottom = std::min(room.bottom, panel.y0);
  }
  return room;
}

// The rectangle moved up until what it draws clears the side panels.
WordBoxRect AboveSidePanels(WordBoxRect rect) {
  if (!ClearsSidePanels()) return rect;
  for (const WordBoxRect& panel : kSidePanels) {
    const WordBoxRect drawn = Inset(rect);
    if (!RectsCross(drawn, panel)) continue;
    // The panels are listed lowest first on each side, so one pass clears
    // them all.
    const int dy = panel.y0 - drawn.y1;
    rect.y0 += dy;
    rect.y1 += dy;
  }
  return rect;
}

bool Inside(int x, int y, const WordBoxRect& r) { return x >= r.x0 && x <= r.x1 && y >= r.y0 && y <= r.y1; }

// Corners first, then the centre.
bool AnyPointInside(const WordBoxRect& a, const WordBoxRect& b) {
  return Inside(a.x0, a.y0, b) || Inside(a.x1, a.y0, b) || Inside(a.x0, a.y1, b) || Inside(a.x1, a.y1, b) ||
         Inside((a.x0 + a.x1) / 2, (a.y0 + a.y1) / 2, b);
}

WordBoxRect Moved(WordBoxRect rect, const PlacementMove& move) {
  if (move.direction == kMoveUp || move.direction == kMoveDown) {
    rect.y0 += move.offset;
    rect.y1 += move.offset;
  } else {
    rect.x0 += move.offset;
    rect.x1 += move.offset;
  }
  return rect;
}

int Opposite(int direction) {
  switch (direction) {
    case kMoveUp:
      return kMoveDown;
    case kMoveDown:
      return kMoveUp;
    case kMoveRight:
      return kMoveLeft;
    default:
      return kMoveRight;
  }
}

}  // namespace

std::uint8_t KeepOnScreenSwitch = 0;

void SetWordBoxPlacementTop(int y) { g_placement_top = y; }

void SetWordBoxHudArea(int side, std::optional<WordBoxRect> area) {
  if (side == 0 || side == 1) g_hud_areas[static_cast<std::size_t>(side)] = area;
}

bool RectsOverlap(const WordBoxRect& a, const WordBoxRect& b) {
  return AnyPointInside(a, b) || AnyPointInside(b, a);
}

int ScreenEdgeTest(const WordBoxRect& rect) {
  if (rect.x0 < 0) return 2;
  if (rect.x1 > kScreenWidth) return 3;
  if (rect.y0 < 0) return 0;
  if (rect.y1 > kScreenHeight - kBoxFreeBottom) return 1;
  return -1;
}

WordBoxRect ClampRectToScreen(WordBoxRect rect) {
  if (!KeepsBoxesOnScreen()) return rect;
  const WordBoxRect bounds = PlacementBounds();
  int dx = 0;
  if (rect.x0 < bounds.x0) {
    dx = bounds.x0 - rect.x0;
  } else if (rect.x1 > bounds.x1) {
    dx = bounds.x1 - rect.x1;
  }
  int dy = 0;
  if (rect.y0 < bounds.y0) {
    dy = bounds.y0 - rect.y0;
  } else if (rect.y1 > bounds.y1) {
    dy = bounds.y1 - rect.y1;
  }
  return AboveSidePanels({rect.x0 + dx, rect.y0 + dy, rect.x1 + dx, rect.y1 + dy});
}

WordBoxRect SmoothRectMove(const WordBoxRect& from, const WordBoxRect& to) {
  if (from.Width() != to.Width() || from.Height() != to.Height()) return to;
  const int divisor = kFollowDivisors[GetUserData().word_box_distance % kFollowDivisors.size()];
  // The step truncates: a distance below the divisor is never covered.
  const auto step = [divisor](int a, int b) { return a + (b - a) / divisor; };
  return {step(from.x0, to.x0), step(from.y0, to.y0), step(from.x1, to.x1), step(from.y1, to.y1)};
}

void WordBoxPlacement::InitPlacement() {
  placed_.clear();
  searched_.clear();
  shift_ = {0.0f, 0.0f};
  moves_ = {};
}

WordBoxRect WordBoxPlacement::AddPlacedRect(const WordBoxRect& rect) {
  placed_.push_back(Inset(rect));
  searched_.push_back(false);
  return rect;
}

WordBoxRect WordBoxPlacement::PlaceRect(WordBoxRect rect, int start, int forbidden) {
  const std::size_t earlier = placed_.size();
  const WordBoxRect found = Search(rect, start, forbidden, 0);
  if (placed_.size() == earlier + 1) searched_.back() = true;
  // The search only looks ahead of each rectangle it steps off, so it can
  // land on one it passed, and a move past the top or the bottom shifts the
  // whole set, pushing other boxes out at the other edge. When its spot is
  // not clear, the nearest clear spot inside the screen serves instead.
  if (start != 0 || !KeepsBoxesOnScreen() || placed_.size() != earlier + 1 || IsClear(found, earlier)) return found;
  const std::optional<WordBoxRect> spot = NearestClearSpot(rect, earlier);
  if (!spot) return found;
  placed_.back() = Inset(*spot);
  return *spot;
}

bool WordBoxPlacement::IsClear(const WordBoxRect& rect, std::size_t count) const {
  if (!Within(rect, PlacementBounds()) || OverSidePanel(rect)) return false;
  // As the inset rectangles go, two boxes cross where they stand over each
  // other by more than twice the inset.
  const WordBoxRect inset = Inset(rect);
  for (std::size_t i = 0; i < count && i < placed_.size(); ++i) {
    if (RectsCross(inset, placed_[i])) return false;
  }
  return true;
}

std::optional<WordBoxRect> WordBoxPlacement::NearestClearSpot(const WordBoxRect& rect, std::size_t count) const {
  // Where a clear spot can start: the rectangle's own place, the bounds'
  // edges, and beside each placed rectangle as a search move puts it.
  const WordBoxRect bounds = PlacementBounds();
  std::vector<int> lefts = {rect.x0, bounds.x0, bounds.x1 - rect.Width()};
  std::vector<int> tops = {rect.y0, bounds.y0, bounds.y1 - rect.Height()};
  if (ClearsSidePanels()) {
    for (const WordBoxRect& panel : kSidePanels) tops.push_back(panel.y0 + kPlacedInset - rect.Height());
    for (const std::optional<WordBoxRect>& area : g_hud_areas) {
      if (!area) continue;
      lefts.push_back(area->x1 - kPlacedInset);
      lefts.push_back(area->x0 + kPlacedInset - rect.Width());
      tops.push_back(area->y1 - kPlacedInset);
      tops.push_back(area->y0 + kPlacedInset - rect.Height());
    }
  }
  for (std::size_t i = 0; i < count && i < placed_.size(); ++i) {
    const WordBoxRect& placed = placed_[i];
    lefts.push_back(placed.x1 + 1);
    lefts.push_back(placed.x0 - 1 - rect.Width());
    tops.push_back(placed.y1 + 1);
    tops.push_back(placed.y0 - 1 - rect.Height());
  }
  std::optional<WordBoxRect> best;
  long best_distance = 0;
  for (int top : tops) {
    for (int left : lefts) {
      const WordBoxRect spot = {left, top, left + rect.Width(), top + rect.Height()};
      const long dx = left - rect.x0;
      const long dy = top - rect.y0;
      const long distance = dx * dx + dy * dy;
      if (best && distance >= best_distance) continue;
      if (!IsClear(spot, count)) continue;
      best = spot;
      best_distance = distance;
    }
  }
  return best;
}

WordBoxRect WordBoxPlacement::Search(WordBoxRect rect, int start, int forbidden, int restarts) {
  for (std::size_t i = static_cast<std::size_t>(std::max(start, 0)); i < placed_.size(); ++i) {
    const WordBoxRect placed = placed_[i];
    if (!RectsOverlap(rect, placed)) continue;

    const PlacementMove right = {placed.x1 - rect.x0 + 1, kMoveRight};
    const PlacementMove left = {placed.x0 - rect.x1 - 1, kMoveLeft};
    // The side preference alternates with the parity of the start index.
    moves_[0] = start % 2 == 0 ? right : left;
    moves_[1] = start % 2 == 0 ? left : right;
    moves_[2] = {placed.y1 - rect.y0 + 1, kMoveDown};
    moves_[3] = {placed.y0 - rect.y1 - 1, kMoveUp};
    std::stable_sort(moves_.begin(), moves_.end(), [](const PlacementMove& a, const PlacementMove& b) {
      return std::abs(a.offset) < std::abs(b.offset);
    });

    for (const PlacementMove& move : moves_) {
      if (move.direction == forbidden) continue;
      const WordBoxRect moved = Moved(rect, move);
      // Leaving the screen sideways is refused; vertical overflow is
      // corrected by the frame's shift.
      if (ScreenEdgeTest(moved) >= 2) continue;
      return Search(moved, static_cast<int>(i) + 1, Opposite(move.direction), restarts);
    }

    // Nowhere to go: jump by the longest move and search all over again.
    rect.y0 += moves_.back().offset;
    rect.y1 += moves_.back().offset;
    if (restarts >= kMaxPlacementRestarts) return AddPlacedRect(rect);
    return Search(rect, 0, kMoveDown, restarts + 1);
  }
  return AddPlacedRect(rect);
}

void WordBoxPlacement::ComputePlacementShift() {
  shift_[1] = 0.0f;
  if (!KeepsBoxesOnScreen()) return;
  for (std::size_t i = 0; i < placed_.size(); ++i) {
    const WordBoxRect& rect = placed_[i];
    const VerticalRoom room = RoomOf(rect, searched_[i]);
    if (rect.y0 < room.top) {
      shift_[1] = std::max(shift_[1], static_cast<float>(room.top - rect.y0));
    } else if (rect.y1 > room.bottom) {
      shift_[1] = std::min(shift_[1], static_cast<float>(room.bottom - rect.y1));
    }
  }
}

void WordBoxPlacement::ResetPlacement() {
  shift_ = {0.0f, 0.0f};
  placed_.clear();
  searched_.clear();
}

WordBoxPlacement* GetWordBoxPlacement() { return g_placement; }

void SetWordBoxPlacement(WordBoxPlacement* placement) { g_placement = placement; }

}  // namespace kwal

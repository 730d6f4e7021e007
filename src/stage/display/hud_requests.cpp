/*
 * Collects display requests in one list until they are served. The Request functions pack their
 * arguments into a HudRequest through Queue, which drops them while the queue is closed.
 * HudRequestQueue then hands the list itself to whoever serves it, and HudPartOfPopup names the
 * mask bit a request's type needs.
 */
#include "stage/display/hud_requests.h"

#include <utility>

#include "stage/display/hud_part_masks.h"

namespace kwal {
namespace {

std::vector<HudRequest> g_queue;
bool g_open = false;

void Queue(int type, int side, std::vector<std::int32_t> values, std::vector<float> floats = {},
           std::uint16_t delay = 0) {
  if (!g_open) return;
  HudRequest request;
  request.delay = delay;
  request.type = static_cast<std::uint16_t>(type);
  request.side = static_cast<std::uint8_t>(side);
  request.values = std::move(values);
  request.floats = std::move(floats);
  g_queue.push_back(std::move(request));
}

}  // namespace

std::uint32_t HudPartOfPopup(int type) {
  switch (type) {
    case kHudCombo:
    case kHudComboBreak:
    case kHudComboEffect:
    case kHudMiss:
      return kHudPartCombo;
    case kHudRank:
      return kHudPartRank;
    case kHudSpeed:
      return kHudPartSpeed;
    case kHudItemThrow:
    case kHudItemKeep:
    case kHudItemGet:
      return kHudPartItems;
    default:
      return 0;
  }
}

// Callers get the live list, not a copy. A request made while they walk it may move its elements,
// so references and iterators do not survive that.
std::vector<HudRequest>& HudRequestQueue() { return g_queue; }

// Clears on opening as well as on closing, so no request carries over from one stage to the next.
void SetHudRequestsOpen(bool open) {
  g_open = open;
  g_queue.clear();
}

void RequestHudCombo(int side, int combo) { Queue(kHudCombo, side, {combo}); }

void RequestHudComboBreak(int side, int combo) { Queue(kHudComboBreak, side, {combo}); }

void RequestHudComboEffect(int side) {
  for (const std::uint16_t delay : {0, 5, 9, 12}) Queue(kHudComboEffect, side, {}, {}, delay);
}

void RequestHudMiss(int side) { Queue(kHudMiss, side, {}); }

void RequestHudRank(int side, int grade, float x, float y, float z) {
  Queue(kHudRank, side, {grade}, {x, y, z});
}

void RequestHudSpeed(int side, int speed, float x, float y, float z) {
  if (speed == 0) return;
  Queue(kHudSpeed, side, {speed}, {x, y, z});
}

void RequestHudItemKeep(int side, int item, int frames, int red, int green, int blue) {
  // GameSprDispItemKeepClass reads these values by position: item, duration, then red, green and
  // blue. Keep the order in step with it.
  Queue(kHudItemKeep, side, {item, frames, red, green, blue});
}

void RequestHudItemGet(int side, int item) { Queue(kHudItemGet, side, {item}); }

}  // namespace kwal

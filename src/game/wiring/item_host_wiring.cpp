/*
 * Carries out what the items ask for by passing each call on to the side records, the word boxes,
 * the display's request queue or the time-slow code. The one host object has no data of its own,
 * so an effect lives wholly in the system that received it.
 */
#include "game/wiring/item_host_wiring.h"

#include <algorithm>

#include "app/scenes/game_globals.h"
#include "gamestate/item_host.h"
#include "modes/drill/drill_mode_task.h"
#include "stage/display/bonus_disp.h"
#include "stage/display/hud_requests.h"
#include "stage/side_record.h"
#include "stage/time_slow.h"
#include "typing/item_word_boxes.h"
#include "typing/word_box_commands.h"

namespace kwal {
namespace {

// A side has at most nine lives.
constexpr int kMostSideLives = 9;

class GameItemHost final : public ItemHost {
 public:
  void AddSideScore(int side, int points) override { GetSideRecord(side).score += points; }
  bool SideHasPlayerTask(int side) override { return GetSideRecord(side).owner != nullptr; }
  int SideLives(int side) override { return GetSideRecord(side).lives; }
  void AddSideLife(int side) override {
    PlayerSideRecord& record = GetSideRecord(side);
    // Eight lives become nine, and nine stay nine because min(10, 9) is taken.
    record.lives = std::min(record.lives + 1, kMostSideLives);
  }

  // The kwal:: prefix is needed: inside the class the bare name finds this method, which would
  // then call itself without end.
  int CountBehindWordBoxes() override { return kwal::CountBehindWordBoxes(); }
  void HitAllWordBoxes(int side) override { ApplyItemToAllBoxes(side); }
  void HitTargetWordBox(int side) override { ApplyItemToTargetBox(side); }

  void QueueItemNotice(int side, int item) override { RequestHudItemGet(side, item); }
  void QueueItemTimer(int side, int item, int frames, int red, int green, int blue) override {
    RequestHudItemKeep(side, item, frames, red, green, blue);
  }
  void PopBonusScore(int side, int points) override { CreateBonusDisp(kBonusDispPoints, points, side); }

  float TimeScale() override { return kwal::TimeScale; }
  int FrameRate() override { return kwal::FrameRate; }
  bool IsTimeSlowActive() override { return kwal::IsTimeSlowActive(); }
  void StartTimeSlow(int frames) override {
    // Frames must not be negative, since the cast to unsigned turns -1 into 4294967295.
    static_cast<void>(kwal::StartTimeSlow(static_cast<std::uint32_t>(frames)));
  }
  void StopTimeSlow() override { kwal::StopTimeSlow(); }

  void DrillAnchorOn() override { static_cast<void>(kwal::DrillAnchorOn()); }
  void DrillAnchorOff() override { static_cast<void>(kwal::DrillAnchorOff()); }
};

GameItemHost g_item_host;

}  // namespace

ItemHost& GetGameItemHost() { return g_item_host; }

}  // namespace kwal

// Word boxes as the program places them through whole stages and boss
// battles: every frame, no two boxes that the placement moves stand over
// each other by more than 16 pixels, and none leaves the 640 x 480 screen or
// stands in its bottom 75 pixels or over the players' plates and lives above
// them, nor over a side's combo counter while it shows; a box that its stage
// puts by hand (a boss's queue, ring or roulette,
// the route selection's words) stands clear of those panels and of the
// bottom 75 pixels too; no finished word's grade or speed pop-up stands at
// full strength over a word still to be typed, and none at all over a word
// of the second boss's queue, where the next word takes the finished one's
// place at once; none over the boss's life meter while it shows.
//
// What the placement does not move is left out, each for its reason:
// - a box that follows its owner unmoved or stands where its stage puts it
//   (the thrown props' boxes, the marathon's word band): the other boxes
//   keep clear of it while it is on the screen, but two such boxes may meet,
//   except where a run asks that they keep apart too (a yard of props that
//   stand still, each under its word; a mission's word boxes);
// - the multi-word box, which stands centred on the screen whatever the
//   placement found;
// - stage 23, whose boxes are placed freely, and the frames in which a boss
//   keeps its box below the screen on purpose (the second boss's approach);
// - on stage 67 the boxes stay inside the panel there instead of the screen;
// - the second boss's queue keeps its boxes behind the front in the bottom
//   rows and below the screen, and each slides up through them to the front.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/scenes/scene_machine.h"
#include "boss/boss2/boss2_queue_tasks.h"
#include "boss/boss2/boss2_task.h"
#include "engine/task_system.h"
#include "gamestate/stage_number.h"
#include "platform/text_encoding.h"
#include "stage/display/game_spr_disp.h"
#include "stage/display/hud_part_masks.h"
#include "stage/display/hud_popups.h"
#include "stage/support/event_support_tasks.h"
#include "support/whole_program_run.h"
#include "typing/colli_obj_task.h"
#include "typing/single_word_box.h"
#include "typing/typing_judge.h"
#include "typing/word_box_mgr.h"
#include "typing/word_box_placement.h"

namespace kwal {
namespace {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;
constexpr int kFreeBottom = 75;
constexpr int kAllowedOverlap = 16;
constexpr int kFreePlacementStage = 23;
constexpr int kPanelStage = 67;
constexpr int kMarathonStage = 34;
// A box's rectangle holds a margin around what it draws.
constexpr int kMargin = 8;

// The players' panels in the bottom corners, which every box must leave in
// sight (the marathon's band runs under the lives).
struct SidePanel {
  const char* name;
  WordBoxRect rect;
};
constexpr SidePanel kSidePanels[] = {
    {"1P plate", {19, 389, 51, 420}},     {"1P lives", {59, 373, 155, 395}},
    {"1P item keys", {20, 430, 234, 480}}, {"1P credit prompt", {48, 414, 208, 460}},
    {"2P plate", {591, 389, 623, 420}},   {"2P lives", {487, 373, 583, 395}},
    {"2P item keys", {430, 430, 640, 480}}, {"2P credit prompt", {400, 414, 560, 460}},
};
// What a boss battle shows at the top of the screen, which the boxes of a
// run that keeps the top clear must leave in sight.
constexpr SidePanel kTopPanels[] = {
    {"1P score", {88, 6, 270, 28}},
    {"1P score bar", {20, 37, 276, 69}},
    {"boss's life meter", {160, 71, 480, 104}},
};
// Each side's combo counter at its full size (its number over its label),
// which the boxes the placement moves leave in sight while it shows.
constexpr SidePanel kComboCounters[] = {
    {"1P combo counter", {19, 60, 111, 149}},
    {"2P combo counter", {531, 60, 623, 149}},
};
constexpr WordBoxRect kPanelBounds = {20, 35, 600, 312};
constexpr std::uint32_t kOwnerBeingRemoved = 0x80;
// Violations shown in full; the rest are only counted.
constexpr std::size_t kShownViolations = 40;

struct ShownBox {
  int id = 0;
  WordBoxRect rect;
  bool placed = false;       // moved by the placement
  bool hand_placed = false;  // stands where its stage puts it
  bool in_queue = false;     // in the second boss's queue
  std::string word;
};

std::string Describe(const WordBoxRect& r) {
  char text[64];
  std::snprintf(text, sizeof text, "(%d,%d)-(%d,%d)", r.x0, r.y0, r.x1, r.y1);
  return text;
}

std::string Describe(const ShownBox& box) {
  return "#" + std::to_string(box.id) + " " + box.word + " " + Describe(box.rect) +
         (box.placed ? "" : " unmoved");
}

bool ShowsItself(const SingleWordBoxClass& box) {
  if (box.visible == 0 || box.owner == nullptr || (box.owner->flags & kOwnerBeingRemoved) != 0) return false;
  return box.state == kBoxOpening || box.state == kBoxShownFirst || box.state == kBoxShown ||
         box.state == kBoxFlyingIn;
}

// The boxes the last frame drew, as they were drawn.
std::vector<ShownBox> DrawnBoxes(const WordBoxMgrClass& manager) {
  std::vector<ShownBox> shown;
  for (int id : manager.DrawnBoxIds()) {
    const SingleWordBoxClass* box = manager.FindWordBox(id);
    if (box == nullptr || !ShowsItself(*box)) continue;
    if (box->type == kBoxMulti || box->type == kBoxSequential) continue;
    ShownBox entry;
    entry.id = id;
    entry.rect = box->rect;
    entry.placed = (box->flags & (kBoxFollowOwner | kBoxFixedPosition)) == 0;
    entry.hand_placed = (box->flags & kBoxFixedPosition) != 0;
    entry.in_queue = dynamic_cast<const Boss2WordboxTask*>(box->owner) != nullptr ||
                     dynamic_cast<const Boss2Task*>(box->owner) != nullptr;
    if (const TypingJudge* judge = box->Judge(0)) entry.word = platform::Cp932ToUtf8(GetJudgeDisplay(*judge).text);
    shown.push_back(entry);
  }
  return shown;
}

int Overlap(std::int32_t a0, std::int32_t a1, std::int32_t b0, std::int32_t b1) {
  return std::min(a1, b1) - std::max(a0, b0);
}

bool OnScreen(const WordBoxRect& r, const WordBoxRect& bounds) {
  return r.x0 >= bounds.x0 && r.x1 <= bounds.x1 && r.y0 >= bounds.y0 && r.y1 <= bounds.y1;
}

// Where a finished word's grade and speed pop-ups draw at full size: the
// grade's label and its 128-pixel letter to the right of the pop-up's point,
// the speed's digits and label around it.
struct PopupArea {
  const char* what;
  WordBoxRect rect;
  bool opaque;  // held at full size and full strength
};

std::vector<PopupArea> WordPopups() {
  std::vector<PopupArea> popups;
  SYSTEM_TASK* list = GetSceneRootList();
  for (SYSTEM_TASK* node = list->next; node != list; node = node->next) {
    SystemTask* task = ClassTaskOf(node);
    const auto* popup = dynamic_cast<const GameSprDispBaseClass*>(task);
    if (popup == nullptr || popup->request.floats.size() < 2) continue;
    const float x = popup->request.floats[0];
    const float y = popup->request.floats[1];
    if (dynamic_cast<const GameSprDispRankClass*>(task) != nullptr) {
      popups.push_back({"grade", ShownRankArea(x, y), popup->phase == 1});
    } else if (dynamic_cast<const GameSprDispSpeedClass*>(task) != nullptr) {
      popups.push_back({"speed", ShownSpeedArea(x, y), popup->phase == 1});
    }
  }
  return popups;
}

// Whether the area stands over what the box draws inside its margin.
bool Covers(const WordBoxRect& area, const WordBoxRect& box) {
  return Overlap(box.x0 + kMargin, box.x1 - kMargin, area.x0, area.x1) > 0 &&
         Overlap(box.y0 + kMargin, box.y1 - kMargin, area.y0, area.y1) > 0;
}

class SpacingWatch {
 public:
  SpacingWatch(bool unmoved_kept_apart, bool top_kept_clear)
      : unmoved_kept_apart_(unmoved_kept_apart), top_kept_clear_(top_kept_clear) {}

  void AfterFrame(std::uint64_t step) {
    const WordBoxMgrClass* manager = GetWordBoxMgr();
    if (manager == nullptr) return;
    const int stage = GetStageNumber();
    if (stage == kFreePlacementStage) return;
    // The second boss's approach lets boxes wait below the screen.
    const bool kept_on_screen = KeepOnScreenSwitch != 1;
    const WordBoxRect bounds =
        stage == kPanelStage ? kPanelBounds : WordBoxRect{0, 0, kScreenWidth, kScreenHeight - kFreeBottom};
    const std::vector<ShownBox> boxes = DrawnBoxes(*manager);
    const std::vector<PopupArea> popups = WordPopups();
    checked_ += boxes.size();
    const SidePanel& meter = kTopPanels[2];
    for (const PopupArea& popup : popups) {
      if (!OnScreen(popup.rect, WordBoxRect{0, 0, kScreenWidth, kScreenHeight}))
        Note(step, stage, std::string("a ") + popup.what + " pop-up cut by the screen's edge at " + Describe(popup.rect));
      if (BossLifeMeterShows() && Overlap(popup.rect.x0, popup.rect.x1, meter.rect.x0, meter.rect.x1) > 0 &&
          Overlap(popup.rect.y0, popup.rect.y1, meter.rect.y0, meter.rect.y1) > 0)
        Note(step, stage, std::string("a ") + popup.what + " pop-up over the " + meter.name + " at " + Describe(popup.rect));
    }
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      const ShownBox& a = boxes[i];
      if (a.placed && kept_on_screen && !OnScreen(a.rect, bounds))
        Note(step, stage, "off the screen: " + Describe(a));
      const bool placed_on_screen = a.placed && kept_on_screen && stage != kPanelStage;
      const bool hand_placed = a.hand_placed && stage != kMarathonStage;
      if (hand_placed && !a.in_queue && !OnScreen(a.rect, bounds))
        Note(step, stage, "in the bottom rows or off the screen: " + Describe(a));
      if (placed_on_screen && IsHudDisplayOn()) {
        for (int side = 0; side < 2; ++side) {
          const SidePanel& counter = kComboCounters[side];
          if ((GetHudPartMask(side) & kHudPartCombo) != 0 && Covers(counter.rect, a.rect))
            Note(step, stage, "over the " + std::string(counter.name) + ": " + Describe(a));
        }
      }
      if (hand_placed || placed_on_screen) {
        for (const SidePanel& panel : kSidePanels) {
          if (Covers(panel.rect, a.rect))
            Note(step, stage, "over the " + std::string(panel.name) + ": " + Describe(a));
        }
      }
      if (top_kept_clear_) {
        for (const SidePanel& panel : kTopPanels) {
          if (Covers(panel.rect, a.rect))
            Note(step, stage, "over the " + std::string(panel.name) + ": " + Describe(a));
        }
      }
      for (const PopupArea& popup : popups) {
        // Over the second boss's queue not even a fading pop-up may stand.
        if ((popup.opaque || a.in_queue) && Covers(popup.rect, a.rect))
          Note(step, stage,
               std::string("under a ") + popup.what + " pop-up at " + Describe(popup.rect) + ": " +
                   Describe(a));
      }
      for (std::size_t j = i + 1; j < boxes.size(); ++j) {
        const ShownBox& b = boxes[j];
        if (!a.placed && !b.placed && !unmoved_kept_apart_) continue;
        // An unmoved box off the screen is not one the others keep clear of.
        if ((!a.placed && !OnScreen(a.rect, bounds)) || (!b.placed && !OnScreen(b.rect, bounds))) continue;
        const int across = Overlap(a.rect.x0, a.rect.x1, b.rect.x0, b.rect.x1);
        const int down = Overlap(a.rect.y0, a.rect.y1, b.rect.y0, b.rect.y1);
        if (across > kAllowedOverlap && down > kAllowedOverlap) {
          Note(step, stage, "over each other: " + Describe(a) + " and " + Describe(b));
        }
      }
    }
  }

  std::size_t checked() const { return checked_; }
  std::size_t violations() const { return count_; }
  const std::string& report() const { return report_; }

 private:
  void Note(std::uint64_t step, int stage, const std::string& what) {
    if (count_++ < kShownViolations) {
      report_ += "stage " + std::to_string(stage) + " frame " + std::to_string(step) + ": " + what + "\n";
    }
  }

  bool unmoved_kept_apart_ = false;
  bool top_kept_clear_ = false;
  std::size_t checked_ = 0;
  std::size_t count_ = 0;
  std::string report_;
};

struct PlayedRun {
  const char* name;
  std::vector<std::string> arguments;
  // The run's unmoved boxes stand apart by where their owners stand.
  bool unmoved_kept_apart = false;
  // The run's boxes leave the scores and the boss's meter at the top in sight.
  bool top_kept_clear = false;
};

class WordBoxSpacingTest : public ::testing::TestWithParam<PlayedRun> {};

TEST_P(WordBoxSpacingTest, PlacedBoxesStayApartAndOnTheScreen) {
  testing::WholeProgramRun program;
  SpacingWatch watch(GetParam().unmoved_kept_apart, GetParam().top_kept_clear);
  ASSERT_EQ(program.Run(GetParam().arguments, [&watch](std::uint64_t step) { watch.AfterFrame(step); }), 0)
      << program.log();
  EXPECT_GT(watch.checked(), 0u) << "no box was shown";
  EXPECT_EQ(watch.violations(), 0u) << watch.report();
}

std::vector<std::string> Boss(const char* stage, const char* frames, const char* replay) {
  return {"--stage", stage, "--frames", frames, "--replay", testing::TestFixture(replay)};
}

INSTANTIATE_TEST_SUITE_P(
    Stages, WordBoxSpacingTest,
    ::testing::Values(PlayedRun{"stage1", {"--stage", "1", "--frames", "2400"}},
                      PlayedRun{"stage1_route",
                                {"--stage", "1", "--frames", "1000", "--replay",
                                 testing::TestFixture("stage/fixtures/route_left.replay")}},
                      PlayedRun{"stage8", {"--stage", "8", "--frames", "2400"}},
                      PlayedRun{"stage14", {"--stage", "14", "--frames", "2400"}},
                      PlayedRun{"stage34", {"--stage", "34", "--frames", "2400"}},
                      PlayedRun{"stage80", {"--stage", "80", "--frames", "2400"}},
                      PlayedRun{"stage85", {"--stage", "85", "--frames", "2400"}, true},
                      // Untyped, a mission's word-box enemies stay while the next ones come.
                      PlayedRun{"mission36", {"--stage", "36", "--frames", "3400"}, true},
                      // Typed: a finished word's grade and speed stand among the boxes left.
                      PlayedRun{"mission36_typed",
                                {"--stage", "36", "--frames", "1400", "--replay",
                                 testing::TestFixture("game/fixtures/mission_stage.replay")},
                                true},
                      PlayedRun{"flocks83_typed",
                                {"--stage", "83", "--frames", "1400", "--replay",
                                 testing::TestFixture("stage/fixtures/type_flocks.replay")}},
                      PlayedRun{"boss1", Boss("10", "3300", "boss/fixtures/boss1_battle.replay")},
                      PlayedRun{"boss2", Boss("12", "4100", "boss/fixtures/boss2_battle.replay")},
                      PlayedRun{"boss3", Boss("14", "3700", "boss/fixtures/boss3_battle.replay")},
                      PlayedRun{"boss4", Boss("42", "5100", "boss/fixtures/boss4_battle.replay")},
                      // The fifth boss flies high over the arena; its boxes stay below the meter.
                      PlayedRun{"boss5", Boss("18", "6000", "boss/fixtures/boss5_battle.replay"), false, true}),
    [](const ::testing::TestParamInfo<PlayedRun>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kwal

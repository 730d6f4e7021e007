// The route and floor selections in a stage: the script spawns them, the
// first word completed decides, and the stage flow follows the route choice.
#include <gtest/gtest.h>

#include <vector>

#include "app/scenes/game_globals.h"
#include "app/scenes/scene_machine.h"
#include "engine/task_system.h"
#include "enemy/enemy_entries.h"
#include "gamestate/hook_slots.h"
#include "gamestate/stage_number.h"
#include "stage/enemy_counts.h"
#include "stage/event/spawn_table.h"
#include "stage/event/event_script_state.h"
#include "stage/play/stage_play_fixture.h"
#include "stage/route/floor_select_task.h"
#include "stage/route/root_select_task.h"
#include "stage/route/selection_words.h"
#include "stage/side_record.h"
#include "stage/stage_play_globals.h"
#include "game/wiring/stage_play_wiring.h"
#include "typing/single_word_box.h"
#include "typing/word_box_commands.h"

namespace kwal {
namespace {

// Stage 1: event scene 1 spawns a selection (sub-code 40 or 50) and waits
// for its words; its stage-flow row chooses event scene 2 for route 0 and
// 5 for route 1.
constexpr const char* kScripts = R"(
script 1 0 0
  EVENT_InitScene
  EVENT_CHGSM 1
  EVENT_NEXTEV

script 1 1 1
  EVENT_InitScene
  EVENT_ENTB @selection
  EVENT_WAIT_ENNUM 0
  EVENT_WAIT_FRM 10
  EVENT_NEXTEV

script 1 2 1
  EVENT_InitScene
  EVENT_WAIT

script 1 5 1
  EVENT_InitScene
  EVENT_WAIT

data selection
  u8 14 0
  u16 0 0 0
  f32 0 0 0
  i32 40
)";

class RouteSelectionTest : public testing::StagePlayTest {
 protected:
  void SetUp() override {
    StagePlayTest::SetUp();
    previous_spawner_ = GetSpawner(kSpawnKindStageScene);
    InstallStagePlay();
    InstallEnemyEntryOpcodes();  // EVENT_ENTB spawns
  }
  void TearDown() override {
    SetWordCompleteHook(nullptr);
    GameFlags = 0;
    StagePlayTest::TearDown();
    SetSpawner(kSpawnKindStageScene, previous_spawner_);
  }

  // Enters stage 1 with `scripts` and runs until its selection words stand.
  void StartSelection(const std::string& scripts) {
    UseScripts(scripts);
    SetSidePlayState(0, 0);
    EnterStage(1);
    for (int frame = 0; frame < 60 && Words().size() < 2; ++frame) Frame();
    ASSERT_EQ(Words().size(), 2u);
  }

  Spawner previous_spawner_ = nullptr;

  static std::vector<RootSelectWordboxTask*> Words() {
    std::vector<RootSelectWordboxTask*> words;
    SYSTEM_TASK* list = GetSceneRootList();
    if (list == nullptr) return words;
    for (SYSTEM_TASK* node = list->next; node != list; node = node->next) {
      if (auto* word = dynamic_cast<RootSelectWordboxTask*>(ClassTaskOf(node))) words.push_back(word);
    }
    return words;
  }
  static RootSelectWordboxTask* Word(bool right) {
    for (RootSelectWordboxTask* word : Words()) {
      if ((word->screen_x >= 320.0f) == right) return word;
    }
    return nullptr;
  }
  // What the typing statistics do when a word is completed on the word's
  // box. (The typing itself is the replays' part: this fixture has no word
  // lists, so the words get no boxes here.)
  static void Complete(RootSelectWordboxTask* word) {
    ASSERT_NE(word, nullptr);
    SingleWordBoxClass box;
    box.owner = word;
    static const KeyStatsTable keys{};
    RunWordCompleteHook(0, &box, 0, 0, 0, keys);
  }
};

TEST_F(RouteSelectionTest, TheScriptsSpawnStopsPlayAndPutsAWordOnEachSide) {
  StartSelection(kScripts);
  const RootSelectWordboxTask* left = Word(false);
  const RootSelectWordboxTask* right = Word(true);
  ASSERT_NE(left, nullptr);
  ASSERT_NE(right, nullptr);
  EXPECT_EQ(left->position_index, 1);
  EXPECT_EQ(left->screen_x, 126.0f);
  EXPECT_EQ(left->screen_y, 350.0f);
  EXPECT_EQ(right->position_index, 4);
  EXPECT_EQ(right->screen_x, 513.0f);
  EXPECT_EQ(GetLiveTargetCount(), 2) << "the script waits on the two words";
  EXPECT_EQ(GameFlags & 0x210u, 0x210u);
  EXPECT_EQ(GetPlayClock().play_active, 0);
  EXPECT_EQ(GetSelectionGlobals().chosen_count, 0);
  EXPECT_EQ(GetSelectionGlobals().choice_side, kChoiceNone);
  EXPECT_EQ(LogCount("CreateStageSceneTask is a stand-in"), 0);
  // Without a word the selection waits.
  Frames(400);
  EXPECT_EQ(Words().size(), 2u);
  EXPECT_EQ(LogCount("event script: stage 1, event scene 2"), 0);
  EXPECT_EQ(LogCount("event script: stage 1, event scene 5"), 0);
}

struct RouteCase {
  bool right;
  std::int16_t route_choice;
  std::int16_t last_route;
  std::uint8_t route_byte;
  const char* next_scene;
};

TEST_F(RouteSelectionTest, TheRightWordGivesRouteZeroAndTheLeftRouteOneAndTheFlowFollows) {
  const RouteCase cases[] = {
      {true, 0, 1, 1, "event script: stage 1, event scene 2, variant 1"},
      {false, 1, 0, 0, "event script: stage 1, event scene 5, variant 1"},
  };
  for (const RouteCase& c : cases) {
    SCOPED_TRACE(c.right ? "right" : "left");
    StartSelection(kScripts);
    Complete(Word(c.right));
    EXPECT_EQ(GetSelectionGlobals().chosen_count, 1);
    EXPECT_EQ(GetSelectionGlobals().countdown, 300);
    // Both words stay for the countdown.
    Frames(291);
    EXPECT_EQ(Words().size(), 2u);
    EXPECT_EQ(GetStagePosition().last_route, c.last_route);
    // The countdown runs once the opening is over; the script goes on a few
    // frames after the choice.
    for (int frame = 0; frame < 80 && LogCount(c.next_scene) == 0; ++frame) Frame();
    EXPECT_EQ(LogCount(c.next_scene), 1);
    EXPECT_TRUE(Words().empty());
    EXPECT_EQ(GetStagePosition().route_choice, c.route_choice);
    EXPECT_EQ(GetStagePlayGlobals().route_bytes[1], c.route_byte);
    EXPECT_EQ(GetSelectionGlobals().route_taken, 1);
    EXPECT_EQ(GameFlags & 0x210u, 0u);
    EXPECT_EQ(GetPlayClock().play_active, 1);
    TearDown();
    SetUp();
  }
}

TEST_F(RouteSelectionTest, TheFloorSelectionReturnsByChapterAndHoldsTheFloorView) {
  std::string floor(kScripts);
  floor.replace(floor.rfind("i32 40"), 6, "i32 50");
  struct FloorCase {
    int chapter;
    bool right;
    std::int16_t return_scene;
  };
  for (const FloorCase& c : {FloorCase{4, false, 13}, FloorCase{4, true, 0}, FloorCase{2, false, 8},
                             FloorCase{3, true, 0}, FloorCase{5, false, 0}}) {
    SCOPED_TRACE(c.chapter);
    GetStagePosition().chapter_counter = static_cast<std::int16_t>(c.chapter);
    StartSelection(floor);
    EXPECT_EQ(Word(false)->position_index, 2);
    EXPECT_EQ(Word(true)->position_index, 5);
    EXPECT_EQ(GetStagePosition().return_event_scene, -1);
    EXPECT_EQ(GetStagePosition().chapter_counter, c.chapter);
    Complete(Word(c.right));
    Frames(3);
    EXPECT_EQ(GetStagePosition().route_choice, c.right ? 1 : 0);
    EXPECT_EQ(GetStagePosition().return_event_scene, c.return_scene);
    EXPECT_EQ(GetSelectionGlobals().floor_chosen, 1);
    EXPECT_EQ(GetStagePlayGlobals().screen_state, kScreenBarsClosing);
    EXPECT_TRUE(Words().empty());
    TearDown();
    SetUp();
  }
  const int rows[][3] = {{2, 6, 5}, {2, 16, 5}, {2, 1, 1}, {3, 14, 6}, {3, 2, 2},
                         {4, 11, 7}, {4, 1, 3}, {1, 3, 4}, {1, 1, 0}, {9, 3, 4}};
  for (const auto& row : rows) EXPECT_EQ(FloorCameraViewRow(row[0], row[1]), row[2]) << row[0] << " " << row[1];
}

}  // namespace
}  // namespace kwal

// The route and floor selections in a stage: the script spawns them, the
// first word completed decides, and the stage flow follows the route choice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/scenes/game_globals.h"
#include "app/scenes/scene_machine.h"
#include "enemy/enemy_entries.h"
#include "engine/task_system.h"
#include "gamestate/game_vars.h"
#include "gamestate/hook_slots.h"
#include "gamestate/stage_number.h"
#include "stage/enemy_counts.h"
#include "stage/event/event_script_state.h"
#include "stage/event/spawn_table.h"
#include "stage/play/stage_play_fixture.h"
#include "stage/route/floor_select_task.h"
#include "stage/route/root_select_task.h"
#include "stage/route/selection_words.h"
#include "stage/route/story_map_screen.h"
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
  EXPECT_EQ(left->screen_y, 330.0f);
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

// A floor selection at event scene `scene` of `stage` (sub-code 50).
std::string FloorScripts(int stage, int scene) {
  const std::string s = std::to_string(stage);
  return "script " + s + " 0 0\n  EVENT_InitScene\n  EVENT_CHGSM 1\n  EVENT_NEXTEV\n\n" + "script " + s +
         " " + std::to_string(scene) +
         " 1\n  EVENT_InitScene\n  EVENT_ENTB @selection\n  EVENT_WAIT_ENNUM 0\n  EVENT_WAIT\n\n"
         "data selection\n  u8 14 0\n  u16 0 0 0\n  f32 0 0 0\n  i32 50\n";
}

// A story map that a test drives: it has its result when told.
class FakeStoryMap final : public StoryMapScreen {
 public:
  void SetRouteChoice(int side) override { route_choice = side; }
  bool HasRouteResult() const override { return has_result; }
  void Finish() override { ++finished; }

  int route_choice = -1;
  bool has_result = false;
  int finished = 0;
};

FakeStoryMap g_story_map;
bool g_opened_story_variant = false;
int g_opened_chapter = -1;

StoryMapScreen* OpenFakeStoryMap(bool story_variant, int chapter_value) {
  g_opened_story_variant = story_variant;
  g_opened_chapter = chapter_value;
  return &g_story_map;
}

class FloorSelectionTest : public RouteSelectionTest {
 protected:
  // Without a story map the selection answers at once; a game started by an
  // earlier test leaves its own map's opener.
  void SetUp() override {
    RouteSelectionTest::SetUp();
    SetStoryMapScreenOpener(nullptr);
  }
  void TearDown() override {
    SetStoryMapScreenOpener(nullptr);
    RouteSelectionTest::TearDown();
  }

  // Enters `stage` at the selection's event scene and runs until its words
  // stand.
  void StartFloorSelection(int stage, int scene, int chapter) {
    UseScripts(FloorScripts(stage, scene));
    SetSidePlayState(0, 0);
    GetStagePosition().event_scene = static_cast<std::int16_t>(scene == 16 ? 16 : 0);
    GetStagePosition().chapter_counter = static_cast<std::int16_t>(chapter);
    EnterStage(stage);
    for (int frame = 0; frame < 60 && Words().size() < 2; ++frame) Frame();
    ASSERT_EQ(Words().size(), 2u);
  }
};

TEST_F(FloorSelectionTest, TheChapterMovesOnAndTheRouteGivesTheEventSceneToReturnTo) {
  struct FloorCase {
    int stage;
    int scene;
    int chapter_before;
    bool right;
    std::int16_t chapter;
    std::int16_t return_scene;
  };
  // The chapter value becomes the stage number + 1, except at stage 2's
  // event scene 16, where chapters 2 to 4 begin.
  const FloorCase cases[] = {
      {3, 1, 3, false, 4, 13}, {3, 1, 3, true, 4, 0},    {1, 1, 1, false, 2, 8},  {2, 1, 2, true, 3, 0},
      {4, 1, 4, false, 5, 0},  {2, 16, 4, false, 4, 13}, {2, 16, 3, false, 3, 8},
  };
  for (const FloorCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.stage) + " " + std::to_string(c.scene) + (c.right ? " right" : " left"));
    StartFloorSelection(c.stage, c.scene, c.chapter_before);
    EXPECT_EQ(Word(false)->position_index, 2);
    EXPECT_EQ(Word(true)->position_index, 5);
    EXPECT_EQ(GetStagePosition().return_event_scene, -1);
    EXPECT_EQ(GetStagePosition().chapter_counter, c.chapter);
    Complete(Word(c.right));
    Frames(3);
    EXPECT_EQ(GetStagePosition().route_choice, c.right ? 1 : 0);
    EXPECT_EQ(GetStagePosition().last_route, c.right ? 1 : 0);
    EXPECT_EQ(GetStagePosition().return_event_scene, c.return_scene);
    EXPECT_EQ(GetSelectionGlobals().floor_chosen, 1);
    EXPECT_EQ(GetStagePlayGlobals().screen_state, kScreenBarsClosing);
    EXPECT_TRUE(Words().empty());
    TearDown();
    SetUp();
  }
  const int rows[][3] = {{2, 6, 5},  {2, 16, 5}, {2, 1, 1}, {3, 14, 6}, {3, 2, 2},
                         {4, 11, 7}, {4, 1, 3},  {1, 3, 4}, {1, 1, 0},  {9, 3, 4}};
  for (const auto& row : rows)
    EXPECT_EQ(FloorCameraViewRow(row[0], row[1]), row[2]) << row[0] << " " << row[1];
}

TEST_F(FloorSelectionTest, TheStoryMapShowsTheTypedRouteAndTheSelectionWaitsForIt) {
  g_story_map = FakeStoryMap{};
  SetStoryMapScreenOpener(&OpenFakeStoryMap);
  for (const std::int32_t story_var : {kGameVarAbsent, 1}) {
    SCOPED_TRACE(story_var);
    g_story_map = FakeStoryMap{};
    SetGameVar(5, story_var);
    StartFloorSelection(1, 1, 1);
    // A story started from the story selection shows its map; any other the
    // quick game's.
    EXPECT_EQ(g_opened_story_variant, story_var != kGameVarAbsent);
    EXPECT_EQ(g_opened_chapter, 2);
    EXPECT_TRUE(IsFloorMapShown());
    Frames(5);
    EXPECT_EQ(g_story_map.route_choice, -1) << "no route before a word";
    Complete(Word(true));
    Frames(30);
    EXPECT_EQ(g_story_map.route_choice, 1);
    EXPECT_EQ(GetStagePosition().last_route, 1);
    EXPECT_EQ(GetSelectionGlobals().floor_chosen, 0) << "the map still shows the route";
    EXPECT_EQ(g_story_map.finished, 0);
    EXPECT_TRUE(IsFloorMapShown());
    g_story_map.has_result = true;
    Frames(2);
    EXPECT_EQ(GetSelectionGlobals().floor_chosen, 1);
    EXPECT_FALSE(IsFloorMapShown());
    EXPECT_EQ(GetStagePosition().route_choice, 1);
    EXPECT_EQ(g_story_map.finished, 1);
    Frames(5);
    EXPECT_EQ(g_story_map.finished, 1) << "the selection forgets the map";
    TearDown();
    SetUp();
    SetStoryMapScreenOpener(&OpenFakeStoryMap);
  }
  ClearGameVars();
}

}  // namespace
}  // namespace kwal

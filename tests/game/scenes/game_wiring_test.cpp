// The services that the game's start-up wires together, tried on a started
// game: each test fails when a stand-in or a neutral default takes the place
// of the real code again.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/loading/archive_files.h"
#include "app/scenes/game_globals.h"
#include "app/scenes/scene_machine.h"
#include "app/scenes/scene_returns.h"
#include "app/sound/sound_effects.h"
#include "app/sound/sound_manager.h"
#include "boss/boss5/boss5_komono.h"
#include "boss/boss2/boss2_task.h"
#include "boss/boss5/boss5_task.h"
#include "engine/load_queue.h"
#include "engine/call_trace.h"
#include "engine/task_heap.h"
#include "engine/task_runner.h"
#include "engine/task_state.h"
#include "engine/task_system.h"
#include "frontend/front_end_archives.h"
#include "frontend/title_scene.h"
#include "game/scenes/game_frame_fixture.h"
#include "game/wiring/front_end_wiring.h"
#include "gamestate/dynamic_difficulty.h"
#include "gamestate/game_record.h"
#include "gamestate/genre_run.h"
#include "gamestate/record_services_host.h"
#include "gamestate/stage_number.h"
#include "gamestate/typing_stats.h"
#include "modes/net/net_jobs.h"
#include "modes/stage_scene_spawner.h"
#include "modes/story/story_ctrl_task.h"
#include "modes/tutorial/keyboard_task.h"
#include "modes/tutorial/tutorial_globals.h"
#include "modes/tutorial/tutorial_mode.h"
#include "net/net_mode_task.h"
#include "platform/text_encoding.h"
#include "render2d/sprite_put.h"
#include "render2d/subtitle_glyph_sets.h"
#include "render3d/camera_view.h"
#include "stage/background/bg_ctrl_task.h"
#include "stage/background/bg_state.h"
#include "stage/background/bg_tables.h"
#include "stage/camera/camera_task.h"
#include "enemy/rescue/rescue_task.h"
#include "gamestate/item_host.h"
#include "stage/display/bonus_disp.h"
#include "stage/display/game_spr_disp.h"
#include "stage/display/hud_requests.h"
#include "stage/event/event_interpreter.h"
#include "stage/event/spawn_table.h"
#include "app/objects/cloth.h"
#include "stage/npc/npc_attachments.h"
#include "stage/play/edition_mark.h"
#include "stage/play/game_screen_task.h"
#include "stage/play/stage_build.h"
#include "stage/play_state_values.h"
#include "stage/result_flags.h"
#include "stage/stage_play_globals.h"
#include "stage/side_record.h"
#include "stage/subtitles/subtitle_lines.h"
#include "typing/word_grading.h"
#include "typing/word_list_slots.h"
#include "typing/word_selection.h"
#include "typing/word_services.h"
#include "world/breakables/bonus_kibako.h"
#include "world/cloth/create_cloth.h"
#include "world/breakables/kd_container.h"
#include "world/breakables/komono_props.h"
#include "world/components/component_tree.h"
#include "world/doors/door.h"
#include "world/put_dispatch.h"
#include "world/rope/enemy_chain_task.h"

namespace kwal {
namespace {

// The key of the "back" sound, sound id 2.
constexpr std::int32_t kBackSoundKey = 0x40BA9;

class GameWiringTest : public testing::GameFrameTest {
 protected:
  void TearDown() override {
    ClearArchiveReadError();
    GameFrameTest::TearDown();
  }

  // Runs frames until the boot loader has brought up the sound and the
  // archives and handed over to the next scene.
  void BootToTheNextScene() {
    for (int frame = 0; frame < 2000 && GetCurrentScene() == kSceneBoot; ++frame) Frame();
    ASSERT_NE(GetCurrentScene(), kSceneBoot);
  }
};

TEST_F(GameWiringTest, TheReturnSoundOfTheSceneMachinePlaysThroughTheSoundEffects) {
  BootToTheNextScene();
  ASSERT_NE(GetSoundManager().ready, 0);
  ClearSeFrameList();
  ReturnToMainMenu();
  const SeSlotSet& slots = GetSeSlots(SeSet::kPlay);
  const auto slot = std::find_if(slots.begin(), slots.end(),
                                 [](const SeSlot& candidate) { return candidate.key == kBackSoundKey; });
  ASSERT_NE(slot, slots.end());
  EXPECT_NE(slot->buffer, nullptr);
}

TEST_F(GameWiringTest, TheEffectTablesFollowTheCurrentStage) {
  SetStageNumber(3);
  EXPECT_EQ(GetSoundStageNumber(), 3);
  SetStageNumber(0);
}

TEST_F(GameWiringTest, AnArchiveReadErrorDropsTheQueuedRequests) {
  static int handled = 0;
  handled = 0;
  ASSERT_TRUE(RegisterLoadHandler(JOB_CATEGORY_MOTBANK, kLoadKindLoad, [](const LoadJob&) {
    ++handled;
    return kLoadResultFinished;
  }));
  ASSERT_EQ(EnqueueLoadRequest(JOB_CATEGORY_MOTBANK, kLoadKindLoad, 1), kEnqueueQueued);
  ASSERT_EQ(EnqueueLoadRequest(JOB_CATEGORY_MOTBANK, kLoadKindLoad, 2), kEnqueueQueued);
  // A read that cannot even start polls as the kit's error state.
  GetArchiveReadStatus(nullptr);
  ASSERT_TRUE(IsArchiveReadErrorRaised());
  StepLoadQueue();
  EXPECT_EQ(GetLoadQueuePending(), 0);
  EXPECT_EQ(handled, 0);
  static_cast<void>(RegisterLoadHandler(JOB_CATEGORY_MOTBANK, kLoadKindLoad, nullptr));
}

// The typing core reads the game record's stage, word level, difficulty and
// flag word, not neutral answers: a stage's level picks the general list.
TEST_F(GameWiringTest, TheWordServicesAnswerFromTheGameRecord) {
  WordRecordServices& services = GetWordRecordServices();
  SetStageNumber(4);
  EXPECT_EQ(services.StageNumber(), 4);
  const int level = ComputeStageWordLevel();
  ASSERT_GE(level, 8);
  EXPECT_EQ(services.ComputeStageWordLevel(), level);
  ResetWordLevels();
  EXPECT_EQ(GetGeneralWordListIndex(), level - 1);

  SetDynamicDifficulty(0);
  services.AddDifficultyPoints(100);
  EXPECT_GT(GetDynamicDifficulty(), 0);
  GameFlags |= kGameFlag200;
  EXPECT_EQ(services.GameFlags() & kScoringSuspended, kScoringSuspended);
  GameFlags &= ~kGameFlag200;
  SetDynamicDifficulty(0);
  SetStageNumber(0);
}

// A genre run forces the genre filter for ten picked words, then the filter
// goes back to the saved genre.
TEST_F(GameWiringTest, AGenreRunLastsTenPicksAndPutsTheGenreFilterBack) {
  ResetWordGenres();
  StartGenreRun(3);
  EXPECT_EQ(GetWordSelection().State().genre, 3);
  WordJudges judges;
  for (int pick = 0; pick < kGenreRunWords; ++pick) {
    EXPECT_EQ(GetWordRecordServices().GenreRunLeft(), kGenreRunWords - pick);
    PickWord(judges, kFirstFixedWordSlot);
  }
  EXPECT_EQ(GenreRunLeft(), 0);
  EXPECT_EQ(GetWordSelection().State().genre, kAnyGenre);
  FreeWordJudges(judges);
}

// The record services see the play flag word and the in-game display's part
// masks: with side 0 playing, its perfect words fill the bonus gauge and
// queue the display's combo pop-up.
TEST_F(GameWiringTest, TheRecordServicesSeeTheFlagWordAndTheBonusGaugeFills) {
  RecordServicesHost& host = GetRecordServicesHost();
  GameFlags |= kGameFlag200;
  EXPECT_TRUE(host.PlayState().statistics_off);
  GameFlags &= ~kGameFlag200;
  EXPECT_FALSE(host.PlayState().statistics_off);

  // A display task decides the masks of the frame (its panels kept away by
  // the flag word, so that nothing is left queued to draw).
  auto* list = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
  ASSERT_NE(list, nullptr);
  TaskListHeadInit(list, nullptr);
  CreateGameSprDispClass(list);
  GetSideGlobals().play_style = kSide0Alone;
  GameFlags |= kGameFlag200;
  RunTaskList(list);
  GameFlags &= ~kGameFlag200;
  EXPECT_NE(host.HudPartMask(0) & 0x40, 0u);
  EXPECT_EQ(host.HudPartMask(1), 0u);
  JudgeStatsView word;
  word.key_log.entries[0] = {'K', 100, 0};
  word.key_log.entries[1] = {'A', 200, 0};
  word.key_log.appearance_time = 50;
  word.key_log.first_key_time = 100;
  word.key_log.last_key_time = 200;
  word.unit_count = word.current_unit = 2;
  word.word_weight = 100;
  int box = 0;
  PlayerTypingStats& side = GetPlayerTypingStats(0);
  side.perfect_streak = 0;
  side.gauge = 0.0f;
  OnWordCompleteStats(0, reinterpret_cast<SingleWordBoxClass*>(&box), word, 0, 0, 0, 0);
  EXPECT_FLOAT_EQ(side.gauge, 1.0174035f);
  ASSERT_EQ(HudRequestQueue().size(), 1u);
  EXPECT_EQ(HudRequestQueue()[0].type, kHudCombo);
  EXPECT_EQ(HudRequestQueue()[0].values, std::vector<std::int32_t>{1});
  KillTaskList(list);
  GetSideGlobals().play_style = kNobodyPlays;
  ClearSideTypingStats(0);
}

// The record services read stage play's alternative word-level flag: it
// moves stage 2's word level from its normal base (40) to its alternative
// one (30), one level lower (a level is ten base points); and the result
// shown by a result task, or the result-phase value 1, is the result phase.
TEST_F(GameWiringTest, TheRecordServicesSeeStagePlaysResultPhaseAndWordLevelValues) {
  RecordServicesHost& host = GetRecordServicesHost();
  PlayStateValues& values = GetPlayStateValues();
  const std::int16_t stage = GetStageNumber();
  SetStageNumber(2);
  SetDynamicDifficulty(0);
  const int normal = ComputeStageWordLevel();
  values.alternative_word_level = true;
  EXPECT_TRUE(host.PlayState().alternative_word_level);
  EXPECT_EQ(normal - ComputeStageWordLevel(), 1);
  values.alternative_word_level = false;

  EXPECT_FALSE(IsResultPhase());
  values.result_phase_value = 1;
  EXPECT_TRUE(IsResultPhase());
  values.result_phase_value = 0;
  GameFlags |= kStageFlowResultShown;
  EXPECT_TRUE(IsResultPhase());
  GameFlags &= ~kStageFlowResultShown;
  SetStageNumber(stage);
}

// The NPCs, the enemy factory, the stage scenes, the event skip, the fade,
// the stage select and the story controller each have their spawner in the
// started game: a kind left without one spawns nothing.
TEST_F(GameWiringTest, TheStageSpawnKindsHaveTheirSpawners) {
  for (int kind : {1, 7, 14, 15, 16, 17, 29}) EXPECT_NE(GetSpawner(kind), nullptr) << "spawn kind " << kind;
}

// Every step of the stage build has its creator in the started game: the
// libraries above the stage play install the enemy control, the effect
// control, the component tree and the keyboard guide.
TEST_F(GameWiringTest, EveryStageBuildStepHasItsCreator) {
  for (int step = 0; step < static_cast<int>(StageBuildStep::kCount); ++step) {
    EXPECT_NE(GetStageTaskCreator(static_cast<StageBuildStep>(step)), nullptr)
        << StageBuildStepName(static_cast<StageBuildStep>(step));
  }
}

// A word from no list with ヵ (no kana key types it) is still a target the
// romaji player completes by typing XKA.
TEST_F(GameWiringTest, ATargetWordWithSmallKaCompletesInRomaji) {
  GetUserData().input_method = 0;
  ApplyInputLayout();
  const std::string word = platform::Utf8ToCp932("ヵ");
  WordJudges judges;
  SetTargetWord(judges, word, word, 0, kAnyCategory, 0, 0);
  ASSERT_TRUE(judges.BothExist());
  std::string results;
  std::int32_t now = 1000;
  for (char c : std::string("XKA")) {
    std::uint8_t key = static_cast<std::uint8_t>(c);
    results += static_cast<char>('0' + static_cast<int>(FeedJudgeKey(*judges.player[0], key, now += 10)));
  }
  EXPECT_EQ(results, "223");  // correct, correct, word complete
  FreeWordJudges(judges);
}

// `EVENT_ENTC` lists reach the stage-layout dispatcher, not the stand-in
// that steps over the opcodes of subsystems not built yet.
TEST_F(GameWiringTest, PutListsReachTheStageLayoutDispatcher) {
  EXPECT_EQ(GetEventOpcodeHandler(7), &EventEnterPuts);
}

// The story's controller and the stage's end results come from the game
// modes' spawners, not the stand-ins that spawn nothing.
TEST_F(GameWiringTest, TheStorySpawnKindsReachTheGameModes) {
  EXPECT_EQ(GetSpawner(29), &CreateStoryCtrlTask);
  EXPECT_EQ(GetSpawner(23), &CreateTutorialModeTask) << "the tutorial mode, not a stand-in";
  EXPECT_EQ(GetSpawner(14), &CreateStageSceneTask);
}

// The fifth boss and its minions come from the boss fights' spawners, not
// the stand-ins that spawn nothing.
TEST_F(GameWiringTest, TheFifthBossSpawnKindsReachTheBossFights) {
  EXPECT_EQ(GetSpawner(6), &CreateBoss5Task);
  EXPECT_EQ(GetSpawner(25), &Boss5KomonoCreate);
  EXPECT_EQ(GetSpawner(27), &CreateBoss5KomonoTask2);
}

// The rescue comes from the enemies' spawner, and the full backpack's points
// show as a bonus notice, not through stand-ins that make nothing.
TEST_F(GameWiringTest, TheRescueSpawnKindAndTheBackpacksPointsReachTheirOwnCode) {
  EXPECT_EQ(GetSpawner(kSpawnKindRescue), &SpawnRescueTask);

  struct Caller : public SystemTask2 {
    Caller() { AddState(this, &Caller::Run, 0, "&Caller::Run", this); }
    void Run() {
      GetItemHost().PopBonusScore(1, 1000);
      KillSelf();
    }
  };
  ResetBonusDisplays();
  auto* list = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
  ASSERT_NE(list, nullptr);
  TaskListHeadInit(list, nullptr);
  ASSERT_NE(CreateTask<Caller>(list, list->prev, nullptr), nullptr);
  RunTaskList(list);
  const BonusDispRingEntry& entry = GetBonusDispSide(1).ring[0];
  ASSERT_NE(entry.task, nullptr);
  EXPECT_EQ(entry.kind, kBonusDispPoints);
  EXPECT_EQ(entry.task->value, 1000);
  KillTaskList(list);
  ResetBonusDisplays();
}

// The second boss comes from the boss fights' spawner, not the stand-in that
// spawns nothing.
TEST_F(GameWiringTest, TheSecondBossSpawnKindReachesTheBossFights) {
  EXPECT_EQ(GetSpawner(4), &CreateBoss2Task);
}

// The motion's bone anchors and the shadows' light follow the stage's camera,
// not the origin that the libraries below the stage play see without it.
TEST_F(GameWiringTest, TheMotionAndTheShadowsSeeTheStageCamera) {
  CreatePlainCameraTask(GetSceneRootList());
  SetCameraPos({3, 15, -100});
  const Vec3 position = GetCameraViewPosition();
  EXPECT_EQ(position.x, 3.0f);
  EXPECT_EQ(position.y, 15.0f);
  EXPECT_EQ(position.z, -100.0f);
  EXPECT_EQ(&GetCameraViewToWorldMatrix(), &GetCameraToWorldMatrix());
}

// The stage build makes the stage world's component tree, and stage play's
// rebuild and end kill it.
TEST_F(GameWiringTest, TheStagePlayMakesAndKillsTheStageWorldsComponentTree) {
  calls_.clear();
  RunStageTaskCreator(StageBuildStep::kComponentTree, GetSceneRootList());
  CComponentRoot* root = GetComponentRoot();
  ASSERT_NE(root, nullptr);
  EXPECT_TRUE(calls_.empty()) << calls_.front();
  KillStageComponentRoot();
  EXPECT_EQ(GetComponentRoot(), nullptr);
  RunTaskList(GetSceneRootList());
}

// Put kinds 27 to 31 place the breakable props and doors, and the NPCs of
// model set 33 hang the stage world's chains on themselves.
TEST_F(GameWiringTest, TheBreakablePropDoorAndChainKindsReachTheStageWorld) {
  EXPECT_EQ(GetPutKindRow(27).factory, &PutKomono);
  EXPECT_EQ(GetPutKindRow(28).factory, &PutKDContainer);
  EXPECT_EQ(GetPutKindRow(29).factory, &PutBonusKibako);
  EXPECT_EQ(GetPutKindRow(30).factory, &PutDoor);
  EXPECT_EQ(GetPutKindRow(31).factory, &PutDoorFlg);
  EXPECT_EQ(GetNpcAttachmentHooks().create_chains, &CreateEnemyChains);
}

// The NPCs and the enemies below the stage world wear its cloths.
TEST_F(GameWiringTest, TheClothsOfTheNpcsAndEnemiesAreTheStageWorlds) {
  EXPECT_EQ(InstalledClothMaker(), &CreateCloth);
}

// The title's flight passes over area 1 of the title's own background,
// the area its backdrop draws.
TEST_F(GameWiringTest, TheTitleFlightShowsAreaOneOfTheTitleBackground) {
  BootToTheNextScene();
  EnterSceneNow(kSceneTitle);
  ASSERT_EQ(GetBGState().tables, &TitleBGTables());
  EXPECT_EQ(GetBGState().area, 0);
  for (int frame = 0; frame < 2000 && TitleFrameCounter == 0; ++frame) Frame();
  ASSERT_GT(TitleFrameCounter, 0u);
  EXPECT_EQ(GetBGState().area, 1);
  EXPECT_EQ(BackgroundArea().area, 1);
  EXPECT_EQ(BackgroundArea().sub_area, 6);
  SetStageNumber(0);
}

// The title's background shows only once the title has aimed its camera
// along the flight: the frames before (the task's run as it is made, the
// frames the banks load in, the first run of the flight) draw none of it, so
// the title does not open on a corridor seen from the previous camera.
TEST_F(GameWiringTest, TheTitleDrawsNoBackgroundBeforeItsCameraIsAimed) {
  static std::vector<std::int16_t> areas_drawn;
  areas_drawn.clear();
  SetBGModelAccess({[](std::int32_t) { return true; }, DefaultBGModelAccess().sphere,
                    DefaultBGModelAccess().in_view,
                    [](std::int32_t) { areas_drawn.push_back(GetBGState().area); }});
  BootToTheNextScene();
  EnterSceneNow(kSceneTitle);
  for (int frame = 0; frame < 2000 && TitleFrameCounter < 3; ++frame) Frame();
  SetBGModelAccess(DefaultBGModelAccess());
  ASSERT_GE(TitleFrameCounter, 3u);
  ASSERT_FALSE(areas_drawn.empty());
  for (std::int16_t area : areas_drawn) EXPECT_EQ(area, 1);
  SetStageNumber(0);
}

// The subtitles' apostrophe and double quotation mark are the title's
// pictures, which the front end puts.
TEST_F(GameWiringTest, TheSubtitlesPutTheTitlesQuotationMarks) {
  LoadTitleExtrasArchive();
  static int blocks = 0;
  SetSpriteBlockSink([](const SpriteBlock&, bool) {
    ++blocks;
    return 1;
  });
  const auto blocks_of_a_line = [] {
    blocks = 0;
    CLineStringCenter line(
        380.0f, std::vector<std::uint16_t>{kSubtitleApostropheA, kSubtitleQuoteA, kSubtitleTextEnd}, 0, 10);
    line.Step();
    line.Draw();
    return blocks;
  };
  const int with_the_front_end = blocks_of_a_line();
  SetSubtitleQuoteGlyphPutters(nullptr, nullptr);
  const int without = blocks_of_a_line();
  InstallFrontEndServices();
  SetSpriteBlockSink(nullptr);
  EXPECT_EQ(with_the_front_end - without, 2);
}

// The screen layer's fade shows the front end's edition mark while a
// presentation raises it.
TEST_F(GameWiringTest, TheScreenLayersEditionMarkIsTheFrontEndsPicture) {
  LoadMenuExtrasArchive();
  static int blocks = 0;
  SetSpriteBlockSink([](const SpriteBlock&, bool) {
    ++blocks;
    return 1;
  });
  StagePlayGlobals& globals = GetStagePlayGlobals();
  globals.fade_kind = 1;
  globals.fade_alpha = 0.5f;
  const auto blocks_of_the_layer = [](std::int32_t edition_mark) {
    GetStagePlayGlobals().edition_mark = edition_mark;
    blocks = 0;
    DrawScreenLayer();
    return blocks;
  };
  const int fade_alone = blocks_of_the_layer(0);
  const int with_the_mark = blocks_of_the_layer(1);
  SetEditionMarkDrawer(nullptr);
  const int without_the_front_end = blocks_of_the_layer(1);
  InstallFrontEndServices();
  SetSpriteBlockSink(nullptr);
  globals.fade_kind = 0;
  globals.edition_mark = 0;
  EXPECT_EQ(with_the_mark - fade_alone, 1);
  EXPECT_EQ(without_the_front_end, fade_alone);
}

// The result screens and the main menu, below the network library, make and
// drive the network library's own job manager.
TEST_F(GameWiringTest, TheScreensBelowTheNetworkDriveItsJobManager) {
  auto* list = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
  TaskListHeadInit(list, [](SYSTEM_TASK*) { CreateNetJobManager(); });
  NetModeTask* task = GetNetModeTask();
  ASSERT_NE(task, nullptr);
  EXPECT_TRUE(HasNetJobManager());
  EXPECT_EQ(IsNetJobOffline(), IsNetworkOffline());
  StartNetJob(kNetJobDeviation, 7);
  EXPECT_EQ(task->kind, kNetJobDeviation);
  EXPECT_EQ(task->argument, 7);
  EXPECT_EQ(GetNetJobState(), kNetJobStartRequested);
  task->result_code = 5;
  EXPECT_EQ(GetNetJobResultCode(), 5);
  const std::int32_t shown = task->indicator_shown;
  SetNetJobPanel(1 - shown);
  EXPECT_EQ(task->indicator_shown, 1 - shown);
  EXPECT_EQ(&GetNetJobDeviations(), &GetNetReplyBuffer());
  KillTaskList(list);
  EXPECT_FALSE(HasNetJobManager());
}

}  // namespace
}  // namespace kwal

namespace kwal {
namespace {

// The stage build makes the real keyboard guide, and the typing statistics'
// flashes and resets reach it, not the stand-in step or the empty host.
TEST_F(GameWiringTest, TheStageBuildMakesTheKeyboardGuideAndTheTypingReachesIt) {
  std::vector<std::string> stand_ins;
  SetCallTraceObserver([&](std::string_view call) { stand_ins.emplace_back(call); });
  auto* list = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
  ASSERT_NE(list, nullptr);
  TaskListHeadInit(list, nullptr);
  RunStageTaskCreator(StageBuildStep::kKeyboardGuide, list);
  SetCallTraceObserver({});
  EXPECT_TRUE(stand_ins.empty()) << stand_ins.front();
  KeyboardTask* guide = GetTutorialGlobals().keyboard;
  ASSERT_NE(guide, nullptr);
  GetKeyFlashList().clear();
  RecordServicesHost& host = GetRecordServicesHost();
  host.FlashOnScreenKey('a');
  host.ShowGuideKey('s');
  ASSERT_EQ(GetKeyFlashList().size(), 2u);
  EXPECT_EQ(GetKeyFlashList()[0].red, 1);
  EXPECT_EQ(GetKeyFlashList()[1].red, 0);
  guide->key_states[0x1E] = kKeyMarked;
  host.ResetOnScreenKeyboard();
  EXPECT_EQ(guide->key_states[0x1E], 0);
  KillTaskList(list);
  EXPECT_EQ(GetTutorialGlobals().keyboard, nullptr);
  GetKeyFlashList().clear();
}

}  // namespace
}  // namespace kwal

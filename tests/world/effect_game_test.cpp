// The effect system on the game's own path: what the start-up installs
// (the stage build's master, the hooks of stage play and the enemies, the
// effect table's parts for the duplication orders), a typed hit in the
// first stage with its spark and muzzle flash, and a stage that plays on
// over a damaged "FCV.AFS".
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/loading/archive_files.h"
#include "app/models/effect_model_parts.h"
#include "app/models/model_data_fixture.h"
#include "engine/call_trace.h"
#include "engine/task_heap.h"
#include "engine/task_runner.h"
#include "engine/task_state.h"
#include "engine/task_system.h"
#include "game/shell/entry.h"
#include "platform/adx_kit_calls.h"
#include "platform/gfx/screenshot.h"
#include "platform/log.h"
#include "stage/collision/colli_ctrl_task.h"
#include "stage/effects/effect_hooks.h"
#include "stage/play/stage_build.h"
#include "support/golden_image.h"
#include "support/temp_folder.h"
#include "world/damaged_fcv_fixture.h"
#include "world/effects/bullet_mark_ctrl_task.h"
#include "world/effects/dyn_eff_task.h"
#include "world/effects/effect_master.h"
#include "world/effects/effect_task.h"
#include "world/effects/effect_wiring.h"
#include "world/effects/fcv_eff_task.h"
#include "world/effects/obj_fall_rot_task.h"

namespace kwal::testing {
namespace {

// A task that asks for effects as stage play and the enemies do, through
// the hooks, from its state.
class EffectAsker : public SystemTask2 {
 public:
  EffectAsker() { AddState(this, &EffectAsker::Ask, 0, "&EffectAsker::Ask", this); }
  void Ask() {
    if (asked_) return;
    asked_ = true;
    Effects().CreateHitSpark(1.0f, Vec3{0, 5, -30}, EffectAngles{}, Vec3{1, 1, 1});
    Effects().CreateEffectAt(5, Vec3{0, 5, -30}, 2.0f);
    Effects().CreateBloodFall(Vec3{0, 5, -30}, 1);
    static const std::int32_t active = 1;
    Effects().CreateFcvFlagEffect(&active, Vec3{0.22f, 0, -1.02f}, EffectAngles{}, 0.09f);
    Effects().CreateObjFallRot(2, kIdentityMatrix, -5.0f);
    Effects().CreateDynamicEffect(1, Vec3{0, 5, -30}, 0, 1.0f);
  }

 private:
  bool asked_ = false;
};

class InstalledEffectsTest : public ModelDataTest {
 protected:
  void SetUp() override {
    ModelDataTest::SetUp();
    InstallWorldEffects();
  }
  void TearDown() override {
    InstallEffectHooks({});
    SetEffectModelPartsReader(nullptr);
    SetStageTaskCreator(StageBuildStep::kEffectControl, nullptr);
    SetBulletMarkService({});
    ModelDataTest::TearDown();
  }
};

TEST_F(InstalledEffectsTest, TheStartUpGivesTheStageBuildItsMasterAndTheHooksTheirEffects) {
  std::vector<std::string> stand_ins;
  SetCallTraceObserver([&](std::string_view name) { stand_ins.emplace_back(name); });
  auto* list = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
  TaskListHeadInit(list, nullptr);
  // The effect control's step of the stage build, as the start-up left it.
  GetStageTaskCreator(StageBuildStep::kEffectControl)(list);
  ASSERT_NE(GetEffectPutCtrlMaster(), nullptr);
  CreateTask<EffectAsker>(list, list->prev, nullptr);
  RunTaskList(list);
  int sparks = 0, table_effects = 0, blood = 0, flagged = 0, debris = 0, animated = 0;
  for (SYSTEM_TASK* node = list->next; node != list; node = node->next) {
    SystemTask* task = ClassTaskOf(node);
    if (auto* flag = dynamic_cast<fcvEffTask_FlagChk*>(task)) {
      flagged += flag->effect == 0;
    } else if (auto* fcv = dynamic_cast<fcvEffTask*>(task)) {
      sparks += fcv->effect == 15 && fcv->ticket_channel == 2;
    }
    table_effects += dynamic_cast<effectTask*>(task) != nullptr;
    blood += dynamic_cast<bloodFallTask*>(task) != nullptr;
    debris += dynamic_cast<objFallRotTask*>(task) != nullptr;
    animated += dynamic_cast<DynEffTask*>(task) != nullptr;
  }
  EXPECT_EQ(debris, 1);
  EXPECT_EQ(animated, 1);
  // The hit judgement brings the bullet marks with it.
  CreateColliCtrlTask(list);
  EXPECT_NE(GetBulletMarkCtrlTask(), nullptr);
  EXPECT_EQ(sparks, 1);
  EXPECT_EQ(table_effects, 1);
  EXPECT_EQ(blood, 1);
  EXPECT_EQ(flagged, 1);
  KillTaskList(list);
  SetCallTraceObserver({});
  EXPECT_TRUE(stand_ins.empty()) << stand_ins.front();
}

TEST_F(InstalledEffectsTest, TheDuplicationOrdersReadTheEffectTable) {
  const std::vector<EffectModelPart> parts = GetEffectModelParts(42);
  ASSERT_EQ(parts.size(), 4u);
  EXPECT_EQ(parts[0].model, 214);
  EXPECT_EQ(parts[0].count, 1);
  EXPECT_NE(parts[0].flags & 0x40, 0) << "the scrolled card asks for a private copy";
  EXPECT_TRUE(GetEffectModelParts(89).empty());
}

// Runs the whole game headless and without waiting for its frames, drawing
// only the frames it saves as screenshots.
int RunGame(const std::filesystem::path& data, const std::filesystem::path& user,
            std::vector<std::string> extra) {
  std::vector<std::string> arguments = {"kwal",       "--headless", "--draw-screenshots-only",
                                        "--unpaced",  "--data-dir", data.string(),
                                        "--user-dir", user.string()};
  arguments.insert(arguments.end(), extra.begin(), extra.end());
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  const int status = KwalMain(static_cast<int>(argv.size()), argv.data());
  // The archive kit outlives a run; the next run starts it afresh.
  platform::ADXT_Finish();
  platform::ADXPC_SetDsound(nullptr);
  ResetArchiveGlobals();
  ClearArchiveReadError();
  return status;
}

std::string Replay(const char* name) { return std::string(KWAL_TEST_SOURCE_DIR) + "/stage/fixtures/" + name; }

class EffectGameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The kills are reported at debug level.
    platform::SetLogLevel(platform::LogLevel::kDebug);
    platform::SetLogSink([this](platform::LogLevel level, std::string_view message) {
      log_ += message;
      log_ += '\n';
      if (level >= platform::LogLevel::kWarning) warnings_ += std::string(message) + '\n';
    });
  }
  void TearDown() override {
    platform::SetLogSink({});
    platform::SetLogLevel(platform::LogLevel::kInfo);
  }
  TempFolder user_;
  std::string log_;
  std::string warnings_;
};

// The first stage's human-type enemy typed down: the shots' muzzle flashes
// on the bones they hit and the sparks flying off them.
TEST_F(EffectGameTest, ATypedHitInTheFirstStageShowsItsSparkAndMuzzleFlash) {
  const std::filesystem::path shot = user_.path() / "typed_hit.png";
  ASSERT_EQ(RunGame(KWAL_TEST_DATA_DIR, user_.path(),
                    {"--frames", "396", "--stage", "1", "--replay", Replay("type_first_stage.replay"),
                     "--screenshot", "395:" + shot.string()}),
            0);
  EXPECT_NE(log_.find("(kind 7) typed down by side 0"), std::string::npos);
  platform::RgbaImage image;
  ASSERT_TRUE(platform::ReadPng(shot.string(), &image));
  ExpectMatchesGolden(image, "world", "typed_hit_spark_and_muzzle", 8, 100);
}

TEST_F(EffectGameTest, ADamagedEffectArchiveIsReportedAndTheStagePlaysOn) {
  TempFolder data;
  MakeDataWithDamagedFcv(data.path());
  ASSERT_EQ(RunGame(data.path(), user_.path(),
                    {"--frames", "420", "--stage", "1", "--replay", Replay("type_first_stage.replay")}),
            0);
  int kills = 0;
  for (std::size_t at = log_.find("typed down by side 0"); at != std::string::npos;
       at = log_.find("typed down by side 0", at + 1)) {
    ++kills;
  }
  EXPECT_EQ(kills, 2) << "both enemies typed down";
  // Effects only decorate the play: each damaged bank file is named once in
  // a warning, and nothing stops the run.
  EXPECT_NE(warnings_.find("FCV.AFS\" is damaged: its file "), std::string::npos) << warnings_;
  EXPECT_EQ(warnings_.find("FCV data"), std::string::npos) << warnings_;
  EXPECT_EQ(log_.find("KZ_ERROR"), std::string::npos) << log_;
}

}  // namespace
}  // namespace kwal::testing

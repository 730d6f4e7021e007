// The clone data menu as the program runs it (headless and unpaced) on the
// demo user folder with replayed keys, its event server the loopback HTTPS
// server (host, port and CA file in kwal.ini) serving the demo clones: from
// the personal information hub a new download into an empty slot, a search
// without condition, the first hit's card, saved, then registered as the
// opponent; leaving the hub saves the profile with it. The own clone's
// menu shows its DNA item's model, and the DNA item window its items'.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "app/scenes/scene_machine.h"
#include "demo_user_clones.h"
#include "gamestate/clone_record_layout.h"
#include "gamestate/game_record.h"
#include "gamestate/game_vars.h"
#include "gamestate/local_time_record.h"
#include "gamestate/player_slot.h"
#include "gamestate/profile_blocks.h"
#include "gamestate/record_clock.h"
#include "net/clone_record_fields.h"
#include "net/loopback_event_server_fixture.h"
#include "support/game_record_scope.h"
#include "support/whole_program_run.h"

namespace kwal {
namespace {

constexpr int kChosenSlot = 5;

LocalTimeRecord FixedNow() {
  LocalTimeRecord time{};
  time.year = 2026;
  time.month = 12;
  time.day = 15;
  time.hour = 22;
  return time;
}

class CloneDataWalkTest : public ::testing::Test {
 protected:
  CloneDataWalkTest() : server_([this](const testing::LoopbackRequest& request) { return events_.Answer(request); }) {}
  void SetUp() override {
    ASSERT_TRUE(server_.started());
    ClearGameVars();
    SetLocalTimeSource(&FixedNow);
    SetSystemTimeSource(&FixedNow);
    const std::filesystem::path user = program_.user().path();
    testing::CopyDemoProfile(user);
    ASSERT_TRUE(program_.user().Write("kwal.ini", "[EVENTSERVER]\r\nhost=127.0.0.1\r\nport=" +
                                                      std::to_string(server_.port()) +
                                                      "\r\nca_file=" + server_.ca_file().string() + "\r\n"));
    // The server's store: the demo profile's three downloaded clones.
    auto demo = std::make_unique<PlayerData>();
    datagen::FillDemoClones(*demo);
    for (int k = 1; k <= 3; ++k) events_.AddClone("DEMO000" + std::to_string(k), demo->clones[k]);
    served_ = demo->clones[1];
  }
  void TearDown() override {
    SetSystemTimeSource(nullptr);
    SetLocalTimeSource(nullptr);
    SetSceneAfterBoot(-1);
  }

  test::LoopbackEventServer events_;
  testing::LoopbackHttpsServer server_;
  testing::WholeProgramRun program_;
  CloneRecord served_{};
};

TEST_F(CloneDataWalkTest, ANewDownloadIsSavedIntoItsSlotAndRegisteredAsTheOpponent) {
  const int status = program_.Run({"--scene", "22", "--frames", "2500", "--replay",
                                   KWAL_TEST_SOURCE_DIR "/game/fixtures/clone_data_walk.replay",
                                   "--screenshot", program_.Shot(1380, "clone_data_main_menu"), "--screenshot",
                                   program_.Shot(1800, "clone_search_results"), "--screenshot",
                                   program_.Shot(1880, "clone_card")});
  const std::string& log = program_.log();
  ASSERT_EQ(status, 0) << log;
  EXPECT_EQ(log.find("KZ_ERROR"), std::string::npos) << log;
  const char* const steps[] = {
      "scene 29 (",
      "personal info: the clone data menu opens",
      "clone data: the server is on",
      "clone search: 3 hits",
      "clone download: the record of frame 0 is taken",
      "clone menu: a downloaded clone into slot 5",
      "clone menu: slot 5 is the opponent",
      "personal info: the clone data menu closes",
      "scene 26 (",
  };
  std::size_t at = 0;
  for (const char* step : steps) {
    const std::size_t found = log.find(step, at);
    ASSERT_NE(found, std::string::npos) << "missing, or out of order: " << step << "\n" << log;
    at = found;
  }
  EXPECT_EQ(events_.FormsTo("/interface/cl-dl/").size(), 1u);

  testing::GameRecordScope saved;
  ASSERT_TRUE(loadUserData(program_.user().path(), {}));
  const CloneRecord& stored = GetPlayerData(0).clones[kChosenSlot];
  EXPECT_EQ(CloneCodeText(stored), "DEMO0001");
  EXPECT_EQ(std::memcmp(stored.bytes + clone_layout::kName, served_.bytes + clone_layout::kName,
                        clone_layout::kNameField),
            0);
  EXPECT_EQ(*GetSelectedCloneIndexPtr(0), kChosenSlot);

  program_.ExpectShot("clone_data_main_menu");
  program_.ExpectShot("clone_search_results");
  program_.ExpectShot("clone_card");
}

TEST_F(CloneDataWalkTest, TheOwnCloneShowsItsDnaModelAndTheDnaWindowListsItsItemsWithTheirModels) {
  const int status = program_.Run({"--scene", "22", "--frames", "1600", "--replay",
                                   KWAL_TEST_SOURCE_DIR "/game/fixtures/clone_dna_walk.replay", "--screenshot",
                                   program_.Shot(1370, "clone_own_menu"), "--screenshot",
                                   program_.Shot(1470, "clone_dna_window")});
  const std::string& log = program_.log();
  ASSERT_EQ(status, 0) << log;
  EXPECT_EQ(log.find("KZ_ERROR"), std::string::npos) << log;
  const char* const steps[] = {
      "personal info: the clone data menu opens",
      "clone menu: the own clone takes DNA 50",
  };
  ASSERT_TRUE(program_.LoggedInOrder(steps)) << log;
  // The main menu's own clone and the card turn the plain DNA's model; the
  // window shows it on its one row.
  program_.ExpectShot("clone_own_menu");
  program_.ExpectShot("clone_dna_window");
}

}  // namespace
}  // namespace kwal

// The network event as the program runs it (headless and unpaced, replayed
// keys) with the loopback HTTPS server as its event server: the profile
// mode select's sixth entry leads to the entrance, whose checks end with the
// event page on the panel; the event start plays stage 78, whose end comes
// back to the entrance and runs the checks again.
#include <gtest/gtest.h>

#include <string>

#include "app/sound/sound_fixture.h"
#include "app/scenes/scene_machine.h"
#include "gamestate/game_vars.h"
#include "loopback_server/loopback_https_server.h"
#include "net/loopback_event_server_fixture.h"
#include "support/whole_program_run.h"

namespace kwal {
namespace {

class NeteventWalkTest : public ::testing::Test {
 protected:
  void SetUp() override { ClearGameVars(); }
  void TearDown() override {
    ClearGameVars();
    SetSceneAfterBoot(-1);
    testing::EndArchiveSystem();
  }

  test::LoopbackEventServer events_;
  testing::LoopbackHttpsServer server_{
      [this](const testing::LoopbackRequest& request) { return events_.Answer(request); }};
  testing::WholeProgramRun program_;
};

TEST_F(NeteventWalkTest, TheEntranceShowsTheEventPageStartsStage78AndComesBack) {
  ASSERT_TRUE(server_.started());
  events_.set_event("EVT00001", 0, "NOPRIZE1");
  ASSERT_TRUE(program_.user().Write("kwal.ini", "[EVENTSERVER]\r\nhost=127.0.0.1\r\nport=" +
                                                   std::to_string(server_.port()) +
                                                   "\r\nca_file=" + server_.ca_file().string() + "\r\n"));
  const int status = program_.Run({"--scene", "26", "--frames", "2600", "--replay",
                                   KWAL_TEST_SOURCE_DIR "/game/fixtures/netevent_walk.replay", "--screenshot",
                                   program_.Shot(860, "netevent_entrance_page")});
  const std::string& log = program_.log();
  ASSERT_EQ(status, 0) << log;
  const char* const steps[] = {
      "scene 26 (",
      "player mode select: on to the network event",
      "scene 32 (",
      "network event: the entrance opens",
      "network event: event EVT00001, status 0",
      "page panel: shows",
      "network event: the event stage 78 starts",
      "network event mode: the event stage runs",
      "network event mode: the event ends; back to the entrance",
      "scene 32 (",
      "network event: event EVT00001, status 0",
  };
  std::size_t at = 0;
  for (const char* step : steps) {
    const std::size_t found = log.find(step, at);
    ASSERT_NE(found, std::string::npos) << "missing, or out of order: " << step << "\n" << log;
    at = found + 1;
  }
  EXPECT_EQ(log.find("a stand-in"), std::string::npos) << log;
  EXPECT_EQ(log.find("KZ_ERROR"), std::string::npos) << log;
  EXPECT_EQ(events_.PagesAsked().front(), "/event/eventtest.php?EventCode=EVT00001");
  program_.ExpectShot("netevent_entrance_page");
}

// Without an event server the entrance says that the network cannot be used:
// white words in the white-rimmed box, whose inside is dark, over the back
// button, whose glow stays outside it.
TEST_F(NeteventWalkTest, WithoutAServerTheEntranceSaysTheNetworkCannotBeUsed) {
  const int status = program_.Run(
      {"--scene", "32", "--frames", "400", "--screenshot", program_.Shot(399, "netevent_offline_message")});
  const std::string& log = program_.log();
  ASSERT_EQ(status, 0) << log;
  EXPECT_NE(log.find("network event: refused with message 3"), std::string::npos) << log;
  program_.ExpectShot("netevent_offline_message");
}

}  // namespace
}  // namespace kwal

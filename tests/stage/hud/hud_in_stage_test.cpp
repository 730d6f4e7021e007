// The player HUD on the game's own path: the stage build's player task draws
// side 0's frame and life icons, and a damage starts its effect.

#include <gtest/gtest.h>

#include <vector>

#include "stage/hud/side_hud.h"
#include "stage/play/stage_play_fixture.h"
#include "stage/player/player_services.h"
#include "stage/side_record.h"
#include "game/wiring/stage_play_wiring.h"

namespace kwal {
namespace {

using testing::StagePlayTest;

std::vector<int> g_sprites;

void RecordSprite(std::uint16_t, int sprite, float, float, float, float, float, float) { g_sprites.push_back(sprite); }

bool Drew(int first, int last) {
  for (int sprite : g_sprites) {
    if (sprite >= first && sprite <= last) return true;
  }
  return false;
}

TEST_F(StagePlayTest, ThePlayerTaskDrawsTheSidesLivesAndItsDamageEffect) {
  InstallStagePlay();
  SetSidePlayState(0, 0);  // side 0 starts, as a mode selection leaves it
  EnterStage(1);
  SetHudSpritePut(&RecordSprite);
  bool icons = false;
  for (int frame = 0; frame < 600 && !icons; ++frame) {
    g_sprites.clear();
    Frame();
    icons = Drew(140, 140) && Drew(263, 292);
  }
  EXPECT_TRUE(icons);

  GetSideRecord(0).invincible_frames = 0;
  ASSERT_EQ(DamagePlayer(0, 0, 8), 1);
  Frame();
  EXPECT_EQ(GetSideRecord(0).damage_effect.active, 1);
  EXPECT_EQ(GetSideRecord(0).damage_effect.kind, 8);
  SetHudSpritePut(nullptr);
  GetSideGlobals() = SideGlobals{};
}

}  // namespace
}  // namespace kwal

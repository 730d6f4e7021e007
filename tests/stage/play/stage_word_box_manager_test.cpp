// The stage build's word-box manager on a started game: its text textures
// exist before the stage's first box.
#include "stage/play/stage_word_box_manager.h"

#include <gtest/gtest.h>

#include "app/scenes/scene_machine.h"
#include "app/scenes/scene_types.h"
#include "game/scenes/game_frame_fixture.h"
#include "gamestate/stage_number.h"
#include "typing/colli_obj_task.h"
#include "typing/text_texture_pool.h"
#include "typing/word_box_commands.h"
#include "typing/word_box_mgr.h"
#include "typing/word_selection.h"

namespace kwal {
namespace {

class StageWordBoxManagerTest : public testing::GameFrameTest {};

// The stage build makes the pool's 30 textures and caches the key glyphs
// before play: the stage's first box takes one of them and makes none.
TEST_F(StageWordBoxManagerTest, TheStageBuildSetsUpTheTextTexturesBeforeTheFirstBox) {
  for (int frame = 0; frame < 2000 && GetCurrentScene() == kSceneBoot; ++frame) Frame();
  ASSERT_NE(GetCurrentScene(), kSceneBoot);
  SetStageNumber(1);
  EnterSceneNow(kSceneStagePlay);
  ASSERT_NE(GetWordBoxMgr(), nullptr);
  EXPECT_EQ(GetTextPoolSize(), static_cast<std::size_t>(kInitialTextTextures));
  ColliObjTask target(1.0f);
  SetTargetWord(target.judges, "\x82\xA9", "\x82\xA9", 0, 0, 0, 0);
  target.word_box_id = RegisterWordBox(&target, target.judges);
  ASSERT_NE(FindWordBox(target.word_box_id), nullptr);
  EXPECT_NE(FindWordBox(target.word_box_id)->text_texture, nullptr);
  EXPECT_EQ(GetTextPoolSize(), static_cast<std::size_t>(kInitialTextTextures));
  target.RemoveWordBox();
}

}  // namespace
}  // namespace kwal

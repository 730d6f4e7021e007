// The word boxes in the running game: a device reset takes their text
// textures and gives them fresh ones.
#include "game/wiring/word_box_device_wiring.h"

#include <gtest/gtest.h>

#include "app/display/d3d_device_setup.h"
#include "typing/colli_obj_task.h"
#include "game/scenes/game_frame_fixture.h"
#include "app/scenes/scene_machine.h"
#include "typing/text_texture_pool.h"
#include "typing/word_box_commands.h"
#include "typing/word_box_mgr.h"
#include "typing/word_selection.h"

namespace kwal {
namespace {

class WordBoxDeviceWiringTest : public testing::GameFrameTest {};

// Calls the two device hooks by hand, so the state between losing and restoring the textures can
// be checked.
TEST_F(WordBoxDeviceWiringTest, ADeviceResetGivesTheBoxesFreshTextTextures) {
  WireWordBoxDeviceHooks(*display_);
  SYSTEM_TASK* root = GetSceneRootList();
  ASSERT_NE(root, nullptr);
  ASSERT_NE(CreateTask<WordBoxMgrClass>(root, root->prev, nullptr), nullptr);
  SetUpTextTextures();
  ColliObjTask target(1.0f);
  SetTargetWord(target.judges, "\x82\xA9", "\x82\xA9", 0, 0, 0, 0);
  target.word_box_id = RegisterWordBox(&target, target.judges);
  SingleWordBoxClass* box = FindWordBox(target.word_box_id);
  // The same box pointer is used after both hooks: a reset replaces the texture, not the box.
  ASSERT_NE(box, nullptr);
  ASSERT_NE(box->text_texture, nullptr);

  display_->device_users().invalidate_word_boxes();
  EXPECT_EQ(box->text_texture, nullptr);
  // The pool has to be emptied as well as the box's own pointer.
  EXPECT_EQ(GetTextPoolSize(), 0u);
  display_->device_users().restore_word_boxes();
  EXPECT_NE(box->text_texture, nullptr);
  EXPECT_EQ(GetTextPoolSize(), 1u) << "the pool refills on demand";
  // The box was registered with a pointer to this local target, so it is removed while the target
  // still exists.
  target.RemoveWordBox();
}

}  // namespace
}  // namespace kwal

/*
 * Loads bodies through the load queue and checks the records that result. A request only queues
 * work, so a test calls Drain before it looks at the body; reading the common textures and
 * resetting the stage take effect without it. The tests also cover ownership of pool entries and
 * the game record's choice of body and texture language.
 */
#include "app/models/body_loader.h"

#include <gtest/gtest.h>

#include "app/models/body_table.h"
#include "app/models/model_banks.h"
#include "app/models/model_data_fixture.h"
#include "app/motion/motion_banks.h"
#include "engine/load_queue.h"
#include "engine/load_requests.h"
#include "gamestate/game_record.h"
#include "stage/stage_resources.h"

namespace kwal::testing {
namespace {

class BodyLoaderTest : public ModelDataTest {};

TEST_F(BodyLoaderTest, ABodyLoadsWithItsTexturesAndAPoolEntry) {
  RequestK3DBodyLoad(0);
  Drain();
  ASSERT_TRUE(IsBodyLoaded(0)) << (errors().empty() ? "" : errors().front());
  const BodyRecord& record = *GetBodyRecord(0);
  ASSERT_EQ(record.entries.size(), 1u);
  EXPECT_EQ(record.count, 1);
  const BodyEntry& entry = record.entries[0];
  ASSERT_NE(entry.trees[0], nullptr);
  ASSERT_NE(entry.trees[1], nullptr);
  // Each of the two instances roots its own tree, so the pair must not share one.
  EXPECT_NE(entry.trees[0], entry.trees[1]);
  ASSERT_NE(entry.actor, nullptr);
  ASSERT_NE(entry.instances[0], nullptr);
  EXPECT_EQ(entry.instances[0]->model_root, entry.trees[0]);
  EXPECT_EQ(entry.instances[1]->model_root, entry.trees[1]);
  EXPECT_GT(entry.instances[0]->element_count, 20) << "one element per bone with a node";
  ASSERT_EQ(record.textures.size(), 3u);
  for (KzTexture* texture : record.textures) EXPECT_NE(texture, nullptr);
  EXPECT_EQ(entry.trees[0]->models[0]->meshes[0].layers[0].texture, record.textures[0])
      << "the models name the textures the body loaded";
}

TEST_F(BodyLoaderTest, ThePoolGrowsOnAskingAndAnOwnedBodyIsNotReleased) {
  RequestK3DBodyLoad(0);
  Drain();
  ASSERT_TRUE(IsBodyLoaded(0));
  // The resize request carries no count: it compares the pool with the wanted number set
  // beforehand. With one entry wanted and present, a single queue step finishes it.
  RequestK3DBodyResize(0);
  EXPECT_EQ(StepLoadQueue(), kLoadResultFinished) << "the wanted count is already there";
  SetBodyWantedInstances(0, 3);
  RequestK3DBodyResize(0);
  Drain();
  EXPECT_EQ(GetBodyRecord(0)->entries.size(), 3u);
  EXPECT_EQ(GetBodyRecord(0)->count, 3);

  // The variable's address serves as the owner's identity; its value plays no part.
  int owner = 0;
  BodyEntry* entry = TakeBodyEntry(0, &owner);
  ASSERT_NE(entry, nullptr);
  // This release is used up without effect while the entry is owned, so a second one has to be
  // queued after ReleaseBodyUser clears the owner.
  EnqueueLoadRequest(JOB_CATEGORY_K3DOBODY, kLoadKindRelease, 0);
  Drain();
  EXPECT_TRUE(IsBodyLoaded(0)) << "an entry has an owner";
  ReleaseBodyUser(0, &owner);
  EXPECT_EQ(entry->owner, nullptr);
  EnqueueLoadRequest(JOB_CATEGORY_K3DOBODY, kLoadKindRelease, 0);
  Drain();
  EXPECT_FALSE(IsBodyLoaded(0));
}

TEST_F(BodyLoaderTest, APlayerBodyIsLoadedAsTheOneTheGameRecordNames) {
  // The row must be changed before the request is processed; body 49 then stays unloaded and 50
  // takes its place.
  GetUserData().model_substitution[0].replacement_bank = 50;
  RequestK3DBodyLoad(49);
  Drain();
  EXPECT_TRUE(IsBodyLoaded(50));
  EXPECT_FALSE(IsBodyLoaded(49));
  GetUserData().model_substitution[0].replacement_bank = 49;
}

TEST_F(BodyLoaderTest, TheCommonSetComesFromTheLanguagesVariantUnderTheDefaultNames) {
  GetUserData().texture_language = 3;
  ReloadCommonBodyTextures();
  EXPECT_EQ(GetLoadedCommonTextureSet(), 86);
  ASSERT_NE(GetCommonBodyTexture(0), nullptr);
  // The texture read from set 86 keeps the default set's name, so a lookup by name works in any
  // language.
  EXPECT_EQ(GetCommonBodyTexture(0)->name, CommonBodyTextureName(0));
  GetUserData().texture_language = 0;
}

TEST_F(BodyLoaderTest, TheStageResetReleasesBodiesAndMotionsButKeepsModelBanks) {
  RequestMdlBankLoad(1);
  RequestK3DBodyLoad(0);
  Drain();
  // Asking for a key loads the motion's bank 18 on the spot, without a queued request from the
  // test.
  ASSERT_NE(MotionKeyPtr(1132, 0), nullptr);
  ASSERT_TRUE(IsMotionBankLoaded(18));
  ASSERT_TRUE(IsBodyLoaded(0));
  ResetStageResources();  // as at every scene change
  EXPECT_FALSE(IsMotionBankLoaded(18));
  EXPECT_FALSE(IsBodyLoaded(0));
  EXPECT_NE(GetCommonBodyTexture(0), nullptr) << "the common textures are read again";
  EXPECT_TRUE(IsModelBankLoaded(1));
}

}  // namespace
}  // namespace kwal::testing

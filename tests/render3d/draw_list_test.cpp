// The draw list: sort order, the two passes, the capacity and what each
// queued drawing restores when it is drawn.
#include "render3d/draw_list.h"

#include <cstring>

#include "render3d/render_core_fixture.h"
#include "render3d/render_core_lights.h"
#include "render3d/render_core_switches.h"
#include "render3d/render_core_transforms.h"

namespace kwal::testing {
namespace {

using namespace platform;

// What the drawers and callbacks saw, in drawing order: one tag per drawing.
std::vector<int>& Drawn() {
  static std::vector<int> drawn;
  return drawn;
}

// Sprites and quads carry their tag in the colour.
int DrawSpriteTag(const SpriteBlock* block) {
  Drawn().push_back(static_cast<int>(block->colour));
  return 0;
}

int DrawQuadTag(const QuadBlock* block) {
  Drawn().push_back(static_cast<int>(block->colour));
  return 0;
}

void RecordTag(void* argument) { Drawn().push_back(static_cast<int>(reinterpret_cast<intptr_t>(argument))); }

void* Tag(int tag) { return reinterpret_cast<void*>(static_cast<intptr_t>(tag)); }

class DrawListTest : public RenderCoreTest {
 protected:
  void SetUp() override {
    RenderCoreTest::SetUp();
    Drawn().clear();
    SetQueuedBlockDrawers(DrawSpriteTag, DrawQuadTag);
  }

  static bool QueueSprite(float depth, int tag) {
    SpriteBlock block;
    block.depth = depth;
    block.colour = static_cast<uint32_t>(tag);
    return QueueSpriteBlock(block);
  }
};

TEST_F(DrawListTest, SortsFarToNearWithNegativeKeysLast) {
  const float keys[] = {1.0f, 5.0f, 3.0f, -2.0f};
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(KzQueueDrawCallback(RecordTag, Tag(i), keys[i]));
  KzFlushDrawListAll();
  EXPECT_EQ(Drawn(), (std::vector<int>{1, 2, 0, 3}));  // 5, 3, 1, -2
  EXPECT_EQ(KzDrawListCount(), 0);
}

TEST_F(DrawListTest, KeysOfEveryMagnitudeAndSign) {
  // Keys that differ only in their low bytes, and several negatives (drawn
  // after the non-negative ones, the most negative first).
  const float keys[] = {1000.5f, -0.5f, 0.0f, 1000.25f, 2.0e-3f, 65536.0f, -300.0f, 1000.5f, 7.0f};
  for (int i = 0; i < 9; ++i) ASSERT_TRUE(QueueSprite(keys[i], i));
  KzFlushDrawListAll();
  EXPECT_EQ(Drawn(), (std::vector<int>{5, 0, 7, 3, 8, 4, 2, 6, 1}));
}

TEST_F(DrawListTest, EqualKeysDrawInQueueOrder) {
  for (int i = 0; i < 6; ++i) ASSERT_TRUE(QueueSprite(i % 2 == 0 ? 4.0f : 9.0f, i));
  KzFlushDrawListAll();
  EXPECT_EQ(Drawn(), (std::vector<int>{1, 3, 5, 0, 2, 4}));
}

TEST_F(DrawListTest, EachPassDrawsOnlyItsOwnEntries) {
  ASSERT_TRUE(QueueSprite(5.0f, 10));
  KzSecondPass = 1;
  ASSERT_TRUE(QueueSprite(9.0f, 20));
  QuadBlock quad;
  quad.depth = 1.0f;
  quad.colour = 21;
  ASSERT_TRUE(QueueQuadBlock(quad));
  KzSecondPass = 0;
  ASSERT_TRUE(KzQueueDrawCallback(RecordTag, Tag(11), 2.0f));

  KzFlushDrawListFirstPass();
  EXPECT_EQ(Drawn(), (std::vector<int>{10, 11}));
  EXPECT_EQ(KzDrawListCount(), 4);  // the list stays for the second pass
  Drawn().clear();
  KzFlushDrawListSecondPass();
  EXPECT_EQ(Drawn(), (std::vector<int>{20, 21}));
  EXPECT_EQ(KzDrawListCount(), 0);
  EXPECT_EQ(KzMatrixListCount(), 0);
}

TEST_F(DrawListTest, FullListRefusesTheNextEntry) {
  WarningCount warnings;
  for (int i = 0; i < kDrawListEntries; ++i) ASSERT_TRUE(QueueSprite(static_cast<float>(i % 7), i));
  EXPECT_FALSE(QueueSprite(1.0f, -1));
  EXPECT_FALSE(QueueQuadBlock(QuadBlock{}));
  EXPECT_FALSE(KzQueueDrawCallback(RecordTag, Tag(-1), 1.0f));
  EXPECT_EQ(KzMatrixListCount(), 0);  // the refused callback took no matrix slot
  EXPECT_EQ(KzDrawListCount(), kDrawListEntries);
  EXPECT_EQ(warnings.count(), 1);
  KzFlushDrawListAll();
  EXPECT_EQ(Drawn().size(), static_cast<size_t>(kDrawListEntries));
  EXPECT_TRUE(QueueSprite(1.0f, 0));  // a new pass has room again
}

TEST_F(DrawListTest, CallbackWithoutAMatrixSlotIsNotQueued) {
  for (int32_t i = 0; i < kMatrixListSlots; ++i) KzCaptureWorldMatrix();
  EXPECT_FALSE(KzQueueDrawCallback(RecordTag, Tag(1), 1.0f));
  EXPECT_EQ(KzDrawListCount(), 0);
}

void ChangeEverything(void*) {
  Drawn().push_back(1);
  const Matrix4 other = {{{2, 0, 0, 0}, {0, 2, 0, 0}, {0, 0, 2, 0}, {0, 0, 0, 1}}};
  KzSetView(other);
  KzSetProjection(other);
  KzSetWorldMatrix(other);
  KzLightEnable(0, 0);
}

TEST_F(DrawListTest, CallbackLeavesTransformsAndLightsAsRecorded) {
  const Matrix4 view = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, -5, 1}}};
  const Matrix4 world = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {3, 0, 0, 1}}};
  KzSetView(view);
  KzSetProjection(kwal::kIdentityMatrix);
  KzSetWorldMatrix(world);
  KzLightSetType(0, 3);
  KzLightCommit(0);
  KzLightEnable(0, 1);
  ASSERT_TRUE(KzQueueDrawCallback(ChangeEverything, nullptr, 1.0f));
  KzSetWorldMatrix(kwal::kIdentityMatrix);  // later drawing moves on

  KzFlushDrawListAll();
  EXPECT_EQ(Drawn(), std::vector<int>{1});
  const DeviceState& state = device()->state();
  EXPECT_EQ(state.world().m[3][0], 3.0f);
  EXPECT_EQ(state.view().m[3][2], 5.0f);  // converted: z column negated
  EXPECT_EQ(state.projection().m[0][0], 1.0f);
  EXPECT_TRUE(device()->state().FindLight(0)->enabled);
}

// A drawing made at once after the flush (a task ahead of the camera in the
// next frame) is lit as the game left the lights, not as the last queued
// drawing was: a tint set around one figure stays on that figure.
TEST_F(DrawListTest, TheFlushLeavesTheLightsAsTheGameLastSetThem) {
  KzSetView(kwal::kIdentityMatrix);
  KzLightSetType(0, 3);
  KzLightSetDiffuse(0, 1.0f, 0.0f, 0.0f);  // the tint
  KzLightCommit(0);
  KzLightEnable(0, 1);
  KzLightSetType(1, 3);  // a light on only for the tinted drawing
  KzLightCommit(1);
  KzLightEnable(1, 1);
  ASSERT_TRUE(KzQueueDrawCallback(RecordTag, Tag(1), 1.0f));  // nearest: drawn last
  KzLightSetDiffuse(0, 0.5f, 0.5f, 0.5f);                     // put back
  KzLightCommit(0);
  KzLightEnable(0, 1);
  KzLightEnable(1, 0);
  ASSERT_TRUE(KzQueueDrawCallback(RecordTag, Tag(2), 2.0f));

  KzFlushDrawListAll();
  EXPECT_EQ(Drawn(), (std::vector<int>{2, 1}));
  const LightSlot* light0 = device()->state().FindLight(0);
  ASSERT_NE(light0, nullptr);
  EXPECT_TRUE(light0->enabled);
  EXPECT_EQ(light0->light.Diffuse.r, 0.5f);
  EXPECT_EQ(light0->light.Diffuse.g, 0.5f);
  EXPECT_FALSE(device()->state().FindLight(1)->enabled);
}

TEST_F(DrawListTest, ResetEmptiesTheListTheMatrixListAndTheLightCopies) {
  KzSetView(kwal::kIdentityMatrix);
  KzLightCommit(2);
  ASSERT_TRUE(QueueSprite(1.0f, 1));
  KzSortDrawList();
  KzResetDrawList();
  EXPECT_EQ(KzDrawListCount(), 0);
  EXPECT_EQ(KzMatrixListCount(), 0);
  EXPECT_EQ(KzCurrentViewIndex(), -1);
  EXPECT_EQ(KzGetLightCopyCount(), 1);
  EXPECT_EQ(KzGetLightSlotWords().words[2], -1);
  KzFlushDrawListAll();
  EXPECT_TRUE(Drawn().empty());
}

}  // namespace
}  // namespace kwal::testing

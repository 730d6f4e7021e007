// The demo bodies' part table: the game's table and the bodies the data
// generator builds from it agree, and a loaded body with parts starts with
// its envelopes hidden.
#include <gtest/gtest.h>

#include <string>

#include "app/models/body_loader.h"
#include "app/models/body_table.h"
#include "app/motion/body_part_table.h"
#include "app/motion/motion_parts.h"
#include "creature_figures.h"
#include "parted_figure.h"
#include "render3d/actor_access.h"
#include "render3d/actor_build.h"
#include "render3d/envelope_handle.h"

namespace kwal {
namespace {

constexpr int32_t kPartedBodies[] = {2, 4, 10, 11, 20, 21, 24, 27};
constexpr int kHipSlot = 17;

int CountShownEnvelopes(const Kz3DActor* actor) {
  int shown = 0;
  for (int32_t k = 0; k < actor->skeleton->deformer_count; ++k) {
    const Kz3DActorNode* node = actor->skeleton->deformers[k];
    for (int32_t i = 0; node != nullptr && i < node->deformer->envelope_count; ++i)
      shown += Kz3DActorNodeIsEnvelopeShown(node, i) == 1 ? 1 : 0;
  }
  return shown;
}

TEST(BodyPartTableTest, EveryNamedVariantHasItsEnvelopeAndALoadedBodyStartsWithAllHidden) {
  for (const int32_t body : kPartedBodies) {
    SCOPED_TRACE(body);
    ASSERT_TRUE(BodyHasNamedParts(body));
    Kz3DActor* actor =
        datagen::BuildPartedFigureActor(body, datagen::BodyBellyBuild(body), datagen::BodyBones(body));
    ASSERT_NE(actor, nullptr);
    const MotionPartTable* table = GetMotionPartTable(body);
    ASSERT_NE(table, nullptr);
    int named = 0;
    for (int32_t slot = 1; slot <= table->slot_count; ++slot) {
      const PartSlot* part = GetPartSlot(body, slot);
      for (int32_t v = 0; part != nullptr && v < part->variant_count; ++v) {
        if (part->variants[v].name[0] == '\0') continue;
        const std::string name = std::string(BodyName(body)) + "_sk_" + part->variants[v].name;
        Kz3DEnvelopeHandle* handle = Kz3DEnvelopeFind(name.c_str(), actor);
        EXPECT_NE(handle, nullptr) << name;
        Kz3DEnvelopeRelease(handle);
        ++named;
      }
    }
    EXPECT_EQ(CountShownEnvelopes(actor), named);
    // What the body loader does with each new entry.
    HideBodyEnvelopes(body, actor);
    EXPECT_EQ(CountShownEnvelopes(actor), 0);
    Kz3DActorFree(actor);
  }
}

TEST(BodyPartTableTest, ABodyWithoutPartsKeepsItsBelly) {
  EXPECT_FALSE(BodyHasNamedParts(0));
  EXPECT_EQ(GetMotionPartTable(0), nullptr);
  Kz3DActor* actor = datagen::BuildBoxFigureActor();
  ASSERT_NE(actor, nullptr);
  HideBodyEnvelopes(0, actor);
  EXPECT_EQ(CountShownEnvelopes(actor), 1);
  Kz3DActorFree(actor);
}

// The variants the kinds count on: a limb is lost at its last variant; the
// hips' stump (count - 2, hiding the legs) and the lower half's hips (count
// - 1); a hand's grip (2) and the carrier's poses (2, 3) before its loss.
TEST(BodyPartTableTest, TheVariantsTheKindsSelectHaveTheirLooks) {
  struct Case {
    int32_t slot;
    int32_t count;
    PartLook last_but_one;
    PartLook last;
  };
  const Case cases[] = {
      {7, 3, PartLook::kWounded, PartLook::kNone},
      {kHipSlot, 4, PartLook::kStump, PartLook::kIntact},
      {10, 5, PartLook::kHolding, PartLook::kNone},
      {16, 5, PartLook::kHolding, PartLook::kNone},
      {19, 3, PartLook::kWounded, PartLook::kNone},
  };
  for (const int32_t body : kPartedBodies) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "body " << body << " slot " << c.slot);
      const PartSlot* part = GetPartSlot(body, c.slot);
      ASSERT_NE(part, nullptr);
      EXPECT_EQ(part->variant_count, c.count);
      EXPECT_EQ(DemoPartLook(body, c.slot, c.count - 2), c.last_but_one);
      EXPECT_EQ(DemoPartLook(body, c.slot, c.count - 1), c.last);
    }
    EXPECT_EQ(GetPartSlot(body, 18), nullptr) << "twist bones carry no part";
    EXPECT_EQ(DemoPartLook(body, 10, 2), PartLook::kFist);
  }
}

}  // namespace
}  // namespace kwal

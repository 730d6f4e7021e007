/*
 * Checks object identity: ids are handed out in sequence, and sameness holds only for the object
 * itself, also when asked through the shadow interface. The shadow registry must be one lasting
 * object.
 */
#include "app/objects/c_object.h"

#include <gtest/gtest.h>

#include "app/objects/shadow_putter.h"
#include "app/objects/shadow_registry_access.h"

namespace kwal {
namespace {

class TestCaster final : public ShadowPutterObject {
 public:
  void PutShadow() override { ++shadows_put; }
  int shadows_put = 0;
};

TEST(CObjectTest, EveryObjectTakesTheNextIdAndOnlyItselfIsTheSameObject) {
  CObject first;
  CObject second;
  // Copying takes a fresh id instead of the source's: if first has 5 and second 6, the copy gets
  // 7. The ids are compared with each other because earlier tests may have moved the counter on.
  const CObject copy = first;
  EXPECT_GE(first.id, 1);
  EXPECT_EQ(second.id, first.id + 1);
  EXPECT_EQ(copy.id, second.id + 1) << "a copy is another object";
  EXPECT_TRUE(first.IsSameObject(&first));
  EXPECT_FALSE(first.IsSameObject(&second));
  EXPECT_FALSE(first.IsSameObject(nullptr));
}

TEST(CObjectTest, AShadowPutterAnswersWithTheIdOfItsObjectPart) {
  TestCaster a;
  TestCaster b;
  const IShadowPutter& putter = a;
  EXPECT_EQ(putter.GetObjectId(), a.id);
  // A caster is both a CObject and an IShadowPutter, and the two parts may lie at different
  // addresses. The casts name the part through which the comparison is made.
  EXPECT_TRUE(putter.IsSameObject(static_cast<const IShadowPutter*>(&a)));
  EXPECT_FALSE(putter.IsSameObject(static_cast<const IShadowPutter*>(&b)));
  EXPECT_FALSE(putter.IsSameObject(static_cast<const IShadowPutter*>(nullptr)));
  EXPECT_TRUE(a.IsSameObject(static_cast<const CObject*>(&a)));
}

TEST(CObjectTest, TheShadowRegistryIsMadeOnceAndKept) {
  ShadowRegistry* registry = GetShadowRegistry();
  ASSERT_NE(registry, nullptr);
  EXPECT_EQ(GetShadowRegistry(), registry);
}

}  // namespace
}  // namespace kwal

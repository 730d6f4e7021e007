#include "app/objects/mot_obj_task.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/objects/object_task_fixture.h"

namespace kwal::testing {
namespace {

using Lines = std::vector<std::string>;

class MotObjTaskTest : public ObjectTaskTest {};

TEST_F(MotObjTaskTest, ANewObjectHas35EmptyBoneSlotsAndNoModels) {
  MotObjTask object;
  ASSERT_NE(object.bone_slots, nullptr);
  for (int i = 0; i < kMotBoneSlotCount; ++i) EXPECT_EQ(object.bone_slots[i].part_handle, nullptr) << i;
  EXPECT_EQ(object.flags, 0u);
  EXPECT_EQ(object.model_trees[0], nullptr);
  EXPECT_EQ(object.model_trees[1], nullptr);
  EXPECT_EQ(object.actor, nullptr);
  EXPECT_EQ(object.instances[0], nullptr);
  EXPECT_EQ(object.instances[1], nullptr);
}

TEST_F(MotObjTaskTest, DestructionReleasesOwnModelsOrHandsPooledOnesBackThenThePartHandles) {
  struct Case {
    std::uint32_t flags;
    Lines released;
  };
  const Case kCases[] = {
      {kMotOwnsModels,
       {"Kz3DNodeReleaseTextures(tree A)", "Kz3DNodeRelease(tree A)", "Kz3DNodeReleaseTextures(tree B)",
        "Kz3DNodeRelease(tree B)", "Kz3DActorFree(actor)", "Kz3DInstanceDelete(instance A)",
        "Kz3DInstanceDelete(instance B)", "Kz3DEnvelopeRelease(part 1)", "Kz3DEnvelopeRelease(part 34)"}},
      {0, {"ReleaseModelSetUser(object)", "Kz3DEnvelopeRelease(part 1)", "Kz3DEnvelopeRelease(part 34)"}},
  };
  for (const Case& c : kCases) {
    ModelCallLog log;
    auto object = std::make_unique<MotObjTask>();
    log.Name(object.get(), "object");
    object->model_set_index = 12;
    object->flags = c.flags;
    object->model_trees[0] = log.Fake<Kz3DNode>("tree A");
    object->model_trees[1] = log.Fake<Kz3DNode>("tree B");
    object->actor = log.Fake<Kz3DActor>("actor");
    object->instances[0] = log.Fake<Kz3DInstance>("instance A");
    object->instances[1] = log.Fake<Kz3DInstance>("instance B");
    object->bone_slots[1].part_handle = log.Fake<Kz3DEnvelopeHandle>("part 1");
    object->bone_slots[34].part_handle = log.Fake<Kz3DEnvelopeHandle>("part 34");
    object.reset();
    EXPECT_EQ(log.Take(), c.released) << "flags " << c.flags;
  }
}

TEST_F(MotObjTaskTest, AnObjectNeverSetUpReleasesNothing) {
  ModelCallLog log;
  { MotObjTask object; }
  EXPECT_EQ(log.Take(), Lines{});
}

}  // namespace
}  // namespace kwal::testing

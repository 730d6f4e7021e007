// The word-mode opcodes of the stage scripts choose the kind of the boxes
// the stage's word-box manager makes from then on.
#include <gtest/gtest.h>

#include "typing/colli_obj_task.h"
#include "engine/task_heap.h"
#include "engine/task_runner.h"
#include "engine/task_state.h"
#include "engine/task_system.h"
#include "stage/event/event_script_fixture.h"
#include "typing/word_box_commands.h"
#include "typing/word_box_kinds.h"
#include "typing/word_box_mgr.h"
#include "typing/word_selection.h"

namespace kwal {
namespace {

// Makes the stage's word-box manager on its first run, as the stage build does.
class ManagerBuild : public virtual SystemTask2 {
 public:
  ManagerBuild() { AddState(this, &ManagerBuild::Build, 0, "&ManagerBuild::Build", this); }

 private:
  void Build() {
    SpawnWordBoxMgr();
    SetState(this, &ManagerBuild::Idle, this);
  }
  void Idle() {}
};

class EventWordBoxKindsTest : public testing::EventScriptTest {
 protected:
  void SetUp() override {
    EventScriptTest::SetUp();
    ResetWordSelection();
    list_ = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
    ASSERT_NE(list_, nullptr);
    TaskListHeadInit(list_, nullptr);
    ASSERT_NE(CreateTask<ManagerBuild>(list_, list_->prev, nullptr), nullptr);
    RunTaskList(list_);
    ASSERT_NE(GetWordBoxMgr(), nullptr);
  }
  void TearDown() override {
    if (list_ != nullptr) KillTaskList(list_);
    EventScriptTest::TearDown();
  }
  // The box the manager makes now for a target with a word.
  SingleWordBoxClass* NewBox(ColliObjTask& target) {
    SetTargetWord(target.judges, "\x82\xa9\x82\xb3", "\x82\xa9\x82\xb3", 0, 0, 0, 0);
    target.word_box_id = RegisterWordBox(&target, target.judges);
    return FindWordBox(target.word_box_id);
  }

  SYSTEM_TASK* list_ = nullptr;
};

TEST_F(EventWordBoxKindsTest, TheZoomWordOpcodesTurnZoomBoxesOnAndOff) {
  Load(R"(script 1 0 0
  Event_STARTZOOMWORD
  EVENT_WAIT_FRM 2
  Event_ENDZOOMWORD
  EVENT_WAIT
)");
  Start(1, 0, 0);
  Frame();
  ColliObjTask zoomed(1.0f);
  EXPECT_NE(dynamic_cast<ZoomWordBoxClass*>(NewBox(zoomed)), nullptr);
  Frames(3);
  ColliObjTask plain(1.0f);
  SingleWordBoxClass* box = NewBox(plain);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->type, kBoxSingle);
  zoomed.RemoveWordBox();
  plain.RemoveWordBox();
}

}  // namespace
}  // namespace kwal

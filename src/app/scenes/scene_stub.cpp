// STAND-IN: see scene_stub.h.
#include "app/scenes/scene_stub.h"

#include "app/scenes/scene_machine.h"
#include "app/scenes/scene_table.h"
#include "engine/task_state.h"
#include "engine/task_system.h"
#include "platform/log.h"
#include "render2d/font_module.h"
#include "render3d/debug_font.h"

namespace kwal {
namespace {

constexpr int32_t kNameLeft = 16;
constexpr int kGreetingLeft = 64;
constexpr int kGreetingTop[2] = {208, 256};
constexpr uint32_t kGreetingColour = 0xFFFFFFFF;

class StubSceneTask : public virtual SystemTask2 {
 public:
  StubSceneTask() : scene_(GetCurrentScene()) {
    platform::LogInfo("scene %d (%s)", scene_, GetSceneRow(scene_).role);
    if (scene_ == kSceneLogo) {
      for (int font = 0; font < kFontCount; ++font) FontCacheString(font, kStubGreetings[font], true);
    }
    AddState(this, &StubSceneTask::Exec, 0, "&StubSceneTask::Exec", this);
  }
  ~StubSceneTask() override {
    if (scene_ == kSceneLogo) {
      for (int font = 0; font < kFontCount; ++font) FontReleaseString(font, kStubGreetings[font]);
    }
  }

  void Exec() {
    KzPrintPos(kNameLeft);
    KzPrintf("SCENE %d: %s", scene_, GetSceneRow(scene_).role);
    if (scene_ == kSceneLogo) {
      for (int font = 0; font < kFontCount; ++font) {
        FontDrawString(font, kGreetingLeft, kGreetingTop[font], kStubGreetings[font], kGreetingColour);
      }
    }
    if (++frames_ == kStubSceneFrames) RequestNextScene();
  }

 private:
  int scene_;
  int frames_ = 0;
};

void CreateStubRoot(SYSTEM_TASK* head) {
  if (CreateTask<StubSceneTask>(head, head->prev, nullptr) == nullptr) {
    platform::LogError("KZ_ERROR: no task heap left for the root of scene %d", GetCurrentScene());
  }
}

}  // namespace

SceneFrameFunction StartStubScene() {
  auto* head = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
  if (head == nullptr) return nullptr;
  TaskListHeadInit(head, &CreateStubRoot);
  SetSceneRootList(head);
  return &RunSceneTasks;
}

}  // namespace kwal

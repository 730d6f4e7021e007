// `Dk3dseTask`: a sound effect started by the script at a point of the
// stage and stopped after its lifetime (counted in unpaused frames), or
// when the script skips.
#include <cstring>

#include "app/objects/system_task_level_check.h"
#include "app/pause/game_state_stack.h"
#include "app/sound/sound_effects.h"
#include "engine/task_state.h"
#include "engine/task_runner.h"
#include "engine/task_system.h"
#include "stage/event/event_handlers.h"
#include "stage/event/event_script_state.h"
#include "stage/support/event_support_tasks.h"

namespace kwal {
namespace {

class Dk3dseTask : public virtual SystemTaskLevelCheck {
 public:
  Dk3dseTask(std::int32_t key, const float (&position)[3], std::int32_t frames) : frames_left_(frames) {
    std::memcpy(position_, position, sizeof position_);
    PlaySeWithHandle(key, &handle_);
    AddState(this, &Dk3dseTask::ctrl, 1, "&Dk3dseTask::ctrl", this);
  }
  ~Dk3dseTask() override {
    if (handle_ != nullptr) StopSeByHandle(handle_);
  }

  void ctrl() {
    if (IsTopStateBelow(1)) --frames_left_;
    const EventSkipState& skip = GetEventSkipState();
    if (frames_left_ < 0 || skip.skipping != 0 || skip.skip_in_progress != 0) KillSelf();
  }

 private:
  SeHandle handle_ = nullptr;
  std::int32_t frames_left_;
  // Where the sound is; the mixer plays effects unpositioned, as the
  // script's other positioned effect does.
  float position_[3] = {};
};

}  // namespace

void EventTimedSound(const EventRecord& record) {
  if (!IsEventSkipping() && CurrentTask() != nullptr) {
    float position[3] = {};
    const std::span<const std::uint8_t> block = ReadEventBlock(record.Word(2), sizeof position);
    if (block.size() == sizeof position) {
      std::memcpy(position, block.data(), sizeof position);
      SpawnTask<Dk3dseTask>(record.Word(1), position, record.Word(4));
    }
  }
  AdvanceEventScript(record);
}

}  // namespace kwal

// The camera's event opcodes: 40 queues a camera command, 41 to 44 set slot
// values.
#include <string>

#include "stage/camera/camera_task.h"
#include "stage/event/event_handlers.h"
#include "stage/event/event_image.h"

namespace kwal {
namespace {

// The slot the record names; null (the script stopped) for a slot outside
// 0 to 3, and null without a camera.
CameraSlot* RecordSlot(const EventRecord& record) {
  const int slot = record.Word(1);
  if (slot < 0 || slot >= kCameraSlotCount) {
    StopEventScript(("camera slot " + std::to_string(slot) + " is outside 0 to 3").c_str());
    return nullptr;
  }
  CameraTask* camera = GetCameraTask();
  return camera != nullptr ? &camera->slots[slot] : nullptr;
}

}  // namespace

void EventCamera(const EventRecord& record) {
  CameraSlot* slot = RecordSlot(record);
  if (GetEventScriptState().stopped) return;
  CameraTask* camera = GetCameraTask();
  switch (record.opcode) {
    case 40:
      if (camera != nullptr && !IsEventSkipping()) camera->PushCommand(record.offset);
      break;
    case 41:
      if (slot != nullptr) slot->view_byte = 1;
      break;
    case 42:
      if (slot != nullptr) slot->proximity_on = record.Word(2);
      break;
    case 43: {
      const std::span<const std::uint8_t> block = ReadEventBlock(record.Word(2), 24);
      if (block.empty()) return;
      if (slot != nullptr) {
        float* fields[5] = {&slot->near_distance, &slot->far_distance, &slot->spare, &slot->middle_rate,
                            &slot->end_rate};
        for (int i = 0; i < 5; ++i) *fields[i] = ReadImageFloat(block, 4 * (i + 1)).value_or(0.0f);
      }
      break;
    }
    case 44:
      if (slot != nullptr) {
        slot->bob.on = static_cast<std::uint8_t>(record.Word(2));
        slot->bob.frames_left = 2;
      }
      break;
    default:
      break;
  }
  AdvanceEventScript(record);
}

}  // namespace kwal

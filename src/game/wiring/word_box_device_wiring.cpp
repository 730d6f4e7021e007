/*
 * Connects the word boxes to the display's device hooks, so that their device resources can be
 * dropped and restored.
 */
#include "game/wiring/word_box_device_wiring.h"

#include "app/display/d3d_device_setup.h"
#include "typing/word_box_commands.h"

namespace kwal {

void WireWordBoxDeviceHooks(DisplayDevice& display) {
  DeviceUserHooks& users = display.device_users();
  users.invalidate_word_boxes = [] { InvalidateWordBoxes(); };
  users.restore_word_boxes = [] { RestoreWordBoxes(); };
}

}  // namespace kwal

/*
 * Helpers shared by the clone menus for caching texts and closing windows.
 */
#include "net/clone/clone_screen_parts.h"

#include "net/clone/clone_slot_draw.h"

namespace kwal {

void CacheCloneTexts(std::span<const char* const> texts, bool cache) {
  for (const char* text : texts) {
    if (cache) {
      CacheCloneText(text);
    } else {
      ReleaseCloneText(text);
    }
  }
}

// Takes the pointer by reference to clear it, so the caller cannot close the window twice.
bool CloseWhenAnswered(PersonalCloneModeTask*& window) {
  if (window != nullptr && window->result < 0) return false;
  if (window != nullptr) PersonalCloneModeTask::Close(window);
  window = nullptr;
  return true;
}

// The callers' pointers are not cleared, which suits the destructors that call this.
void CloseCloneWindows(std::initializer_list<PersonalCloneModeTask*> windows) {
  for (PersonalCloneModeTask* window : windows) {
    if (window != nullptr) PersonalCloneModeTask::Close(window);
  }
}

}  // namespace kwal

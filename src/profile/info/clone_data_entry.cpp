/*
 * Holds one function pointer: installing another replaces it, and opening the menu before any is
 * installed logs an error.
 */
#include "profile/info/clone_data_entry.h"

#include "platform/log.h"

namespace kwal {
namespace {

CloneDataMenuMaker g_maker = nullptr;

}  // namespace

void SetCloneDataMenuMaker(CloneDataMenuMaker maker) { g_maker = maker; }

PersonalCloneModeTask* OpenCloneDataMenu() {
  if (g_maker == nullptr) {
    platform::LogError("personal info: no clone data menu is installed");
    return nullptr;
  }
  return g_maker();
}

}  // namespace kwal

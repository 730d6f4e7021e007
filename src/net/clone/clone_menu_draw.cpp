/*
 * Draws a clone menu's box and entries, and its offline icons while there is no server.
 */
#include "net/clone/clone_menu_draw.h"

#include "net/clone/clone_data_main.h"
#include "render2d/font_module.h"
#include "render2d/menu_sheet.h"
#include "render2d/system_sheet.h"

namespace kwal {
namespace {

constexpr float kDepth = 0.0001f;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr std::uint32_t kRed = 0xFFFF0000;
constexpr std::uint32_t kGrey = 0xFF808080;

}  // namespace

void DrawCloneMenu(const CloneMenuBox& box, const char* const* entries, int count, int cursor,
                   const std::function<bool(int entry)>& enabled) {
  DrawMenuMesY(105.0f, 105.0f, 180.0f, box.height, kDepth, 1.0f);
  for (int entry = 0; entry < count; ++entry) {
    // The cursor's red is tested first, so an entry that cannot be chosen is red, not grey, while
    // the cursor is on it.
    const std::uint32_t colour = entry == cursor ? kRed : enabled(entry) ? kWhite : kGrey;
    FontDrawStringCentered(colour, 195, static_cast<int>(box.first_y) + 20 * entry, kDepth, 16, 16, entries[entry]);
  }
  if (IsCloneNetworkOn()) return;
  // Only the number of offline entries counts here: icon i sits 20 * i below offline_icon_y, so
  // the entries must be neighbours.
  for (std::size_t i = 0; i < box.offline_entries.size(); ++i) {
    DrawSystemOfflineIcon(72.0f, box.offline_icon_y + 20.0f * static_cast<float>(i), kDepth, 1.0f);
  }
}

}  // namespace kwal

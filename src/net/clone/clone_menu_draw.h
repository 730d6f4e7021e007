#pragma once
// The box of a clone menu: its entries one under another, the entry under
// the cursor red, the others white when they can be chosen and grey when
// not, and the offline icon beside the server's entries while the clone
// screen has no server.

#include <functional>
#include <initializer_list>
#include <vector>

namespace kwal {

struct CloneMenuBox {
  float height = 112.0f;
  float first_y = 132.0f;
  float offline_icon_y = 128.0f;
  std::vector<int> offline_entries;
};

void DrawCloneMenu(const CloneMenuBox& box, const char* const* entries, int count, int cursor,
                   const std::function<bool(int entry)>& enabled);

}  // namespace kwal

#pragma once
// Application flags that hold back the typing core: while the application
// is suspended the word boxes are not drawn, and while keys are suspended
// (the flag at 1 or the counter above 0) no typed key is served to them.
// All clear at start.

#include <cstdint>

namespace kwal {

struct AppInputFlags {
  bool suspended = false;
  std::uint8_t keys_suspended = 0;
  std::int32_t key_suspend_counter = 0;

  bool KeysHeldBack() const { return keys_suspended == 1 || key_suspend_counter > 0; }
};

AppInputFlags& GetAppInputFlags();

}  // namespace kwal

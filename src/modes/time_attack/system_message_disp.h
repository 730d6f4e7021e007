#pragma once
// `SystemMessageDisp`: the centred two-line tip of a time-attack stage. The
// stage's script raises the message level (the first mode signal byte); a
// new level shows its message for its time, and the level never goes back.

#include <cstdint>

#include "stage/mode_display/disp_elements.h"

namespace kwal {

inline constexpr int kSystemMessageLevels = 8;

struct SystemMessageRow {
  const char* first;   // font 0; null for the row without texts
  const char* second;  // font 1
  std::int32_t frames;
};

// Row `level` x 2 + `index`: each level's message, then a row without texts.
const SystemMessageRow& SystemMessageRowAt(int level, int index);

class SystemMessageDisp final : public _Disp {
 public:
  // `mode_variant` 0, 1 or 2 starts at level 0, 2 or 5.
  explicit SystemMessageDisp(int mode_variant);
  ~SystemMessageDisp();
  SystemMessageDisp(const SystemMessageDisp&) = delete;
  SystemMessageDisp& operator=(const SystemMessageDisp&) = delete;

  // Raises the level to `n` (a lower or equal level changes nothing).
  void SetLevel(int n);
  void Ctrl() override;
  void Disp() override;
  // Whether the current row has texts to show.
  bool Showing() const;

  std::int32_t timer = 0;
  std::int32_t level = 0;
  std::int32_t index = 0;
};

}  // namespace kwal

#pragma once
// The in-game display's pop-ups: short tasks that the display task makes
// from served requests, each drawing one answer to a game event (the combo
// count swelling, the lost combo fading, a spark flying along a curve, the
// miss mark blinking, the grade and the speed of a typed word at its box)
// and killing itself when done. Each runs after the display task, whose
// child it is, and keeps a copy of its request.

#include <cstdint>

#include "engine/task_system.h"
#include "stage/display/hud_requests.h"

namespace kwal {

class GameSprDispBaseClass : public virtual SystemTask2 {
 public:
  explicit GameSprDispBaseClass(const HudRequest& request);
  ~GameSprDispBaseClass() override;

  void SetPhase(std::int32_t next) {
    phase = next;
    frames = 0;
  }

  std::int32_t phase = 0;
  HudRequest request;
  std::int32_t frames = 0;

 protected:
  // The request's value i, or false (and the pop-up killed) when it has none.
  bool Value(std::size_t i, std::int32_t* out);
  // The pop-ups of a side stand at x 65 (side 0) or 577 (side 1).
  float SideX() const;
};

class GameSprDispComboClass final : public GameSprDispBaseClass {
 public:
  explicit GameSprDispComboClass(const HudRequest& request);
  void Ctrl();
};

class GameSprDispComboBreakClass final : public GameSprDispBaseClass {
 public:
  explicit GameSprDispComboBreakClass(const HudRequest& request);
  void Ctrl();
};

class GameSprDispComboEffectClass final : public GameSprDispBaseClass {
 public:
  explicit GameSprDispComboEffectClass(const HudRequest& request);
  void Ctrl();
};

class GameSprDispMissClass final : public GameSprDispBaseClass {
 public:
  explicit GameSprDispMissClass(const HudRequest& request);
  void Ctrl();
};

// The rank and the speed pop-ups: stretched in, held, stretched out.
class GameSprDispRankClass final : public GameSprDispBaseClass {
 public:
  explicit GameSprDispRankClass(const HudRequest& request);
  void Ctrl();
};

class GameSprDispSpeedClass final : public GameSprDispBaseClass {
 public:
  explicit GameSprDispSpeedClass(const HudRequest& request);
  void Ctrl();
};

// The look of a rank or speed pop-up at a frame of its phase.
struct StretchLook {
  std::uint32_t alpha;
  float width_scale;
  float height_scale;
};
StretchLook StretchPopupLook(int phase, int frames);

// Makes the pop-up of a served request's kind as a child of the current
// task; false for a kind with no pop-up here.
bool SpawnHudPopup(const HudRequest& request);

}  // namespace kwal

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
#include "typing/word_box_rect.h"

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
  // Whether the pop-up draws this frame: not while the display is off (a
  // result page, a movie, the letterbox), which would leave the last word's
  // answer over the page that follows it. A hidden pop-up keeps counting its
  // frames, so it ends when it would have.
  static bool Drawn();
};

class GameSprDispComboClass final : public GameSprDispBaseClass {
 public:
  explicit GameSprDispComboClass(const HudRequest& request);
  ~GameSprDispComboClass() override;
  void Ctrl();

 private:
  std::uint32_t serial_;
};

class GameSprDispComboBreakClass final : public GameSprDispBaseClass {
 public:
  explicit GameSprDispComboBreakClass(const HudRequest& request);
  ~GameSprDispComboBreakClass() override;
  void Ctrl();

 private:
  std::uint32_t serial_;
};

// Whether a combo or combo-break pop-up of `side` lives: it draws its number
// where the side's combo counter stands, which then shows its label alone.
// A side's newer combo or combo-break pop-up ends the one still showing.
bool ComboPopupShowing(int side);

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
// A side's newer rank (or speed) pop-up ends the one still showing: words
// typed one after another in one place would stack their answers.
class GameSprDispRankClass final : public GameSprDispBaseClass {
 public:
  explicit GameSprDispRankClass(const HudRequest& request);
  void Ctrl();

 private:
  std::uint32_t serial_;
};

class GameSprDispSpeedClass final : public GameSprDispBaseClass {
 public:
  explicit GameSprDispSpeedClass(const HudRequest& request);
  void Ctrl();

 private:
  std::uint32_t serial_;
};

// The item pop-ups draw the item's model into the 3D preview image on frames
// that draw. The thrown item flies off along a curve for 61 frames.
class GameSprDispItemThrowClass final : public GameSprDispBaseClass {
 public:
  explicit GameSprDispItemThrowClass(const HudRequest& request);
  void Ctrl();
};

// A used item: its effect starts when the pop-up is made and ends with it,
// when its frames pass the item's duration, when the play flags hold 0x8 or
// the screen's bars close; meanwhile the screen is tinted in the item's
// colour and its model turns in the middle of the screen.
class GameSprDispItemKeepClass final : public GameSprDispBaseClass {
 public:
  explicit GameSprDispItemKeepClass(const HudRequest& request);
  // A keep ended early (the stage's tasks killed) still ends its effect.
  ~GameSprDispItemKeepClass() override;
  void Ctrl();

 private:
  void EndEffect();
  bool effect_running_ = false;
};

// A picked-up item's name, description and model in a window on its side's
// half of the screen for 181 frames; a side shows one at a time.
class GameSprDispItemGetClass final : public GameSprDispBaseClass {
 public:
  explicit GameSprDispItemGetClass(const HudRequest& request);
  ~GameSprDispItemGetClass() override;
  void Ctrl();

 private:
  void ClearShownMark();
  const char* name_ = nullptr;
  const char* description_ = nullptr;
};

// The item-get window's left edge and width for a side and its texts.
struct ItemWindowFrame {
  float x;
  float width;
};
ItemWindowFrame ItemGetWindowFrame(int side, const char* name, const char* description);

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

// Where a word's grade and speed show at full size when asked at (x, y):
// moved in from the screen's edges, so that each shows whole, and below the
// boss's life meter while it shows.
WordBoxRect ShownRankArea(float x, float y);
WordBoxRect ShownSpeedArea(float x, float y);

}  // namespace kwal

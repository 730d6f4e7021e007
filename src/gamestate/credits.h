#pragma once
// The credit counters that pay for starts and continues, and their on-screen
// display during stage play and the result screen.

#include <cstdint>
#include <functional>

namespace kwal {

inline constexpr std::uint32_t kFreePlayCredits = 0xFFFFFFFF;

struct CreditState {
  std::uint32_t counters[2];  // per side; only side 0's while credits are shared
  bool free_play;
  bool per_side;  // false: both sides share side 0's counter
  std::uint8_t start_cost;
  std::uint8_t continue_cost;
  std::uint32_t display_frame_counter;
  std::uint32_t display_enabled[2];  // per side: the display may be drawn
};

// The one credit state of the program.
CreditState& GetCreditStateRecord();

void ResetCredits();
void SetFreePlay();
void SetCredits(std::uint32_t count);
// -1 selects free play with both counters at 0xFFFFFFFF; anything else is a
// credit count.
void SetCreditMode(std::int32_t mode);
void ClearCredits();

// True in free play, or when a start or a continue is affordable.
bool HasCredits();
// 2 while credits are available (the start prompt shows), else 0.
int GetCreditState();

// What `UseCredit` needs to know of the scene machine and stage play.
struct CreditUseContext {
  int scene = 0;
  bool result_phase = false;    // play-state flag bit 3, or the result-phase value 1
  bool stage_selected = false;  // the mode selection's stage-select value is set
};

// Pays for a start or a continue of `side` (0 or 1): false while the result
// phase runs and outside stage play (scene 10), scene 13 and a selected stage
// in the main menu (scene 2); true in free play; otherwise true when the
// counter covers the cost, which is then taken.
bool UseCredit(bool is_continue, int side, const CreditUseContext& context);

// What the credit display needs to know of the play sides and the stage.
struct CreditDisplayContext {
  int scene = 0;
  bool story_stage = false;  // the stage uses the backpack
  bool result_phase = false;
  int play_state[2] = {0, 0};   // 4 waiting to continue, 9 not playing
  bool clone_opponent = false;  // a clone opponent is enabled and active
  int stage_number = 0;
  bool guest_slot = false;  // the current profile slot is the guest
  // A floor selection's route panel is up: its help text takes the screen's
  // foot, where the displays stand.
  bool route_panel_shown = false;
};

// One sprite of the display, drawn with anchor 5 (top left), depth 0.0001,
// scale 1 and alpha 1 on the 640 x 480 screen.
struct CreditSpritePut {
  int sprite;
  float x;
  float y;
};

using CreditSpriteSink = std::function<void(const CreditSpritePut&)>;

// Once per game frame: in scenes 10 and 13, draws the display of each side
// that waits to continue or does not play, then advances the blink counter.
void DrawCreditDisplays(const CreditDisplayContext& context, const CreditSpriteSink& put);

}  // namespace kwal

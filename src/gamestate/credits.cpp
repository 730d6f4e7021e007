/*
 * Keeps the credits in one global CreditState, charges them for starts and continues, and draws
 * them as sprites. HasCredits tells whether some purchase is affordable and steers the display,
 * while UseCredit compares the counter with the exact cost itself. DrawCreditDisplays chooses the
 * sides to show, passes each to DrawSideDisplay, then advances the frame counter that times the
 * blinking. Sprites leave through a sink supplied by the caller, one call per sprite.
 */
#include "gamestate/credits.h"

namespace kwal {

namespace {

constexpr int kPlayStateWaitingToContinue = 4;
constexpr int kPlayStateNotPlaying = 9;
constexpr int kSceneMainMenu = 2;
constexpr int kSceneStagePlay = 10;
constexpr int kSceneResult = 13;

constexpr int kPromptSprite = 89;
constexpr int kFreePlaySprite = 74;
constexpr int kCreditLabelSprite = 63;
constexpr int kFirstDigitSprite = 64;

// Anchors of the two sides' displays.
constexpr float kDisplayX[2] = {48.0f, 400.0f};
constexpr float kDisplayY = 414.0f;

CreditState g_credits = {};

// Meeting the cheaper cost is enough, so true does not promise a particular purchase: with a start
// cost of 1 and a continue cost of 2, a counter of 1 passes here, yet UseCredit refuses the
// continue.
bool Covers(std::uint32_t counter, const CreditState& credits) {
  return counter >= credits.start_cost || counter >= credits.continue_cost;
}

// Returned by reference so that UseCredit can subtract from it. With shared credits side 1 also
// lands on counter 0, and both sides drain one pool.
std::uint32_t& CounterOf(CreditState& credits, int side) {
  return credits.counters[credits.per_side ? side : 0];
}

bool IsWaitingOrIdle(int play_state) {
  return play_state == kPlayStateWaitingToContinue || play_state == kPlayStateNotPlaying;
}

bool SideDisplayShown(int side, const CreditDisplayContext& context) {
  if (!context.story_stage || context.result_phase || context.route_panel_shown ||
      !IsWaitingOrIdle(context.play_state[side]))
    return false;
  if (side == 0) return true;
  return !context.clone_opponent && context.stage_number != 0 && context.guest_slot;
}

// 0 shows the prompt and count steadily; 1 (start) and 2 (continue) blink a
// warning that one credit is not enough.
int DisplayKind(int side, const CreditDisplayContext& context) {
  const CreditState& credits = g_credits;
  if (credits.free_play || HasCredits()) return 0;
  // This point is reached only when neither cost is covered, so a cost of 1 means there are no
  // credits at all and no warning about a single credit applies.
  if (context.play_state[side] == kPlayStateWaitingToContinue) return credits.continue_cost > 1 ? 2 : 0;
  return credits.start_cost > 1 ? 1 : 0;
}

void DrawCount(int side, float x, float y, const CreditSpriteSink& put) {
  if (g_credits.free_play) {
    put({kFreePlaySprite, x + 56, y + 14});
    return;
  }
  put({kCreditLabelSprite, x + 48, y + 14});
  const std::uint32_t count = CounterOf(g_credits, side);
  // Digit sprites follow one another from kFirstDigitSprite: a count of 42 draws sprites 68 and
  // 66, while 7 draws sprite 71 alone at its own position.
  const int tens = static_cast<int>(count / 10 % 10);
  const int units = static_cast<int>(count % 10);
  if (tens != 0) {
    put({kFirstDigitSprite + tens, x + 126, y + 14});
    put({kFirstDigitSprite + units, x + 138, y + 14});
  } else {
    put({kFirstDigitSprite + units, x + 128, y + 14});
  }
}

void DrawSideDisplay(int side, const CreditDisplayContext& context, const CreditSpriteSink& put) {
  const float x = kDisplayX[side];
  const float y = kDisplayY;
  // One phase lasts 32 frames. Kind 0 is on for two phases and off for one, which is 64 frames
  // shown and 32 hidden. The other kinds run a cycle of six phases, or 192 frames.
  const std::uint32_t phase = g_credits.display_frame_counter / 32;
  bool prompt = false;
  bool count = false;
  if (DisplayKind(side, context) == 0) {
    prompt = count = phase % 3 != 2;
  } else {
    const std::uint32_t step = phase % 6;
    prompt = step <= 1;
    count = step <= 1 || step == 3 || step == 4;
  }
  // Kind 0 also occurs with an empty counter and costs of 1; the count then blinks without the
  // prompt.
  if (prompt && GetCreditState() == 2) put({kPromptSprite, x + 10, y});
  if (count) DrawCount(side, x, y, put);
}

}  // namespace

CreditState& GetCreditStateRecord() { return g_credits; }

// The global starts zeroed, and with a cost of 0 even an empty counter passes HasCredits, so the
// costs must be set, here or through GetCreditStateRecord, before credits mean anything. The
// display_enabled flags are left as they are.
void ResetCredits() {
  g_credits.counters[0] = g_credits.counters[1] = 0;
  g_credits.free_play = false;
  g_credits.per_side = false;
  g_credits.start_cost = 1;
  g_credits.continue_cost = 1;
  g_credits.display_frame_counter = 0;
}

void SetFreePlay() {
  g_credits.free_play = true;
  g_credits.counters[0] = g_credits.counters[1] = 0;
}

void SetCredits(std::uint32_t count) {
  g_credits.free_play = false;
  g_credits.counters[0] = g_credits.counters[1] = count;
}

void SetCreditMode(std::int32_t mode) {
  if (mode == -1) {
    g_credits.free_play = true;
    g_credits.counters[0] = g_credits.counters[1] = kFreePlayCredits;
    return;
  }
  SetCredits(static_cast<std::uint32_t>(mode));
}

void ClearCredits() { SetCredits(0); }

bool HasCredits() {
  if (g_credits.free_play) return true;
  if (!g_credits.per_side) return Covers(g_credits.counters[0], g_credits);
  return Covers(g_credits.counters[0], g_credits) || Covers(g_credits.counters[1], g_credits);
}

int GetCreditState() { return HasCredits() ? 2 : 0; }

bool UseCredit(bool is_continue, int side, const CreditUseContext& context) {
  if (context.result_phase || (side != 0 && side != 1)) return false;
  const bool paying_scene = context.scene == kSceneStagePlay || context.scene == kSceneResult ||
                            (context.scene == kSceneMainMenu && context.stage_selected);
  if (!paying_scene) return false;
  // The scene test comes first, so free play does not permit a start or continue elsewhere.
  if (g_credits.free_play) return true;
  const std::uint32_t cost = is_continue ? g_credits.continue_cost : g_credits.start_cost;
  std::uint32_t& counter = CounterOf(g_credits, side);
  // The comparison must precede the subtraction: the counter is unsigned, and 1 - 2 would wrap to
  // 4294967295.
  if (counter < cost) return false;
  counter -= cost;
  return true;
}

void DrawCreditDisplays(const CreditDisplayContext& context, const CreditSpriteSink& put) {
  if (context.scene != kSceneStagePlay && context.scene != kSceneResult) return;
  for (int side = 0; side < 2; ++side) {
    if (IsWaitingOrIdle(context.play_state[side]) && g_credits.display_enabled[side] != 0 &&
        SideDisplayShown(side, context)) {
      DrawSideDisplay(side, context, put);
    }
  }
  // Counting once per call, outside the loop, keeps both sides blinking in step, and time runs on
  // even when neither side is drawn.
  ++g_credits.display_frame_counter;
}

}  // namespace kwal

// The drawing of the pause menu and of the read-error stop screen.
#include "app/pause/pause_draw_calls.h"
#include "app/pause/pause_frame_layout.h"
#include "game/pause/pause_menu.h"
#include "app/pause/pause_state.h"
#include "app/pause/pause_textures.h"
#include "app/scenes/game_globals.h"
#include "app/scenes/scene_machine.h"
#include "app/shell/region_language.h"
#include "engine/angle_math.h"
#include "render2d/menu_sheet.h"

namespace kwal {
namespace {

constexpr int kQueued = 0;
constexpr float kPauseDepth = 0.00002f;
// Larger than the depths of the menu and its cursor, which keeps the dimming behind them.
constexpr float kDimDepth = 0.00006f;
constexpr float kCursorDepth = 0.000019f;

constexpr std::uint16_t kAnchorTopLeft = 5;
constexpr std::uint16_t kAnchorTopCentre = 6;
constexpr std::uint16_t kAnchorCentre = 10;
// Top centre and top left, with bit 0x4000 that the menu rows carry.
constexpr std::uint16_t kRowFlags = 0x4006;
constexpr std::uint16_t kDimFlags = 0x4005;

constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr std::uint32_t kGreyedRow = 0xFFCCCCCC;
constexpr std::uint32_t kBlack = 0xFF000000;

// Sprites of the sprite banks.
constexpr int kSpriteReadError = 79;
constexpr int kSpriteReadErrorBlink = 80;
constexpr int kSpriteDim = 62;
constexpr int kSpriteContinueRow = 142;
constexpr int kSpritePlayer1Label = 143;
constexpr int kSpritePlayer2Label = 144;
constexpr int kSpriteQuitRow = 146;
constexpr int kSpriteCursor = 147;
constexpr int kSpritePauseTitle = 148;

// The blink shows for 45 of every 60 updates.
constexpr std::uint32_t kBlinkPeriod = 60;
constexpr std::uint32_t kBlinkShown = 45;

// The dimming sprite is stretched over the whole screen.
constexpr float kDimScaleX = 80.0f;
constexpr float kDimScaleY = 60.0f;
constexpr float kDimAlpha = 0.6f;

// One cycle every 64 updates.
float PulsingAlpha() {
  // 64 steps of 1024 make 65536, a full 16-bit turn, so the cast wraps without a jump. A count of
  // 16 is a quarter turn and gives alpha 1.0, 0 gives 0.5 and 48 gives 0.0.
  const auto angle = static_cast<Angle16>(GlobalFrameCount * 1024u);
  return (KzSin(angle) + 1.0f) / 2.0f;
}

void Put(std::uint16_t anchor, int sprite, float x, float y, float alpha = 1.0f) {
  GetPauseDrawCalls().put_sprite(kQueued, anchor, sprite, x, y, kPauseDepth, 1.0f, 1.0f, alpha);
}

// Goes through the extended call because the rows need a colour, used to grey the unselected one,
// and their own flags.
void PutRow(std::uint32_t colour, int sprite, float x, float y) {
  GetPauseDrawCalls().put_sprite_ex(colour, 0, sprite, x, y, kPauseDepth, 1.0f, 1.0f, kRowFlags, 1.0f,
                                    kQueued);
}

void DrawMenu(const PauseBlock& pause) {
  Put(kAnchorTopLeft, kSpritePauseTitle, 200.0f, 192.0f);
  // Relies on the caller having checked that one side owns the menu; if it is not side 0, it is
  // taken to be side 1.
  Put(kAnchorTopLeft, pause.menu_owner[0] ? kSpritePlayer1Label : kSpritePlayer2Label, 256.0f, 192.0f);
  if (GetCurrentScene() == kSceneResult) {
    // The result screen offers only "continue".
    PutRow(kWhite, kSpriteContinueRow, 320.0f, 236.0f);
    // The bar sits at the fixed row position without consulting menu_cursor, since there is no
    // second row to choose.
    Put(kAnchorTopCentre, kSpriteCursor, 320.0f, 236.0f, PulsingAlpha());
    return;
  }
  constexpr float kRowY[2] = {224.0f, 248.0f};
  const bool on_quit = pause.menu_cursor == kMenuQuit;
  PutRow(on_quit ? kGreyedRow : kWhite, kSpriteContinueRow, 320.0f, kRowY[0]);
  PutRow(on_quit ? kWhite : kGreyedRow, kSpriteQuitRow, 320.0f, kRowY[1]);
  // The bar shares the chosen row's position and pulses between invisible and fully opaque.
  Put(kAnchorTopCentre, kSpriteCursor, 320.0f, kRowY[on_quit ? 1 : 0], PulsingAlpha());
}

// The chosen answer under the cursor bar every question shares, held
// bright enough to read at every frame.
void DrawConfirmation(const PauseBlock& pause) {
  PutPauseSprite(kPauseSpriteConfirmation, kAnchorCentre, QuestionFrameX(GetRegionCode()), kQuestionFrameY,
                 kPauseDepth, kQueued, 1.0f);
  const float cursor_y =
      pause.confirmation_cursor == kAnswerYes ? kConfirmationCursorYesY : kConfirmationCursorNoY;
  // Drawn at a slightly smaller depth than the question's frame, 0.000019 against 0.00002, so that
  // the bar lies in front of it.
  PutPauseSprite(kPauseSpriteQuitCursor, kAnchorTopCentre, kConfirmationCursorX, cursor_y, kCursorDepth, kQueued,
                 YesNoCursorPulse(static_cast<std::int32_t>(GlobalFrameCount)));
}

}  // namespace

// Draws at most one of three pictures, the error stop before the question and the question before
// the menu, and adds the dimming independently of which was chosen.
void DrawPauseMenu() {
  const PauseBlock& pause = GetPauseBlock();
  if (!pause.draw) return;
  if (pause.read_error_stop) {
    Put(kAnchorCentre, kSpriteReadError, 320.0f, 240.0f);
    // Counts 0 to 44 of each 60 show the sprite and 45 to 59 leave it out, while the message
    // itself stays up.
    if (GlobalFrameCount % kBlinkPeriod < kBlinkShown)
      Put(kAnchorCentre, kSpriteReadErrorBlink, 320.0f, 240.0f);
  } else if (pause.confirmation_shown) {
    // This branch has to come before the menu's, because menu_owner[0] stays set while the
    // question is open and would otherwise bring up the menu.
    DrawConfirmation(pause);
  } else if (pause.menu_owner[0] || pause.menu_owner[1]) {
    DrawMenu(pause);
  }
  // The flag is raised when the menu opens, dropped while the question is up and raised again on
  // "no". Being drawn last does not put the sprite on top, as its depth decides that.
  if (pause.dim) {
    GetPauseDrawCalls().put_sprite_ex(kBlack, 0, kSpriteDim, 0.0f, 0.0f, kDimDepth, kDimScaleX, kDimScaleY,
                                      kDimFlags, kDimAlpha, kQueued);
  }
}

}  // namespace kwal

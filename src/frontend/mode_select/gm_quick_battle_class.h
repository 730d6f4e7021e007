#pragma once
// `GmQuickBattleClass`: the quick game's battle selection. A carousel of
// five short games, each one drill stage, played alone or by two players
// against each other (chosen on a small panel opened with Space); decide
// shows the game's rules and pass line, decide again hands the stage over.
// Sub-states: 0 the list, 1 and 2 a 20-frame slide to the previous or next
// game, 3 the confirmation (music stopped), 4 starting. Cancel steps back
// one level. Game variable 3 remembers the game.

#include <cstdint>

#include "frontend/menu_cursor.h"
#include "frontend/mode_select/game_mode_task.h"

namespace kwal {

inline constexpr std::int16_t kQuickBattleList = 0;
inline constexpr std::int16_t kQuickBattleSlideToPrevious = 1;
inline constexpr std::int16_t kQuickBattleSlideToNext = 2;
inline constexpr std::int16_t kQuickBattleConfirm = 3;
inline constexpr std::int16_t kQuickBattleStarting = 4;
inline constexpr std::int32_t kQuickBattleVar = 3;
inline constexpr std::int16_t kQuickBattleSingle = 0;
inline constexpr std::int16_t kQuickBattleVersus = 1;

// The drill a game plays (its stage is 20 + the drill); -1 outside 0 to 4.
int QuickBattleDrill(int game);
// The game the list opens on: the remembered one taken as a signed byte,
// 0 when that is negative or not below the game count.
std::int16_t QuickBattleFirstGame(std::int32_t remembered);

class GmQuickBattleClass : public GameModeTask {
 public:
  GmQuickBattleClass();
  ~GmQuickBattleClass() override;

  // "&GmQuickBattleClass::Ctrl".
  void Ctrl();
  bool Decide(std::int32_t value);
  bool Cancel();

  std::int16_t game = 0;
  std::int16_t target_game = 0;
  std::int16_t game_count = 5;
  std::int16_t reserved = 0;
  std::int16_t panel_open = 0;
  std::int16_t sub_state = kQuickBattleList;
  std::int16_t play_style = kQuickBattleVersus;
  std::int16_t style_row = kQuickBattleVersus;
  MenuCursor cursor{};

 private:
  void CacheDetails(int which, bool cache);
  void StepList();
  void StepPanel();
  void Draw();
  void DrawTop(const char* const* rules);
  void DrawCarousel();
  void DrawSlide();
  void DrawConfirmation();
  std::uint32_t pulse_ = 0;
};

}  // namespace kwal

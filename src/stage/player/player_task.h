#pragma once
// The in-game player: a `PlayerTask` per side runs the side's state machine
// over its `PlayerSideRecord` (start, continue, resume, join, playing,
// continue countdown, game over, out of play, please wait), and
// `PrePlayerTask` and `PostPlayerTask` run before and after the two every
// frame for the per-frame counters, the damage shake and the play style.

#include <cstdint>

#include "engine/task_system.h"

namespace kwal {

// Player states.
inline constexpr int kPlayerStart = 0;
inline constexpr int kPlayerContinue = 1;
inline constexpr int kPlayerResume = 2;
inline constexpr int kPlayerJoin = 3;
inline constexpr int kPlayerContinueCountdown = 4;
inline constexpr int kPlayerPlaying = 5;
inline constexpr int kPlayerGameOver = 6;
inline constexpr int kPlayerLeftPlay = 7;
inline constexpr int kPlayerOut = 9;
inline constexpr int kPlayerPleaseWait = 10;
// Out of lives outside the story: no continue; the stage's mode decides.
inline constexpr int kPlayerOutInModeStage = 13;
inline constexpr int kPlayerStateCount = 14;

// "PLEASE WAIT" over a waiting side: at x = 80 + 248 x side of the text
// printer, shown for 32 frames, then eleven blanks for 32.
inline constexpr int kPleaseWaitX = 80;
inline constexpr int kPleaseWaitSideStep = 248;
inline constexpr std::uint32_t kPleaseWaitBlinkFrames = 32;
// The line printed at a global frame count.
const char* PleaseWaitLine(std::uint32_t frame);

class PlayerTask : public virtual SystemTask2 {
 public:
  explicit PlayerTask(int side);
  ~PlayerTask() override;
  void init();

  int side() const { return side_; }

 private:
  int side_;
  int entered_state_ = -1;  // the state whose entry action has run
};

class PrePlayerTask : public virtual SystemTask2 {
 public:
  PrePlayerTask();
  void exec();
};

class PostPlayerTask : public virtual SystemTask2 {
 public:
  PostPlayerTask();
  ~PostPlayerTask() override;
  void exec();
};

// The stage build's creators (each at the end of `list`).
void CreatePrePlayerTask(SYSTEM_TASK* list);
void CreatePlayerTask0(SYSTEM_TASK* list);
void CreatePlayerTask1(SYSTEM_TASK* list);
// Both sides' players, as the menu scenes build them behind their screens.
void CreatePlayerTasks(SYSTEM_TASK* list);
void CreatePostPlayerTask(SYSTEM_TASK* list);

// Puts every side in play (state 5) back to its start, as a new play starts
// it: when its player task next runs, the start gives it its lives, score
// and items again and clears the story stages' grades. The counts of sides
// in play and in the game give back what its earlier start added, which the
// new start adds again.
void RestartSidesInPlay();

// Whether the player state table marks a side in this state as out of play
// (states 4 and 9).
bool IsPlayerStateOut(int state);

// Whether the running game mode ends a stage whose sides are out of lives
// (its own game-over end). A side out of lives on a stage numbered 10 or
// above waits for that (state 13); where nothing would decide, on a stage
// played under the story's controller or under none, it takes the story's
// way: the continue countdown, then the game over. The shell installs the
// query (the modes sit above the players); null: the stage number decides.
using ModeDecidesLossQuery = bool (*)();
void SetModeDecidesLossQuery(ModeDecidesLossQuery query);

}  // namespace kwal

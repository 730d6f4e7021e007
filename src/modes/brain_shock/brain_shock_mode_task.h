#pragma once
// `BrainShockModeTask`: the controller of a word-quiz stage (spawn kind 21,
// stages 53 to 62). The stage's script spawns each question's minions (spawn
// kind 25) and quiz boards (kind 22) and picks their words through the event
// hook the mode installs; the mode lays the minions out, flies them in,
// shows their boxes, judges the typed answers against the answer gauge,
// scores, and ends the stage. Script and mode talk through item flags:
// 128 play may start, 129 clock started, 130 play over, 131 record filled,
// 132 leave, 133 left, 202 the play view is held, 203 no quiz board alive,
// 204 the turn's minions are in, 224 every question is done.
//
// The turn cycle every stage shares and the choice sub-games of stages 53,
// 54, 59, 60, 61 and 62 are here; the memory sub-games of stages 55 to 58
// (a board sequence, recall, order and pairs) are in brain_memory_games.cpp.

#include <array>
#include <cstdint>
#include <span>

#include "engine/math_types.h"
#include "modes/brain_shock/brain_quiz_motion.h"
#include "modes/brain_shock/brain_shock_rules.h"
#include "modes/mode_ctrl_task.h"
#include "stage/countdown/countdown_gauge.h"

namespace kwal {

class SingleWordBoxClass;

inline constexpr int kItemBrainMayStart = 128;
inline constexpr int kItemBrainClockStarted = 129;
inline constexpr int kItemBrainPlayOver = 130;
inline constexpr int kItemBrainRecordFilled = 131;
inline constexpr int kItemBrainLeave = 132;
inline constexpr int kItemBrainLeft = 133;
inline constexpr int kItemBrainViewHeld = 202;
inline constexpr int kItemBrainNoBoard = 203;
inline constexpr int kItemBrainTurnReady = 204;
inline constexpr int kItemBrainFinished = 224;

// The answer gauge stands right of side 0's lives, which end by x 155 (three
// icons, or the counter form after a wrong answer), left of the question
// counter, and low enough that its dial's marks clear the answer boxes of
// the row at y 308.
inline constexpr int kBrainGaugeOffsetX = 96;
inline constexpr int kBrainGaugeOffsetY = 4;

enum BrainPhase : std::int32_t {
  kBrainIdle = 0,
  kBrainLayingOut = 1,
  kBrainAnswering = 2,
  kBrainAnswered = 3,
  kBrainNextTurn = 4,
  kBrainFinishing = 5,
  kBrainOver = 6,
};

inline constexpr std::uint32_t kBrainTurnLaidOut = 0x1;
inline constexpr std::uint32_t kBrainTurnRevealed = 0x2;
inline constexpr std::uint32_t kBrainTurnNeedsNoBoard = 0x4;
inline constexpr std::uint32_t kBrainTurnNeedsMinion = 0x8;

// What the result screen reads of the play beside `BrainShockRecord`.
BrainPlayFacts& GetBrainPlayFacts();

class BrainShockModeTask : public ModeCtrlTask {
 public:
  BrainShockModeTask();
  ~BrainShockModeTask() override;
  void Exec();

  // The hooks' work.
  void JudgeWord(int side, SingleWordBoxClass* box);
  void LockOnKey(int side, SingleWordBoxClass* box);
  std::int32_t ChooseWord(int role, int index, int value);

  // How a turn ends.
  void EndTurn(bool correct, bool timed_out, int side);

  int stage = 0;
  const BrainStageParams* params = nullptr;
  std::int32_t turn_count = 0;
  std::int32_t question_total = 0;
  std::int32_t damage_delay = 0;
  std::array<std::uint8_t, 2> pending_damage{};
  std::int32_t step_timer = 0;
  std::int32_t word_slot = 0;
  std::int32_t word_file = -1;
  std::int32_t effect_shown = 0;
  std::array<Vec3, 16> targets{};
  std::int32_t wait_frames = 0;
  CountdownGauge answer_gauge;
  std::int32_t phase = kBrainIdle;
  std::int32_t answer_state = 0;
  std::uint32_t turn_flags = 0;
  std::int32_t lock_state = -1;
  std::int32_t locked_box_id = -1;
  std::int32_t colour_group = 80;
  std::int32_t pick = 0;
  std::int32_t first_chosen = -1;
  std::int32_t second_chosen = -1;
  // Stage 60's two correct boxes, -1 once answered (or unset).
  std::int32_t first_correct_box = -1;
  std::int32_t second_correct_box = -1;
  bool view_saved = false;
  bool end_message_shown = false;
  BrainCameraPose saved_camera;

  // The memory sub-games (stages 55 to 58).
  std::int32_t item_index = 0;
  std::int32_t item_count = 3;
  std::uint8_t step_armed = 0;
  std::int32_t locked_slot = -1;
  std::array<std::uint8_t, 22> answered{};
  std::int32_t turn_complete = 0;
  std::array<std::int32_t, 6> order{-1, -1, -1, -1, -1, -1};
  std::int32_t no_miss = 1;
  std::int32_t boxes_moved = 0;
  BrainMover order_mover;
  std::array<BrainMover, 2> pair_movers{};
  // The turn's boards by their place in the sequence (board indices, -1
  // none).
  std::array<int, 16> board_slots{};
  // The answer gauge's frames when the turn ended (the turn's bonus).
  std::int32_t gauge_at_turn_end = 0;

 private:
  void StartTurn();
  bool LayOutTurn();
  void PlaceMinions();
  void Reveal();
  void AnswerStep();
  void CheckTurnEnd();
  void CheckEnd();
  bool CheckLeave();
  void StepDamageDelay();
  void ApplyColours();
  void DiscardTurnBoxes();
  void RevealWrongAnswer();
  void LogRightAnswers() const;
  void FillRecord();
  void Draw();
  void LoadTurnWords();
  void StopAnswer();
  BrainPlayFacts Facts() const;
  void HoldCamera(bool jitter);
  // The game-sheet caption of the moment, -1 none.
  int CaptionId() const;

  // The memory sub-games; each does nothing outside its stage.
  void SetUpMemoryTurn();
  // False while the turn cannot be laid out yet.
  bool LayOutMemoryTurn();
  void RevealMemoryTurn();
  void MemoryAnswerStep();
  void SequenceStep();
  void RecallStep();
  void OrderStep();
  void PairStep();
  // True when the word was the memory stage's to judge.
  bool JudgeMemoryWord(int side, SingleWordBoxClass* box);
  // Stages 56 to 58 score a turn by their own rules; true when the stage
  // is finished.
  bool ScoreMemoryTurn(bool correct);
  // Stage 57 and 58's correct end once every item is in.
  bool EndMemoryTurnWhenDone();
};

// Event hook 0 and the two word hooks (each does nothing while no quiz is
// current). `value` is the value hook's record place (stage 57).
std::int32_t BrainShockEventHook(std::int32_t role, std::int32_t index, std::int32_t value);

void CreateBrainShockModeTask(std::span<const std::uint8_t> record);
BrainShockModeTask* SpawnBrainShockModeTask();

}  // namespace kwal

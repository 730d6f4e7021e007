/*
 * Runs one word-quiz stage as a task that poses questions, judges typed words and records the
 * result. Exec is the frame loop: `phase` goes from next turn to laying out, answering and
 * answered, then round again or on to finishing and over. The typing hooks enter through JudgeWord
 * and LockOnKey, and the event hook through ChooseWord, which picks the words. The event item
 * flags are the handshake with the stage script: some are raised here, others are waited for.
 * Stages 55 to 58 branch off to the memory methods at each step of the turn.
 */
#include "modes/brain_shock/brain_shock_mode_task.h"

#include <algorithm>
#include <cstddef>

#include "app/pause/game_state_stack.h"
#include "app/pause/pause_state.h"
#include "app/scenes/game_globals.h"
#include "app/scenes/scene_machine.h"
#include "boss/boss5/boss5_komono.h"
#include "enemy/enemy_ctrl_master.h"
#include "engine/random.h"
#include "engine/task_state.h"
#include "gamestate/credits.h"
#include "gamestate/game_vars.h"
#include "gamestate/hook_slots.h"
#include "gamestate/play_log.h"
#include "gamestate/player_slot.h"
#include "gamestate/progress_flags.h"
#include "gamestate/sound_ids.h"
#include "gamestate/stage_number.h"
#include "gamestate/typing_readouts.h"
#include "gamestate/typing_stats.h"
#include "modes/brain_shock/brain_answer_rules.h"
#include "modes/brain_shock/brain_memory_tables.h"
#include "modes/brain_shock/brain_mode_helpers.h"
#include "modes/brain_shock/brain_quiz_boards.h"
#include "modes/brain_shock/brain_quiz_layouts.h"
#include "modes/brain_shock/brain_shock_scoring.h"
#include "modes/brain_shock/brain_word_choice.h"
#include "modes/drill/drill_rules.h"
#include "modes/mode_carry_record.h"
#include "modes/mode_event_script.h"
#include "platform/log.h"
#include "render2d/game_sheet.h"
#include "render2d/result_sheet.h"
#include "render2d/sheet_rects.h"
#include "render2d/sprite_put.h"
#include "stage/camera/camera_task.h"
#include "stage/event/event_script_state.h"
#include "stage/mode_display/disp_elements.h"
#include "stage/player/player_services.h"
#include "stage/side_record.h"
#include "stage/stage_play_globals.h"
#include "typing/word_box_commands.h"
#include "typing/word_list_slots.h"
#include "typing/word_selection.h"

namespace kwal {
namespace {

constexpr std::int32_t kTypingTestVar = 19;
constexpr int kSideLeft = 9;
constexpr int kWordEventHook = 0;
constexpr std::int32_t kStage62EndTime = 36000;
constexpr std::int32_t kFlashPenalty = 300;
// Fixed counts, not seconds: they stay the same in the 50 Hz mode.
constexpr std::int32_t kTimeoutWait = 60;
constexpr std::int32_t kFinishWait = 120;
constexpr int kDamageClass = 1;
constexpr int kDamageCode = 13;
constexpr std::uint32_t kDiscardedBox = 0x20000;
constexpr std::uint32_t kRevealColour = 0x50;
constexpr int kCoverSprite = 62;
constexpr std::uint16_t kCoverFlags = 0x4005;
constexpr float kDepth = 0.0001f;
constexpr float kCaptionX = 64.0f;
constexpr float kCaptionY = 60.0f;
constexpr int kRecallAnsweringSprite = 330;
constexpr int kRecallViewingSprite = 331;
constexpr std::uint32_t kOpaque = 0xFFFFFFFF;
// The question numbers and their labels, loaded before the first question.
constexpr int kQuestionRows[] = {319, 320, 321, 322, 323, 324, 325, 326, 327, 328, 269, 270};

// Lives outside the task, so the facts can still be read after the task is gone. The constructor
// resets them and FillRecord stores the final values; during play, elapsed time and points come
// from Facts() instead.
BrainPlayFacts g_facts;

using brain::CountAnswer;
using brain::ForEachMinion;
using brain::Fps;
using brain::Item;
using brain::kCorrectSound;
using brain::kWrongSound;
using brain::Random;

// The variable's presence counts, whatever value it holds.
bool TypingTest() { return GetGameVar(kTypingTestVar) != kGameVarAbsent; }

// A null box yields 0, which carries no wrong-word bit.
std::uint32_t BoxAttributes(const SingleWordBoxClass* box) {
  return box != nullptr ? static_cast<std::uint32_t>(GetWordBoxWordAttributes(box->id)) : 0;
}

// Some rows follow from the stage: stage 57 asks for 22, 24, 30 and 145, stage 60 for 23, 25, 33
// and 148. The rest are the same for every stage. They are requested at the start of play, well
// before the result needs them.
void QueueBrainResultArtwork(int stage) {
  const bool points = IsBrainPointsStage(stage);
  RequestResultTexture(points ? 22 : 23);
  RequestResultTexture(points ? 24 : 25);
  RequestResultTexture(stage - 27);
  for (int row = 85; row <= 94; ++row) RequestResultTexture(row);
  RequestResultTexture(stage + 88);
  RequestResultTexture(226);
  RequestResultTexture(300);
}

// The hooks are plain functions without an object, so both adapters look the running mode up on
// each call and drop the event when it is not this one or there is no box.
void WordCompleteAdapter(int side, SingleWordBoxClass* box, int, int, int, const KeyStatsTable&) {
  BrainShockModeTask* mode = CurrentModeAs<BrainShockModeTask>();
  if (mode != nullptr && box != nullptr) mode->JudgeWord(side, box);
}

void CorrectKeyAdapter(int side, SingleWordBoxClass* box) {
  BrainShockModeTask* mode = CurrentModeAs<BrainShockModeTask>();
  if (mode != nullptr && box != nullptr) mode->LockOnKey(side, box);
}

}  // namespace

BrainPlayFacts& GetBrainPlayFacts() { return g_facts; }

// Sets up everything the first frame relies on: word list, hooks, gauge, records and artwork. A
// stage without params installs no event hook and has no question total; StartTurn then never lays
// out a turn, and the task stays until the script asks it to leave.
BrainShockModeTask::BrainShockModeTask() {
  stage = GetStageNumber();
  params = FindBrainStageParams(stage);
  ResetCountdownGauge(&answer_gauge);
  answer_gauge.SetOffset(kBrainGaugeOffsetX, kBrainGaugeOffsetY);
  ResetWordSelection();
  AddState(this, &BrainShockModeTask::Exec, 0, "&BrainShockModeTask::Exec", this);
  GetBrainShockRecord().fill(0);
  g_facts = BrainPlayFacts{};
  g_facts.quiz_play = true;
  g_facts.frames_per_second = Fps();
  if (params != nullptr) {
    // Drawn before the event hook is installed, so ChooseWord has a valid pick even ahead of the
    // first StartTurn. The range is 0 to pick_divisor - 1, and the divisor must not be 0.
    pick = static_cast<std::int32_t>(Random() % static_cast<std::uint32_t>(params->pick_divisor));
    word_slot = params->word_slot;
    question_total = BrainQuestionTotal(stage, TypingTest());
    // Stage 57's gauge is started once here because it times the whole stage; for the stages
    // Reveal lays out itself, the gauge starts anew with each question.
    if (stage == 57) answer_gauge.Start(params->answer_seconds * Fps());
    if (params->hook != BrainWordHook::kNone) SetEventHook(&BrainShockEventHook, kWordEventHook);
    LoadWordListFile(word_slot, WordListIndexOf(params->word_file));
  } else {
    platform::LogWarning("word quiz: stage %d is not a quiz stage; the mode waits for the leave", stage);
  }
  if (question_total > 0) questions.SetQuestions(question_total);
  // The mode's mark on both sides; whether a side played stays its own (an
  // absent side 1 must not show at the game over).
  GetSideRecord(0).mode_flags |= 0x1;
  GetSideRecord(1).mode_flags |= 0x1;
  SetWordCompleteHook(&WordCompleteAdapter);
  SetCorrectKeyHook(&CorrectKeyAdapter);
  // The mode shows each minion's box when it has flown in.
  SetBoss5KomonoTableClaimed(true);
  AcquireGameSheet();
  for (int row : kQuestionRows) LoadGameSheetRow(row);
  QueueBrainResultArtwork(stage);
  platform::LogInfo("word quiz: stage %d, %d questions", stage, question_total);
}

// Undoes the constructor. The hooks go first so that no typing event reaches a task being torn
// down, the word slot gets fix_02 back, and the minions die before the claim on their table is
// given up.
BrainShockModeTask::~BrainShockModeTask() {
  SetWordCompleteHook(nullptr);
  SetCorrectKeyHook(nullptr);
  SetEventHook(nullptr, kWordEventHook);
  ResetWordSelection();
  LoadWordListFile(word_slot, WordListIndexOf("fix_02"));
  Boss5KomonoKillAll();
  SetBoss5KomonoTableClaimed(false);
  DropGaugeTextureUser();
  DropGameSheet();
  ModeStartedFlag() = 0;
}

// Starts from the stored facts, which keep the quiz mark and the frame rate, and lays the live
// values over them. `finished` depends on `phase`, so CheckEnd sets the phase before it asks.
BrainPlayFacts BrainShockModeTask::Facts() const {
  BrainPlayFacts facts = g_facts;
  facts.finished = phase >= kBrainOver;
  facts.elapsed = clock.Elapsed();
  facts.final_time = clock.Elapsed();
  facts.points = points.Value(0);
  facts.all_correct = questions.AllCorrect();
  return facts;
}

// One frame. Nothing happens until the script raises kItemBrainMayStart. The order matters: the
// end and the leave come first, then the turn change, then waits and the ready and go displays,
// each of which returns early and so holds back the clock, the layout and the answering.
void BrainShockModeTask::Exec() {
  if (Item(kItemBrainMayStart) == 0) return;
  ModeStartedFlag() = 1;
  CheckEnd();
  if (CheckLeave()) return;
  StartTurn();
  // While the script's flag is up the view is shaken here; the call without jitter further down
  // eases it back in the same frame, when the frame gets that far.
  if (Item(kItemBrainViewHeld) != 0) HoldCamera(true);
  StepDamageDelay();
  // The count drops only while IsTopStateBelow(1) holds, so a wait can last longer than its number
  // of frames. StartTurn has already run, which is why an answered turn is cleared on the frame
  // after the count reaches 0.
  if (wait_frames > 0) {
    if (IsTopStateBelow(1)) --wait_frames;
    Draw();
    // Reached only on the frame that brings the count to 0, so the clean-up and the start of the
    // event script happen once.
    if (phase == kBrainFinishing && wait_frames == 0) {
      Item(kItemBrainFinished) = 1;
      KillAllEnemies();
      KillBrainBoards();
      Boss5KomonoKillAll();
      platform::LogInfo("word quiz: stage %d finished at %d frames, %d of %d correct", stage, clock.Elapsed(),
                        questions.correct, question_total);
      StartModeEventScript(*this);
    }
    return;
  }
  ready.Ctrl();
  if (!ready.IsEnd()) {
    ready.Disp();
    return;
  }
  if (!go.IsEnd()) {
    go.Ctrl();
    go.Disp();
    return;
  }
  // The pose is taken once, on the first frame after the go display. HoldCamera does nothing
  // before that, since it would have no pose to hold.
  if (!view_saved) {
    view_saved = true;
    saved_camera.position = GetCameraPos();
    GetCameraAngles(&saved_camera.pitch, &saved_camera.yaw, &saved_camera.roll);
    Item(kItemBrainViewHeld) = 1;
  }
  clock.Step();
  // Until the turn is laid out there is nothing to reveal or answer, but the counters stay on
  // screen.
  if (!LayOutTurn()) {
    Draw();
    return;
  }
  Reveal();
  HoldCamera(false);
  if (!IsPaused() && phase == kBrainAnswering) {
    AnswerStep();
    CheckTurnEnd();
  }
  Draw();
}

// --- The turn cycle ----------------------------------------------------------

void BrainShockModeTask::StartTurn() {
  if (Item(kItemBrainMayStart) != 0 && Item(kItemBrainClockStarted) == 0) {
    // Only stage 62 passes an end time. The clock is frozen at once and runs from the moment a
    // question's boxes are shown.
    clock.Init(0, 0, stage == 62 ? kStage62EndTime : 0);
    clock.Freeze();
    GetStagePlayGlobals().play_time_flag = 1;
    Item(kItemBrainClockStarted) = 1;
    phase = kBrainNextTurn;
  }
  // Clears the answered turn once its wait is over. It falls through to the set-up below, so the
  // next turn begins in the same call.
  if (phase == kBrainAnswered && wait_frames == 0) {
    KillAllEnemies();
    KillBrainBoards();
    Boss5KomonoKillAll();
    phase = kBrainNextTurn;
  }
  if (phase != kBrainNextTurn || params == nullptr) return;
  pick = static_cast<std::int32_t>(Random() % static_cast<std::uint32_t>(params->pick_divisor));
  lock_state = -1;
  locked_box_id = -1;
  answer_state = 0;
  word_file = -1;
  // LayOutTurn must then wait until the old boards are gone and at least one new minion exists.
  turn_flags |= kBrainTurnNeedsNoBoard | kBrainTurnNeedsMinion;
  LoadTurnWords();
  SetUpMemoryTurn();
  if (stage == 60) {
    SetWordPickIndex(-1);
    first_correct_box = second_correct_box = -1;
    // Two different places from 0 to 3, redrawn until they differ. Reveal turns them into box ids
    // by counting the minions in slot order; the first must be typed before the second.
    first_chosen = static_cast<std::int32_t>(Random() % 4);
    do {
      second_chosen = static_cast<std::int32_t>(Random() % 4);
    } while (second_chosen == first_chosen);
  }
  phase = kBrainLayingOut;
}

// A turn without its own file keeps the list that is already loaded. Stage 60 loads into the
// mode's word slot instead of the stage's.
void BrainShockModeTask::LoadTurnWords() {
  const char* name = BrainTurnWordFile(stage, turn_count);
  if (name == nullptr) return;
  const int index = WordListIndexOf(name);
  const int slot = stage == 60 ? kModeWordSlot : word_slot;
  if (index == word_file) return;
  LoadWordListFile(slot, index);
  word_file = index;
}

// Tries each frame to lay the turn out and returns true once that is done, straight away on later
// frames. It needs the laying-out phase, no old board, a minion where one is asked for, and the
// script's ready flag.
bool BrainShockModeTask::LayOutTurn() {
  if ((turn_flags & kBrainTurnLaidOut) != 0) return true;
  const bool board_alive = AnyBrainBoardAlive();
  // Raised before the phase is checked, so the script learns that the boards are gone in any
  // phase.
  if (!board_alive) Item(kItemBrainNoBoard) = 1;
  if (phase != kBrainLayingOut) return false;
  if ((turn_flags & kBrainTurnNeedsNoBoard) != 0 && board_alive) return false;
  if ((turn_flags & kBrainTurnNeedsMinion) != 0 && Boss5KomonoCount() == 0) return false;
  if (Item(kItemBrainTurnReady) == 0) return false;
  // The flag is used up here; the script has to raise it again for the next turn.
  Item(kItemBrainTurnReady) = 0;
  if (stage >= 55 && stage <= 58) return LayOutMemoryTurn();
  if (BrainDropsOneWrongMinion(stage, turn_count)) {
    // Collects the wrong minions first and kills one after the walk, so each has the same chance
    // of leaving. With none there is no draw, which would otherwise divide by 0.
    std::array<int, kKomonoSlotCount> wrong{};
    int count = 0;
    ForEachMinion([&](int slot, Boss5KomonoTask&) {
      if ((GetWordBoxWordAttributes(Boss5KomonoGetBoxId(slot)) & kBrainWrongWord) != 0) wrong[count++] = slot;
    });
    if (count > 0) Boss5KomonoKill(wrong[Random() % static_cast<std::uint32_t>(count)]);
  }
  if (stage == 61) {
    for (int i = 0; i < kBrainBoardCount; ++i) RemoveBrainBoard(i);
    // The category asked for, 0 to 3. For stage 61 answer_state holds this and not a viewing or
    // answering step.
    answer_state = static_cast<std::int32_t>(Random() % 4);
    if (turn_count < 7) {
      // Turns 0 to 3 lose two minions and turns 4 to 6 one, so four minions become two or three,
      // as the layouts expect. A minion of the asked category is kept, so an answer remains.
      int to_remove = turn_count > 3 ? 1 : 2;
      ForEachMinion([&](int slot, Boss5KomonoTask&) {
        if (to_remove > 0 && BrainWordCategory(GetWordBoxWordAttributes(Boss5KomonoGetBoxId(slot))) != answer_state) {
          Boss5KomonoKill(slot);
          --to_remove;
        }
      });
    }
    // Lead-in before the first question: 179 frames at 60 a second. AnswerStep counts it down.
    if (turn_count == 0) step_timer = 3 * Fps() - 1;
  }
  PlaceMinions();
  EnableWordBoxMgr();
  turn_flags |= kBrainTurnLaidOut;
  return true;
}

// Puts each minion at its start and hides its box until Reveal. Spots go by order of the walk and
// wrap round, so a fifth minion on four spots takes the first again, while targets are stored by
// slot because Reveal looks them up that way.
void BrainShockModeTask::PlaceMinions() {
  const std::span<const BrainMinionSpot> spots = BrainMinionSpots(stage, turn_count);
  if (spots.empty()) return;
  std::size_t n = 0;
  ForEachMinion([&](int slot, Boss5KomonoTask& minion) {
    const BrainMinionSpot& spot = spots[n++ % spots.size()];
    minion.position = spot.start;
    targets[static_cast<std::size_t>(slot)] = spot.target;
    Boss5KomonoShowBox(slot, false);
    Boss5KomonoEnableBox(slot, false);
  });
}

void BrainShockModeTask::Reveal() {
  if ((turn_flags & kBrainTurnRevealed) != 0 || params == nullptr) return;
  if (stage >= 56 && stage <= 58) {
    RevealMemoryTurn();
    return;
  }
  const std::span<const BrainBoxSpot> row = BrainBoxRow(stage, turn_count);
  std::array<bool, kKomonoSlotCount> arrived{};
  bool any = false;
  bool all_arrived = true;
  ForEachMinion([&](int slot, Boss5KomonoTask& minion) {
    any = true;
    // During a pause nobody moves; a minion counts as arrived when its z already equals the
    // target's.
    const bool here = IsPaused() ? minion.position.z == targets[static_cast<std::size_t>(slot)].z
                                 : StepBrainApproach(minion.position, targets[static_cast<std::size_t>(slot)]);
    arrived[static_cast<std::size_t>(slot)] = here;
    all_arrived = all_arrived && here;
  });
  if (!any || row.empty()) return;
  if (BrainRevealWaitsForAll(stage) && !all_arrived) return;
  bool shown = false;
  std::size_t n = 0;
  int index = 0;
  ForEachMinion([&](int slot, Boss5KomonoTask&) {
    // The count includes minions still in flight, so a box's place does not depend on who arrives
    // first.
    const BrainBoxSpot& spot = row[n++ % row.size()];
    const int box = Boss5KomonoGetBoxId(slot);
    // Recorded before the arrival check, so both answers are known as soon as the first box
    // appears.
    if (stage == 60 && index == first_chosen) first_correct_box = box;
    if (stage == 60 && index == second_chosen) second_correct_box = box;
    ++index;
    if (!arrived[static_cast<std::size_t>(slot)]) return;
    Boss5KomonoShowBox(slot, true);
    // Stage 61 lets its boxes be typed only once the lead-in is over.
    Boss5KomonoEnableBox(slot, stage != 61 || step_timer == 0);
    PlaceWordBox(box, spot.x, spot.y, kBrainBoxDepth);
    shown = true;
  });
  // The first box shown starts the question. The phase changes here, so late arrivals on later
  // frames neither restart the gauge nor count the question again.
  if (shown && phase == kBrainLayingOut) {
    answer_gauge.Start(params->answer_seconds * Fps());
    answer_gauge.blink = 0;
    clock.Unfreeze();
    phase = kBrainAnswering;
    GetBrainShockRecord()[kBrainRecordPosed] += 1;
    platform::LogInfo("word quiz: question %d asked", questions.Answered() + 1);
    LogRightAnswers();
  }
  // The reveal is over once every minion stands on its place; until then the
  // late ones keep flying in.
  if (all_arrived) turn_flags |= kBrainTurnRevealed;
}

// Colours the open boxes by the whole seconds left; 119 frames at 60 a second count as 1. Group 0
// means no change, and colour_group remembers the last one so that boxes are touched only when it
// changes.
void BrainShockModeTask::ApplyColours() {
  // Stage 56 colours its boards while they are on view.
  const bool viewing = stage == 56 && answer_state == 0;
  const int group = BrainColourGroup(stage, viewing, answer_gauge.frames_left / Fps());
  if (group == 0 || group == colour_group) return;
  if (viewing) {
    for (int i = 0; i < kBrainBoardCount; ++i) SetWordBoxColourMode(BrainBoardBoxId(i), group);
  } else {
    ForEachMinion([&](int slot, Boss5KomonoTask&) { SetWordBoxColourMode(Boss5KomonoGetBoxId(slot), group); });
  }
  colour_group = group;
}

// Advances the running question by one frame. Each stage decides here when its gauge moves;
// CheckTurnEnd, called straight after, reads the result.
void BrainShockModeTask::AnswerStep() {
  ApplyColours();
  switch (stage) {
    case 55:
    case 56:
    case 57:
    case 58:
      MemoryAnswerStep();
      return;
    case 61:
      // During the lead-in the clock is frozen and the gauge does not step. The frame that ends it
      // releases the clock and opens the boxes that Reveal had left disabled.
      if (step_timer > 0) {
        clock.Freeze();
        if (--step_timer == 0) {
          clock.Unfreeze();
          ForEachMinion([](int slot, Boss5KomonoTask&) { Boss5KomonoEnableBox(slot, true); });
        }
        return;
      }
      answer_gauge.Step();
      return;
    case 62:
      // The gauge runs only while no key has locked on. A lock state of 1 starts the effect, once
      // thanks to effect_shown, and leaves the gauge standing and blinking.
      if (lock_state == -1) {
        answer_gauge.Step();
        effect.Ctrl();
      } else if (lock_state == 1 && effect_shown == 0) {
        effect.Start(320.0f, 240.0f, 2.0f);
        effect_shown = 1;
        answer_gauge.blink = 1;
      }
      return;
    case 59:
      answer_gauge.Step();
      // Tested for equality after the step, so only the step that lands on 900 removes a minion;
      // that is 15 seconds at 60 frames a second. The victim is drawn from the first two wrong
      // minions in slot order.
      if (answer_gauge.frames_left == 900) {
        std::array<int, 2> wrong{-1, -1};
        int count = 0;
        ForEachMinion([&](int slot, Boss5KomonoTask&) {
          if (count < 2 && (GetWordBoxWordAttributes(Boss5KomonoGetBoxId(slot)) & kBrainWrongWord) != 0)
            wrong[static_cast<std::size_t>(count++)] = slot;
        });
        if (count > 0) Boss5KomonoKill(wrong[Random() % static_cast<std::uint32_t>(count)]);
      }
      return;
    default:
      answer_gauge.Step();
      return;
  }
}

// Ends a question whose time has run out. An empty gauge or a finished clock leads to damage and a
// wrong answer; otherwise the memory stages may end their turn here by being done.
void BrainShockModeTask::CheckTurnEnd() {
  if (phase != kBrainAnswering) return;
  bool timed_out = false;
  if (answer_gauge.frames_left <= 0) {
    if (stage == 62) {
      clock.AddTime(kFlashPenalty);
      clock.Flash();
    }
    if (stage == 57) item_index = item_count;
    // An empty gauge ends the turn in stage 55 and in stage 56's answering step at once; elsewhere
    // only when step_timer is 0.
    timed_out = stage == 55 || (stage == 56 && answer_state == 1) || step_timer == 0;
  }
  if (!timed_out && !clock.IsOver()) {
    EndMemoryTurnWhenDone();
    return;
  }
  const unsigned sides = BrainTimeoutDamageSides(BothSidesInPlay(), false, 0);
  for (int side = 0; side < kPlaySideCount; ++side) {
    if ((sides & (1u << side)) != 0) DamagePlayer(kDamageClass, side, kDamageCode);
  }
  platform::LogInfo("word quiz: question %d timed out", questions.Answered() + 1);
  // StopAnswer must come before EndTurn: it sets the answered phase, which EndTurn may then raise
  // to finishing.
  StopAnswer();
  EndTurn(false, true, 0);
  // EndTurn leaves 1 frame for an ordinary turn, raised to 60 here, or 120 when the stage is
  // finishing, which is kept.
  wait_frames = std::max(wait_frames, kTimeoutWait);
}

void BrainShockModeTask::StopAnswer() {
  // Read before the gauge is stopped.
  gauge_at_turn_end = answer_gauge.frames_left;
  // Stage 57's gauge times the whole stage; its turns only pause it.
  if (stage != 57) answer_gauge.Stop();
  clock.Freeze();
  // A stage that is already finishing must not fall back to an ordinary answered turn.
  if (phase != kBrainFinishing) phase = kBrainAnswered;
}

// Books the answer, decides whether the stage is finished and sets how long the outcome stays on
// view. The caller has already stopped the gauge and the clock. `side` takes the damage for a
// wrong answer and is not used on a timeout.
void BrainShockModeTask::EndTurn(bool correct, bool timed_out, int side) {
  questions.Answer(correct);
  if (!correct) GetSideRecord(0).lives = 9;
  wait_frames = 1;
  // The scoring stands left of the ||, so stages 56 to 58 score their turn even when the clock is
  // over.
  const bool finished = (stage >= 56 && stage <= 58 ? ScoreMemoryTurn(correct)
                                                    : questions.Answered() >= question_total) ||
                        clock.IsOver();
  DiscardTurnBoxes();
  if (finished) {
    phase = kBrainFinishing;
  } else {
    // Clearing the flags lets the next turn be laid out and revealed. A finishing stage keeps
    // them, so LayOutTurn does not begin another.
    turn_flags &= ~(kBrainTurnLaidOut | kBrainTurnRevealed | kBrainTurnNeedsNoBoard | kBrainTurnNeedsMinion);
  }
  if (!correct && !timed_out) {
    RevealWrongAnswer();
    // At 60 frames a second the answer is shown for 96 frames and the damage falls after 36,
    // inside that wait; at 50 they are 80 and 30.
    wait_frames = Fps() * 16 / 10;
    damage_delay = Fps() * 6 / 10;
    if (side >= 0 && side < kPlaySideCount) pending_damage[static_cast<std::size_t>(side)] = 1;
  }
  if (phase == kBrainFinishing) {
    // Replaces any wait set above. turn_count then stays on the last question.
    wait_frames = kFinishWait;
  } else {
    ++turn_count;
  }
}

void BrainShockModeTask::DiscardTurnBoxes() {
  const auto discard = [this](int box) {
    // Skips missing boards, whose id is -1, and the box the player's key locked on to.
    if (box < 0 || box == locked_box_id) return;
    EnableWordBox(box, false);
    SetWordBoxFlags(box, kDiscardedBox);
  };
  for (int i = 0; i < kBrainBoardCount; ++i) discard(BrainBoardBoxId(i));
  ForEachMinion([&](int slot, Boss5KomonoTask&) { discard(Boss5KomonoGetBoxId(slot)); });
}

// Shows the solution after a wrong answer: right boxes are recoloured and the owners of the others
// are defeated. Stage 61 calls a box right by its category, other stages by the missing wrong-word
// bit.
void BrainShockModeTask::RevealWrongAnswer() {
  ForEachMinion([&](int slot, Boss5KomonoTask&) {
    const int box = Boss5KomonoGetBoxId(slot);
    if (box < 0) return;
    const std::uint32_t attributes = static_cast<std::uint32_t>(GetWordBoxWordAttributes(box));
    const bool right = stage == 61 ? BrainWordCategory(attributes) == answer_state
                                   : (attributes & kBrainWrongWord) == 0;
    if (right) {
      SetWordBoxColourMode(box, kRevealColour);
    } else {
      DefeatWordBoxOwner(box);
    }
  });
}

// Names the boxes that answer the question, so that a recorded play can be
// checked (and made) against the log's "registered" lines.
void BrainShockModeTask::LogRightAnswers() const {
  if (stage == 60) {
    // Both answers, in the order they must be typed.
    for (const int box : {first_correct_box, second_correct_box})
      platform::LogDebug("word quiz: question %d, box %d answers (frame %u)", questions.Answered() + 1, box,
                         static_cast<unsigned>(GlobalFrameCount));
    return;
  }
  ForEachMinion([&](int slot, Boss5KomonoTask&) {
    const int box = Boss5KomonoGetBoxId(slot);
    if (box < 0) return;
    const std::uint32_t attributes = static_cast<std::uint32_t>(GetWordBoxWordAttributes(box));
    bool right = (attributes & kBrainWrongWord) == 0;
    if (stage == 61) right = BrainWordCategory(attributes) == answer_state;
    if (right) platform::LogDebug("word quiz: question %d, box %d answers (frame %u)", questions.Answered() + 1, box,
                         static_cast<unsigned>(GlobalFrameCount));
  });
}

void BrainShockModeTask::StepDamageDelay() {
  // Lets the call that brings the count to 0 through and no other: set to 36, the damage lands on
  // the 36th call. Exec calls this ahead of its wait check, since the delay runs during the wait.
  if (damage_delay <= 0 || --damage_delay > 0) return;
  for (int side = 0; side < kPlaySideCount; ++side) {
    if (pending_damage[static_cast<std::size_t>(side)] == 0) continue;
    DamagePlayer(kDamageClass, side, kDamageCode);
    pending_damage[static_cast<std::size_t>(side)] = 0;
    platform::LogInfo("word quiz: side %d takes the wrong answer's damage", side);
  }
}

// --- The hooks -----------------------------------------------------------------

void BrainShockModeTask::JudgeWord(int side, SingleWordBoxClass* box) {
  if (phase != kBrainAnswering) return;
  // The memory stages get the word first; what they claim is not judged again below.
  if (JudgeMemoryWord(side, box)) return;
  const std::uint32_t attributes = BoxAttributes(box);
  bool correct = false;
  bool judged = true;
  if (stage == 60) {
    // The first of the two answers counts as a right answer but leaves the question open. Its id
    // becomes -1, which is what allows the second to be accepted; typing the second one first is
    // wrong.
    if (box->id == first_correct_box) {
      first_correct_box = -1;
      CountAnswer(side, true);
      PlaySeByKey(kCorrectSound);
      return;
    }
    correct = box->id == second_correct_box && first_correct_box == -1;
  } else if (stage == 61) {
    correct = BrainWordCategory(attributes) == answer_state;
  } else {
    const BrainVerdict verdict = JudgeBrainChoiceWord(stage, attributes);
    judged = verdict != BrainVerdict::kUnjudged;
    correct = verdict == BrainVerdict::kCorrect;
  }
  if (!judged) {
    // A word that answers nothing ends the question uncounted.
    StopAnswer();
    DiscardTurnBoxes();
    // turn_count is not raised and no answer is booked, so the same turn is set up again.
    turn_flags &= ~(kBrainTurnLaidOut | kBrainTurnRevealed | kBrainTurnNeedsNoBoard | kBrainTurnNeedsMinion);
    wait_frames = 1;
    return;
  }
  CountAnswer(side, correct);
  if (correct) {
    GetBrainShockRecord()[kBrainRecordCorrect] += 1;
    PlaySeByKey(kCorrectSound);
  } else {
    // A wrong answer costs the time left: with 200 frames on the gauge, 200 are added, so a quick
    // guess gains nothing over waiting. It has to be read before StopAnswer stops the gauge.
    clock.AddTime(answer_gauge.frames_left);
    if (stage == 61) clock.Flash();
    PlaySeByKey(kWrongSound);
  }
  platform::LogInfo("word quiz: question %d answered %s", questions.Answered() + 1, correct ? "right" : "wrong");
  StopAnswer();
  EndTurn(correct, false, side);
}

// Called for a correct key in a box, before its word is complete. The rules may fail the question
// on that key alone, which adds the penalty and ends the turn like a wrong word.
void BrainShockModeTask::LockOnKey(int side, SingleWordBoxClass* box) {
  if (phase != kBrainAnswering) return;
  const BrainKeyLock lock = LockOnBrainKey(stage, answer_state != 0, lock_state, BoxAttributes(box));
  if (lock.fail_turn) {
    lock_state = 0;
    CountAnswer(side, false);
    clock.AddTime(kFlashPenalty);
    clock.Flash();
    PlaySeByKey(kWrongSound);
    platform::LogInfo("word quiz: question %d failed on its first key", questions.Answered() + 1);
    StopAnswer();
    EndTurn(false, false, side);
    return;
  }
  lock_state = lock.lock_state;
  // Remembered so that DiscardTurnBoxes spares this box.
  if (lock.locked_box) locked_box_id = box->id;
}

// Carries out what ChooseBrainWord decides for the script's request. The choice takes effect
// through the word selection's flags, cursors and lists; the return value is 0 in every case.
std::int32_t BrainShockModeTask::ChooseWord(int role, int index, int value) {
  if (params == nullptr) return 0;
  const BrainPickState state{pick, first_chosen, second_chosen};
  const BrainWordChoice choice = ChooseBrainWord(params->hook, role, index, state, Random());
  if (choice.clear_pick_switch) DisableBrainPickFlags();
  // Stage 56's items each come from the list their worth asks for.
  if (choice.load_list) LoadWordListFile(word_slot, WordListIndexOf(BrainRecallWordFile(turn_count, index)));
  // Stage 57 names the records itself: the script's value is the place in
  // the question's boards (role 0) or in its answers (role 1).
  if (choice.store_value) {
    if (role == 0) {
      SetCandidateCursor1(value);
    } else {
      SetCandidateCursor2(value);
    }
  }
  // A flag of 0 and a negative index both mean that the selection is left as it is.
  if (choice.flag != 0) SetWordSelectFlags(choice.flag);
  if (choice.sequential_index >= 0) SetWordPickIndex(choice.sequential_index);
  return 0;
}

std::int32_t BrainShockEventHook(std::int32_t role, std::int32_t index, std::int32_t value) {
  BrainShockModeTask* mode = CurrentModeAs<BrainShockModeTask>();
  return mode != nullptr ? mode->ChooseWord(role, index, value) : 0;
}

// --- The end -------------------------------------------------------------------

void BrainShockModeTask::CheckEnd() {
  // Starts when the script declares the play over and stops for good once the record is filled.
  // The frames between show the end message.
  if (Item(kItemBrainPlayOver) == 0 || Item(kItemBrainRecordFilled) != 0) return;
  // The phase is set and the clock stopped before the facts are read, so the verdict and the
  // record use final values and stay the same on every frame of the message.
  if (phase != kBrainOver) {
    phase = kBrainOver;
    clock.Stop();
    clock.Freeze();
  }
  const bool failed = params == nullptr || IsBrainConditionFailed(params->condition, Facts());
  if (!end_message_shown) {
    end_message_shown = true;
    const BrainEndMessage end = ChooseBrainEndMessage(failed, stage == 62 && clock.IsOver(), TypingTest());
    message.Show(end.picture, end.x, end.y, 1.0f);
    platform::LogInfo("word quiz: stage %d %s, end message %d", stage, failed ? "failed" : "passed", end.picture);
  }
  message.Ctrl();
  if (!message.IsEnd()) {
    message.Disp();
    return;
  }
  FillRecord();
  // Raised only after FillRecord, because the script may take it as leave to read the record.
  Item(kItemBrainRecordFilled) = 1;
  const int slot = GetPlayerSlot();
  // A pass is noted only in a saved slot and outside the typing test.
  if (!TypingTest() && !failed && IsSavedSlot(slot)) SetQuizResultFlag(0, stage - kFirstBrainStage);
}

// Writes the play's result from side 0's typing statistics, the clock and the points. Fractions
// are cut off, and a clock reading of 5400 becomes 90000 ms.
void BrainShockModeTask::FillRecord() {
  BrainShockRecord& record = GetBrainShockRecord();
  const PlayerTypingStats& stats = GetPlayerTypingStats(0);
  const float speed = GetStatSpeed(stats.totals);
  record[2] = static_cast<std::int32_t>(GetStatAccuracy(stats.totals) * 100.0f);
  record[3] = static_cast<std::int32_t>(GetStatReflex(stats.totals));
  // 60000 over the speed is a time in milliseconds: a speed of 300 a minute gives 200. A speed of
  // 0 would divide by zero and gives 0 instead.
  record[4] = speed > 0.0f ? static_cast<std::int32_t>(60000.0f / speed) : 0;
  // Milliseconds at 60 frames a second in either frame rate, as every
  // mode's result and the stored best times count them.
  record[kBrainRecordTimeMs] = clock.Elapsed() * 1000 / 60;
  record[kBrainRecordPoints] = points.Value(0);
  const RankedKeys weak = GetWeakestKeys(stats.keys);
  for (int i = 0; i < 5; ++i) record[static_cast<std::size_t>(kBrainRecordWeakKeys + i)] = weak[static_cast<std::size_t>(i)];
  // Keeps the finished facts for readers that outlive the task.
  g_facts = Facts();
  platform::LogInfo("word quiz: stage %d over, %d ms, %d of %d correct", stage, record[kBrainRecordTimeMs],
                    record[kBrainRecordCorrect], record[kBrainRecordPosed]);
}

bool BrainShockModeTask::CheckLeave() {
  // kItemBrainLeft makes the leave happen once, even if the script keeps its request up.
  if (Item(kItemBrainLeave) == 0 || Item(kItemBrainLeft) != 0) return false;
  Item(kItemBrainLeft) = 1;
  ResetPlayLog();
  ClearCredits();
  SetSidePlayState(0, kSideLeft);
  SetSidePlayState(1, kSideLeft);
  PutSprite(0, kCoverFlags, kCoverSprite, 0, 0, kDepth, 80.0f, 60.0f, 1.0f);
  const int scene = BrainLeaveScene(TypingTest());
  platform::LogInfo("word quiz: stage %d left for scene %d", stage, scene);
  RequestScene(scene);
  // The task gives itself up here; returning true makes Exec stop at once and touch nothing more.
  RemoveState(this);
  return true;
}

// Draws what the stage uses: the clock for the timed stages, points for 56 to 58. Once the play is
// over nothing is drawn, which leaves the screen to the end message.
void BrainShockModeTask::Draw() {
  if (phase >= kBrainOver) return;
  if (stage != 58) questions.Draw(0.0f, 0.0f, kDepth);
  if ((stage >= 53 && stage <= 55) || stage >= 59) clock.Draw(259.0f, 8.0f, 2);
  const int caption = CaptionId();
  if (caption >= 0) DrawGameBrainExplanation(caption, kCaptionX, kCaptionY, kDepth, 1.0f);
  const bool memory_points = stage >= 56 && stage <= 58;
  if (stage == 55 || (memory_points && answer_state != 0)) picture.Disp();
  if (stage == 56) {
    DrawGameSprite(answer_state == 0 ? kRecallViewingSprite : kRecallAnsweringSprite, 320.0f, 433.0f, kDepth,
                   kOpaque, kAnchorCentre);
  }
  if (stage == 58) {
    // The keys of the moment: Return while the boards are up, then the
    // typing keys.
    if (boxes_moved == 0) {
      DrawGameBrainKeyGuide(1, 253.0f, 450.0f, kDepth, 1.0f);
    } else {
      DrawGameBrainKeyGuide(0, 488.0f, 446.0f, kDepth, 1.0f);
    }
  }
  if (memory_points) points.Draw();
  if (stage == 62) effect.Disp();
  answer_gauge.Draw();
}

// Selects one of the stage's captions, or -1 when there are no params. Stages 55 to 58 switch from
// the first to the second when answering starts; stage 61 shows the one for the category asked,
// and the first outside the answering phase.
int BrainShockModeTask::CaptionId() const {
  if (params == nullptr) return -1;
  int index = 0;
  if (stage >= 55 && stage <= 58) {
    index = answer_state != 0 ? 1 : 0;
  } else if (stage == 61 && phase == kBrainAnswering) {
    index = std::clamp(answer_state, 0, 3);
  }
  return params->caption_ids[static_cast<std::size_t>(index)];
}

// Reads the camera afresh each frame and moves it one step toward the saved pose, so a view
// changed elsewhere is drawn back over several frames.
void BrainShockModeTask::HoldCamera(bool jitter) {
  if (!view_saved) return;
  BrainCameraPose now;
  now.position = GetCameraPos();
  GetCameraAngles(&now.pitch, &now.yaw, &now.roll);
  const BrainCameraStep step = StepBrainCameraHold(now, saved_camera, jitter, &Random);
  SetCameraPos(step.pose.position);
  SetCameraAngles(step.pose.pitch, step.pose.yaw, step.pose.roll);
}

BrainShockModeTask* SpawnBrainShockModeTask() { return SpawnTask<BrainShockModeTask>(); }

void CreateBrainShockModeTask(std::span<const std::uint8_t>) { SpawnBrainShockModeTask(); }

}  // namespace kwal

// The memory quizzes (stages 55 to 58) as steps of `BrainShockModeTask`:
// stage 55 shows a sequence of boards before its choice, 56 shows items to
// recall and type one by one, 57 lights places in an order that the
// minions' words are then typed in, 58 shows a pair of words that two
// minions bring back once the boards are dismissed.

#include <algorithm>
#include <array>

#include "app/input/keyboard_channels.h"
#include "app/input/pads.h"
#include "gamestate/sound_ids.h"
#include "modes/brain_shock/brain_memory_tables.h"
#include "modes/brain_shock/brain_mode_helpers.h"
#include "modes/brain_shock/brain_quiz_boards.h"
#include "modes/brain_shock/brain_shock_mode_task.h"
#include "modes/brain_shock/brain_shock_scoring.h"
#include "platform/log.h"
#include "typing/single_word_box.h"
#include "typing/word_box_commands.h"
#include "typing/word_list_slots.h"

namespace kwal {
namespace {

using brain::CountAnswer;
using brain::ForEachMinion;
using brain::Fps;
using brain::kBoardShownSound;
using brain::kCorrectSound;
using brain::kItemsRecalledSound;
using brain::kNoMissSound;
using brain::kWrongSound;
using brain::Random;

constexpr int kLocalKeys = 0;
constexpr std::int32_t kEnterKey = 0x1C;
constexpr std::uint32_t kReleaseLockButton = 0x800;
constexpr std::uint32_t kLockBox = 0x100000;
constexpr std::uint32_t kLitColour = 0x50;
// Counted in frames whatever the frame rate: 10 seconds at 60, 12 at 50.
constexpr std::int32_t kViewingFrames = 600;
constexpr std::int32_t kRecallFrames = 60;  // seconds
// Frames taken off the answer gauge, 5 seconds at 60 a second.
constexpr std::int32_t kOrderWrongPenalty = 300;
constexpr std::int32_t kOrderBonus = 10;
// A fixed count, not a second: the wait stays 60 frames in the 50 Hz mode.
constexpr std::int32_t kPairWait = 60;
constexpr float kPictureX = 64.0f;
constexpr float kPictureY = 176.0f;
constexpr float kCentreX = 320.0f;
constexpr float kShownY = 240.0f;
constexpr float kHiddenY = 550.0f;  // below the screen
constexpr float kBoardDepth = -100.0f;

// The two ranges differ by stage 55. It shares the set-up and layout below, but its typed word is
// a choice that JudgeMemoryWord hands back to the caller.
bool IsMemoryStage(int stage) { return stage >= 55 && stage <= 58; }
bool IsPointsMemoryStage(int stage) { return stage >= 56 && stage <= 58; }
bool EnterPressed() { return GetKeyPressed(kLocalKeys, kEnterKey) != 0; }

// The live boards' indices in board order; the rest -1.
std::array<int, kBrainBoardCount> LiveBoards(int* count) {
  std::array<int, kBrainBoardCount> boards{};
  boards.fill(-1);
  int n = 0;
  // A board counts as live while it has a word box. The indices are packed to the front, so live
  // boards 0, 2 and 5 give 0, 2, 5 and a count of 3.
  for (int i = 0; i < kBrainBoardCount; ++i) {
    if (BrainBoardBoxId(i) >= 0) boards[static_cast<std::size_t>(n++)] = i;
  }
  *count = n;
  return boards;
}

// A memory stage's boards are there to be looked at, not typed.
void FreezeBoards(const std::array<int, kBrainBoardCount>& boards, int count) {
  for (int k = 0; k < count; ++k) EnableWordBox(BrainBoardBoxId(boards[static_cast<std::size_t>(k)]), false);
}

int BoardBox(const std::array<int, 16>& slots, int k) {
  // An index outside the 16 slots gives -1 instead of reading past the array.
  return k >= 0 && k < 16 ? BrainBoardBoxId(slots[static_cast<std::size_t>(k)]) : -1;
}

int MinionSlotOfBox(int box) {
  int found = -1;
  ForEachMinion([&](int slot, Boss5KomonoTask&) {
    // The walk over the minions does not stop early, so the test on found keeps the first match.
    // The result is -1 when no minion has the box.
    if (found < 0 && Boss5KomonoGetBoxId(slot) == box) found = slot;
  });
  return found;
}

void ShowEveryMinionBox() {
  ForEachMinion([](int slot, Boss5KomonoTask&) {
    Boss5KomonoShowBox(slot, true);
    Boss5KomonoEnableBox(slot, true);
  });
}

void MoveMinion(int slot, const BrainMover& mover) {
  // The slot may be empty, in which case nothing moves.
  if (Boss5KomonoTask* minion = Boss5KomonoGetObject(slot)) minion->position = mover.position;
}

}  // namespace

// Resets what the last turn left behind. It has to run before LayOutMemoryTurn, which fills
// board_slots and relies on item_count and item_index being set for this turn.
void BrainShockModeTask::SetUpMemoryTurn() {
  if (!IsMemoryStage(stage)) return;
  item_count = BrainMemoryItemCount(stage, turn_count);
  item_index = 0;
  board_slots.fill(-1);
  // The script's boards are laid out with the turn's minions: they are
  // spawned before the go-ahead rather than after the layout.
  turn_flags &= ~kBrainTurnNeedsNoBoard;
  switch (stage) {
    case 55:
      step_armed = 0;
      break;
    case 56:
      turn_complete = 0;
      locked_slot = -1;
      break;
    case 57:
      no_miss = 1;
      break;
    case 58:
      boxes_moved = 0;
      pick = PickBrainWordGroup(Random(), GetWordListCount(word_slot));
      break;
    default:
      break;
  }
}

// Places the turn's boards and minions and removes boards beyond the item count. A false result
// leaves kBrainTurnLaidOut clear: the turn is not ready, as when stage 56 or 58 has no minions
// yet.
bool BrainShockModeTask::LayOutMemoryTurn() {
  int count = 0;
  const std::array<int, kBrainBoardCount> boards = LiveBoards(&count);
  FreezeBoards(boards, count);
  switch (stage) {
    case 55:
      for (int k = 0; k < count; ++k) {
        const int board = boards[static_cast<std::size_t>(k)];
        if (k < item_count) {
          // The boards wait above the screen until SequenceStep brings them to the middle one at a
          // time.
          PlaceBrainBoard(board, kCentreX, -100.0f, kBoardDepth);
          board_slots[static_cast<std::size_t>(k)] = board;
        } else {
          RemoveBrainBoard(board);
        }
      }
      PlaceMinions();
      step_armed = 1;
      step_timer = Fps();
      break;
    case 56: {
      EnableWordBoxMgr();
      const std::span<const BrainBoxSpot> spots = BrainRecallBoardSpots(turn_count);
      for (int k = 0; k < count; ++k) {
        const int board = boards[static_cast<std::size_t>(k)];
        if (static_cast<std::size_t>(k) < spots.size()) {
          PlaceBrainBoard(board, spots[static_cast<std::size_t>(k)].x, spots[static_cast<std::size_t>(k)].y,
                          kBoardDepth);
        } else {
          RemoveBrainBoard(board);
        }
      }
      const std::span<const float> xs = BrainRecallMinionX(turn_count);
      std::size_t n = 0;
      ForEachMinion([&](int slot, Boss5KomonoTask& minion) {
        // With more minions than positions the list starts over, so 5 minions on 3 positions use
        // 0, 1, 2, 0, 1.
        if (!xs.empty()) minion.position.x = xs[n++ % xs.size()];
        minion.position.z = 0.0f;
        Boss5KomonoShowBox(slot, false);
      });
      // n also stays 0 when the position list is empty, so the minions are counted before the
      // layout is given up.
      if (n == 0 && Boss5KomonoCount() == 0) return false;
      step_timer = 1;
      answer_gauge.Stop();
      answer_gauge.Start(kViewingFrames);
      turn_flags |= kBrainTurnLaidOut;
      return true;
    }
    case 57: {
      order.fill(-1);
      // Shuffles the spots by drawing again whenever a spot is already among the first k. This
      // ends because at least one spot is still free at every k.
      for (int k = 0; k < kBrainOrderSpotCount; ++k) {
        int spot = 0;
        do {
          spot = static_cast<int>(Random() % kBrainOrderSpotCount);
        } while (std::find(order.begin(), order.begin() + k, spot) != order.begin() + k);
        order[static_cast<std::size_t>(k)] = spot;
      }
      for (int k = 0; k < count; ++k) {
        const int board = boards[static_cast<std::size_t>(k)];
        if (k < item_count && k < kBrainOrderSpotCount) {
          const BrainBoxSpot spot = BrainOrderSpot(order[static_cast<std::size_t>(k)]);
          PlaceBrainBoard(board, spot.x, spot.y, kBoardDepth);
          board_slots[static_cast<std::size_t>(k)] = board;
        } else {
          RemoveBrainBoard(board);
        }
      }
      for (int k = 0; k < kKomonoSlotCount; ++k) {
        if (Boss5KomonoGetObject(k) == nullptr) continue;
        Boss5KomonoShowBox(k, false);
        Boss5KomonoEnableBox(k, false);
        // Minion k gets the spot of board k. The boards light up in index order, so the word of
        // minion k is the answer to the k-th light, and OrderStep and JudgeMemoryWord both count
        // on that match.
        if (k < item_count && k < kBrainOrderSpotCount) {
          const BrainBoxSpot spot = BrainOrderSpot(order[static_cast<std::size_t>(k)]);
          PlaceWordBox(Boss5KomonoGetBoxId(k), spot.x, spot.y, kBrainBoxDepth);
        } else {
          Boss5KomonoKill(k);
        }
      }
      step_timer = 7 * Fps() / 10;
      answer_gauge.Start(params->answer_seconds * Fps());
      break;
    }
    case 58: {
      EnableWordBoxMgr();
      item_index = 0;
      constexpr BrainBoxSpot kBoards[] = {{320, 208}, {320, 328}};
      constexpr float kBoardZ[] = {-55.0f, -35.0f};
      constexpr BrainBoxSpot kBoxes[] = {{320, 208}, {320, 348}};
      for (int k = 0; k < count && k < 2; ++k) {
        PlaceBrainBoard(boards[static_cast<std::size_t>(k)], kBoards[k].x, kBoards[k].y, kBoardZ[k]);
        board_slots[static_cast<std::size_t>(k)] = boards[static_cast<std::size_t>(k)];
      }
      int placed = 0;
      // Every minion box is hidden and disabled while the pair is on show, and the first two are
      // put in place. PairStep shows them again once the boards are dismissed.
      ForEachMinion([&](int slot, Boss5KomonoTask&) {
        Boss5KomonoShowBox(slot, false);
        Boss5KomonoEnableBox(slot, false);
        if (placed >= 2) return;
        PlaceWordBox(Boss5KomonoGetBoxId(slot), kBoxes[placed].x, kBoxes[placed].y, kBrainBoxDepth);
        ++placed;
      });
      if (placed == 0) return false;
      // Two words are asked for whatever the table gave, and EndMemoryTurnWhenDone waits for this
      // count.
      item_count = 2;
      answer_gauge.Start(params->answer_seconds * Fps());
      turn_flags |= kBrainTurnLaidOut;
      return true;
    }
    default:
      return false;
  }
  EnableWordBoxMgr();
  turn_flags |= kBrainTurnLaidOut;
  return true;
}

void BrainShockModeTask::RevealMemoryTurn() {
  // The flag lets this run once a turn; a second pass would add the items to the posed count
  // again.
  if ((turn_flags & kBrainTurnRevealed) != 0) return;
  clock.Unfreeze();
  turn_flags |= kBrainTurnRevealed;
  if (phase == kBrainLayingOut) {
    phase = kBrainAnswering;
    GetBrainShockRecord()[kBrainRecordPosed] += item_count;
    platform::LogInfo("word quiz: question %d shows %d items", questions.Answered() + 1, item_count);
  }
}

void BrainShockModeTask::MemoryAnswerStep() {
  switch (stage) {
    case 55:
      SequenceStep();
      break;
    case 56:
      RecallStep();
      break;
    case 57:
      OrderStep();
      break;
    case 58:
      PairStep();
      break;
    default:
      break;
  }
}

// Each board takes one round: shown when step_armed is set, kept for a second, then removed as the
// next is armed. After the last one a picture and a half-second wait follow, and the next call
// opens the answer and starts stepping the gauge.
void BrainShockModeTask::SequenceStep() {
  if (item_index >= item_count) {
    answer_state = 1;
    answer_gauge.Step();
    return;
  }
  const int board = board_slots[static_cast<std::size_t>(item_index)];
  if (step_armed != 0) {
    step_armed = 0;
    PlaySeByKey(kBoardShownSound);
    RestartWordBox(BrainBoardBoxId(board));
    // Shown alone in the middle of the screen, a board whose word asks for
    // big text shows it at the large size.
    SetQuizQuestionTextSize(BrainBoardBoxId(board));
    PlaceBrainBoard(board, kCentreX, 228.0f, kBoardDepth);
  }
  if (step_timer > 0) --step_timer;
  if (step_timer > 0) return;
  RemoveBrainBoard(board);
  ++item_index;
  step_armed = 1;
  step_timer = Fps();
  if (item_index == item_count) {
    picture.Show(0, kPictureX, kPictureY, 0.0f, Fps() / 2, 0.0f);
    wait_frames = Fps() / 2;
  }
}

// Runs in two parts told apart by answer_state. In 0 the items are on view until the gauge runs
// out or Enter is pressed; in 1 the minions' boxes are typed one by one against a new gauge of 60
// seconds.
void BrainShockModeTask::RecallStep() {
  if (answer_state == 0) {
    answer_gauge.Step();
    if (answer_gauge.frames_left > 0 && !EnterPressed()) return;
    for (int i = 0; i < kBrainBoardCount; ++i) RemoveBrainBoard(i);
    answer_gauge.Stop();
    answer_state = 1;
    picture.Show(0, kPictureX, kPictureY, 0.0f, Fps() / 2, 0.0f);
    wait_frames = Fps() / 2;
    answer_gauge.Start(kRecallFrames * Fps());
    platform::LogInfo("word quiz: question %d, recall", questions.Answered() + 1);
    // Leaving here keeps the Enter press that ended the viewing from being read below as giving
    // up.
    return;
  }
  if (EnterPressed()) {
    // Giving up counts as running out of time.
    PlaySeByKey(kWrongSound);
    answer_gauge.frames_left = 0;
  }
  if (IsPlayerButtonPressed(0, kReleaseLockButton)) lock_state = -1;
  // In this stage 1 means a box has just been locked, 0 that the locked box has been laid out, and
  // -1 that none is locked. The layout for 1 is done once and moves on to 0; the one for -1 is
  // repeated on every call, with the first minion's box in view and the others below the screen.
  if (lock_state == 1) {
    ForEachMinion([&](int slot, Boss5KomonoTask&) {
      const int box = Boss5KomonoGetBoxId(slot);
      const bool locked = box == locked_box_id;
      PlaceWordBox(box, kCentreX, locked ? kShownY : kHiddenY, kBrainBoxDepth);
      // The recall's boxes keep one width whatever their word, so the
      // locked answer does not jump about as it is swapped.
      SetWordBoxFixedWidth(box);
      if (locked) locked_slot = slot;
    });
    platform::LogDebug("word quiz: box %d locked, every box at the fixed width", locked_box_id);
    lock_state = 0;
  } else if (lock_state == -1) {
    bool first = true;
    ForEachMinion([&](int slot, Boss5KomonoTask& minion) {
      const int box = Boss5KomonoGetBoxId(slot);
      minion.position.x = 0.0f;
      minion.position.z = -45.0f;
      Boss5KomonoShowBox(slot, true);
      Boss5KomonoEnableBox(slot, true);
      PlaceWordBox(box, kCentreX, first ? kShownY : kHiddenY, kBrainBoxDepth);
      SetWordBoxFlags(box, kLockBox);
      first = false;
    });
  }
  if (answer_gauge.frames_left > 0) answer_gauge.Step();
}

// Plays the lights, then takes the answers. While step_timer runs, each board waits, lights up for
// the last half second and is dismissed: at 60 frames a second the timer starts at 42 and the
// light comes on at 30. When all have been shown, item_index goes back to 0 to count the typed
// words.
void BrainShockModeTask::OrderStep() {
  if (step_timer > 0) {
    --step_timer;
    if (step_timer == Fps() / 2) SetWordBoxColourMode(BoardBox(board_slots, item_index), kLitColour);
    if (step_timer > 0) return;
    if (item_index < item_count) {
      DefeatWordBoxOwner(BoardBox(board_slots, item_index));
      ++item_index;
    }
    if (item_index < item_count) {
      step_timer = 7 * Fps() / 10;
      return;
    }
    item_index = 0;
    order_mover = ResetOrderMover(Random());
    lock_state = -1;
    locked_box_id = -1;
    answer_state = 1;
    picture.Show(0, kPictureX, kPictureY, 0.0f, Fps() / 2, 0.0f);
    wait_frames = Fps() / 2;
    return;
  }
  // State 2 is entered below when a single word remains. That word is not asked for, so it comes
  // off the posed count: a turn of 5 items ends up posing 4. Going back to state 1 stops this from
  // being repeated, and the raised item_index lets the turn end.
  if (answer_state == 2) {
    // The last minion's word is given once the others are in.
    DefeatWordBoxOwner(Boss5KomonoGetBoxId(item_index));
    ++item_index;
    locked_slot = item_count;
    GetBrainShockRecord()[kBrainRecordPosed] -= 1;
    answer_state = 1;
    return;
  }
  if (item_index == item_count - 1) {
    wait_frames = 3 * Fps() / 10;
    answer_state = 2;
    return;
  }
  if (item_index >= item_count) return;
  ShowEveryMinionBox();
  StepOrderMover(order_mover);
  MoveMinion(item_count - 1, order_mover);
  // Starting on a minion out of turn already costs the no-miss bonus, even if its word is never
  // completed. The lock is then cleared on every call so that the next key can choose a box
  // afresh.
  if (lock_state == 1 && Boss5KomonoGetBoxId(item_index) != locked_box_id) no_miss = 0;
  lock_state = -1;
  answer_gauge.Step();
}

void BrainShockModeTask::PairStep() {
  // Enter puts the pair away once; boxes_moved blocks a second time. The gauge at the end of this
  // step runs during the viewing as well, so a longer look leaves less time to be scored.
  if (EnterPressed() && boxes_moved == 0) {
    for (int k = 0; k < 2; ++k) DefeatWordBoxOwner(BoardBox(board_slots, k));
    boxes_moved = 1;
    answer_state = 1;
    pair_movers = {ResetPairMover(0), ResetPairMover(1)};
    picture.Show(0, kPictureX, kPictureY, 0.0f, Fps() / 2, 0.0f);
    wait_frames = Fps() / 2;
    platform::LogInfo("word quiz: the pair is put away");
  }
  if (answer_state == 1) {
    ShowEveryMinionBox();
    int n = 0;
    ForEachMinion([&](int slot, Boss5KomonoTask&) {
      // There are two movers, so minions after the second stay where they are.
      if (n >= 2) return;
      StepPairMover(pair_movers[static_cast<std::size_t>(n)], n);
      MoveMinion(slot, pair_movers[static_cast<std::size_t>(n)]);
      ++n;
    });
  }
  answer_gauge.Step();
}

// True means the word has been dealt with here, false leaves it to the caller. A word completed
// outside the answer state is swallowed: it returns true and changes nothing.
bool BrainShockModeTask::JudgeMemoryWord(int side, SingleWordBoxClass* box) {
  if (!IsPointsMemoryStage(stage)) return false;
  if (answer_state != 1) return true;
  switch (stage) {
    case 56: {
      const int found = MinionSlotOfBox(box->id);
      locked_slot = found >= 0 ? found : 0;
      const std::span<const int> values = BrainRecallItemValues(turn_count);
      const int value = static_cast<std::size_t>(locked_slot) < values.size()
                            ? BrainRecallItemValue(values[static_cast<std::size_t>(locked_slot)], answer_gauge.frames_left)
                            : 0;
      // The marks of all turns share one array, so the slot is offset by the items of earlier
      // turns: slot 2 after 6 earlier items is mark 8. ScoreMemoryTurn reads them back with the
      // same offset.
      const int mark = BrainRecallItemsBefore(turn_count) + locked_slot;
      if (mark >= 0 && static_cast<std::size_t>(mark) < answered.size()) answered[static_cast<std::size_t>(mark)] = 1;
      points.Add(0, value);
      // From here on item_count holds the items still to recall, not the size of the turn.
      item_count -= 1;
      GetBrainShockRecord()[kBrainRecordCorrect] += 1;
      CountAnswer(side, true);
      PlaySeByKey(kCorrectSound);
      platform::LogInfo("word quiz: item %d recalled for %d points", locked_slot, value);
      if (item_count > 0) {
        bool shown = false;
        ForEachMinion([&](int slot, Boss5KomonoTask&) {
          const int other = Boss5KomonoGetBoxId(slot);
          // The box just typed is passed over, so the first of the others comes into view and the
          // rest go below the screen.
          if (other == box->id) return;
          PlaceWordBox(other, kCentreX, shown ? kHiddenY : kShownY, kBrainBoxDepth);
          shown = true;
        });
        lock_state = locked_box_id = locked_slot = -1;
        return true;
      }
      StopAnswer();
      EndTurn(true, false, side);
      return true;
    }
    case 57:
      if (box->id == Boss5KomonoGetBoxId(item_index)) {
        points.Add(0, 1);
        ++item_index;
        lock_state = locked_slot = -1;
        GetBrainShockRecord()[kBrainRecordCorrect] += 1;
        CountAnswer(side, true);
        PlaySeByKey(kCorrectSound);
        return true;
      }
      CountAnswer(side, false);
      PlaySeByKey(kWrongSound);
      // The gauge stops at 0, so 200 frames left become 0 and not -100. The result is copied to
      // gauge_at_turn_end because ScoreMemoryTurn decides and scores by that field.
      answer_gauge.frames_left = std::max(0, answer_gauge.frames_left - kOrderWrongPenalty);
      gauge_at_turn_end = answer_gauge.frames_left;
      platform::LogInfo("word quiz: question %d, a word out of order", questions.Answered() + 1);
      if (phase != kBrainFinishing) phase = kBrainAnswered;
      EndTurn(false, false, side);
      return true;
    case 58:
      // The two words may come in either order, since item_index just counts them here.
      ++item_index;
      lock_state = locked_box_id = -1;
      GetBrainShockRecord()[kBrainRecordCorrect] += 1;
      CountAnswer(side, true);
      PlaySeByKey(kCorrectSound);
      return true;
    default:
      return true;
  }
}

bool BrainShockModeTask::EndMemoryTurnWhenDone() {
  // Stages 57 and 58 end here, when their count is full. Stage 56 ends its turn in JudgeMemoryWord
  // with the last item.
  if ((stage != 57 && stage != 58) || answer_state == 0 || item_index < item_count) return false;
  const bool bonus = stage == 57 && no_miss != 0;
  if (bonus) {
    points.Add(0, kOrderBonus);
    PlaySeByKey(kNoMissSound);
    picture.Show(1, kPictureX, kPictureY, 0.0f, Fps(), 0.0f);
  }
  platform::LogInfo("word quiz: question %d done%s", questions.Answered() + 1, bonus ? " without a miss" : "");
  StopAnswer();
  EndTurn(true, false, 0);
  // The larger value is kept, so a longer wait already set is not cut short. Stage 57 waits a
  // second for the bonus picture, or a single frame without one.
  wait_frames = std::max(wait_frames, stage == 57 ? (bonus ? Fps() : 1) : kPairWait);
  return true;
}

// Adds the points due at the end of a turn and returns true when the quiz is over. That is when
// the questions run out, or in stages 57 and 58 also when the gauge is empty.
bool BrainShockModeTask::ScoreMemoryTurn(bool correct) {
  const bool questions_left = questions.Answered() < question_total;
  switch (stage) {
    case 56: {
      const int before = BrainRecallItemsBefore(turn_count);
      // The table is asked again because item_count was counted down during the recall. A turn
      // without items does not count as complete.
      const int items = BrainMemoryItemCount(56, turn_count);
      bool all = items > 0;
      for (int i = before; i < before + items && static_cast<std::size_t>(i) < answered.size(); ++i)
        all = all && answered[static_cast<std::size_t>(i)] != 0;
      turn_complete = all ? 1 : 0;
      if (all) {
        // The division comes first and drops the part second: 150 frames at 60 a second give 2
        // seconds and 200 points, not 250.
        points.Add(0, gauge_at_turn_end / Fps() * 100);
        PlaySeByKey(kItemsRecalledSound);
        picture.Show(1, kPictureX, kPictureY, 0.0f, Fps(), 0.0f);
        wait_frames = Fps();
      }
      return !questions_left;
    }
    case 57:
    case 58:
      // Time left earns nothing while questions remain and the gauge still holds frames; it is
      // scored once, at the end.
      if (questions_left && gauge_at_turn_end > 0) return false;
      if (stage == 58) {
        // With 12 seconds left stage 58 adds 60 points, and stage 57 adds 12, but just when its
        // final turn ended correctly.
        points.Add(0, 5 * BrainRoundedSeconds(gauge_at_turn_end, Fps()));
      } else if (correct) {
        points.Add(0, BrainRoundedSeconds(gauge_at_turn_end, Fps()));
      }
      answer_gauge.Stop();
      return true;
    default:
      return !questions_left;
  }
}

}  // namespace kwal

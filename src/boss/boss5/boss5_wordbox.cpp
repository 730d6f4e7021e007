/*
 * Runs typed word boxes that report through the shared fight record. Each box task gets its word
 * and screen place in its constructor, then its Ctrl state polls the target until a completed word
 * waits, writes the result to the record, drops its own pointer from there and ends.
 * Boss5StepFinishingSets is the other half of the finishing boxes: called repeatedly, it reads
 * set_typed, live_finish_boxes and sets_done, clears away the rest of a typed set and spawns the
 * next.
 */
#include "boss/boss5/boss5_wordbox.h"

#include <algorithm>
#include <array>

#include "boss/boss5/boss5_fight_state.h"
#include "engine/random.h"
#include "engine/task_state.h"
#include "engine/task_system.h"
#include "platform/log.h"
#include "stage/stage_play_globals.h"
#include "typing/word_box_commands.h"
#include "typing/word_list_names.h"
#include "typing/word_list_slots.h"
#include "typing/word_selection.h"

namespace kwal {
namespace {

// The hexagon of the roulette's genre boxes. Its lower corners stand higher
// and nearer the middle than the upper ones, so that those boxes keep clear
// of the side panels in the bottom corners (the lives, the "1P" plate, the
// item keys, the credit prompt) and end above the screen's bottom 75 pixels.
constexpr std::array<Vec3, kBoss5GenreBoxCount> kGenrePlaces = {Vec3{150, 150, 0}, Vec3{110, 290, 0},
                                                                Vec3{240, 363, 0}, Vec3{480, 150, 0},
                                                                Vec3{515, 290, 0}, Vec3{400, 363, 0}};
constexpr std::array<float, kBoss5FinishBoxCount> kFinishRows = {50, 150, 258, 365};
constexpr float kBoxDepth = -10.0f;
constexpr int kFinishWordSlot = kModeWordSlot;

int GenreListIndex() {
  for (int i = 0; i < kWordListNameCount; ++i) {
    if (WordListName(i) == "genre") return i;
  }
  return -1;
}

// Both arrays are searched so that the record keeps no pointer to an ended task;
// EnableGenreWordboxes and KillFinishWordboxes later follow whatever is not null.
void ClearEntry(SystemTask2* task) {
  Boss5FightState& fight = GetBoss5FightState();
  for (SystemTask2*& entry : fight.genre_boxes)
    if (entry == task) entry = nullptr;
  for (SystemTask2*& entry : fight.finish_boxes)
    if (entry == task) entry = nullptr;
}

bool Completed(const ColliObjTask& target) {
  return (target.flags & kColliHitWaits) != 0 && target.hit_state != 0;
}

}  // namespace

Boss5WordboxTask::Boss5WordboxTask(int genre) : ColliObjTask(1.0f), genre_index(genre) {
  if (word_box_id < 0) {
    LoadWordListFile(kGeneralWordSlot, GenreListIndex());
    SetWordPickIndex(genre);
    AttachWordBox(0);
    // The genre boxes start visible but disabled; EnableGenreWordboxes switches them on or off as
    // a group.
    EnableWordBox(word_box_id, false);
    ShowWordBox(word_box_id, true);
    SetWordBoxFlags(word_box_id, 0x300);
    // Only the place is clamped: a genre of 9 would use the last entry, while genre_index keeps 9.
    screen = kGenrePlaces[static_cast<std::size_t>(std::clamp(genre, 0, kBoss5GenreBoxCount - 1))];
    position = screen;
    view_position = {screen.x, screen.y, kBoxDepth};
    PlaceWordBox(word_box_id, screen.x, screen.y, kBoxDepth);
  }
  AddState(this, &Boss5WordboxTask::Ctrl, 1, "&Boss5WordboxTask::Ctrl", this);
}

bool Boss5WordboxTask::TakeGenre() {
  if (!Completed(*this)) return false;
  Boss5FightState& fight = GetBoss5FightState();
  // The genre comes from the word the box holds, not from genre_index.
  fight.chosen_genre = GetWordBoxWordGenre(word_box_id);
  SetWordGenre(fight.chosen_genre);
  return true;
}

void Boss5WordboxTask::Ctrl() {
  Boss5FightState& fight = GetBoss5FightState();
  // The first typed box wins. Once genre_chosen is 1 the short circuit skips TakeGenre, so the
  // other boxes end on their own turn without overwriting chosen_genre.
  if (fight.genre_chosen == 1 || TakeGenre()) {
    if (fight.genre_chosen != 1) platform::LogDebug("boss 5: genre %d chosen", fight.chosen_genre);
    fight.genre_chosen = 1;
    ClearEntry(this);
    KillSelf();
  }
}

Boss5WordboxTask2::Boss5WordboxTask2(int k) : ColliObjTask(1.0f), index(k) {
  Boss5FightState& fight = GetBoss5FightState();
  ++fight.live_finish_boxes;
  if (word_box_id < 0) {
    // With a base of 8, box 2 picks word 10, so a set shows neighbouring words.
    SetWordPickIndex(fight.finish_base_index + k);
    AttachWordBox(kFinishWordSlot);
    EnableWordBox(word_box_id, true);
    ShowWordBox(word_box_id, true);
    SetWordBoxFlags(word_box_id, 0x300);
    screen = {320.0f, kFinishRows[static_cast<std::size_t>(std::clamp(k, 0, kBoss5FinishBoxCount - 1))],
              0.0f};
    position = screen;
    view_position = {screen.x, screen.y, kBoxDepth};
    PlaceWordBox(word_box_id, screen.x, screen.y, kBoxDepth);
  }
  AddState(this, &Boss5WordboxTask2::Ctrl, 1, "&Boss5WordboxTask2::Ctrl", this);
}

bool Boss5WordboxTask2::IsTyped() const { return Completed(*this); }

void Boss5WordboxTask2::Ctrl() {
  if (!IsTyped()) return;
  Boss5FightState& fight = GetBoss5FightState();
  // A typed box does not remove its siblings; it raises set_typed and leaves them to
  // Boss5StepFinishingSets. Two boxes typed before that step still count as one set.
  --fight.live_finish_boxes;
  fight.set_typed = 1;
  ClearEntry(this);
  KillSelf();
}

Boss5WordboxTask* CreateBoss5Wordbox(int genre_index) {
  if (CurrentTaskForSpawn() == nullptr) return nullptr;
  return SpawnTask<Boss5WordboxTask>(genre_index);
}

Boss5WordboxTask2* CreateBoss5Wordbox2(int index) {
  if (CurrentTaskForSpawn() == nullptr) return nullptr;
  return SpawnTask<Boss5WordboxTask2>(index);
}

void EnableGenreWordboxes(bool enabled) {
  for (SystemTask2* task : GetBoss5FightState().genre_boxes) {
    if (auto* box = dynamic_cast<Boss5WordboxTask*>(task)) EnableWordBox(box->word_box_id, enabled);
  }
}

void EndTaskNow(SystemTask2* task) {
  if (task != nullptr) task->Kill();
}

void KillFinishWordboxes() {
  for (SystemTask2*& entry : GetBoss5FightState().finish_boxes) {
    if (entry == nullptr) continue;
    // The word box goes before the task is killed. A typed box has already cleared its own entry,
    // so these are the untyped ones.
    if (auto* box = dynamic_cast<Boss5WordboxTask2*>(entry)) box->RemoveWordBox();
    EndTaskNow(entry);
    entry = nullptr;
  }
}

int FinishingBaseIndex(int record_count, int draw) {
  if (record_count <= 0) return -1;
  const int groups = record_count / kBoss5FinishBoxCount;
  if (groups == 0) return 0;
  // Only full groups are drawn: 10 words make 2 groups, and a draw of 7 gives (7 % 2) * 4 = 4,
  // while words 8 and 9 are not reached.
  return (draw % groups) * kBoss5FinishBoxCount;
}

bool Boss5StepFinishingSets() {
  Boss5FightState& fight = GetBoss5FightState();
  if (fight.set_typed == 1) {
    KillFinishWordboxes();
    ++fight.sets_done;
    // Killed boxes do not lower the count: four boxes with one typed leave 3, which would keep the
    // next set from starting below.
    fight.live_finish_boxes = 0;
    fight.set_typed = 0;
    platform::LogDebug("boss 5: finishing set %d done", fight.sets_done);
  }
  SetWordBoxesRunWhilePaused(true);
  if (fight.sets_done < kBoss5FinishSets) {
    if (fight.live_finish_boxes <= 0) {
      const int count = GetWordListCount(kFinishWordSlot);
      const int base = FinishingBaseIndex(count, StdRand());
      if (base < 0) {
        // Without finishing words the set cannot be typed: it counts as done,
        // so that the fight still ends.
        platform::LogWarning("boss 5: the finishing list has no words; the set is skipped");
        ++fight.sets_done;
        return false;
      }
      fight.finish_base_index = base;
      // A list of 3 words has base 0 and gets 3 boxes instead of 4.
      const int boxes = std::min(kBoss5FinishBoxCount, count - base);
      for (int k = 0; k < boxes; ++k) {
        fight.finish_boxes[static_cast<std::size_t>(k)] = CreateBoss5Wordbox2(k);
      }
      GetPlayClock().play_active = 1;
    }
    return false;
  }
  GetPlayClock().play_active = 0;
  SetWordBoxesRunWhilePaused(false);
  return true;
}

}  // namespace kwal

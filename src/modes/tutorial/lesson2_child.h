#pragma once
// `lesson2ChildTask`: the base of lesson 2's sub-lessons (and of lesson 3's
// settings screen). It holds the exercises a sub-lesson's page machine runs
// one page at a time, each stepping through the page's sub-steps: the key
// drill (one key at a time against the time gauge, with hints that narrow
// down to the key the longer it takes), the enemy practice (enemies whose
// words are single keys), the two result pages (the keys per time band, the
// five slowest keys) and the pass or retry decision. An exercise passes when
// its slowest key is better than rank D.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "app/menu/menu_cursor.h"
#include "modes/tutorial/page_player.h"

namespace kwal {

class timeGaugeTask;
class SingleWordBoxClass;

struct LessonKeyEntry {
  std::int32_t key = 0;
  std::int32_t mark = 0;  // kShiftMark for a key typed with SHIFT
  std::int32_t measured = 0;
  std::uint32_t worst_ms = 0;
};

inline constexpr int kLessonKeyEntries = 256;
inline constexpr int kWorstKeysShown = 5;
inline constexpr std::int32_t kKeyPause = 18;

class lesson2ChildTask : public tutorialCtrlTask {
 public:
  lesson2ChildTask();
  ~lesson2ChildTask() override;

  // The exercises; `page` is the page the exercise runs on.
  void KeyDrill(std::int32_t on_page, int key_target, int kind);
  void EnemyPractice(std::int32_t on_page, int enemy_target, int kind);
  void ShowSpeedResult();
  void ShowWorstKeys();
  void JudgeExercise(std::int32_t on_page, std::int32_t offset);
  void ShowFailed();
  void RetryExercise(std::int32_t retry_page);
  // A page of text lines with its voice line; Enter or the voice's end goes
  // on to the next page.
  void TextPage(std::span<const char* const> lines, std::int32_t voice);

  // Every key's entry cleared, the count, remarks and slow mark with it.
  void ClearLessonKeyTable(int new_target);
  // Kept when slower than the entry's worst.
  void RecordKeyTime(std::int32_t code, std::int32_t key_mark, std::uint32_t ms);
  // The measured keys slowest first, then the rest.
  std::vector<LessonKeyEntry> SortedKeys() const;
  // A voice remark on a key's or word's time; `fast_class` is the slowest
  // class that still counts as all fast.
  void Remark(int time_class, int fast_class);
  // The hints for a key still awaited, by the gauge's band.
  void StepHints();
  void EndGauge();
  void UpdateCursor() { cursor.Update(); }
  // The enemy practice's word: its time recorded for its key.
  void OnWordComplete(SingleWordBoxClass* box);

  std::int32_t& SubStep() { return cleared; }

  std::array<LessonKeyEntry, kLessonKeyEntries> key_table{};
  timeGaugeTask* gauge = nullptr;
  std::int32_t key = -1;
  std::int32_t shift_mark = -1;
  std::int32_t count = 0;
  std::int32_t target = 0;
  std::uint8_t slow = 0;
  std::uint8_t retry = 0;
  std::uint32_t key_start = 0;
  std::int32_t best_band = -1;  // the slowest class of the fast run so far
  std::int32_t fast_count = 0;
  std::uint8_t idle_set = 4;
  std::int32_t pause = 0;
  std::vector<std::int32_t> hint_list;
  std::int32_t hint_stage = 0;
  bool guide_lit = false;
  MenuCursor cursor{};
  std::int32_t sub_lesson = 0;

 protected:
  void DrawBaseBox() const;

 private:
  void StepDrillKey(int kind);
  void SpawnLessonEnemy();
  // The play clock's play flag, on while the enemy practice runs.
  void SetPracticePlay(bool on);
  bool practice_play = false;
  void ShowHints();
};

// The running sub-lesson whose practice takes the completed words.
lesson2ChildTask* GetRunningLesson2Child();

// `SpawnLessonEnemy`'s placement: a kind-7 enemy standing at the point.
void SpawnLessonEnemyAt(float x, float y, float z, bool with_actions);

}  // namespace kwal

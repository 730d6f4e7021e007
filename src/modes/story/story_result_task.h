#pragma once
// `StoryResultTask`: the result of a story chapter. It ranks the chapter's
// score, keeps the profile's records of the chapter (top ten, history, the
// chapter's clear bits), shows the chapter page with its reveal, the result
// data with the history graph, the deviation and the typing points, and
// after the last chapter the summary of the whole run. At its end the
// chapter's statistics go into the story results area.

#include <cstdint>
#include <span>

#include "gamestate/local_time_record.h"
#include "gamestate/player_data.h"
#include "gamestate/typing_stats.h"
#include "modes/results/result_task.h"
#include "modes/story/story_rank.h"

namespace kwal {

inline constexpr int kStoryResultKind = 0;

struct StorySideResult {
  std::int32_t score = 0;
  std::int32_t rank = -1;
  std::int32_t word_counts[6] = {};
  std::int32_t chapter_ranks[kStoryChapters] = {-1, -1, -1, -1, -1, -1};
  std::int32_t total_rank = 0;
  std::int32_t total_score = 0;
  std::int32_t total_time_ms = 0;
};

class StoryResultTask : public ResultTask {
 public:
  StoryResultTask();
  ~StoryResultTask() override;
  void Exec();
  void DrawModePanel() override;

  std::int32_t step = 0;
  std::int32_t target_step = 5;
  std::int32_t step_timer = 0;
  std::int32_t chapter = 0;
  std::int32_t film = -1;
  std::int32_t rank_row = 0;
  std::int32_t best_score = 0;
  std::uint8_t new_record = 0;
  std::uint8_t two_sides = 0;
  StorySideResult sides[2];
  std::uint8_t bgm_started = 0;

 private:
  void UpdateRecords();
  void SumUpTheRun();
  void SaveChapterResults();
  void Draw();
  void DrawChapterPanel(float reveal);
  void DrawSummary();

  std::int32_t shown_page_ = kResultPageIntro;
};

// `CreateStoryResultTask`: the network job manager, then the result.
void CreateStoryResultTask();

// The story's 120-byte record entry: valid byte, words, score at byte 16
// (the ranked value), the local time of the play, the grade counts and the
// play time.
RecordEntry MakeStoryRecordEntry(const PlayerTypingStats& stats, std::int32_t score, std::int32_t play_time_ms,
                                 const LocalTimeRecord& time);
std::int32_t StoryRecordValue(const RecordEntry& entry);
LocalTimeRecord StoryRecordTime(const RecordEntry& entry);

}  // namespace kwal

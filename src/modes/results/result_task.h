#pragma once
// `ResultTask`: the common result screen of the story, mission, drill,
// word-quiz and boss modes. It is a sequence of pages: 0 the intro, 1 the
// result data with the history graph of the player's past results of this
// kind, 2 the network deviation (or, in a two-side play, the clone-battle
// upload), 3 the typing points counting up, 4 and 5 the derived result's
// own final page, 6 finished. The derived result draws its mode panel, may
// add its final page and ends the screen when page 6 is reached.

#include <cstdint>

#include "modes/results/base_result_task.h"
#include "modes/net/deviation_table.h"

namespace kwal {

inline constexpr int kResultPageIntro = 0;
inline constexpr int kResultPageData = 1;
inline constexpr int kResultPageDeviation = 2;
inline constexpr int kResultPagePoints = 3;
inline constexpr int kResultPageFinal = 4;
inline constexpr int kResultPageDone = 6;
inline constexpr int kHistoryCapacity = 50;

// netState
inline constexpr std::int32_t kResultNetIdle = 0;
inline constexpr std::int32_t kResultNetBusy = 1;
inline constexpr std::int32_t kResultNetReceived = 2;
inline constexpr std::int32_t kResultNetFailed = 3;
inline constexpr std::int32_t kResultNetPassed = 4;

struct ResultHistoryEntry {
  std::uint8_t colour = 0;  // colour kind: results of one day share one
  std::int32_t value = 0;
};

// What the page rule needs to know of the play.
struct ResultPageContext {
  int kind = 0;
  bool clone_enabled = false;
  int chapter = 0;
  int play_state = 0;
};

// The page after `page` on a decide press: page 4 is the derived result's
// own page only for the story (kind 0) after the last chapter (or in play
// state 6) without clone play; elsewhere it becomes 6.
int NextResultPage(int page, const ResultPageContext& context);

// The deviation of `value` against the server's statistics of `kind` and
// `row` (for the story, row is the chapter and the route picks its column).
// A reply without data, a kind or row the reply has no row for, or a
// standard deviation of 0 gives the neutral 50.0. Lower values are better on
// the timed stages, so their sign flips.
float DeviationFromReply(const DeviationTable& reply, int kind, int row, int route, int stage,
                         std::int32_t value);

// The history graph's layout: the last min(count, 20) entries, their range,
// and the columns they take in the 472 pixels from x 64.
struct HistoryGraphLayout {
  int first = 0;  // index of the first shown entry
  int shown = 0;
  std::int32_t max = 0;
  std::int32_t min = 0;
  float column_width = 0;
  float left = 0;  // x of the first column
  // y of a value: 136 pixels over the range above the base line at 343, or
  // 88 pixels above it when every shown value is the same.
  float ValueY(std::int32_t value) const;
};
HistoryGraphLayout LayoutHistoryGraph(const ResultHistoryEntry* entries, int count);
// The background of a column by colour kind: ((kind - 1) mod 5, never
// negative) picks white, blue, red, purple or pink.
std::uint32_t HistoryColumnColour(int colour_kind);

// Player 0's decide press (either decide button) this frame. Tests put a
// source of their own in; null gives the pads back.
using ResultDecideSource = bool (*)();
void SetResultDecideSource(ResultDecideSource source);
bool ResultDecidePressed();

class ResultTask : public BaseResultTask {
 public:
  ResultTask();
  ~ResultTask() override;

  // The derived result's mode panel (page 1 and the deviation page).
  virtual void DrawModePanel() = 0;

  void Begin();
  void StepPages();
  void DrawPages();
  void StartCloneUpload();
  void StepCloneUpload();
  void NetLoop();
  // The kind's statistics arrived: the deviation and page 2.
  void ApplyReply();
  void AddHistory(std::uint8_t colour, std::int32_t value);

  std::int32_t play_time_ms = 0;
  std::int32_t points_before = 0;
  std::int32_t points_gained = 0;
  float deviation = 0.0f;
  std::int32_t value = 0;
  std::int32_t graph_max = 0;
  std::int32_t graph_min = 0;
  std::int32_t page = kResultPageIntro;
  std::uint8_t armed = 0;
  std::int32_t frames = 0;
  std::int32_t timer = 0;
  std::int32_t net_state = kResultNetIdle;
  std::int32_t requested = 0;
  std::int32_t request_frame = 0;
  std::int32_t kind = 0;
  std::int32_t row = 0;
  ResultHistoryEntry history[kHistoryCapacity] = {};
  std::int32_t history_count = 0;
  std::int32_t upload_argument = 0;
  std::int32_t failure_frames = 0;
  std::int32_t curve_frames = 0;
  std::int32_t caption_frames = 0;
  std::int32_t value_frames = 0;

 protected:
  ResultPageContext PageContext() const;

 private:
  void StartStatisticsRequest();
  void DrawResultData();
  void DrawHistoryGraph();
  void DrawDeviationPage();
  void DrawPointsPage();
  void DrawUploadFailure();
};

// `SystemTimeDateKey`: year x 10000 + month x 100 + day.
struct LocalTimeRecord;
std::int32_t SystemTimeDateKey(const LocalTimeRecord& time);

}  // namespace kwal

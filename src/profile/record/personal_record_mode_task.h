#pragma once
// `PersonalRecordModeTask`: the base of the five record pages (story,
// versus boss, mission, drill, word quiz). A page lists the mode's stages,
// graphs the chosen stage's plays oldest first, shows the chosen play's
// details and, once the deviation table has come from the event server,
// places the play among all players' results as a standard score. The
// download runs beside the page from its creation; offline there is none
// and the standard-score view stays shut. The owner drives a page like a
// status page:
//
//   page = CreateTask<RecordStoryClass>(...);
//   RecordPageFadeIn(page);
//   ...                                   // every frame:
//   if (RecordPageResult(page) == 1) {
//     RecordPageFadeOut(page);
//     RecordPageClose(page);              // ends when the fade has ended
//   }

#include <array>
#include <cstdint>

#include "app/menu/menu_cursor.h"
#include "engine/task_system.h"
#include "profile/record/record_history.h"

namespace kwal {

inline constexpr std::int16_t kRecordPageRunning = -1;
inline constexpr std::int16_t kRecordPageView = 0;
inline constexpr std::int16_t kRecordDeviationView = 1;
inline constexpr float kRecordPageDepth = 0.0001f;

// What the download's box shows.
enum RecordNetMessage : std::int32_t { kRecordNoMessage, kRecordServerBusy, kRecordDownloadFailed };

class PersonalRecordModeTask : public virtual SystemTask2 {
 public:
  explicit PersonalRecordModeTask(RecordMode mode);
  ~PersonalRecordModeTask() override;

  // Rebuilds the history of the list row `table` (selectedOnly 0), then
  // loads the selected play's details.
  virtual void Load(int selectedOnly);
  virtual void DrawTitle() = 0;
  // The list, the graph and the details.
  virtual void DrawPage() = 0;
  virtual void DrawDeviation();

  void Ctrl();
  void NetLoop();
  bool OnDecide();
  bool OnCancel();

  RecordMode mode;
  std::int32_t active = 0;
  std::int16_t result = kRecordPageRunning;
  std::int32_t frameCount = 0;
  std::int16_t table = 0;
  std::int16_t rowCount = 0;
  std::int16_t windowPos = 0;
  std::int16_t entryCount = 0;
  std::int16_t selectedEntry = 0;
  std::int16_t view = kRecordPageView;
  std::int32_t deviationAvailable = 0;
  float fadeAlpha = 0.0f;
  std::int32_t fadeIn = 1;
  std::int32_t fading = 0;
  std::int32_t deactivateOnFadeOut = 0;
  RecordHistory history;
  RecordPlayDetails details;
  MenuCursor cursor{};
  std::int32_t failFrames = 0;
  std::int32_t closing = 0;
  std::int32_t netLoopRunning = 0;
  std::int32_t netMessage = kRecordNoMessage;

 protected:
  // The page's part of construction: the list of `rows` rows, the first
  // row's history loaded.
  void StartPage(int rows);
  // The shared pieces of every page's drawing.
  void DrawGraph();
  void DrawListFrame();
  void DrawListArrows();
  void DrawDate(int label_x, int label_y, int date_x, int date_y) const;
  // The plotted value of the selected play with the page's sign undone.
  std::int32_t SelectedValue() const;
  float Pulse() const;

 private:
  void StepFade();
  void DrawFailure();
  std::int32_t pulseCounter_ = 0;
};

void RecordPageFadeIn(PersonalRecordModeTask* page);
void RecordPageFadeOut(PersonalRecordModeTask* page);
std::int16_t RecordPageResult(const PersonalRecordModeTask* page);
void RecordPageClose(PersonalRecordModeTask* page);

}  // namespace kwal

#pragma once
// `TutorialModeTask`: the mode of the tutorial's playable stages. Stage 70
// is the free practice lesson 3 sets up: enemies of the chosen genre and
// word length come until the chosen number is typed down. Stages 73 to 77
// are the five courses: the stage script announces each mission and reports
// the player's progress in item flags; the mode judges each mission, shows
// its banners and, once the course is won or lost, starts the stage's
// closing script. Stage 69 only answers the start and end handshakes.
// Every stage ends with the script's end request and goes back to the
// tutorial scene.

#include <cstdint>
#include <span>

#include "modes/mode_ctrl_task.h"

namespace kwal {

// Item flags the mode and the stage scripts share.
inline constexpr int kItemPracticeOver = 0;
inline constexpr int kItemMissionShown = 20;
inline constexpr int kItemMissionDoneBase = 30;
inline constexpr int kItemComboGaugeOff = 50;
inline constexpr int kItemModeStart = 128;
inline constexpr int kItemStartHandled = 129;
inline constexpr int kItemEndRequest = 132;
inline constexpr int kItemEndHandled = 133;
inline constexpr int kTutorialMissions = 13;
inline constexpr std::int32_t kUnlimitedPractice = 100;
inline constexpr int kTutorialScene = 30;

// `TurorialMissionDisp`: a mission's announcement, three pictures fading in
// over four phases while play waits.
class TurorialMissionDisp {
 public:
  void Show(int mission);
  void Step();
  void Draw() const;
  bool IsFinished() const { return phase == 0; }

  int mission = 0;
  int phase = 0;
  int frames = 0;
};

// `TutorialResultDisp`: a mission's result (kind 2) or the course's end (0
// won, 1 lost), while play waits.
class TutorialResultDisp {
 public:
  void Show(int kind);
  void Step();
  void Draw() const;
  bool IsFinished() const { return phase == 0; }

  int kind = 0;
  int phase = 0;
  int frames = 0;
};

class TutorialModeTask : public ModeCtrlTask {
 public:
  TutorialModeTask();
  ~TutorialModeTask() override;

  // "&TutorialModeTask::Exec": picks the stage's state once.
  void Exec();
  void Stage69();
  void Practice();
  void Course();

  // Course index 0 to 4 of stages 73 to 77; -1 elsewhere.
  static int CourseOf(int stage);

  std::uint8_t failed = 0;
  std::uint8_t spare = 0;
  float combo_target = 0.0f;
  std::int32_t pursuit_countdown = 0;
  std::uint8_t finished = 0;
  TurorialMissionDisp mission_disp;
  TutorialResultDisp result_disp;

 private:
  // The start handshake; true in the frame it is answered.
  bool StartHandshake();
  // The end handshake; true once the mode has ended.
  bool EndHandshake();
  void SetUpCourse(int course);
  void StepMissions(int course);
  void WinCourse();
  void LoseCourse();
  void StartClosingScript();
  void StepPursuit();
  void StepCourse5Clock();
  void SpawnPracticeWave();
};

// `CreateTutorialModeTask`: the spawner of kind 23.
void CreateTutorialModeTask(std::span<const std::uint8_t> record);

// The combo target: the sum over n = 1..13 of min(8, n² x 0.00740349 + 1),
// with 0.01 more for n = 1.
float TutorialComboTarget();

// The genre a practice genre choice picks (-1 any) and the word-level
// bounds of a word-count choice.
int PracticeGenre(int choice);
void PracticeWordLevels(int word_count_choice, bool genre_chosen, int* low, int* high);

// `SpawnPracticeEnemy`: a kind-7 enemy standing at the point, turned to the
// camera.
void SpawnPracticeEnemy(float x, float y, float z);

}  // namespace kwal

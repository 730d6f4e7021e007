#pragma once
// The five record pages: one per game mode, each with its own list rows,
// title and details panel over the shared list, graph and standard-score
// view of `PersonalRecordModeTask`.

#include "profile/record/personal_record_mode_task.h"

namespace kwal {

// Chapter 0, chapters 1 to 4 in two parts each, chapter 5.
class RecordStoryClass : public PersonalRecordModeTask {
 public:
  RecordStoryClass();
  void DrawTitle() override;
  void DrawPage() override;
};

// The nine bosses.
class RecordVsBossClass : public PersonalRecordModeTask {
 public:
  RecordVsBossClass();
  void DrawTitle() override;
  void DrawPage() override;
};

// The thirteen missions.
class RecordMiClass : public PersonalRecordModeTask {
 public:
  RecordMiClass();
  void DrawTitle() override;
  void DrawPage() override;
};

// Drills 0 to 13 and 15 (the last row).
class RecordDrillClass : public PersonalRecordModeTask {
 public:
  RecordDrillClass();
  void DrawTitle() override;
  void DrawPage() override;
};

// The ten word-quiz levels.
class RecordBrainClass : public PersonalRecordModeTask {
 public:
  RecordBrainClass();
  void DrawTitle() override;
  void DrawPage() override;
};

}  // namespace kwal

#pragma once
// The list pickers of the clone search: each opens a list pop-up on its
// first turn, waits for it, and answers with `value` the chosen index
// (result 0) or -1 when the list was cancelled (result 1). The owner
// creates one as a child task, polls `result` and closes it with
// `PersonalCloneModeTask::Close`.

#include <cstdint>
#include <string>
#include <vector>

#include "profile/personal_clone_mode_task.h"

namespace kwal {

class ListWindowBase;

// The number of items of the birthday-day list for a month (0 January to
// 11 December): "any day" and every day of the month, the 29th of February
// included.
int DayPickerItemCount(int month);

class ListPickerTask : public PersonalCloneModeTask {
 public:
  ~ListPickerTask() override;
  void Exec() override;

  std::int32_t value = -1;
  ListWindowBase* window = nullptr;
  std::string title;
  std::vector<std::string> items;

 protected:
  // A titled list of the given texts (cached in the font while the picker
  // lives), placed at (x, y).
  ListPickerTask(const char* title, std::vector<std::string> items, float x = 253.0f, float y = 161.0f);
  // The picker's own pop-up; null when it cannot be made (tried again next
  // turn).
  virtual ListWindowBase* MakeWindow();

  float x_;
  float y_;
};

class inputKey1Task : public ListPickerTask {
 public:
  inputKey1Task();
};
class inputMonthTask : public ListPickerTask {
 public:
  inputMonthTask();
};
class inputRankTask : public ListPickerTask {
 public:
  inputRankTask();
};
class inputRank2Task : public ListPickerTask {
 public:
  inputRank2Task();
};
class inputRank3Task : public ListPickerTask {
 public:
  inputRank3Task();
};
class inputTypingAbilityTask : public ListPickerTask {
 public:
  inputTypingAbilityTask();
};
class inputGenreAbilityTask : public ListPickerTask {
 public:
  inputGenreAbilityTask();
};
class inputAgeTask : public ListPickerTask {
 public:
  inputAgeTask();
};
class inputConstellationTask : public ListPickerTask {
 public:
  inputConstellationTask();
};

// The nine regions (the place picker over all regions).
class inputAreaTask : public ListPickerTask {
 public:
  inputAreaTask();

 protected:
  ListWindowBase* MakeWindow() override;
};

// "Anywhere in the region", then the region's prefectures in code order.
class inputLocationTask : public ListPickerTask {
 public:
  explicit inputLocationTask(std::int32_t region);
  ~inputLocationTask() override;
  std::int32_t region;

 protected:
  ListWindowBase* MakeWindow() override;
};

// "Any day of the month", then the month's days.
class inputDayTask : public ListPickerTask {
 public:
  explicit inputDayTask(std::int32_t month);
  std::int32_t month;

 protected:
  ListWindowBase* MakeWindow() override;
};

}  // namespace kwal

#pragma once
// `StatusPlayerDataClass`: the status page that lists the profile's five
// registered data (name, birthday, age, sex, region) beside its character
// board and lets the player change the region. The change is made in the
// profile at once (saved at the next scene change); online it is also sent
// to the event server as a player update, and when the server answers that
// with an error, once more as a registration. Nothing is shown about the
// upload either way.

#include <array>
#include <cstdint>
#include <string>

#include "profile/status/personal_status_mode_task.h"

namespace kwal {

class NpcMenuDispTask2;
class YnNormalNewWindowClass;
class YnPlaceWindowClass;
class YnStrWindowClass;

inline constexpr int kPlayerDataRows = 5;
inline constexpr int kPlayerDataRegionRow = 4;

// Sub-states: the page words' fourth.
enum PlayerDataStep : std::int16_t {
  kPlayerDataBrowse = 0,
  kPlayerDataQuestion = 1,
  kPlayerDataRegion = 2,
  kPlayerDataPrefecture = 3,
  kPlayerDataConfirm = 4,
  kPlayerDataApply = 5,
  kPlayerDataUpdating = 6,
  kPlayerDataRegistering = 7,
  kPlayerDataSent = 8,
  kPlayerDataNotSent = 9,
};

class StatusPlayerDataClass : public PersonalStatusModeTask {
 public:
  StatusPlayerDataClass();
  ~StatusPlayerDataClass() override;

  void Ctrl();
  bool OnDecide();
  bool OnCancel();

  std::int16_t& subState() { return pageWords[3]; }
  std::int16_t& selectedRow() { return pageWords[0]; }

  // Label and value of each row.
  std::array<std::string, kPlayerDataRows * 2> rowTexts;
  YnStrWindowClass* questionWindow = nullptr;
  YnPlaceWindowClass* placeWindow = nullptr;
  YnNormalNewWindowClass* confirmWindow = nullptr;
  NpcMenuDispTask2* board = nullptr;
  std::int16_t region = 0;
  std::int16_t prefectureIndex = 0;
  std::int32_t requestId = -1;

 private:
  void FormatRows();
  void CacheRows(bool cache);
  void CreateBoard();
  void RemoveBoard();
  void UpdateDecideSound();
  void StepBrowse();
  void StepQuestion();
  void StepRegion();
  void StepPrefecture();
  void StepConfirm();
  void StepApply();
  void StepUpload();
  void Draw();
};

}  // namespace kwal

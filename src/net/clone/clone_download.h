#pragma once
// `CloneDataDownloadTask`: the clone search and download screen. The
// player builds search conditions (or types a clone code), the server's
// hits are shown as up to ten previews, the card of one is opened and,
// after "このクローンデータを保存しますか？", the whole record is downloaded
// and checked against its hit. Result 0 with the checked record in
// `downloaded`; 1 when the player left the conditions with cancel.

#include <array>
#include <cstdint>
#include <string>

#include "app/menu/menu_cursor.h"
#include "gamestate/player_data.h"
#include "net/clone/clone_search_conditions.h"
#include "net/event_server_replies.h"
#include "profile/personal_clone_mode_task.h"

namespace kwal {

class CloneDataInfoClass;
class CloneDataNetWindowTask;
class inputOkTask;

// Steps.
inline constexpr std::int32_t kDownloadConditions = 0;
inline constexpr std::int32_t kDownloadOpenDialog = 2;
inline constexpr std::int32_t kDownloadDialog = 3;
inline constexpr std::int32_t kDownloadSearch = 4;
inline constexpr std::int32_t kDownloadSearching = 5;
inline constexpr std::int32_t kDownloadSearchFailed = 6;
inline constexpr std::int32_t kDownloadMessage = 7;
inline constexpr std::int32_t kDownloadRequest = 8;
inline constexpr std::int32_t kDownloadReceiving = 9;
inline constexpr std::int32_t kDownloadRefused = 10;
inline constexpr std::int32_t kDownloadResults = 11;
inline constexpr std::int32_t kDownloadOpenCard = 12;
inline constexpr std::int32_t kDownloadSaveQuestion = 13;
inline constexpr std::int32_t kDownloadOver = 14;

// The ten preview records of the last search (process-wide).
std::array<CloneRecord, kMaxCloneSummaries>& ClonePreviewRecords();

// A downloaded record checked against the hit it was chosen from: its
// version is the server's and its owner's name, birthday and sex are the
// hit's. It keeps the searched code, takes the hit's registration date and
// counts, and is made safe to show and play (false: `accepted` as it was).
bool AcceptSearchedClone(CloneRecord& accepted, const CloneRecord& received, const CloneSummary& hit,
                         const CloneRecord& preview);

class CloneDataDownloadTask : public PersonalCloneModeTask {
 public:
  CloneDataDownloadTask();
  ~CloneDataDownloadTask() override;

  void Exec() override;
  bool OnConditionDecide();
  bool OnConditionCancel();
  bool OnResultsDecide();
  bool OnResultsCancel();
  bool OnSaveDecide();
  bool OnSaveCancel();

  std::int16_t chosenFrame = 0;
  MenuCursor resultsCursor{};
  MenuCursor saveCursor{};
  MenuCursor conditionCursor{};
  CloneSearchConditions conditions;
  PersonalCloneModeTask* dialog = nullptr;
  std::int32_t dialogRow = -1;
  CloneDataInfoClass* card = nullptr;
  CloneDataNetWindowTask* netWindow = nullptr;
  inputOkTask* messageWindow = nullptr;
  std::int32_t requestId = -1;
  CloneSummaryList summaries;
  CloneRecord downloaded{};
  std::uint8_t searchAllowed = 0;
  // The text of the refused download's message box.
  std::string refusal;

 private:
  void OpenDialog();
  void ReadDialog();
  void StartSearch(std::int32_t id);
  void ReadSearch();
  void ShowMessage(const char* text);
  void ReceiveDownload();
  void Refuse(const std::string& text);
  void CloseCard();
  void ClearPreviews();
  void Draw() const;
  void DrawConditions() const;
  void DrawResults() const;

  std::array<std::string, kMaxCloneSummaries> previewNames_;
  std::array<std::string, 3> shownTexts_;
};

}  // namespace kwal

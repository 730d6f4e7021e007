/*
 * Shows the profile as rows of label and value and lets the player change the region through a
 * chain of windows. Ctrl runs one step method per call, chosen by subState(), and each step moves
 * on by writing the next state. Windows are opened on a step's first call and polled on later
 * ones, a null pointer meaning that none is open. The confirmed choice is stored in the profile
 * first and then uploaded if the network allows it, with requestId holding the running request or
 * -1.
 */
#include "profile/status/status_player_data.h"

#include <cstdio>

#include "app/menu/menu_cursor_context.h"
#include "engine/task_state.h"
#include "frontend/network_jobs.h"
#include "frontend/popups/list_windows.h"
#include "frontend/popups/yes_no_windows.h"
#include "gamestate/player_slot.h"
#include "gamestate/profile_identity.h"
#include "gamestate/region_table.h"
#include "platform/log.h"
#include "profile/profile_figure.h"
#include "profile/status/player_data_texts.h"
#include "profile/status/player_upload_calls.h"
#include "render2d/font_module.h"
#include "render2d/key_info_sheet.h"
#include "render2d/menu_sheet.h"
#include "render2d/personal_sheet.h"
#include "stage/npc/npc_menu_board.h"

namespace kwal {
namespace {

constexpr int kDecideSound = 2;
constexpr int kRefusalSound = 6;
constexpr float kDepth = kStatusPageDepth;
constexpr float kBoardDepth = 0.00009f;
constexpr std::uint32_t kCursorColour = 0x7FFFFFFF;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;
// Regions of a single prefecture: the picker of prefectures is skipped.
constexpr std::int16_t kFirstSingleRegion = 0;
constexpr std::int16_t kLastSingleRegion = 8;

bool DecideCallback(MenuCursor&, std::int32_t, void* data) {
  return static_cast<StatusPlayerDataClass*>(data)->OnDecide();
}

bool CancelCallback(MenuCursor&, std::int32_t, void* data) {
  return static_cast<StatusPlayerDataClass*>(data)->OnCancel();
}

// Takes the pointer by reference and clears it, because the step methods read null as a sign to
// open a new window. It also lets the destructor call this for windows that were never opened.
template <typename Window>
void DeleteWindow(Window*& window) {
  if (window == nullptr) return;
  window->Close();
  window->StartDelete();
  window = nullptr;
}

// Accepts null so that callers can test once, afterwards, whether the window was created.
template <typename Window>
void OpenWindow(Window* window, float x, float y) {
  if (window == nullptr) return;
  window->SetPos(x, y);
  window->SetDepth(kDepth);
  window->Open();
}

const char* SexText(int code) {
  switch (code) {
    case 0:
      return kSexMale;
    case 1:
      return kSexFemale;
    default:
      return kSexUndisclosed;
  }
}

// The result is assigned to a std::string, which must not be given a null pointer, so an unknown
// code becomes an empty text.
const char* PrefectureText(int code) {
  const char* name = GetPrefectureName(code);
  return name != nullptr ? name : "";
}

}  // namespace

StatusPlayerDataClass::StatusPlayerDataClass() {
  subState() = kPlayerDataBrowse;
  pageWords[2] = kPlayerDataRows;
  cursor.column = 0;
  cursor.columnCount = kPlayerDataRows;
  cursor.columnWrap = 0;
  cursor.decide = &DecideCallback;
  cursor.decideData = this;
  cursor.cancel = &CancelCallback;
  cursor.cancelData = this;
  // The rows must be formatted before they are cached, since the font caches the texts themselves.
  FormatRows();
  CacheRows(true);
  CreateBoard();
  // StepBrowse renews the sound only when the row changes, so the starting row needs its own call.
  UpdateDecideSound();
  AddState(this, &StatusPlayerDataClass::Ctrl, 0, "&StatusPlayerDataClass::Ctrl", this);
}

// Cleans up from whatever step the page was in: the texts, a window still open, the board, and an
// upload that has not been collected.
StatusPlayerDataClass::~StatusPlayerDataClass() {
  CacheRows(false);
  DeleteWindow(questionWindow);
  DeleteWindow(placeWindow);
  DeleteWindow(confirmWindow);
  RemoveBoard();
  StatusPageClose(this);
  if (requestId >= 0) ErasePlayerUpload(requestId);
}

// Even entries are labels and the odd entry after each is its value, so row n uses entries 2n and
// 2n + 1. The shared buffer can be reused because each assignment copies it into a string.
void StatusPlayerDataClass::FormatRows() {
  const PlayerData& profile = GetPlayerData(GetPlayerSlot());
  char text[128];
  rowTexts[0] = kStatusRowName;
  rowTexts[1] = playerName;
  rowTexts[2] = kStatusRowBirthday;
  std::snprintf(text, sizeof(text), kBirthdayFormat, profile.birth_year.get(), profile.birth_month,
                profile.birth_day);
  rowTexts[3] = text;
  rowTexts[4] = kStatusRowAge;
  std::snprintf(text, sizeof(text), kAgeFormat, profile.age);
  rowTexts[5] = text;
  rowTexts[6] = kStatusRowSex;
  rowTexts[7] = SexText(GetProfileSexCode(profile));
  rowTexts[8] = kStatusRowRegion;
  rowTexts[9] = PrefectureText(GetProfilePrefectureCode(profile));
}

// Release must meet the same texts that were cached. StepApply therefore swaps the one row it
// changes with a release and a cache of its own.
void StatusPlayerDataClass::CacheRows(bool cache) {
  for (const std::string& text : rowTexts) {
    if (cache) {
      FontCacheString(0, text.c_str(), false);
    } else {
      FontReleaseString(0, text.c_str());
    }
  }
  if (cache) {
    FontCacheString(0, kPlayerDataGuide, false);
    FontUpdateTexture(0);
  } else {
    FontReleaseString(0, kPlayerDataGuide);
  }
}

void StatusPlayerDataClass::CreateBoard() {
  board = CreateNpcMenuDispTask2(ProfileFigurePreset());
  if (board == nullptr) return;
  // The last two numbers are differences of edges: from 29 to 151 is 122 across, from 80 to 342 is
  // 262 down.
  board->SetScreenRect(29, 80, 151 - 29, 342 - 80, true);
  board->SetPos(0.0f, 0.0f, 0.0f);
  board->EnableMotion();
  board->SetVisible(true, false);
  board->SetBoardDepth(kBoardDepth);
  board->SetCharacter(static_cast<std::int16_t>(GetPlayerData(GetPlayerSlot()).backpack_item.get()));
}

void StatusPlayerDataClass::RemoveBoard() {
  if (board == nullptr) return;
  board->SetVisible(false, false);
  board->Kill();
  // Cleared so that the destructor's call does nothing when OnCancel has already removed the
  // board.
  board = nullptr;
}

// Only the region can be changed; a decide on another row is refused.
void StatusPlayerDataClass::UpdateDecideSound() {
  cursor.decideSound = cursor.column == kPlayerDataRegionRow ? kDecideSound : kRefusalSound;
}

// On any other row the state stays at browsing, and the refusal sound set beforehand is the only
// answer.
bool StatusPlayerDataClass::OnDecide() {
  if (cursor.column == kPlayerDataRegionRow) subState() = kPlayerDataQuestion;
  return true;
}

bool StatusPlayerDataClass::OnCancel() {
  RemoveBoard();
  result = 1;
  return true;
}

void StatusPlayerDataClass::Ctrl() {
  if (StepClosing()) return;
  if (active == 0) return;
  switch (subState()) {
    case kPlayerDataBrowse:
      StepBrowse();
      break;
    case kPlayerDataQuestion:
      StepQuestion();
      break;
    case kPlayerDataRegion:
      StepRegion();
      break;
    case kPlayerDataPrefecture:
      StepPrefecture();
      break;
    case kPlayerDataConfirm:
      StepConfirm();
      break;
    case kPlayerDataApply:
      StepApply();
      break;
    case kPlayerDataUpdating:
    case kPlayerDataRegistering:
      StepUpload();
      break;
    default:
      // Also catches kPlayerDataNotSent, which StepApply and StepUpload leave behind when a
      // request cannot be started; the page is back to browsing on the next call.
      subState() = kPlayerDataBrowse;
      break;
  }
  Draw();
}

void StatusPlayerDataClass::StepBrowse() {
  // The page's cursor is updated in this step alone, so while a window is open or an upload runs
  // the page can neither be cancelled nor change rows.
  if (cursorFrozen == 0) cursor.Update();
  // The cursor moves by column although the rows are stacked. Its column is copied to
  // selectedRow(), which Draw uses for the highlight and the key bar.
  if (cursor.column != selectedRow()) {
    selectedRow() = static_cast<std::int16_t>(cursor.column);
    UpdateDecideSound();
  }
}

void StatusPlayerDataClass::StepQuestion() {
  if (questionWindow == nullptr) {
    const char* lines[] = {kChangeQuestion};
    questionWindow = SpawnTask<YnStrWindowClass>(lines, std::int16_t{1}, std::uint8_t{1});
    OpenWindow(questionWindow, 150.0f, 190.0f);
    if (questionWindow == nullptr) subState() = kPlayerDataBrowse;
    return;
  }
  const std::int16_t answer = questionWindow->GetResult();
  // Negative means still undecided, 0 agrees, and other answers return to browsing.
  if (answer < 0) return;
  DeleteWindow(questionWindow);
  subState() = answer == 0 ? kPlayerDataRegion : kPlayerDataBrowse;
}

void StatusPlayerDataClass::StepRegion() {
  if (placeWindow == nullptr) {
    // With -1 the window offers the regions; StepPrefecture passes a region number to the same
    // class to get that region's prefectures.
    placeWindow = SpawnTask<YnPlaceWindowClass>(std::int16_t{-1});
    OpenWindow(placeWindow, 224.0f, 96.0f);
    if (placeWindow == nullptr) subState() = kPlayerDataBrowse;
    return;
  }
  const std::int16_t answer = placeWindow->GetResult();
  if (answer < 0) return;
  // Both pickers share placeWindow. It has to be null again before StepPrefecture runs, or that
  // step would poll this window instead of opening its own.
  DeleteWindow(placeWindow);
  if (answer == kListCancelled) {
    subState() = kPlayerDataBrowse;
    return;
  }
  region = answer;
  subState() = kPlayerDataPrefecture;
}

void StatusPlayerDataClass::StepPrefecture() {
  // Only the two values 0 and 8 skip the picker, not the range between them: region 8 goes
  // straight to the confirmation with index 0, while region 3 opens a list.
  if (region == kFirstSingleRegion || region == kLastSingleRegion) {
    prefectureIndex = 0;
    subState() = kPlayerDataConfirm;
    return;
  }
  if (placeWindow == nullptr) {
    placeWindow = SpawnTask<YnPlaceWindowClass>(region);
    OpenWindow(placeWindow, 240.0f, 96.0f);
    if (placeWindow == nullptr) subState() = kPlayerDataBrowse;
    return;
  }
  const std::int16_t answer = placeWindow->GetResult();
  if (answer < 0) return;
  DeleteWindow(placeWindow);
  if (answer == kListCancelled) {
    // Cancelling here goes back one level to the regions, whereas cancelling there leaves the
    // change altogether.
    subState() = kPlayerDataRegion;
    return;
  }
  prefectureIndex = answer;
  subState() = kPlayerDataConfirm;
}

void StatusPlayerDataClass::StepConfirm() {
  if (confirmWindow == nullptr) {
    confirmWindow = SpawnTask<YnNormalNewWindowClass>();
    if (confirmWindow != nullptr) confirmWindow->variant = 0;
    OpenWindow(confirmWindow, 160.0f, 160.0f);
    if (confirmWindow == nullptr) subState() = kPlayerDataBrowse;
    return;
  }
  const std::int16_t answer = confirmWindow->GetResult();
  if (answer < 0) return;
  DeleteWindow(confirmWindow);
  subState() = answer == 0 ? kPlayerDataApply : kPlayerDataBrowse;
}

// Turns region and index into a prefecture code and stores it before any upload is tried, so the
// profile keeps the new place even if nothing can be sent.
void StatusPlayerDataClass::StepApply() {
  const int slot = GetPlayerSlot();
  PlayerData& profile = GetPlayerData(slot);
  const int code = PrefectureFromRegionIndex(region, prefectureIndex);
  profile.creation_choices[1] = static_cast<std::uint8_t>(code);
  // The old text must be released before it is replaced, as the release finds it by content.
  FontReleaseString(0, rowTexts[9].c_str());
  rowTexts[9] = PrefectureText(code);
  FontCacheString(0, rowTexts[9].c_str(), false);
  FontUpdateTexture(0);
  platform::LogInfo("player data: slot %d now lives in prefecture %d", slot, code);
  // With no network or an idle job state the change stays local and the page simply returns to
  // browsing.
  if (NetJobsOffline() || NetJobState() == kNetJobStateIdle) {
    subState() = kPlayerDataBrowse;
    return;
  }
  requestId = StartPlayerUpload(slot, true);
  subState() = requestId >= 0 ? kPlayerDataUpdating : kPlayerDataNotSent;
}

// An update the server refuses is followed by one registration; whatever
// that gives, nothing more is sent.
void StatusPlayerDataClass::StepUpload() {
  if (IsPlayerUploadPending(requestId)) return;
  // Status and error are read before the request is erased, and requestId is then reset so that
  // the destructor does not erase it a second time.
  const std::int32_t status = PlayerUploadStatus(requestId);
  const std::int32_t error = PlayerUploadError(requestId);
  ErasePlayerUpload(requestId);
  requestId = -1;
  if (status == kPlayerUploadAnswered && error == 0) {
    subState() = kPlayerDataSent;
  } else if (status == kPlayerUploadAnswered && subState() == kPlayerDataUpdating) {
    requestId = StartPlayerUpload(GetPlayerSlot(), false);
    subState() = requestId >= 0 ? kPlayerDataRegistering : kPlayerDataNotSent;
    return;
  } else {
    subState() = kPlayerDataNotSent;
  }
  platform::LogInfo("player data: the change was %s", subState() == kPlayerDataSent ? "sent" : "not sent");
  // The sent and not-sent states serve only the log line above; browsing resumes in the same call.
  subState() = kPlayerDataBrowse;
}

void StatusPlayerDataClass::Draw() {
  DrawPersonalTitle(0, 149.0f, 36.0f, kDepth);
  DrawKeyInfoBar(selectedRow() == kPlayerDataRegionRow ? 0 : 16, fadeAlpha, 0.0f, 449.0f);
  DrawMenuPlayerBoard(25.0f, 72.0f, 272.0f, kDepth);
  DrawMenuMesBox(182.0f, 94.0f, 256.0f, 243.0f, kDepth, fadeAlpha, false);
  const std::uint32_t white = ScaleAlpha(kWhite, fadeAlpha);
  for (int row = 0; row < kPlayerDataRows; ++row) {
    const auto label = static_cast<std::size_t>(row * 2);
    // Rows are 46 apart. Row 2 has its label at y = 192, its value at 212 and, when selected, the
    // cursor's top at 190, so a change of spacing must be made in all three places.
    FontDrawStringSized(white, 202, 100 + 46 * row, kDepth, 16, 16, rowTexts[label].c_str());
    FontDrawStringCentered(white, 320, 120 + 46 * row, kDepth, 16, 16, rowTexts[label + 1].c_str());
  }
  DrawPersonalWhiteCursor(190.0f, 98.0f + 46.0f * static_cast<float>(selectedRow()), 240.0f, 40.0f, kDepth,
                          ScaleAlpha(kCursorColour, fadeAlpha));
  DrawMenuMesBox(64.0f, 358.0f, 512.0f, 86.0f, kDepth, fadeAlpha, false);
  FontDrawStringCentered(white, 320, 391, kDepth, 20, 20, kPlayerDataGuide);
}

}  // namespace kwal

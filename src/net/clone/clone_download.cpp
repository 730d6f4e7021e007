/*
 * Drives clone search and download as a step machine: Exec handles one `subState` per call, then
 * draws. Condition choices or a typed code start a search, whose hits fill `summaries` and the
 * process-wide previews at equal indexes; `chosenFrame` then picks one from both. Its card leads
 * to the save question, a download by the preview's code, and a check against the hit before
 * `result` becomes 0. `requestId` holds one request at a time and goes back to -1 once its result
 * is erased. Failures return to the conditions after a search and to the results after a download.
 */
#include "net/clone/clone_download.h"

#include <cstring>
#include <optional>
#include <string_view>

#include "app/menu/menu_cursor_context.h"
#include "engine/task_system.h"
#include "gamestate/clone_record_layout.h"
#include "gamestate/player_slot.h"
#include "gamestate/pulse_values.h"
#include "net/clone/clone_card.h"
#include "net/clone/clone_code_dialogs.h"
#include "net/clone/clone_request_outcome.h"
#include "net/clone/clone_screen_parts.h"
#include "net/clone/clone_screen_texts.h"
#include "net/clone/clone_slot_draw.h"
#include "net/clone_data_net_window.h"
#include "net/clone_data_net_window_texts.h"
#include "net/clone_record_builders.h"
#include "net/clone_record_fields.h"
#include "net/event_server_client.h"
#include "net/event_server_request.h"
#include "net/event_server_requests.h"
#include "net/event_server_status.h"
#include "platform/input/dik_codes.h"
#include "platform/log.h"
#include "profile/dialogs/list_pickers.h"
#include "profile/dialogs/message_dialogs.h"
#include "render2d/chara_icon_sheet.h"
#include "render2d/font_module.h"
#include "render2d/menu_sheet.h"
#include "render2d/system_mask.h"

namespace kwal {
namespace {

using namespace clone_layout;

constexpr float kDepth = 0.0001f;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr std::uint32_t kOrange = 0xFFFF8000;
constexpr std::uint32_t kGrey = 0xFF808080;
constexpr std::uint32_t kDim = 0x80000000;
constexpr int kDecideSound = 2;
constexpr int kRefusalSound = 6;
// Rows 0 to 2 are the conditions and index `rowState`; the search and code rows below them have no
// entry there and are tested by number first.
constexpr int kCodeRow = 4;
constexpr int kSearchRow = 3;

// Shared by the whole process, so the constructor and the destructor both empty it; otherwise a
// new screen could show the hits of an earlier one.
std::array<CloneRecord, kMaxCloneSummaries> g_previews{};

// The x of the five frames in a row; frame 7 uses entry 7 % 5 = 2, which is 316, in the lower row.
const float kFrameX[5] = {98.0f, 207.0f, 316.0f, 419.0f, 525.0f};

// The sound callback may be unset, in which case nothing plays.
void PlaySound(int id) {
  const MenuCursorContext& context = GetMenuCursorContext();
  if (context.play_sound_id) context.play_sound_id(id);
}

bool EnterPressed() {
  const MenuCursorContext& context = GetMenuCursorContext();
  return context.get_key_pressed && context.get_key_pressed(0, platform::dik::kReturn) != 0;
}

// Makes one cursor callback out of a member function. `data` must be the `this` of exactly
// `Screen`, as set in the constructor.
template <class Screen, bool (Screen::*Member)()>
bool Call(MenuCursor&, std::int32_t, void* data) {
  return (static_cast<Screen*>(data)->*Member)();
}

bool SameOwner(const CloneRecord& record, const CloneSummary& hit) {
  const char* name = reinterpret_cast<const char*>(record.bytes + kName);
  // The lengths are bounded because a full name field may lack a terminator. Comparing them first
  // also refuses a hit whose longer name merely begins with the record's name.
  if (strnlen(name, kNameMaxLength) != strnlen(hit.name, sizeof hit.name) ||
      std::strncmp(name, hit.name, kNameMaxLength) != 0) {
    return false;
  }
  return Load<std::uint16_t>(record, kBirthYear) == hit.birth_year && record.bytes[kBirthMonth] == hit.birth_month &&
         record.bytes[kBirthDay] == hit.birth_day && record.bytes[kSex] == hit.sex;
}

// The list whose answer a condition row takes.
PersonalCloneModeTask* SpawnConditionList(const CloneSearchConditions& conditions, int row) {
  // The second value's list can depend on the first: for kind 1 the day list is given the chosen
  // month in `value1`. Kinds 3, 6, 7 and 8 have no second list and give null.
  if (row == kKindRow) return SpawnTask<inputKey1Task>();
  if (row == kFirstValueRow) {
    switch (conditions.kind) {
      case 1:
        return SpawnTask<inputMonthTask>();
      case 2:
        return SpawnTask<inputAreaTask>();
      case 3:
        return SpawnTask<inputRankTask>();
      case 4:
        return SpawnTask<inputTypingAbilityTask>();
      case 5:
        return SpawnTask<inputGenreAbilityTask>();
      case 6:
        return SpawnTask<inputAgeTask>();
      case 7:
        return SpawnTask<inputConstellationTask>();
      case 8:
        return SpawnTask<inputRank3Task>();
      default:
        return nullptr;
    }
  }
  switch (conditions.kind) {
    case 1:
      return SpawnTask<inputDayTask>(conditions.value1);
    case 2:
      return SpawnTask<inputLocationTask>(conditions.value1);
    case 4:
    case 5:
      return SpawnTask<inputRank2Task>();
    default:
      return nullptr;
  }
}

}  // namespace

std::array<CloneRecord, kMaxCloneSummaries>& ClonePreviewRecords() { return g_previews; }

bool AcceptSearchedClone(CloneRecord& accepted, const CloneRecord& received, const CloneSummary& hit,
                         const CloneRecord& preview) {
  // Both refusals come before anything is written, so `accepted` is untouched by them. The later
  // steps work on a copy, as the received record is const and its code has to be replaced.
  if (Load<std::uint32_t>(received, kVersion) != kServerVersion || !SameOwner(received, hit)) return false;
  CloneRecord checked = received;
  // The clone is known by the code it was found under.
  std::memcpy(checked.bytes + kCode, preview.bytes + kCode, kCodeField);
  return AcceptDownloadedClone(accepted, checked, hit);
}

CloneDataDownloadTask::CloneDataDownloadTask() {
  conditionCursor.Init();
  conditionCursor.columnCount = 5;
  // The cursor's own decide sound is off because OnConditionDecide plays either the decide or the
  // refusal sound, depending on the row.
  conditionCursor.decideSound = -1;
  conditionCursor.decide = &Call<CloneDataDownloadTask, &CloneDataDownloadTask::OnConditionDecide>;
  conditionCursor.decideData = this;
  conditionCursor.cancel = &Call<CloneDataDownloadTask, &CloneDataDownloadTask::OnConditionCancel>;
  conditionCursor.cancelData = this;
  resultsCursor.Init();
  // Here `row` runs across the five frames and `column` picks the upper or lower line, so a frame
  // number is 5 * column + row.
  resultsCursor.rowCount = 5;
  resultsCursor.columnCount = 2;
  resultsCursor.decide = &Call<CloneDataDownloadTask, &CloneDataDownloadTask::OnResultsDecide>;
  resultsCursor.decideData = this;
  resultsCursor.cancel = &Call<CloneDataDownloadTask, &CloneDataDownloadTask::OnResultsCancel>;
  resultsCursor.cancelData = this;
  saveCursor.Init();
  saveCursor.columnCount = 2;
  saveCursor.columnWrap = 0;  // Down on the lower answer stays there, as the picture shows
  saveCursor.decide = &Call<CloneDataDownloadTask, &CloneDataDownloadTask::OnSaveDecide>;
  saveCursor.decideData = this;
  saveCursor.cancel = &Call<CloneDataDownloadTask, &CloneDataDownloadTask::OnSaveCancel>;
  saveCursor.cancelData = this;
  // The destructor releases this same list, so a text added here has to be added there too.
  for (const char* text : {kSearchGuide, kResultsGuide, kConditionTitle, kConditionDisabled, kConditionKind,
                           kConditionFirst, kConditionSecond, kConditionSearch, kConditionCode, kSaveQuestion1,
                           kSaveQuestion2, kDownloadBroken}) {
    CacheCloneText(text);
  }
  AcquireCharaIconSheet();
  CacheCloneRankTexts(true);
  g_previews = {};
  active = 1;
}

CloneDataDownloadTask::~CloneDataDownloadTask() {
  for (const char* text : {kSearchGuide, kResultsGuide, kConditionTitle, kConditionDisabled, kConditionKind,
                           kConditionFirst, kConditionSecond, kConditionSearch, kConditionCode, kSaveQuestion1,
                           kSaveQuestion2, kDownloadBroken}) {
    ReleaseCloneText(text);
  }
  for (const std::string& text : shownTexts_) ReleaseCloneText(text);
  for (const std::string& name : previewNames_) ReleaseCloneText(name);
  ReleaseCloneText(refusal);
  // Child tasks still open are closed here; the other methods null their pointers after closing,
  // so none is closed twice.
  if (dialog != nullptr) Close(dialog);
  if (card != nullptr) Close(card);
  if (netWindow != nullptr) Close(netWindow);
  if (messageWindow != nullptr) Close(messageWindow);
  // A request still under way is left alone; only the result of a finished one is erased.
  if (requestId >= 0 && !NetIsRequestPending(requestId)) NetEraseResult(requestId);
  CacheCloneRankTexts(false);
  g_previews = {};
  ReleaseCharaIconSheet();
}

void CloneDataDownloadTask::Exec() {
  // Worked out anew on each call, so the row's colour and OnConditionDecide go by the same answer.
  searchAllowed = conditions.SearchAllowed() ? 1 : 0;
  switch (subState) {
    case kDownloadConditions:
      conditionCursor.Update();
      break;
    case kDownloadOpenDialog:
      OpenDialog();
      break;
    case kDownloadDialog:
      ReadDialog();
      break;
    case kDownloadSearch:
      // A search by conditions passes no code; ReadDialog passes the code and no conditions.
      StartSearch(RequestCloneSearch(std::nullopt, GetPlayerSlot(), conditions.kind, conditions.value1,
                                     conditions.value2));
      break;
    case kDownloadSearching:
      ReadSearch();
      break;
    case kDownloadSearchFailed:
      ShowMessage(kSearchFailed);
      break;
    case kDownloadMessage:
      // The step stays until the message is answered, then the player is back at the conditions,
      // which are kept.
      if (!CloseWhenAnswered(messageWindow)) break;
      subState = kDownloadConditions;
      break;
    case kDownloadRequest: {
      const auto frame = static_cast<std::size_t>(chosenFrame);
      requestId = RequestCloneDownload(CloneCodeText(g_previews[frame]));
      // A negative id means no request was started, so there is nothing to wait for or erase and
      // the refusal is shown at once.
      if (requestId < 0) {
        Refuse(kNetWindowNotBuilt);
      } else {
        subState = kDownloadReceiving;
      }
      break;
    }
    case kDownloadReceiving:
      // Polls without blocking: while the request is pending, the screen keeps drawing its dimmed
      // state.
      if (!NetIsRequestPending(requestId)) ReceiveDownload();
      break;
    case kDownloadRefused:
      if (EnterPressed()) subState = kDownloadResults;
      break;
    case kDownloadResults: {
      // The frame is worked out before Update so that the decide sound fits the frame being
      // decided on, and again afterwards because Update may have moved the cursor. Column 1, row 2
      // is frame 7.
      chosenFrame = static_cast<std::int16_t>(5 * resultsCursor.column + resultsCursor.row);
      resultsCursor.decideSound =
          g_previews[static_cast<std::size_t>(chosenFrame)].bytes[kInUse] != 0 ? kDecideSound : kRefusalSound;
      resultsCursor.Update();
      chosenFrame = static_cast<std::int16_t>(5 * resultsCursor.column + resultsCursor.row);
      break;
    }
    case kDownloadOpenCard: {
      const CloneRecord& preview = g_previews[static_cast<std::size_t>(chosenFrame)];
      // OnResultsDecide does not look at the frame, so an empty one is turned back here; the
      // player has then heard just the refusal sound.
      if (preview.bytes[kInUse] == 0) {
        subState = kDownloadResults;
        break;
      }
      card = SpawnTask<CloneDataInfoClass>(preview, true, false);
      // The question starts on yes for each newly opened card.
      saveCursor.column = 0;
      subState = card != nullptr ? kDownloadSaveQuestion : kDownloadResults;
      break;
    }
    case kDownloadSaveQuestion:
      saveCursor.Update();
      break;
    default:
      break;
  }
  Draw();
}

bool CloneDataDownloadTask::OnConditionDecide() {
  const int row = conditionCursor.column;
  bool accepted = false;
  if (row == kSearchRow) {
    accepted = searchAllowed != 0;
    if (accepted) subState = kDownloadSearch;
  } else if (row == kCodeRow || conditions.rowState[static_cast<std::size_t>(row)] != kRowDisabled) {
    accepted = true;
    dialogRow = row;
    subState = kDownloadOpenDialog;
  }
  PlaySound(accepted ? kDecideSound : kRefusalSound);
  return true;
}

bool CloneDataDownloadTask::OnConditionCancel() {
  // The cancelled screen ends with 1; in the over step Exec does nothing more and Draw returns at
  // once.
  result = 1;
  subState = kDownloadOver;
  return true;
}

void CloneDataDownloadTask::OpenDialog() {
  if (dialogRow == kCodeRow) {
    dialog = SpawnTask<inputCloneCodeTask>();
  } else if (conditions.RowHasList(dialogRow)) {
    dialog = SpawnConditionList(conditions, dialogRow);
  } else {
    subState = kDownloadConditions;
    return;
  }
  // If no dialog could be spawned, the step is unchanged and the next Exec tries again.
  if (dialog != nullptr) subState = kDownloadDialog;
}

void CloneDataDownloadTask::ReadDialog() {
  // A negative result means the dialog is still open. 0 is a choice; other values just close it
  // and leave the conditions as they are.
  if (dialog == nullptr || dialog->result < 0) return;
  const bool chosen = dialog->result == 0;
  subState = kDownloadConditions;
  if (chosen && dialogRow == kCodeRow) {
    // The code is copied out before Close, since the dialog must not be read afterwards.
    // StartSearch then replaces the conditions step set above.
    const std::string code = static_cast<inputCloneCodeTask*>(dialog)->code;
    Close(dialog);
    dialog = nullptr;
    platform::LogInfo("clone search: by code");
    StartSearch(RequestCloneSearch(std::string_view(code), GetPlayerSlot(), 0, -1, -1));
    return;
  }
  if (chosen) {
    auto* list = static_cast<ListPickerTask*>(dialog);
    const std::int32_t value = list->value;
    // `value` indexes the picker's items; outside them the text is empty, but the value itself is
    // still handed on.
    const std::string text =
        value >= 0 && static_cast<std::size_t>(value) < list->items.size() ? list->items[value] : "";
    // The old texts are released before `shownTexts_` is overwritten, since a release needs the
    // string that was cached. All three are exchanged because `conditions.texts` is copied back
    // whole.
    for (const std::string& shown : shownTexts_) ReleaseCloneText(shown);
    if (dialogRow == kKindRow) {
      conditions.ChooseKind(value, text);
    } else if (dialogRow == kFirstValueRow) {
      conditions.ChooseFirstValue(value, text);
    } else {
      conditions.ChooseSecondValue(value, text);
    }
    shownTexts_ = conditions.texts;
    for (const std::string& shown : shownTexts_) CacheCloneText(shown);
  }
  Close(dialog);
  dialog = nullptr;
}

// Both kinds of search end up here. The id is not examined; ReadSearch decides whether the request
// succeeded.
void CloneDataDownloadTask::StartSearch(std::int32_t id) {
  requestId = id;
  netWindow = SpawnTask<CloneDataNetWindowTask>(id);
  subState = kDownloadSearching;
}

void CloneDataDownloadTask::ReadSearch() {
  if (netWindow == nullptr || netWindow->result < 0) return;
  CloneSummaryList list;
  // The reply has to be parsed before the window is closed, because closing erases it. The id is
  // then dropped so that the destructor does not take it for a live request.
  const bool read = CloneRequestSucceeded(requestId) && ParseCloneListReply(requestId, list);
  Close(netWindow);  // erases the request's result
  netWindow = nullptr;
  requestId = -1;
  if (!read) {
    // A reply that fails its digest is no answer either.
    subState = kDownloadSearchFailed;
    return;
  }
  // Reached only with a readable reply, so a failed search leaves the earlier summaries and
  // previews in place.
  summaries = list;
  for (std::string& name : previewNames_) {
    ReleaseCloneText(name);
    name.clear();
  }
  g_previews = {};
  // Every line of the reply is a hit; one that lacks fields shows as an
  // empty frame, which cannot be opened.
  int hits = 0;
  for (int i = 0; i < summaries.count && i < kMaxCloneSummaries; ++i) {
    const CloneSummary& hit = summaries.items[static_cast<std::size_t>(i)];
    // Hit and preview share the index, which lets ReceiveDownload find the hit for the chosen
    // frame. The loop stops at the number of frames even if the count is higher.
    g_previews[static_cast<std::size_t>(i)] = BuildClonePreview(hit);
    previewNames_[static_cast<std::size_t>(i)] = CloneNameText(g_previews[static_cast<std::size_t>(i)]);
    CacheCloneText(previewNames_[static_cast<std::size_t>(i)]);
    ++hits;
  }
  platform::LogInfo("clone search: %d hits", hits);
  if (hits > 0) {
    // New hits start at the first frame, since the old cursor position belonged to the previous
    // search.
    resultsCursor.row = 0;
    resultsCursor.column = 0;
    subState = kDownloadResults;
  } else {
    ShowMessage(kSearchNoHit);
  }
}

void CloneDataDownloadTask::ShowMessage(const char* text) {
  // Serves both the failed search and the one without hits; the message step leads back to the
  // conditions.
  messageWindow = SpawnTask<inputOkTask>(text);
  subState = kDownloadMessage;
}

void CloneDataDownloadTask::ReceiveDownload() {
  // The results cursor stands still from the opened card to this point, so `chosenFrame` still
  // names the requested clone.
  const auto frame = static_cast<std::size_t>(chosenFrame);
  const std::int32_t state = NetGetResultState(requestId);
  // Three things can fail in turn: the transfer, the server's own error, and the check of the
  // record. Each leaves its text here for the shared ending below.
  std::string failure;
  if (state != kRequestDone) {
    failure = NetStatusMessage(state);
  } else if (NetGetResultError(requestId) != 0) {
    const std::string reply = CloneRequestReplyText(requestId);
    // The reply's bytes go through NetWindowSafeText before they are used as message text.
    failure = NetWindowSafeText(reinterpret_cast<const std::uint8_t*>(reply.data()), reply.size());
  } else {
    CloneRecord received{};
    CloneRecord accepted{};
    if (!ParseCloneReply(requestId, received) ||
        !AcceptSearchedClone(accepted, received, summaries.items[frame], g_previews[frame])) {
      failure = kDownloadBroken;
    } else {
      // Only the record that passed the check is handed out and shown on the card; the raw
      // `received` never leaves this block.
      downloaded = accepted;
      g_previews[frame] = accepted;
      if (card != nullptr) card->SetRecord(downloaded);
      NetEraseResult(requestId);
      requestId = -1;
      platform::LogInfo("clone download: the record of frame %d is taken", static_cast<int>(chosenFrame));
      result = 0;
      subState = kDownloadOver;
      g_previews = {};
      return;
    }
  }
  // Erased only now because the error text above is read from the request's result.
  NetEraseResult(requestId);
  requestId = -1;
  Refuse(failure);
}

void CloneDataDownloadTask::Refuse(const std::string& text) {
  platform::LogInfo("clone download: refused");
  // The card is closed but the previews stay, so Enter leads back to the same results and another
  // frame can be tried.
  CloseCard();
  // Releases the earlier message while its text is still at hand; the destructor releases the last
  // one.
  ReleaseCloneText(refusal);
  refusal = text;
  CacheCloneText(refusal);
  subState = kDownloadRefused;
}

void CloneDataDownloadTask::CloseCard() {
  if (card != nullptr) Close(card);
  card = nullptr;
}

bool CloneDataDownloadTask::OnResultsDecide() {
  subState = kDownloadOpenCard;
  return true;
}

bool CloneDataDownloadTask::OnResultsCancel() {
  subState = kDownloadConditions;
  return true;
}

bool CloneDataDownloadTask::OnSaveDecide() {
  // The lower answer counts as cancel: the card closes and the results return with the cursor on
  // the same frame.
  if (saveCursor.column != 0) return OnSaveCancel();
  subState = kDownloadRequest;
  return true;
}

bool CloneDataDownloadTask::OnSaveCancel() {
  CloseCard();
  subState = kDownloadResults;
  return true;
}

void CloneDataDownloadTask::Draw() const {
  if (subState == kDownloadOver) return;
  DrawMenuMesY(35.0f, 112.0f, 576.0f, 256.0f, kDepth, 1.0f);
  DrawMenuMesG(48.0f, 378.0f, 544.0f, 48.0f, kDepth, 1.0f);
  // Relies on the numeric order of the steps: 8 to 13 show the frames, lower ones such as the
  // message step 7 show the conditions. A new step has to be numbered with this range in mind.
  const bool results = subState >= kDownloadRequest && subState <= kDownloadSaveQuestion;
  FontDrawStringCentered(kWhite, 320, 390, kDepth, 20, 20,
                         subState == kDownloadResults || subState == kDownloadOpenCard ? kResultsGuide
                                                                                        : kSearchGuide);
  if (results) {
    DrawResults();
  } else {
    DrawConditions();
  }
  if (subState == kDownloadSaveQuestion) {
    DrawMenuMesY(82.0f, 120.0f, 200.0f, 112.0f, kDepth, 1.0f);
    FontDrawStringCentered(kWhite, 182, 136, kDepth, 16, 16, kSaveQuestion1);
    FontDrawStringCentered(kWhite, 182, 156, kDepth, 16, 16, kSaveQuestion2);
    DrawMenuYesNoChoices(141.0f, 178.0f, 24.0f, saveCursor.column, 1.0f, kDepth);
  }
  if (subState == kDownloadRequest || subState == kDownloadReceiving) {
    // Covers the whole 640 by 480 screen while the download runs, and comes after the frames so
    // that they are dimmed.
    DrawSystemMaskRect(kDim, 0.0f, 0.0f, kDepth, 640.0f, 480.0f);
  }
  if (subState == kDownloadRefused) {
    // The box grows by 8 per byte of text plus a margin of 32: 20 bytes give a width of 192,
    // starting at x 224.
    const float width = 8.0f * static_cast<float>(refusal.size()) + 32.0f;
    DrawMenuMesBox(320.0f - width / 2.0f, 208.0f, width, 64.0f, kDepth, 1.0f, false);
    FontDrawStringCentered(kWhite, 320, 232, kDepth, 16, 16, refusal.c_str());
  }
}

void CloneDataDownloadTask::DrawConditions() const {
  DrawMenuMesB(208.0f, 138.0f, 232.0f, 160.0f, kDepth, 1.0f);
  FontDrawStringCentered(kWhite, 324, 158, kDepth, 16, 16, kConditionTitle);
  static constexpr const char* kPrompts[3] = {kConditionKind, kConditionFirst, kConditionSecond};
  for (int row = 0; row < 3; ++row) {
    const auto at = static_cast<std::size_t>(row);
    // Lines are 20 apart, at 187, 207 and 227, with search at 247 and code at 267. The select bar
    // uses the same spacing from 185, so cursor row 3 puts it at 245.
    const int y = 187 + 20 * row;
    if (conditions.rowState[at] == kRowDisabled) {
      FontDrawStringCentered(kGrey, 324, y, kDepth, 16, 16, kConditionDisabled);
    } else {
      // An enabled row shows its chosen text, or the prompt until something is chosen.
      const char* text = conditions.rowState[at] == kRowChosen ? shownTexts_[at].c_str() : kPrompts[row];
      FontDrawStringCentered(kOrange, 324, y, kDepth, 16, 16, text);
    }
  }
  FontDrawStringCentered(searchAllowed != 0 ? kWhite : kGrey, 324, 247, kDepth, 16, 16, kConditionSearch);
  FontDrawStringCentered(kWhite, 324, 267, kDepth, 16, 16, kConditionCode);
  // The bar is hidden while a dialog or message is open, as the condition cursor is not updated
  // then.
  if (subState == kDownloadConditions) {
    DrawMenuSelectBar(216.0f, 185.0f + 20.0f * static_cast<float>(conditionCursor.column), 216.0f, 20.0f, kDepth,
                      0.5f);
  }
}

void CloneDataDownloadTask::DrawResults() const {
  for (int frame = 0; frame < kMaxCloneSummaries; ++frame) {
    CloneSlotLook look;
    look.show_rank = true;
    DrawCloneSlot(g_previews[static_cast<std::size_t>(frame)], kFrameX[frame % 5], frame < 5 ? 130.0f : 243.0f,
                  look);
  }
  // Uses `chosenFrame` rather than the cursor, and is drawn after the frames so that the mark lies
  // over them.
  DrawCloneSlotCursor(kFrameX[chosenFrame % 5], chosenFrame < 5 ? 130.0f : 243.0f, GetBlinkLevel());
}

}  // namespace kwal

/*
 * Runs a pop-up list as a task that ends in an index or a cancel. The base class caches the texts
 * in the font; its Exec makes the window, waits for the answer and stores value and result. Most
 * subclasses only supply a title and a fixed array, while the area, location and day pickers
 * override MakeWindow. The title and items must stay unchanged while a picker lives, because the
 * destructor releases the strings they hold then.
 */
#include "profile/dialogs/list_pickers.h"

#include "engine/task_system.h"
#include "frontend/popups/list_windows.h"
#include "gamestate/region_table.h"
#include "profile/dialogs/message_dialogs.h"
#include "profile/dialogs/picker_texts.h"
#include "render2d/font_module.h"

namespace kwal {
namespace {

template <std::size_t N>
std::vector<std::string> ItemsOf(const std::array<const char*, N>& items) {
  return std::vector<std::string>(items.begin(), items.end());
}

std::vector<std::string> LocationItems(std::int32_t region) {
  // The extra first entry shifts the rest by one: value 0 means anywhere, and value 3 is the
  // prefecture at region index 2.
  std::vector<std::string> items{kLocationAnywhere};
  const int count = GetRegionPrefectureCount(region);
  for (int i = 0; i < count; ++i) {
    const char* name = GetPrefectureName(
        PrefectureFromRegionIndex(static_cast<std::int16_t>(region), static_cast<std::int16_t>(i)));
    // A missing name still takes up an entry, so the later indices keep their meaning.
    items.emplace_back(name != nullptr ? name : "");
  }
  return items;
}

}  // namespace

// Each count is the month's days plus one for "any day": February (1) gives 29 + 1 = 30, April (3)
// gives 31, January (0) gives 32.
int DayPickerItemCount(int month) {
  switch (month) {
    case 1:
      return 30;
    case 3:
    case 5:
    case 8:
    case 10:
      return 31;
    default:
      return 32;
  }
}

ListPickerTask::ListPickerTask(const char* picker_title, std::vector<std::string> picker_items, float x,
                               float y)
    : title(picker_title != nullptr ? picker_title : ""), items(std::move(picker_items)), x_(x), y_(y) {
  if (!title.empty()) FontCacheString(0, title.c_str(), false);
  for (const std::string& item : items) FontCacheString(0, item.c_str(), false);
  FontUpdateTexture(0);
}

ListPickerTask::~ListPickerTask() {
  // Still set only when the picker is destroyed before the list was answered; the pop-up must then
  // go with it.
  if (window != nullptr) {
    window->StartDelete();
    window = nullptr;
  }
  if (!title.empty()) FontReleaseString(0, title.c_str());
  for (const std::string& item : items) FontReleaseString(0, item.c_str());
}

ListWindowBase* ListPickerTask::MakeWindow() {
  std::vector<const char*> texts;
  // These pointers refer to the strings in items; only the array holding them is local to this
  // call.
  for (const std::string& item : items) texts.push_back(item.c_str());
  return SpawnTask<YnMultiWindowClass>(texts.data(), static_cast<std::int16_t>(texts.size()), std::int16_t{0},
                                       title.empty() ? nullptr : title.c_str());
}

// subState 0 makes the window, 1 waits for its answer, 2 is finished and does nothing more.
// MakeWindow is called here and not in the constructor, where a subclass's override would not be
// reached yet.
void ListPickerTask::Exec() {
  if (subState == 0) {
    window = MakeWindow();
    if (window == nullptr) return;
    window->SetDepth(kDialogDepth);
    window->SetPos(x_, y_);
    window->Open();
    subState = 1;
    return;
  }
  if (subState != 1 || window == nullptr) return;
  const std::int16_t answer = window->GetResult();
  // A negative result means no answer yet, so the picker waits another turn.
  if (answer < 0) return;
  if (answer == kListCancelled) {
    value = -1;
    result = 1;
  } else {
    // The choice has to be read before the window is told to delete itself below.
    value = window->choice;
    result = 0;
  }
  window->StartDelete();
  // Cleared so that the destructor does not start a second delete.
  window = nullptr;
  subState = 2;
}

inputKey1Task::inputKey1Task() : ListPickerTask(kSearchKeyTitle, ItemsOf(kSearchKeyItems)) {}
inputMonthTask::inputMonthTask() : ListPickerTask(kMonthTitle, ItemsOf(kMonthItems)) {}
inputRankTask::inputRankTask() : ListPickerTask(kRankTitle, ItemsOf(kRankItems)) {}
inputRank2Task::inputRank2Task() : ListPickerTask(kRank2Title, ItemsOf(kRank2Items)) {}
inputRank3Task::inputRank3Task() : ListPickerTask(kWinRatioTitle, ItemsOf(kWinRatioItems)) {}
inputTypingAbilityTask::inputTypingAbilityTask()
    : ListPickerTask(kTypingAbilityTitle, ItemsOf(kTypingAbilityItems)) {}
inputGenreAbilityTask::inputGenreAbilityTask() : ListPickerTask(kGenreTitle, ItemsOf(kGenreItems)) {}
inputAgeTask::inputAgeTask() : ListPickerTask(kAgeTitle, ItemsOf(kAgeItems)) {}
inputConstellationTask::inputConstellationTask()
    : ListPickerTask(kConstellationTitle, ItemsOf(kConstellationItems), 253.0f, 65.0f) {}

inputAreaTask::inputAreaTask() : ListPickerTask(nullptr, {}) {}

ListWindowBase* inputAreaTask::MakeWindow() { return SpawnTask<YnPlaceWindowClass>(std::int16_t{-1}); }

// The list is built from the parameter, since the base class is initialised before the region
// member.
inputLocationTask::inputLocationTask(std::int32_t place_region)
    : ListPickerTask(kLocationTitle, LocationItems(place_region)), region(place_region) {
  // The base class knows nothing of this extra string, so this class caches it and its own
  // destructor releases it.
  FontCacheString(0, kLocationMore, false);
  FontUpdateTexture(0);
}

inputLocationTask::~inputLocationTask() { FontReleaseString(0, kLocationMore); }

ListWindowBase* inputLocationTask::MakeWindow() {
  // The cast holds because the base MakeWindow spawns exactly this class; a null result stays
  // null.
  auto* list = static_cast<YnMultiWindowClass*>(ListPickerTask::MakeWindow());
  if (list != nullptr) list->centred = 1;
  return list;
}

inputDayTask::inputDayTask(std::int32_t birth_month) : ListPickerTask(kDayTitle, {}), month(birth_month) {}

ListWindowBase* inputDayTask::MakeWindow() {
  return SpawnTask<YnMultiWindow2Class>(static_cast<std::int16_t>(DayPickerItemCount(month)));
}

}  // namespace kwal

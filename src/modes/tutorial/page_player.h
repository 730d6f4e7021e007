#pragma once
// `tutorialCtrlTask`: the base of the tutorial's screens (the lesson and
// course selects, the lessons and their sub-lessons), one at a time under the
// tutorial's root. It keeps the screen's page and the frames spent on it, and
// plays a page script: rows of small commands, each waiting for its page and
// its time on that page, that show and hide texts, pictures, key caps and
// hands, play voice lines and wait for Enter, for the voice or for a key.
//
//   SetPageScript(kScript, &kDisplay);   // rows end at a row with page -1
//   SetPage(0);                         // rows of page 0 start to run

#include <array>
#include <cstdint>
#include <span>

#include "engine/task_system.h"

namespace kwal {

enum PageCommandCode : std::int32_t {
  kShowTexts = 0,
  kHideTexts = 1,
  kPlayVoice = 2,
  kWaitVoice = 3,
  kWaitEnter = 4,
  kWaitEnterOrVoice = 5,
  kWaitFrames = 6,
  kWaitKey = 7,
  kShowPictures = 8,
  kHidePictures = 9,
  kShowKeys = 10,
  kHideKeys = 11,
  kShowHand = 12,
  kHideHand = 13,
  kNextPage = 14,
  kGuideKeyGroup = 15,
  kClearGuideKeys = 16,
  kMarkGuideKey = 17,
  kSpareFlag = 18,
  kSuccessBanner = 19,
  kFailedBanner = 20,
  kNaviIdleSet = 21,
  kNaviMotion = 22,
  kPageCommandCount = 23,
};

// A row runs once the controller is on `page` and `time` frames of the page
// have passed. A negative page ends the script.
struct PageCommand {
  std::int32_t page;
  std::int32_t time;
  std::int32_t spare;
  std::int32_t command;
  std::int32_t a;
  std::int32_t b;
  std::int32_t c;
};

struct PageTextRow {
  const char* text;  // Shift-JIS
  float x, y, z;
  float width, height;  // drawn in 16 x 16 cells whatever these say
  std::uint32_t argb;
  std::uint8_t centred;
};

// Picture codes are the home keys' scan codes (F 0x21, J 0x24).
struct PagePictureRow {
  std::int32_t code;
  float x, y, z;
};

struct PageKeyRow {
  std::int32_t key;  // the scan code whose cap is drawn
  float x, y, z;
};

struct PageDisplay {
  std::span<const PageTextRow> texts;
  std::span<const PagePictureRow> pictures;
  std::span<const PageKeyRow> keys;
};

inline constexpr int kPageTextRows = 50;
inline constexpr int kPagePictureRows = 50;
inline constexpr int kPageKeyRows = 100;
inline constexpr std::uint8_t kNoFinger = 0xFF;

class tutorialCtrlTask : public virtual SystemTask2 {
 public:
  tutorialCtrlTask();
  ~tutorialCtrlTask() override;

  // "&tutorialCtrlTask::Ctrl": the script's rows, its drawing, the page
  // hook, then the clocks.
  void Ctrl();
  // The subclass's own step, once a frame after the script.
  virtual void PageHook() {}

  // The page and the frames on it start over; a running wait ends.
  void SetPage(std::int32_t new_page);
  std::int32_t GetPage() const { return page; }
  // The script starts at its first row with everything it shows hidden.
  void SetPageScript(std::span<const PageCommand> rows, const PageDisplay* shown);
  bool HasScript() const { return !script.empty(); }
  // The command of the row the script waits on, -1 when none.
  std::int32_t CurrentCommand() const;

  std::int32_t page = 0;
  std::int32_t cleared = 0;
  std::int32_t frames_in_page = 0;
  std::int32_t script_time = 0;
  std::int32_t selection = 0;
  std::int32_t done = 0;
  std::int32_t script_row = 0;
  std::span<const PageCommand> script;
  const PageDisplay* display = nullptr;
  std::array<std::uint8_t, kPageTextRows> text_shown{};
  std::array<std::uint8_t, kPagePictureRows> picture_shown{};
  struct KeyShown {
    std::uint8_t shown = 0;
    std::uint8_t mode = 0;  // 0: the key's cap; else all its shifted legends
  };
  std::array<KeyShown, kPageKeyRows> key_shown{};
  struct Hand {
    std::uint8_t shown = 0;
    std::uint8_t finger = kNoFinger;
  };
  std::array<Hand, 2> hands{};
  std::uint8_t spare_flag = 0;
  std::uint8_t success_banner = 0;
  std::uint8_t failed_banner = 0;
  std::int32_t wait_frames = 0;
  std::int32_t wait_count = 0;

 private:
  // Runs rows until one waits (true) or the script ends (false).
  bool RunRows();
  // True when the row is done and the next may run.
  bool Execute(const PageCommand& row);
  void EndScript();
  void DrawScript() const;
};

}  // namespace kwal

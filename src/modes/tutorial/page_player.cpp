/*
 * Plays page scripts for the tutorial's screens and keeps their clocks. Each frame Ctrl runs the
 * rows that are due until one has to wait, draws what they have switched on, calls the subclass's
 * PageHook and then advances the clocks. Rows draw nothing themselves: they set flags that
 * DrawScript reads against the display's tables, so a text stays up until a row hides it or the
 * script ends.
 */
#include "modes/tutorial/page_player.h"

#include <algorithm>

#include "engine/task_state.h"
#include "gamestate/pulse_values.h"
#include "gamestate/sound_ids.h"
#include "modes/tutorial/keyboard_guide.h"
#include "modes/tutorial/lesson_input.h"
#include "modes/tutorial/tutorial_globals.h"
#include "modes/tutorial/tutorial_task.h"
#include "platform/log.h"
#include "render2d/font_module.h"
#include "render2d/result_sheet.h"
#include "render2d/tutorial_sheet.h"

namespace kwal {
namespace {

constexpr int kTextCell = 16;
constexpr float kFrontDepth = 0.0001f;
constexpr int kKeySound = 15;
constexpr int kMissSound = 7;
constexpr int kEnterHint = 3;

struct Placed {
  int picture;
  float x, y;
};
constexpr Placed kHandSpots[2] = {{0, 380.0f, 220.0f}, {0, 450.0f, 220.0f}};
constexpr Placed kSuccessPictures[2] = {{5, 323.0f, 160.0f}, {6, 253.0f, 240.0f}};
constexpr Placed kFailedPictures[2] = {{7, 365.0f, 160.0f}, {8, 295.0f, 240.0f}};

// a..b, or a alone when b is not above a; rows outside the table are left out.
template <class Flags, class Set>
void ForRange(Flags& flags, std::int32_t a, std::int32_t b, std::size_t rows, Set set) {
  const std::int32_t last = b > a ? b : a;
  // Stops at the shorter of the table and the flags. With a table of 5 rows, 3..5 sets rows 3 and
  // 4; an empty table gives an end of -1 and sets nothing.
  const std::int32_t end =
      std::min<std::int32_t>(last, static_cast<std::int32_t>(std::min(rows, flags.size())) - 1);
  for (std::int32_t i = std::max(a, 0); i <= end; ++i) set(flags[static_cast<std::size_t>(i)]);
}

void DrawPlaced(const Placed (&pictures)[2]) {
  for (const Placed& p : pictures) DrawTutorialLessonPicture(p.picture, p.x, p.y, kFrontDepth, 1.0f);
}

}  // namespace

tutorialCtrlTask::tutorialCtrlTask() {
  AcquireTutorialSheet();
  AcquireResultSheet();
  // A line still playing from before is stopped and its countdown cleared, so this screen's first
  // voice wait does not inherit it.
  GetTutorialGlobals().voice_countdown = 0;
  StopLessonVoice();
  AddState(this, &tutorialCtrlTask::Ctrl, 0, "&tutorialCtrlTask::Ctrl", this);
}

tutorialCtrlTask::~tutorialCtrlTask() {
  ReleaseResultSheet();
  ReleaseTutorialSheet();
}

void tutorialCtrlTask::SetPage(std::int32_t new_page) {
  page = new_page;
  cleared = 0;
  frames_in_page = 0;
  // At 0 a voice wait passes at once, until a new line is played.
  GetTutorialGlobals().voice_countdown = 0;
  // A leftover count would be taken for the wait of whichever row is current, and that row would
  // be passed without running.
  wait_frames = 0;
}

// The rows and the display are referred to, not copied, so their tables must stay alive while the
// script runs. The flags are cleared because they are indices into the display's tables and mean
// nothing for a new one.
void tutorialCtrlTask::SetPageScript(std::span<const PageCommand> rows, const PageDisplay* shown) {
  script_row = 0;
  script = rows;
  display = shown;
  text_shown.fill(0);
  picture_shown.fill(0);
  key_shown.fill(KeyShown{});
  hands.fill(Hand{0, 0});
  spare_flag = 0;
  success_banner = 0;
  failed_banner = 0;
}

// Answers for the row at script_row even before its page or time has come. The answer for no row
// is -1 because 0 is a command, kShowTexts.
std::int32_t tutorialCtrlTask::CurrentCommand() const {
  if (script.empty() || script_row < 0 || static_cast<std::size_t>(script_row) >= script.size()) return -1;
  return script[static_cast<std::size_t>(script_row)].command;
}

void tutorialCtrlTask::EndScript() {
  script = {};
  display = nullptr;
}

// Takes rows strictly in order, as many in one frame as are due, so a row never overtakes an
// earlier one that is still waiting.
bool tutorialCtrlTask::RunRows() {
  for (;;) {
    // A script without its end row ends where its rows do.
    if (script_row < 0 || static_cast<std::size_t>(script_row) >= script.size()) return false;
    const PageCommand& row = script[static_cast<std::size_t>(script_row)];
    if (row.page < 0) return false;
    if (row.page != page || script_time < row.time) return true;
    if (wait_frames > 0) {
      // A wait of 3 is set in one frame, falls to 2, 1 and 0 over the next three, and the
      // following row runs in the fourth. The row is passed here because running it through
      // Execute again would set the wait afresh.
      if (--wait_frames == 0) ++script_row;
      return true;
    }
    if (!Execute(row)) return true;
    ++script_row;
    wait_count = 0;
  }
}

// On false script_row stays put and the same row is tried again next frame. `display` must be set,
// which Ctrl makes sure of before any row runs.
bool tutorialCtrlTask::Execute(const PageCommand& row) {
  const std::size_t texts = display->texts.size();
  const std::size_t pictures = display->pictures.size();
  const std::size_t keys = display->keys.size();
  switch (row.command) {
    case kShowTexts:
      ForRange(text_shown, row.a, row.b, texts, [](std::uint8_t& f) { f = 1; });
      return true;
    case kHideTexts:
      ForRange(text_shown, row.a, row.b, texts, [](std::uint8_t& f) { f = 0; });
      return true;
    case kPlayVoice:
      PlayLessonVoice(row.a, row.b);
      return true;
    case kWaitVoice:
      return IsLessonVoiceDone();
    case kWaitEnter:
      if (IsEnterPressed()) return true;
      ++wait_count;
      return false;
    case kWaitEnterOrVoice:
      // Enter ends the wait even while the line is still playing; the voice is not stopped here.
      if (IsEnterPressed() || IsLessonVoiceDone()) return true;
      ++wait_count;
      return false;
    case kWaitFrames:
      // A wait of no frames would set no countdown and stay on its row.
      if (row.a <= 0) return true;
      wait_frames = row.a;
      return false;
    case kWaitKey:
      // The awaited key is tested first, so pressing it together with a wrong one passes the row
      // without a miss.
      if (IsLessonKeyPressed(row.a)) {
        PlaySoundId(kKeySound);
        return true;
      }
      if (CheckWrongLessonKey(row.a)) PlaySoundId(kMissSound);
      ++wait_count;
      return false;
    case kShowPictures:
      ForRange(picture_shown, row.a, row.b, pictures, [](std::uint8_t& f) { f = 1; });
      return true;
    case kHidePictures:
      ForRange(picture_shown, row.a, row.b, pictures, [](std::uint8_t& f) { f = 0; });
      return true;
    case kShowKeys: {
      const auto mode = static_cast<std::uint8_t>(row.c);
      ForRange(key_shown, row.a, row.b, keys, [mode](KeyShown& k) { k = {1, mode}; });
      return true;
    }
    case kHideKeys:
      ForRange(key_shown, row.a, row.b, keys, [](KeyShown& k) { k = {0, 0}; });
      return true;
    case kShowHand:
      // A `b` of -1 turns into 0xFF in the cast, which is kNoFinger, so the hand shows with no
      // finger given.
      if (row.a == 0 || row.a == 1)
        hands[static_cast<std::size_t>(row.a)] = {1, static_cast<std::uint8_t>(row.b)};
      return true;
    case kHideHand:
      if (row.a == 0 || row.a == 1) hands[static_cast<std::size_t>(row.a)] = {0, kNoFinger};
      return true;
    case kNextPage:
      ++page;
      // Times on the new page count from here: its rows at time 0 run in this same frame, and one
      // at time 30 runs thirty unpaused frames later.
      script_time = 0;
      return true;
    case kGuideKeyGroup:
      SetGuideKeyGroup(row.a);
      return true;
    case kClearGuideKeys:
      ClearGuideKeys();
      return true;
    case kMarkGuideKey:
      MarkGuideKey(row.a);
      return true;
    case kSpareFlag:
      spare_flag = static_cast<std::uint8_t>(row.a);
      return true;
    case kSuccessBanner:
      success_banner = static_cast<std::uint8_t>(row.a);
      return true;
    case kFailedBanner:
      failed_banner = static_cast<std::uint8_t>(row.a);
      return true;
    case kNaviIdleSet:
      SetNaviIdleSet(row.a);
      return true;
    case kNaviMotion:
      PlayNaviMotion(row.a);
      return true;
    default:
      // A row no one can finish would hold the lesson for ever.
      platform::LogWarning("tutorial page script: row %d has the unknown command %d and is skipped",
                           script_row, row.command);
      return true;
  }
}

// Rows beyond the size of a flag array are left out, as in ForRange, so a display can show at most
// kPageTextRows texts, kPagePictureRows pictures and kPageKeyRows keys.
void tutorialCtrlTask::DrawScript() const {
  for (std::size_t i = 0; i < display->texts.size() && i < text_shown.size(); ++i) {
    const PageTextRow& row = display->texts[i];
    if (text_shown[i] == 0 || row.text == nullptr) continue;
    const int x = static_cast<int>(row.x);
    const int y = static_cast<int>(row.y);
    if (row.centred != 0)
      FontDrawStringCentered(row.argb, x, y, row.z, kTextCell, kTextCell, row.text);
    else
      FontDrawStringSized(row.argb, x, y, row.z, kTextCell, kTextCell, row.text);
  }
  for (std::size_t i = 0; i < display->pictures.size() && i < picture_shown.size(); ++i) {
    const PagePictureRow& row = display->pictures[i];
    if (picture_shown[i] != 0) DrawTutorialHomeKey(static_cast<std::uint8_t>(row.code), row.x, row.y, row.z);
  }
  for (std::size_t i = 0; i < display->keys.size() && i < key_shown.size(); ++i) {
    const PageKeyRow& row = display->keys[i];
    if (key_shown[i].shown == 0) continue;
    const auto code = static_cast<std::uint8_t>(row.key);
    if (key_shown[i].mode == 0)
      DrawTutorialKeyCap(code, row.x, row.y, row.z, 1.0f, 1.0f);
    else
      DrawTutorialKeyCapSet(code, row.x, row.y, row.z, 1.0f, 1.0f);
  }
  // Read once, so both hands are drawn at the same blink level.
  const float blink = GetBlinkLevel();
  for (int hand = 0; hand < 2; ++hand) {
    const Hand& h = hands[static_cast<std::size_t>(hand)];
    if (h.shown == 0) continue;
    const int finger = h.finger == kNoFinger ? -1 : h.finger;
    const Placed& spot = kHandSpots[hand];
    if (hand == 0)
      DrawTutorialLeftHand(finger, spot.x, spot.y, kFrontDepth, 1.0f, blink);
    else
      DrawTutorialRightHand(finger, spot.x, spot.y, kFrontDepth, 1.0f, blink);
  }
  if (success_banner != 0) DrawPlaced(kSuccessPictures);
  if (failed_banner != 0) DrawPlaced(kFailedPictures);
  const std::int32_t command = CurrentCommand();
  // The hint shows only for the two waits that Enter can end.
  if (command == kWaitEnter || command == kWaitEnterOrVoice)
    DrawTutorialLessonKey(kEnterHint, 30.0f, 96.0f, kFrontDepth, 1.0f);
}

void tutorialCtrlTask::Ctrl() {
  // Taken before the script and the hook, as either may change the page. The frame of a change is
  // then not counted, and a new page set by SetPage begins its first full frame at 0.
  const std::int32_t page_before = page;
  // RunRows and DrawScript use the display without testing it, so a script that came with none is
  // dropped first.
  if (!script.empty() && display == nullptr) script = {};
  if (!script.empty()) {
    // Nothing is drawn on the frame the rows run out, so a script that should hold its texts on
    // screen needs a wait as its last row. The hook below already finds HasScript() false on that
    // frame.
    if (RunRows())
      DrawScript();
    else
      EndScript();
  }
  PageHook();
  // A pause stops only the clocks here; the script and the hook still run, with the lesson key
  // tests answering false.
  if (!IsLessonPaused()) {
    ++script_time;
    if (page == page_before) ++frames_in_page;
  }
}

}  // namespace kwal

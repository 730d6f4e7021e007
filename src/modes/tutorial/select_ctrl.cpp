/*
 * Runs the tutorial's two select screens, lessons or courses, as one page machine. PageHook steps
 * the page and then draws it; the cursor is updated only on the choosing page, where its callbacks
 * turn a decision into the chosen page or a cancel into a scene change. An open item then passes
 * through a backdrop move and a noise picture; a lesson goes on to the keyboard guide, while a
 * course hands over at once. The last step stores the item for the next visit, switches the
 * controller and kills this one.
 */
#include "modes/tutorial/select_ctrl.h"

#include <cmath>

#include "app/scenes/scene_machine.h"
#include "app/scenes/scene_types.h"
#include "app/sound/sound_streams.h"
#include "engine/random.h"
#include "gamestate/game_vars.h"
#include "gamestate/progress_flags.h"
#include "gamestate/sound_ids.h"
#include "modes/tutorial/keyboard_guide.h"
#include "modes/tutorial/lesson_input.h"
#include "modes/tutorial/tutorial_controllers.h"
#include "modes/tutorial/tutorial_globals.h"
#include "modes/tutorial/tutorial_task.h"
#include "render2d/key_info_sheet.h"
#include "render2d/menu_sheet.h"
#include "render2d/name_sheet.h"
#include "render2d/sheet_lerp.h"
#include "render2d/sheet_rects.h"
#include "render2d/system_mask.h"
#include "render2d/tutorial_sheet.h"
#include "stage/navi/navi_window_task.h"

namespace kwal {
namespace {

constexpr int kTutorialMusic = 26;
constexpr int kNoiseSound = 65;
constexpr int kGuideSound = 66;
constexpr int kFirstTimeVoice = 842;
// Smaller depths lie nearer the viewer. The factors 0.9, 0.8 and 0.7 used in the drawing put the
// title, the cursor frame and the caption one before the other, and 0.00001 covers them all.
constexpr float kFront = 0.0001f;
// The key guide: Return decides, Escape goes back, Left and Right choose.
constexpr int kKeyGuideStrip = 1;
constexpr float kGuideX = 64.0f;
constexpr float kGuideDepth = 0.00002f;
constexpr float kGuideRiseDepth = 0.00001f;

// Draw compares these numbers as ranges: up to kChosen it shows the film strip, from kBackdrop to
// kStart the lesson panel. A new page must therefore take a value on the right side of those
// limits.
enum Page : std::int32_t {
  kFadeIn = 0,
  kChoose = 3,
  kScrollRight = 4,
  kScrollLeft = 5,
  kChosen = 6,
  kNoise = 7,
  kFirstTime = 8,
  kBackdrop = 9,
  kGuideRise = 10,
  kStart = 11,
  kStarted = 12,
  kReturn = 13,
};

struct Lines {
  const char* first;
  const char* second;  // null: one line
};
// The navigators' lines (Shift-JIS): lessons 1 to 3, then courses 1 to 5,
// for navigator 0 and navigator 1.
// clang-format off
constexpr Lines kItemLines[2][kLessonCount + kCourseCount] = {
    {
        {"\x8a\xee\x96\x7b\x93\x49\x82\xc8\x89\x5e\x8e\x77\x95\xfb\x96\x40\x82\xf0\x83\x7d\x83\x58\x83\x5e\x81\x5b\x82\xb7\x82\xe9",
         "\x82\xbd\x82\xdf\x82\xcc\x83\x60\x83\x85\x81\x5b\x83\x67\x83\x8a\x83\x41\x83\x8b\x82\xe6\x81\x42"},
        {"\x83\x4c\x81\x5b\x82\xcc\x88\xca\x92\x75\x82\xf0\x83\x7d\x83\x58\x83\x5e\x81\x5b\x82\xb7\x82\xe9\x82\xbd\x82\xdf\x82\xcc",
         "\x83\x60\x83\x85\x81\x5b\x83\x67\x83\x8a\x83\x41\x83\x8b\x82\xe6\x81\x42"},
        {"\x8f\x6f\x8c\xbb\x82\xb7\x82\xe9\x83\x8f\x81\x5b\x83\x68\x82\xcc\x92\xb7\x82\xb3\x82\xe2\x83\x57\x83\x83\x83\x93\x83\x8b\x82\xf0",
         "\x90\xdd\x92\xe8\x82\xb5\x82\xc4\x97\xfb\x8f\x4b\x82\xc5\x82\xab\x82\xe9\x83\x52\x81\x5b\x83\x58\x82\xe6\x81\x42"},
        {"\x83\x5e\x83\x43\x83\x73\x83\x93\x83\x4f\x82\xcc\x8a\xee\x96\x7b\x82\xf0\x8e\xe7\x82\xc1\x82\xc4\x83\x76\x83\x8c\x83\x43\x82\xb5\x82\xc4\x82\xdd\x82\xc4\x81\x42",
         nullptr},
        {"\x83\x5e\x83\x43\x83\x73\x83\x93\x83\x4f\x82\xc9\x8a\xb5\x82\xea\x82\xc4\x82\xab\x82\xbd\x82\xa9\x82\xb5\x82\xe7\x81\x42",
         "\x8f\xad\x82\xb5\x93\xef\x88\xd5\x93\x78\x82\xaa\x8f\xe3\x82\xaa\x82\xe9\x82\xed\x82\xe6\x81\x42"},
        {"\x82\xbb\x82\xeb\x82\xbb\x82\xeb\x93\xef\x82\xb5\x82\xad\x82\xc8\x82\xc1\x82\xc4\x82\xad\x82\xe9\x8d\xa0\x82\xcb\x81\x42",
         "\x82\xad\x82\xb6\x82\xaf\x82\xb8\x82\xaa\x82\xf1\x82\xce\x82\xe9\x82\xcc\x82\xe6\x81\x42"},
        {"\x83\x4e\x83\x43\x83\x59\x82\xdd\x82\xbd\x82\xa2\x82\xc8\x91\x49\x91\xf0\x8e\x88\x82\xf0\x91\x49\x82\xd4",
         "\x83\x8f\x81\x5b\x83\x68\x82\xaa\x93\x6f\x8f\xea\x82\xb7\x82\xe9\x82\xed\x81\x42"},
        {"\x82\xa2\x82\xe6\x82\xa2\x82\xe6\x83\x52\x81\x5b\x83\x58\x83\x8c\x83\x62\x83\x58\x83\x93\x82\xe0\x8d\xc5\x8c\xe3\x82\xe6\x81\x42",
         "\x8d\xc5\x8c\xe3\x82\xdc\x82\xc5\x8b\x43\x82\xf0\x88\xf8\x82\xab\x92\xf7\x82\xdf\x82\xc4\x8d\x73\x82\xc1\x82\xc4\x82\xcb\x81\x42"},
    },
    {
        {"\x8a\xee\x96\x7b\x93\x49\x82\xc8\x89\x5e\x8e\x77\x95\xfb\x96\x40\x82\xf0\x83\x7d\x83\x58\x83\x5e\x81\x5b\x82\xb7\x82\xe9",
         "\x82\xbd\x82\xdf\x82\xcc\x83\x60\x83\x85\x81\x5b\x83\x67\x83\x8a\x83\x41\x83\x8b\x82\xbe\x81\x42"},
        {"\x83\x4c\x81\x5b\x82\xcc\x88\xca\x92\x75\x82\xf0\x83\x7d\x83\x58\x83\x5e\x81\x5b\x82\xb7\x82\xe9\x82\xbd\x82\xdf\x82\xcc",
         "\x83\x60\x83\x85\x81\x5b\x83\x67\x83\x8a\x83\x41\x83\x8b\x82\xbe\x81\x42"},
        {"\x8f\x6f\x8c\xbb\x82\xb7\x82\xe9\x83\x8f\x81\x5b\x83\x68\x82\xcc\x92\xb7\x82\xb3\x82\xe2\x83\x57\x83\x83\x83\x93\x83\x8b\x82\xf0",
         "\x90\xdd\x92\xe8\x82\xb5\x82\xc4\x97\xfb\x8f\x4b\x82\xc5\x82\xab\x82\xe9\x83\x52\x81\x5b\x83\x58\x82\xbe\x81\x42"},
        {"\x83\x5e\x83\x43\x83\x73\x83\x93\x83\x4f\x82\xcc\x8a\xee\x96\x7b\x82\xf0\x8e\xe7\x82\xc1\x82\xc4\x83\x76\x83\x8c\x83\x43\x82\xb7\x82\xe9\x82\xf1\x82\xbe\x81\x42",
         nullptr},
        {"\x83\x5e\x83\x43\x83\x73\x83\x93\x83\x4f\x82\xc9\x8a\xb5\x82\xea\x82\xc4\x82\xab\x82\xbd\x82\xa9\x81\x48",
         "\x82\xb1\x82\xb1\x82\xc5\x8f\xad\x82\xb5\x93\xef\x88\xd5\x93\x78\x82\xaa\x8f\xe3\x82\xaa\x82\xe9\x82\xbc\x81\x42"},
        {"\x82\xbb\x82\xeb\x82\xbb\x82\xeb\x93\xef\x82\xb5\x82\xad\x82\xc8\x82\xc1\x82\xc4\x82\xad\x82\xe9\x8d\xa0\x82\xbe\x81\x42",
         "\x89\xbd\x8e\x96\x82\xe0\x82\xa0\x82\xab\x82\xe7\x82\xdf\x82\xb8\x82\xaa\x82\xf1\x82\xce\x82\xea\x81\x42"},
        {"\x83\x4e\x83\x43\x83\x59\x82\xdd\x82\xbd\x82\xa2\x82\xc8\x91\x49\x91\xf0\x8e\x88\x82\xf0\x91\x49\x82\xd4",
         "\x83\x8f\x81\x5b\x83\x68\x82\xaa\x93\x6f\x8f\xea\x82\xb7\x82\xe9\x82\xbc\x81\x42"},
        {"\x82\xa2\x82\xe6\x82\xa2\x82\xe6\x83\x52\x81\x5b\x83\x58\x83\x8c\x83\x62\x83\x58\x83\x93\x82\xe0\x8d\xc5\x8c\xe3\x82\xbe\x81\x42",
         "\x8d\xc5\x8c\xe3\x82\xdc\x82\xc5\x8b\x43\x82\xf0\x88\xf8\x82\xab\x92\xf7\x82\xdf\x82\xc4\x8d\x73\x82\xaf\x81\x42"},
    },
};
// clang-format on

// The film strip: where the three frames rest (previous, current, next),
// and where the one coming in starts.
struct FrameKey {
  float x, y, scale;
};
constexpr FrameKey kRestKeys[3] = {{150.0f, 220.0f, 0.6f}, {320.0f, 220.0f, 1.0f}, {490.0f, 220.0f, 0.6f}};
constexpr FrameKey kOffLeft{-20.0f, 220.0f, 0.4f};
constexpr FrameKey kOffRight{660.0f, 220.0f, 0.4f};
constexpr int kScrollFrames = 20;
// The films are 180 pixels square at scale 1. The navigator's board stands
// with its top just under the left film's foot (the head 8 below it): its
// usual place, 166 above the window, put the head behind that film.
constexpr float kFilmSize = 180.0f;
// 220 + 180 * 0.6 / 2 gives 274 for the film's foot, and the 2 added makes the top 276.
constexpr std::int32_t kNavigatorBoardTop =
    static_cast<std::int32_t>(kRestKeys[0].y + kFilmSize * kRestKeys[0].scale / 2.0f) + 2;
constexpr int kNoiseFirstRow = 216;
constexpr std::uint32_t kClosedColour = 0xFF999999u;

FrameKey Lerp(const FrameKey& a, const FrameKey& b, float t) {
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.scale + (b.scale - a.scale) * t};
}

// Runs inside cursor.Update, with the controller itself as data. A closed row changes nothing, so
// the player stays on the strip; an open one moves to kChosen, which Step notices as soon as
// Update returns.
bool OnDecide(MenuCursor& cursor, std::int32_t, void* data) {
  auto* select = static_cast<TutorialSelectCtrl*>(data);
  if (select->open[static_cast<std::size_t>(cursor.row)] == 0) return true;
  select->selection = cursor.row;
  select->SetPage(kChosen);
  if (select->navi != nullptr) {
    select->navi->SetBoardShown(false);
    select->navi->SetTextShown(false);
  }
  StopBgm();
  return true;
}

bool OnCancel(MenuCursor&, std::int32_t, void* data) {
  auto* select = static_cast<TutorialSelectCtrl*>(data);
  if (!select->IsCourseSelect()) SetGameVar(kLessonItemVar, -1);
  RequestScene(kScenePlayerModeSelect);
  return true;
}

}  // namespace

// Lesson n asks IsCourseComplete about n - 1, so index 2 opens when 1 is complete. Index 0 is set
// by hand, as it has no predecessor.
std::array<std::uint8_t, kLessonCount> OpenLessons() {
  std::array<std::uint8_t, kLessonCount> open{};
  open[0] = 1;
  for (int lesson = 1; lesson < kLessonCount; ++lesson) open[lesson] = IsCourseComplete(lesson - 1) ? 1 : 0;
  return open;
}

// Reads the completion marks that the tutorial mode sets when a course ends without failure: a
// mark for index 3 opens index 4.
std::array<std::uint8_t, kCourseCount> OpenCourses() {
  std::array<std::uint8_t, kCourseCount> open{};
  open[0] = 1;
  for (int course = 1; course < kCourseCount; ++course) open[course] = GetCompletionMark(course - 1) ? 1 : 0;
  return open;
}

// The open items and the cursor's row must be settled before ShowItemLines reads the row, and Init
// comes before the cursor's own settings so that it can't undo them. The four sheets taken first
// are given back in the destructor.
TutorialSelectCtrl::TutorialSelectCtrl(bool courses) : courses_(courses) {
  AcquireMenuSheet();
  AcquireNameSheet();
  AcquireKeyInfoSheet();
  AcquireTutorialSheet();
  if (courses_) {
    const auto items = OpenCourses();
    std::copy(items.begin(), items.end(), open.begin());
  } else {
    const auto items = OpenLessons();
    std::copy(items.begin(), items.end(), open.begin());
  }
  cursor.Init();
  cursor.rowCount = ItemCount();
  cursor.columnCount = 1;
  cursor.rowWrap = 1;
  cursor.decide = &OnDecide;
  cursor.decideData = this;
  cursor.cancel = &OnCancel;
  cursor.cancelData = this;
  // The item in front at the last visit, used once.
  const std::int32_t var = courses_ ? kCourseItemVar : kLessonItemVar;
  const std::int32_t remembered = GetGameVar(var);
  if (remembered >= 0) {
    // A stored row beyond the present count falls back to the first: 4 is valid for the five
    // courses but would give 0 for the three lessons.
    cursor.row = remembered < ItemCount() ? remembered : 0;
    SetGameVar(var, -1);
  }
  // Starting equal to the row keeps the first kChoose step from seeing a change and scrolling.
  last_item_ = cursor.row;
  selection = cursor.row;
  navi = CreateNaviWindowTask();
  if (navi != nullptr) {
    navi->SetPos(185.0f, 350.0f, kFront, false);
    navi->StandBoardAt(kNaviBoardX, kNavigatorBoardTop);
    navi->SetPresetSize();
    ShowItemLines();
    navi->Open();
  }
  SetPage(kFadeIn);
  StartBgmById(kTutorialMusic);
  if (!courses_) PlayNaviMotion(8);
}

TutorialSelectCtrl::~TutorialSelectCtrl() {
  if (navi != nullptr) navi->Kill();
  ReleaseTutorialSheet();
  ReleaseKeyInfoSheet();
  ReleaseNameSheet();
  ReleaseMenuSheet();
}

// Lessons use table entries 0 to 2 and courses 3 to 7, so course row 1 reads entry 4. A navigator
// number other than 0 takes the second set. With no second line the count passed is 1, so the null
// pointer isn't counted as text.
void TutorialSelectCtrl::ShowItemLines() {
  if (navi == nullptr) return;
  const int index = (courses_ ? kLessonCount : 0) + cursor.row;
  const Lines& lines = kItemLines[navi->navigator != 0 ? 1 : 0][index];
  const char* texts[2] = {lines.first, lines.second};
  navi->SetText(texts, lines.second != nullptr ? 2 : 1);
}

// Draw runs after Step in the same call, so it already shows a page change made by Step. It also
// runs after Step has called Kill, which is why the page is moved on before that.
void TutorialSelectCtrl::PageHook() {
  Step();
  Draw();
}

void TutorialSelectCtrl::Step() {
  const std::int32_t frames = frames_in_page;
  const int item = cursor.row;
  switch (page) {
    case kFadeIn:
      if (frames > 30) SetPage(kChoose);
      return;
    case kChoose:
      cursor.Update();
      if (page != kChoose) return;  // decided
      selection = cursor.row;
      if (cursor.row != last_item_) {
        // The modulo makes a wrap count as one step right: from row 2 of three, (2 + 1) % 3 is 0,
        // so reaching row 0 scrolls right. Going from 0 to 2 is not the next row and scrolls left.
        SetPage(cursor.row == (last_item_ + 1) % ItemCount() ? kScrollRight : kScrollLeft);
        last_item_ = cursor.row;
        ShowItemLines();
      }
      return;
    case kScrollRight:
    case kScrollLeft:
      if (frames > kScrollFrames) SetPage(kChoose);
      return;
    case kChosen:
      // The frame number itself is the camera's position on set 9, so the move advances one unit
      // per frame while Draw fades the plates over the same 100 frames.
      SetTutorialBackdrop(9, static_cast<float>(frames));
      if (frames > 100) SetPage(kNoise);
      return;
    case kNoise:
      if (frames <= 120) return;
      PlaySoundId(kNoiseSound);
      if (courses_)
        SetPage(kGuideRise);
      else
        SetPage(GetLessonFlag(0, 0) ? kBackdrop : kFirstTime);
      return;
    case kFirstTime:
      if (courses_) return;
      // The voice starts on frame 0 and is asked about only from frame 1, so the wait can't end
      // before the line has begun.
      if (frames == 0) {
        SetTutorialBackdrop(11, 0.0f);
        PlayLessonVoice(kFirstTimeVoice, kFirstTimeVoice);
        SetNaviIdleSet(9);
      } else if (IsLessonVoiceDone()) {
        SetNaviIdleSet(2);
        SetGuideKeyboardMode(1);
        SetGuideKeyboardPos(kGuideX, 480.0f, kGuideDepth);
        SetPage(kGuideRise);
      }
      return;
    case kBackdrop:
      if (courses_) return;
      SetTutorialBackdrop(10, 0.0f);
      if (frames >= 1) {
        SetGuideKeyboardMode(1);
        SetGuideKeyboardPos(kGuideX, 480.0f, kGuideDepth);
        SetPage(kGuideRise);
      }
      return;
    case kGuideRise: {
      // For courses this page only hands over: row 2 becomes controller kind 8. The item is stored
      // first for the next course select, and kStart has neither work nor drawing for courses, so
      // the handover can't run twice.
      if (courses_) {
        SetGameVar(kCourseItemVar, item);
        SetPage(kStart);
        SwitchTutorialController(6 + item, 0);
        Kill();
        return;
      }
      if (frames == 0) PlaySoundId(kGuideSound);
      SetTutorialBackdrop(GetLessonFlag(0, 0) ? 10 : 11, static_cast<float>(frames) * 99.0f / 60.0f);
      // The keyboard's y is 480 at frame 0, just below the screen, 416 at frame 10 and 352 from
      // frame 20 on. The backdrop keeps moving after that and reaches 99 at frame 60.
      const float rise = frames < 20 ? 128.0f * (1.0f - static_cast<float>(frames) / 20.0f) : 0.0f;
      SetGuideKeyboardPos(kGuideX, 352.0f + rise, kGuideRiseDepth);
      if (frames > 60) SetPage(kStart);
      return;
    }
    case kStart:
      if (courses_) return;
      SetGameVar(kLessonItemVar, item);
      SetPage(kStarted);
      SwitchTutorialController(kTutorialKindLesson1 + item, 0);
      Kill();
      return;
    case kReturn:
      if (courses_) return;
      PlayNaviMotion(8);
      ResetTutorialBackdrop();
      SetPage(kChoose);
      return;
    default:
      return;
  }
}

// The cursor already holds the new row while scrolling, so each frame is drawn on its way into its
// slot: going right, the middle one starts at the right slot's x 490 and ends at 320, and the last
// comes from kOffRight.
void TutorialSelectCtrl::DrawFrames(float fade) const {
  const int count = ItemCount();
  const float t = std::min(static_cast<float>(frames_in_page) / kScrollFrames, 1.0f);
  for (int k = 0; k < 3; ++k) {
    // Adding count - 1 before the modulo gives the previous item without going negative. With
    // three lessons and row 0 the slots show 2, 0 and 1.
    const int item = (cursor.row + count - 1 + k) % count;
    FrameKey key = kRestKeys[k];
    if (page == kScrollRight) key = Lerp(k == 2 ? kOffRight : kRestKeys[k + 1], kRestKeys[k], t);
    if (page == kScrollLeft) key = Lerp(k == 0 ? kOffLeft : kRestKeys[k - 1], kRestKeys[k], t);
    const bool is_open = open[static_cast<std::size_t>(item)] != 0;
    // The fade goes into the top byte: 0.5 gives 127, or 0x7F. Closed items keep an opaque grey,
    // and on the first page they come out of the black cover that Draw lays over everything.
    const std::uint32_t colour =
        is_open ? ((static_cast<std::uint32_t>(fade * 255.0f) << 24) | 0x00FFFFFFu) : kClosedColour;
    if (courses_)
      DrawTutorialCourseFrame(item, key.x, key.y, kFront, key.scale, colour);
    else
      DrawTutorialLessonFrame(item, key.x, key.y, kFront, key.scale, colour);
    if (!is_open) DrawTutorialCannotPlay(key.x, key.y, kFront * 0.9f, key.scale);
  }
}

// The black bars leave a window from (20, 35) to (620, 347), which the lesson background fills
// exactly; moving one edge means changing the bar and the picture together.
void TutorialSelectCtrl::DrawLessonPanel() const {
  constexpr std::uint32_t kBlack = 0xFF000000u;
  DrawSystemMaskRect(kBlack, 0.0f, 0.0f, kFront, 640.0f, 35.0f);
  DrawSystemMaskRect(kBlack, 0.0f, 35.0f, kFront, 20.0f, 348.0f);
  DrawSystemMaskRect(kBlack, 620.0f, 35.0f, kFront, 20.0f, 348.0f);
  DrawSystemMaskRect(kBlack, 0.0f, 347.0f, kFront, 640.0f, 133.0f);
  DrawTutorialLessonBackground(20.0f, 35.0f, kFront, 600.0f, 312.0f);
}

void TutorialSelectCtrl::Draw() const {
  const std::int32_t frames = frames_in_page;
  if (page <= kChosen) {
    const float fade = page == kFadeIn ? std::min(static_cast<float>(frames) / 30.0f, 1.0f) : 1.0f;
    // Unlike fade, which stays at 1 after the first page, plate also falls on kChosen: at frame 25
    // it is 0.75. The film frames take fade, so they remain while the title, key bar, cursor and
    // caption go.
    const float plate = page == kChosen ? std::max(1.0f - static_cast<float>(frames) / 100.0f, 0.0f) : fade;
    DrawMenuTitleBaseB(168.0f, 34.0f, 304.0f, kFront, plate);
    DrawNameTutorialModeTitle(courses_ ? 1 : 0, 192.0f, 34.0f, kFront * 0.9f, plate);
    DrawKeyInfoBar(kKeyGuideStrip, plate, 0.0f, 449.0f);
    DrawFrames(fade);
    const float pulse = 237.0f + 20.0f * std::sin(static_cast<float>(frames) * 0.1f);
    DrawMenuFilmCursor(320.0f, 220.0f, pulse, pulse, kFront * 0.8f, plate);
    // The caption sits on the cursor's top edge, so it is drawn in front of
    // the cursor's frame.
    if (courses_)
      DrawNameCourseLabel(cursor.row, 255.0f, 90.0f, kFront * 0.7f, plate);
    else
      DrawNameLessonLabel(cursor.row, 255.0f, 90.0f, kFront * 0.7f, plate);
    if (page == kFadeIn) {
      const float alpha = std::max(255.0f - 255.0f * static_cast<float>(frames) / 30.0f, 0.0f);
      DrawSystemMaskRect(static_cast<std::uint32_t>(alpha) << 24, 0.0f, 0.0f, 0.00001f, 640.0f, 480.0f);
    }
  }
  if (page == kNoise) {
    // Picks one of three neighbouring rows anew on each draw, which makes the noise flicker; a
    // null row draws nothing.
    if (KzTexture* noise = TutorialSheet().Row(kNoiseFirstRow + StdRand() % 3))
      DrawTextureAlpha(noise, 0, 0.0f, 0.0f, 0.00001f, 640.0f, 480.0f, 1.0f);
  }
  if (!courses_ && page >= kBackdrop && page <= kStart) DrawLessonPanel();
}

tutorialCtrlTask* CreateLessonSelectCtrl(SYSTEM_TASK* list) {
  return CreateTask<TutorialSelectCtrl>(list, list->prev, nullptr, false);
}

tutorialCtrlTask* CreateCourseSelectCtrl(SYSTEM_TASK* list) {
  return CreateTask<TutorialSelectCtrl>(list, list->prev, nullptr, true);
}

}  // namespace kwal

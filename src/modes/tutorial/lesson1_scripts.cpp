/*
 * Builds the page scripts of lesson 1 as flat lists of commands, together with the texts, pictures
 * and key caps they show by row number. A small builder stamps each command with the current page
 * and counts pages and voice lines as it goes, so inserting a page shifts those behind it. The
 * lesson's controllers test fixed page numbers, which makes the page count part of the contract.
 * Tables and scripts are built once, on first use, and kept for the program's life, so the views
 * handed out stay valid.
 */
#include "modes/tutorial/lesson1_scripts.h"

#include <algorithm>
#include <set>
#include <vector>

#include "modes/tutorial/lesson1_texts.h"

namespace kwal {
namespace {

constexpr float kZ = 0.0001f;
constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
constexpr std::int32_t kKanaVoiceStep = 100;
constexpr std::int32_t kLeftShift = 0x2A;
constexpr std::int32_t kRightShift = 0x36;
constexpr std::int32_t kSuccessVoice = 892;

// The rows of one script, page by page.
class ScriptBuilder {
 public:
  // Voice numbers run on from this one, a step for each Voice call.
  explicit ScriptBuilder(std::int32_t first_voice) : voice_(first_voice) {}
  ScriptBuilder& Add(std::int32_t command, std::int32_t a = 0, std::int32_t b = 0, std::int32_t c = 0) {
    rows_.push_back(PageCommand{page_, 0, 0, command, a, b, c});
    return *this;
  }
  // The next voice line of the script, in both layouts.
  ScriptBuilder& Voice() {
    // The first number is the base line, the second the one 100 higher: sub-lesson 1-1 starts with
    // 846 and 946.
    Add(kPlayVoice, voice_, voice_ + kKanaVoiceStep);
    ++voice_;
    return *this;
  }
  ScriptBuilder& Next() {
    // The command belongs to the page it ends, so it is added before the count moves on.
    Add(kNextPage);
    ++page_;
    return *this;
  }
  // The page runs without rows of its own: something else turns it.
  ScriptBuilder& Skip() {
    // Leaves no page-turning command behind, so the player stays here until the controller's
    // StepPage sets the next page.
    ++page_;
    return *this;
  }
  // A key asked with its finger shown on the hand and marked on the guide.
  ScriptBuilder& AskKey(std::int32_t key, int hand, int finger) {
    // Old marks go first because marking adds to what is lit. The hand is hidden after the wait,
    // so it stays up until the key has been pressed.
    Add(kClearGuideKeys).Add(kMarkGuideKey, key).Add(kShowHand, hand, finger).Add(kWaitKey, key);
    return Add(kHideHand, hand).Next();
  }
  ScriptBuilder& Success() {
    Add(kClearGuideKeys).Add(kSuccessBanner, 1).Add(kPlayVoice, kSuccessVoice, kSuccessVoice);
    return Add(kWaitEnterOrVoice).Add(kSuccessBanner, 0).Next();
  }
  int page() const { return page_; }
  std::vector<PageCommand> End() {
    // A row with page -1 closes the list.
    rows_.push_back(PageCommand{-1, 0, 0, 0, 0, 0, 0});
    return rows_;
  }

 private:
  std::vector<PageCommand> rows_;
  std::int32_t page_ = 0;
  std::int32_t voice_;
};

PageTextRow Title(const char* text, float x = 405.0f) {
  return {text, x, 95.0f, kZ, 22.0f, 22.0f, kWhite, 1};
}
PageTextRow Body(const char* text, float x, float y) { return {text, x, y, kZ, 18.0f, 18.0f, kWhite, 0}; }

// 1-1: the way of touch typing.
const std::vector<PageTextRow>& Texts1_1() {
  // The script names these rows by position, so their order is fixed: texts 9 and 10 are the two
  // lines at y 219 and 237. A new row in the middle would shift what the commands show.
  static const std::vector<PageTextRow> rows = {
      Title(kLesson1_1Texts[0]),           Body(kLesson1_1Texts[1], 225, 130),
      Body(kLesson1_1Texts[2], 225, 166),  Body(kLesson1_1Texts[3], 225, 184),
      Body(kLesson1_1Texts[4], 241, 202),  Body(kLesson1_1Texts[5], 225, 220),
      Body(kLesson1_1Texts[6], 225, 238),  Title(kLesson1_1Texts[7]),
      Title(kLesson1_1Texts[8]),           Body(kLesson1_1Texts[9], 230, 219),
      Body(kLesson1_1Texts[10], 230, 237), Body(kLesson1_1Texts[11], 230, 134),
      Body(kLesson1_1Texts[12], 230, 152),
  };
  return rows;
}
constexpr PagePictureRow kHomePictures[] = {{0x21, 351.0f, 134.0f, kZ}, {0x24, 513.0f, 134.0f, kZ}};
// The same eight keys that guide group 2 marks, left hand first; the script asks for them in this
// order.
constexpr std::int32_t kHomeRow[] = {0x1E, 0x1F, 0x20, 0x21, 0x24, 0x25, 0x26, 0x27};
const std::vector<PageKeyRow>& HomeKeys() {
  static const std::vector<PageKeyRow> rows = [] {
    std::vector<PageKeyRow> keys;
    for (std::size_t i = 0; i < std::size(kHomeRow); ++i)
      keys.push_back(
          {kHomeRow[i], 250.0f + 44.0f * static_cast<float>(i) + (i >= 4 ? 20.0f : 0.0f), 190.0f, kZ});
    return keys;
  }();
  return rows;
}

// The page numbers beside the rows are relied on elsewhere. Page 5 must stay the demonstration,
// where the controller shows its two boards during the 390 frames, and the banner must stay on 21,
// since the sub-lesson is recorded on 22.
std::vector<PageCommand> Build1_1() {
  ScriptBuilder s(846);
  s.Add(kNaviIdleSet, 7).Add(kShowTexts, 0, 1).Voice().Add(kWaitEnterOrVoice).Next();    // 0
  s.Add(kShowTexts, 2, 4).Voice().Add(kWaitEnterOrVoice).Next();                         // 1
  s.Add(kShowTexts, 5).Voice().Add(kWaitEnterOrVoice).Next();                            // 2
  s.Add(kShowTexts, 6).Add(kNaviMotion, 3).Add(kWaitEnter).Next();                       // 3
  s.Add(kHideTexts, 0, 6).Next();                                                        // 4
  s.Add(kShowTexts, 7).Voice().Add(kWaitFrames, 390).Add(kHideTexts, 7).Next();          // 5
  s.Add(kShowTexts, 8).Add(kShowTexts, 11, 12).Add(kShowPictures, 0, 1).Voice().Next();  // 6
  s.Add(kShowKeys, 0, 7, 0).Add(kGuideKeyGroup, 2).Add(kWaitEnterOrVoice).Next();        // 7
  s.Add(kShowTexts, 9, 10).Voice().Add(kWaitEnterOrVoice).Next();                        // 8
  // Cleared first, because group 1 would otherwise just add to the eight keys lit on page 7.
  s.Add(kClearGuideKeys).Add(kGuideKeyGroup, 1).Add(kShowHand, 0, kNoFinger).Next();     // 9
  s.Add(kShowHand, 1, kNoFinger).Add(kWaitEnter).Next();                                 // 10
  s.Add(kHideTexts, 9, 10).Add(kHideHand, 0).Add(kHideHand, 1).Voice().Next();           // 11
  // Pages 12 to 19: the home keys one by one, the left hand's little finger
  // to its index, then the right hand's index to its little finger.
  for (int i = 0; i < 4; ++i) s.AskKey(kHomeRow[i], 0, 4 - i);
  // Fingers count from 1 for the index to 4 for the little one, so the left hand runs 4, 3, 2, 1
  // and the right hand 1, 2, 3, 4.
  for (int i = 4; i < 8; ++i) s.AskKey(kHomeRow[i], 1, i - 3);
  s.Add(kHideTexts, 0, 12).Add(kHidePictures, 0, 1).Add(kHideKeys, 0, 7).Next();  // 20
  s.Success();                                                                    // 21
  return s.End();
}

// 1-2 and 1-3: a hand's fingers, each explained, then its keys one by one.
struct FingerKeys {
  // Row of the hand's titles, where 0 is the little finger and 3 the index, on both hands.
  int text;
  // Guide key group: 3 to 6 are the left hand from little finger to index, 9 to 12 the right hand
  // from index to little finger.
  int group;
  int finger;
  std::vector<std::int32_t> keys;
};

// After one opening page a finger takes its explanation, a page for each key and a closing page.
// For the left hand that is 6 + 6 + 6 + 10 = 28, so pages 1 to 28 are used; for the right hand 10
// + 6 + 6 + 14 = 36, so pages 1 to 36.
std::vector<PageCommand> BuildHand(std::int32_t first_voice, int hand, const std::vector<FingerKeys>& fingers,
                                   int success_page) {
  ScriptBuilder s(first_voice);
  s.Add(kNaviIdleSet, 7).Voice().Add(kWaitEnterOrVoice).Next();
  for (const FingerKeys& finger : fingers) {
    // The finger's title stays up while its keys are asked; the group's light ends with the first
    // key, whose page clears the marks.
    s.Add(kClearGuideKeys).Add(kShowTexts, finger.text).Add(kGuideKeyGroup, finger.group);
    s.Add(kShowHand, hand, finger.finger).Voice().Add(kWaitEnterOrVoice).Next();
    for (std::int32_t key : finger.keys) s.AskKey(key, hand, finger.finger);
    s.Add(kHideTexts, finger.text).Add(kWaitFrames, 30).Next();
  }
  while (s.page() < success_page) s.Add(kClearGuideKeys).Next();
  // The loop above has filled up to the fixed banner page: 29 and 30 before 31 on the left hand,
  // 37 and 38 before 39 on the right. The controller records on the page after it, so a longer key
  // list that overran this page would need new numbers in both places.
  s.Success();
  return s.End();
}

const std::vector<PageTextRow>& TitleRows(int sub_lesson) {
  static const std::vector<PageTextRow> left = {Title(kLesson1_2Texts[0]), Title(kLesson1_2Texts[1]),
                                                Title(kLesson1_2Texts[2]), Title(kLesson1_2Texts[3])};
  static const std::vector<PageTextRow> right = {Title(kLesson1_3Texts[0]), Title(kLesson1_3Texts[1]),
                                                 Title(kLesson1_3Texts[2]), Title(kLesson1_3Texts[3])};
  // Meant for the sub-lesson numbers 1 and 2; a number other than 1 gives the right hand's titles.
  return sub_lesson == 1 ? left : right;
}

std::vector<PageCommand> Build1_2() {
  return BuildHand(852, 0,
                   {{0, 3, 4, {0x02, 0x10, 0x1E, 0x2C}},
                    {1, 4, 3, {0x03, 0x11, 0x1F, 0x2D}},
                    {2, 5, 2, {0x04, 0x12, 0x20, 0x2E}},
                    {3, 6, 1, {0x05, 0x13, 0x21, 0x2F, 0x06, 0x14, 0x22, 0x30}}},
                   31);
}

std::vector<PageCommand> Build1_3() {
  // The right hand starts at the index finger, so its title rows are taken backwards, from 3 down
  // to 0.
  return BuildHand(860, 1,
                   {{3, 9, 1, {0x07, 0x15, 0x23, 0x31, 0x08, 0x16, 0x24, 0x32}},
                    {2, 10, 2, {0x09, 0x17, 0x25, 0x33}},
                    {1, 11, 3, {0x0A, 0x18, 0x26, 0x34}},
                    {0, 12, 4, {0x0B, 0x0C, 0x90, 0x7D, 0x19, 0x91, 0x1A, 0x27, 0x92, 0x1B, 0x35, 0x2B}}},
                   39);
}

// 1-4: SHIFT and the symbol keys; its page hook waits for the keys.
constexpr std::int32_t kRomajiShiftKeys[] = {0x02, 0x03, 0x04, 0x05, 0x06, -1, 0x07, 0x08,
                                             0x09, 0x0A, 0x35, -1,   -1,   -1, -1};
// Both tables have 15 entries, one for each page from 18 to 32, so the two layouts share their
// page numbers. -1 is a page without a key, such as page 23 (entry 5) in both.
constexpr std::int32_t kKanaShiftKeys[] = {0x2C, 0x04, 0x12, 0x05, 0x06, -1,   0x07, 0x08,
                                           0x09, 0x0A, 0x0B, 0x33, 0x34, 0x1A, 0x1B};

const std::vector<PageTextRow>& Texts1_4() {
  static const std::vector<PageTextRow> rows = {
      Title(kLesson1_4Texts[0], 400.0f),  Body(kLesson1_4Texts[1], 225, 130),
      Body(kLesson1_4Texts[2], 225, 148), Title(kLesson1_4Texts[3], 400.0f),
      Title(kLesson1_4Texts[4], 400.0f),  Title(kLesson1_4Texts[5], 400.0f),
      Body(kLesson1_4Texts[6], 225, 219), Body(kLesson1_4Texts[7], 225, 237),
      Body(kLesson1_4Texts[8], 225, 255),
  };
  return rows;
}

// Turns a key table into caps that all sit on the same spot. Entries of -1 keep a row with code 0,
// so that row number and page offset stay equal; the script does not show those rows.
const std::vector<PageKeyRow>& ShiftKeyRows(bool kana) {
  static const auto make = [](const std::int32_t* keys) {
    std::vector<PageKeyRow> rows;
    for (int i = 0; i < kShiftKeyLastPage - kShiftKeyFirstPage + 1; ++i)
      rows.push_back({keys[i] < 0 ? 0 : keys[i], 400.0f, 190.0f, kZ});
    return rows;
  };
  static const std::vector<PageKeyRow> romaji = make(kRomajiShiftKeys);
  static const std::vector<PageKeyRow> kana_rows = make(kKanaShiftKeys);
  return kana ? kana_rows : romaji;
}

// The controller's per-page step depends on these numbers: 3, 4, 6, 10 and 12 have their own
// handling there. Pages 4, 10 and 12 end in Skip, and a page-turning command on them would let the
// player pass without pressing SHIFT.
std::vector<PageCommand> Build1_4(bool kana) {
  ScriptBuilder s(kana ? 980 : 880);
  s.Add(kNaviIdleSet, 7).Add(kShowTexts, 0, 2).Voice().Add(kWaitEnterOrVoice).Next();  // 0
  s.Add(kHideTexts, 0, 2).Add(kShowTexts, 3).Voice().Add(kWaitEnterOrVoice).Next();    // 1
  s.Add(kShowTexts, 6, 8).Voice().Add(kWaitEnterOrVoice).Next();                       // 2
  s.Add(kHideTexts, 6, 8).Add(kShowTexts, 0).Add(kWaitEnter).Next();                   // 3: the SHIFT key
  s.Add(kMarkGuideKey, kLeftShift)
      .Add(kMarkGuideKey, kRightShift)
      .Add(kPlayVoice, kShiftPromptVoice, kShiftPromptVoice)
      .Skip();  // 4
  s.Add(kClearGuideKeys)
      .Add(kShowHand, 0, 4)
      .Add(kShowHand, 1, 4)
      .Voice()
      .Add(kWaitEnterOrVoice)
      .Next();                                                                              // 5
  s.Add(kHideHand, 0).Add(kHideHand, 1).Add(kWaitEnter).Next();                             // 6
  s.Add(kHideTexts, 0).Add(kShowTexts, 3).Voice().Add(kWaitEnterOrVoice).Next();            // 7
  // The right little finger's keys light up here, and page 10 then replaces them with the right
  // SHIFT it has to hold; pages 11 and 12 do the same for the left hand.
  s.Add(kHideTexts, 3).Add(kShowTexts, 4).Add(kGuideKeyGroup, 12).Next();                   // 8
  s.Voice().Add(kWaitEnterOrVoice).Next();                                                  // 9
  s.Add(kClearGuideKeys).Add(kMarkGuideKey, kRightShift).Add(kShowHand, 1, 4).Skip();       // 10: right SHIFT
  s.Add(kHideHand, 1).Add(kHideTexts, 4).Add(kShowTexts, 5).Add(kGuideKeyGroup, 3).Next();  // 11
  s.Add(kClearGuideKeys).Add(kMarkGuideKey, kLeftShift).Add(kShowHand, 0, 4).Skip();        // 12: left SHIFT
  s.Add(kHideHand, 0).Add(kHideTexts, 5).Add(kShowTexts, 6, 8).Voice().Add(kWaitEnterOrVoice).Next();  // 13
  s.Add(kHideTexts, 6, 8).Add(kShowTexts, 3).Next();                                                   // 14
  s.Add(kShowHand, 0, 4).Add(kShowHand, 1, 4).Voice().Add(kWaitEnterOrVoice).Next();                   // 15
  s.Add(kHideHand, 0).Add(kHideHand, 1).Next();                                                        // 16
  s.Add(kHideTexts, 3).Add(kWaitFrames, 20).Next();                                                    // 17
  const std::int32_t* keys = kana ? kKanaShiftKeys : kRomajiShiftKeys;
  for (int page = kShiftKeyFirstPage; page <= kShiftKeyLastPage; ++page) {
    const int row = page - kShiftKeyFirstPage;
    s.Add(kClearGuideKeys);
    // The caps share one spot, so the previous one has to go before the next appears. After a
    // pause this hides a row that was not shown.
    if (row > 0) s.Add(kHideKeys, row - 1);
    if (keys[row] < 0) {
      // A page that asks for no key: a breath between the groups.
      s.Add(kWaitFrames, 30).Next();
      continue;
    }
    // Both SHIFT keys are marked next to the symbol key because the controller accepts either. The
    // page ends in Skip: the controller turns it once the key is pressed with SHIFT held.
    s.Add(kMarkGuideKey, kLeftShift).Add(kMarkGuideKey, kRightShift).Add(kMarkGuideKey, keys[row]);
    s.Add(kShowKeys, row, row, 1).Skip();
  }
  // Hides the last cap, row 14, on the banner's own page. The romaji layout leaves the script at
  // page 30, so this page is for the kana layout.
  s.Add(kHideKeys, kShiftKeyLastPage - kShiftKeyFirstPage).Success();  // 33
  return s.End();
}

// The text rows of 1-4 are the same for both layouts; just the key caps differ.
const PageDisplay& Display(int sub_lesson, bool kana) {
  static const PageDisplay d1_1{Texts1_1(), kHomePictures, HomeKeys()};
  static const PageDisplay d1_2{TitleRows(1), {}, {}};
  static const PageDisplay d1_3{TitleRows(2), {}, {}};
  static const PageDisplay d1_4r{Texts1_4(), {}, ShiftKeyRows(false)};
  static const PageDisplay d1_4k{Texts1_4(), {}, ShiftKeyRows(true)};
  switch (sub_lesson) {
    case 0:
      return d1_1;
    case 1:
      return d1_2;
    case 2:
      return d1_3;
    default:
      return kana ? d1_4k : d1_4r;
  }
}

// The first call builds all five scripts, whichever is asked for. The layout matters for 1-4
// alone; the others carry both voice numbers in their rows.
const std::vector<PageCommand>& Rows(int sub_lesson, bool kana) {
  static const std::vector<PageCommand> r1_1 = Build1_1();
  static const std::vector<PageCommand> r1_2 = Build1_2();
  static const std::vector<PageCommand> r1_3 = Build1_3();
  static const std::vector<PageCommand> r1_4r = Build1_4(false);
  static const std::vector<PageCommand> r1_4k = Build1_4(true);
  switch (sub_lesson) {
    case 0:
      return r1_1;
    case 1:
      return r1_2;
    case 2:
      return r1_3;
    default:
      return kana ? r1_4k : r1_4r;
  }
}

}  // namespace

LessonScript Lesson1Script(int sub_lesson, bool kana_layout) {
  // A number out of range falls back to the nearest sub-lesson: -1 gives the first, 7 the last.
  const int sub = std::clamp(sub_lesson, 0, 3);
  return {Rows(sub, kana_layout), &Display(sub, kana_layout)};
}

std::span<const PageTextRow> Lesson1Texts(int sub_lesson) {
  // The layout can be fixed here because it does not change the texts, so caching and releasing
  // see the same rows.
  return Display(std::clamp(sub_lesson, 0, 3), false).texts;
}

// In the romaji layout page 18 gives 0x02 and page 28 gives 0x35, while page 29 gives -1 as a page
// without a key. Pages outside the range also give -1, so the caller needs one test for both.
std::int32_t ShiftLessonKey(int page, bool kana_layout) {
  if (page < kShiftKeyFirstPage || page > kShiftKeyLastPage) return -1;
  const int row = page - kShiftKeyFirstPage;
  return kana_layout ? kKanaShiftKeys[row] : kRomajiShiftKeys[row];
}

std::span<const std::int32_t> Lesson1VoiceIds() {
  static const std::vector<std::int32_t> ids = [] {
    // These lines are named by hand because the menu and the repeated prompt play them outside the
    // scripts. The set drops repeats, such as the success line that the scripts contain as well,
    // and leaves the numbers in rising order.
    std::set<std::int32_t> all = {kLesson1MenuVoice, kLesson1ReminderVoice, kLesson1LateReminderVoice,
                                  kShiftPromptVoice, kSuccessVoice};
    for (int item = 0; item < 4; ++item) all.insert(kLesson1ItemVoice + item);
    for (int sub = 0; sub < 4; ++sub) {
      for (bool kana : {false, true}) {
        for (const PageCommand& row : Rows(sub, kana)) {
          if (row.command != kPlayVoice) continue;
          all.insert(row.a);
          // The second number is a line of its own when it is above 0; it may equal the first,
          // which the set absorbs.
          if (row.b > 0) all.insert(row.b);
        }
      }
    }
    return std::vector<std::int32_t>(all.begin(), all.end());
  }();
  return ids;
}

}  // namespace kwal

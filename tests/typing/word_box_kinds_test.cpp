// The kinds of word box the stage's manager makes by the word mode and the
// word: zoom, staff-roll, marathon, sequential and the three quiz boxes,
// each updated and typed through the manager's own frame.

#include "typing/word_box_kinds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "typing/colli_obj_task.h"
#include "gamestate/stage_number.h"
#include "platform/text_encoding.h"
#include "typing/word_box_commands.h"
#include "typing/word_box_fixture.h"
#include "typing/word_box_mgr.h"
#include "typing/word_selection.h"

namespace kwal::testing {
namespace {

std::string Sjis(std::string_view utf8) { return platform::Utf8ToCp932(utf8); }

class WordBoxKinds : public WordBoxTest {};

// The stand-ins made every kind a plain box with its type number: each case
// asks for the kind's own class.
TEST_F(WordBoxKinds, TheManagerMakesTheBoxOfItsWordModeOrOfTheQuizWord) {
  // A null mode leaves the manager's default kind, so that the word's attributes and flags alone
  // decide. The checks cast to the class itself, since a type number could be right on a box of
  // the wrong class.
  struct Case {
    const char* name;
    void (*mode)();
    std::uint32_t attributes;
    std::uint32_t word_flags;
    bool (*is_kind)(SingleWordBoxClass*);
  };
  const Case cases[] = {
      {"zoom word mode", [] { SetZoomWordMode(); }, 0, 0,
       [](SingleWordBoxClass* b) { return dynamic_cast<ZoomWordBoxClass*>(b) != nullptr; }},
      {"staff-roll word mode", [] { SetStaffRollWordMode(); }, 0, 0,
       [](SingleWordBoxClass* b) { return dynamic_cast<StaffRollWordBoxClass*>(b) != nullptr; }},
      {"marathon kind", [] { GetWordBoxMgr()->SetDashBoxKind(); }, 0, 0,
       [](SingleWordBoxClass* b) { return dynamic_cast<DashWordBoxClass*>(b) != nullptr; }},
      {"sequential kind", [] { GetWordBoxMgr()->SetSequentialBoxKind(); }, 0, 0,
       [](SingleWordBoxClass* b) { return dynamic_cast<SequentialWordBoxClass*>(b) != nullptr; }},
      {"question", nullptr, 0x1000, 0,
       [](SingleWordBoxClass* b) {
         auto* q = dynamic_cast<QuizQuestionWordBoxClass*>(b);
         return q != nullptr && q->question_mode == 0 && q->big_text == 0;
       }},
      {"question in two parts", nullptr, 0x1000, 0x4,
       [](SingleWordBoxClass* b) {
         // Flag 0x4 only changes the mode of a question; the class is the same as without it.
         auto* q = dynamic_cast<QuizQuestionWordBoxClass*>(b);
         return q != nullptr && q->question_mode == 1;
       }},
      {"question in large text", nullptr, 0x1000, 0x8,
       [](SingleWordBoxClass* b) {
         auto* q = dynamic_cast<QuizQuestionWordBoxClass*>(b);
         return q != nullptr && q->big_text == 1 && q->text_size == 96;
       }},
      {"answer", nullptr, 0x2000, 0,
       [](SingleWordBoxClass* b) {
         auto* a = dynamic_cast<QuizAnswerWordBoxClass*>(b);
         return a != nullptr && a->label_mode == 0;
       }},
      {"labelled wrong answer", nullptr, 0x4000, 0x2,
       [](SingleWordBoxClass* b) {
         // A wrong answer, 0x4000, gets the same class as a right one, 0x2000; the label mode
         // comes from flag 0x2.
         auto* a = dynamic_cast<QuizAnswerWordBoxClass*>(b);
         return a != nullptr && a->label_mode == 1;
       }},
      {"typed answer", nullptr, 0x2000, 0x10,
       [](SingleWordBoxClass* b) { return dynamic_cast<QuizInputWordBoxClass*>(b) != nullptr; }},
      {"plain word", nullptr, 0, 0x10,
       [](SingleWordBoxClass* b) { return b != nullptr && b->type == kBoxSingle; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The kind stays set in the manager after a case. Without the reset the quiz and plain rows
    // would be made under the sequential kind of the row before them. The earlier boxes stay
    // registered, and each case finds its own by id.
    ResetWordBoxKinds();
    if (c.mode != nullptr) c.mode();
    ColliObjTask& target = AddWordTarget("かさ", "かさ", c.attributes, c.word_flags);
    SingleWordBoxClass* box = FindWordBox(target.word_box_id);
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(c.is_kind(box)) << "type " << box->type;
  }
}

// The scale falls in a straight line between two depths that depend on the stage. On stage 33 it
// is 1 at -50 and reaches its least at -550, so -300, halfway, gives (550 - 300) / 500 = 0.5.
// Nearer or farther depths are held at the ends.
TEST_F(WordBoxKinds, AZoomBoxScalesWithItsOwnersDepthByStage) {
  struct Case {
    int stage;
    float z;
    float scale;  // 0: the least height of 16 pixels
  };
  const Case cases[] = {
      {1, -15.0f, 1.0f},  {1, -65.0f, 0.5f},   {1, -200.0f, 0.0f},  {2, -125.0f, 0.5f},
      {13, -25.0f, 1.0f}, {33, -50.0f, 1.0f},  {33, -300.0f, 0.5f}, {33, -550.0f, 0.0f},
      {33, -900.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "stage " << c.stage << " z " << c.z);
    SetStageNumber(static_cast<std::int16_t>(c.stage));
    // The mode has to be set before the target is added, because the box's class is chosen when it
    // is registered.
    SetZoomWordMode();
    ColliObjTask& target = AddTarget("かさ", "かさ");
    target.view_position = {0.0f, 0.0f, c.z};
    Frames(2);
    SingleWordBoxClass& box = BoxOf(target);
    // A zero in the table means the floor: the scale that leaves the box 16 pixels high. A box 48
    // pixels high would stop at 16 / 48, a third, and so never vanishes with distance.
    const float expected = c.scale > 0.0f ? c.scale : 16.0f / static_cast<float>(box.rect.Height());
    EXPECT_FLOAT_EQ(box.GetScale(), expected);
    target.RemoveWordBox();
  }
}

TEST_F(WordBoxKinds, AZoomBoxGivenItsValueKeepsItWhateverTheDepth) {
  SetZoomWordMode();
  ColliObjTask& target = AddTarget("かさ", "かさ");
  target.view_position = {0.0f, 0.0f, -15.0f};
  // At -15 on the fixture's stage 1 the depth would give 1.0, so 0.4 after three frames can only
  // be the value given here.
  SetKind4WordBoxValue(target.word_box_id, 0.4f);
  Frames(3);
  EXPECT_FLOAT_EQ(BoxOf(target).GetScale(), 0.4f);
}

// The plain function, with no box: full size up to a depth of 15, nothing from 115 on, and (115 -
// 65) / 100 = 0.5 between them. The outer rows check that it neither exceeds 1 nor turns negative.
// It has no 16-pixel floor like the zoom box.
TEST(StaffRollScale, FollowsTheEnemysDepthFromFullSizeToNothing) {
  struct Case {
    float z;
    float scale;
  };
  for (const Case& c : {Case{-10.0f, 1.0f}, Case{-15.0f, 1.0f}, Case{-65.0f, 0.5f}, Case{-115.0f, 0.0f},
                        Case{-116.0f, 0.0f}}) {
    EXPECT_FLOAT_EQ(StaffRollScaleAtDepth(c.z), c.scale) << c.z;
  }
}

TEST_F(WordBoxKinds, AStaffRollBoxOfAnyOtherOwnerIsFullSizeAndShowsNoKeyReactions) {
  SetStaffRollWordMode();
  ColliObjTask& target = AddTarget("かさ", "かさ");
  // By the depth rule -100 would give (115 - 100) / 100 = 0.15. Full size therefore shows that the
  // rule is not applied to this owner.
  target.view_position = {0.0f, 0.0f, -100.0f};
  OpenBoxes();
  Type(0, "ka");
  Frame();
  SingleWordBoxClass& box = BoxOf(target);
  // Proves that the keys reached the box, so the empty animation list below is not just the result
  // of unheard typing.
  EXPECT_EQ(GetTargetWordBoxId(0), target.word_box_id);
  EXPECT_FLOAT_EQ(box.GetScale(), 1.0f);
  EXPECT_EQ(box.animes.Count(), 0) << "no flash, no brackets";
}

// The marathon panel measured at a steady 600 keys a minute (a key every
// 100 ms frame of the fixture's clock).
class MarathonBox : public WordBoxTest {
 protected:
  void SetUp() override {
    // The base must run first, since it creates the manager whose kind is set next; the kind in
    // turn must be set before the runner's box is registered.
    WordBoxTest::SetUp();
    Manager().SetDashBoxKind();
    std::string kana;
    // 120 kana make 240 keys, more than the 200 typed below, so the word is not completed by
    // typing.
    for (int i = 0; i < 120; ++i) kana += "か";
    runner_ = &AddTarget(kana, kana);
    dash_ = dynamic_cast<DashWordBoxClass*>(&BoxOf(*runner_));
    ASSERT_NE(dash_, nullptr);
    OpenBoxes();
  }
  // Types the next keys of the word in one frame and runs it.
  void TypeNextKey(int keys = 1) {
    // Read anew on each call, because typed_length moves with the judge. The caller must not ask
    // for more keys than the word has left.
    const JudgeDisplay display = GetJudgeDisplay(*runner_->judges.For(0));
    Type(0, std::string_view(display.keys.data() + display.typed_length, static_cast<std::size_t>(keys)));
    Frame();
  }

  ColliObjTask* runner_ = nullptr;
  DashWordBoxClass* dash_ = nullptr;
};

TEST_F(MarathonBox, At600KeysAMinuteItIsFastAtOnceAndTheRunnerStepsEvery167Frames) {
  std::vector<int> steps;
  int fast_at = -1;
  // 200 keys, then the speed of the logged keys holds while nothing is typed.
  for (int frame = 1; frame <= 340; ++frame) {
    const int runner = dash_->runner_frame;
    if (frame <= 200) {
      TypeNextKey();
    } else {
      Frame();
    }
    // Only the first fast frame is kept. One key has no interval to measure; the second, 100 ms
    // later, gives 60,000 / 100 = 600 keys a minute.
    if (fast_at < 0 && dash_->fast != 0) fast_at = frame;
    if (dash_->runner_frame != runner) steps.push_back(frame);
  }
  EXPECT_EQ(fast_at, 2) << "the first measured speed is 600";
  EXPECT_FLOAT_EQ(dash_->speed, 600.0f);
  // distance += 600 / 100 a frame until 1,000: 167 frames a step.
  ASSERT_EQ(steps.size(), 2u);
  // Frame 1 is not fast yet and adds no distance. Frames 2 to 168 are the 167 that add 6 each, and
  // 167 * 6 = 1,002 is the first sum to reach 1,000.
  EXPECT_EQ(steps[0], 168);
  EXPECT_EQ(steps[1] - steps[0], 167);
  // Each typed key is 12 pixels wide and the scroll stays one key behind: 2,400 - 12 = 2,388.
  EXPECT_FLOAT_EQ(dash_->scroll_x, static_cast<float>(200 * 12 - 12)) << "the typed part scrolled out";
}

TEST_F(MarathonBox, EnterEndsAFastRunAsACompletedWordAndNotASlowOne) {
  // A single key gives no speed, so the Enter that follows must be ignored.
  TypeNextKey();
  Type(0, "\n");
  Frames(2);
  EXPECT_EQ(dash_->done, 0) << "not fast yet";
  EXPECT_EQ(runner_->hit_state, 0);

  // Three frames have passed since the first key, so four more keys at this instant make 4 *
  // 60,000 / 300 = 800 keys a minute.
  TypeNextKey(4);  // keys of one frame: 800 keys a minute over the log
  ASSERT_EQ(dash_->fast, 1);
  Type(0, "\n");
  Frames(2);
  EXPECT_EQ(runner_->hit_state, 1);
  // The hit value is the one for a last word although most of the word is still untyped: Enter
  // stands in for finishing it.
  EXPECT_EQ(runner_->hit_value, kHitValueLastWord);
  EXPECT_EQ(GetTargetWordBoxId(0), -1);
  const std::vector<std::int32_t> sounds = TakeSounds();
  // Searched for rather than compared with the last sound, since the record also covers the keys
  // typed earlier in the test.
  EXPECT_NE(std::find(sounds.begin(), sounds.end(), kDashDoneSound[0]), sounds.end());
}

TEST_F(WordBoxKinds, OnlyTheSequentialBoxTheManagerNamesTakesKeysAndItsFlashStandsOnItsKeys) {
  Manager().SetSequentialBoxKind();
  ColliObjTask& first = AddTarget("かさ", "かさ");
  ColliObjTask& second = AddTarget("きく", "きく");
  auto* named = dynamic_cast<SequentialWordBoxClass*>(&BoxOf(second));
  ASSERT_NE(named, nullptr);
  // A known origin for the key line, set by hand so that the flash positions below can be worked
  // out.
  named->keys_x = 100.0f;
  named->keys_y = 300.0f;
  // Two frames suffice instead of OpenBoxes, because this kind is shown without the usual opening.
  Frames(2);
  EXPECT_EQ(named->state, kBoxShown) << "no opening";

  Type(0, "k");
  Frame();
  EXPECT_EQ(GetTargetWordBoxId(0), -1) << "no box is named yet";
  // Names the box by its id. From then on K goes to the second box although the first, registered
  // earlier, also begins with K.
  SetWordBoxMgrParam(second.word_box_id);
  Type(0, "k");
  Frame();
  EXPECT_EQ(GetTargetWordBoxId(0), second.word_box_id);
  EXPECT_EQ(first.judges.For(0)->locked, 0);
  Type(0, "i");
  Frame();
  ASSERT_EQ(named->key_animes.CountKind(kAnimeKeyFlash), 2);
  // Each of the two right keys left a flash. Index 1 is the later one, one key width of 12 pixels
  // to the right of the line's start.
  const WordBoxAnimeClass* flash = named->key_animes.GetAt(1);
  EXPECT_EQ(flash->rect.x0, 100 + 12) << "on the second key of the line";
  EXPECT_EQ(flash->rect.y0, 300);
  EXPECT_EQ(named->animes.Count(), 0) << "the flashes go to the second list";
}

TEST(QuizTextSplit, SplitsAtTheFirstSeparatorAsciiFirst) {
  struct Case {
    std::string text;
    bool question;
    std::string first;
    std::string second;
  };
  // An ASCII separator wins even behind a full-width one, and only its first occurrence splits.
  // Without a separator both parts are empty, so the caller has to handle the unsplit text itself.
  // A colon does not split a question. The byte literals are written in pieces because an F
  // directly after \x81 would be read as one more hex digit.
  const Case cases[] = {
      {"LABEL:answer", false, "LABEL", "answer"},
      {Sjis("ラベル：こたえ"), false, Sjis("ラベル"), Sjis("こたえ")},
      {Sjis("a：b:c"), false, Sjis("a：b"), "c"},
      {"no separator", false, "", ""},
      // 0x88 0x81 is one character; its second byte and the next 'F' are
      // not a full-width colon.
      {"\x88\x81" "F" "\x81\x46" "x", false, "\x88\x81" "F", "x"},
      {Sjis("しつもん？こたえ"), true, Sjis("しつもん"), Sjis("こたえ")},
      {"Q?A?B", true, "Q", "A?B"},
      {"Q:A", true, "", ""},
  };
  for (const Case& c : cases) {
    const QuizTextParts parts = c.question ? SplitQuizQuestion(c.text) : SplitQuizAnswer(c.text);
    EXPECT_EQ(parts.first, c.first) << c.text;
    EXPECT_EQ(parts.second, c.second) << c.text;
  }
}

TEST_F(WordBoxKinds, AQuizQuestionIsNeverLockedOnWhateverEnablesIt) {
  ColliObjTask& question = AddWordTarget("かさ", "かさ", kWordQuizQuestion, 0);
  OpenBoxes();
  for (int attempt = 0; attempt < 3; ++attempt) {
    // Enabled anew before each key, so that the refusal is shown to hold each time and not only
    // for the state the box was made in. K would fit the word if the box could be locked on.
    EnableWordBox(question.word_box_id, true);
    Type(0, "k");
    Frame();
    EXPECT_EQ(GetTargetWordBoxId(0), -1);
  }
  EXPECT_EQ(BoxOf(question).enabled, 0);
  EXPECT_EQ(BoxOf(question).tint, kTintEnabled) << "not greyed";
}

TEST_F(WordBoxKinds, QuizBoxesAreBlueOutsideTheQuizStagesWhateverTheirColourMode) {
  struct Case {
    int stage;
    int event_phase;
    std::uint32_t attributes;
    std::uint32_t word_flags;
    std::uint32_t colour_class;
  };
  // The requested red shows on stage 55 and, for a plain answer, on stage 1 during event phase 3.
  // A typed answer, flag 0x10, stays blue even in that phase.
  const Case cases[] = {
      {1, 0, kWordQuizQuestion, 0, kColourBlue},   {1, 0, kWordQuizAnswer, 0, kColourBlue},
      {1, 0, kWordQuizAnswer, 0x10, kColourBlue},  {55, 0, kWordQuizAnswer, 0, kColourRed},
      {55, 0, kWordQuizQuestion, 0, kColourRed},   {1, 3, kWordQuizAnswer, 0, kColourRed},
      {1, 3, kWordQuizAnswer, 0x10, kColourBlue},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "stage " << c.stage << " phase " << c.event_phase << " attributes "
                                      << c.attributes << " flags " << c.word_flags);
    SetStageNumber(static_cast<std::int16_t>(c.stage));
    view_.event_phase = c.event_phase;
    ColliObjTask& target = AddWordTarget("かさ", "かさ", c.attributes, c.word_flags);
    // Red is asked for in each row, so a blue result means the request was overridden and not
    // merely absent.
    SetWordBoxColourMode(target.word_box_id, kColourRed);
    Frames(20);
    const SingleWordBoxClass& box = BoxOf(target);
    EXPECT_EQ(box.flags & kBoxColourClassMask, c.colour_class);
    // The colours are ARGB: opaque blue or opaque red, matching the class held in the flags.
    EXPECT_EQ(box.target_colour, c.colour_class == kColourBlue ? 0xff0000ffu : 0xffff0000u);
    target.RemoveWordBox();
  }
}

TEST_F(WordBoxKinds, ALabelledAnswerPutsItsLabelInATabAboveTheBox) {
  sides_.states[1] = 9;
  struct Case {
    const char* text;
    int label_length;
    int answer_length;
  };
  // Lengths are in CP932 bytes, where a kana counts two. A text without a separator gives two
  // empty parts, so its box is sized by the key string alone.
  for (const Case& c : {Case{"ABC:かさ", 3, 4}, Case{"ABC：かさ", 3, 4}, Case{"ABCかさ", 0, 0}}) {
    SCOPED_TRACE(c.text);
    ColliObjTask& target = AddWordTarget(c.text, "かさ", kWordQuizAnswer, kWordQuizLabelled);
    Frames(2);
    auto& answer = dynamic_cast<QuizAnswerWordBoxClass&>(BoxOf(target));
    // The box is as wide as the answer part or the key string "KASA".
    EXPECT_EQ(answer.rect.Width(), std::max(c.answer_length * 16, 4 * 12) + 40);
    // The tab is 48 pixels high and leaves a gap of 8 above the box.
    EXPECT_EQ(answer.label_rect.y0, answer.rect.y0 - 56);
    EXPECT_EQ(answer.label_rect.y1, answer.rect.y0 - 8);
    // One character wider than its label: (3 + 1) * 16 = 64 pixels, and still 16 when the label is
    // empty. Halving and doubling follows a layout measured both ways from the centre, which makes
    // the width even.
    EXPECT_EQ(answer.label_rect.Width(), (c.label_length + 1) * 16 / 2 * 2);
    // The sum of the two edges is twice the tab's centre, so this checks that tab and box share a
    // centre without dividing.
    EXPECT_EQ(answer.label_rect.x0 + answer.label_rect.x1, 2 * answer.CentreX());
    target.RemoveWordBox();
  }
}

TEST_F(WordBoxKinds, AQuizQuestionIsSizedByItsMode) {
  struct Case {
    std::uint32_t word_flags;
    bool large;
    int width;
    int height;
  };
  // "Q?AB": 4 bytes; two parts of 1 and 2.
  const Case cases[] = {
      {0, false, 4 * 16 + 40, 48},
      {kWordQuizQuestionMode, false, (1 + 2 + 2) * 16 + 40, 48},
      {kWordQuizBigText, false, 4 * 48 + 40, 96 + 16},
      {kWordQuizBigText, true, 4 * 106 + 40, (213 + 16) / 2 * 2},  // laid out by halves
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word_flags);
    ColliObjTask& target = AddWordTarget("Q?AB", "かさ", kWordQuizQuestion, c.word_flags);
    // Comes after registration, as it needs the id, and before the frames, so that they lay the
    // box out at the larger size.
    if (c.large) SetQuizQuestionTextSize(target.word_box_id);
    Frames(2);
    EXPECT_EQ(BoxOf(target).rect.Width(), c.width);
    EXPECT_EQ(BoxOf(target).rect.Height(), c.height);
    target.RemoveWordBox();
  }
}

}  // namespace
}  // namespace kwal::testing

// The multi-word box in the stage's manager: its countdown colours, its
// timer and trail, and its split into a box per target when time runs out.

#include "typing/multi_word_box.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "typing/colli_obj_task.h"
#include "gamestate/typing_stats.h"
#include "platform/text_encoding.h"
#include "typing/word_box_commands.h"
#include "typing/word_box_fixture.h"
#include "typing/word_box_mgr.h"
#include "typing/word_selection.h"

namespace kwal::testing {
namespace {

// Both strings go to code page 932 here because the tests compare readings taken from the judges
// against converted literals byte by byte.
WordEntry Entry(std::string_view text, std::string_view reading) {
  WordEntry entry;
  entry.text = platform::Utf8ToCp932(text);
  entry.reading = platform::Utf8ToCp932(reading);
  return entry;
}

struct TimelineCase {
  int frame;
  std::uint32_t colour;
};

TEST(MultiWordTimeline, RunsFromBlueThroughGreenAndYellowToRedOverTheTimeLimit) {
  // With a limit of 600 the colour holds blue up to 120, one fifth of the time, and then changes
  // over stretches of 120 frames, until red holds from 480. One step into a stretch a channel has
  // moved by 255 / 120 = 2.125, so frame 121 shows green 02 and blue fc (252.875 cut down). The
  // last stretch blends from green again: 02fc00 at 361 follows ffff00 at 360.
  const TimelineCase cases[] = {
      {0, 0xff0000ff},   {120, 0xff0000ff}, {121, 0xff0002fc}, {180, 0xff007f7f}, {240, 0xff00ff00},
      {300, 0xff7fff00}, {360, 0xffffff00}, {361, 0xff02fc00}, {420, 0xff7f7f00}, {480, 0xffff0000},
      {481, 0xffff0000}, {600, 0xffff0000},
  };
  for (const TimelineCase& c : cases) {
    EXPECT_EQ(MultiWordTimelineColour(c.frame, 600), c.colour) << "frame " << c.frame;
  }
}

// Gathers a group of targets under one box. group_ keeps them in the order they registered and
// does not own them; the last one closes the group and becomes the owner of the box.
class MultiWordBox : public WordBoxTest {
 protected:
  // The targets of a group of `count`, the last one the owner of the box.
  void CollectGroup(const std::vector<WordEntry>& entries, int count, int time_limit) {
    // The words must be in place before the first target registers. entries[0] is the word the
    // group shares, and entries[i + 1] is the word target i falls back to after a split, so a
    // group of `count` takes count + 1 entries.
    SetManagerWordEntries(entries, count, time_limit);
    for (int i = 0; i < count; ++i) {
      ColliObjTask& target = NewTarget();
      ASSERT_TRUE(WordSelection::EnsureWordJudges(target.judges));
      target.word_box_id = RegisterWordBox(&target, target.judges);
      group_.push_back(&target);
    }
    // Registration returns -1 while a group is still filling, so only the last target can show
    // that the box was made.
    ASSERT_NE(Owner().word_box_id, -1);
  }
  ColliObjTask& Owner() { return *group_.back(); }
  // Looks the box up afresh on each call, because a split ends the shared box; the result is null
  // from then on, and a pointer kept from before must not be used.
  MultiWordBoxClass* Multi() { return AsMultiWordBox(FindWordBox(Owner().word_box_id)); }

  std::vector<ColliObjTask*> group_;
};

TEST_F(MultiWordBox, TheFrameFollowsTheCountdownNineFramesLateWhileTimerAndTrailRun) {
  CollectGroup({Entry("かさ", "かさ"), Entry("すし", "すし"), Entry("ねこ", "ねこ")}, 2, 600);
  OpenBoxes();
  MultiWordBoxClass* multi = Multi();
  ASSERT_NE(multi, nullptr);
  EXPECT_EQ(multi->animes.CountKind(kAnimeMultiTimer), 1);
  EXPECT_EQ(multi->animes.CountKind(kAnimeMultiBlur), 1) << "the trail starts beside the timer";

  int checked = 0;
  while (multi->state == kBoxShown && multi->frames < 600) {
    // Read before Frame(), which moves the count on: the frame about to run takes its colour from
    // this value.
    const int t = multi->frames;
    Frame();
    ASSERT_EQ(multi->colour_history.back(), MultiWordTimelineColour(t, 600)) << "frame " << t;
    // The visible colour trails the history by nine frames, so at t = 130 the box takes the colour
    // of frame 121, the first that is no longer plain blue. Earlier frames are left out of this
    // check.
    if (t > 120) {
      ASSERT_EQ(multi->target_colour, MultiWordTimelineColour(t - 9, 600)) << "frame " << t;
      ++checked;
    }
  }
  // t runs from 121 to 599, which makes 479 checks; a smaller number would mean the box left its
  // shown state before the time was up.
  EXPECT_EQ(checked, 479);
  EXPECT_EQ(multi->animes.CountKind(kAnimeMultiTimer), 1);
  EXPECT_EQ(multi->animes.CountKind(kAnimeMultiBlur), 1);
}

TEST_F(MultiWordBox, CompletingTheSharedWordDefeatsTheWholeGroupForThreeThousandPoints) {
  CollectGroup({Entry("かさ", "かさ"), Entry("すし", "すし"), Entry("ねこ", "ねこ"), Entry("いぬ", "いぬ")},
               3, 600);
  OpenBoxes();
  // Takes away what the opening played, so that the list read at the end holds only the sounds of
  // the typing.
  TakeSounds();
  Type(0, "kas");
  Frame();
  // Read after KAS has been judged, so the difference below belongs to the last key alone.
  const std::uint32_t before = GetPlayerTypingStats(0).score;
  Type(0, "a");
  Frame();
  for (const ColliObjTask* target : group_) {
    EXPECT_EQ(target->hit_state, 1);
    EXPECT_EQ(target->flags & kPlayer0HitFlag, kPlayer0HitFlag);
  }
  EXPECT_EQ(GetPlayerTypingStats(0).score - before, 3000u) << "the completing key scores the group";
  const std::vector<std::int32_t> sounds = TakeSounds();
  EXPECT_NE(std::find(sounds.begin(), sounds.end(), kMultiWordSound), sounds.end());
}

TEST_F(MultiWordBox, WhenTimeRunsOutTheGroupSplitsAndAWordTheLeaderTypedIsDown) {
  CollectGroup({Entry("かさ", "かさ"), Entry("か", "か"), Entry("ねこ", "ねこ")}, 2, 30);
  ColliObjTask& member = *group_.front();
  OpenBoxes();
  // KA is the whole of か, the first target's own word, while the S leaves the shared かさ
  // unfinished, so only the countdown can end the box.
  Type(0, "kas");
  Frame();
  // The limit is 30 frames, and 40 bounds the loop if no split comes. It stops on the very frame
  // of the split, while the owner's new box is still flying in.
  for (int frame = 0; frame < 40 && Multi() != nullptr; ++frame) Frame();
  ASSERT_EQ(Multi(), nullptr) << "the box's own countdown split it";
  EXPECT_EQ(member.word_box_id, -1) << "KA was already typed: the member's box went at once";
  EXPECT_EQ(member.hit_state, 1);
  EXPECT_EQ(member.flags & kPlayer0HitFlag, kPlayer0HitFlag);
  EXPECT_EQ(std::string(Owner().judges.For(0)->reading.data()), platform::Utf8ToCp932("ねこ"));
  EXPECT_EQ(BoxOf(Owner()).state, kBoxFlyingIn);
}

// A target that attaches twice while its group gathers (a human-type enemy
// attaches its word kind, then its plain word) waits in it once: the group
// closes with the next target, not with itself.
TEST_F(MultiWordBox, ATargetAttachingTwiceWhileItWaitsJoinsItsGroupOnce) {
  const std::vector<WordEntry> entries = {Entry("かさ", "かさ"), Entry("すし", "すし"), Entry("ねこ", "ねこ")};
  SetManagerWordEntries(entries, 2, 600);
  ColliObjTask& first = NewTarget();
  ASSERT_TRUE(WordSelection::EnsureWordJudges(first.judges));
  EXPECT_EQ(RegisterWordBox(&first, first.judges), -1);
  EXPECT_EQ(RegisterWordBox(&first, first.judges), -1) << "still waiting for the second target";
  ColliObjTask& second = NewTarget();
  ASSERT_TRUE(WordSelection::EnsureWordJudges(second.judges));
  second.word_box_id = RegisterWordBox(&second, second.judges);
  MultiWordBoxClass* multi = AsMultiWordBox(FindWordBox(second.word_box_id));
  ASSERT_NE(multi, nullptr);
  // The owner is not listed among the members. Had the repeated call counted, the group of two
  // would have closed on `first` itself.
  EXPECT_EQ(multi->members, std::vector<ColliObjTask*>{&first});
}

TEST_F(MultiWordBox, AGroupWithoutOtherTargetsOrBehindTheCameraStaysPut) {
  CollectGroup({Entry("かさ", "かさ"), Entry("ねこ", "ねこ")}, 1, 600);
  Frames(30);
  EXPECT_EQ(Multi()->state, kBoxOpening) << "a group of one never updates its box";
  EXPECT_EQ(Multi()->frames, 0);

  // The old box and the old pointers go first, so that Owner() and Multi() speak of the second
  // group from here on.
  RemoveWordBox(Owner().word_box_id);
  group_.clear();
  CollectGroup({Entry("かさ", "かさ"), Entry("すし", "すし"), Entry("ねこ", "ねこ")}, 2, 600);
  OpenBoxes();
  const WordBoxRect placed = Multi()->rect;
  const int frames = Multi()->frames;
  // The owner behind the camera drags the group's centre behind it too.
  Owner().view_position.z = 100.0f;
  Frames(10);
  EXPECT_EQ(Multi()->rect, placed);
  // The frame count drives the countdown, so a box that stands still also stops losing time.
  EXPECT_EQ(Multi()->frames, frames);
}

}  // namespace
}  // namespace kwal::testing

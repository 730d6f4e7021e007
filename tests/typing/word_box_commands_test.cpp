// The word-box command interface over the stage's manager, and its answers
// between stages.

#include "typing/word_box_commands.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "typing/colli_obj_task.h"
#include "platform/text_encoding.h"
#include "typing/word_box_fixture.h"
#include "typing/word_box_kinds.h"
#include "typing/word_selection.h"

namespace kwal::testing {
namespace {

// Takes UTF-8 literals and stores CP932, the encoding in which the tests below compare the judges'
// readings.
WordEntry Entry(std::string_view text, std::string_view reading) {
  WordEntry entry;
  entry.text = platform::Utf8ToCp932(text);
  entry.reading = platform::Utf8ToCp932(reading);
  return entry;
}

// A plain TEST without the fixture, so no stage task has spawned a manager and each getter has to
// fall back on its own default.
TEST(WordBoxCommandsWithoutAStage, EveryCommandAnswersItsDefault) {
  ASSERT_EQ(GetWordBoxMgr(), nullptr);
  ColliObjTask target(1.0f);
  // The judges are made first, so that the -1 from registering comes from the absent manager and
  // not from a target without judges.
  ASSERT_TRUE(WordSelection::EnsureWordJudges(target.judges));
  EXPECT_EQ(RegisterWordBox(&target, target.judges), -1);
  EXPECT_EQ(FindWordBox(0), nullptr);
  EXPECT_EQ(GetWordBoxAt(-1), nullptr);
  EXPECT_EQ(GetWordBoxCount(), 0);
  EXPECT_EQ(GetWordBoxFlags(0), 0u);
  EXPECT_EQ(GetTargetWordBoxId(0), -1);
  EXPECT_EQ(GetWordBoxLock(0, 0), 0);
  EXPECT_EQ(GetSideWordBoxValue(0), 0);
  EXPECT_EQ(GetWordBoxRecordIndex(0), -1);
  EXPECT_FALSE(BothSidesInPlay());
  // These two have no answer to compare; the test only needs them to return without a manager.
  RemoveWordBox(0);
  ProcessWordBoxKeys();
  target.judges.player[0].reset();
  target.judges.player[1].reset();
}

class WordBoxCommands : public WordBoxTest {};

// Ids count up from 0 and a removed id leaves a gap: after 0 is removed the next box gets 2. A
// stale id held by an owner therefore cannot come to mean another box.
TEST_F(WordBoxCommands, IdsAscendAndAreNotReused) {
  const ColliObjTask& a = AddTarget("かさ", "かさ");
  const ColliObjTask& b = AddTarget("すし", "すし");
  EXPECT_EQ(a.word_box_id, 0);
  EXPECT_EQ(b.word_box_id, 1);
  RemoveWordBox(a.word_box_id);
  const ColliObjTask& c = AddTarget("ねこ", "ねこ");
  EXPECT_EQ(c.word_box_id, 2);
  EXPECT_EQ(GetWordBoxCount(), 2);
  // Positions count the living boxes in id order, not the ids themselves: with ids 1 and 2 left,
  // position 0 is id 1 and position 2 is past the end.
  EXPECT_EQ(GetWordBoxAt(0), FindWordBox(1));
  EXPECT_EQ(GetWordBoxAt(-1), FindWordBox(2)) << "-1 is the highest id";
  EXPECT_EQ(GetWordBoxAt(2), nullptr);
  EXPECT_EQ(FindOwnedWordBox(2), FindWordBox(2));
}

TEST_F(WordBoxCommands, GettersOfAMissingIdAnswerTheirDefaults) {
  const ColliObjTask& target = AddTarget("かさ", "かさ");
  // A value other than 0 on side 0's judge tells a genre really read from the default that the
  // missing id 99 answers.
  target.judges.For(0)->genre = 3;
  EXPECT_EQ(GetWordBoxWordGenre(target.word_box_id), 3);
  EXPECT_EQ(GetWordBoxWordGenre(99), 0);
  EXPECT_EQ(GetWordBoxWordCategory(99), 0);
  EXPECT_EQ(GetWordBoxWordAttributes(99), 0);
  EXPECT_EQ(GetWordBoxRecordIndex(99), -1);
  EXPECT_EQ(GetWordBoxFlags(99), 0u);
  SetWordBoxFlags(99, 0x10);  // nothing to change
  EXPECT_EQ(GetWordBoxCount(), 1);
}

// Both words begin with K, so the key fits either box and the one registered first takes it.
// Removing that box has to clear player 1's lock as well, or the second K would find the player
// still bound to a box that is gone.
TEST_F(WordBoxCommands, RemovingTheSecondPlayersBoxLetsItLockOnAnew) {
  ColliObjTask& first = AddTarget("かさ", "かさ");
  ColliObjTask& second = AddTarget("かき", "かき");
  OpenBoxes();
  Type(1, "k");
  Frame();
  ASSERT_EQ(GetTargetWordBoxId(1), first.word_box_id);
  first.RemoveWordBox();
  EXPECT_EQ(GetTargetWordBoxId(1), -1);
  Type(1, "k");
  Frame();
  EXPECT_EQ(GetTargetWordBoxId(1), second.word_box_id);
}

TEST_F(WordBoxCommands, ClearingTheHeldFlagRestartsBothShownTimes) {
  ColliObjTask& target = AddTarget("かさ", "かさ", kBoxHeld);
  OpenBoxes();
  // The time is noted before the three frames, which move the clock on by 300 ms. A shown time
  // that was not restarted would still equal it, and the comparison below would fail.
  const std::int32_t shown = target.judges.For(0)->key_log.shown_time;
  Frames(3);
  ClearWordBoxFlags(target.word_box_id, kBoxHeld);
  EXPECT_GT(target.judges.For(0)->key_log.shown_time, shown);
  EXPECT_EQ(target.judges.For(1)->key_log.shown_time, target.judges.For(0)->key_log.shown_time);
  EXPECT_EQ(GetWordBoxFlags(target.word_box_id) & kBoxHeld, 0u);
}

TEST_F(WordBoxCommands, HiddenAndDisabledBoxesAreNotLockedOn) {
  ColliObjTask& hidden = AddTarget("かさ", "かさ");
  ColliObjTask& disabled = AddTarget("かき", "かき");
  OpenBoxes();
  // One box is hidden and the other disabled, so that either state alone is shown to keep a box
  // out of the active count and away from the K that fits both.
  ShowWordBox(hidden.word_box_id, false);
  EnableWordBox(disabled.word_box_id, false);
  EXPECT_EQ(CountActiveWordBoxes(), 0);
  Type(0, "k");
  Frame();
  EXPECT_EQ(GetTargetWordBoxId(0), -1);
  // Only the disabled box comes back. It gets the next K although the hidden box was registered
  // earlier and its word also begins with K.
  EnableWordBox(disabled.word_box_id, true);
  Type(0, "k");
  Frame();
  EXPECT_EQ(GetTargetWordBoxId(0), disabled.word_box_id);
}

TEST_F(WordBoxCommands, ADroppedOrReleasedTargetIsFreeAgain) {
  ColliObjTask& target = AddTarget("かさ", "かさ");
  OpenBoxes();
  Type(0, "ka");
  Frame();
  // The two keys completed the first kana, so the judge's unit had moved on; releasing by box id
  // puts it back to 0 and leaves the restart count alone.
  ReleaseWordBoxTarget(target.word_box_id);
  EXPECT_EQ(GetTargetWordBoxId(0), -1);
  EXPECT_EQ(target.judges.For(0)->unit, 0) << "the release resets the judge";
  EXPECT_EQ(target.judges.For(0)->key_log.restarts, 0) << "without counting it";

  // Locks on without a key, so the drop below starts from a fresh target and an uncounted judge.
  ForceTargetWordBox(&BoxOf(target));
  EXPECT_EQ(GetTargetWordBoxId(0), target.word_box_id);
  // Dropping goes by side instead of by box id and, unlike a release, counts one restart and plays
  // its own sound, here the last one recorded.
  DropTargetWordBox(0);
  EXPECT_EQ(GetTargetWordBoxId(0), -1);
  EXPECT_EQ(target.judges.For(0)->key_log.restarts, 1);
  EXPECT_EQ(TakeSounds().back(), kDropTargetSound);
}

// No key is typed, yet the hit is credited to player 0 alone. The owner's hit fields and the
// finishing state are set within the call; the box reaches its finished state in the next frame.
TEST_F(WordBoxCommands, DefeatingAnOwnerHitsItAndClosesItsBox) {
  ColliObjTask& target = AddTarget("かさ", "かさ");
  OpenBoxes();
  DefeatWordBoxOwner(target.word_box_id);
  EXPECT_EQ(target.hit_value, 1);
  EXPECT_EQ(target.hit_state, 1);
  EXPECT_EQ(target.flags, kPlayer0HitFlag);
  EXPECT_EQ(BoxOf(target).state, kBoxFinishing);
  Frame();
  EXPECT_EQ(BoxOf(target).state, kBoxFinished);
}

class MultiWordGroups : public WordBoxTest {
 protected:
  // Two targets share "かさ"; after the split the first types "すし" and the
  // owner "ねこ".
  void CollectGroup() {
    const std::vector<WordEntry> entries = {Entry("かさ", "かさ"), Entry("すし", "すし"),
                                            Entry("ねこ", "ねこ")};
    // The entries must be set before either target registers, since registration is what deals
    // them out. Entry 0 is the shared word, entry 1 goes to the first target and entry 2 to the
    // second.
    SetManagerWordEntries(entries, 2, 600);
    member_ = &NewTarget();
    ASSERT_TRUE(WordSelection::EnsureWordJudges(member_->judges));
    // The order of registering decides the roles: the first target only joins and keeps -1 as its
    // id, the second completes the group and gets the box.
    member_->word_box_id = RegisterWordBox(member_, member_->judges);
    owner_ = &NewTarget();
    ASSERT_TRUE(WordSelection::EnsureWordJudges(owner_->judges));
    owner_->word_box_id = RegisterWordBox(owner_, owner_->judges);
  }
  // Usable only while the shared box lives: after a split the owner's id leads to an ordinary box,
  // for which AsMultiWordBox answers null.
  MultiWordBoxClass& Multi() { return *AsMultiWordBox(FindWordBox(owner_->word_box_id)); }

  ColliObjTask* member_ = nullptr;
  ColliObjTask* owner_ = nullptr;
};

TEST_F(MultiWordGroups, TheLastTargetOfAGroupOwnsTheSharedBox) {
  CollectGroup();
  EXPECT_EQ(member_->word_box_id, -1) << "joining the group registers no box";
  ASSERT_NE(owner_->word_box_id, -1);
  EXPECT_EQ(Multi().type, kBoxMulti);
  // The list holds the joined targets without the owner, which the box already knows as its own
  // target.
  EXPECT_EQ(Multi().members, std::vector<ColliObjTask*>{member_});
  EXPECT_EQ(std::string(owner_->judges.For(0)->reading.data()), platform::Utf8ToCp932("かさ"));
  EXPECT_EQ(GetWordBoxCount(), 1);

  OpenBoxes();
  // One typing of the shared word, through the owner's judge, has to hit both targets.
  TypeWordOf(0, *owner_);
  Frame();
  EXPECT_EQ(member_->hit_state, 1);
  EXPECT_EQ(owner_->hit_state, 1);
  EXPECT_EQ(member_->flags & kPlayer0HitFlag, kPlayer0HitFlag);
  EXPECT_THAT(TakeSounds(), ::testing::Contains(kMultiWordSound));
  EXPECT_EQ(sides_.scores[0], 0) << "a shared word is graded but not scored";
}

TEST_F(MultiWordGroups, ASplitGivesEachTargetItsOwnWordFlyingInFromTheBox) {
  CollectGroup();
  OpenBoxes();
  // Read before the split, because the shared box no longer exists after the next frame and the
  // new boxes start their flight from this point.
  const int centre_x = Multi().CentreX();
  SetWordBoxParamsState6(owner_->word_box_id, 0.0f, 0.0f, 0.0f);
  Frame();
  ASSERT_NE(member_->word_box_id, -1);
  ASSERT_NE(owner_->word_box_id, -1);
  EXPECT_EQ(AsMultiWordBox(FindWordBox(owner_->word_box_id)), nullptr) << "the shared box is gone";
  EXPECT_EQ(std::string(member_->judges.For(0)->reading.data()), platform::Utf8ToCp932("すし"));
  EXPECT_EQ(std::string(owner_->judges.For(0)->reading.data()), platform::Utf8ToCp932("ねこ"));
  EXPECT_EQ(BoxOf(*member_).state, kBoxFlyingIn);
  EXPECT_EQ(BoxOf(*member_).fly_from.x, static_cast<float>(centre_x));
}

TEST_F(MultiWordGroups, AWordTheLeaderTypedInTheSharedWordIsDownAtTheSplit) {
  // The second entry is the beginning of the shared word, which CollectGroup's words do not offer,
  // so the group is built by hand in the same order.
  const std::vector<WordEntry> entries = {Entry("かさ", "かさ"), Entry("か", "か"), Entry("ねこ", "ねこ")};
  SetManagerWordEntries(entries, 2, 600);
  member_ = &NewTarget();
  ASSERT_TRUE(WordSelection::EnsureWordJudges(member_->judges));
  member_->word_box_id = RegisterWordBox(member_, member_->judges);
  owner_ = &NewTarget();
  ASSERT_TRUE(WordSelection::EnsureWordJudges(owner_->judges));
  owner_->word_box_id = RegisterWordBox(owner_, owner_->judges);
  OpenBoxes();
  // KAS finishes the first kana but leaves KASA one key short. The shared word is thus still open
  // when the split comes, and the member's hit can only come from its own shorter word.
  Type(0, "kas");
  Frame();
  SetWordBoxParamsState6(owner_->word_box_id, 0.0f, 0.0f, 0.0f);
  Frame();
  EXPECT_EQ(member_->word_box_id, -1) << "KA was typed: the member's new box went at once";
  EXPECT_EQ(member_->hit_state, 1);
  EXPECT_NE(owner_->word_box_id, -1);
}

TEST_F(MultiWordGroups, AMemberThatDiesBeforeTheSplitIsForgotten) {
  CollectGroup();
  OpenBoxes();
  // CollectGroup made the member first, so it is the front element. member_ dangles from here on
  // and must not be used; the box drops the target on its destruction, before any frame runs.
  targets_.front().reset();  // the member
  EXPECT_TRUE(Multi().members.empty());
  SetWordBoxParamsState6(owner_->word_box_id, 0.0f, 0.0f, 0.0f);
  Frame();
  // The owner keeps the third word even though nobody took the second: words are bound to places
  // in the group and do not move up.
  EXPECT_EQ(std::string(owner_->judges.For(0)->reading.data()), platform::Utf8ToCp932("ねこ"));
}

}  // namespace
}  // namespace kwal::testing

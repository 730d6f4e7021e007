// The word-box manager served with scripted keys, frame by frame.

#include "typing/word_box_mgr.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/scenes/game_globals.h"
#include "gamestate/hook_slots.h"
#include "gamestate/stage_number.h"
#include "typing/colli_obj_task.h"
#include "typing/word_box_commands.h"
#include "typing/word_box_fixture.h"
#include "typing/word_box_services.h"
#include "typing/word_list_slots.h"

namespace kwal::testing {
namespace {

using Sounds = std::vector<std::int32_t>;

// The typing sounds of side 0 and side 1 without a backpack item.
constexpr std::int32_t kKeySound[2] = {0xEA9, 0x10EA9};
constexpr std::int32_t kMissSound[2] = {0x340EA9, 0x350EA9};
// These equal kKeySound entry for entry, so by its sound alone a finished word cannot be told from
// a correct key.
constexpr std::int32_t kWordSound[2] = {0xEA9, 0x10EA9};

class WordBoxKeys : public WordBoxTest {};

TEST_F(WordBoxKeys, TheLowestIdTakesTheKeyAndTheOtherBoxStaysFree) {
  ColliObjTask& first = AddTarget("かさ", "かさ");
  ColliObjTask& second = AddTarget("きく", "きく");
  OpenBoxes();

  // Both words begin with k, so either box could take this key. The checks pin the choice to the
  // box added first.
  Type(0, "k");
  Frame();
  EXPECT_EQ(GetTargetWordBoxId(0), first.word_box_id);
  EXPECT_EQ(first.judges.For(0)->locked, 1);
  EXPECT_EQ(second.judges.For(0)->locked, 0);
  EXPECT_EQ(second.judges.For(0)->position, 0) << "only the target's judge took the key";

  // Locks are kept per side in the judges, so side 0 holding the first box does not push side 1 on
  // to the second.
  Type(1, "k");
  Frame();
  EXPECT_EQ(GetTargetWordBoxId(1), first.word_box_id) << "a word locked by one side is open to the other";
}

// One case per hit kind and words-left count: the hit values the owner holds
// after each completed word, and whether the last completion closes the box.
struct HitCase {
  const char* name;
  // The hit kind joined with the words-left count, which starts at bit 28: 2u << 28 means two more
  // words follow the first.
  std::uint32_t box_flags;
  // One entry for each word to type, so the length is the words-left count plus one: two left
  // gives {100, 100, 1}. The 100 goes with a word that has others behind it, the 1 with the last.
  std::vector<std::int16_t> values_after_each_word;
};

class WordBoxHits : public WordBoxTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(WordBoxHits, CompletedWordsGiveTheOwnerItsHitValues) {
  const HitCase& c = GetParam();
  ColliObjTask& target = AddTarget("かさ", "かさ", c.box_flags);
  for (std::size_t word = 0; word < c.values_after_each_word.size(); ++word) {
    OpenBoxes();
    // Cleared each round, so the hit flag checked below must come from this word and not from the
    // one before.
    target.flags = 0;
    TypeWordOf(0, target);
    Frame();
    EXPECT_EQ(target.hit_value, c.values_after_each_word[word]) << c.name << ", word " << word;
    EXPECT_EQ(target.flags & kPlayer0HitFlag, kPlayer0HitFlag);
    EXPECT_EQ(GetTargetWordBoxId(0), -1) << "a completed word frees the player";
  }
  EXPECT_EQ(target.hit_state, 1);
  EXPECT_EQ(BoxOf(target).state, kBoxFinished) << "the last word closes the box";
}

// The cases are named by index because gtest accepts only letters, digits and underscores in a
// test name, and the descriptive names hold spaces and commas. They show up in the failure
// messages instead.
INSTANTIATE_TEST_SUITE_P(
    HitKinds, WordBoxHits,
    ::testing::Values(HitCase{"shot per key, no words left", kHitKindShotPerKey, {1}},
                      HitCase{"shot per key, two words left", kHitKindShotPerKey | 2u << 28, {100, 100, 1}},
                      HitCase{"words left", kHitKindWordsLeft | 1u << 28, {100, 1}}),
    [](const ::testing::TestParamInfo<HitCase>& info) { return "Case" + std::to_string(info.index); });

TEST_F(WordBoxKeys, EachCorrectKeyOnAShotPerKeyBoxHitsTheOwner) {
  ColliObjTask& target = AddTarget("かさ", "かさ");
  ColliObjTask& plain = AddTarget("すし", "すし");
  EXPECT_EQ(BoxOf(target).HitKind(), static_cast<int>(kHitKindShotPerKey)) << "a new box's hit kind";
  // With the whole mask cleared this box has hit kind 0, which gives the test one box that hits
  // per key and one that does not.
  ClearWordBoxFlags(plain.word_box_id, kBoxHitKindMask);
  OpenBoxes();
  Type(0, "k");
  Frame();
  EXPECT_EQ(target.hit_value, kHitValuePerKey);
  EXPECT_EQ(target.flags, kPlayer0HitFlag);
  EXPECT_EQ(TakeSounds(), (Sounds{kKeySound[0]}));

  // After k the word wants a, so s is a miss. It would begin すし, but a player with a target is
  // judged on that target alone and does not switch boxes.
  Type(0, "s");
  Frame();
  EXPECT_EQ(TakeSounds(), (Sounds{kMissSound[0]}));

  // Side 1 is still free, so its s locks on to すし, and u then completes す. Two correct keys leave
  // the owner without a hit.
  Type(1, "s");
  Frame();
  Type(1, "u");
  Frame();
  EXPECT_EQ(plain.hit_value, 0) << "other hit kinds take no hit per key";
  EXPECT_EQ(plain.flags, 0u);
}

// The key that locks on is tried on the word and then judged as its first
// key: it counts once in the side's totals, as every other key.
TEST_F(WordBoxKeys, EveryKeyCountsOnceInTheSideTotalsTheLockingKeyToo) {
  // Traced: k locks on and is correct, x misses, a is correct, which makes 3 keys and 2 correct.
  // Then s and a bring that to 5 and 4. If the locking key counted both when tried and when
  // judged, the first total would be 4.
  AddTarget("かさ", "かさ");
  OpenBoxes();
  Type(0, "kxa");
  Frame();
  EXPECT_EQ(sides_.keys[0], 3);
  EXPECT_EQ(sides_.correct_keys[0], 2);
  Type(0, "sa");
  Frame();
  EXPECT_EQ(sides_.keys[0], 5);
  EXPECT_EQ(sides_.correct_keys[0], 4);
}

TEST_F(WordBoxKeys, EscapeDropsTheTargetAndTheWordScoresNothingLater) {
  ColliObjTask& target = AddTarget("かさ", "かさ");
  OpenBoxes();
  // Character 2 is the one read as kEscapeChar. It arrives in the same frame as k, so the lock and
  // the drop happen one after the other within a single frame.
  Type(0, "k\x02");
  Frame();
  EXPECT_EQ(TakeSounds(), (Sounds{kKeySound[0], kDropTargetSound}));
  EXPECT_EQ(GetTargetWordBoxId(0), -1);
  EXPECT_EQ(target.judges.For(0)->key_log.restarts, 1);

  // The word can still be finished from its beginning and still hits its owner; the restart costs
  // only the score.
  TypeWordOf(0, target);
  Frame();
  EXPECT_EQ(target.hit_state, 1);
  EXPECT_EQ(sides_.scores[0], 0) << "a restarted word earns nothing";
}

TEST_F(WordBoxKeys, EscapeWithoutATargetIsAStrayKey) {
  AddTarget("かさ", "かさ");
  OpenBoxes();
  Type(0, "\x02");
  Frame();
  EXPECT_EQ(stray_keys_, (std::vector<std::pair<int, int>>{{0, kEscapeChar}}));
}

TEST_F(WordBoxKeys, AMissOnALockBoxHoldsThePlayerBack30Frames) {
  ColliObjTask& target = AddTarget("かさ", "かさ", kBoxLockOnMiss);
  OpenBoxes();
  // The k locks on and the x misses. That one miss gives two sounds, the lock's before the
  // ordinary miss sound.
  Type(0, "kx");
  Frame();
  EXPECT_EQ(TakeSounds(), (Sounds{kKeySound[0], kLockMissSound, kMissSound[0]}));
  EXPECT_EQ(GetWordBoxLock(target.word_box_id, 0), kBoxLockFrames - 1) << "the box ran one frame since";
  EXPECT_EQ(Manager().Animes().CountKind(kAnimeMissMark), 1);

  // The a is the key the word wants next, so any frame that served it would complete か and move
  // unit to 1. Keys sent during the hold are lost, not saved up for its end.
  for (int frame = 0; frame < kLockDelayFrames; ++frame) {
    Type(0, "a");
    Frame();
  }
  EXPECT_EQ(target.judges.For(0)->unit, 0) << "no key served for 30 frames";
  Type(0, "a");
  Frame();
  EXPECT_EQ(target.hit_state, 0);
  EXPECT_EQ(target.judges.For(0)->unit, 1) << "the 31st frame is served again";
}

TEST_F(WordBoxKeys, TwoPlayersOnOneBoxAreBothFreedByTheWinner) {
  ColliObjTask& target = AddTarget("かさ", "かさ");
  OpenBoxes();
  Type(0, "k");
  Type(1, "k");
  Frame();
  EXPECT_EQ(GetTargetWordBoxId(0), target.word_box_id);
  EXPECT_EQ(GetTargetWordBoxId(1), target.word_box_id);
  // Side 1 types on alone while side 0 stays locked after its k. When the word is finished side 0
  // must be let go too, or it would keep a finished box as its target.
  Type(1, "a");
  Frame();
  Type(1, "s");
  Frame();
  Type(1, "a");
  Frame();
  EXPECT_EQ(target.flags & kPlayer1HitFlag, kPlayer1HitFlag);
  EXPECT_EQ(GetTargetWordBoxId(0), -1);
  EXPECT_EQ(GetTargetWordBoxId(1), -1);
}

TEST_F(WordBoxKeys, AKeyNobodyTakesReachesTheStrayKeyHook) {
  AddTarget("かさ", "かさ");
  OpenBoxes();
  Type(0, "z");
  Frame();
  EXPECT_EQ(stray_keys_, (std::vector<std::pair<int, int>>{{0, 'z'}}));
  EXPECT_EQ(sides_.keys[0], 0) << "a key nobody took is not counted";
  for (int frame = 0; frame < 3; ++frame) Frame();
  EXPECT_EQ(stray_keys_.size(), 1u) << "frames without keys send none";
}

TEST_F(WordBoxKeys, ThePlayerServedFirstAlternatesWithTheFrameParity) {
  // Both sides lock on to the same word, so the order of the two sounds shows who was served
  // first.
  AddTarget("かさ", "かさ");
  OpenBoxes();
  Type(0, "k");
  Type(1, "k");
  GlobalFrameCount = 10;  // the next frame is odd: player 0 first
  Frame();
  EXPECT_EQ(TakeSounds(), (Sounds{kKeySound[0], kKeySound[1]}));
  // This frame counts 12, which is even, so side 1 is served first although side 0's key was
  // queued first.
  Type(0, "a");
  Type(1, "a");
  Frame();
  EXPECT_EQ(TakeSounds(), (Sounds{kKeySound[1], kKeySound[0]}));
}

TEST_F(WordBoxKeys, ACompletedWordIsGradedScoredAndPopped) {
  ColliObjTask& target = AddTarget("かさ", "かさ");
  OpenBoxes();
  const SingleWordBoxClass& box = BoxOf(target);
  Type(0, "kasa");
  Frame();
  EXPECT_GT(sides_.scores[0], 0);
  ASSERT_EQ(view_.pops.size(), 1u) << "keys logged in one millisecond have no speed to pop";
  // The pop stands 162 left of the box's centre (48 - 210) and 60 above it: a centre of 320,240
  // gives "rank 0 at 158,180".
  EXPECT_EQ(view_.pops[0], "rank 0 at " + std::to_string(box.CentreX() + 48 - 210) + "," +
                               std::to_string(box.CentreY() - 60));
  EXPECT_EQ(TakeSounds().back(), kWordSound[0]);
}

TEST_F(WordBoxKeys, NoKeysAreServedWhilePlayIsNotActive) {
  ColliObjTask& target = AddTarget("かさ", "かさ");
  OpenBoxes();
  view_.play_active = false;
  Type(0, "k");
  Frame();
  // No new key is sent for this frame. Had the k stayed queued, it would lock on now.
  view_.play_active = true;
  Frame();
  EXPECT_EQ(GetTargetWordBoxId(0), -1) << "the queued keys were dropped";
  EXPECT_EQ(target.judges.For(0)->locked, 0);
}

TEST_F(WordBoxKeys, ASideOutOfPlayOrExcludedIsNotServed) {
  AddTarget("かさ", "かさ");
  OpenBoxes();
  sides_.states[0] = 4;
  Type(0, "k");
  Frame();
  EXPECT_EQ(GetTargetWordBoxId(0), -1);
  // The state is put back before the exclusion is set, so each of the two causes is tested by
  // itself. The last k shows that neither leaves anything behind.
  sides_.states[0] = kSideStatePlaying;
  SetKeyboardExcludedSide(0);
  Type(0, "k");
  Frame();
  EXPECT_EQ(GetTargetWordBoxId(0), -1);
  SetKeyboardExcludedSide(-1);
  Type(0, "k");
  Frame();
  EXPECT_NE(GetTargetWordBoxId(0), -1);
}

TEST_F(WordBoxKeys, TheAnyKeyAssistTypesEveryKeyCorrectly) {
  ColliObjTask& target = AddTarget("かさ", "かさ");
  OpenBoxes();
  view_.any_key[0] = true;
  // かさ takes four keys, k a s a, so four wrong characters finish it exactly when each is turned
  // into the key wanted.
  Type(0, "zzzz");
  Frame();
  EXPECT_EQ(target.hit_state, 1);
  EXPECT_EQ(GetSideWordBoxValue(0), 'z') << "the character read, before the assist";
}

TEST_F(WordBoxKeys, ABoxOpensOver20FramesBeforeItTakesKeys) {
  ColliObjTask& target = AddTarget("かさ", "かさ");
  // A k goes out each frame to find the first one taken. Through frame 20 the box opens; frame 21
  // makes it kBoxShownFirst and stamps shown_time; frame 22 serves keys before the box moves to
  // kBoxShown, so its k is lost; frame 23 locks on.
  for (int frame = 0; frame < 20; ++frame) {
    Type(0, "k");
    Frame();
  }
  EXPECT_EQ(BoxOf(target).state, kBoxOpening);
  EXPECT_EQ(target.judges.For(0)->key_log.shown_time, 0) << "not typable while it opens";
  Type(0, "k");
  Frame();
  EXPECT_EQ(BoxOf(target).state, kBoxShownFirst);
  EXPECT_NE(target.judges.For(0)->key_log.shown_time, 0);
  Type(0, "k");
  Frame();
  EXPECT_EQ(GetTargetWordBoxId(0), -1) << "served before the box's first shown frame ended";
  EXPECT_EQ(BoxOf(target).state, kBoxShown);
  Type(0, "k");
  Frame();
  EXPECT_EQ(GetTargetWordBoxId(0), target.word_box_id);
}

// A word let go of partway (a drill drops the target on a miss
// without restarting the word) is locked on to again only by its first key:
// its leftover progress took any key as a miss, locked the player on and
// then ignored every key of the word the player meant.
TEST_F(WordBoxKeys, AWordLetGoOfPartwayTakesALockOnOnlyByItsFirstKey) {
  ColliObjTask& dropped = AddTarget("かさ", "かさ");
  ColliObjTask& meant = AddTarget("いか", "いか");
  OpenBoxes();
  Type(0, "k");
  Frame();
  ASSERT_EQ(GetTargetWordBoxId(0), dropped.word_box_id);
  // This frees the player but leaves the judge one key into the word, waiting for a.
  ClearTargetWordBox(0);

  Type(0, "i");
  Frame();
  EXPECT_EQ(GetTargetWordBoxId(0), meant.word_box_id);
  Type(0, "ka");
  Frame();
  EXPECT_EQ(meant.flags & kPlayer0HitFlag, kPlayer0HitFlag) << "every key of the word meant was judged";
  // The four keys are k on the dropped word and i, k, a on the other one; none was spent as a miss
  // on the leftover progress.
  EXPECT_EQ(sides_.keys[0], 4);
  EXPECT_EQ(sides_.correct_keys[0], 4);

  // The judge still stood after k. Taking the word up again starts it over, so this k counts as
  // its first key and "asa" is enough to finish it.
  Type(0, "k");
  Frame();
  EXPECT_EQ(GetTargetWordBoxId(0), dropped.word_box_id) << "its first key takes the word up again";
  Type(0, "asa");
  Frame();
  EXPECT_EQ(dropped.flags & kPlayer0HitFlag, kPlayer0HitFlag) << "typed from its beginning";
}

}  // namespace
}  // namespace kwal::testing

namespace kwal::testing {
namespace {

// The game's own services: a target attaching a word picks it from its list
// through word selection and gets a box from the stage's manager.
class WordBoxGamePath : public WordBoxTest {};

TEST_F(WordBoxGamePath, AnAttachedTargetTypesDownWithTheWordPickedFromItsList) {
  // Installed before the target attaches, because AttachWordBox gets its word and its box through
  // these services.
  InstallWordBoxServices(nullptr);
  ColliObjTask& target = NewTarget();
  const int id = target.AttachWordBox(kFirstFixedWordSlot);
  ASSERT_GE(id, 0);
  EXPECT_EQ(FindWordBox(id)->owner, &target);

  const WordList* list = GetWordListSlots().List(kFirstFixedWordSlot);
  ASSERT_NE(list, nullptr);
  // Copied as text before the word is typed, up to the terminating zero. Which record was picked
  // is left open; the loop only asks that some record of the list has this text.
  const std::string picked = target.judges.For(0)->text.data();
  bool from_list = false;
  for (const WordRecord& record : list->records()) from_list = from_list || record.text == picked;
  EXPECT_TRUE(from_list) << "the word comes from the slot's list";

  OpenBoxes();
  TypeWordOf(0, target);
  Frame();
  EXPECT_EQ(target.hit_state, 1);
  EXPECT_EQ(target.flags & kPlayer0HitFlag, kPlayer0HitFlag);
}

}  // namespace
}  // namespace kwal::testing

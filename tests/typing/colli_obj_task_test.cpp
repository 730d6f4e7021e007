/*
 * Follows a target through the life of its word box: attaching, renewing the word, closing and
 * removal. A spy takes the place of the word-box services and keeps its calls as lines of text, so
 * a test can compare both the calls and their order. The fixture installs the spy for the whole
 * process before each test and removes it afterwards. TakeCalls empties the record, which lets a
 * test discard the calls of its preparation and look at one step alone.
 */
#include "typing/colli_obj_task.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/objects/mot_obj_task.h"
#include "app/objects/object_task_fixture.h"
#include "typing/word_box_services.h"

namespace kwal::testing {
namespace {

using Lines = std::vector<std::string>;

// A word-box manager that exists, hands out ids from 7 up, gives every picked
// target its two judges, and traces each call with its argument.
class WordBoxSpy final : public WordBoxServices {
 public:
  // Not recorded, so the expected call lists do not depend on how often a target asks.
  bool WordBoxManagerExists() override { return manager_exists; }
  void PickWordForTarget(WordJudges& judges, int kind) override {
    Note("PickWordForTarget(" + std::to_string(kind) + ")");
    // Both judges are needed, since RegisterWordBox below turns away a target that lacks either.
    for (auto& judge : judges.player) judge = std::make_unique<TypingJudge>();
  }
  void ReleaseTargetWord(WordJudges& judges) override {
    Note("ReleaseTargetWord");
    for (auto& judge : judges.player) judge.reset();
  }
  void RepickTargetWord(int kind, WordJudges&) override {
    Note("RepickTargetWord(" + std::to_string(kind) + ")");
  }
  int RegisterWordBox(ColliObjTask* target, WordJudges& judges) override {
    Note("RegisterWordBox");
    last_target = target;
    // -1 is the id for no box. A refusal uses up no id, so the next accepted target still gets the
    // number that was due.
    if (!manager_exists || !judges.BothExist()) return -1;
    return next_id++;
  }
  void ReleaseWordBoxText(int id) override { Note("ReleaseWordBoxText", id); }
  void AcquireWordBoxText(int id) override { Note("AcquireWordBoxText", id); }
  void RestartWordBox(int id) override { Note("RestartWordBox", id); }
  void FinishWordBox(int id) override { Note("FinishWordBox", id); }
  void RemoveWordBox(int id) override { Note("RemoveWordBox", id); }
  void UnlinkWordBoxTarget(ColliObjTask* target) override {
    Note("UnlinkWordBoxTarget");
    last_target = target;
  }

  bool manager_exists = true;
  int next_id = 7;
  // Compared as an address only, since the target may already be destroyed when a test looks at
  // it.
  ColliObjTask* last_target = nullptr;
  Lines calls;

 private:
  void Note(const std::string& call) { calls.push_back(call); }
  void Note(const char* call, int id) { calls.push_back(std::string(call) + "(" + std::to_string(id) + ")"); }
};

class ColliObjTaskTest : public ObjectTaskTest {
 protected:
  void SetUp() override {
    ObjectTaskTest::SetUp();
    InstallWordBoxServices(&spy_);
  }
  void TearDown() override {
    // Targets local to a test body are gone by now, so their destructors still reached the spy.
    // Passing null returns to the game's own services before the spy itself is destroyed.
    InstallWordBoxServices(nullptr);
    // The mark is global and would otherwise be copied into targets of the next test.
    SetTargetCreationMark(0);
    ObjectTaskTest::TearDown();
  }
  // Hands over the recorded calls and leaves an empty list behind.
  Lines TakeCalls() { return std::exchange(spy_.calls, {}); }

  WordBoxSpy spy_;
};

TEST_F(ColliObjTaskTest, BothConstructorsStartWithoutABoxAndCopyTheCreationMark) {
  ColliObjTask plain(2.5f);
  EXPECT_EQ(plain.radius, 2.5f);
  EXPECT_EQ(plain.second_value, 0.0f);
  EXPECT_EQ(plain.owner, nullptr);
  EXPECT_EQ(plain.flags, 0u);
  EXPECT_EQ(plain.word_box_id, -1);
  EXPECT_FALSE(plain.judges.BothExist());
  EXPECT_EQ(plain.hit_state, 0);
  EXPECT_EQ(plain.hit_value, 0);
  EXPECT_EQ(plain.creation_mark, 0);

  SetTargetCreationMark(2);
  // Declared before the target that points to it, so it is destroyed after that target.
  MotObjTask motion;
  ColliObjTask embedded(&motion, 1.0f);
  EXPECT_EQ(embedded.owner, &motion);
  EXPECT_EQ(embedded.flags, kColliEmbedded);
  EXPECT_EQ(embedded.word_box_id, -1);
  EXPECT_EQ(embedded.creation_mark, 2);
  EXPECT_EQ(plain.creation_mark, 0) << "only targets built afterwards take the mark";
}

TEST_F(ColliObjTaskTest, AttachingPicksAWordAndRegistersABoxOnce) {
  ColliObjTask target(1.0f);
  EXPECT_EQ(target.AttachWordBox(3), 7);
  EXPECT_EQ(target.word_box_id, 7);
  EXPECT_EQ(target.word_list_kind, 3);
  EXPECT_TRUE(target.judges.BothExist());
  EXPECT_EQ(spy_.last_target, &target);
  EXPECT_EQ(TakeCalls(), (Lines{"PickWordForTarget(3)", "RegisterWordBox"}));

  // A second registration would have returned 8. Getting 7, with the kind still 3, shows that the
  // new argument was ignored.
  EXPECT_EQ(target.AttachWordBox(5), 7);
  EXPECT_EQ(TakeCalls(), Lines{}) << "a second attach does nothing";
  EXPECT_EQ(target.word_list_kind, 3);
}

TEST_F(ColliObjTaskTest, ResetWordRenewsTheWordInTheSameBox) {
  ColliObjTask target(1.0f);
  target.ResetWord();
  EXPECT_EQ(TakeCalls(), Lines{}) << "no box: nothing";
  static_cast<void>(target.AttachWordBox(4));
  // Any value other than 0 will do, so that the reset can be seen.
  target.hit_state = 9;
  TakeCalls();
  target.ResetWord();
  // The box gives up its text before the word changes and takes the new text after the pick, so it
  // does not hold on to the text of a replaced word. The restart comes last, when the new word is
  // in place.
  EXPECT_EQ(TakeCalls(), (Lines{"ReleaseWordBoxText(7)", "RepickTargetWord(4)", "AcquireWordBoxText(7)",
                                "RestartWordBox(7)"}));
  EXPECT_EQ(target.hit_state, 0);
  EXPECT_EQ(target.word_box_id, 7);
}

TEST_F(ColliObjTaskTest, CloseWordBoxFinishesAnExistingBoxOnly) {
  ColliObjTask target(1.0f);
  target.CloseWordBox();
  EXPECT_EQ(TakeCalls(), Lines{});
  static_cast<void>(target.AttachWordBox(0));
  TakeCalls();
  // Closing finishes the box but does not remove it, so the id stays valid for the later removal.
  target.CloseWordBox();
  EXPECT_EQ(TakeCalls(), (Lines{"FinishWordBox(7)"}));
  EXPECT_EQ(target.word_box_id, 7) << "the box closes but stays the target's";
}

TEST_F(ColliObjTaskTest, DestroyingATargetRemovesTheBoxThenFreesTheWordThenUnlinks) {
  auto target = std::make_unique<ColliObjTask>(1.0f);
  // Kept aside because the pointer is empty after the reset, while the unlink call must still name
  // the old address.
  ColliObjTask* const address = target.get();
  static_cast<void>(target->AttachWordBox(2));
  TakeCalls();
  target.reset();
  // The box goes first, while the word it shows still exists; the word is freed next, and the
  // manager drops its link to the target last.
  EXPECT_EQ(TakeCalls(), (Lines{"RemoveWordBox(7)", "ReleaseTargetWord", "UnlinkWordBoxTarget"}));
  EXPECT_EQ(spy_.last_target, address);
}

TEST_F(ColliObjTaskTest, RemoveWordBoxWithoutABoxStillFreesAHeldWord) {
  ColliObjTask target(1.0f);
  // One judge without a box is a half-built state: BothExist is false, yet there is something to
  // free.
  target.judges.player[0] = std::make_unique<TypingJudge>();
  target.hit_state = 3;
  target.RemoveWordBox();
  EXPECT_EQ(TakeCalls(), (Lines{"ReleaseTargetWord", "UnlinkWordBoxTarget"}));
  EXPECT_EQ(target.judges.player[0], nullptr);
  EXPECT_EQ(target.hit_state, 3) << "no box, so its hit state is left alone";
  target.RemoveWordBox();
  // The first removal emptied the judges, so there is no word left to release, but the unlink is
  // still sent.
  EXPECT_EQ(TakeCalls(), (Lines{"UnlinkWordBoxTarget"}));
}

TEST_F(ColliObjTaskTest, WithoutAManagerNoBoxIsRegisteredAndNothingIsUnlinked) {
  spy_.manager_exists = false;
  ColliObjTask target(1.0f);
  // The word is picked before registration is refused, so the target holds judges without a box.
  // That is why the removal below still releases a word, while no unlink is sent without a
  // manager.
  EXPECT_EQ(target.AttachWordBox(1), -1);
  EXPECT_EQ(target.word_box_id, -1);
  TakeCalls();
  target.RemoveWordBox();
  EXPECT_EQ(TakeCalls(), (Lines{"ReleaseTargetWord"}));
}

TEST_F(ColliObjTaskTest, TheGameServicesWithoutAStageRegisterNoBox) {
  // Null selects the game's own services. The spy stays alive, so its empty record at the end
  // shows that none of the calls went to it.
  InstallWordBoxServices(nullptr);
  EXPECT_FALSE(GetWordBoxServices().WordBoxManagerExists());
  ColliObjTask target(1.0f);
  EXPECT_EQ(target.AttachWordBox(1), -1);
  target.ResetWord();
  target.CloseWordBox();
  target.RemoveWordBox();
  EXPECT_EQ(target.word_box_id, -1);
  EXPECT_EQ(spy_.calls, Lines{});
}

}  // namespace
}  // namespace kwal::testing

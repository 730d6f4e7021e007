/*
 * Checks how a collision target gets, renews, closes and gives up its word box. The target reaches
 * the boxes through the installed WordBoxServices, so the fixture installs a spy whose ordered
 * call list is the main evidence. TakeCalls empties that list, which lets an expected list cover a
 * single action. The id returned by RegisterWordBox is kept in word_box_id and passed back in
 * later calls; -1 stands for no box.
 */
#include "app/objects/colli_obj_task.h"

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

// A word-box manager that exists, hands out ids from 7 up, puts a word into
// every picked entry, and traces each call with its argument.
class WordBoxSpy final : public WordBoxServices {
 public:
  bool WordBoxManagerExists() override { return manager_exists; }
  void PickWordForTarget(WordEntry* entry, int kind) override {
    Note("PickWordForTarget(" + std::to_string(kind) + ")");
    // Pointing the entry at `word` is what makes it held; the number stored there plays no part.
    entry->entry = &word;
  }
  void ReleaseTargetWord(WordEntry* entry) override {
    Note("ReleaseTargetWord");
    entry->Clear();
  }
  // Leaves the entry as it is, so the word stays held through a reset and only the call and its
  // kind are recorded.
  void RepickTargetWord(int kind, WordEntry*) override {
    Note("RepickTargetWord(" + std::to_string(kind) + ")");
  }
  int RegisterWordBox(ColliObjTask* target, WordEntry* entry) override {
    Note("RegisterWordBox");
    // Noted before the refusal below, so the target is known even when no box is given out. A
    // refusal uses up no id.
    last_target = target;
    if (!manager_exists || entry == nullptr) return -1;
    return next_id++;
  }
  void ReleaseWordBoxText(int id) override { Note("ReleaseWordBoxText", id); }
  void AcquireWordBoxText(int id) override { Note("AcquireWordBoxText", id); }
  void RestartWordBox(int id) override { Note("RestartWordBox", id); }
  void FinishWordBox(int id) override { Note("FinishWordBox", id); }
  void RemoveWordBox(int id) override { Note("RemoveWordBox", id); }
  void UnlinkWordBoxTarget(ColliObjTask* target) override {
    Note("UnlinkWordBoxTarget");
    // Kept only to compare addresses: the call can come from a target that is being destroyed, so
    // the pointer must not be followed later.
    last_target = target;
  }

  bool manager_exists = true;
  int next_id = 7;
  int word = 0;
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
    // The services are reached through a global pointer to a member of this fixture, so it must be
    // cleared before the fixture goes. The creation mark is global as well and would otherwise
    // carry over into targets of later tests.
    InstallWordBoxServices(nullptr);
    SetTargetCreationMark(0);
    ObjectTaskTest::TearDown();
  }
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
  EXPECT_FALSE(plain.word_entry.IsHeld());
  EXPECT_EQ(plain.box_shown_state, 0);
  EXPECT_EQ(plain.creation_mark, 0);

  SetTargetCreationMark(2);
  MotObjTask motion;
  // Giving an owner is what sets kColliEmbedded; the plain target has neither. `motion` is
  // declared first, so it outlives the target that points to it.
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
  EXPECT_TRUE(target.word_entry.IsHeld());
  EXPECT_EQ(spy_.last_target, &target);
  EXPECT_EQ(TakeCalls(), (Lines{"PickWordForTarget(3)", "RegisterWordBox"}));

  // The existing box wins: the result is 7 again and not the next id, 8, and the kind asked for
  // now is ignored. Picking another word here would overwrite the entry that holds the first one.
  EXPECT_EQ(target.AttachWordBox(5), 7);
  EXPECT_EQ(TakeCalls(), Lines{}) << "a second attach does nothing";
  EXPECT_EQ(target.word_list_kind, 3);
}

TEST_F(ColliObjTaskTest, ResetWordRenewsTheWordInTheSameBox) {
  ColliObjTask target(1.0f);
  target.ResetWord();
  EXPECT_EQ(TakeCalls(), Lines{}) << "no box: nothing";
  static_cast<void>(target.AttachWordBox(4));
  // Any value but 0 would do; it makes the return to 0 visible.
  target.box_shown_state = 9;
  TakeCalls();
  target.ResetWord();
  // The box lets go of its text before the word changes, takes up the new text after that and only
  // then starts again. The 4 comes from the kind stored when the box was attached.
  EXPECT_EQ(TakeCalls(), (Lines{"ReleaseWordBoxText(7)", "RepickTargetWord(4)", "AcquireWordBoxText(7)",
                                "RestartWordBox(7)"}));
  EXPECT_EQ(target.box_shown_state, 0);
  EXPECT_EQ(target.word_box_id, 7);
}

TEST_F(ColliObjTaskTest, CloseWordBoxFinishesAnExistingBoxOnly) {
  ColliObjTask target(1.0f);
  target.CloseWordBox();
  EXPECT_EQ(TakeCalls(), Lines{});
  static_cast<void>(target.AttachWordBox(0));
  TakeCalls();
  target.CloseWordBox();
  EXPECT_EQ(TakeCalls(), (Lines{"FinishWordBox(7)"}));
  EXPECT_EQ(target.word_box_id, 7) << "the box closes but stays the target's";
}

TEST_F(ColliObjTaskTest, DestroyingATargetRemovesTheBoxThenFreesTheWordThenUnlinks) {
  auto target = std::make_unique<ColliObjTask>(1.0f);
  // Taken beforehand because reset() leaves nothing to ask; the box must be removed first, while
  // the word it shows is still held.
  ColliObjTask* const address = target.get();
  static_cast<void>(target->AttachWordBox(2));
  TakeCalls();
  target.reset();
  EXPECT_EQ(TakeCalls(), (Lines{"RemoveWordBox(7)", "ReleaseTargetWord", "UnlinkWordBoxTarget"}));
  EXPECT_EQ(spy_.last_target, address);
}

TEST_F(ColliObjTaskTest, RemoveWordBoxWithoutABoxStillFreesAHeldWord) {
  ColliObjTask target(1.0f);
  // Set by hand to get a word without a box. The first removal releases it and leaves the entry
  // empty, so the second has only the unlinking to do, which happens whether or not there is a
  // box.
  target.word_entry.entry = &spy_.word;
  target.box_shown_state = 3;
  target.RemoveWordBox();
  EXPECT_EQ(TakeCalls(), (Lines{"ReleaseTargetWord", "UnlinkWordBoxTarget"}));
  EXPECT_FALSE(target.word_entry.IsHeld());
  EXPECT_EQ(target.box_shown_state, 3) << "no box, so its shown state is left alone";
  target.RemoveWordBox();
  EXPECT_EQ(TakeCalls(), (Lines{"UnlinkWordBoxTarget"}));
}

TEST_F(ColliObjTaskTest, WithoutAManagerNoBoxIsRegisteredAndNothingIsUnlinked) {
  spy_.manager_exists = false;
  ColliObjTask target(1.0f);
  // The word is picked before registration is refused, so the target still holds one. That is why
  // the removal below releases a word although there was never a box; unlinking is skipped because
  // no manager exists.
  EXPECT_EQ(target.AttachWordBox(1), -1);
  EXPECT_EQ(target.word_box_id, -1);
  TakeCalls();
  target.RemoveWordBox();
  EXPECT_EQ(TakeCalls(), (Lines{"ReleaseTargetWord"}));
}

TEST_F(ColliObjTaskTest, TheStandInAnswersAsWithoutAManager) {
  // With nothing installed, even the picking leaves the entry empty, unlike the spy without a
  // manager. The calls that follow must then pass without effect, and the spy's list stays empty
  // because it is no longer reached.
  InstallWordBoxServices(nullptr);
  EXPECT_FALSE(WordBoxManagerExists());
  ColliObjTask target(1.0f);
  EXPECT_EQ(target.AttachWordBox(1), -1);
  EXPECT_FALSE(target.word_entry.IsHeld());
  target.ResetWord();
  target.CloseWordBox();
  target.RemoveWordBox();
  EXPECT_EQ(target.word_box_id, -1);
  EXPECT_EQ(spy_.calls, Lines{});
}

}  // namespace
}  // namespace kwal::testing

// The profile selection: which slot it starts on, the slots it empties, and
// what a deletion (or its cancel) leaves in the save file.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "app/pause/pause_textures.h"
#include "app/scenes/scene_machine.h"
#include "engine/load_queue.h"
#include "frontend/menu_cursor_context.h"
#include "frontend/popup_fixture.h"
#include "frontend/popups/yes_no_windows.h"
#include "gamestate/game_record.h"
#include "gamestate/player_slot.h"
#include "platform/input/dik_codes.h"
#include "profile/player_select/player_select_list.h"
#include "profile/player_select/player_select_scene.h"
#include "support/game_record_scope.h"
#include "support/temp_folder.h"

namespace kwal {
namespace {

// Checks the profile selection on two levels: the function that rebuilds its list from the game
// record, and the whole screen run frame by frame with key presses. The list tests fill slots
// through MakeProfile and compare the returned start slot, the entries and the record. The screen
// tests start from two profiles already saved in a temporary folder, so that a deletion can be
// checked in the list, in memory and in the file. Enter has to come before any key press, as it
// builds the task list and runs the frames the screen needs before it takes input.
LocalTimeRecord Time(int year, int month, int day, int hour, int minute, int second, int ms) {
  LocalTimeRecord time{};
  time.year = static_cast<std::uint16_t>(year);
  time.month = static_cast<std::uint16_t>(month);
  time.day = static_cast<std::uint16_t>(day);
  time.hour = static_cast<std::uint16_t>(hour);
  time.minute = static_cast<std::uint16_t>(minute);
  time.second = static_cast<std::uint16_t>(second);
  time.milliseconds = static_cast<std::uint16_t>(ms);
  return time;
}

// Sets only what the selection reads: the in-use flag, the name, the time of last use and the
// first creation choice. The copy stops one byte short of the field to leave room for the
// terminator.
void MakeProfile(int slot, const char* name, const LocalTimeRecord& last_use, std::uint8_t sex = 0) {
  PlayerData& profile = GetPlayerData(slot);
  profile.in_use = 1;
  std::strncpy(reinterpret_cast<char*>(profile.name), name, sizeof(profile.name) - 1);
  profile.second_time = last_use;
  profile.creation_choices[0] = sex;
}

TEST(PlayerSelectListTest, StartsOnTheSlotUsedLastAndEmptiesTheSlotsWithoutAName) {
  struct Profile {
    int slot;
    const char* name;
    LocalTimeRecord last_use;
  };
  struct Case {
    const char* what;
    std::vector<Profile> profiles;
    // The slot the rebuild must return, followed by the in-use flag expected for each of the four
    // slots afterwards.
    int best;
    std::array<int, 4> in_use;
  };
  const LocalTimeRecord noon = Time(2026, 5, 1, 12, 0, 0, 0);
  // Times are compared from the largest unit down: 1 June beats 30 May although its day number is
  // smaller. Slot 0 is the starting candidate and a later slot must be strictly newer, so a tie
  // stays with the lower slot and an all-zero time in slot 2 still gives 0.
  const Case cases[] = {
      {"no profile", {}, 0, {0, 0, 0, 0}},
      {"a later day wins", {{0, "a", noon}, {2, "b", Time(2026, 5, 2, 0, 0, 0, 0)}}, 2, {1, 0, 1, 0}},
      {"a later month beats a later day",
       {{1, "a", Time(2026, 6, 1, 0, 0, 0, 0)}, {3, "b", Time(2026, 5, 30, 0, 0, 0, 0)}},
       1,
       {0, 1, 0, 1}},
      {"a millisecond later wins",
       {{0, "a", noon}, {1, "b", Time(2026, 5, 1, 12, 0, 0, 1)}},
       1,
       {1, 1, 0, 0}},
      {"a tie keeps the lower slot", {{1, "a", noon}, {3, "b", noon}}, 1, {0, 1, 0, 1}},
      {"an all-zero time never beats slot 0", {{2, "a", LocalTimeRecord{}}}, 0, {0, 0, 1, 0}},
      {"in use without a name counts as empty",
       {{0, "a", noon}, {1, "", Time(2027, 1, 1, 0, 0, 0, 0)}},
       0,
       {1, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A scope for each case keeps one case's profiles out of the next.
    testing::GameRecordScope record;
    for (const Profile& profile : c.profiles) MakeProfile(profile.slot, profile.name, profile.last_use);
    // With no profiles, slot 1 is unused and its 33 must become 0. In the cases where slot 1 stays
    // in use the age is not checked.
    GetPlayerData(1).age = 33;  // left over in a slot that is not in use
    EXPECT_EQ(RebuildPlayerSelectList(), c.best);
    for (int slot = 0; slot < 4; ++slot) {
      EXPECT_EQ(PlayerSelectEntries()[static_cast<std::size_t>(slot)].in_use,
                c.in_use[static_cast<std::size_t>(slot)])
          << slot;
      EXPECT_EQ(PlayerSelectEntries()[static_cast<std::size_t>(slot)].slot, slot);
      if (c.in_use[static_cast<std::size_t>(slot)] == 0) {
        EXPECT_EQ(GetPlayerData(slot).in_use, 0) << "an empty slot is reset: " << slot;
        EXPECT_EQ(GetPlayerData(slot).age, 0) << slot;
      }
    }
  }
}

// The first creation choice picks the code: 1 gives 0x31, while 0 and 2 both give 0x34.
TEST(PlayerSelectListTest, AUsedSlotWearsTheCharacterOfItsSex) {
  testing::GameRecordScope record;
  MakeProfile(0, "a", LocalTimeRecord{}, 1);
  MakeProfile(1, "b", LocalTimeRecord{}, 0);
  MakeProfile(2, "c", LocalTimeRecord{}, 2);
  RebuildPlayerSelectList();
  EXPECT_EQ(GetPlayerData(0).profile_code.get(), 0x31);
  EXPECT_EQ(GetPlayerData(1).profile_code.get(), 0x34);
  EXPECT_EQ(GetPlayerData(2).profile_code.get(), 0x34);
}

// Slot 2 was used in February and slot 1 in January, so the screen opens on row 2. Slots 0 and 3
// stay empty.
class PlayerSelectScreenTest : public testing::ScreenTaskTest {
 protected:
  void SetUp() override {
    ScreenTaskTest::SetUp();
    InitLoadQueue();
    RequestScene(-1);
    // The save takes no path, so this load has to come first to tie the record to the temporary
    // folder.
    loadUserData(folder_.path(), {});
    MakeProfile(1, "kept", Time(2026, 1, 1, 0, 0, 0, 0));
    MakeProfile(2, "gone?", Time(2026, 2, 1, 0, 0, 0, 0));
    ASSERT_TRUE(saveUserData());
  }
  void TearDown() override {
    ReleasePauseTextures();
    ScreenTaskTest::TearDown();
    RequestScene(-1);
  }
  PlayerSelectCtrlTask* Enter() {
    KillTaskList(list_);
    static PlayerSelectCtrlTask* made;
    // Reset so that a failed creation returns null instead of the screen of an earlier call.
    made = nullptr;
    list_ = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
    TaskListHeadInit(
        list_, [](SYSTEM_TASK* head) { made = CreateTask<PlayerSelectCtrlTask>(head, head->prev, head); });
    Frames(25);
    return made;
  }
  // The profile of the slot as the save file holds it.
  bool SavedInUse(int slot) {
    // Loads the file again in a record scope of its own, so the answer comes from disk and not
    // from what the screen left in memory.
    testing::GameRecordScope fresh;
    loadUserData(folder_.path(), {});
    return GetPlayerData(slot).in_use != 0;
  }
  // The delete window on the current row, answered.
  void AnswerDelete(PlayerSelectCtrlTask* screen, bool yes) {
    // The key switches the delete mode on within its own frame, while the window appears one frame
    // later.
    Frame(0, platform::dik::kDelete);
    EXPECT_EQ(screen->delete_mode, 1);
    Frame();
    ASSERT_NE(screen->delete_window, nullptr);
    Frames(25);
    // The window opens on no, so yes takes one step up before the decision. Cancel counts as no.
    if (yes) {
      Frame(menu_pad::kUp);
      Frame(menu_pad::kDecide);
    } else {
      Frame(menu_pad::kCancel);
    }
    Frames(2);
    EXPECT_EQ(screen->delete_window, nullptr);
    EXPECT_EQ(screen->sequence_active, 0);
    EXPECT_EQ(screen->delete_mode, 0);
  }
  TempFolder folder_;
  testing::GameRecordScope record_;
};

TEST_F(PlayerSelectScreenTest, DeletingAProfileEmptiesItsSlotAndSavesAtOnce) {
  auto* screen = Enter();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->current_row, 2) << "the slot used last";
  AnswerDelete(screen, true);
  EXPECT_EQ(PlayerSelectEntries()[2].in_use, 0);
  EXPECT_EQ(screen->current_row, 2) << "the list keeps its row";
  EXPECT_EQ(GetPlayerData(2).in_use, 0);
  // The test never saves by itself, so a clean state here means the deletion wrote the file. This
  // is checked before SavedInUse loads the record again.
  EXPECT_FALSE(HasUnsavedUserData());
  EXPECT_FALSE(SavedInUse(2));
  EXPECT_TRUE(SavedInUse(1));
  EXPECT_EQ(GetPlayerSlot(), kGuestSlot);
}

TEST_F(PlayerSelectScreenTest, ACancelledDeleteChangesNothing) {
  auto* screen = Enter();
  ASSERT_NE(screen, nullptr);
  AnswerDelete(screen, false);
  EXPECT_EQ(PlayerSelectEntries()[2].in_use, 1);
  EXPECT_EQ(GetPlayerData(2).in_use, 1);
  EXPECT_TRUE(SavedInUse(2));
}

TEST_F(PlayerSelectScreenTest, DeleteOnAnEmptyRowEndsTheSequenceAtOnce) {
  auto* screen = Enter();
  ASSERT_NE(screen, nullptr);
  // Down twice: from slot 2 to slot 0, an empty one (each move waits out
  // its slide).
  Frame(menu_pad::kDown);
  // The first move goes from row 2 to row 3 and the second wraps to row 0. A press during the
  // slide would be dropped, so each is followed by 21 frames.
  Frames(21);
  Frame(menu_pad::kDown);
  Frames(21);
  ASSERT_EQ(screen->current_row, 0);
  // An empty row has nothing to delete: the sequence is over after the next frame and no window
  // was made.
  Frame(0, platform::dik::kDelete);
  Frame();
  EXPECT_EQ(screen->sequence_active, 0);
  EXPECT_EQ(screen->delete_window, nullptr);
  EXPECT_TRUE(SavedInUse(1));
  EXPECT_TRUE(SavedInUse(2));
}

TEST_F(PlayerSelectScreenTest, AMoveWaitsForTheSlideAndWrapsRoundTheFourSlots) {
  auto* screen = Enter();
  ASSERT_NE(screen, nullptr);
  Frame(menu_pad::kUp);
  EXPECT_EQ(screen->current_row, 1);
  // The frame that takes the press already counts as the first of the slide, hence one less than
  // the full length.
  EXPECT_EQ(screen->slide_frames, kPlayerSelectSlideFrames - 1);
  Frame(menu_pad::kUp);
  EXPECT_EQ(screen->current_row, 1) << "ignored while the list slides";
  // Once the slide is over the presses count again: row 1 goes to 0, and after another full slide
  // 0 wraps to 3.
  Frames(20);
  Frame(menu_pad::kUp);
  Frames(21);
  Frame(menu_pad::kUp);
  EXPECT_EQ(screen->current_row, 3) << "from slot 0 up to slot 3";
}

}  // namespace
}  // namespace kwal

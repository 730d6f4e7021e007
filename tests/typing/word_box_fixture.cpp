/*
 * Steps a stage's word-box manager on a clock that moves only when a frame is run. Type turns
 * characters into key events in one of two buffers; Frame then advances the clock, polls the
 * input, serves the keys to the manager, runs the task list and draws the layer. Sounds, pops,
 * judged keys and stray keys pile up in the fixture for the tests to read. The fakes are reached
 * through process-wide pointers and hooks, so SetUp must install them before the stage task builds
 * the manager, and TearDown must take them out before the fixture dies.
 */
#include "typing/word_box_fixture.h"

#include <cctype>
#include <string>

#include "app/input/app_input_flags.h"
#include "app/input/keyboard_layout_tables.h"
#include "app/pause/game_state_stack.h"
#include "app/scenes/game_globals.h"
#include "engine/load_queue.h"
#include "engine/task_heap.h"
#include "engine/task_runner.h"
#include "engine/task_state.h"
#include "engine/task_system.h"
#include "gamestate/hook_slots.h"
#include "gamestate/stage_number.h"
#include "gamestate/typing_stats.h"
#include "platform/game_path.h"
#include "platform/text_encoding.h"
#include "typing/typing_clock.h"
#include "typing/word_box_commands.h"
#include "typing/word_list_slots.h"
#include "typing/word_selection.h"

namespace kwal::testing {
namespace {

constexpr std::uint8_t kEscapeKeyCode = 0x01;
// One key per frame therefore comes to 600 keys a minute, the speed the marathon tests count on.
constexpr std::uint32_t kMillisecondsPerFrame = 100;

// At file level because the typing clock is installed as a plain function, which cannot carry a
// fixture pointer. It stands still within a frame.
std::uint32_t g_now = 0;
std::uint32_t TestClock() { return g_now; }

// Points at the running test's list, for the same reason; while it is null the hook drops the key.
std::vector<std::pair<int, int>>* g_stray_keys = nullptr;
void RecordStrayKey(int side, int key) {
  if (g_stray_keys != nullptr) g_stray_keys->emplace_back(side, key);
}

// Builds the stage's word-box manager on its first visit, as the stage build
// does, and then idles.
class StageBuildTask : public virtual SystemTask2 {
 public:
  StageBuildTask() { AddState(this, &StageBuildTask::Build, 0, "&StageBuildTask::Build", this); }

 private:
  void Build() {
    SpawnWordBoxMgr();
    // Without this change of state Build would run again on each later pass of the task list and
    // spawn another manager.
    SetState(this, &StageBuildTask::Idle, this);
  }
  void Idle() {}
};

}  // namespace

platform::InputResult ScriptedKeyboard::SetBufferSize(uint32_t events) {
  buffer.SetCapacity(events);
  return platform::kInputOk;
}

platform::InputResult ScriptedKeyboard::GetDeviceData(platform::KeyEventRecord* records, uint32_t* count) {
  return buffer.Take(records, count);
}

int32_t ScriptedNetworkKeyboard::GetBufferedKeyData(uint32_t, platform::KeyEventRecord* records,
                                                    uint32_t* count, uint32_t) {
  return buffer.Take(records, count);
}

// Any side other than 1 is booked under side 0, so the index stays within the two counters.
void RecordingSides::CountJudgedKey(int side, bool correct) {
  ++keys[side == 1 ? 1 : 0];
  if (correct) ++correct_keys[side == 1 ? 1 : 0];
}

// The position is cut to whole pixels, 12.9 becoming 12, so that tests can compare plain strings;
// side and depth are not recorded.
void RecordingStageView::PopWordRank(int, int rank, float x, float y, float) {
  pops.push_back("rank " + std::to_string(rank) + " at " + std::to_string(static_cast<int>(x)) + "," +
                 std::to_string(static_cast<int>(y)));
}

void RecordingStageView::PopWordSpeed(int, int speed, float x, float y, float) {
  pops.push_back("speed " + std::to_string(speed) + " at " + std::to_string(static_cast<int>(x)) + "," +
                 std::to_string(static_cast<int>(y)));
}

// Searches the layout table backwards, from character to key code. Code 0 is left out of the
// search because it is the answer for no match, and a character that needs shift finds none. The
// cast to unsigned char keeps tolower defined for bytes above 0x7F.
std::uint8_t KeyCodeOf(char c) {
  if (c == '\x02') return kEscapeKeyCode;
  const KeyboardLayoutTable& table = GetKeyboardLayoutTable(KeyboardLayout::kJis);
  const auto wanted = static_cast<std::uint8_t>(std::tolower(static_cast<unsigned char>(c)));
  for (int code = 1; code < kKeyboardLayoutRowCount; ++code) {
    if (table[static_cast<std::size_t>(code)].unshifted == wanted) return static_cast<std::uint8_t>(code);
  }
  return 0;
}

void WordBoxTest::SetUp() {
  MallocInit();
  ClearGameStateStack();
  platform::SetDataFolder(KWAL_TEST_DATA_DIR);
  InitLoadQueue();
  g_now = 1000;
  SetTypingClock(&TestClock);
  SetPlaySides(&sides_);
  SetWordBoxStageView(&view_);
  SetSoundSink(&sound_);
  g_stray_keys = &stray_keys_;
  SetStrayKeyHook(&RecordStrayKey);
  SetStageNumber(1);
  GameFlags = 0;
  GlobalFrameCount = 1;
  ResetWordSelection();
  // No word list loaded and no first key held, as in a fresh game: a list
  // loaded by an earlier test would leave the random picks elsewhere.
  FreeWordLists();
  ClearSideTypingStats(0);
  ClearSideTypingStats(1);
  // Without a device the boxes' drawing only retries loading the sheets;
  // the pictures are tested on the headless device.
  GetAppInputFlags().suspended = true;

  KeyboardHooks hooks;
  hooks.network_player_var = [] { return 0; };
  InputPanel* panels = nullptr;
  ASSERT_EQ(InitKeyboardInput(input_, {&keyboard_, &network_}, std::move(hooks), &panels), 0);

  // The list head comes from the task allocator, hence after MallocInit, and must be made an empty
  // list before the first task is linked to it.
  list_ = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
  ASSERT_NE(list_, nullptr);
  TaskListHeadInit(list_, nullptr);
  ASSERT_NE(CreateTask<StageBuildTask>(list_, list_->prev, nullptr), nullptr);
  // This first pass runs StageBuildTask::Build; until then there is no manager, and the helpers
  // that use Manager() would dereference null.
  RunTaskList(list_);
  ASSERT_NE(GetWordBoxMgr(), nullptr);
}

void WordBoxTest::TearDown() {
  // The targets go while the manager still lives, since a dying target is taken out of the box
  // that lists it. Killing the task list then ends the manager.
  targets_.clear();
  KillTaskList(list_);
  EXPECT_EQ(GetWordBoxMgr(), nullptr) << "the manager goes with the stage's tasks";
  ShutdownKeyboardInput();
  // From here on each global that leads into the fixture is cleared, as its fakes are destroyed
  // right after this function.
  SetStrayKeyHook(nullptr);
  g_stray_keys = nullptr;
  SetSoundSink(nullptr);
  SetWordBoxStageView(nullptr);
  SetPlaySides(nullptr);
  SetTypingClock(nullptr);
  SetStageNumber(0);
  SetKeyboardExcludedSide(-1);
  FreeWordLists();
  ResetWordSelection();
  GetAppInputFlags().suspended = false;
  GameFlags = 0;
  GlobalFrameCount = 0;
  platform::SetDataFolder({});
  ClearGameStateStack();
  MallocInit();
}

ColliObjTask& WordBoxTest::NewTarget() {
  // Each target is allocated on its own, so its address holds when the vector grows; the manager
  // and the tests keep pointers and references to it.
  targets_.push_back(std::make_unique<ColliObjTask>(1.0f));
  ColliObjTask& target = *targets_.back();
  target.view_position = {0.0f, 0.0f, -30.0f};
  return target;
}

ColliObjTask& WordBoxTest::AddTarget(std::string_view text, std::string_view reading,
                                     std::uint32_t box_flags) {
  ColliObjTask& target = NewTarget();
  // Repicks take words from the first fixed list.
  target.word_list_kind = kFirstFixedWordSlot;
  SetTargetWord(target.judges, platform::Utf8ToCp932(text), platform::Utf8ToCp932(reading), 0, 0, 0, 0);
  // The judges must hold the word by now. The id returned here is also what the box flags are
  // addressed by, so those can only follow.
  target.word_box_id = RegisterWordBox(&target, target.judges);
  SetWordBoxFlags(target.word_box_id, box_flags);
  return target;
}

ColliObjTask& WordBoxTest::AddWordTarget(std::string_view text, std::string_view reading,
                                         std::uint32_t attributes, std::uint32_t word_flags) {
  ColliObjTask& target = NewTarget();
  target.word_list_kind = kFirstFixedWordSlot;
  // Attributes and flags have to be in the judges before registration, because the manager chooses
  // the class of the box from them. The box's own flags are left as registration made them.
  SetTargetWord(target.judges, platform::Utf8ToCp932(text), platform::Utf8ToCp932(reading), 0, 0, attributes,
                word_flags);
  target.word_box_id = RegisterWordBox(&target, target.judges);
  return target;
}

SingleWordBoxClass& WordBoxTest::BoxOf(const ColliObjTask& target) {
  SingleWordBoxClass* box = FindWordBox(target.word_box_id);
  // EXPECT, because ASSERT works only in functions returning void. Callers must pass a target
  // whose box still exists.
  EXPECT_NE(box, nullptr);
  return *box;
}

void WordBoxTest::OpenBoxes() {
  // Forty frames are twice the length of an opening. The check comes before the frame, so boxes
  // already shown, or no boxes at all, cost no frame and leave the clock alone.
  for (int frame = 0; frame < 40; ++frame) {
    bool all_shown = true;
    for (const auto& [id, box] : Manager().Boxes()) all_shown = all_shown && box->state == kBoxShown;
    if (all_shown) return;
    Frame();
  }
  ADD_FAILURE() << "boxes did not open";
}

// Only queues: nothing is judged until the next Frame. Keys of one call share one time stamp, so
// they count as typed at the same instant.
void WordBoxTest::Type(int player, std::string_view keys) {
  platform::KeyEventBuffer& buffer = player == 1 ? network_.buffer : keyboard_.buffer;
  for (char c : keys) {
    const std::uint8_t code = KeyCodeOf(c);
    ASSERT_NE(code, 0) << "no key types '" << c << "'";
    buffer.Push(code, true, g_now);
    buffer.Push(code, false, g_now);
  }
}

void WordBoxTest::TypeWordOf(int player, const ColliObjTask& target) {
  const TypingJudge* judge = target.judges.For(player);
  ASSERT_NE(judge, nullptr);
  const JudgeDisplay display = GetJudgeDisplay(*judge);
  // Types the whole key string from its start, whatever has been typed already, so it suits a word
  // not yet begun.
  Type(player, std::string_view(display.keys.data(), static_cast<std::size_t>(display.total_length)));
}

void WordBoxTest::Frame() {
  ++GlobalFrameCount;
  // The clock moves before the input is polled, so keys queued between frames carry a stamp 100 ms
  // older than the frame that serves them.
  g_now += kMillisecondsPerFrame;
  PollInput();
  ProcessWordBoxKeys();
  RunTaskList(list_);
  // As the game frame does once the rest of the 2D pass is drawn.
  DrawWordBoxLayer();
}

void WordBoxTest::Frames(int count) {
  for (int i = 0; i < count; ++i) Frame();
}

// Empties the record as well, so each call answers only the sounds since the one before.
std::vector<std::int32_t> WordBoxTest::TakeSounds() { return std::exchange(sound_.keys, {}); }

}  // namespace kwal::testing

/*
 * Puts the interpreter's global state into a known condition before each test and takes the test's
 * own settings out again afterwards. Load compiles a script and hands its image to the
 * interpreter, Start picks the script within that image, and each Frame moves it on, so they are
 * called in that order. Marks and error lines gather in process-wide lists, because the handler
 * and the log sink are plain functions without access to the fixture.
 */
#include "stage/event/event_script_fixture.h"

#include "app/pause/game_state_stack.h"
#include "app/scenes/game_globals.h"
#include "engine/load_queue.h"
#include "engine/task_heap.h"
#include "engine/unusable_data_files.h"
#include "gamestate/hook_slots.h"
#include "gamestate/stage_number.h"
#include "platform/log.h"
#include "stage/enemy_counts.h"
#include "stage/event/event_interpreter.h"
#include "stage/side_record.h"
#include "stage/stage_play_globals.h"

namespace kwal::testing {
namespace {

constexpr std::int32_t kMarkerOpcode = 49;
std::vector<std::string> g_errors;

void MarkerHandler(const EventRecord& record) {
  // The handler has to move the script on itself; without the second call the script would stay on
  // the marker record.
  RecordedMarks().push_back({record.Word(1), GlobalFrameCount});
  AdvanceEventScript(record);
}

}  // namespace

OtherLibrariesOpcodesSteppedOver::OtherLibrariesOpcodesSteppedOver() {
  for (const std::int32_t opcode : {1, 2, 3, 4, 5, 6, 7, 17}) {
    // The old handler is read before it is replaced. The opcodes in the list are distinct, so the
    // destructor can put them back in any order.
    kept_.emplace_back(opcode, GetEventOpcodeHandler(opcode));
    SetEventOpcodeHandler(opcode, [](const EventRecord& record) { AdvanceEventScript(record); });
  }
}

OtherLibrariesOpcodesSteppedOver::~OtherLibrariesOpcodesSteppedOver() {
  for (const auto& [opcode, handler] : kept_) SetEventOpcodeHandler(opcode, handler);
}

std::vector<Mark>& RecordedMarks() {
  static std::vector<Mark> marks;
  return marks;
}

void EventScriptTest::SetUp() {
  MallocInit();
  InitLoadQueue();
  ClearGameStateStack();
  ClearEventHooks();
  ClearEnemyCounts();
  ResetEventOpcodeHandlers();
  // Comes after the reset, which would otherwise remove the marker again.
  SetEventOpcodeHandler(kMarkerOpcode, &MarkerHandler);
  GetEventScriptState() = EventScriptState{};
  GetStagePosition() = StagePosition{};
  GetEventCallStack() = EventCallStack{};
  GetEventSkipState() = EventSkipState{};
  ResetEventStageState();
  GetStagePlayGlobals() = StagePlayGlobals{};
  GetPlayState() = PlayState{};
  // Waits may end while time is left on the play clock.
  GetPlayClock() = PlayClock{};
  GetPlayClock().time_left = 30 * 60;
  GetSideRecord(0).state = 9;
  GetSideRecord(1).state = 9;
  SetStageNumber(0);
  // Frame() counts up before it runs the script, so marks of the first frame carry 101.
  GlobalFrameCount = 100;
  RecordedMarks().clear();
  ForgetUnusableDataFiles();
  g_errors.clear();
  platform::SetLogSink([](platform::LogLevel level, std::string_view text) {
    if (level == platform::LogLevel::kError) g_errors.emplace_back(text);
  });
}

void EventScriptTest::TearDown() {
  platform::SetLogSink({});
  ForgetUnusableDataFiles();
  // The image belongs to this fixture object, so the override ends before the object does.
  SetEventImageOverride({});
  ResetEventOpcodeHandlers();
  ClearGameStateStack();
  ClearEventHooks();
  InitLoadQueue();
  MallocInit();
}

void EventScriptTest::Load(std::string_view source) {
  compiled_ = datagen::CompileStageScripts(source, "test");
  // A failed assertion leaves only this function: the test body goes on, and the override stays as
  // it was.
  ASSERT_TRUE(compiled_.ok()) << compiled_.error;
  SetEventImageOverride(compiled_.image);
}

std::uint32_t EventScriptTest::LabelOffset(const std::string& name) const {
  const auto found = compiled_.labels.find(name);
  // An unknown label fails the test but still returns, with offset 0, since a fatal assertion
  // cannot be used in a function that returns a value.
  EXPECT_NE(found, compiled_.labels.end()) << name;
  return found == compiled_.labels.end() ? 0 : found->second;
}

void EventScriptTest::Start(int stage, int event_scene, int variant) {
  StartEventScript(variant, event_scene, stage);
}

void EventScriptTest::Frame() {
  ++GlobalFrameCount;
  runEventScript();
  if (GetLoadQueuePending() > 0) StepLoadQueue();  // as the game frame does
}

std::uint32_t EventScriptTest::CurrentFrame() const { return GlobalFrameCount; }

// Leaves the list empty, so each call gives only the marks recorded since the one before.
std::vector<Mark> EventScriptTest::TakeMarks() { return std::exchange(RecordedMarks(), {}); }

std::vector<std::int32_t> EventScriptTest::TakeMarkValues() {
  std::vector<std::int32_t> values;
  for (const Mark& mark : TakeMarks()) values.push_back(mark.value);
  return values;
}

int EventScriptTest::Errors(std::string_view text) const {
  int count = 0;
  for (const std::string& error : g_errors) {
    if (error.find(text) != std::string::npos) ++count;
  }
  return count;
}

}  // namespace kwal::testing

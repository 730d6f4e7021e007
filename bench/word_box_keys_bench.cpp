// What serving a frame's typed keys costs the word-box manager: 32 key-downs
// a frame (the most a keyboard channel delivers) against 20 shown boxes,
// read through the keyboard channel as in the game. The boxes' update and
// draw run between frames, untimed.
//   Typing: every key is correct (the any-key item), so the player locks
//   on, types words down (graded, scored, counted) and moves on; between
//   frames every word is made typable again.
//   Stray keys: no box takes the key, so every key walks all 20 boxes.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "app/input/app_input_flags.h"
#include "app/input/keyboard_channels.h"
#include "typing/colli_obj_task.h"
#include "app/scenes/game_globals.h"
#include "engine/load_queue.h"
#include "engine/task_heap.h"
#include "engine/task_runner.h"
#include "engine/task_system.h"
#include "gamestate/stage_number.h"
#include "platform/game_path.h"
#include "platform/input/key_event_buffer.h"
#include "typing/play_sides.h"
#include "typing/word_box_commands.h"
#include "typing/word_box_mgr.h"
#include "typing/word_box_stage_view.h"
#include "typing/word_list_slots.h"
#include "typing/word_selection.h"

namespace kwal {
namespace {

constexpr int kBoxCount = 20;
constexpr int kKeysPerFrame = 32;
constexpr std::uint8_t kKeyCodeA = 0x1E;
constexpr std::uint8_t kKeyCodeQ = 0x10;

// Delivers the same 32 key-downs on every read.
class RepeatingKeyboard : public platform::KeyboardDevice {
 public:
  explicit RepeatingKeyboard(std::uint8_t key_code) : key_code_(key_code) {}
  platform::InputResult SetBufferSize(uint32_t) override { return platform::kInputOk; }
  platform::InputResult Acquire() override { return platform::kInputOk; }
  platform::InputResult Unacquire() override { return platform::kInputOk; }
  platform::InputResult GetDeviceData(platform::KeyEventRecord* records, uint32_t* count) override {
    const uint32_t delivered = std::min<uint32_t>(*count, kKeysPerFrame);
    for (uint32_t i = 0; i < delivered; ++i) records[i] = {key_code_, platform::kKeyDownBit, 0, i + 1, 0};
    *count = delivered;
    return platform::kInputOk;
  }

 private:
  std::uint8_t key_code_;
};

class BothSidesPlaying final : public PlaySides {
 public:
  void CountJudgedKey(int, bool) override {}
  int PlayStyle() const override { return kSide0Alone; }
  int SideState(int) const override { return kSideStatePlaying; }
  std::int32_t SideScore(int) const override { return score_; }
  void SetSideScore(int, std::int32_t score) override { score_ = score; }

 private:
  std::int32_t score_ = 0;
};

class PlayingStage final : public WordBoxStageView {
 public:
  explicit PlayingStage(bool any_key) : any_key_(any_key) {}
  bool PlayActive() override { return true; }
  int StagePlayState() override { return 2; }
  bool AnyKeyAssist(int) override { return any_key_; }
  bool TutorialHidesWordBoxes() override { return false; }
  void SetKeyboardGuideViewport(bool) override {}
  int DrillAnswerFramesLeft() override { return -1; }
  void PopWordRank(int, int, float, float, float) override {}
  void PopWordSpeed(int, int, float, float, float) override {}

 private:
  bool any_key_;
};

void ServeKeys(benchmark::State& state, std::uint8_t key_code, bool any_key) {
  MallocInit();
  platform::SetDataFolder(KWAL_TEST_DATA_DIR);
  InitLoadQueue();
  SetStageNumber(1);
  BothSidesPlaying sides;
  PlayingStage stage(any_key);
  SetPlaySides(&sides);
  SetWordBoxStageView(&stage);
  // Without a device the boxes' drawing would only retry loading the sheets.
  GetAppInputFlags().suspended = true;
  RepeatingKeyboard keyboard(key_code);
  KeyboardInput input;
  InputPanel* panels = nullptr;
  if (InitKeyboardInput(input, {&keyboard, nullptr}, {}, &panels) != 0) {
    state.SkipWithError("keyboard input");
    return;
  }

  auto* list = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
  TaskListHeadInit(list, nullptr);
  CreateTask<WordBoxMgrClass>(list, list->prev, nullptr);
  std::vector<std::unique_ptr<ColliObjTask>> targets;
  for (int i = 0; i < kBoxCount; ++i) {
    targets.push_back(std::make_unique<ColliObjTask>(1.0f));
    ColliObjTask& target = *targets.back();
    target.view_position = {static_cast<float>(i % 5) - 2.0f, static_cast<float>(i / 5) - 2.0f, -30.0f};
    target.AttachWordBox(kFirstFixedWordSlot);
    // A typed-down target keeps its box and word.
    ClearWordBoxFlags(target.word_box_id, kBoxHitKindMask);
    SetWordBoxFlags(target.word_box_id, kBoxSkipOpening);
  }
  for (int frame = 0; frame < 3; ++frame) RunTaskList(list);

  for (auto _ : state) {
    ++GlobalFrameCount;
    PollInput();
    ProcessWordBoxKeys();
    // The boxes' own update and draw are not part of serving the keys.
    state.PauseTiming();
    RunTaskList(list);
    for (const auto& target : targets) {
      for (const auto& judge : target->judges.player) RestartJudgeWord(*judge);
    }
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kKeysPerFrame);

  targets.clear();
  KillTaskList(list);
  ShutdownKeyboardInput();
  GetAppInputFlags().suspended = false;
  SetWordBoxStageView(nullptr);
  SetPlaySides(nullptr);
  SetStageNumber(0);
  platform::SetDataFolder({});
  MallocInit();
}

void BM_ServeTypingAgainst20Boxes(benchmark::State& state) { ServeKeys(state, kKeyCodeA, true); }
BENCHMARK(BM_ServeTypingAgainst20Boxes);

void BM_ServeStrayKeysAgainst20Boxes(benchmark::State& state) { ServeKeys(state, kKeyCodeQ, false); }
BENCHMARK(BM_ServeStrayKeysAgainst20Boxes);

}  // namespace
}  // namespace kwal

#pragma once
// A stage's word-box manager driven frame by frame with real keyboards: keys
// go in as key events of the local keyboard (player 0) and the network
// keyboard (player 1), the keyboard channels turn them into typed
// characters, and each frame serves them to the manager before its task
// runs, as the stage's hit judgement does. The sides, the stage view, the
// sound and the clock are fakes that record what reaches them.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/input/keyboard_channels.h"
#include "typing/colli_obj_task.h"
#include "engine/task_node.h"
#include "gamestate/sound_sink.h"
#include "platform/input/key_event_buffer.h"
#include "typing/play_sides.h"
#include "typing/word_box_mgr.h"
#include "typing/word_box_stage_view.h"

namespace kwal::testing {

class ScriptedKeyboard : public platform::KeyboardDevice {
 public:
  platform::InputResult SetBufferSize(uint32_t events) override;
  platform::InputResult Acquire() override { return platform::kInputOk; }
  platform::InputResult Unacquire() override { return platform::kInputOk; }
  platform::InputResult GetDeviceData(platform::KeyEventRecord* records, uint32_t* count) override;

  platform::KeyEventBuffer buffer;
};

class ScriptedNetworkKeyboard : public platform::NetworkKeyboardClient {
 public:
  void Start() override {}
  void End() override {}
  void SetIdentity(const platform::NetKeyIdentity&) override {}
  void Stop() override {}
  int32_t Service() override { return 0; }
  int32_t ConnectionState() override { return 0; }
  int32_t GetKeyboardName(char*, size_t) override { return 0; }
  int32_t GetBufferedKeyData(uint32_t record_size, platform::KeyEventRecord* records, uint32_t* count,
                             uint32_t flags) override;

  platform::KeyEventBuffer buffer;
};

class RecordingSides : public PlaySides {
 public:
  void CountJudgedKey(int side, bool correct) override;
  int PlayStyle() const override { return style; }
  int SideState(int side) const override { return states[side == 1 ? 1 : 0]; }
  std::int32_t SideScore(int side) const override { return scores[side == 1 ? 1 : 0]; }
  void SetSideScore(int side, std::int32_t score) override { scores[side == 1 ? 1 : 0] = score; }

  int style = kSide0Alone;
  int states[2] = {kSideStatePlaying, kSideStatePlaying};
  std::int32_t scores[2] = {0, 0};
  int keys[2] = {0, 0};
  int correct_keys[2] = {0, 0};
};

class RecordingStageView : public WordBoxStageView {
 public:
  bool PlayActive() override { return play_active; }
  int StagePlayState() override { return 2; }
  bool AnyKeyAssist(int side) override { return any_key[side == 1 ? 1 : 0]; }
  bool TutorialHidesWordBoxes() override { return false; }
  void SetKeyboardGuideViewport(bool) override {}
  int DrillAnswerFramesLeft() override { return -1; }
  void PopWordRank(int side, int rank, float x, float y, float z) override;
  void PopWordSpeed(int side, int speed, float x, float y, float z) override;
  int EventPhaseCounter() override { return event_phase; }

  bool play_active = true;
  int event_phase = 0;
  bool any_key[2] = {false, false};
  std::vector<std::string> pops;
};

class RecordingSound : public SoundSink {
 public:
  void PlaySe(std::int32_t key) override { keys.push_back(key); }

  std::vector<std::int32_t> keys;
};

class WordBoxTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  WordBoxMgrClass& Manager() { return *GetWordBoxMgr(); }
  // A target in front of the camera whose two judges hold the word (UTF-8
  // text and reading), with a box registered for it.
  ColliObjTask& AddTarget(std::string_view text, std::string_view reading, std::uint32_t box_flags = 0);
  // The same with the word's attributes and flags.
  ColliObjTask& AddWordTarget(std::string_view text, std::string_view reading, std::uint32_t attributes,
                              std::uint32_t word_flags);
  // A target without a box yet.
  ColliObjTask& NewTarget();
  SingleWordBoxClass& BoxOf(const ColliObjTask& target);
  // Runs frames until every box is shown (the opening takes 20 frames).
  void OpenBoxes();
  // Queues key presses: the characters' keys of the JIS keyboard, each
  // pressed and released; Escape for '\x02'.
  void Type(int player, std::string_view keys);
  // Types the key string the player's judge of the target shows.
  void TypeWordOf(int player, const ColliObjTask& target);
  // One game frame: input polled, keys served, the manager's task run.
  void Frame();
  void Frames(int count);
  std::vector<std::int32_t> TakeSounds();

  RecordingSides sides_;
  RecordingStageView view_;
  RecordingSound sound_;
  std::vector<std::unique_ptr<ColliObjTask>> targets_;
  std::vector<std::pair<int, int>> stray_keys_;

 private:
  SYSTEM_TASK* list_ = nullptr;
  ScriptedKeyboard keyboard_;
  ScriptedNetworkKeyboard network_;
  KeyboardInput input_;
};

// The DirectInput key code that types `c` on the JIS keyboard without shift
// (letters either case); 0 when none does.
std::uint8_t KeyCodeOf(char c);

}  // namespace kwal::testing

#pragma once
// A stage without its tasks, for the tests of the event interpreter: scripts
// are written in the stage script language and compiled into the event file
// the interpreter reads; Frame() runs the interpreter once, as the
// controller's state does every frame. Opcode 49 (which does nothing in the
// game) is the test's marker: each time it runs, its operand and the frame
// number are recorded.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "stage/event/event_interpreter.h"
#include "stage_script_compiler.h"

namespace kwal::testing {

struct Mark {
  std::int32_t value;
  std::uint32_t frame;
  bool operator==(const Mark&) const = default;
};

class EventScriptTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Compiles `source` into the event file (the test fails on a compile error).
  void Load(std::string_view source);
  std::uint32_t LabelOffset(const std::string& name) const;
  // StartEventScript(variant, event scene, stage).
  void Start(int stage, int event_scene, int variant);
  // One frame: the frame counter goes on, the interpreter runs, and the
  // load-request queue takes a step.
  void Frame();
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }
  std::uint32_t CurrentFrame() const;

  std::vector<Mark> TakeMarks();
  std::vector<std::int32_t> TakeMarkValues();
  // Error lines logged since the test started that contain `text`.
  int Errors(std::string_view text) const;

  datagen::CompiledStageScripts compiled_;
};

// Marks recorded by the marker handler.
std::vector<Mark>& RecordedMarks();

// The opcodes whose handlers the enemies and the stage world install (the
// entries 1 to 7, the enemies' texture set 17), as the stage's tests run
// them without those libraries: each steps over its record, as if nothing
// came of it. What was installed before comes back at the end of the scope.
class OtherLibrariesOpcodesSteppedOver {
 public:
  OtherLibrariesOpcodesSteppedOver();
  ~OtherLibrariesOpcodesSteppedOver();
  OtherLibrariesOpcodesSteppedOver(const OtherLibrariesOpcodesSteppedOver&) = delete;
  OtherLibrariesOpcodesSteppedOver& operator=(const OtherLibrariesOpcodesSteppedOver&) = delete;

 private:
  std::vector<std::pair<std::int32_t, void (*)(const EventRecord&)>> kept_;
};

}  // namespace kwal::testing

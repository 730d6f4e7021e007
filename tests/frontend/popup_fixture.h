#pragma once
// A screen's task list for the pop-up windows and the selection screens,
// stepped a frame at a time with synthetic input, the sheets drawing on a
// recording device.

#include <gtest/gtest.h>

#include <utility>

#include "engine/task_heap.h"
#include "engine/task_runner.h"
#include "engine/task_system.h"
#include "frontend/menu_input_fixture.h"
#include "support/sheet_draw_recorder.h"

namespace kwal::testing {

class ScreenTaskTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  template <class T, class... Args>
  T* Create(Args&&... args) {
    return CreateTask<T>(list_, list_->prev, nullptr, std::forward<Args>(args)...);
  }
  // One frame of the list with the presses given, then the presses end.
  void Frame(std::uint32_t pad = 0, int key = -1);
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }
  // The live tasks of the class in the list.
  template <class T>
  int Alive() const {
    int count = 0;
    for (SYSTEM_TASK* node = list_->next; node != list_; node = node->next) {
      if (dynamic_cast<T*>(ClassTaskOf(node)) != nullptr) ++count;
    }
    return count;
  }
  int SpritesNamed(const std::string& suffix) const {
    return static_cast<int>(draws_.SpritesOf(suffix).size());
  }

  SYSTEM_TASK* list_ = nullptr;
  FakeMenuInput input_;
  SheetDrawRecorder draws_;
};

}  // namespace kwal::testing

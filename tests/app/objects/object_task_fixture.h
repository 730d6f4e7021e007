#pragma once
// Task lists, a trace and a log collector for the tests of the game-object
// bases. Each test starts with a fresh task heap, an empty game-state stack and
// an empty table of placed objects; at its end every list made with MakeList is
// killed and the heap must be one free block again.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/task_node.h"
#include "platform/log.h"

namespace kwal::testing {

std::vector<std::string>& ObjectTrace();
std::vector<std::string> TakeObjectTrace();

class ObjectTaskTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  SYSTEM_TASK* MakeList();
  // Runs `list` once and returns what it traced.
  std::vector<std::string> Frame(SYSTEM_TASK* list);
  // Error lines logged since the test started that contain `text`.
  int LoggedErrors(std::string_view text) const;

 private:
  std::vector<SYSTEM_TASK*> lists_;
  std::vector<std::string> errors_;
};

}  // namespace kwal::testing

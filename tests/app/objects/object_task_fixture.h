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

// Collects the calls of the model-pool stand-ins while it lives, each as
// "Call(name)" where name is what the test called the user (or "?").
class PoolCallLog {
 public:
  PoolCallLog();
  ~PoolCallLog();
  PoolCallLog(const PoolCallLog&) = delete;
  PoolCallLog& operator=(const PoolCallLog&) = delete;

  // Logs calls about a real object under `name`.
  void Name(const void* object, std::string name) { names_.emplace_back(object, std::move(name)); }
  std::vector<std::string> Take() { return std::exchange(calls_, {}); }

 private:
  std::vector<std::pair<const void*, std::string>> names_;
  std::vector<std::string> calls_;
};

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

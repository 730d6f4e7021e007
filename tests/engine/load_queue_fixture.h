#pragma once
// A load queue with a recording handler in every slot of the category table,
// so tests see which requests reached a handler, in which order, and can
// script each request's answers.

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace kwal::testing {

struct Job {
  std::int32_t category;
  std::int32_t kind;
  std::int32_t id;
  bool operator==(const Job&) const = default;
};

inline void PrintTo(const Job& job, std::ostream* out) {
  *out << "{" << job.category << ", " << job.kind << ", " << job.id << "}";
}

class LoadQueueTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The answers the handler gives to this request, one per call; after the
  // last, it answers `DefaultAnswer`.
  static void ScriptAnswers(const Job& job, std::vector<std::int32_t> codes);
  static void SetDefaultAnswer(std::int32_t code);

  // Handler calls so far, oldest first.
  static const std::vector<Job>& Calls();
  // Steps with every handler answering 0 until the queue is empty and
  // returns what was still queued, oldest first.
  static std::vector<Job> RunOutQueue();

  // Error messages logged so far.
  static const std::vector<std::string>& Errors();
};

}  // namespace kwal::testing

/*
 * Puts a recording handler into each slot the category table offers and keeps the calls, scripted
 * answers and logged errors in file-level state. A step of the queue calls a recorder, which notes
 * the job and answers from its script or with the default. SetUp resets all of this before each
 * test, and TearDown takes the handlers and hooks out again.
 */
#include "engine/load_queue_fixture.h"

#include <array>
#include <deque>
#include <map>
#include <tuple>
#include <utility>

#include "engine/load_queue.h"
#include "engine/load_requests.h"
#include "platform/log.h"

namespace kwal::testing {
namespace {

using JobKey = std::tuple<std::int32_t, std::int32_t, std::int32_t>;

std::vector<Job> g_calls;
// Scripts are keyed by category, kind and id, so two equal requests draw from the same script.
std::map<JobKey, std::deque<std::int32_t>> g_scripts;
std::int32_t g_default_answer = kLoadResultFinished;
std::vector<std::string> g_errors;

// The category is a template argument, so each category has its own function and records the one
// it was registered under.
template <std::int32_t Category>
std::int32_t RecordingHandler(const LoadJob& job) {
  g_calls.push_back(Job{Category, job.kind, job.id});
  auto script = g_scripts.find(JobKey{Category, job.kind, job.id});
  if (script == g_scripts.end() || script->second.empty()) return g_default_answer;
  const std::int32_t code = script->second.front();
  script->second.pop_front();
  return code;
}

template <std::int32_t... Categories>
constexpr std::array<LoadHandler, sizeof...(Categories)> MakeRecorders(
    std::integer_sequence<std::int32_t, Categories...>) {
  // The sequence starts at 0, so the array index equals the category number.
  return {&RecordingHandler<Categories>...};
}

constexpr auto kRecorders = MakeRecorders(std::make_integer_sequence<std::int32_t, kJobCategoryCount>{});
constexpr std::int32_t kKinds[] = {kLoadKindLoad, kLoadKindRelease, kLoadKindSecondOp};

void FillAllSlots(bool with_recorders) {
  for (std::int32_t category = 0; category < kJobCategoryCount; ++category) {
    for (std::int32_t kind : kKinds) {
      // A null name marks a kind the category has no slot for; registering there would be refused
      // and fail the expectation below.
      if (JobHandlerName(category, kind) == nullptr) continue;
      const LoadHandler handler = with_recorders ? kRecorders[static_cast<std::size_t>(category)] : nullptr;
      EXPECT_TRUE(RegisterLoadHandler(category, kind, handler));
    }
  }
}

}  // namespace

void LoadQueueTest::SetUp() {
  g_calls.clear();
  g_scripts.clear();
  g_default_answer = kLoadResultFinished;
  g_errors.clear();
  platform::SetLogSink([](platform::LogLevel level, std::string_view message) {
    if (level == platform::LogLevel::kError) g_errors.emplace_back(message);
  });
  SetLoadQueueHooks({});
  SetLoadRequestRecordAccess({});
  FillAllSlots(true);
  InitLoadQueue();
}

void LoadQueueTest::TearDown() {
  // Empties the queue while the recorders are still in place, so no request outlives its handler.
  InitLoadQueue();
  FillAllSlots(false);
  SetLoadQueueHooks({});
  SetLoadRequestRecordAccess({});
  platform::SetLogSink({});
}

void LoadQueueTest::ScriptAnswers(const Job& job, std::vector<std::int32_t> codes) {
  g_scripts[JobKey{job.category, job.kind, job.id}] = std::deque<std::int32_t>(codes.begin(), codes.end());
}

void LoadQueueTest::SetDefaultAnswer(std::int32_t code) { g_default_answer = code; }

const std::vector<Job>& LoadQueueTest::Calls() { return g_calls; }

std::vector<Job> LoadQueueTest::RunOutQueue() {
  // Calls made before this point are left out of the result. A request without a handler runs
  // without being recorded, so it does not appear either.
  const std::size_t first = g_calls.size();
  const std::int32_t saved_answer = g_default_answer;
  // A leftover script could answer something other than 0 and end the single step early. The
  // scripts stay cleared afterwards; only the default answer is restored.
  g_scripts.clear();
  g_default_answer = kLoadResultNextInStep;
  EXPECT_EQ(StepLoadQueue(), kLoadResultNextInStep);
  g_default_answer = saved_answer;
  return std::vector<Job>(g_calls.begin() + static_cast<std::ptrdiff_t>(first), g_calls.end());
}

const std::vector<std::string>& LoadQueueTest::Errors() { return g_errors; }

}  // namespace kwal::testing

/*
 * Drives the load queue through its public calls and compares what the recording handlers saw with
 * the expected requests. Requests wait oldest first until a step makes one current; the handler's
 * answer then decides whether it is done, stays current or lets the next one run in the same step.
 * Opposite requests cancel only while they wait, so many expectations depend on whether a step
 * came between them. Later tests cover the pool limit and the drain and pump loops, using a fake
 * clock and counting hooks.
 */
#include "engine/load_queue.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/load_queue_fixture.h"

namespace kwal {
namespace {

using testing::Job;
using testing::LoadQueueTest;

constexpr std::int32_t kLoad = kLoadKindLoad;
constexpr std::int32_t kRelease = kLoadKindRelease;
constexpr std::int32_t kSecond = kLoadKindSecondOp;
constexpr std::int32_t kBody = JOB_CATEGORY_K3DOBODY;  // the category with all three kinds
constexpr std::int32_t kMdl = JOB_CATEGORY_MDLBANK;
constexpr std::int32_t kMot = JOB_CATEGORY_MOTBANK;
constexpr std::int32_t kDupli = JOB_CATEGORY_DUPLIMDL;

// --- Cancellation ---------------------------------------------------------

struct Enqueue {
  Job job;
  // The code EnqueueLoadRequest must return for this request, checked at each call and not only at
  // the end.
  std::int32_t answer;
};

struct CancellationCase {
  const char* name;
  std::vector<Enqueue> requests;
  std::vector<Job> left_oldest_first;
};

// A load and a release cancel when category and id match, and the search starts at the newest
// request. In the mixed case the release of body 7 takes its load and the later body kind-5
// request for 7. Body 8 has another id, and the kDupli request for 7 another category, so both
// stay. The release of kMot 8 finds no load of 8 and is queued.
TEST_F(LoadQueueTest, PendingLoadsAndReleasesCancelEachOther) {
  const std::vector<CancellationCase> cases = {
      {"load then release: nothing remains",
       {{{kMdl, kLoad, 7}, kEnqueueQueued}, {{kMdl, kRelease, 7}, kEnqueueCancelled}},
       {}},
      {"release then load: the bank stays loaded",
       {{{kMdl, kRelease, 7}, kEnqueueQueued}, {{kMdl, kLoad, 7}, kEnqueueCancelled}},
       {}},
      {"load, release, load: only the second load remains",
       {{{kMdl, kLoad, 7}, kEnqueueQueued},
        {{kMdl, kRelease, 7}, kEnqueueCancelled},
        {{kMdl, kLoad, 7}, kEnqueueQueued}},
       {{kMdl, kLoad, 7}}},
      {"release removes the load and the kind-5 requests queued after it, not those before",
       {{{kBody, kSecond, 49}, kEnqueueQueued},
        {{kBody, kLoad, 49}, kEnqueueQueued},
        {{kBody, kSecond, 49}, kEnqueueQueued},
        {{kBody, kSecond, 49}, kEnqueueQueued},
        {{kBody, kRelease, 49}, kEnqueueCancelled}},
       {{kBody, kSecond, 49}}},
      {"release cancels only the newest of two loads",
       {{{kMdl, kLoad, 7}, kEnqueueQueued},
        {{kMdl, kLoad, 7}, kEnqueueQueued},
        {{kMdl, kRelease, 7}, kEnqueueCancelled}},
       {{kMdl, kLoad, 7}}},
      {"other categories and ids are untouched",
       {{{kBody, kLoad, 8}, kEnqueueQueued},
        {{kMot, kLoad, 7}, kEnqueueQueued},
        {{kBody, kLoad, 7}, kEnqueueQueued},
        {{kBody, kSecond, 8}, kEnqueueQueued},
        {{kDupli, kSecond, 7}, kEnqueueQueued},
        {{kBody, kSecond, 7}, kEnqueueQueued},
        {{kBody, kRelease, 7}, kEnqueueCancelled},
        {{kMot, kRelease, 8}, kEnqueueQueued}},
       {{kBody, kLoad, 8}, {kMot, kLoad, 7}, {kBody, kSecond, 8}, {kDupli, kSecond, 7}, {kMot, kRelease, 8}}},
      {"like requests and kind 5 never cancel",
       {{{kBody, kLoad, 3}, kEnqueueQueued},
        {{kBody, kLoad, 3}, kEnqueueQueued},
        {{kBody, kSecond, 3}, kEnqueueQueued},
        {{kMdl, kRelease, 3}, kEnqueueQueued},
        {{kMdl, kRelease, 3}, kEnqueueQueued}},
       {{kBody, kLoad, 3}, {kBody, kLoad, 3}, {kBody, kSecond, 3}, {kMdl, kRelease, 3}, {kMdl, kRelease, 3}}},
  };
  for (const CancellationCase& c : cases) {
    SCOPED_TRACE(c.name);
    InitLoadQueue();
    for (const Enqueue& request : c.requests) {
      EXPECT_EQ(EnqueueLoadRequest(request.job.category, request.job.kind, request.job.id), request.answer);
    }
    // Counted before RunOutQueue, which empties the queue.
    EXPECT_EQ(GetLoadQueuePending(), static_cast<std::int32_t>(c.left_oldest_first.size()));
    EXPECT_EQ(RunOutQueue(), c.left_oldest_first);
    EXPECT_EQ(GetLoadQueuePending(), 0);
  }
}

// The cancellation rules written out as a walk of the queue, to check the
// queue against at any length.
class QueueModel {
 public:
  // Returns the answer the real queue must give. It has no pool limit and so never answers
  // kEnqueueRefused.
  std::int32_t Enqueue(const Job& job) {
    // Zero stands for no opposite, so kind 5 skips the search and is simply appended.
    const std::int32_t opposite = job.kind == kLoad ? kRelease : job.kind == kRelease ? kLoad : 0;
    if (opposite != 0) {
      // Walks from newest to oldest. The test reads i before lowering it, so the unsigned index
      // visits size - 1 down to 0 and the loop ends without using a wrapped value.
      for (std::size_t i = queued_.size(); i-- > 0;) {
        const Job& pending = queued_[i];
        if (pending.category != job.category || pending.kind != opposite || pending.id != job.id) continue;
        // The followers are erased from the back, so positions still to be visited do not shift.
        // With four requests and the load at index 1, j takes the values 3 and 2 and index 0 is
        // left alone.
        if (job.kind == kRelease) {
          // The load's kind-5 followers go with it.
          for (std::size_t j = queued_.size(); j-- > i + 1;) {
            if (queued_[j] == Job{job.category, kSecond, job.id})
              queued_.erase(queued_.begin() + static_cast<std::ptrdiff_t>(j));
          }
        }
        // Comes after the followers are gone; they all sat behind i, so i still points at the
        // matched request.
        queued_.erase(queued_.begin() + static_cast<std::ptrdiff_t>(i));
        return kEnqueueCancelled;
      }
    }
    queued_.push_back(job);
    return kEnqueueQueued;
  }
  // The request a step with every handler answering 1 runs: the current one,
  // or else the oldest; the next oldest becomes current.
  Job Step() {
    // Something must be pending, because PopOldest reads the front of the vector without checking.
    // The test calls this only when pending() is above zero.
    if (!current_) current_ = PopOldest();
    const Job ran = *current_;
    current_.reset();
    // Taking the next request right away matters for cancellation: once current it has left
    // queued_, and an opposite request arriving before the next step is queued instead of
    // cancelling it.
    if (!queued_.empty()) current_ = PopOldest();
    return ran;
  }
  std::size_t queued() const { return queued_.size(); }
  // Includes the current request, as GetLoadQueuePending does; queued() counts only those that can
  // still be cancelled.
  std::int32_t pending() const { return static_cast<std::int32_t>(queued_.size() + (current_ ? 1 : 0)); }

 private:
  Job PopOldest() {
    const Job oldest = queued_.front();
    queued_.erase(queued_.begin());
    return oldest;
  }

  std::vector<Job> queued_;  // oldest first
  std::optional<Job> current_;
};

// Queue and model get the same operations, and every answer, pending count and executed job is
// compared, so the first difference stops the test at its operation number.
TEST_F(LoadQueueTest, BusyQueueKeepsTheCancellationRulesAtAnyLength) {
  // Up to a thousand pending requests over 2,400 (category, kind, id)
  // combinations: many of them share a place in the queue's index, and every
  // answer and every request run must still be what the rules say.
  QueueModel model;
  // A fixed seed makes a failure repeatable. The multiplication wraps modulo 2 to the 32nd, which
  // is well defined for unsigned values, and the upper bits are used because the low bits of such
  // a generator repeat after short periods.
  std::uint32_t random = 20;
  const auto next = [&random](std::uint32_t bound) {
    random = random * 1103515245u + 12345u;
    return static_cast<std::int32_t>((random >> 16) % bound);
  };
  constexpr std::int32_t kKinds[] = {kLoad, kRelease, kSecond};
  for (int operation = 0; operation < 20000; ++operation) {
    // Steps on about one draw in five, so the queue tends to grow, and always at 1000 waiting
    // requests. That bound has to stay below the pool size, since the model knows no refusal.
    if (model.pending() > 0 && (model.queued() >= 1000 || next(5) == 0)) {
      const Job expected = model.Step();
      // The recorders answer kLoadResultFinished by default, so each step runs exactly one
      // request, as the model's Step does.
      ASSERT_EQ(StepLoadQueue(), kLoadResultFinished) << operation;
      ASSERT_EQ(Calls().back(), expected) << operation;
      continue;
    }
    // Only the body category takes all three kinds; a kind-5 request of a
    // category without its handler would run on within the step.
    const std::int32_t kind = kKinds[next(3)];
    // Braced initialisers are evaluated left to right, which keeps the order of random draws
    // fixed. A kind-5 request goes to the body category without drawing for it.
    const Job job{kind == kSecond || next(2) == 0 ? kBody : kMdl, kind, next(400)};
    ASSERT_EQ(EnqueueLoadRequest(job.category, job.kind, job.id), model.Enqueue(job)) << operation;
    ASSERT_EQ(GetLoadQueuePending(), model.pending()) << operation;
  }
  EXPECT_TRUE(Errors().empty());
}

TEST_F(LoadQueueTest, ReleaseAfterItsLoadBecameCurrentIsQueued) {
  // The load is already being worked on, so only a real release can undo it.
  ScriptAnswers({kMdl, kLoad, 7}, {kLoadResultInProgress});
  ASSERT_EQ(EnqueueLoadRequest(kMdl, kLoad, 7), kEnqueueQueued);
  // Makes the load current and leaves it there, so the release below finds no waiting load to
  // cancel.
  ASSERT_EQ(StepLoadQueue(), kLoadResultInProgress);
  EXPECT_EQ(EnqueueLoadRequest(kMdl, kRelease, 7), kEnqueueQueued);
  EXPECT_EQ(GetLoadQueuePending(), 2);
  // The load is listed although it was called before, because it is still current and its handler
  // runs again before the release.
  EXPECT_EQ(RunOutQueue(), (std::vector<Job>{{kMdl, kLoad, 7}, {kMdl, kRelease, 7}}));
}

// --- Stepping -------------------------------------------------------------

TEST_F(LoadQueueTest, StepsRunOldestFirst) {
  // The requests differ in category and kind, so the order seen can come only from the order of
  // arrival.
  ASSERT_EQ(EnqueueLoadRequest(kMdl, kLoad, 1), kEnqueueQueued);
  ASSERT_EQ(EnqueueLoadRequest(kMot, kLoad, 2), kEnqueueQueued);
  ASSERT_EQ(EnqueueLoadRequest(kBody, kSecond, 3), kEnqueueQueued);
  EXPECT_EQ(StepLoadQueue(), kLoadResultFinished);
  EXPECT_EQ(StepLoadQueue(), kLoadResultFinished);
  EXPECT_EQ(StepLoadQueue(), kLoadResultFinished);
  EXPECT_EQ(Calls(), (std::vector<Job>{{kMdl, kLoad, 1}, {kMot, kLoad, 2}, {kBody, kSecond, 3}}));
  // A step on an empty queue answers 0 and calls no handler.
  EXPECT_EQ(StepLoadQueue(), kLoadResultNextInStep);
  EXPECT_EQ(GetLoadQueuePending(), 0);
}

TEST_F(LoadQueueTest, OnlyCodeZeroRunsTheNextRequestInTheSameStep) {
  struct Case {
    std::int32_t first_answer;
    std::vector<Job> calls_in_first_step;
    std::int32_t pending_after;
  };
  const std::vector<Case> cases = {
      {kLoadResultNextInStep, {{kMdl, kLoad, 1}, {kMdl, kLoad, 2}}, 0},
      {kLoadResultFinished, {{kMdl, kLoad, 1}}, 1},
      {kLoadResultExit, {{kMdl, kLoad, 1}}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first_answer);
    // Run by hand for each row, since the framework calls it only once per test. It clears the
    // recorded calls, scripts and queue left by the previous row.
    SetUp();
    ScriptAnswers({kMdl, kLoad, 1}, {c.first_answer});
    ASSERT_EQ(EnqueueLoadRequest(kMdl, kLoad, 1), kEnqueueQueued);
    ASSERT_EQ(EnqueueLoadRequest(kMdl, kLoad, 2), kEnqueueQueued);
    // When the first handler answers 0 the step goes on to the second request, whose default
    // answer of 1 becomes the result. Any other first answer ends the step and is returned as it
    // is.
    const std::int32_t expected_code =
        c.first_answer == kLoadResultNextInStep ? kLoadResultFinished : c.first_answer;
    EXPECT_EQ(StepLoadQueue(), expected_code);
    EXPECT_EQ(Calls(), c.calls_in_first_step);
    EXPECT_EQ(GetLoadQueuePending(), c.pending_after);
  }
}

TEST_F(LoadQueueTest, UnfinishedOrFailingRequestStaysCurrentWhileOthersWait) {
  // Code 2 (still loading) and negative codes (errors) both keep the request
  // current; the next step calls the same handler again.
  ScriptAnswers({kMdl, kLoad, 1}, {kLoadResultInProgress, -1, kLoadResultInProgress, -7});
  ASSERT_EQ(EnqueueLoadRequest(kMdl, kLoad, 1), kEnqueueQueued);
  ASSERT_EQ(EnqueueLoadRequest(kMot, kLoad, 2), kEnqueueQueued);
  EXPECT_EQ(StepLoadQueue(), kLoadResultInProgress);
  EXPECT_EQ(StepLoadQueue(), -1);
  EXPECT_EQ(StepLoadQueue(), kLoadResultInProgress);
  EXPECT_EQ(StepLoadQueue(), -7);
  // The current request and the waiting one both count. None of the four answers so far let the
  // kMot load start.
  EXPECT_EQ(GetLoadQueuePending(), 2);
  // The script is used up, so the fifth call gets the default answer and finishes the request.
  EXPECT_EQ(StepLoadQueue(), kLoadResultFinished);
  EXPECT_EQ(StepLoadQueue(), kLoadResultFinished);
  EXPECT_EQ(Calls(), (std::vector<Job>{{kMdl, kLoad, 1},
                                       {kMdl, kLoad, 1},
                                       {kMdl, kLoad, 1},
                                       {kMdl, kLoad, 1},
                                       {kMdl, kLoad, 1},
                                       {kMot, kLoad, 2}}));
}

// Without a handler the category picks the result: 0 for a known category lacking the kind, the
// exit code for the exit category, and 1 for numbers outside the usable categories.
TEST_F(LoadQueueTest, RequestsWithoutHandlerFinishWithTheirCategoryDefault) {
  struct Case {
    const char* name;
    Job job;
    std::int32_t code;  // 0 lets the follower run in the same step
  };
  const std::vector<Case> cases = {
      {"kind the category lacks", {JOB_CATEGORY_SPRTBLDATA, kRelease, 4}, kLoadResultNextInStep},
      {"kind no category has", {kMdl, 3, 4}, kLoadResultNextInStep},
      {"exit category, load", {JOB_CATEGORY_EXIT, kLoad, 0}, kLoadResultExit},
      {"exit category, any kind", {JOB_CATEGORY_EXIT, 9, 0}, kLoadResultExit},
      {"category none", {JOB_CATEGORY_NONE, kLoad, 0}, kLoadResultFinished},
      {"category unknown", {JOB_CATEGORY_UNKNOWN, kLoad, 0}, kLoadResultFinished},
      {"category past the table", {99, kLoad, 0}, kLoadResultFinished},
      {"negative category", {-1, kRelease, 0}, kLoadResultFinished},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    ASSERT_EQ(EnqueueLoadRequest(c.job.category, c.job.kind, c.job.id), kEnqueueQueued);
    ASSERT_EQ(EnqueueLoadRequest(kMot, kLoad, 5), kEnqueueQueued);
    const bool follower_runs = c.code == kLoadResultNextInStep;
    EXPECT_EQ(StepLoadQueue(), follower_runs ? kLoadResultFinished : c.code);
    // Only the follower can be recorded, since the first request has no handler. One call
    // therefore means it ran in the same step, and none means the step ended before it.
    EXPECT_EQ(Calls().size(), follower_runs ? 1u : 0u);
  }
}

TEST_F(LoadQueueTest, EmptyHandlerSlotFinishesLikeAMissingKind) {
  // An existing slot accepts a null handler, which removes the recorder that SetUp put there.
  ASSERT_TRUE(RegisterLoadHandler(kMdl, kLoad, nullptr));
  ASSERT_EQ(EnqueueLoadRequest(kMdl, kLoad, 1), kEnqueueQueued);
  ASSERT_EQ(EnqueueLoadRequest(kMot, kLoad, 2), kEnqueueQueued);
  EXPECT_EQ(StepLoadQueue(), kLoadResultFinished);
  EXPECT_EQ(Calls(), (std::vector<Job>{{kMot, kLoad, 2}}));
}

// Registering null is enough to learn whether a slot exists, because the answer depends on
// category and kind. Accepted rows lose their recorder, so no request is run in this test.
TEST_F(LoadQueueTest, OnlyTheSlotsOfTheCategoryTableTakeHandlers) {
  struct Case {
    std::int32_t category;
    std::int32_t kind;
    bool accepted;
  };
  const std::vector<Case> cases = {
      {JOB_CATEGORY_MDLBANK, kLoad, true},   {JOB_CATEGORY_DUPLIMDL, kSecond, true},
      {JOB_CATEGORY_DUPLIMDL, kLoad, false}, {JOB_CATEGORY_SPRTBLDATA, kRelease, false},
      {JOB_CATEGORY_CJIMBANK, kLoad, true},  {JOB_CATEGORY_MDLBANK, 3, false},
      {JOB_CATEGORY_EXIT, kLoad, false},     {JOB_CATEGORY_NONE, kLoad, false},
      {JOB_CATEGORY_UNKNOWN, kLoad, false},  {-1, kLoad, false},
      {kJobCategoryCount, kLoad, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.category) + "/" + std::to_string(c.kind));
    EXPECT_EQ(RegisterLoadHandler(c.category, c.kind, nullptr), c.accepted);
  }
}

TEST_F(LoadQueueTest, ReadErrorDropsEveryRequestUnprocessed) {
  static bool read_error = false;
  // The static outlives the test, so it is reset in case the test runs more than once in a
  // process.
  read_error = false;
  LoadQueueHooks hooks;
  hooks.archive_read_error = [] { return read_error; };
  SetLoadQueueHooks(hooks);
  ScriptAnswers({kMdl, kLoad, 1}, {kLoadResultInProgress});
  ASSERT_EQ(EnqueueLoadRequest(kMdl, kLoad, 1), kEnqueueQueued);
  ASSERT_EQ(StepLoadQueue(), kLoadResultInProgress);
  ASSERT_EQ(EnqueueLoadRequest(kMot, kLoad, 2), kEnqueueQueued);
  ASSERT_EQ(EnqueueLoadRequest(JOB_CATEGORY_EXIT, kLoad, 0), kEnqueueQueued);

  read_error = true;
  // Answers 0 although an exit request was waiting, which would have returned kLoadResultExit had
  // it been run. The current load and both waiting requests are gone.
  EXPECT_EQ(StepLoadQueue(), kLoadResultNextInStep);
  EXPECT_EQ(GetLoadQueuePending(), 0);
  EXPECT_EQ(Calls().size(), 1u);  // only the step before the error
}

// --- Pool -----------------------------------------------------------------

TEST_F(LoadQueueTest, FullPoolRefusesAndStaysConsistent) {
  for (std::int32_t id = 0; id < kLoadRequestPoolSize; ++id) {
    ASSERT_EQ(EnqueueLoadRequest(kMdl, kLoad, id), kEnqueueQueued);
  }
  // The refusal changes nothing in the queue: the count below stays at the pool size, and one
  // error is logged.
  EXPECT_EQ(EnqueueLoadRequest(kMot, kLoad, 0), kEnqueueRefused);
  EXPECT_EQ(GetLoadQueuePending(), kLoadRequestPoolSize);
  ASSERT_EQ(Errors().size(), 1u);
  // Searching backwards from position 0 can match only at the start, so this tests for the prefix.
  EXPECT_EQ(Errors()[0].rfind("KZ_ERROR:", 0), 0u) << Errors()[0];

  // Cancelling needs no node, so it still works, and frees one.
  EXPECT_EQ(EnqueueLoadRequest(kMdl, kRelease, 5), kEnqueueCancelled);
  // Takes the place that the cancellation freed, in a pool that was full a moment ago.
  EXPECT_EQ(EnqueueLoadRequest(kMot, kLoad, 0), kEnqueueQueued);

  std::vector<Job> expected;
  for (std::int32_t id = 0; id < kLoadRequestPoolSize; ++id) {
    if (id != 5) expected.push_back({kMdl, kLoad, id});
  }
  // A reused node does not inherit the old position: the kMot load runs last, not where id 5 used
  // to be.
  expected.push_back({kMot, kLoad, 0});
  EXPECT_EQ(RunOutQueue(), expected);
}

// One load is current and one waits when InitLoadQueue runs. Both must go, since a surviving
// current request would call its handler again in the step below and raise the call count.
TEST_F(LoadQueueTest, InitEmptiesQueueAndCurrentRequest) {
  ScriptAnswers({kMdl, kLoad, 1}, {kLoadResultInProgress});
  ASSERT_EQ(EnqueueLoadRequest(kMdl, kLoad, 1), kEnqueueQueued);
  ASSERT_EQ(StepLoadQueue(), kLoadResultInProgress);
  ASSERT_EQ(EnqueueLoadRequest(kMdl, kLoad, 2), kEnqueueQueued);
  InitLoadQueue();
  EXPECT_EQ(GetLoadQueuePending(), 0);
  EXPECT_EQ(StepLoadQueue(), kLoadResultNextInStep);
  EXPECT_EQ(Calls().size(), 1u);
}

// --- Drain and pump -------------------------------------------------------

struct HookCounts {
  // Static counters, because the hook lambdas capture nothing. InstallCountingHooks resets them
  // for each use.
  static inline int exec_server = 0;
  static inline int reset_pacer_lag = 0;
  static inline std::uint64_t clock_ms = 0;
  static inline std::uint64_t clock_tick_ms = 0;  // added at every clock read
};

void InstallCountingHooks(std::uint64_t clock_tick_ms) {
  HookCounts::exec_server = 0;
  HookCounts::reset_pacer_lag = 0;
  HookCounts::clock_ms = 1'000'000;
  HookCounts::clock_tick_ms = clock_tick_ms;
  LoadQueueHooks hooks;
  hooks.exec_server = [] { ++HookCounts::exec_server; };
  hooks.reset_pacer_lag = [] { ++HookCounts::reset_pacer_lag; };
  // Time moves only when it is read, and the value returned already includes the tick. A tick of
  // 100 therefore lets a test pass a long limit without waiting.
  hooks.now_ms = [] { return HookCounts::clock_ms += HookCounts::clock_tick_ms; };
  SetLoadQueueHooks(hooks);
}

// The drain steps first and looks at the result afterwards, so even an empty queue costs one
// server call and one reset of the pacer lag.
TEST_F(LoadQueueTest, DrainOfAnEmptyQueueRunsOneStep) {
  InstallCountingHooks(1);
  DrainLoadQueue();
  EXPECT_EQ(HookCounts::exec_server, 1);
  EXPECT_EQ(HookCounts::reset_pacer_lag, 1);
}

TEST_F(LoadQueueTest, DrainFinishesEverythingAndRetriesErrors) {
  InstallCountingHooks(1);
  ScriptAnswers({kMdl, kLoad, 1}, {kLoadResultInProgress, -1, -1, kLoadResultInProgress});
  ASSERT_EQ(EnqueueLoadRequest(kMdl, kLoad, 1), kEnqueueQueued);
  ASSERT_EQ(EnqueueLoadRequest(kMot, kRelease, 2), kEnqueueQueued);
  DrainLoadQueue();
  EXPECT_EQ(GetLoadQueuePending(), 0);
  // The kMdl load is called five times, four scripted and one with the default answer, and the
  // kMot release once.
  EXPECT_EQ(Calls().size(), 6u);
  // Four unfinished answers, two finishing steps, and the step that found the queue empty.
  EXPECT_EQ(HookCounts::exec_server, 7);
  EXPECT_EQ(HookCounts::reset_pacer_lag, 1);
  // Negative answers that are retried successfully log nothing. With a tick of 1 ms the drain
  // stays far from its limit.
  EXPECT_TRUE(Errors().empty());
}

TEST_F(LoadQueueTest, DrainDropsARequestThatNeverFinishes) {
  // 100 ms pass at every look at the clock; a stuck handler is given up after
  // the limit and the requests behind it still run.
  for (std::int32_t stuck_answer : {kLoadResultInProgress, -1}) {
    SCOPED_TRACE(stuck_answer);
    SetUp();
    InstallCountingHooks(100);
    // The kMdl load has no script and so gets the stuck answer at each call, while the kMot load
    // behind it has one that finishes.
    SetDefaultAnswer(stuck_answer);
    ScriptAnswers({kMot, kLoad, 2}, {kLoadResultFinished});
    ASSERT_EQ(EnqueueLoadRequest(kMdl, kLoad, 1), kEnqueueQueued);
    ASSERT_EQ(EnqueueLoadRequest(kMot, kLoad, 2), kEnqueueQueued);
    DrainLoadQueue();
    EXPECT_EQ(GetLoadQueuePending(), 0);
    ASSERT_FALSE(Calls().empty());
    EXPECT_EQ(Calls().back(), (Job{kMot, kLoad, 2}));
    const auto stuck_calls = static_cast<std::uint64_t>(Calls().size() - 1);
    // Each stuck call stands for about 100 ms on the fake clock, as long as the drain reads it
    // about once per step. The 200 ms of slack allow two further reads around the limit.
    EXPECT_GE(stuck_calls * 100, kDrainStuckRequestLimitMs);
    EXPECT_LE(stuck_calls * 100, kDrainStuckRequestLimitMs + 200);
    // Only giving up is logged, not the single failed answers, and the message has to name the
    // category of the dropped request.
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_EQ(Errors()[0].rfind("KZ_ERROR:", 0), 0u) << Errors()[0];
    EXPECT_NE(Errors()[0].find("JOB_CATEGORY_MDLBANK"), std::string::npos) << Errors()[0];
    EXPECT_EQ(HookCounts::reset_pacer_lag, 1);
  }
}

TEST_F(LoadQueueTest, DrainLimitIsPerRequest) {
  // Three slow loads, each just under the limit: the drain as a whole takes
  // far longer than the limit, yet nothing is dropped.
  const std::int32_t busy_steps = static_cast<std::int32_t>(kDrainStuckRequestLimitMs / 100) - 2;
  InstallCountingHooks(100);
  for (std::int32_t id = 1; id <= 3; ++id) {
    ScriptAnswers({kMdl, kLoad, id}, std::vector<std::int32_t>(busy_steps, kLoadResultInProgress));
    ASSERT_EQ(EnqueueLoadRequest(kMdl, kLoad, id), kEnqueueQueued);
  }
  DrainLoadQueue();
  // Each load needs its busy steps and one finishing call. A timer that ran on across requests
  // would drop one of them, lower this count and log an error.
  EXPECT_EQ(Calls().size(), static_cast<std::size_t>(3 * (busy_steps + 1)));
  EXPECT_TRUE(Errors().empty());
}

TEST_F(LoadQueueTest, PumpRunsTheServerAndOneStep) {
  InstallCountingHooks(1);
  ScriptAnswers({kMdl, kLoad, 1}, {kLoadResultInProgress});
  ASSERT_EQ(EnqueueLoadRequest(kMdl, kLoad, 1), kEnqueueQueued);
  // Leaves the unfinished load current after a single handler call; unlike the drain, the pump
  // does not loop until the queue is empty.
  PumpLoadQueue();
  EXPECT_EQ(HookCounts::exec_server, 1);
  EXPECT_EQ(Calls().size(), 1u);
  EXPECT_EQ(GetLoadQueuePending(), 1);
  PumpLoadQueue();
  EXPECT_EQ(HookCounts::exec_server, 2);
  EXPECT_EQ(GetLoadQueuePending(), 0);
  // The pump never resets the pacer lag, which the drain does once per call.
  EXPECT_EQ(HookCounts::reset_pacer_lag, 0);
}

}  // namespace
}  // namespace kwal

#pragma once
// The load-request queue. Code that needs a resource bank loaded or released
// queues a request {category, kind, id}; the queue hands the oldest request to
// its category's loader one step at a time (once per frame, and on every wait
// turn of the frame pacer while requests are pending), so that a stage can
// stream its data without dropping frames. A load and a release of the same
// bank that are both still pending cancel each other, so a bank released and
// wanted again at once is never unloaded and reloaded. A scene change drains
// the queue completely.
//
// Main thread only. The pool is fixed: no allocation per request.

#include <cstdint>

#include "engine/load_queue_categories.h"

namespace kwal {

inline constexpr std::int32_t kLoadRequestPoolSize = 1024;

// What a handler is given: the request's kind and id. The id's meaning
// belongs to the category (a bank number, a body, slot and pack packed in two
// 16-bit halves ...).
struct LoadJob {
  std::int32_t kind;
  std::int32_t id;
};

// Handler result codes.
// Finished; the next request runs within the same step.
inline constexpr std::int32_t kLoadResultNextInStep = 0;
// Finished; the step ends.
inline constexpr std::int32_t kLoadResultFinished = 1;
// Not finished; the request stays current and gets the next step.
inline constexpr std::int32_t kLoadResultInProgress = 2;
// Finished; the step ends (the exit category's answer).
inline constexpr std::int32_t kLoadResultExit = 3;
// Any negative code is an error: the request stays current and is tried again
// at the next step.

// Enqueue answers.
inline constexpr std::int32_t kEnqueueQueued = 0;
inline constexpr std::int32_t kEnqueueCancelled = 1;  // cancelled a pending opposite request
inline constexpr std::int32_t kEnqueueRefused = -1;   // every node of the pool is in use

using LoadHandler = std::int32_t (*)(const LoadJob& job);

// Fills the handler slot of (category, kind); null empties it. Only the slots
// that the category table names can be filled (categories 1 to 18, kinds 1, 2
// and 5 as listed); answers false for any other. An empty slot that the table
// names behaves like an operation the category does not have (code 0).
[[nodiscard]] bool RegisterLoadHandler(std::int32_t category, std::int32_t kind, LoadHandler handler);

// The services the queue calls that live elsewhere. A null member selects the
// default.
struct LoadQueueHooks {
  // The audio kit's main-thread server step (ADXT_ExecServer); default: nothing.
  void (*exec_server)() = nullptr;
  // The frame pacer's ResetPacerLag; default: nothing.
  void (*reset_pacer_lag)() = nullptr;
  // The archive layer's read-error flag; default: never raised.
  bool (*archive_read_error)() = nullptr;
  // A monotonic millisecond clock that bounds a drain; default: the steady clock.
  std::uint64_t (*now_ms)() = nullptr;
};
void SetLoadQueueHooks(const LoadQueueHooks& hooks);

// During a drain, a request that has been current this long without finishing
// is dropped so that a scene change cannot hang on a loader that never ends.
// A large model bank under the sanitizers on a busy two-core machine took
// over ten seconds to load, and dropping a load that is only slow breaks the
// stage; a loader that never ends is still given up after two minutes.
inline constexpr std::uint64_t kDrainStuckRequestLimitMs = 120'000;

// Clears the current request, empties the queue and refills the pool. The
// queue is also usable before its first InitLoadQueue: the pool starts full.
void InitLoadQueue();

// Queues a request, after cancelling against pending opposite requests:
// a load cancels a pending release of the same category and id; a release
// cancels the newest pending load of the same category and id together with
// the kind-5 requests for it queued after that load. Answers kEnqueueCancelled
// when something was cancelled (nothing is queued then), kEnqueueQueued when
// the request was queued and kEnqueueRefused when the pool is full.
std::int32_t EnqueueLoadRequest(std::int32_t category, std::int32_t kind, std::int32_t id);

// One step: runs the current request, or the oldest queued one, through its
// handler; while handlers answer 0 the next request runs in the same step.
// Answers the last handler's code, 0 when the queue ran empty.
std::int32_t StepLoadQueue();

// Steps (with the audio server step before each) until a step answers 0, then
// resets the pacer's lag. A request stuck longer than kDrainStuckRequestLimitMs
// is dropped with an error.
void DrainLoadQueue();

// The audio server step and one queue step, for loaders that wait for their
// own requests.
void PumpLoadQueue();

// Nodes in use: the queued requests plus the current one.
std::int32_t GetLoadQueuePending();

}  // namespace kwal

#include "engine/load_queue.h"

#include <array>
#include <chrono>

#include "platform/log.h"

namespace kwal {
namespace {

struct LoadRequest {
  std::int32_t category;
  std::int32_t kind;
  std::int32_t id;
  LoadRequest* newer;  // towards the front; null at the front
  LoadRequest* older;  // towards the back; null at the back
  // The queued requests whose (category, kind, id) share a bucket of the
  // index, newest first, so that finding the newest request for a bank does
  // not walk the queue.
  LoadRequest* bucket_newer;
  LoadRequest* bucket_older;
  std::uint64_t sequence;  // queue order: larger is newer
};

// Handler slots by kind: 1 load, 2 release, 5 second operation.
struct CategoryHandlers {
  LoadHandler load = nullptr;
  LoadHandler release = nullptr;
  LoadHandler second_op = nullptr;
};

std::array<LoadRequest, kLoadRequestPoolSize> g_nodes;

// Every node free, in pool order.
constexpr std::array<LoadRequest*, kLoadRequestPoolSize> FullFreeStack() {
  std::array<LoadRequest*, kLoadRequestPoolSize> stack{};
  for (std::size_t i = 0; i < stack.size(); ++i) stack[i] = &g_nodes[i];
  return stack;
}

// Free nodes sit at indexes g_pending .. end: taking a node pops at g_pending.
// Filled before the program runs, so that a request made before the game's
// set-up reaches InitLoadQueue finds a free node too.
constinit std::array<LoadRequest*, kLoadRequestPoolSize> g_free_stack = FullFreeStack();
std::int32_t g_pending = 0;

LoadRequest* g_front = nullptr;  // newest
LoadRequest* g_back = nullptr;   // oldest
LoadRequest* g_current = nullptr;
// Counts the requests that became current, so a drain can tell a request that
// stays current from a new one that happens to reuse the same node.
std::uint64_t g_current_serial = 0;

std::uint64_t g_next_sequence = 0;
// The index of the queued requests: twice as many buckets as nodes keeps the
// chains short.
constexpr std::size_t kBucketCount = 2 * kLoadRequestPoolSize;
static_assert((kBucketCount & (kBucketCount - 1)) == 0);
std::array<LoadRequest*, kBucketCount> g_buckets{};  // the newest of each bucket

std::array<CategoryHandlers, kJobCategoryCount> g_handlers;
LoadQueueHooks g_hooks;

std::uint64_t SteadyClockMs() {
  return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                        std::chrono::steady_clock::now().time_since_epoch())
                                        .count());
}

LoadHandler* HandlerSlot(std::int32_t category, std::int32_t kind) {
  if (JobHandlerName(category, kind) == nullptr) return nullptr;
  CategoryHandlers& handlers = g_handlers[static_cast<std::size_t>(category)];
  switch (kind) {
    case kLoadKindLoad:
      return &handlers.load;
    case kLoadKindRelease:
      return &handlers.release;
    default:
      return &handlers.second_op;
  }
}

std::size_t BucketOf(std::int32_t category, std::int32_t kind, std::int32_t id) {
  std::uint32_t hash = static_cast<std::uint32_t>(id) * 0x9E3779B1u;
  hash ^= static_cast<std::uint32_t>(category) * 0x85EBCA77u + static_cast<std::uint32_t>(kind) * 0xC2B2AE3Du;
  hash ^= hash >> 15;
  return hash & (kBucketCount - 1);
}

void IndexAsNewest(LoadRequest* node) {
  LoadRequest*& head = g_buckets[BucketOf(node->category, node->kind, node->id)];
  node->bucket_newer = nullptr;
  node->bucket_older = head;
  if (head != nullptr) head->bucket_newer = node;
  head = node;
}

void RemoveFromIndex(LoadRequest* node) {
  if (node->bucket_newer != nullptr) {
    node->bucket_newer->bucket_older = node->bucket_older;
  } else {
    g_buckets[BucketOf(node->category, node->kind, node->id)] = node->bucket_older;
  }
  if (node->bucket_older != nullptr) node->bucket_older->bucket_newer = node->bucket_newer;
  node->bucket_newer = nullptr;
  node->bucket_older = nullptr;
}

void Unlink(LoadRequest* node) {
  RemoveFromIndex(node);
  if (node->newer != nullptr) {
    node->newer->older = node->older;
  } else {
    g_front = node->older;
  }
  if (node->older != nullptr) {
    node->older->newer = node->newer;
  } else {
    g_back = node->newer;
  }
  node->newer = nullptr;
  node->older = nullptr;
}

void FreeNode(LoadRequest* node) {
  *node = LoadRequest{};
  g_free_stack[static_cast<std::size_t>(--g_pending)] = node;
}

void PushFront(LoadRequest* node) {
  node->sequence = g_next_sequence++;
  IndexAsNewest(node);
  node->newer = nullptr;
  node->older = g_front;
  if (g_front != nullptr) {
    g_front->newer = node;
  } else {
    g_back = node;
  }
  g_front = node;
}

LoadRequest* PopBack() {
  LoadRequest* node = g_back;
  if (node != nullptr) Unlink(node);
  return node;
}

void TakeNextCurrent() {
  g_current = PopBack();
  if (g_current != nullptr) ++g_current_serial;
}

bool SameBank(const LoadRequest& node, std::int32_t category, std::int32_t kind, std::int32_t id) {
  return node.category == category && node.kind == kind && node.id == id;
}

// The newest queued request of this (category, kind, id); the current
// request is no longer queued.
LoadRequest* FindNewest(std::int32_t category, std::int32_t kind, std::int32_t id) {
  for (LoadRequest* node = g_buckets[BucketOf(category, kind, id)]; node != nullptr;
       node = node->bucket_older) {
    if (SameBank(*node, category, kind, id)) return node;
  }
  return nullptr;
}

// A release meeting a pending load: the load never happens, and neither do
// the second operations (duplicate orders, instance growth) queued for it.
void CancelLoadAndItsFollowers(LoadRequest* load) {
  // Newest first: the followers are the matching requests newer than the load.
  for (LoadRequest* node = g_buckets[BucketOf(load->category, kLoadKindSecondOp, load->id)];
       node != nullptr && node->sequence > load->sequence;) {
    LoadRequest* older = node->bucket_older;
    if (SameBank(*node, load->category, kLoadKindSecondOp, load->id)) {
      Unlink(node);
      FreeNode(node);
    }
    node = older;
  }
  Unlink(load);
  FreeNode(load);
}

std::int32_t Dispatch(const LoadRequest& request) {
  if (request.category == JOB_CATEGORY_EXIT) return kLoadResultExit;
  if (request.category <= JOB_CATEGORY_NONE || request.category >= JOB_CATEGORY_EXIT) {
    return kLoadResultFinished;
  }
  LoadHandler* slot = HandlerSlot(request.category, request.kind);
  if (slot == nullptr || *slot == nullptr) return kLoadResultNextInStep;
  return (*slot)(LoadJob{request.kind, request.id});
}

bool ArchiveReadErrorRaised() {
  return g_hooks.archive_read_error != nullptr && g_hooks.archive_read_error();
}

void ExecAudioServer() {
  if (g_hooks.exec_server != nullptr) g_hooks.exec_server();
}

std::uint64_t NowMs() { return g_hooks.now_ms != nullptr ? g_hooks.now_ms() : SteadyClockMs(); }

}  // namespace

bool RegisterLoadHandler(std::int32_t category, std::int32_t kind, LoadHandler handler) {
  LoadHandler* slot = HandlerSlot(category, kind);
  if (slot == nullptr) return false;
  *slot = handler;
  return true;
}

void SetLoadQueueHooks(const LoadQueueHooks& hooks) { g_hooks = hooks; }

void InitLoadQueue() {
  g_nodes.fill(LoadRequest{});
  g_free_stack = FullFreeStack();
  g_pending = 0;
  g_front = nullptr;
  g_back = nullptr;
  g_current = nullptr;
  g_buckets.fill(nullptr);
}

std::int32_t EnqueueLoadRequest(std::int32_t category, std::int32_t kind, std::int32_t id) {
  if (kind == kLoadKindLoad) {
    // The bank is still loaded: dropping the release is all the load needs.
    if (LoadRequest* release = FindNewest(category, kLoadKindRelease, id)) {
      Unlink(release);
      FreeNode(release);
      return kEnqueueCancelled;
    }
  } else if (kind == kLoadKindRelease) {
    if (LoadRequest* load = FindNewest(category, kLoadKindLoad, id)) {
      CancelLoadAndItsFollowers(load);
      return kEnqueueCancelled;
    }
  }
  if (g_pending >= kLoadRequestPoolSize) {
    // Writing past the pool would corrupt the queue; the caller sees the
    // refusal and the bank stays as it is.
    platform::LogError("KZ_ERROR: load-request pool full (%d nodes); %s kind %d id %d refused",
                       kLoadRequestPoolSize, JobCategoryName(category), kind, id);
    return kEnqueueRefused;
  }
  LoadRequest* node = g_free_stack[static_cast<std::size_t>(g_pending++)];
  node->category = category;
  node->kind = kind;
  node->id = id;
  PushFront(node);
  return kEnqueueQueued;
}

std::int32_t StepLoadQueue() {
  if (g_current == nullptr) TakeNextCurrent();
  while (g_current != nullptr) {
    // After a read error the data can no longer be trusted: drop unprocessed.
    const std::int32_t code = ArchiveReadErrorRaised() ? kLoadResultNextInStep : Dispatch(*g_current);
    if (code != kLoadResultNextInStep && code != kLoadResultFinished && code != kLoadResultExit) {
      return code;
    }
    FreeNode(g_current);
    TakeNextCurrent();
    if (code != kLoadResultNextInStep) return code;
  }
  return kLoadResultNextInStep;
}

void DrainLoadQueue() {
  std::uint64_t watched_serial = 0;
  std::uint64_t watched_since_ms = 0;
  for (;;) {
    ExecAudioServer();
    const std::int32_t code = StepLoadQueue();
    if (code == kLoadResultNextInStep) break;
    if (g_current == nullptr) continue;
    const std::uint64_t now = NowMs();
    if (g_current_serial != watched_serial) {
      watched_serial = g_current_serial;
      watched_since_ms = now;
      continue;
    }
    if (now - watched_since_ms < kDrainStuckRequestLimitMs) continue;
    // A loader that never finishes (or keeps failing) would hang the scene
    // change; give its request up and let the rest of the queue finish.
    const char* handler = JobHandlerName(g_current->category, g_current->kind);
    platform::LogError(
        "KZ_ERROR: load request %s kind %d id %d (%s) unfinished after %llu ms of draining "
        "(last code %d); dropped",
        JobCategoryName(g_current->category), g_current->kind, g_current->id,
        handler != nullptr ? handler : "no handler", static_cast<unsigned long long>(now - watched_since_ms),
        code);
    FreeNode(g_current);
    g_current = nullptr;
  }
  if (g_hooks.reset_pacer_lag != nullptr) g_hooks.reset_pacer_lag();
}

void PumpLoadQueue() {
  ExecAudioServer();
  StepLoadQueue();
}

std::int32_t GetLoadQueuePending() { return g_pending; }

}  // namespace kwal

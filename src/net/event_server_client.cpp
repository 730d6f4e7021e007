/*
 * Runs the event-server queue between the main thread and one worker. A request moves through
 * three maps under one lock: NetEnqueueRequest puts it in pending, WorkerLoop takes the lowest id
 * into running, and Finish moves it to finished, where the query functions read it until
 * NetEraseResult. SendRequest does the transfers and retries without holding the lock during
 * either. StopEventServerClient must join the worker before the transport goes and before the
 * client can start again.
 */
#include "net/event_server_client.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <ctime>
#include <map>
#include <mutex>
#include <thread>

#include "net/event_server_response.h"
#include "net/network_services.h"
#include "net/user_agent.h"
#include "platform/log.h"

namespace kwal {
namespace {

constexpr std::int32_t kUnknownIdStatus = 4;

// The transport lies outside the lock: it is replaced only while no worker runs.
struct Client {
  // The queue lock: guards the three maps and the run flag. Never held
  // across a network call or a pause.
  std::mutex lock;
  // The worker waits on this both when idle and in a retry pause.
  std::condition_variable wake;
  // Told whenever a request leaves the queue for good or the client stops.
  std::condition_variable settled;
  bool run = false;
  std::map<std::int32_t, EventServerRequest> pending;
  std::map<std::int32_t, EventServerRequest> running;  // at most one entry
  std::map<std::int32_t, EventServerRequest> finished;
  std::unique_ptr<EventServerTransport> transport;
  std::thread worker;
  std::int32_t next_id = 1;  // the main thread's alone
};

Client& TheClient() {
  // The worker must be stopped before this object is destroyed at exit: a std::thread destroyed
  // while joinable ends the program.
  static Client client;
  return client;
}

std::atomic<bool> g_settle_when_polled{false};

// With replies settling when polled, waits (queue lock held by `guard`)
// until the id is no longer queued or being sent.
void SettleLocked(Client& client, std::unique_lock<std::mutex>& guard, std::int32_t id) {
  if (!g_settle_when_polled) return;
  // An id in neither map ends the wait at once. So does a stop, after which no worker would finish
  // the request.
  client.settled.wait(
      guard, [&] { return !client.run || (!client.pending.contains(id) && !client.running.contains(id)); });
}

std::string PathText(const EventServerRequest& request) {
  return std::string(request.path.begin(),
                     std::find(request.path.begin(), request.path.end(), std::uint8_t{0}));
}

// Moves the running request to the finished map with its final status.
void Finish(Client& client, std::int32_t id, std::int32_t status, std::int32_t result_code,
            std::vector<std::uint8_t> reply) {
  // Takes the lock itself, so the caller must not hold it: the mutex is not recursive.
  std::lock_guard guard(client.lock);
  auto entry = client.running.find(id);
  if (entry == client.running.end()) return;
  EventServerRequest done = std::move(entry->second);
  client.running.clear();
  done.status = status;
  done.result_code = result_code;
  done.reply = std::move(reply);
  client.finished[id] = std::move(done);
  client.settled.notify_all();
}

// Sends one request until an attempt succeeds or its attempts are used up.
// False when the client stops meanwhile.
bool SendRequest(Client& client, std::int32_t id, const EventServerRequest& request) {
  const std::string path = PathText(request);
  std::uint32_t made = 0;
  for (;;) {
    const std::string agent = BuildUserAgent(static_cast<std::uint32_t>(std::time(nullptr)));
    TransportAttempt attempt = client.transport->Send(request, agent);
    // There is no Finish here: the entry stays in running until StopEventServerClient clears it.
    if (attempt.aborted) return false;
    std::int32_t status = attempt.status;
    if (status == kRequestDone) {
      // A completed transfer whose response cannot be split counts as a failed attempt and is
      // retried like one.
      if (std::optional<SplitResponse> split = SplitEventServerResponse(attempt.response)) {
        Finish(client, id, kRequestDone, split->result_code, std::move(split->reply));
        return true;
      }
      status = kRequestBadResponse;
    }
    ++made;
    platform::LogInfo("event server: request %d (%s), attempt %u failed with status %d", id, path.c_str(),
                      made, status);
    // Compared unsigned, so an attempt count of 0 makes one attempt.
    if (made >= static_cast<std::uint32_t>(request.attempts)) {
      // The last attempt's status is the one reported. With attempts = 3 the third failure ends
      // here without a pause; -1 compares as 4294967295, in effect no limit.
      Finish(client, id, status, 0, {});
      return true;
    }
    std::unique_lock guard(client.lock);
    auto entry = client.running.find(id);
    if (entry != client.running.end()) entry->second.status = status;
    // The wait releases the lock. A new request signals wake too, but the predicate looks at run
    // alone, so the pause goes on; true means the client stops.
    if (client.wake.wait_for(guard, std::chrono::milliseconds(kRetryPauseMs), [&] { return !client.run; })) {
      return false;
    }
  }
}

void WorkerLoop(Client& client) {
  for (;;) {
    std::int32_t id = 0;
    EventServerRequest request;
    {
      std::unique_lock guard(client.lock);
      client.wake.wait(guard, [&] { return !client.run || !client.pending.empty(); });
      // Tested before the queue is used, so requests still pending at a stop are dropped unsent.
      if (!client.run) return;
      auto lowest = client.pending.begin();
      id = lowest->first;
      request = std::move(lowest->second);
      client.pending.erase(lowest);
      request.status = kRequestSending;
      // Copied, not moved: the worker sends from its own request while the map entry later becomes
      // the finished one. Both map changes share one hold of the lock, so a poll never finds the
      // id in neither map.
      client.running[id] = request;
    }
    if (!SendRequest(client, id, request)) return;
  }
}

// Runs read on the finished entry under the lock, so the worker cannot change the map meanwhile.
// An id that is queued, being sent, erased or never given out gets the unknown answer.
template <typename Answer>
Answer ReadFinished(std::int32_t id, Answer unknown, Answer (*read)(const EventServerRequest&)) {
  Client& client = TheClient();
  std::unique_lock guard(client.lock);
  SettleLocked(client, guard, id);
  auto entry = client.finished.find(id);
  return entry == client.finished.end() ? unknown : read(entry->second);
}

}  // namespace

bool StartEventServerClientWith(std::unique_ptr<EventServerTransport> transport) {
  Client& client = TheClient();
  if (client.worker.joinable() || transport == nullptr) return false;
  {
    std::lock_guard guard(client.lock);
    // Set before the thread exists, as WorkerLoop returns at once when run is false. Older results
    // are dropped below, but next_id goes on, so their ids are not given out again.
    client.run = true;
    client.pending.clear();
    client.running.clear();
    client.finished.clear();
  }
  client.transport = std::move(transport);
  try {
    client.worker = std::thread([&client] { WorkerLoop(client); });
  } catch (const std::system_error&) {
    std::lock_guard guard(client.lock);
    // Undone so that later requests end at once instead of waiting for a worker that was never
    // made.
    client.run = false;
    client.transport.reset();
    return false;
  }
  return true;
}

bool IsEventServerClientRunning() { return TheClient().worker.joinable(); }

void SetEventServerRepliesSettleWhenPolled(bool settle) { g_settle_when_polled = settle; }
bool EventServerRepliesSettleWhenPolled() { return g_settle_when_polled; }

int StartEventServerClient() {
  const EventServerSettings& settings = GetEventServerSettings();
  if (settings.host.empty()) {
    platform::LogInfo("event server: none is set in the settings file; the online features stay off");
    return 0;
  }
  if (!StartEventServerClientWith(MakeHttpsEventServerTransport(settings))) {
    platform::LogWarning("event server: the client could not be started; the online features stay off");
    return 0;
  }
  return 1;
}

void StopEventServerClient() {
  Client& client = TheClient();
  if (!client.worker.joinable()) return;
  {
    std::lock_guard guard(client.lock);
    // Changed under the lock so that the worker cannot miss the signal between testing run and
    // going to sleep.
    client.run = false;
  }
  client.wake.notify_all();
  client.settled.notify_all();
  // A transfer in progress ends at once instead of running to its time-out.
  client.transport->Abort();
  // Joined without the lock, which the worker needs to leave its wait. The transport goes only
  // afterwards, since SendRequest may still be using it.
  client.worker.join();
  client.transport.reset();
  std::lock_guard guard(client.lock);
  client.pending.clear();
  client.running.clear();
  client.finished.clear();
}

std::int32_t NetEnqueueRequest(const EventServerRequest& request, std::int32_t timeout_ms,
                               std::int32_t attempts) {
  Client& client = TheClient();
  EventServerRequest queued = request;
  queued.status = kRequestQueued;
  queued.timeout_ms = timeout_ms;
  queued.attempts = attempts;
  // Taken without the lock, so requests must come from one thread.
  const std::int32_t id = client.next_id++;
  {
    std::lock_guard guard(client.lock);
    if (!client.run) {
      // No worker will ever take it: the request ends at once, as one that
      // could make no transfer, so that its owner stops waiting.
      queued.status = kRequestNoInternet;
      client.finished[id] = std::move(queued);
      return id;
    }
    client.pending[id] = std::move(queued);
  }
  client.wake.notify_all();
  return id;
}

bool NetIsRequestPending(std::int32_t id) {
  Client& client = TheClient();
  std::unique_lock guard(client.lock);
  SettleLocked(client, guard, id);
  return client.pending.contains(id) || client.running.contains(id);
}

std::int32_t NetGetResultState(std::int32_t id) {
  return ReadFinished<std::int32_t>(id, kUnknownIdStatus,
                                    [](const EventServerRequest& r) { return r.status; });
}

std::int32_t NetGetResultError(std::int32_t id) {
  return ReadFinished<std::int32_t>(id, 0, [](const EventServerRequest& r) { return r.result_code; });
}

std::int32_t NetGetReplyLength(std::int32_t id) {
  return ReadFinished<std::int32_t>(
      id, 0, [](const EventServerRequest& r) { return static_cast<std::int32_t>(r.reply.size()); });
}

void NetCopyReply(std::int32_t id, std::uint8_t* buffer, std::int32_t size) {
  if (buffer == nullptr || size <= 0) return;
  Client& client = TheClient();
  std::unique_lock guard(client.lock);
  SettleLocked(client, guard, id);
  auto entry = client.finished.find(id);
  if (entry == client.finished.end() || entry->second.reply.empty()) {
    buffer[0] = 0;
    return;
  }
  const std::vector<std::uint8_t>& reply = entry->second.reply;
  // Cut to the buffer's size without adding a zero: a 10-byte reply in a 4-byte buffer gives its
  // first 4 bytes.
  std::copy_n(reply.begin(), std::min(reply.size(), static_cast<std::size_t>(size)), buffer);
}

void NetEraseResult(std::int32_t id) {
  Client& client = TheClient();
  std::lock_guard guard(client.lock);
  // Only a finished entry goes: an id still queued or being sent stays in its map, and its result
  // can appear later.
  client.finished.erase(id);
}

bool WithFinishedRequest(std::int32_t id, const std::function<void(EventServerRequest&)>& read) {
  Client& client = TheClient();
  std::unique_lock guard(client.lock);
  SettleLocked(client, guard, id);
  auto entry = client.finished.find(id);
  if (entry == client.finished.end()) return false;
  // The lock is held here, so the callback must not call a query function, NetEnqueueRequest or
  // NetEraseResult, which would lock the same mutex again. Its reference must not be kept after
  // the call, as the entry can be erased.
  read(entry->second);
  return true;
}

}  // namespace kwal

#pragma once
// The event-server client: a request queue owned by the main thread and one
// worker thread that sends the queued requests one at a time, lowest id
// first, retrying a failed attempt after a second until its attempts are
// used up. Finished requests wait in a table until their owner erases them.
// Nothing here waits for the network: the main thread enqueues, polls once a
// frame and reads the result -- unless replies settle when polled
// (SetEventServerRepliesSettleWhenPolled): then the first question about a
// request waits until it is finished, so that a frame-stepped run sees every
// reply at the same frame whatever the machine's load.
//
// Request ids start at 1 and are never reused while the program runs. The
// query functions are meant for finished ids (NetIsRequestPending has turned
// false, NetEraseResult not called yet).

#include <cstdint>
#include <functional>
#include <memory>

#include "net/event_server_request.h"
#include "net/event_server_transport.h"

namespace kwal {

// Starts the worker over `transport` (StartEventServerClient, in
// network_services.h, starts it over HTTPS to the server of the settings).
// False when the client already runs or the thread cannot be made.
bool StartEventServerClientWith(std::unique_ptr<EventServerTransport> transport);
bool IsEventServerClientRunning();

void SetEventServerRepliesSettleWhenPolled(bool settle);
bool EventServerRepliesSettleWhenPolled();

// Queues a copy of `request` with status 0, the time-out and the attempt
// count, and returns its id. While the client is not running the request is
// finished at once with kRequestNoInternet and an empty reply.
std::int32_t NetEnqueueRequest(const EventServerRequest& request, std::int32_t timeout_ms,
                               std::int32_t attempts);
// True while the id is queued or being sent.
bool NetIsRequestPending(std::int32_t id);
// The finished request's status (3 or a failure); 4 for an id that is not
// finished.
std::int32_t NetGetResultState(std::int32_t id);
// The server's result code.
std::int32_t NetGetResultError(std::int32_t id);
// The reply's length with its terminating zeros; 0 after a failure.
std::int32_t NetGetReplyLength(std::int32_t id);
// With size above 0: copies the whole reply (the caller gives at least
// NetGetReplyLength bytes; a shorter buffer gets only what fits), or one zero
// byte when there is none. With size 0 or less nothing is written.
void NetCopyReply(std::int32_t id, std::uint8_t* buffer, std::int32_t size);
void NetEraseResult(std::int32_t id);

// Runs `read` on the finished request under the queue lock (the reply
// parsers read and split the reply in place). False when the id is not
// finished.
bool WithFinishedRequest(std::int32_t id, const std::function<void(EventServerRequest&)>& read);

// The pause between two attempts of one request.
inline constexpr int kRetryPauseMs = 1000;

}  // namespace kwal

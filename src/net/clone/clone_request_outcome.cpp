/*
 * Reads the outcome of a finished request; a negative, pending or undone id gives false or an
 * empty text.
 */
#include "net/clone/clone_request_outcome.h"

#include <vector>

#include "net/event_server_client.h"
#include "net/event_server_request.h"

namespace kwal {

bool CloneRequestFinishedWith(std::int32_t id, std::int32_t code) {
  if (id < 0 || NetIsRequestPending(id)) return false;
  // The server's code counts only once the request is done, so a broken request never matches, not
  // even code 0.
  return NetGetResultState(id) == kRequestDone && NetGetResultError(id) == code;
}

bool CloneRequestSucceeded(std::int32_t id) { return CloneRequestFinishedWith(id, 0); }

std::string CloneRequestReplyText(std::int32_t id) {
  if (id < 0 || NetIsRequestPending(id) || NetGetResultState(id) != kRequestDone) return {};
  const std::int32_t length = NetGetReplyLength(id);
  if (length <= 0) return {};
  std::vector<std::uint8_t> reply(static_cast<std::size_t>(length), 0);
  NetCopyReply(id, reply.data(), length);
  std::string text(reply.begin(), reply.end());
  // Without a zero byte, find returns npos and substr keeps the whole text.
  return text.substr(0, text.find('\0'));
}

}  // namespace kwal

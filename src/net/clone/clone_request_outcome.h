#pragma once
// How the clone screens read a request they ran under the network window:
// whether it finished with the server's result code 0, and the reply's
// text. Both answer for an id that is not finished (or -1) as for a
// failure.

#include <cstdint>
#include <string>

namespace kwal {

// Finished, and the server answered with result code 0.
bool CloneRequestSucceeded(std::int32_t id);
// Finished with exactly this server result code.
bool CloneRequestFinishedWith(std::int32_t id, std::int32_t code);
// The reply's payload up to its first zero byte ("" when there is none).
std::string CloneRequestReplyText(std::int32_t id);

}  // namespace kwal

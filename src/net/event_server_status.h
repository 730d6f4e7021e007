#pragma once
// The texts shown for a request's status (CP932).

#include <cstdint>

namespace kwal {

// The text of `status` 0 to 17; statuses outside the table show the
// "unknown error" text.
const char* NetStatusMessage(std::int32_t status);

}  // namespace kwal

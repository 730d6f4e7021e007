#pragma once
// The requests of the event-server protocol: one builder per endpoint under
// "interface/" that fills the form from the game record, and one function
// that builds and enqueues it with the endpoint's time-out and attempt count
// (the long ones from the settings file) and returns the request id.
//
// Slots are profile slots: 0 to 3 the saved profiles, 4 the guest.

#include <cstdint>
#include <optional>
#include <string_view>

#include "net/event_server_request.h"

namespace kwal {

// Returned instead of an id when nothing was sent (a clone code that is not
// 1 to 20 letters and digits, a clone upload without a clone).
inline constexpr std::int32_t kNoRequest = -1;

// Clone upload modes.
inline constexpr int kCloneUploadRegister = 0;
inline constexpr int kCloneUploadUpdate = 1;
inline constexpr int kCloneUploadChange = 2;

EventServerRequest BuildServerCheck();
EventServerRequest BuildPlayerUpload(int slot, bool update);
EventServerRequest BuildGameRecordUpload(int slot);
EventServerRequest BuildDeviationDownload();
// Nothing when the current profile's clone record 0 is empty.
std::optional<EventServerRequest> BuildCloneUpload(int slot, int mode);
// With a code the code is the only search term; otherwise `kind` (0 to 8)
// and its arguments choose it from the slot's profile. Nothing for a code
// that is not valid.
std::optional<EventServerRequest> BuildCloneSearch(std::optional<std::string_view> code, int slot, int kind,
                                                   int a, int b);
std::optional<EventServerRequest> BuildCloneDownload(std::string_view code);
std::optional<EventServerRequest> BuildCloneResultUpload(std::string_view code, std::uint8_t result);
EventServerRequest BuildRankDownload();
EventServerRequest BuildEventInfo(int slot);
EventServerRequest BuildPrizeCheck();

std::int32_t RequestServerCheck();
std::int32_t RequestPlayerUpload(int slot, bool update);
std::int32_t RequestGameRecordUpload(int slot);
std::int32_t RequestDeviationDownload();
// Sends clone record 0 of the current profile; kNoRequest when it is empty.
std::int32_t RequestCloneUpload(int slot, int mode);
std::int32_t RequestCloneSearch(std::optional<std::string_view> code, int slot, int kind, int a, int b);
std::int32_t RequestCloneDownload(std::string_view code);
std::int32_t RequestCloneResultUpload(std::string_view code, std::uint8_t result);
std::int32_t RequestRankDownload();
std::int32_t RequestEventInfo(int slot);
std::int32_t RequestPrizeCheck();

}  // namespace kwal

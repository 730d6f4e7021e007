#pragma once
// Ending the program when its data cannot be used: the message goes to the
// log and, where the program has message boxes, into an error box; then the
// message loop ends with kExitDataError and the program shuts down as on a
// normal close.

#include <string>
#include <string_view>

namespace kwal {

inline constexpr int kExitDataError = 3;

// `message` is a "KZ_ERROR:" line in CP932; `already_logged` when the code
// that failed has written it to the log itself.
void StopProgramWithError(std::string_view message, bool already_logged = false);

// The handler of data files found unusable after the boot
// (engine/unusable_data_files.h): the same stop, for the logged message.
void StopOnUnusableDataFile(const std::string& message);

}  // namespace kwal

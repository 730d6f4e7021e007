#pragma once
// Start-up utilities: the single-instance guard and the text-file message.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/message_box.h"
#include "platform/single_instance.h"

namespace kwal {

inline constexpr const char kSingleInstanceName[] = "KWAL_TRIAL_MUTEX";

// The lock that keeps a second game from starting for the same per-user
// folder; empty when another instance holds it or it cannot be made. Only
// when it cannot be made is `open_error` (when given) set, to the reason.
std::optional<platform::SingleInstanceLock> CreateSingleInstanceMutex(
    const std::filesystem::path& user_folder, std::string_view name, std::string* open_error = nullptr);

// The first `size` - 1 bytes of a data-folder text file (up to its first zero
// byte), when that text has at least two bytes; nothing for a file that
// cannot be opened.
std::optional<std::string> ReadTextFileMessage(std::string_view file, std::size_t size);

// Shows ReadTextFileMessage's text in a message box; nothing without one.
void ShowTextFileMessage(platform::MessageBoxes& boxes, std::string_view caption, std::string_view file,
                         std::size_t size, platform::MessageBoxKind kind);

}  // namespace kwal

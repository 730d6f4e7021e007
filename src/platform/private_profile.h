#pragma once
// The Windows settings-file ("private profile") functions over an INI file,
// with their semantics: a missing file, section or key gives the default,
// names match without regard to letter case, and a write creates the file,
// the section or the key as needed. Text is CP932 bytes. See ini_document.h.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kwal::platform {

// The key's value, or `default_value` without its trailing blanks when the
// file, the section or the key is missing.
std::string GetPrivateProfileString(std::string_view section, std::string_view key,
                                    std::string_view default_value, const std::filesystem::path& file);

// The key's value read as a number: leading blanks, an optional sign, then
// decimal digits or "0x" and hexadecimal digits, up to the first other
// character (so "12abc" is 12 and "abc" is 0), kept to 32 bits. The default
// when the key is missing or its value is empty.
int GetPrivateProfileInt(std::string_view section, std::string_view key, int default_value,
                         const std::filesystem::path& file);

// Sets the key's value; with no value the key is removed, with no key the
// whole section. The file is replaced atomically. False when the file cannot
// be read whole or written, or when a name or the value holds a line break.
[[nodiscard]] bool WritePrivateProfileString(std::string_view section, std::optional<std::string_view> key,
                                             std::optional<std::string_view> value,
                                             const std::filesystem::path& file);

}  // namespace kwal::platform

#pragma once
// The Windows settings-file ("private profile") functions over an INI file,
// with their semantics: a missing file, section or key gives the default,
// names match without regard to letter case, and a write creates the file,
// the section or the key as needed. See ini_document.h.
//
// The game passes and gets CP932 bytes; the file itself is UTF-8, so that
// the editors of this system show it. A file that is not UTF-8 is read as
// CP932 (Shift-JIS), as the settings files of earlier versions are.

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

// Replaces the whole file (atomically) with CP932 text, written as UTF-8.
[[nodiscard]] bool WritePrivateProfileFile(std::string_view cp932_text, const std::filesystem::path& file);

// The text of a settings file as the game reads it (CP932): UTF-8 (with or
// without a byte-order mark) is converted, anything else is taken as CP932.
std::string SettingsTextFromFile(std::string_view bytes);

}  // namespace kwal::platform

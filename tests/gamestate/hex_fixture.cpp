/*
 * Helpers for tests: conversion between hex text and bytes, and a temporary folder that lives as
 * long as its object.
 */
#include "gamestate/hex_fixture.h"

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>

namespace kwal::test {

// Accepts hex digits and spaces only; other characters are not detected. An odd last digit is
// dropped, so "abc" gives the one byte ab.
std::vector<std::uint8_t> FromHex(std::string_view hex) {
  const auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return c - 'A' + 10;
  };
  std::string digits;
  for (char c : hex) {
    if (c != ' ') digits += c;
  }
  std::vector<std::uint8_t> bytes;
  for (std::size_t i = 0; i + 1 < digits.size(); i += 2) {
    bytes.push_back(static_cast<std::uint8_t>(digit(digits[i]) * 16 + digit(digits[i + 1])));
  }
  return bytes;
}

std::string ToHex(std::span<const std::uint8_t> bytes) {
  std::string text;
  char pair[3];
  for (std::uint8_t byte : bytes) {
    std::snprintf(pair, sizeof(pair), "%02x", byte);
    text += pair;
  }
  return text;
}

std::vector<std::uint8_t> BytesOf(std::string_view text) { return {text.begin(), text.end()}; }

TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "kwal-test-XXXXXX").string();
  // mkdtemp writes the final name over the X characters, hence the mutable string.
  if (mkdtemp(pattern.data()) == nullptr) std::abort();
  path_ = pattern;
}

TempFolder::~TempFolder() {
  // The error code overload keeps a failed removal from throwing out of the destructor.
  std::error_code error;
  std::filesystem::remove_all(path_, error);
}

}  // namespace kwal::test

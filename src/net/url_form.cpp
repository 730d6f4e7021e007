/*
 * Collects a request form as text, one field per call in call order, and Finish returns it as
 * bytes. Field names are written unescaped, so the brackets of a record field name stay as they
 * are.
 */
#include "net/url_form.h"

#include <cstdio>

namespace kwal {
namespace {

// The ranges are spelled out, so the result does not depend on the locale.
bool StaysAsItIs(std::uint8_t c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
  switch (c) {
    case '$':
    case '-':
    case '_':
    case '.':
    case '!':
    case '*':
    case '\'':
    case '(':
    case ')':
    case ',':
      return true;
    default:
      return false;
  }
}

}  // namespace

void UrlEscapeChar(std::uint8_t byte, std::string& out) {
  constexpr char kDigits[] = "0123456789abcdef";
  if (byte == ' ') {
    out += '+';
  } else if (StaysAsItIs(byte)) {
    out += static_cast<char>(byte);
  } else {
    out += '%';
    // High half first: '/' is 0x2F and becomes "%2f".
    out += kDigits[byte >> 4];
    out += kDigits[byte & 15];
  }
}

void FormBuilder::StartField(std::string_view name) {
  if (!text_.empty()) text_ += '&';
  text_ += name;
  text_ += '=';
}

void FormBuilder::AddDecimal(std::string_view name, std::int32_t value) {
  StartField(name);
  text_ += std::to_string(value);
}

// Pads but never cuts: 5 gives "05" and 123 gives "123".
void FormBuilder::AddTwoDigit(std::string_view name, std::int32_t value) {
  StartField(name);
  char digits[16];
  std::snprintf(digits, sizeof digits, "%02d", static_cast<int>(value));
  text_ += digits;
}

void FormBuilder::AddDate(std::string_view name, int year, int month, int day) {
  StartField(name);
  // Room for three full-length ints of 11 characters, two dashes and the zero byte, 36 in all.
  char date[40];
  std::snprintf(date, sizeof date, "%04d-%02d-%02d", year, month, day);
  text_ += date;
}

void FormBuilder::AddEscaped(std::string_view name, std::string_view text) {
  StartField(name);
  for (char c : text) UrlEscapeChar(static_cast<std::uint8_t>(c), text_);
}

void FormBuilder::AddRaw(std::string_view name, std::string_view text) {
  StartField(name);
  text_ += text;
}

// Works on a copy, so the builder's own text never holds the zero byte.
std::vector<std::uint8_t> FormBuilder::Finish() const {
  std::vector<std::uint8_t> bytes(text_.begin(), text_.end());
  bytes.push_back(0);
  return bytes;
}

}  // namespace kwal

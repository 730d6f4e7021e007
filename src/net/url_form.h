#pragma once
// The URL-encoded form of an event-server request: fields "name=value"
// joined by '&', ending with one zero byte that is sent with the form.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kwal {

// Appends one byte as the form writes text: the space as '+'; letters,
// digits and "$-_.!*'()," as they are; every other byte as '%' and two
// lower-case hexadecimal digits.
void UrlEscapeChar(std::uint8_t byte, std::string& out);

class FormBuilder {
 public:
  // A signed decimal number.
  void AddDecimal(std::string_view name, std::int32_t value);
  // A decimal number of at least two digits.
  void AddTwoDigit(std::string_view name, std::int32_t value);
  // "YYYY-MM-DD".
  void AddDate(std::string_view name, int year, int month, int day);
  // Every byte escaped.
  void AddEscaped(std::string_view name, std::string_view text);
  // Characters as they are; only for the game's own values (letters,
  // digits, digests).
  void AddRaw(std::string_view name, std::string_view text);

  const std::string& text() const { return text_; }
  // The form's bytes with the final zero byte.
  std::vector<std::uint8_t> Finish() const;

 private:
  void StartField(std::string_view name);

  std::string text_;
};

}  // namespace kwal

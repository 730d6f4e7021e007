// Feeds arbitrary bytes to the web page text reader of the network event's
// page panel, as a server's page and its Content-Type line: the charset is
// chosen, tags dropped, references decoded, scripts and styles skipped and
// the text split into lines. The first byte gives the line width (1 to 64
// bytes), the second the length of the Content-Type text that follows; the
// rest is the page. The text must be UTF-8, and every line CP932 within its
// width, without control bytes or a split two-byte character.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "net/web/page_text.h"
#include "platform/text_encoding.h"

namespace {

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

void CheckLine(const std::string& line, std::size_t line_bytes) {
  Check(line.size() <= line_bytes);
  for (std::size_t at = 0; at < line.size(); ++at) {
    const auto byte = static_cast<unsigned char>(line[at]);
    if (kwal::platform::IsCp932LeadByte(byte)) {
      Check(at + 1 < line.size());
      ++at;
      continue;
    }
    Check(byte >= 0x20 && byte != 0x7F);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::size_t line_bytes = 1 + data[0] % 64;
  const std::string_view rest(reinterpret_cast<const char*>(data + 2), size - 2);
  const std::size_t type_length = std::min<std::size_t>(data[1], rest.size());
  const std::string_view content_type = rest.substr(0, type_length);
  const std::string_view page = rest.substr(type_length);

  const kwal::PageCharset charset = kwal::PageCharsetOf(content_type, page);
  Check(kwal::platform::IsValidUtf8(kwal::PageToUtf8Text(page, charset)));
  const std::vector<std::string> lines = kwal::PageToLines(page, charset, line_bytes);
  Check(lines.size() <= kwal::kMaxPageLines);
  for (const std::string& line : lines) CheckLine(line, line_bytes);
  return 0;
}

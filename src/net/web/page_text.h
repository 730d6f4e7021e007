#pragma once
// A web page turned into plain lines for the page panel: tags are dropped,
// character references decoded, and the content of scripts, styles, forms'
// fields and other non-text elements left out, so nothing of the page runs
// or loads anything. The page may be UTF-8 or Shift_JIS (by its Content-Type
// or its meta tag); the lines come out in CP932, each at most `line_bytes`
// bytes without a split two-byte character.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kwal {

enum class PageCharset { kUtf8, kShiftJis };

// The charset named by the Content-Type line, else by a meta tag near the
// page's start; UTF-8 when neither names Shift_JIS (or one of its aliases).
PageCharset PageCharsetOf(std::string_view content_type, std::string_view page);

// The page's text as UTF-8 with one '\n' between blocks.
std::string PageToUtf8Text(std::string_view page, PageCharset charset);

// The lines kept of a longer page.
inline constexpr std::size_t kMaxPageLines = 2000;

std::vector<std::string> PageToLines(std::string_view page, PageCharset charset, std::size_t line_bytes);

}  // namespace kwal

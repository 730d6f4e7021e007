/*
 * Turns the bytes of a fetched page into short CP932 lines. PageToLines drives the work:
 * PageToUtf8Text first brings the page to UTF-8 and walks it once, sending characters and line
 * breaks to a TextBuilder, which folds white space. The result is then cut at its newlines, and
 * each line is trimmed, converted to CP932, cleaned and wrapped. PageCharsetOf is a separate step
 * the caller runs first, since its answer is an argument of the other two. No state outlives a
 * call.
 */
#include "net/web/page_text.h"

#include <algorithm>
#include <iterator>
#include <cstdint>

#include "platform/text_encoding.h"

namespace kwal {
namespace {

constexpr std::size_t kMetaSearchBytes = 1024;
// ReadReference allows two characters more than this between '&' and ';', so the longest numeric
// form it accepts, "#x" with seven digits, still fits.
constexpr std::size_t kLongestEntityName = 8;

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string LowerCopy(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(), Lower);
  return lower;
}

// Searches for an alias anywhere in the text, so quotes, spaces or further parameters around the
// name do no harm.
bool NamesShiftJis(std::string_view text) {
  const std::string lower = LowerCopy(text);
  for (const char* alias : {"shift_jis", "shift-jis", "sjis", "x-sjis", "windows-31j", "cp932", "ms_kanji"}) {
    if (lower.find(alias) != std::string::npos) return true;
  }
  return false;
}

// Whose content is never text to read: it runs, styles, fills a form or
// shows something that is not text.
constexpr std::string_view kSkippedElements[] = {
    "script", "style", "title",  "textarea", "select", "template",
    "object", "iframe", "svg",   "math",     "noembed"};

// After which the text goes on on a new line.
constexpr std::string_view kBlockElements[] = {
    "p",     "div",     "br",     "li",    "tr",    "h1",      "h2",     "h3",      "h4",
    "h5",    "h6",      "hr",     "table", "ul",    "ol",      "dl",     "dt",      "dd",
    "pre",   "section", "article", "header", "footer", "blockquote", "form", "center", "body"};

// The comparison is exact and the lists are in lower case, so `name` must be lower case too, as
// TagName returns it.
template <std::size_t N>
bool IsOneOf(std::string_view name, const std::string_view (&names)[N]) {
  return std::find(std::begin(names), std::end(names), name) != std::end(names);
}

// Writes one to four bytes by the size of the code: 0xA5 is below 0x800 and becomes C2 A5. It
// checks no range itself; ReadReference has already turned surrogates and values above 0x10FFFF
// into a space.
void AppendUtf8(std::string& out, std::uint32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

struct NamedEntity {
  std::string_view name;
  std::uint32_t code;
};
// Names are matched with their case. "nbsp" gives an ordinary space, but one that goes through
// TextBuilder::Literal and so is not folded with its neighbours.
constexpr NamedEntity kNamedEntities[] = {
    {"amp", '&'},     {"lt", '<'},      {"gt", '>'},       {"quot", '"'},     {"apos", '\''},
    {"nbsp", ' '},    {"copy", 0xA9},   {"reg", 0xAE},     {"yen", 0xA5},     {"hellip", 0x2026},
    {"mdash", 0x2014}, {"ndash", 0x2013}, {"times", 0xD7}, {"middot", 0xB7},
};

// The code point of the reference at `at` (just past '&') and its length up
// to and with the ';'; false for text that is not a reference.
bool ReadReference(std::string_view text, std::size_t at, std::uint32_t& code, std::size_t& length) {
  // The length limit keeps a bare '&' in running text from pairing with a ';' much further on. For
  // "&#x41;" the body is "#x41", the code 65 and the length 5, which counts the ';' but not the
  // '&'.
  const std::size_t end = text.find(';', at);
  if (end == std::string_view::npos || end == at || end - at > kLongestEntityName + 2) return false;
  const std::string_view body = text.substr(at, end - at);
  length = end - at + 1;
  if (body.front() == '#') {
    const bool hex = body.size() > 1 && (body[1] == 'x' || body[1] == 'X');
    const std::string_view digits = body.substr(hex ? 2 : 1);
    // Seven digits at most keep the value within 32 bits: the largest, seven hexadecimal F, is
    // 0x0FFFFFFF.
    if (digits.empty() || digits.size() > 7) return false;
    std::uint32_t value = 0;
    for (char c : digits) {
      std::uint32_t digit = 0;
      if (c >= '0' && c <= '9') {
        digit = static_cast<std::uint32_t>(c - '0');
      } else if (hex && Lower(c) >= 'a' && Lower(c) <= 'f') {
        digit = static_cast<std::uint32_t>(Lower(c) - 'a' + 10);
      } else {
        return false;
      }
      value = value * (hex ? 16 : 10) + digit;
    }
    // No control characters, surrogates or values beyond Unicode.
    if (value < 0x20 || (value >= 0x7F && value < 0xA0) || (value >= 0xD800 && value <= 0xDFFF) ||
        value > 0x10FFFF) {
      // Such a reference still counts as read, so its source text is swallowed and a space stands
      // in its place.
      code = ' ';
    } else {
      code = value;
    }
    return true;
  }
  for (const NamedEntity& entity : kNamedEntities) {
    if (entity.name == body) {
      code = entity.code;
      return true;
    }
  }
  return false;
}

// The end (past '>') of the tag that starts at `at` ('<'), quotes kept
// whole; the text's end when it is not closed.
std::size_t TagEnd(std::string_view text, std::size_t at) {
  // Holds the quote character that is open, or 0. In `<a title="x>y">` the first '>' is inside
  // quotes and passed over; the second one ends the tag.
  char quote = 0;
  for (std::size_t i = at + 1; i < text.size(); ++i) {
    const char c = text[i];
    if (quote != 0) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '>') {
      return i + 1;
    }
  }
  return text.size();
}

// Collects the output text and folds white space as it comes. A space is only remembered, and
// written when a visible character follows, so a run of them becomes one and none is written at
// the start of a line or before a break.
class TextBuilder {
 public:
  void Character(char c, bool preformatted) {
    const bool space = c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f';
    // Only the newline is special in preformatted text; other white space is folded there as well.
    // The '\r' of a "\r\n" pair leaves just a pending space, which Break drops.
    if (preformatted && c == '\n') {
      Break(true);
      return;
    }
    if (space) {
      pending_space_ = true;
      return;
    }
    if (pending_space_ && !out_.empty() && out_.back() != '\n') out_ += ' ';
    pending_space_ = false;
    out_ += c;
  }
  // Takes text that is not split at newlines: a '\n' in it counts as a space. The space at the end
  // of a list item's bullet stays pending and merges with any white space that follows it.
  void Text(std::string_view text) {
    for (char c : text) Character(c, false);
  }
  // A character reference's text, kept as it is (a no-break space too).
  void Literal(std::string_view text) {
    if (pending_space_ && !out_.empty() && out_.back() != '\n') out_ += ' ';
    pending_space_ = false;
    out_ += text;
  }
  // A block's edge starts a new line once; a line break (`force`) always
  // does.
  void Break(bool force = false) {
    pending_space_ = false;
    // Makes "</p><p>" give one newline instead of two, and keeps a block at the very start from
    // opening with an empty line.
    if (!force && (out_.empty() || out_.back() == '\n')) return;
    out_ += '\n';
  }
  std::string Take() { return std::move(out_); }

 private:
  std::string out_;
  bool pending_space_ = false;
};

// Expects `tag` to begin with '<'. "</DIV>" and "<div class=x>" both give "div", while "<!DOCTYPE
// html>" gives an empty name, because '!' is neither a letter nor a digit.
std::string TagName(std::string_view tag) {
  std::size_t at = 1;
  if (at < tag.size() && tag[at] == '/') ++at;
  std::size_t end = at;
  while (end < tag.size() && ((tag[end] >= 'a' && tag[end] <= 'z') || (tag[end] >= 'A' && tag[end] <= 'Z') ||
                              (tag[end] >= '0' && tag[end] <= '9'))) {
    ++end;
  }
  return LowerCopy(tag.substr(at, end - at));
}

// Where the closing tag of `name` starts at or after `from`; npos without one.
std::size_t ClosingTag(std::string_view text, std::size_t from, const std::string& name) {
  // Lowering changes only ASCII letters and keeps the length, so a position found in the copy,
  // plus `from`, is valid in the original text.
  const std::string lower = LowerCopy(text.substr(from));
  const std::size_t found = lower.find("</" + name);
  return found == std::string::npos ? std::string_view::npos : from + found;
}

// Reads the length off the lead byte alone and does not look at the bytes after it; the caller
// limits the result to what is left of the text.
std::size_t Utf8Length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  return 4;
}

// CP932 bytes of one line: control bytes and broken characters dropped.
std::string CleanCp932(std::string_view line) {
  std::string clean;
  for (std::size_t at = 0; at < line.size();) {
    const auto byte = static_cast<unsigned char>(line[at]);
    if (platform::IsCp932LeadByte(byte)) {
      // The pair is copied and skipped as a unit, because a second byte may have the value of an
      // ASCII character and must not be judged alone. A lead byte at the end of the line has no
      // partner and is dropped.
      if (at + 1 < line.size()) clean.append(line.substr(at, 2));
      at += 2;
      continue;
    }
    if (byte >= 0x20 && byte != 0x7F) clean += static_cast<char>(byte);
    ++at;
  }
  return clean;
}

// Cuts by bytes but never inside a pair: with a limit of 76 and 75 bytes taken, a two-byte
// character goes to the next line. The body runs at least once, so a line left empty by cleaning
// still adds one empty entry.
void WrapInto(std::vector<std::string>& lines, const std::string& line, std::size_t line_bytes) {
  std::size_t at = 0;
  do {
    std::size_t take = 0;
    while (at + take < line.size()) {
      const std::size_t width = platform::IsCp932LeadByte(static_cast<unsigned char>(line[at + take])) ? 2 : 1;
      if (take + width > line_bytes) break;
      take += width;
    }
    // Without this, `at` would stand still and empty lines would be added up to the page limit.
    // The rest of the line is given up.
    if (take == 0 && at < line.size()) break;  // a line too narrow for one character
    lines.push_back(line.substr(at, take));
    at += take;
  } while (at < line.size() && lines.size() < kMaxPageLines);
}

}  // namespace

PageCharset PageCharsetOf(std::string_view content_type, std::string_view page) {
  const std::string type = LowerCopy(content_type);
  const std::size_t charset = type.find("charset=");
  if (charset != std::string::npos) {
    // A charset in the Content-Type settles the matter: if it is not a Shift_JIS alias the answer
    // is UTF-8, and the page's own meta tag is not looked at.
    return NamesShiftJis(type.substr(charset)) ? PageCharset::kShiftJis : PageCharset::kUtf8;
  }
  const std::string head = LowerCopy(page.substr(0, std::min(page.size(), kMetaSearchBytes)));
  const std::size_t meta = head.find("charset");
  // Just the first "charset" in the head counts, and the alias must lie within the 32 bytes that
  // begin there, enough for `charset="shift_jis"`.
  if (meta != std::string::npos && NamesShiftJis(head.substr(meta, 32))) return PageCharset::kShiftJis;
  return PageCharset::kUtf8;
}

std::string PageToUtf8Text(std::string_view page, PageCharset charset) {
  std::string utf8;
  // Bytes that are not valid UTF-8 are read as CP932 whatever `charset` says, so the walk below
  // works on converted text.
  if (charset == PageCharset::kShiftJis || !platform::IsValidUtf8(page)) {
    utf8 = platform::Cp932ToUtf8(page);
  } else {
    utf8 = std::string(page);
  }
  const std::string_view text = utf8;
  TextBuilder builder;
  // Depth of open "pre" elements; more than zero means newlines are kept.
  int preformatted = 0;
  for (std::size_t at = 0; at < text.size();) {
    const char c = text[at];
    if (c == '<') {
      // Comments come before TagEnd, which would stop at the first '>' inside one or take an
      // apostrophe in it for an opening quote.
      if (text.substr(at, 4) == "<!--") {
        const std::size_t end = text.find("-->", at + 4);
        at = end == std::string_view::npos ? text.size() : end + 3;
        continue;
      }
      const std::size_t end = TagEnd(text, at);
      const std::string_view tag = text.substr(at, end - at);
      const bool closing = tag.size() > 1 && tag[1] == '/';
      const std::string name = TagName(tag);
      at = end;
      if (name.empty()) continue;  // a declaration or a stray '<'
      // The content is jumped over without parsing, so the '<' in a script's "a<b" is not taken
      // for a tag. Without a closing tag the rest of the page is left out.
      if (!closing && IsOneOf(name, kSkippedElements)) {
        const std::size_t close = ClosingTag(text, at, name);
        at = close == std::string_view::npos ? text.size() : TagEnd(text, close);
        continue;
      }
      if (name == "pre") preformatted += closing ? (preformatted > 0 ? -1 : 0) : 1;
      // Opening and closing tags both count as edges. "br" alone forces its newline, so two in a
      // row leave an empty line.
      if (IsOneOf(name, kBlockElements)) builder.Break(name == "br");
      if (name == "li" && !closing) builder.Text("\xE3\x83\xBB ");  // "・"
      continue;
    }
    if (c == '&') {
      std::uint32_t code = 0;
      std::size_t length = 0;
      // The decoded character goes straight to the output and is not scanned again, so "&lt;b&gt;"
      // shows as "<b>" and is not dropped as a tag. An '&' that begins no reference falls through
      // and is kept as a plain character.
      if (ReadReference(text, at + 1, code, length)) {
        std::string decoded;
        AppendUtf8(decoded, code);
        builder.Literal(decoded);
        at += 1 + length;
        continue;
      }
    }
    // The minimum keeps a sequence cut off at the end of the text from moving `at` past it.
    const std::size_t length = std::min(Utf8Length(static_cast<unsigned char>(c)), text.size() - at);
    if (length == 1) {
      builder.Character(c, preformatted > 0);
    } else {
      builder.Text(text.substr(at, length));
    }
    at += length;
  }
  return builder.Take();
}

std::vector<std::string> PageToLines(std::string_view page, PageCharset charset, std::size_t line_bytes) {
  const std::string text = PageToUtf8Text(page, charset);
  std::vector<std::string> lines;
  // Starts true so that empty lines at the top of the page are dropped.
  bool last_blank = true;
  std::size_t at = 0;
  while (at <= text.size() && lines.size() < kMaxPageLines) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    // Trimming comes before the test for an empty line, so a block holding nothing but no-break
    // spaces counts as empty too.
    std::string_view line = std::string_view(text).substr(at, end - at);
    while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
    while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
    at = end + 1;
    if (line.empty()) {
      // Runs of empty blocks make one empty line.
      if (!last_blank) lines.emplace_back();
      last_blank = true;
      continue;
    }
    last_blank = false;
    // Conversion has to follow the split at newlines, since CleanCp932 drops control bytes, '\n'
    // among them. Wrapping comes last because `line_bytes` counts CP932 bytes.
    WrapInto(lines, CleanCp932(platform::Utf8ToCp932(line)), line_bytes);
  }
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

}  // namespace kwal

/*
 * Turns replay text into a ReplayScript, line by line, and stops at the first line that breaks the
 * format. LoadReplayFile reads the whole file into memory and hands it to ParseReplayText, which
 * splits each line into fields, passes text events to ParseTextEvent and handles key events
 * itself. The helpers say what is wrong, Fail puts the line number in front and LoadReplayFile the
 * path. The caller's script is written only once the last line has been accepted, so a failed
 * parse leaves it as it was.
 */
#include "platform/input/replay_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/text_encoding.h"

namespace kwal::platform {
namespace {

// In bytes, counted without the line ending but with any comment.
constexpr size_t kMaxLineLength = 200;
constexpr uint32_t kMaxFrame = 99'999'999;
constexpr size_t kMaxFileSize = 16u << 20;
constexpr std::string_view kHeaderWord = "kwal-replay";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Splits a line into at most max_fields blank-separated fields; false when
// there are more.
bool SplitFields(std::string_view line, std::vector<std::string_view>* fields, size_t max_fields) {
  fields->clear();
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && IsBlank(line[i])) {
      ++i;
    }
    // Without this, blanks at the end of a line would add an empty field.
    if (i == line.size()) {
      break;
    }
    const size_t start = i;
    while (i < line.size() && !IsBlank(line[i])) {
      ++i;
    }
    // Tested only when a further field has been found, so max_fields fields followed by blanks
    // still pass.
    if (fields->size() == max_fields) {
      return false;
    }
    fields->push_back(line.substr(start, i - start));
  }
  return true;
}

// Decimal, or hexadecimal after "0x"; false on any other character or a
// value above max.
bool ParseNumber(std::string_view text, uint32_t max, uint32_t* value) {
  // The prefix counts only when something follows it: "0x" alone stays decimal and fails at the
  // 'x'. A leading zero changes nothing, so "010" is 10.
  uint32_t base = 10;
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    text.remove_prefix(2);
  }
  if (text.empty()) {
    return false;
  }
  uint64_t result = 0;
  for (char c : text) {
    uint32_t digit = 0;
    if (c >= '0' && c <= '9') {
      digit = static_cast<uint32_t>(c - '0');
    } else if (base == 16 && c >= 'a' && c <= 'f') {
      digit = static_cast<uint32_t>(c - 'a' + 10);
    } else if (base == 16 && c >= 'A' && c <= 'F') {
      digit = static_cast<uint32_t>(c - 'A' + 10);
    } else {
      return false;
    }
    result = result * base + digit;
    // Checked after each digit, so result is at most a 32-bit max before the next step and the
    // 64-bit product cannot overflow, however long the number is.
    if (result > max) {
      return false;
    }
  }
  *value = static_cast<uint32_t>(result);
  return true;
}

// Returns false so that callers can report and leave in one statement; error may be null.
bool Fail(std::string* error, size_t line_number, const std::string& message) {
  if (error != nullptr) {
    *error = "line " + std::to_string(line_number) + ": " + message;
  }
  return false;
}

std::string Quoted(std::string_view text) {
  std::string quoted;
  quoted.reserve(text.size() + 2);
  quoted += '"';
  quoted += text;
  quoted += '"';
  return quoted;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A text field: "%XX" escapes undone, then UTF-8 without control characters.
// Empty and a message on failure.
std::string DecodeText(std::string_view field, std::string* failure) {
  std::string text;
  for (size_t i = 0; i < field.size(); ++i) {
    if (field[i] != '%') {
      text += field[i];
      continue;
    }
    // Both digits must lie inside the field. For "%2" at the end, i + 2 equals the field's size,
    // so it is refused instead of read past the end.
    const int high = i + 2 < field.size() ? HexValue(field[i + 1]) : -1;
    const int low = i + 2 < field.size() ? HexValue(field[i + 2]) : -1;
    if (high < 0 || low < 0) {
      *failure = "bad escape in the text (\"%\" needs two hexadecimal digits)";
      return {};
    }
    // "%23" gives 2 * 16 + 3 = 35, the byte of '#'.
    text += static_cast<char>(high * 16 + low);
    i += 2;
  }
  // Checked after the escapes are undone, so a character may be spelled byte by byte: "%E7%8C%AB"
  // is 猫.
  if (!IsValidUtf8(text)) {
    *failure = "the text is not UTF-8";
    return {};
  }
  // Finds control characters written as escapes, such as "%0A", which the check of the raw line
  // cannot see. The cast keeps bytes from 0x80 up from counting as negative where char is signed.
  for (char c : text) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
      *failure = "control character in the text";
      return {};
    }
  }
  return text;
}

// "frame text-edit start length [text]" or "frame text text".
bool ParseTextEvent(const std::vector<std::string_view>& fields, uint32_t frame, ReplayTextEvent* event,
                    std::string* failure) {
  event->frame = frame;
  // DecodeText returns an empty string on failure, so the message and not the text tells whether
  // it worked.
  const auto take_text = [&](std::string_view field) {
    std::string decode_failure;
    event->utf8 = DecodeText(field, &decode_failure);
    if (!decode_failure.empty()) *failure = decode_failure;
    return decode_failure.empty();
  };
  if (fields[1] == "text") {
    if (fields.size() != 3) {
      *failure = "expected 3 fields (frame, text, the text)";
      return false;
    }
    event->kind = ReplayTextEvent::Kind::kCommit;
    return take_text(fields[2]);
  }
  if (fields.size() != 4 && fields.size() != 5) {
    *failure = "expected 4 or 5 fields (frame, text-edit, start, length, the text)";
    return false;
  }
  event->kind = ReplayTextEvent::Kind::kEdit;
  uint32_t start = 0;
  uint32_t length = 0;
  if (!ParseNumber(fields[2], kReplayTextLimit, &start) ||
      !ParseNumber(fields[3], kReplayTextLimit, &length)) {
    *failure = "bad start or length (0 to " + std::to_string(kReplayTextLimit) + ")";
    return false;
  }
  event->start = static_cast<int32_t>(start);
  event->length = static_cast<int32_t>(length);
  // With four fields utf8 stays empty, which is the valid form for a conversion that has ended.
  return fields.size() == 4 || take_text(fields[4]);
}

}  // namespace

bool ParseReplayText(std::string_view text, ReplayScript* script, std::string* error) {
  ReplayScript parsed;
  bool have_header = false;
  uint32_t version = 0;
  // Shared by key and text events although they go into separate lists: after a text event at
  // frame 40, a key event at 39 is refused and one at 40 accepted.
  uint32_t last_frame = 0;
  std::vector<std::string_view> fields;
  size_t line_number = 0;
  size_t position = 0;
  while (position < text.size()) {
    // Blank and comment lines count too, so messages match the line numbers of an editor.
    ++line_number;
    size_t end = text.find('\n', position);
    if (end == std::string_view::npos) {
      end = text.size();
    }
    std::string_view line = text.substr(position, end - position);
    // For a last line without a newline this lands one past the text's size, which also ends the
    // loop.
    position = end + 1;
    if (!line.empty() && line.back() == '\r') {
      line.remove_suffix(1);
    }
    if (line.size() > kMaxLineLength) {
      return Fail(error, line_number, "line longer than " + std::to_string(kMaxLineLength) + " characters");
    }
    for (char c : line) {
      if (static_cast<unsigned char>(c) < 0x20 && c != '\t') {
        return Fail(error, line_number, "control character in the line");
      }
    }
    // Cuts at the first '#', even inside a text. This has to come before the escapes are undone,
    // so that a '#' written as "%23" survives.
    const size_t comment = line.find('#');
    if (comment != std::string_view::npos) {
      line = line.substr(0, comment);
    }
    // Five fields are the longest valid line, a text-edit with its text.
    if (!SplitFields(line, &fields, 5)) {
      return Fail(error, line_number, "too many fields");
    }
    if (fields.empty()) {
      continue;
    }
    if (!have_header) {
      if (fields.size() != 2 || fields[0] != kHeaderWord) {
        return Fail(error, line_number, "not a key replay (expected the header \"kwal-replay 2\")");
      }
      if (!ParseNumber(fields[1], 0xFFFF, &version) || version < 1 || version > kReplayFormatVersion) {
        return Fail(error, line_number,
                    "unsupported replay version " + Quoted(fields[1]) + " (this build reads versions 1 to " +
                        std::to_string(kReplayFormatVersion) + ")");
      }
      have_header = true;
      continue;
    }
    // The second field tells the kinds of line apart, as a key event has its channel number there.
    if (fields.size() >= 2 && (fields[1] == "text" || fields[1] == "text-edit")) {
      ReplayTextEvent text_event;
      std::string failure;
      if (version < 2) return Fail(error, line_number, "text events need version 2 (\"kwal-replay 2\")");
      if (!ParseNumber(fields[0], kMaxFrame, &text_event.frame)) {
        return Fail(error, line_number,
                    "bad frame " + Quoted(fields[0]) + " (0 to " + std::to_string(kMaxFrame) + ")");
      }
      if (text_event.frame < last_frame) {
        return Fail(
            error, line_number,
            "frame " + std::to_string(text_event.frame) + " comes after frame " + std::to_string(last_frame));
      }
      if (!ParseTextEvent(fields, text_event.frame, &text_event, &failure)) {
        return Fail(error, line_number, failure);
      }
      last_frame = text_event.frame;
      parsed.text_events.push_back(std::move(text_event));
      continue;
    }
    if (fields.size() != 4) {
      return Fail(error, line_number,
                  "expected 4 fields (frame, channel, key, state), found " + std::to_string(fields.size()));
    }
    ReplayEvent event;
    uint32_t channel = 0;
    uint32_t key = 0;
    if (!ParseNumber(fields[0], kMaxFrame, &event.frame)) {
      return Fail(error, line_number,
                  "bad frame " + Quoted(fields[0]) + " (0 to " + std::to_string(kMaxFrame) + ")");
    }
    if (event.frame < last_frame) {
      return Fail(
          error, line_number,
          "frame " + std::to_string(event.frame) + " comes after frame " + std::to_string(last_frame));
    }
    if (!ParseNumber(fields[1], 1, &channel)) {
      return Fail(error, line_number, "bad channel " + Quoted(fields[1]) + " (0 or 1)");
    }
    // ParseNumber has no lower limit, so zero is refused here.
    if (!ParseNumber(fields[2], 255, &key) || key == 0) {
      return Fail(error, line_number, "bad key code " + Quoted(fields[2]) + " (1 to 255)");
    }
    if (fields[3] == "down") {
      event.down = true;
    } else if (fields[3] != "up") {
      return Fail(error, line_number, "bad key state " + Quoted(fields[3]) + " (down or up)");
    }
    event.channel = static_cast<uint8_t>(channel);
    event.key_code = static_cast<uint8_t>(key);
    last_frame = event.frame;
    parsed.events.push_back(event);
  }
  if (!have_header) {
    return Fail(error, line_number, "not a key replay (the header \"kwal-replay 2\" is missing)");
  }
  *script = std::move(parsed);
  return true;
}

bool LoadReplayFile(const std::string& path, ReplayScript* script, std::string* error) {
  const auto fail = [&](const std::string& message) {
    if (error != nullptr) {
      *error = path + ": " + message;
    }
    return false;
  };
  // The pointer closes the file on every return, and does not call fclose when the open failed.
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (file == nullptr) {
    return fail(std::string("cannot open: ") + std::strerror(errno));
  }
  std::string text;
  char chunk[65536];
  size_t read = 0;
  while ((read = std::fread(chunk, 1, sizeof(chunk), file.get())) > 0) {
    // Tested before the append, so text never grows past the limit; a file of exactly 16 MiB is
    // accepted.
    if (text.size() + read > kMaxFileSize) {
      return fail("larger than " + std::to_string(kMaxFileSize >> 20) + " MiB");
    }
    text.append(chunk, read);
  }
  // fread returns 0 at the end of the file and on an error alike. Without this check a file read
  // in part would be parsed as if it were whole.
  if (std::ferror(file.get())) {
    return fail("read error");
  }
  std::string parse_error;
  if (!ParseReplayText(text, script, &parse_error)) {
    return fail(parse_error);
  }
  return true;
}

}  // namespace kwal::platform

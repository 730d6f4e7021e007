// The event information and the prize check: an event code of eight
// letters or digits, then a TAB and more.
#include <algorithm>
#include <cstring>

#include "net/event_server_replies.h"
#include "net/reply_payload.h"

namespace kwal {
namespace {

constexpr std::size_t kMaxStateLength = 11;

std::string_view TextOf(std::string_view payload) { return payload.substr(0, payload.find('\0')); }

bool IsDecimal(std::string_view text) {
  if (!text.empty() && text.front() == '-') text.remove_prefix(1);
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

bool IsValidEventCode(std::string_view code) {
  return code.size() == kEventCodeLength && std::all_of(code.begin(), code.end(), [](char c) {
           return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
         });
}

bool ParseEventInfoPayload(std::string_view payload, EventInfo& info) {
  const std::string_view text = TextOf(payload);
  const std::size_t tab = text.find('\t');
  if (tab == std::string_view::npos) return false;
  const std::string_view code = text.substr(0, tab);
  // The state runs to the next TAB or the end; what follows is for later
  // versions of the server.
  std::string_view state = text.substr(tab + 1);
  state = state.substr(0, state.find('\t'));
  if (!IsValidEventCode(code) || state.size() > kMaxStateLength || !IsDecimal(state)) return false;
  std::memcpy(info.code, code.data(), kEventCodeLength);
  info.code[kEventCodeLength] = '\0';
  info.state = ReadDecimal(state);
  return true;
}

bool ParsePrizeCheckPayload(std::string_view payload, const EventInfo& event, bool& won) {
  const std::string_view text = TextOf(payload);
  const std::string_view code = text.substr(0, text.find('\t'));
  if (!IsValidEventCode(code)) return false;
  won = code == std::string_view(event.code, strnlen(event.code, kEventCodeLength));
  return true;
}

bool ParseEventInfoReply(std::int32_t id, EventInfo& info) {
  return WithReplyPayload(id, [&](std::string_view payload) { return ParseEventInfoPayload(payload, info); });
}

bool ParsePrizeCheckReply(std::int32_t id, const EventInfo& event, bool& won) {
  return WithReplyPayload(
      id, [&](std::string_view payload) { return ParsePrizeCheckPayload(payload, event, won); });
}

}  // namespace kwal

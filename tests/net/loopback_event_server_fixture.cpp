/*
 * Plays the event server for the tests. Requests come in through Answer, which passes event page
 * GETs to Page, turns away posts that do not look like the game's with 403, and records the other
 * forms by path before replying. Replies are built from the texts, faults and refusals set by the
 * test and from the clone map, which uploads fill and searches and downloads read. Public methods
 * take the lock; the private helpers run with it already held and must not take it again, since
 * the mutex is not recursive.
 */
#include "net/loopback_event_server_fixture.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include "gamestate/clone_record_layout.h"
#include "net/base64.h"
#include "net/md5_hex.h"
#include "net/user_agent.h"

namespace kwal::test {
namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// An escape that is cut off or has a non-hex digit is kept as it stands: "%41+b" becomes "A b",
// while "%4" and "%zz" stay unchanged.
std::string UrlDecode(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      out += ' ';
    } else if (text[i] == '%' && i + 2 < text.size() + 0 && HexValue(text[i + 1]) >= 0 &&
               HexValue(text[i + 2]) >= 0) {
      out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
      // The loop's own step passes the '%', so only the two digits are skipped here.
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

// Only a to f are changed, which is enough for a hex digest.
std::string Upper(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

std::string EncodeClone(const CloneRecord& clone) {
  std::string text(kCloneBase64Length, '\0');
  std::size_t size = text.size();
  Base64EncodeClone(text.data(), &clone, &size);
  text.resize(size);
  return text;
}

// Both callers pass a zeroed record and use it only when this returns true.
bool DecodeClone(const std::string& text, CloneRecord& clone) {
  std::size_t size = sizeof clone.bytes;
  return Base64Decode(text.size(), text.data(), clone.bytes, &size);
}

}  // namespace

FormFields DecodeForm(const std::vector<std::uint8_t>& body) {
  std::string text(body.begin(), body.end());
  // Answer insists on a closing zero byte; without this cut it would end up in the last field's
  // value.
  text = text.substr(0, text.find('\0'));
  FormFields fields;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('&', start);
    if (end == std::string::npos) end = text.size();
    // Fields are cut apart before they are decoded, so an escaped '&' or '=' stays inside its
    // value. "a=1&b" gives ("a", "1") and ("b", "").
    const std::string field = text.substr(start, end - start);
    const std::size_t equals = field.find('=');
    fields.emplace_back(UrlDecode(field.substr(0, equals)),
                        equals == std::string::npos ? "" : UrlDecode(field.substr(equals + 1)));
    start = end + 1;
  }
  return fields;
}

// A missing field and an empty one look the same to the caller, so a clone search without "clcd"
// lists every clone.
std::string FieldValue(const FormFields& form, const std::string& name) {
  for (const auto& [key, value] : form) {
    if (key == name) return value;
  }
  return "";
}

void LoopbackEventServer::set_fault(ReplyFault fault) {
  std::lock_guard guard(lock_);
  fault_ = fault;
}

void LoopbackEventServer::set_deviation_text(std::string text) {
  std::lock_guard guard(lock_);
  deviation_text_ = std::move(text);
}

void LoopbackEventServer::set_rank_text(std::string text) {
  std::lock_guard guard(lock_);
  rank_text_ = std::move(text);
}

// All three values change under one lock, so no request sees a new event code with an old state.
void LoopbackEventServer::set_event(std::string code, int state, std::string prize_code) {
  std::lock_guard guard(lock_);
  event_code_ = std::move(code);
  event_state_ = state;
  prize_code_ = std::move(prize_code);
}

void LoopbackEventServer::set_page_fault(PageFault fault) {
  std::lock_guard guard(lock_);
  page_fault_ = fault;
}

void LoopbackEventServer::set_refusal(EventRefusal refusal) {
  std::lock_guard guard(lock_);
  refusal_ = refusal;
}

std::vector<std::string> LoopbackEventServer::PagesAsked() const {
  std::lock_guard guard(lock_);
  return pages_asked_;
}

// The two event pages, small HTML files of the tests' own with the event
// code put in.
testing::LoopbackReply LoopbackEventServer::Page(const testing::LoopbackRequest& request) {
  // Recorded with its query and before the faults are applied, so redirected and missing pages are
  // listed too.
  pages_asked_.push_back(request.path);
  const std::string& path = request.path;
  const std::size_t question = path.find('?');
  const std::string page = path.substr(0, question);
  const std::string code_field = "EventCode=";
  const std::size_t code_at = path.find(code_field);
  // The code is taken up to the end of the path, so EventCode has to be the last parameter.
  const std::string code = code_at == std::string::npos ? "" : path.substr(code_at + code_field.size());
  // A page fault is answered before the page name is looked at, so it holds for any path under
  // /event/.
  switch (page_fault_) {
    case PageFault::kRedirectElsewhere:
      return {302, "", "text/html", "https://pages.example.invalid" + path};
    case PageFault::kRedirectToHttp:
      return {302, "", "text/html", "http://127.0.0.1" + path};
    case PageFault::kNotFound:
      return {404, "", "text/html", ""};
    case PageFault::kNone:
      break;
  }
  std::string file;
  if (page == "/event/eventtest.php") file = "eventtest.html";
  if (page == "/event/prize.php") file = "prize.html";
  if (file.empty()) return {404, "", "text/html", ""};
  std::ifstream in(std::string(KWAL_TEST_SOURCE_DIR) + "/net/fixtures/event_pages/" + file, std::ios::binary);
  std::string html((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::size_t mark = html.find("{{CODE}}");
  // 8 is the length of the mark; only the first mark in the file is replaced.
  if (mark != std::string::npos) html.replace(mark, 8, code);
  return {200, html, "text/html; charset=UTF-8", ""};
}

std::vector<FormFields> LoopbackEventServer::FormsTo(const std::string& path) const {
  std::lock_guard guard(lock_);
  auto found = forms_.find(path);
  return found == forms_.end() ? std::vector<FormFields>() : found->second;
}

// A code already in the map gets the new record in place of the old one.
void LoopbackEventServer::AddClone(const std::string& code, const CloneRecord& clone) {
  std::lock_guard guard(lock_);
  clones_[code] = EncodeClone(clone);
}

std::string LoopbackEventServer::CloneText(const std::string& code) const {
  std::lock_guard guard(lock_);
  auto found = clones_.find(code);
  return found == clones_.end() ? "" : found->second;
}

int LoopbackEventServer::clone_count() const {
  std::lock_guard guard(lock_);
  return static_cast<int>(clones_.size());
}

// The reply is "0", the digest and the text, parted by tabs. The digest faults spoil only the
// middle part, so the text itself still arrives whole.
std::string LoopbackEventServer::DataReply(const std::string& text) const {
  std::string digest = Md5Hex(text.data(), text.size());
  if (fault_ == ReplyFault::kWrongDigest) digest = Md5Hex("other", 5);
  if (fault_ == ReplyFault::kUpperCaseDigest) digest = Upper(digest);
  return "0\t" + digest + "\t" + text;
}

// The fixed owner above the lookup is used when the code has no stored clone, its text does not
// decode, or kOtherOwner is set. The code, five owner fields, date, score, twelve numbers, wins
// and losses make 22 fields; the draws added at the end make 23.
std::string LoopbackEventServer::SummaryLine(const std::string& code) const {
  // code, name, model, birthday, sex, place, registered, score, six
  // abilities, six genres, wins, losses, draws; the owner's from the stored
  // record when it decodes.
  std::string owner = "\x83\x65\x83\x58\x83\x67,52,1990-04-05,F,13";
  CloneRecord clone{};
  auto stored = clones_.find(code);
  if (fault_ != ReplyFault::kOtherOwner && stored != clones_.end() && DecodeClone(stored->second, clone)) {
    using namespace clone_layout;
    // The length is bounded because the name is read straight from the record's bytes and may fill
    // its field without a closing zero.
    const char* name = reinterpret_cast<const char*>(clone.bytes + kName);
    char fields[96];
    std::snprintf(fields, sizeof fields, ",52,%04d-%02d-%02d,%s,%d", Load<std::uint16_t>(clone, kBirthYear),
                  clone.bytes[kBirthMonth], clone.bytes[kBirthDay],
                  clone.bytes[kSex] == 0 ? "M" : clone.bytes[kSex] == 1 ? "F" : "N", clone.bytes[kLocation]);
    owner = std::string(name, strnlen(name, kNameMaxLength)) + fields;
  }
  std::string line = code + "," + owner +
                     ",2024-01-02,72.5,"
                     "5000,5100,5200,5300,5400,5500,6000,6100,6200,6300,6400,6500,3,2";
  if (fault_ != ReplyFault::kMissingFields) line += ",1";
  return line;
}

testing::LoopbackReply LoopbackEventServer::Answer(const testing::LoopbackRequest& request) {
  std::lock_guard guard(lock_);
  // Page requests go first because they carry no form and would fail the checks below.
  if (request.method == "GET" && request.path.starts_with("/event/")) return Page(request);
  // The test for an empty body has to come before back(), which needs at least one byte.
  if (!IsEventServerUserAgent(request.user_agent) ||
      request.content_type != "application/x-www-form-urlencoded" || request.body.empty() ||
      request.body.back() != 0) {
    return {403, "not the game"};
  }
  const FormFields form = DecodeForm(request.body);
  // Recorded before the endpoint is chosen, so FormsTo also shows forms that are then refused with
  // a result code or 404, but not those turned away with 403.
  forms_[request.path].push_back(form);
  const std::string& path = request.path;
  if (path == "/interface/svr-ch/") return {200, refusal_ == EventRefusal::kServerCheck ? "9\t" : "0"};
  // From here on every endpoint needs an "nwk" value of 19 characters; a missing one counts as
  // length 0. The server check above is answered without it.
  if (FieldValue(form, "nwk").size() != 19) return {200, "5\t"};
  if (path == "/interface/dvtn-dl/") return {200, DataReply(deviation_text_)};
  if (path == "/interface/rank-dl/") return {200, DataReply(rank_text_)};
  if (path == "/interface/evif-dl/") {
    if (refusal_ == EventRefusal::kEventInfo) return {200, "9\t"};
    return {200, "0\t" + event_code_ + "\t" + std::to_string(event_state_)};
  }
  if (path == "/interface/pzwn-ch/") {
    if (refusal_ == EventRefusal::kPrizeCheck) return {200, "9\t"};
    return {200, "0\t" + prize_code_};
  }
  if (path == "/interface/cl-up/") {
    const std::string text = FieldValue(form, "clon");
    // The comparison is exact, so a right digest in capital letters is refused as well.
    if (FieldValue(form, "clmd") != Md5Hex(text.data(), text.size())) return {200, "7\t"};
    const std::string mode = FieldValue(form, "prcl");
    // The upload faults come after the digest check and return before anything is stored.
    if (fault_ == ReplyFault::kCodeFlip && mode == "R") return {200, "603\tregistered"};
    if (fault_ == ReplyFault::kCodeFlip && mode == "U") return {200, "604\tnot registered"};
    if (fault_ == ReplyFault::kLongCode) return {200, "0\tABCDEFGHIJKLMNOPQRSTUVWX"};
    char code[16];
    // The number is the map's size plus one, counting clones put in by AddClone: with two stored,
    // the next upload becomes CL000003.
    std::snprintf(code, sizeof code, "CL%06d", static_cast<int>(clones_.size()) + 1);
    clones_[code] = text;
    return {200, std::string("0\t") + code};
  }
  if (path == "/interface/clif-dl/") {
    std::string lines;
    // An empty result still goes out with code 0 and the digest of the empty text.
    if (fault_ == ReplyFault::kEmptySearch) return {200, DataReply(lines)};
    const std::string wanted = FieldValue(form, "clcd");
    const int count = fault_ == ReplyFault::kElevenLines ? 11 : 0;
    // The map is ordered, so the lines come sorted by code. The line break is put only between
    // lines, never after the last.
    for (const auto& [code, text] : clones_) {
      if (!wanted.empty() && code != wanted) continue;
      lines += (lines.empty() ? "" : "\r\n") + SummaryLine(code);
    }
    // These lines follow any stored matches. With no clone stored under the XX codes, they carry
    // the fixed owner.
    for (int i = 0; i < count; ++i) {
      char code[16];
      std::snprintf(code, sizeof code, "XX%06d", i);
      lines += (lines.empty() ? "" : "\r\n") + SummaryLine(code);
    }
    return {200, DataReply(lines)};
  }
  if (path == "/interface/cl-dl/") {
    auto found = clones_.find(FieldValue(form, "clcd"));
    if (found == clones_.end()) return {200, "3\t"};
    std::string text = found->second;
    // One Base64 group is four characters. DataReply computes the digest from the shortened text,
    // so the digest is right and only the length is wrong.
    if (fault_ == ReplyFault::kShortClone) text.resize(text.size() - 4);
    CloneRecord clone{};
    // The version is changed in a decoded copy that is encoded again. The stored clone stays as it
    // was, and the digest fits the changed text.
    if (fault_ == ReplyFault::kWrongVersion && DecodeClone(text, clone)) {
      clone_layout::Store<std::uint32_t>(clone, clone_layout::kVersion, 0x20071129);
      text = EncodeClone(clone);
    }
    return {200, DataReply(text)};
  }
  // These uploads are only recorded; a test reads them back through FormsTo.
  if (path == "/interface/pl-up/" || path == "/interface/gmrt-up/" || path == "/interface/clrt-up/") {
    return {200, "0\t"};
  }
  return {404, "no such endpoint"};
}

}  // namespace kwal::test

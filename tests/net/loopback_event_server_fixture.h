#pragma once
// An event server for the tests, behind the loopback HTTPS server: it checks
// the game's user agent and form, answers every endpoint from stored state
// with computed digests, and can spoil its replies the ways a broken server
// could.

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "gamestate/player_data.h"
#include "loopback_server/loopback_https_server.h"

namespace kwal::test {

enum class ReplyFault {
  kNone,
  kWrongDigest,      // a digest of other text
  kUpperCaseDigest,  // the right digest in capital letters
  kMissingFields,    // clone summaries of 22 fields
  kElevenLines,      // eleven clone summaries
  kShortClone,       // a clone text one group short
  kWrongVersion,     // a clone record of another version
  kCodeFlip,         // clone uploads refused: "R" with 603, "U" with 604
  kLongCode,         // a clone upload answered with a code of 24 letters
  kEmptySearch,      // clone searches answered with no line
  kOtherOwner,       // clone summaries name another owner than the record
};

// How the event pages are answered.
enum class PageFault {
  kNone,
  kRedirectElsewhere,  // a redirect to a page on another host
  kRedirectToHttp,     // a redirect to the same page without TLS
  kNotFound,           // HTTP 404
};

// Which of the event entrance's requests the server refuses (result code 9).
enum class EventRefusal { kNone, kServerCheck, kEventInfo, kPrizeCheck };

// One form, decoded: the fields in the order sent.
using FormFields = std::vector<std::pair<std::string, std::string>>;
FormFields DecodeForm(const std::vector<std::uint8_t>& body);
// The value of the first field of that name, or "" when there is none.
std::string FieldValue(const FormFields& form, const std::string& name);

class LoopbackEventServer {
 public:
  testing::LoopbackReply Answer(const testing::LoopbackRequest& request);

  void set_fault(ReplyFault fault);
  void set_deviation_text(std::string text);
  void set_rank_text(std::string text);
  // The event information's code and status and the prize check's code; a
  // prize code equal to the event code makes the player a winner.
  void set_event(std::string code, int state, std::string prize_code);
  void set_page_fault(PageFault fault);
  void set_refusal(EventRefusal refusal);
  // The event pages asked for ("/event/eventtest.php?EventCode=...").
  std::vector<std::string> PagesAsked() const;

  // The forms received, by endpoint path ("/interface/pl-up/").
  std::vector<FormFields> FormsTo(const std::string& path) const;
  // A clone record stored under a code, as an upload would store it.
  void AddClone(const std::string& code, const CloneRecord& clone);
  // The Base64 text of the clone stored under a code.
  std::string CloneText(const std::string& code) const;
  int clone_count() const;

 private:
  std::string DataReply(const std::string& text) const;
  testing::LoopbackReply Page(const testing::LoopbackRequest& request);
  std::string SummaryLine(const std::string& code) const;

  mutable std::mutex lock_;
  ReplyFault fault_ = ReplyFault::kNone;
  std::string deviation_text_ = "PL,VAL,50,10\r\nTA,TS_,123456,7890";
  std::string rank_text_ = "R,SA,90\r\nR,AB,75\r\nR,BC,60\r\nR,CD,45\r\nR,DE,30";
  std::string event_code_ = "EVT00001";
  int event_state_ = 1;
  std::string prize_code_ = "EVT00001";
  PageFault page_fault_ = PageFault::kNone;
  EventRefusal refusal_ = EventRefusal::kNone;
  std::vector<std::string> pages_asked_;
  std::map<std::string, std::vector<FormFields>> forms_;
  std::map<std::string, std::string> clones_;  // code -> Base64 text
};

}  // namespace kwal::test

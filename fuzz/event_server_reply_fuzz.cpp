// Feeds arbitrary bytes to the event server's reply parsers: once as whole
// payloads (through the digest check) and once as texts that passed it.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "net/event_server_replies.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  kwal::DeviationTable table;
  kwal::RankBoundaries boundaries;
  kwal::CloneSummaryList list;
  static kwal::CloneRecord record;
  kwal::EventInfo info;
  bool won = false;
  static_cast<void>(kwal::ParseDeviationPayload(input, table));
  static_cast<void>(kwal::ParseRankPayload(input, boundaries));
  static_cast<void>(kwal::ParseCloneListPayload(input, list));
  static_cast<void>(kwal::ParseClonePayload(input, record));
  static_cast<void>(kwal::ParseEventInfoPayload(input, info));
  static_cast<void>(kwal::ParsePrizeCheckPayload(input, info, won));
  kwal::ParseDeviationText(input, table);
  static_cast<void>(kwal::ParseRankText(input, boundaries));
  kwal::ParseCloneListText(input, list);
  return 0;
}

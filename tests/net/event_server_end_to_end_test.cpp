// Every request of the protocol through the game's client, over HTTPS, to
// the test event server, and its reply through its parser.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "gamestate/clone_slots.h"
#include "gamestate/le_field.h"
#include "net/event_server_client.h"
#include "net/event_server_fixture.h"
#include "net/event_server_replies.h"
#include "net/event_server_requests.h"
#include "net/loopback_event_server_fixture.h"
#include "net/network_services.h"
#include "net/record_keys.h"
#include "net/request_fixture.h"

namespace kwal {
namespace {

using test::FieldValue;
using test::ReplyFault;

// Routes the loopback server's requests to `events` in place of the base's path-echoing answer.
// Being a member of the derived class, `events` is destroyed before the base class and its server,
// so the destructor here has to cut the connection first.
class EventServerEndToEndTest : public test::EventServerTest {
 protected:
  EventServerEndToEndTest() {
    test::ResetRequestRecord();
    // The base constructor has already started the server and perhaps the client, so the answer is
    // swapped through SetAnswer and its lock. `events` is constructed before this body runs.
    SetAnswer([this](const testing::LoopbackRequest& request) { return events.Answer(request); });
  }
  ~EventServerEndToEndTest() override {
    // The server must not reach `events` once it is gone.
    StopEventServerClient();
    // SetAnswer needs the lock the server holds while it answers, so once this returns no answer
    // is still running inside `events`, and a late request gets a plain 500.
    SetAnswer([](const testing::LoopbackRequest&) { return testing::LoopbackReply{500, ""}; });
    test::ResetRequestRecord();
  }

  // Waits for the request; its result code (-99 when it failed).
  std::int32_t ResultOf(std::int32_t id) {
    EXPECT_TRUE(WaitUntilFinished(id));
    // EXPECT rather than ASSERT, because the function returns a value. The -99 then fails the
    // caller's comparison with 0 as well.
    EXPECT_EQ(NetGetResultState(id), kRequestDone) << id;
    return NetGetResultState(id) == kRequestDone ? NetGetResultError(id) : -99;
  }

  std::string ReplyText(std::int32_t id) {
    // The buffer takes the whole reply length, and the text is cut at its first zero byte. Without
    // one, find gives npos and the whole reply is kept.
    std::string reply(static_cast<std::size_t>(NetGetReplyLength(id)), '\0');
    NetCopyReply(id, reinterpret_cast<std::uint8_t*>(reply.data()), static_cast<std::int32_t>(reply.size()));
    return reply.substr(0, reply.find('\0'));
  }

  test::LoopbackEventServer events;
};

// The steps build on each other: the code returned by the upload is what the search and the
// download ask for, and the event read by RequestEventInfo is what the prize reply is compared
// with.
TEST_F(EventServerEndToEndTest, EveryRequestIsAnsweredAndParsed) {
  ASSERT_TRUE(client_started);
  EXPECT_EQ(ResultOf(RequestServerCheck()), 0);
  EXPECT_EQ(ResultOf(RequestPlayerUpload(0, false)), 0);
  EXPECT_EQ(ResultOf(RequestGameRecordUpload(0)), 0);
  EXPECT_EQ(ResultOf(RequestCloneResultUpload("CL999999", 1)), 0);
  EXPECT_EQ(FieldValue(events.FormsTo("/interface/pl-up/").at(0), "nwk"), "ABCD-EFGH-1234-5678");
  EXPECT_EQ(FieldValue(events.FormsTo("/interface/gmrt-up/").at(0), "rcnt"), "32");
  EXPECT_EQ(FieldValue(events.FormsTo("/interface/clrt-up/").at(0), "vscl"), "1");

  const std::int32_t deviation = RequestDeviationDownload();
  ASSERT_EQ(ResultOf(deviation), 0);
  DeviationTable table;
  ASSERT_TRUE(ParseDeviationReply(deviation, table));
  EXPECT_FLOAT_EQ(table.pairs[DeviationPairIndex("TA", "TS_")].mean, 12.3456f);
  EXPECT_FLOAT_EQ(table.pairs[DeviationPairIndex("PL", "VAL")].deviation, 10.0f);
  // Erased after parsing, since the parser reads the reply through the request id.
  NetEraseResult(deviation);

  const std::int32_t rank = RequestRankDownload();
  ASSERT_EQ(ResultOf(rank), 0);
  RankBoundaries boundaries;
  ASSERT_TRUE(ParseRankReply(rank, boundaries));
  EXPECT_EQ(boundaries.bounds, (std::array<std::int16_t, 6>{90, 75, 60, 45, 30, 0}));

  CloneRecord& own = *GetCurrentCloneRecord(0);
  own.bytes[0] = 1;
  // The factor 31 is odd, so the pattern repeats only after 256 bytes and a shifted or truncated
  // copy shows up. For example, byte 4 is 124 and byte 9 is 279 - 256 = 23.
  for (std::size_t i = 4; i < sizeof own.bytes; ++i) own.bytes[i] = static_cast<std::uint8_t>(i * 31);
  const std::int32_t upload = RequestCloneUpload(0, kCloneUploadRegister);
  ASSERT_EQ(ResultOf(upload), 0);
  const std::string code = ReplyText(upload);
  EXPECT_EQ(code, "CL000001");

  const std::int32_t search = RequestCloneSearch(code, 0, 0, 0, 0);
  ASSERT_EQ(ResultOf(search), 0);
  CloneSummaryList list;
  ASSERT_TRUE(ParseCloneListReply(search, list));
  ASSERT_EQ(list.count, 1);
  EXPECT_EQ(list.items[0].valid, 1);
  EXPECT_STREQ(list.items[0].code, "CL000001");

  const std::int32_t download = RequestCloneDownload(code);
  ASSERT_EQ(ResultOf(download), 0);
  CloneRecord downloaded{};
  ASSERT_TRUE(ParseCloneReply(download, downloaded));
  // Compares 8151 bytes because the parser leaves the record's last byte as it was.
  EXPECT_TRUE(std::equal(own.bytes, own.bytes + 8151, downloaded.bytes));

  const std::int32_t event = RequestEventInfo(0);
  ASSERT_EQ(ResultOf(event), 0);
  EXPECT_GT(NetGetReplyLength(event), 7);
  EventInfo info;
  ASSERT_TRUE(ParseEventInfoReply(event, info));
  EXPECT_STREQ(info.code, "EVT00001");
  EXPECT_EQ(info.state, 1);
  const std::int32_t prize = RequestPrizeCheck();
  ASSERT_EQ(ResultOf(prize), 0);
  bool won = false;
  ASSERT_TRUE(ParsePrizeCheckReply(prize, info, won));
  EXPECT_TRUE(won);
}

// A spoiled reply still finishes as a request with result 0; the fault shows only when the parser
// reads it. The upload comes first, while no fault is set, so that the later download has a clone
// to ask for.
TEST_F(EventServerEndToEndTest, SpoiledRepliesAreRefusedByTheirParsers) {
  CloneRecord& own = *GetCurrentCloneRecord(0);
  own.bytes[0] = 1;
  const std::int32_t upload = RequestCloneUpload(0, kCloneUploadRegister);
  ASSERT_EQ(ResultOf(upload), 0);
  const std::string code = ReplyText(upload);

  for (ReplyFault fault : {ReplyFault::kWrongDigest, ReplyFault::kUpperCaseDigest}) {
    events.set_fault(fault);
    const std::int32_t id = RequestDeviationDownload();
    ASSERT_EQ(ResultOf(id), 0);
    DeviationTable table;
    EXPECT_FALSE(ParseDeviationReply(id, table));
    EXPECT_EQ(table.valid, 0);
  }

  // A line with too few fields does not refuse the list: it is counted and marked not valid.
  events.set_fault(ReplyFault::kMissingFields);
  std::int32_t id = RequestCloneSearch(std::nullopt, 0, 0, 0, 0);
  ASSERT_EQ(ResultOf(id), 0);
  CloneSummaryList list;
  ASSERT_TRUE(ParseCloneListReply(id, list));
  ASSERT_EQ(list.count, 1);
  EXPECT_EQ(list.items[0].valid, 0);

  // Lines beyond the list's capacity are dropped and the reply is still accepted.
  events.set_fault(ReplyFault::kElevenLines);
  id = RequestCloneSearch(std::nullopt, 0, 0, 0, 0);
  ASSERT_EQ(ResultOf(id), 0);
  ASSERT_TRUE(ParseCloneListReply(id, list));
  EXPECT_EQ(list.count, kMaxCloneSummaries);

  events.set_fault(ReplyFault::kShortClone);
  id = RequestCloneDownload(code);
  ASSERT_EQ(ResultOf(id), 0);
  CloneRecord record{};
  // A marker that must survive, showing that a refused clone writes nothing into the caller's
  // record.
  record.bytes[0] = 7;
  EXPECT_FALSE(ParseCloneReply(id, record));
  EXPECT_EQ(record.bytes[0], 7);
}

}  // namespace
}  // namespace kwal

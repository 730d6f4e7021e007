/*
 * Feeds hand-written payloads straight to the reply parsers, with no server or request involved.
 * Deviation, rank, clone-list and clone payloads carry an MD5 digest, a TAB and the text, which
 * the tests build with Signed; event and prize payloads are bare fields. The tests tell three
 * outcomes apart: a refused reply that leaves the caller's data alone, an accepted reply without
 * text, and an accepted reply in which single lines are skipped or marked not valid.
 */
#include "net/event_server_replies.h"

#include <gtest/gtest.h>

#include <string>

#include "net/base64.h"
#include "net/md5_hex.h"
#include "net/record_keys.h"

namespace kwal {
namespace {

// A data payload: the text's digest, a TAB and the text.
std::string Signed(const std::string& text) { return Md5Hex(text.data(), text.size()) + "\t" + text; }

// The cast to unsigned char is needed because toupper is undefined for negative values, and the
// clone names hold bytes above 0x7F.
std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// A clone-search line with `fields` fields (23 is complete).
std::string SummaryLine(const std::string& code, int fields = 23) {
  // In order: code, name, model, birth date, sex, location, registration date, score, six
  // abilities, six genres, wins, losses and draws. The name is six bytes long, which the over-long
  // name test relies on when it replaces it.
  const std::string all[23] = {code,         "\x83\x65\x83\x58\x83\x67",
                               "52",         "1990-04-05",
                               "F",          "13",
                               "2024/01/02", "72.5",
                               "5000",       "5100",
                               "5200",       "5300",
                               "5400",       "5500",
                               "6000",       "6100",
                               "6200",       "6300",
                               "6400",       "6500",
                               "3",          "2",
                               "1"};
  std::string line;
  for (int i = 0; i < fields; ++i) line += (i == 0 ? "" : ",") + all[i];
  return line;
}

// The divisor depends on the key: 10000 for TA,TS_ (123456 becomes 12.3456), 1000 for DM,DR3 (5000
// becomes 5.0), 100 for WG,CUL (4000 becomes 40.0) and 1 for PL,TP_. The unknown key XX,YYY is
// passed over without refusing the reply.
TEST(DeviationReplyTest, ValuesAreDividedByTheirKeysScale) {
  DeviationTable table;
  ASSERT_TRUE(ParseDeviationPayload(
      Signed("TA,TS_,123456,7890\r\nDM,DR3,5000,250\r\nPL,TP_,,,1200,300\r\nXX,YYY,1,1\r\nWG,CUL,4000,500"),
      table));
  EXPECT_EQ(table.valid, 1);
  const DeviationPair speed = table.pairs[DeviationPairIndex("TA", "TS_")];
  EXPECT_FLOAT_EQ(speed.mean, 12.3456f);
  EXPECT_FLOAT_EQ(speed.deviation, 0.789f);
  EXPECT_FLOAT_EQ(table.pairs[DeviationPairIndex("DM", "DR3")].mean, 5.0f);
  EXPECT_FLOAT_EQ(table.pairs[DeviationPairIndex("DM", "DR3")].deviation, 0.25f);
  // A run of commas separates two fields.
  EXPECT_FLOAT_EQ(table.pairs[DeviationPairIndex("PL", "TP_")].mean, 1200.0f);
  EXPECT_FLOAT_EQ(table.pairs[DeviationPairIndex("WG", "CUL")].mean, 40.0f);
  // A pair without a place in the table gives -1, so an index must be checked before use when the
  // key is not known to exist.
  EXPECT_EQ(DeviationPairIndex("TA", "FK1"), -1);
  EXPECT_EQ(DeviationPairIndex("VD", "WNR"), kDeviationPairCount - 1);
}

TEST(DeviationReplyTest, ABadDigestLeavesTheTableUntouchedAndNoTextIsAnEmptyAnswer) {
  const std::string text = "TA,TS_,123456,7890";
  DeviationTable table;
  table.pairs[0].mean = 3;
  // An upper-case digest, the digest of another text and an empty digest are all refused when text
  // follows. The marker 3 and valid 0 must both survive.
  for (const std::string& payload :
       {Upper(Md5Hex(text.data(), text.size())) + "\t" + text, Md5Hex("x", 1) + "\t" + text, "\t" + text}) {
    EXPECT_FALSE(ParseDeviationPayload(payload, table)) << payload;
    EXPECT_EQ(table.valid, 0);
    EXPECT_EQ(table.pairs[0].mean, 3);
  }
  table.valid = 1;
  for (const std::string& payload : {std::string("0123\t"), std::string(""), std::string("abc")}) {
    // Set again in each round, so that the 0 expected below has to come from the parser. With no
    // text after a TAB, or no TAB at all, the digest is not compared and the reply counts as
    // empty.
    table.valid = 1;
    EXPECT_TRUE(ParseDeviationPayload(payload, table)) << payload;
    EXPECT_EQ(table.valid, 0) << payload;
  }
}

// A field that is too long drops its line instead of being cut to fit: TAX cut to TA, or TS__ cut
// to TS_, would have written 1 or 2 into the TA,TS_ pair. The good line after them is still read,
// 100 becoming 1.0.
TEST(DeviationReplyTest, OverLongFieldsAreNotTaken) {
  DeviationTable table;
  ASSERT_TRUE(ParseDeviationPayload(
      Signed("TAX,TS_,1,1\r\nTA,TS__,2,2\r\nTA,TS_,1234567890123456,1\r\nTA,ALE,100,200"), table));
  EXPECT_EQ(table.pairs[DeviationPairIndex("TA", "TS_")].mean, 0);
  EXPECT_FLOAT_EQ(table.pairs[DeviationPairIndex("TA", "ALE")].mean, 1.0f);
}

TEST(RankReplyTest, BoundsByKeyWithMinusOneForAnEmptyValue) {
  RankBoundaries boundaries;
  // Starting from 7 shows which bounds the parser writes. SA has no value and becomes -1, BC and
  // CD are absent and stay 7, the unknown QQ is ignored, and the sixth bound has no line here yet
  // is set to 0.
  boundaries.bounds = {7, 7, 7, 7, 7, 7};
  ASSERT_TRUE(ParseRankPayload(Signed("r,SA\r\nr,AB,78\r\nr,QQ,5\r\nr,DE,-3"), boundaries));
  EXPECT_EQ(boundaries.valid, 1);
  EXPECT_EQ(boundaries.bounds, (std::array<std::int16_t, 6>{-1, 78, 7, 7, -3, 0}));
}

// A bound is a 16-bit score: one beyond it refuses the whole reply and
// leaves the bounds as they were, instead of wrapping into another rank's
// range.
TEST(RankReplyTest, ABoundOutsideSixteenBitsRefusesTheReply) {
  struct Case {
    const char* value;
    bool taken;
    std::int16_t bound;
  };
  // 65626 is 65536 + 90, so cut to sixteen bits it would pass for a bound of 90. In "0042x"
  // reading stops at the x and gives 42.
  const Case cases[] = {
      {"32767", true, 32767}, {"-32768", true, -32768},      {"32768", false, 7}, {"-32769", false, 7},
      {"65626", false, 7},    {"999999999999999", false, 7}, {"0042x", true, 42},
  };
  for (const Case& c : cases) {
    RankBoundaries boundaries;
    boundaries.bounds = {7, 7, 7, 7, 7, 7};
    EXPECT_EQ(ParseRankPayload(Signed(std::string("r,SA,90\r\nr,AB,") + c.value), boundaries), c.taken)
        << c.value;
    EXPECT_EQ(boundaries.valid, c.taken ? 1 : 0) << c.value;
    EXPECT_EQ(boundaries.bounds[1], c.bound) << c.value;
    // The SA line is good and comes first, so a bound still at 7 shows that nothing is stored
    // until the whole reply has been accepted.
    EXPECT_EQ(boundaries.bounds[0], c.taken ? 90 : 7) << c.value;
  }
}

// Lines end at CR LF; a CR on its own still ends a line, and the byte after
// it begins the next one.
TEST(RankReplyTest, ALoneCarriageReturnKeepsTheNextLinesFirstByte) {
  RankBoundaries boundaries;
  // After 60 the first CR ends the line, and the following CR LF ends an empty line that is
  // skipped. The final CR is the last byte of the text, with no LF to look for after it.
  ASSERT_TRUE(ParseRankPayload(Signed("r,SA,90\rr,AB,78\r\nr,BC,60\r\r\nr,CD,40\r"), boundaries));
  EXPECT_EQ(boundaries.bounds, (std::array<std::int16_t, 6>{90, 78, 60, 40, 0, 0}));
}

TEST(CloneListReplyTest, SummariesFieldByField) {
  CloneSummaryList list;
  // The second line lacks its last field, the draws, so it tests the count of fields while its
  // code is still readable. Dates are taken with either dashes or slashes, F gives sex 1, and
  // abilities and genres are divided by 100 while the score is not.
  ASSERT_TRUE(ParseCloneListPayload(Signed(SummaryLine("AB12") + "\r\n" + SummaryLine("CD34", 22)), list));
  ASSERT_EQ(list.count, 2);
  const CloneSummary& first = list.items[0];
  EXPECT_EQ(first.valid, 1);
  EXPECT_STREQ(first.code, "AB12");
  EXPECT_STREQ(first.name, "\x83\x65\x83\x58\x83\x67");
  EXPECT_EQ(first.model, 52);
  EXPECT_EQ(first.birth_year, 1990);
  EXPECT_EQ(first.birth_month, 4);
  EXPECT_EQ(first.birth_day, 5);
  EXPECT_EQ(first.sex, 1);
  EXPECT_EQ(first.location, 13);
  EXPECT_EQ(first.reg_year, 2024);
  EXPECT_EQ(first.reg_month, 1);
  EXPECT_EQ(first.reg_day, 2);
  EXPECT_FLOAT_EQ(first.score, 72.5f);
  EXPECT_FLOAT_EQ(first.abilities[0], 50.0f);
  EXPECT_FLOAT_EQ(first.abilities[5], 55.0f);
  EXPECT_FLOAT_EQ(first.genres[0], 60.0f);
  EXPECT_FLOAT_EQ(first.genres[5], 65.0f);
  EXPECT_EQ(first.wins, 3);
  EXPECT_EQ(first.losses, 2);
  EXPECT_EQ(first.draws, 1);
  // 22 fields: counted, not valid.
  EXPECT_EQ(list.items[1].valid, 0);
  EXPECT_STREQ(list.items[1].code, "CD34");
}

TEST(CloneListReplyTest, LimitsOfLinesAndFields) {
  std::string lines;
  for (int i = 0; i < 12; ++i) lines += (i == 0 ? "" : "\r\n") + SummaryLine("C" + std::to_string(i));
  CloneSummaryList list;
  ASSERT_TRUE(ParseCloneListPayload(Signed(lines), list));
  EXPECT_EQ(list.count, kMaxCloneSummaries);
  // The lines are kept from the start of the reply, so the tenth entry is C9 and the last two
  // lines are dropped.
  EXPECT_STREQ(list.items[9].code, "C9");

  const std::string long_name = SummaryLine("AB12");
  std::string too_long_name = long_name;
  // "AB12," is five characters, so the name starts at 5 and its six bytes become 33. The other two
  // lines have a code of 21 characters and a code with a character that is neither letter nor
  // digit. All three lines are counted but not valid.
  too_long_name.replace(5, 6, std::string(33, 'n'));
  ASSERT_TRUE(ParseCloneListPayload(
      Signed(SummaryLine("ABCDEFGHIJ0123456789X") + "\r\n" + too_long_name + "\r\n" + SummaryLine("A&B")),
      list));
  EXPECT_EQ(list.count, 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(list.items[i].valid, 0) << i;
  }
  CloneSummaryList untouched;
  untouched.count = 4;
  EXPECT_FALSE(ParseCloneListPayload(Upper(Signed(SummaryLine("AB12"))), untouched));
  EXPECT_EQ(untouched.count, 4);
}

TEST(CloneReplyTest, ARecordMustDecodeToTheUploadedBytes) {
  CloneRecord source{};
  for (std::size_t i = 0; i < kCloneRecordSize; ++i) source.bytes[i] = static_cast<std::uint8_t>(i * 13);
  // The encoder takes the buffer's size through the pointer, so the string is sized before the
  // call.
  std::string text(kCloneBase64Length, '\0');
  std::size_t size = text.size();
  ASSERT_TRUE(Base64EncodeClone(text.data(), &source, &size));

  CloneRecord record{};
  // A marker in the last byte, which parsing must leave alone.
  record.bytes[kCloneRecordSize - 1] = 0xEE;
  ASSERT_TRUE(ParseClonePayload(Signed(text), record));
  EXPECT_TRUE(std::equal(source.bytes, source.bytes + 8151, record.bytes));
  EXPECT_EQ(record.bytes[kCloneRecordSize - 1], 0xEE);

  CloneRecord untouched{};
  untouched.bytes[0] = 9;
  // Four characters are one base64 group of three bytes, so these two texts are one group short
  // and one group long. Both are refused: the length has to match exactly.
  EXPECT_FALSE(ParseClonePayload(Signed(text.substr(0, text.size() - 4)), untouched));
  EXPECT_FALSE(ParseClonePayload(Signed(text + "QUJD"), untouched));
  EXPECT_EQ(untouched.bytes[0], 9);
  // Without text the reply is accepted and the record is cleared, so the 9 becomes 0. Success
  // alone therefore does not mean that a clone arrived.
  EXPECT_TRUE(ParseClonePayload("abc\t", untouched));
  EXPECT_EQ(untouched.bytes[0], 0);
}

TEST(EventReplyTest, EventCodeStateAndPrize) {
  EventInfo info;
  ASSERT_TRUE(ParseEventInfoPayload("EVT00001\t2", info));
  EXPECT_STREQ(info.code, "EVT00001");
  EXPECT_EQ(info.state, 2);
  // The state ends at the next TAB.
  EventInfo later;
  ASSERT_TRUE(ParseEventInfoPayload("EVT00002\t3\tlater fields", later));
  EXPECT_EQ(later.state, 3);
  // A short code padded with zero bytes never passes for a code.
  for (std::string_view bad : {std::string_view("EVT0001\t2"), std::string_view("EVT00001"),
                               std::string_view("EVT0000!\t1"), std::string_view("EVT00001\tx"),
                               std::string_view("EVT00001\t123456789012"), std::string_view("EV\0\0\0\0\0\0\t0", 11),
                               std::string_view("EVT00001\t\t2")}) {
    // The cases are a code of seven characters, a missing state, a code with a '!', a state that
    // is not a number, one that is too long, zero bytes inside the code, and an empty state. The
    // view with zero bytes needs its length given, or it would end at the first of them.
    EventInfo untouched;
    EXPECT_FALSE(ParseEventInfoPayload(bad, untouched)) << std::string(bad);
    EXPECT_STREQ(untouched.code, "");
  }
  bool won = false;
  // The code up to the first TAB is compared with info.code. Another code is a valid answer
  // meaning not won, while an empty reply is refused.
  ASSERT_TRUE(ParsePrizeCheckPayload("EVT00001\tmore", info, won));
  EXPECT_TRUE(won);
  ASSERT_TRUE(ParsePrizeCheckPayload("EVT00002", info, won));
  EXPECT_FALSE(won);
  EXPECT_FALSE(ParsePrizeCheckPayload("", info, won));
}

}  // namespace
}  // namespace kwal

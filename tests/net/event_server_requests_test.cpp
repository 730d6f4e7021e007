/*
 * Checks the path and the exact form text that each builder makes from the game's records, without
 * sending anything. The tests fill profile, record or clone slots, build a request, and compare
 * the result as text through PathText and FormText, so the order of the fields matters too. Where
 * input cannot make a request, the builder returns no value and the matching Request function
 * returns kNoRequest.
 */
#include "net/event_server_requests.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "gamestate/clone_slots.h"
#include "gamestate/le_field.h"
#include "gamestate/player_slot.h"
#include "gamestate/record_tables.h"
#include "net/base64.h"
#include "net/clone_search_terms.h"
#include "net/md5_hex.h"
#include "net/request_fixture.h"

namespace kwal {
namespace {

using test::FormText;
using test::kTestNetworkKeyField;
using test::PathText;

class EventServerRequestsTest : public test::RequestRecordTest {};

// The network key field comes first in every form built here except the server check's, which is
// empty.
std::string Key(const std::string& rest) { return std::string(kTestNetworkKeyField) + rest; }

TEST_F(EventServerRequestsTest, EndpointsAndTheirSimpleForms) {
  struct Case {
    EventServerRequest request;
    const char* path;
    std::string form;
  };
  // Slots count from 0 in the code and from 1 in the form, so event slot 2 is sent as slot=3. The
  // two clone builders return an optional, which is dereferenced because their codes are valid.
  const Case cases[] = {
      {BuildServerCheck(), "interface/svr-ch/", ""},
      {BuildDeviationDownload(), "interface/dvtn-dl/", Key("")},
      {BuildRankDownload(), "interface/rank-dl/", Key("")},
      {BuildPrizeCheck(), "interface/pzwn-ch/", Key("")},
      {BuildEventInfo(2), "interface/evif-dl/", Key("&slot=3")},
      {*BuildCloneDownload("AB12cd"), "interface/cl-dl/", Key("&clcd=AB12cd")},
      {*BuildCloneResultUpload("AB12cd", 2), "interface/clrt-up/", Key("&clcd=AB12cd&vscl=2")},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PathText(c.request), c.path);
    EXPECT_EQ(FormText(c.request), c.form) << c.path;
  }
}

TEST_F(EventServerRequestsTest, PlayerUploadSendsTheProfile) {
  PlayerData& profile = GetPlayerData(1);
  const char name[] = "\x83\x65\x83\x58\x83\x67 A&B";  // テスト A&B
  // sizeof includes the terminating zero, so the stored name ends where the literal does.
  std::memcpy(profile.name, name, sizeof name);
  profile.profile_code = 0x31;
  profile.birth_year = 1990;
  profile.birth_month = 4;
  profile.birth_day = 5;
  profile.creation_choices[0] = 1;
  profile.creation_choices[1] = 8;
  // Bytes are escaped one at a time: 0x83 becomes %83 while 0x65 is the letter e and stays, a
  // space becomes + and & becomes %26. The profile code 0x31 is sent as decimal 49, and location 8
  // is padded to 08.
  EXPECT_EQ(FormText(BuildPlayerUpload(1, false)),
            Key("&slot=2&prpl=R&name=%83e%83X%83g+A%26B&modl=49&bday=1990-04-05&sex=F&loc=08"));
  // A choice that stands for no sex leaves the value empty, but the field itself is still sent.
  profile.creation_choices[0] = 7;
  EXPECT_NE(FormText(BuildPlayerUpload(1, true)).find("&prpl=U&"), std::string::npos);
  EXPECT_NE(FormText(BuildPlayerUpload(1, true)).find("&sex=&loc=08"), std::string::npos);
}

TEST_F(EventServerRequestsTest, CloneSearchTerms) {
  struct Case {
    int kind;
    int a;
    int b;
    std::string terms;
  };
  // Month and day count from 0, so 3 and 9 are sent as 4 and 10, and -1 leaves a term out. A
  // from/to range adds 4 to scnt. The upper end of a rank is one below the next bound: choice 5
  // gives 0 to 34 because the next bound is 35. Kind 7 with 12 still sends and counts an empty
  // term.
  const Case cases[] = {
      {0, 0, 0, "scnt=0"},
      {1, 3, 9, "bdm=4&bdd=10&scnt=2"},
      {1, -1, 4, "bdd=5&scnt=1"},
      {2, 2, 0, "rgn=KT&loc=08&scnt=2"},
      {2, 2, -1, "rgn=KT&scnt=1"},
      // Default bounds 95, 80, 65, 50, 35, 0 and an empty profile (rank E).
      {3, 0, 0, "srfr[PL][VAL]=95&srto[PL][VAL]=100&scnt=4"},
      {3, 5, 0, "srfr[PL][VAL]=0&srto[PL][VAL]=34&scnt=4"},
      {3, 8, 0, "srfr[PL][VAL]=35&srto[PL][VAL]=100&scnt=4"},
      {3, -1, 0, "scnt=0"},
      // An empty profile's abilities and genres are 0.
      {4, 2, 1, "srfr[TA][ARE]=200&srto[TA][ARE]=1799&scnt=4"},
      {5, 5, 2, "srfr[WG][SPO]=1800&srto[WG][SPO]=10000&scnt=4"},
      {4, 0, 3, "scnt=0"},
      {7, 3, 0, "cnst=04&scnt=1"},
      {7, 12, 0, "cnst=&scnt=1"},
      {8, 1, 0, "srfr[VD][WNR]=2000&srto[VD][WNR]=3999&scnt=4"},
      {8, 5, 0, "scnt=0"},
      {9, 0, 0, "scnt=0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormText(*BuildCloneSearch(std::nullopt, 0, c.kind, c.a, c.b)), Key("&" + c.terms))
        << c.kind << " " << c.a << " " << c.b;
  }
  // A clone code replaces the other terms: kind 8 with choice 1 would have added a range, but the
  // code alone is sent and counted.
  EXPECT_EQ(FormText(*BuildCloneSearch("Zx9", 0, 8, 1, 0)), Key("&clcd=Zx9&scnt=1"));
}

TEST_F(EventServerRequestsTest, AbilityRangesAroundTheProfilesValue) {
  struct Case {
    float v;
    int b;
    int low;
    int high;
  };
  // Ranges are in hundredths: b 0 lies below the value, 1 around it and 2 above it. 55.5 is 5550,
  // and with b 1 it gives 5550 - 800 = 4750 to 5550 + 799 = 6349. The value is first held between
  // 10 and 90, so 95 with b 0 ends at 9000 - 801 = 8199.
  const Case cases[] = {
      {55.5f, 1, 4750, 6349}, {10.0f, 2, 1800, 10000}, {10.0f, 0, 0, 199},  {90.0f, 1, 8200, 9799},
      {50.0f, 0, 0, 4199},    {50.0f, 2, 5800, 10000}, {95.0f, 0, 0, 8199},
  };
  for (const Case& c : cases) {
    const SearchRange range = RelativeSearchRange(c.v, c.b);
    EXPECT_EQ(range.low, c.low) << c.v << " " << c.b;
    EXPECT_EQ(range.high, c.high) << c.v << " " << c.b;
  }
}

TEST_F(EventServerRequestsTest, AgeGroupsCountFromToday) {
  using namespace std::chrono;
  // A fixed date keeps the expected text independent of the day the test runs.
  SetLocalDateSource([] { return year_month_day{year{2024}, December, day{31}}; });
  EXPECT_EQ(FormText(*BuildCloneSearch(std::nullopt, 0, 6, 0, 0)),
            Key("&bdfr=2014-01-01&bdto=2024-12-31&scnt=2"));
  SetLocalDateSource([] { return year_month_day{year{2024}, February, day{28}}; });
  // Group 2 ends 20 years before today and starts 30 years back, with the month and day of
  // tomorrow. Group 6 is the open one, from 200 to 60 years back.
  EXPECT_EQ(FormText(*BuildCloneSearch(std::nullopt, 0, 6, 2, 0)),
            Key("&bdfr=1994-02-29&bdto=2004-02-28&scnt=2"));
  EXPECT_EQ(FormText(*BuildCloneSearch(std::nullopt, 0, 6, 6, 0)),
            Key("&bdfr=1824-02-29&bdto=1964-02-28&scnt=2"));
}

TEST_F(EventServerRequestsTest, ACloneCodeIsOnlyLettersAndDigits) {
  // A code is 1 to 20 letters or digits. An & let through would add a field of its own to the
  // form, and the last but one code has 21 characters.
  for (const char* code : {"", "AB&scnt=9", "AB CD", "ABCDEFGHIJ0123456789X", "%41"}) {
    EXPECT_FALSE(BuildCloneSearch(code, 0, 0, 0, 0).has_value()) << code;
    EXPECT_FALSE(BuildCloneDownload(code).has_value()) << code;
    EXPECT_FALSE(BuildCloneResultUpload(code, 1).has_value()) << code;
    EXPECT_EQ(RequestCloneDownload(code), kNoRequest) << code;
  }
  EXPECT_TRUE(BuildCloneDownload("ABCDEFGHIJ0123456789").has_value());
}

TEST_F(EventServerRequestsTest, RecordUploadSendsTheStagesWithARecord) {
  const int story_table = 1;  // C1L
  RecordEntry& best = GetTopRecordTable(0, story_table)[0];
  // Marks the entry as holding a record; stages without one are left out of the form.
  best.bytes[0] = 1;
  LeI32 value;
  value = 1234;
  // The value is stored little-endian at byte 16 and copied with memcpy, because the record is a
  // plain array of bytes.
  std::memcpy(best.bytes + 16, &value, sizeof value);
  GetPlayerData(0).experience_points = 777;
  const std::string form = FormText(BuildGameRecordUpload(0));
  EXPECT_EQ(PathText(BuildGameRecordUpload(0)), "interface/gmrt-up/");
  // rfind with position 0 matches only at the start, so this checks the beginning of the form.
  EXPECT_EQ(form.rfind(Key("&slot=1&recd[PL][VAL]=0&recd[PL][TP_]=777&recd[TA][TS_]=0&recd[TA][TSE]=0"), 0),
            0u)
      << form;
  EXPECT_NE(form.find("&recd[TA][FAW]=0&recd[TA][FK1]=0"), std::string::npos) << form;
  EXPECT_NE(form.find("&recd[TA][WK5]=0&recd[WG][ACD]=0"), std::string::npos) << form;
  const std::size_t story = form.find("&recd[ST]");
  ASSERT_NE(story, std::string::npos) << form;
  EXPECT_EQ(form.substr(story), "&recd[ST][C1L]=1234&rcnt=34");
  // No second story field may follow, since a single stage has a record.
  EXPECT_EQ(form.find("&recd[ST]", story + 1), std::string::npos);
}

TEST_F(EventServerRequestsTest, CloneUploadCarriesTheRecordAndItsDigest) {
  CloneRecord& clone = *GetCurrentCloneRecord(0);
  clone.bytes[0] = 1;
  for (std::size_t i = 8; i < 700; ++i)
    clone.bytes[i] = static_cast<std::uint8_t>(0xF8 + i % 8);  // '+' and '/'
  LeF32 score;
  // The score is cut, not rounded: 61.9 is sent as 61.
  score = 61.9f;
  std::memcpy(clone.bytes + 7064, &score, sizeof score);
  const std::optional<EventServerRequest> built = BuildCloneUpload(0, kCloneUploadChange);
  ASSERT_TRUE(built.has_value());
  const EventServerRequest& request = *built;
  EXPECT_EQ(PathText(request), "interface/cl-up/");
  const std::string form = FormText(request);
  EXPECT_EQ(form.rfind(Key("&slot=1&prcl=C&recd[PL][VAL]=61&recd[TA][TS_]=0"), 0), 0u) << form.substr(0, 200);

  std::string text(kCloneBase64Length, '\0');
  std::size_t size = text.size();
  ASSERT_TRUE(Base64EncodeClone(text.data(), &clone, &size));
  // The digest covers the base64 text before it is escaped for the form, so the receiver has to
  // unescape first and compare afterwards.
  EXPECT_NE(form.find("&clmd=" + Md5Hex(text.data(), text.size()) + "&clon="), std::string::npos);
  // The clone is the last field, so everything after the six characters of "&clon=" is its text.
  const std::string sent = form.substr(form.find("&clon=") + 6);
  // Each + or / grows to three characters when escaped, which makes the sent text longer than the
  // base64 text.
  EXPECT_GT(sent.size(), kCloneBase64Length);
  EXPECT_EQ(sent.find_first_of("+/"), std::string::npos);
  std::string unescaped;
  for (std::size_t i = 0; i < sent.size(); ++i) {
    if (sent[i] == '%') {
      unescaped += static_cast<char>(std::stoi(sent.substr(i + 1, 2), nullptr, 16));
      // Skips the two hex digits; the loop's own step moves past the percent sign.
      i += 2;
    } else {
      unescaped += sent[i];
    }
  }
  EXPECT_EQ(unescaped, text);
  // An unknown upload kind still makes a request, with an empty prcl.
  EXPECT_NE(FormText(*BuildCloneUpload(0, 5)).find("&prcl=&"), std::string::npos);
}

// A profile without a clone of its own has nothing to upload: no request is
// made, rather than one carrying a record of zeros.
TEST_F(EventServerRequestsTest, ACloneUploadWithoutAnOwnCloneIsRefused) {
  ClearCloneRecord(0);
  ASSERT_TRUE(IsCloneSlotEmpty(0));
  EXPECT_FALSE(BuildCloneUpload(0, kCloneUploadRegister).has_value());
  EXPECT_EQ(RequestCloneUpload(0, kCloneUploadRegister), kNoRequest);
}

}  // namespace
}  // namespace kwal

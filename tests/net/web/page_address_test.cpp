// Which addresses the page panel fetches, and the event pages' addresses.
#include "net/web/page_address.h"

#include <gtest/gtest.h>

namespace kwal {
namespace {

// The event server and the page base get different hosts and ports, so a result shows which of the
// two it was taken from.
EventServerSettings Settings(std::string page_base) {
  EventServerSettings settings;
  settings.host = "events.example.net";
  settings.port = 8443;
  settings.page_base = std::move(page_base);
  return settings;
}

TEST(PageAddressTest, OnlyHttpsOnThePagesHostIsFetched) {
  const EventServerSettings settings = Settings("https://pages.example.net");
  struct Case {
    const char* url;
    bool allowed;
  };
  // The host is compared without regard to case, and :443 equals no port at all. Port 8443 is
  // refused although the event server uses it, because the page base names no port and so means
  // 443. The host has to match as a whole: pages.example.net.evil.example only begins with it.
  const Case cases[] = {
      {"https://pages.example.net/event/eventtest.php?EventCode=AB12CD34", true},
      {"https://PAGES.example.net:443/event/prize.php", true},
      {"http://pages.example.net/event/eventtest.php", false},
      {"https://other.example.net/event/eventtest.php", false},
      {"https://pages.example.net:8443/event/eventtest.php", false},
      {"https://pages.example.net.evil.example/x", false},
      {"https://user@pages.example.net/x", false},
      {"https://pages.example.net/event/../admin", false},
      {"https://pages.example.net/x#frag", false},
      {"https://pages.example.net/x?a=<b>", false},
      {"javascript:alert(1)", false},
      {"", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AllowedPageAddress(c.url, settings).has_value(), c.allowed) << c.url;
  }
  // The parts come out split: the path without its leading slash, the query without its question
  // mark, and the port filled in as 443 although the address names none.
  const auto address = AllowedPageAddress(cases[0].url, settings);
  ASSERT_TRUE(address.has_value());
  EXPECT_EQ(address->host, "pages.example.net");
  EXPECT_EQ(address->port, 443);
  EXPECT_EQ(address->path, "event/eventtest.php");
  EXPECT_EQ(address->query, "EventCode=AB12CD34");
}

TEST(PageAddressTest, ThePagesComeFromTheEventServerWithoutAPageBase) {
  // Without a page base, the address is built from the host and port of the event server.
  EXPECT_EQ(EventPageBase(Settings("")), "https://events.example.net:8443");
  // The final slash is cut, because EventPageUrl adds its own slash after the base.
  EXPECT_EQ(EventPageBase(Settings("https://pages.example.net/")), "https://pages.example.net");
  // A base the panel could never fetch from gives none.
  EXPECT_EQ(EventPageBase(Settings("http://pages.example.net")), "");
  // A base with a path is refused as well; only a scheme and host, with or without a final slash,
  // are accepted here.
  EXPECT_EQ(EventPageBase(Settings("https://pages.example.net/sub")), "");
  // The address lies on the very host of the base, yet an http base allows nothing.
  EXPECT_FALSE(AllowedPageAddress("http://pages.example.net/x", Settings("http://pages.example.net")));
  EventServerSettings none;
  EXPECT_EQ(EventPageBase(none), "");
}

TEST(PageAddressTest, TheEventCodeIsEscapedInThePageAddress) {
  EXPECT_EQ(EventPageUrl("https://h", "eventtest.php", "AB12cd34"), "https://h/event/eventtest.php?EventCode=AB12cd34");
  // The length of 6 is given because the text holds a zero byte, at which a plain C string would
  // end. That byte becomes %00, and & and = become %26 and %3D, so the code can't add a parameter
  // of its own.
  EXPECT_EQ(EventPageUrl("https://h", "prize.php", std::string_view("A&b=\0/", 6)),
            "https://h/event/prize.php?EventCode=A%26b%3D%00%2F");
}

}  // namespace
}  // namespace kwal

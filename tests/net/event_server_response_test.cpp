/*
 * Checks how a raw reply is split into the number in front and the bytes after the first tab, with
 * one table of replies to accept and one to refuse. Lengths are passed throughout, so zero bytes
 * take part.
 */
#include "net/event_server_response.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace kwal {
namespace {

std::optional<SplitResponse> Split(std::string_view text) {
  return SplitEventServerResponse(
      std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

std::string ReplyOf(const SplitResponse& split) {
  return std::string(split.reply.begin(), split.reply.end());
}

TEST(EventServerResponseTest, ResultCodeAndReplyAreSplitAtTheFirstTab) {
  struct Case {
    std::string_view response;
    std::int32_t code;
    std::string_view reply;  // with its terminating zeros
  };
  // One zero follows the reply when there is no tab and two when there is. Later tabs stay in the
  // reply, and a zero byte ends it. 4294967297 is 2^32 + 1, so it wraps to 1.
  const Case cases[] = {
      {"12\tabc", 12, std::string_view("abc\0\0", 5)},
      {"0", 0, std::string_view("\0", 1)},
      {"0\t", 0, std::string_view("\0\0", 2)},
      {"-7\tx\ty", -7, std::string_view("x\ty\0\0", 5)},
      {std::string_view("3\tab\0cd", 7), 3, std::string_view("ab\0\0", 4)},
      // 32-bit arithmetic that wraps.
      {"4294967297\t", 1, std::string_view("\0\0", 2)},
  };
  for (const Case& c : cases) {
    const std::optional<SplitResponse> split = Split(c.response);
    ASSERT_TRUE(split.has_value()) << c.response;
    EXPECT_EQ(split->result_code, c.code) << c.response;
    EXPECT_EQ(ReplyOf(*split), c.reply) << c.response;
  }
}

TEST(EventServerResponseTest, TextThatIsNotAResultCodeIsRefused) {
  // The last text is written as two literals because "\00" in one would be a single octal escape.
  for (std::string_view response :
       {std::string_view(""), std::string_view("\tabc"), std::string_view("-\t"), std::string_view("OK"),
        std::string_view("<html>500</html>"), std::string_view("1 2\tx"), std::string_view("0\r\n"),
        std::string_view("\0"
                         "0",
                         2)}) {
    EXPECT_FALSE(Split(response).has_value()) << response;
  }
}

}  // namespace
}  // namespace kwal

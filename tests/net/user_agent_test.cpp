/*
 * Builds user agents from fixed seeds and feeds them, whole or damaged, to the check that
 * recognises the game.
 */
#include "net/user_agent.h"

#include <gtest/gtest.h>

namespace kwal {
namespace {

TEST(UserAgentTest, EveryBuiltAgentCarriesItsCheckDigits) {
  for (std::uint32_t seed : {0u, 1u, 1700000000u, 0xFFFFFFFFu}) {
    const std::string agent = BuildUserAgent(seed);
    // Asserted first, since the loop below indexes past the prefix.
    ASSERT_EQ(agent.size(), kUserAgentLength) << agent;
    EXPECT_EQ(agent.substr(0, kUserAgentPrefix.size()), kUserAgentPrefix);
    EXPECT_TRUE(IsEventServerUserAgent(agent)) << agent;
    // The seven random digits are 1 to 9.
    for (std::size_t i : {0u, 1u, 4u, 5u, 6u, 7u, 8u}) {
      // Positions 2 and 3 after the prefix are left out of this range check.
      const char digit = agent[kUserAgentPrefix.size() + i];
      EXPECT_TRUE(digit >= '1' && digit <= '9') << agent;
    }
  }
  // The seed alone decides the agent, so equal seeds give equal text.
  EXPECT_NE(BuildUserAgent(1), BuildUserAgent(2));
  EXPECT_EQ(BuildUserAgent(5), BuildUserAgent(5));
}

TEST(UserAgentTest, AWrongCheckDigitOrFormIsNotTheGame) {
  std::string agent = BuildUserAgent(42);
  std::string wrong = agent;
  char& check = wrong[kUserAgentPrefix.size() + 2];
  // Moves to another digit, with 9 wrapping to 0, so the text keeps its form and only the check
  // digit is wrong.
  check = check == '9' ? '0' : static_cast<char>(check + 1);
  EXPECT_FALSE(IsEventServerUserAgent(wrong));
  EXPECT_FALSE(IsEventServerUserAgent(agent.substr(1)));
  EXPECT_FALSE(IsEventServerUserAgent("curl/7.88.1"));
  std::string zero = agent;
  // No seed gives a 0 here, as this place holds 1 to 9.
  zero[kUserAgentPrefix.size()] = '0';
  EXPECT_FALSE(IsEventServerUserAgent(zero));
}

}  // namespace
}  // namespace kwal

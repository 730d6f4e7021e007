/*
 * Makes and recognises the client's user agent. BuildUserAgent draws seven digits and places two
 * check digits among them; IsEventServerUserAgent separates them again and recomputes the check
 * with the same UserAgentCheckDigits.
 */
#include "net/user_agent.h"

#include <random>

namespace kwal {
namespace {

constexpr int kRandomDigitCount = 7;
// Where the check digits stand among the nine.
constexpr std::size_t kCheckPosition = 2;

}  // namespace

// For the digits 1 to 7 in order the first sum is 94, giving 4, and the second is 140, giving (140
// + 4) % 10 = 4; the agent then ends in "124434567".
std::array<int, 2> UserAgentCheckDigits(const std::array<int, 7>& random_digits) {
  // Weighted sums, so that a swapped pair of digits changes at least one
  // check digit.
  constexpr int kFirstWeights[kRandomDigitCount] = {3, 7, 1, 3, 7, 1, 3};
  constexpr int kSecondWeights[kRandomDigitCount] = {1, 2, 3, 4, 5, 6, 7};
  int first = 0;
  int second = 0;
  for (int i = 0; i < kRandomDigitCount; ++i) {
    first += kFirstWeights[i] * random_digits[i];
    second += kSecondWeights[i] * random_digits[i];
  }
  first %= 10;
  second = (second + first) % 10;
  return {first, second};
}

std::string BuildUserAgent(std::uint32_t seed) {
  std::minstd_rand generator(seed == 0 ? 1 : seed);
  std::array<int, kRandomDigitCount> digits{};
  // The range is 1 to 9 because IsEventServerUserAgent refuses a 0 among the random digits.
  for (int& digit : digits) digit = static_cast<int>(generator() % 9) + 1;
  const std::array<int, 2> check = UserAgentCheckDigits(digits);
  std::string agent(kUserAgentPrefix);
  auto put = [&agent](int digit) { agent += static_cast<char>('0' + digit); };
  put(digits[0]);
  put(digits[1]);
  put(check[0]);
  put(check[1]);
  for (int i = 2; i < kRandomDigitCount; ++i) put(digits[i]);
  return agent;
}

bool IsEventServerUserAgent(std::string_view text) {
  if (text.size() != kUserAgentLength || text.substr(0, kUserAgentPrefix.size()) != kUserAgentPrefix)
    return false;
  const std::string_view tail = text.substr(kUserAgentPrefix.size());
  std::array<int, kRandomDigitCount> digits{};
  std::array<int, 2> check{};
  // The length test above leaves nine characters; two are check digits, so random stays within the
  // seven places.
  for (std::size_t i = 0, random = 0; i < tail.size(); ++i) {
    if (tail[i] < '0' || tail[i] > '9') return false;
    const int digit = tail[i] - '0';
    if (i == kCheckPosition || i == kCheckPosition + 1) {
      check[i - kCheckPosition] = digit;
    } else {
      if (digit == 0) return false;
      digits[random++] = digit;
    }
  }
  return check == UserAgentCheckDigits(digits);
}

}  // namespace kwal

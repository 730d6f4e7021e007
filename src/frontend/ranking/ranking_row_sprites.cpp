/*
 * Builds the sprites of one ranking row and slides them down into place. BuildRankingRow gives
 * each sprite of a row the same delay and start height, with a target near the row's own height.
 * Each call of Put first uses up the delay, drawing nothing, and then moves the sprite closer to
 * its target and draws it.
 */
#include "frontend/ranking/ranking_row_sprites.h"

#include <algorithm>

#include "frontend/name_entry/name_entry_letters.h"
#include "render2d/sprite_put.h"

namespace kwal {
namespace {

constexpr std::uint16_t kAnchorTopLeft = 5;
constexpr float kStartY = 100.0f;
constexpr float kRowDepth = 0.00005f;
constexpr float kBackdropDepth = 0.00006f;
constexpr int kFirstRankSprite = 825;
constexpr int kFirstScoreDigit = 872;
constexpr int kScoreDigits = 7;
constexpr int kTimeDigitBase = 824;        // + the ASCII digit: 872 to 881
constexpr int kHundredthsDigitBase = 835;  // + the ASCII digit: 883 to 892
constexpr int kMinuteSeparator = 882;
constexpr int kSecondSeparator = 893;
constexpr int kBackdropSprite = 901;
constexpr int kProgressSprites[7] = {898, 900, 894, 895, 896, 897, 899};

// Returns the character code, not the digit's value, as the digit bases expect. Anything else
// counts as '0', which keeps the sprite number within the digits.
int DigitByte(char digit) { return digit >= '0' && digit <= '9' ? digit : '0'; }

}  // namespace

void CRankingSpr::Put() {
  if (delay > 0) {
    --delay;
    return;
  }
  // A tenth of the way left plus 0.1, so the move slows down but still arrives, and the minimum
  // stops it from overshooting. From 100 towards 136 the first step is 3.7.
  if (y < target_y) y = std::min(target_y, y + (target_y - y) * 0.1f + 0.1f);
  PutSprite(0, kAnchorTopLeft, sprite, x, y, depth, 1.0f, 1.0f, 1.0f);
}

int RankingProgressSprite(std::int32_t progress) {
  return progress >= 0 && progress < 7 ? kProgressSprites[progress] : -1;
}

std::vector<CRankingSpr> BuildRankingRow(const RankingEntry& entry, int rank_index) {
  const int row = rank_index % 5;
  // Ranks fill pages of five rows, so index 5 is back at the top. Row 0 waits 75 calls and row 4
  // only 15: the lowest row comes in first.
  const std::int32_t delay = 75 - 15 * row;
  const float target = 56.0f * static_cast<float>(row) + 136.0f;
  std::vector<CRankingSpr> sprites;
  auto add = [&](int sprite, float x, float target_y, float depth) {
    // A negative number stands for no sprite. The columns have fixed places, so the gap moves
    // nothing else.
    if (sprite < 0) return;
    sprites.push_back(CRankingSpr{sprite, x, kStartY, target_y, depth, delay});
  };
  add(kFirstRankSprite + rank_index, 48.0f, target - 8.0f, kRowDepth);
  add(RankingProgressSprite(static_cast<std::int32_t>(static_cast<std::uint32_t>(entry.value))), 144.0f,
      target, kRowDepth);
  for (int i = 0; i < 3; ++i) {
    const int letter = entry.letters[i] == 0xFF ? -1 : entry.letters[i];
    add(RankingLetterSprite(letter), 232.0f + 32.0f * static_cast<float>(i), target, kRowDepth);
  }
  // Seven digits, most significant first; the leading zeros are not drawn.
  std::uint32_t score = std::min<std::uint32_t>(static_cast<std::uint32_t>(entry.score), 9'999'999u);
  int digits[kScoreDigits];
  // Filled from the right: 1234 becomes 0 0 0 1 2 3 4, and its first drawn digit is at x 392.
  for (int i = kScoreDigits - 1; i >= 0; --i) {
    digits[i] = static_cast<int>(score % 10);
    score /= 10;
  }
  bool leading = true;
  for (int i = 0; i < kScoreDigits; ++i) {
    if (leading && digits[i] == 0) continue;
    leading = false;
    add(kFirstScoreDigit + digits[i], 344.0f + 16.0f * static_cast<float>(i), target, kRowDepth);
  }
  add(kTimeDigitBase + DigitByte(entry.minutes[0]), 472.0f, target, kRowDepth);
  add(kTimeDigitBase + DigitByte(entry.minutes[1]), 488.0f, target, kRowDepth);
  add(kMinuteSeparator, 504.0f, target, kRowDepth);
  add(kTimeDigitBase + DigitByte(entry.seconds[0]), 512.0f, target, kRowDepth);
  add(kTimeDigitBase + DigitByte(entry.seconds[1]), 528.0f, target, kRowDepth);
  add(kSecondSeparator, 544.0f, target, kRowDepth);
  add(kHundredthsDigitBase + DigitByte(entry.hundredths[0]), 552.0f, target, kRowDepth);
  add(kHundredthsDigitBase + DigitByte(entry.hundredths[1]), 568.0f, target, kRowDepth);
  // Added last but still behind the row, because its depth is the greater one.
  add(kBackdropSprite, 24.0f, target - 16.0f, kBackdropDepth);
  return sprites;
}

}  // namespace kwal

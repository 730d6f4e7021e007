#include "world/effects/fcv_effect_table.h"

#include <array>
#include <vector>

#include "app/loading/pack_tables.h"

namespace kwal {
namespace {

using Part = FcvPartRow;

// The parts' models. Those whose ids the player blends additively
// (bit 0x200) are the bright ones: sparks, flashes and embers.
constexpr std::uint16_t kFlashCard = 306;    // additive glow, coloured on every mesh
constexpr std::uint16_t kSparkStreak = 308;  // additive streak
constexpr std::uint16_t kEmber = 309;        // additive dot
constexpr std::uint16_t kRecoilFlash = 211;  // additive star
constexpr std::uint16_t kScrollCard = 214;   // additive striped card
constexpr std::uint16_t kSmokePuff = 330;
constexpr std::uint16_t kBloodDrop = 331;
constexpr std::uint16_t kSplashDrop = 332;
constexpr std::uint16_t kWhiteCard = 333;
constexpr std::uint16_t kSlimeFirst = 502;  // the slime flip-book, 60 models
constexpr std::uint16_t kSlimeLast = 561;

// Flags of the usual parts.
constexpr std::uint32_t kFacing = kFcvFacesCamera | kFcvTransparent;              // 0x11
constexpr std::uint32_t kFacingColoured = kFacing | kFcvColoured;                 // 0x31
constexpr std::uint32_t kFacingScrolled = kFacing | kFcvColoured | kFcvScrolled;  // 0x71

constexpr Part Card(std::int16_t track, std::int16_t extra, std::int16_t first, std::int16_t last,
                    std::uint16_t model, std::uint32_t flags) {
  return {track, extra, first, last, model, model, 0, 0.0f, 1, flags};
}

// Effect 0: 31 cards of slime over the screen, each flipping through the
// slime's 60 models from its own frame.
constexpr std::array<Part, 31> SlimeParts() {
  std::array<Part, 31> parts{};
  for (int j = 0; j < 31; ++j) {
    parts[j] = {static_cast<std::int16_t>(127 + j),       0,    0, 60,          kSlimeFirst, kSlimeLast,
                static_cast<std::uint16_t>((j * 7) % 60), 1.0f, 1, kFcvFlipBook};
  }
  return parts;
}

// Effect 15, the hit spark: 16 streaks flying out, then four flashes at
// the centre, each kind with one colour block.
constexpr std::array<Part, 20> SparkParts() {
  std::array<Part, 20> parts{};
  for (int j = 0; j < 16; ++j)
    parts[j] = Card(static_cast<std::int16_t>(160 + j), 180, 0, 30, kSparkStreak, kFacing);
  for (int j = 0; j < 4; ++j)
    parts[16 + j] = Card(static_cast<std::int16_t>(176 + j), 181, static_cast<std::int16_t>(2 * j),
                         static_cast<std::int16_t>(14 + 2 * j), kFlashCard, kFacingColoured);
  return parts;
}

// Falling blood: kind 0 (effect 3) a few large drops close to the camera,
// kinds 1 and 2 (effects 2 and 1) smaller, further away.
constexpr Part kBloodLarge[] = {
    Card(185, 191, 0, 40, kBloodDrop, kFacing),
    Card(186, 191, 0, 40, kBloodDrop, kFacing),
    Card(187, 191, 4, 40, kBloodDrop, kFacing),
};
constexpr Part kBloodMedium[] = {
    Card(188, 191, 0, 36, kBloodDrop, kFacing),
    Card(189, 191, 2, 36, kBloodDrop, kFacing),
};
constexpr Part kBloodSmall[] = {
    Card(190, 191, 0, 30, kBloodDrop, kFacing),
};

// A puff of dust or smoke: four cards rising and spreading.
constexpr Part kPuff[] = {
    Card(195, 199, 0, 40, kSmokePuff, kFacing),
    Card(196, 199, 0, 40, kSmokePuff, kFacing),
    Card(197, 199, 3, 40, kSmokePuff, kFacing),
    Card(198, 199, 6, 40, kSmokePuff, kFacing),
};

// A splash: six drops thrown up and falling back.
constexpr Part kSplash[] = {
    Card(200, 206, 0, 36, kSplashDrop, kFacing), Card(201, 206, 0, 36, kSplashDrop, kFacing),
    Card(202, 206, 0, 36, kSplashDrop, kFacing), Card(203, 206, 2, 36, kSplashDrop, kFacing),
    Card(204, 206, 2, 36, kSplashDrop, kFacing), Card(205, 206, 4, 36, kSplashDrop, kFacing),
};

// The light gun's recoil: a star and its glow, gone in eight frames.
constexpr Part kRecoil[] = {
    Card(210, 212, 0, 8, kRecoilFlash, kFacing),
    Card(211, 212, 0, 8, kFlashCard, kFacingColoured),
};

// A small burst of embers.
constexpr Part kEmbers[] = {
    Card(215, 219, 0, 45, kEmber, kFacing),
    Card(216, 219, 0, 45, kEmber, kFacing),
    Card(217, 219, 5, 45, kEmber, kFacing),
    Card(218, 219, 10, 45, kEmber, kFacing),
};

// Effect 41: four cards with colour and transparency tracks, each on a
// private copy of the white card.
constexpr Part kColourCards[] = {
    Card(2039, 2043, 0, 84, kWhiteCard, kFacingColoured),
    Card(2040, 2044, 0, 84, kWhiteCard, kFacingColoured),
    Card(2041, 2045, 10, 84, kWhiteCard, kFacingColoured),
    Card(2042, 2046, 20, 84, kWhiteCard, kFacingColoured),
};

// Effect 42: a scrolling striped card and three followers that share its
// copy, its transparency and its additive blend.
constexpr Part kScrollCards[] = {
    Card(2047, 2051, 0, 84, kScrollCard, kFacingScrolled),
    Card(2048, -1, 0, 84, kScrollCard, kFacingColoured),
    Card(2049, -1, 0, 84, kScrollCard, kFacingColoured),
    Card(2050, -1, 0, 84, kScrollCard, kFacing),
};

// Effect 37: a long column of rising embers, each ember living 60 time
// units from its own start, for a put that loops it.
constexpr std::array<Part, 22> RisingEmberParts() {
  std::array<Part, 22> parts{};
  for (int j = 0; j < 22; ++j) {
    const auto first = static_cast<std::int16_t>(j * 14);
    parts[j] = Card(static_cast<std::int16_t>(2060 + j), 2082, first, static_cast<std::int16_t>(first + 60),
                    kEmber, kFacing);
  }
  return parts;
}

// Effect 44: a ring burst, 24 streaks and seven flashes.
constexpr std::array<Part, 31> RingBurstParts() {
  std::array<Part, 31> parts{};
  for (int j = 0; j < 24; ++j)
    parts[j] = Card(static_cast<std::int16_t>(2090 + j), 2121, 0, 40, kSparkStreak, kFacing);
  for (int j = 0; j < 7; ++j)
    parts[24 + j] = Card(static_cast<std::int16_t>(2114 + j), 2122, static_cast<std::int16_t>(3 * j),
                         static_cast<std::int16_t>(20 + 3 * j), kFlashCard, kFacingColoured);
  return parts;
}

// Effect 51: a firework of a hundred embers around one flash, late in its
// own time line (335 to 409).
constexpr std::array<Part, 101> FireworkParts() {
  std::array<Part, 101> parts{};
  parts[0] = Card(2369, 2471, 335, 360, kFlashCard, kFacingColoured);
  for (int j = 1; j < 101; ++j) {
    const auto first = static_cast<std::int16_t>(335 + j % 10);
    parts[j] = Card(static_cast<std::int16_t>(2369 + j), 2470, first, 409, kEmber, kFacing);
  }
  return parts;
}

constexpr auto kSlime = SlimeParts();
constexpr auto kSpark = SparkParts();
constexpr auto kRisingEmbers = RisingEmberParts();
constexpr auto kRingBurst = RingBurstParts();
constexpr auto kFirework = FireworkParts();

constexpr FcvEffectRow Row(std::int32_t bank, std::span<const Part> parts, std::uint32_t start,
                           std::uint32_t end) {
  return {bank, parts, static_cast<std::uint16_t>(parts.size()), start, end};
}

// Every effect this demo has no picture of its own for is a puff.
constexpr FcvEffectRow kPuffRow = Row(1, kPuff, 0, 40);

// clang-format off
constexpr FcvEffectRow kRows[kFcvEffectCount] = {
    Row(1, kSlime, 0, 60),          // 0  bound to a side's damage (slime over the screen)
    Row(1, kBloodSmall, 0, 30),     // 1  blood fall, kind 2
    Row(1, kBloodMedium, 0, 36),    // 2  blood fall, kind 1
    Row(1, kBloodLarge, 0, 40),     // 3  blood fall, kind 0
    kPuffRow,                       // 4  a thrown item breaks
    kPuffRow, kPuffRow,             // 5, 6
    Row(1, kSplash, 0, 36),         // 7  a splash
    Row(1, kSplash, 0, 36),         // 8
    Row(1, kRecoil, 0, 8),          // 9  the light gun's recoil
    kPuffRow, kPuffRow, kPuffRow, kPuffRow, kPuffRow,  // 10-14
    Row(1, kSpark, 0, 55),          // 15 the hit spark
    kPuffRow, kPuffRow,             // 16, 17
    kPuffRow,                       // 18 a corpse decays
    kPuffRow, kPuffRow,             // 19, 20
    kPuffRow,                       // 21 a crate breaks
    kPuffRow, kPuffRow, kPuffRow, kPuffRow,  // 22-25
    kPuffRow,                       // 26 distant smoke
    kPuffRow, kPuffRow, kPuffRow, kPuffRow, kPuffRow,  // 27-31
    kPuffRow, kPuffRow, kPuffRow, kPuffRow, kPuffRow,  // 32-36
    Row(7, kRisingEmbers, 0, 359),  // 37 rising embers
    Row(1, kEmbers, 0, 45), Row(1, kEmbers, 0, 45), Row(1, kEmbers, 0, 45),  // 38-40
    Row(7, kColourCards, 0, 84),    // 41 cards in colour
    Row(7, kScrollCards, 0, 84),    // 42 a scrolling card and its followers
    kPuffRow,                       // 43
    Row(7, kRingBurst, 0, 59),      // 44 a ring burst
    kPuffRow, kPuffRow, kPuffRow, kPuffRow, kPuffRow, kPuffRow,  // 45-50
    Row(10, kFirework, 335, 409),   // 51 a firework
    kPuffRow, kPuffRow, kPuffRow, kPuffRow, kPuffRow, kPuffRow,  // 52-57
    kPuffRow, kPuffRow, kPuffRow, kPuffRow, kPuffRow, kPuffRow,  // 58-63
    kPuffRow, kPuffRow, kPuffRow, kPuffRow, kPuffRow, kPuffRow,  // 64-69
    kPuffRow, kPuffRow, kPuffRow, kPuffRow, kPuffRow, kPuffRow,  // 70-75
    kPuffRow, kPuffRow,             // 76, 77
    Row(1, kSplash, 0, 36),         // 78 a small enemy bursts
    Row(1, kEmbers, 0, 45),         // 79 scalpels thrown
    kPuffRow, kPuffRow, kPuffRow,   // 80-82
    Row(1, kSpark, 0, 55),          // 83 a flyer is hit
    kPuffRow, kPuffRow,             // 84, 85
    Row(1, kEmbers, 0, 45),         // 86 an accessory sparks
    kPuffRow, kPuffRow,             // 87, 88
};
// clang-format on

bool IsDataIndex(std::int32_t index) {
  const PackTables& tables = FcvPackTables();
  return index >= tables.first_item && index < tables.item_limit;
}

}  // namespace

const FcvEffectRow* GetFcvEffectRow(std::int32_t effect) {
  if (effect < 0 || effect >= kFcvEffectCount) return nullptr;
  return &kRows[effect];
}

std::int32_t FcvDataBank(std::int32_t index) {
  // Built once from the archive's own tables.
  static const std::vector<std::int32_t> banks = [] {
    const PackTables& tables = FcvPackTables();
    std::vector<std::int32_t> table(static_cast<std::size_t>(tables.item_limit), 0);
    for (const PackBankRow& bank : tables.banks) {
      for (const PackItemRun& run : bank.items) {
        for (std::int32_t item = run.first; item <= run.last; ++item) {
          if (item >= 0 && item < tables.item_limit) table[static_cast<std::size_t>(item)] = bank.bank;
        }
      }
    }
    return table;
  }();
  if (index < 0 || index >= static_cast<std::int32_t>(banks.size())) return 0;
  return banks[static_cast<std::size_t>(index)];
}

const char* CheckFcvPartRow(const FcvEffectRow& row, std::int32_t index) {
  if (index < 0 || static_cast<std::size_t>(index) >= row.parts.size()) return "a part the row does not hold";
  const FcvPartRow& part = row.parts[static_cast<std::size_t>(index)];
  if (!IsDataIndex(part.track)) return "a track index outside the archive";
  if (FcvDataBank(part.track) != row.bank) return "a track index outside the effect's bank";
  if (part.extra > 0) {
    if (!IsDataIndex(part.extra)) return "a colour index outside the archive";
    if (FcvDataBank(part.extra) != row.bank) return "a colour index outside the effect's bank";
  }
  if (part.extra < 0) {
    const std::int32_t leader = -part.extra - 1;
    if (leader >= index) return "a follower of itself or of a later part";
    if (row.parts[static_cast<std::size_t>(leader)].extra < 0) return "a follower of a follower";
  }
  return nullptr;
}

}  // namespace kwal

// The clone records made from the server's answers: the preview of a search
// hit, a downloaded record taken into a slot, the own clone's code, and the
// ratio of whichever counts were written last.
#include "net/clone_record_builders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "gamestate/clone_record_layout.h"
#include "gamestate/clone_results.h"

namespace kwal {
namespace {

using namespace clone_layout;

// Several values lie outside the range the builders accept: a score of 140, an ability of -5, a
// genre of 100.5 and an ability that is not a number. Tests change single fields of their own
// copy, so the rest stays known.
CloneSummary Hit() {
  CloneSummary summary;
  summary.valid = 1;
  // memcpy, because the text fills all the copied bytes. A reader that looks for a terminating
  // zero would run on into the next field.
  std::memcpy(summary.code, "ABCDEFGHIJ0123456789", kCloneSummaryCodeSize);  // all 20, no zero
  std::strcpy(summary.name, "\x83\x4e\x83\x8d");
  summary.model = 52;
  summary.birth_year = 1990;
  summary.birth_month = 12;
  summary.birth_day = 1;
  summary.sex = 1;
  summary.location = 13;
  summary.reg_year = 2026;
  summary.reg_month = 11;
  summary.reg_day = 30;
  summary.score = 140.0f;
  summary.abilities[0] = -5.0f;
  summary.abilities[1] = 55.5f;
  // NaN compares false with both bounds, so a clamp made of plain comparisons would let it
  // through. It needs its own case.
  summary.abilities[5] = std::numeric_limits<float>::quiet_NaN();
  summary.genres[2] = 100.5f;
  summary.genres[3] = 42.0f;
  summary.wins = 3;
  summary.losses = 1;
  summary.draws = 0;
  return summary;
}

// Takes size bytes as they are instead of stopping at the first zero, so padding and stray bytes
// behind a text take part in the comparison.
std::string Text(const CloneRecord& clone, std::size_t offset, std::size_t size) {
  return std::string(reinterpret_cast<const char*>(clone.bytes + offset), size);
}

// A downloaded record: the server's version, statistics filled in.
CloneRecord Downloaded() {
  // The braces zero the whole record. The code and name copied below without a terminator
  // therefore still end in one, and a field not set here reads as 0.
  CloneRecord clone{};
  clone.bytes[kInUse] = 1;
  Store<std::uint32_t>(clone, kVersion, kServerVersion);
  std::memcpy(clone.bytes + kCode, "ZZZ", 3);
  std::memcpy(clone.bytes + kName, "name", 4);
  // DNA, registration date and wins differ from those in Hit(), so a test can tell which of the
  // two sources a field in the slot came from.
  Store<std::uint16_t>(clone, kDna, 44);
  Store<std::uint16_t>(clone, kRegYear, 2001);
  Store<std::uint16_t>(clone, kWins, 90);
  clone.bytes[kBirthMonth] = 5;
  clone.bytes[kBirthDay] = 6;
  clone.bytes[kRegMonth] = 7;
  clone.bytes[kRegDay] = 8;
  // A sound value that tests read back to show that statistics survive the checks on other fields.
  Store<double>(clone, kTypingStats + 16, 250.0);
  Store<float>(clone, kScore, 77.0f);
  return clone;
}

TEST(ClonePreviewTest, CopiesTheHitClampedAndIsNeverReady) {
  const CloneRecord preview = BuildClonePreview(Hit());
  EXPECT_EQ(preview.bytes[kInUse], 1);
  EXPECT_EQ(Load<std::uint32_t>(preview, kVersion), kServerVersion);
  EXPECT_EQ(Text(preview, kCode, 32), std::string("ABCDEFGHIJ0123456789") + std::string(12, '\0'))
      << "20 bytes of code, the rest of the field zero";
  // The explicit length 5 keeps the zero in the expected string; built from the literal alone, it
  // would end at 4 bytes and the terminator would go unchecked.
  EXPECT_EQ(Text(preview, kName, 5), std::string("\x83\x4e\x83\x8d\0", 5));
  EXPECT_EQ(Load<std::uint16_t>(preview, kModel), 52);
  EXPECT_EQ(Load<std::uint16_t>(preview, kBirthYear), 1990);
  EXPECT_EQ(preview.bytes[kBirthMonth], 12);
  EXPECT_EQ(preview.bytes[kSex], 1);
  EXPECT_EQ(preview.bytes[kLocation], 13);
  EXPECT_EQ(Load<std::uint16_t>(preview, kRegYear), 2026);
  EXPECT_EQ(preview.bytes[kRegDay], 30);
  EXPECT_EQ(Load<std::uint16_t>(preview, kWins), 3);
  // 3 wins of 3 + 1 + 0 games give 0.75.
  EXPECT_FLOAT_EQ(Load<float>(preview, kWinRatio), 0.75f);

  // From here on the out-of-range values of Hit() are checked: 140 comes down to 100, -5 up to 0,
  // and 100.5 down to 100, while 55.5 and 42 pass unchanged.
  EXPECT_EQ(Load<float>(preview, kScore), 100.0f);
  EXPECT_EQ(Load<float>(preview, kAbilities), 0.0f);
  EXPECT_EQ(Load<float>(preview, kAbilities + 4), 55.5f);
  EXPECT_EQ(Load<float>(preview, kAbilities + 20), 0.0f) << "not a number counts as 0";
  EXPECT_EQ(Load<float>(preview, kGenres + 8), 100.0f);
  EXPECT_EQ(Load<float>(preview, kGenres + 12), 42.0f);

  // Plain numbers instead of layout names, so a changed layout constant cannot move this check
  // along with it.
  for (std::size_t offset : {std::size_t{6824}, std::size_t{6848}, std::size_t{6896}, std::size_t{6912}})
    EXPECT_EQ(Load<std::uint32_t>(preview, offset), 0u) << "no statistics: the preview is never ready";
  // The hit brings no DNA or equipment, so both stay 0 until a download supplies them.
  EXPECT_EQ(Load<std::uint16_t>(preview, kDna), 0);
  EXPECT_EQ(Load<std::uint16_t>(preview, kEquipment + 8), 0);
}

// All other fields stay good, so the flag alone must decide that the slot is empty.
TEST(ClonePreviewTest, AnInvalidHitGivesAnEmptySlot) {
  CloneSummary summary = Hit();
  summary.valid = 0;
  EXPECT_EQ(BuildClonePreview(summary).bytes[kInUse], 0);
}

TEST(CloneDownloadTest, TheHitsDateAndServerCountsGoOverTheDownload) {
  CloneRecord slot{};
  CloneSummary summary = Hit();
  summary.wins = 1;
  summary.losses = 2;
  summary.draws = 1;
  CloneRecord downloaded = Downloaded();
  // A non-zero mark: if the tail byte were merely copied from the download, the check for 0 below
  // would fail.
  downloaded.bytes[kRegTail] = 0x5A;
  ASSERT_TRUE(AcceptDownloadedClone(slot, downloaded, summary));
  EXPECT_EQ(Load<std::uint16_t>(slot, kRegYear), 2026);
  EXPECT_EQ(slot.bytes[kRegMonth], 11);
  EXPECT_EQ(slot.bytes[kRegDay], 30);
  EXPECT_EQ(slot.bytes[kRegTail], 0);
  EXPECT_EQ(Load<std::uint16_t>(slot, kWins), 1);
  EXPECT_EQ(Load<std::uint16_t>(slot, kLosses), 2);
  EXPECT_EQ(Load<std::uint16_t>(slot, kDraws), 1);
  // 1 win of 1 + 2 + 1 games. The ratio must be worked out after the hit's counts replace the
  // download's 90 wins.
  EXPECT_FLOAT_EQ(Load<float>(slot, kWinRatio), 0.25f);
  EXPECT_EQ(Load<double>(slot, kTypingStats + 16), 250.0) << "the rest is the download's";
  EXPECT_EQ(Load<std::uint16_t>(slot, kDna), 44);
  // The code is the download's, not the hit's. Putting the searched code into the record is left
  // to the caller.
  EXPECT_EQ(Text(slot, kCode, 4), std::string("ZZZ\0", 4));
}

TEST(CloneDownloadTest, AnotherVersionIsRefusedWhole) {
  // The slot is already occupied, and its 7 wins differ from the download's 90, so even a partial
  // overwrite shows in the comparison of all bytes.
  CloneRecord slot = Downloaded();
  Store<std::uint16_t>(slot, kWins, 7);
  const CloneRecord before = slot;
  CloneRecord downloaded = Downloaded();
  Store<std::uint32_t>(downloaded, kVersion, 0x20071129);
  EXPECT_FALSE(AcceptDownloadedClone(slot, downloaded, Hit()));
  EXPECT_EQ(std::memcmp(&slot, &before, sizeof slot), 0);
}

TEST(CloneDownloadTest, BadFieldsAreMadeSafe) {
  // spoil damages one field of a good download, and safe checks what the slot holds afterwards.
  // The lambdas capture nothing, so they convert to plain function pointers.
  struct Case {
    const char* what;
    void (*spoil)(CloneRecord&);
    bool (*safe)(const CloneRecord&);
  };
  // Damaged fields are repaired, not refused. Numbers over a limit drop to it (month 13 becomes
  // 12, day 99 becomes 31), and a day of 0 rises to 1. DNA is replaced instead of clamped: 41 and
  // 51 both become 50, while 42 is kept.
  const Case cases[] = {
      {"a name without its zero", [](CloneRecord& c) { std::memset(c.bytes + kName, 'A', kNameField); },
       [](const CloneRecord& c) { return c.bytes[kName + 31] == 'A' && c.bytes[kName + 32] == 0; }},
      {"a code without its zero", [](CloneRecord& c) { std::memset(c.bytes + kCode, 'B', kCodeField); },
       [](const CloneRecord& c) {
         // Twenty characters stay, and the remaining 12 bytes of the 32 must all be zero, not just
         // the first of them.
         return c.bytes[kCode + 19] == 'B' && std::all_of(c.bytes + kCode + 20, c.bytes + kCode + 32,
                                                          [](std::uint8_t b) { return b == 0; });
       }},
      {"location 200", [](CloneRecord& c) { c.bytes[kLocation] = 200; },
       [](const CloneRecord& c) { return c.bytes[kLocation] == 48; }},
      {"birth month 13", [](CloneRecord& c) { c.bytes[kBirthMonth] = 13; },
       [](const CloneRecord& c) { return c.bytes[kBirthMonth] == 12; }},
      {"birth day 0", [](CloneRecord& c) { c.bytes[kBirthDay] = 0; },
       [](const CloneRecord& c) { return c.bytes[kBirthDay] == 1; }},
      {"birth day 99", [](CloneRecord& c) { c.bytes[kBirthDay] = 99; },
       [](const CloneRecord& c) { return c.bytes[kBirthDay] == 31; }},
      {"DNA 41", [](CloneRecord& c) { Store<std::uint16_t>(c, kDna, 41); },
       [](const CloneRecord& c) { return Load<std::uint16_t>(c, kDna) == 50; }},
      {"DNA 51", [](CloneRecord& c) { Store<std::uint16_t>(c, kDna, 51); },
       [](const CloneRecord& c) { return Load<std::uint16_t>(c, kDna) == 50; }},
      {"DNA 42 kept", [](CloneRecord& c) { Store<std::uint16_t>(c, kDna, 42); },
       [](const CloneRecord& c) { return Load<std::uint16_t>(c, kDna) == 42; }},
      {"a score that is not a number",
       [](CloneRecord& c) { Store<float>(c, kScore, std::numeric_limits<float>::quiet_NaN()); },
       [](const CloneRecord& c) { return Load<float>(c, kScore) == 0.0f; }},
      {"a negative ability", [](CloneRecord& c) { Store<float>(c, kAbilities + 8, -3.0f); },
       [](const CloneRecord& c) { return Load<float>(c, kAbilities + 8) == 0.0f; }},
      {"an endless speed",
       [](CloneRecord& c) { Store<double>(c, kTypingStats + 16, std::numeric_limits<double>::infinity()); },
       [](const CloneRecord& c) { return Load<double>(c, kTypingStats + 16) == 0.0; }},
      {"a negative reaction time", [](CloneRecord& c) { Store<double>(c, kTypingStats + 96, -650.0); },
       [](const CloneRecord& c) { return Load<double>(c, kTypingStats + 96) == 0.0; }},
      {"a key time that is not a number",
       [](CloneRecord& c) {
         // Entry 255 lies far into the table, so a repair loop that stopped early would miss it.
         Store<double>(c, kKeyStats + 255 * kKeyStatsEntry + kKeyTimeInEntry, std::nan(""));
       },
       [](const CloneRecord& c) { return Load<double>(c, kKeyStats + 255 * kKeyStatsEntry + 8) == 0.0; }},
  };
  for (const Case& c : cases) {
    CloneRecord downloaded = Downloaded();
    c.spoil(downloaded);
    CloneRecord slot{};
    ASSERT_TRUE(AcceptDownloadedClone(slot, downloaded, Hit())) << c.what;
    EXPECT_TRUE(c.safe(slot)) << c.what;
    // Comparing with a std::string compares the text, not the pointers. The speed of 250 must
    // survive each case except the one that spoils that very field, so a repair that wiped all the
    // statistics would fail here.
    EXPECT_EQ(Load<double>(slot, kTypingStats + 16), c.what == std::string("an endless speed") ? 0.0 : 250.0)
        << c.what << ": good fields stay";
  }
}

TEST(OwnCloneCodeTest, StoresOnlyACodeOfLettersAndDigits) {
  struct Case {
    std::string code;
    bool stored;
  };
  const Case cases[] = {
      {"A", true},
      {"abcDEF0123456789wxyz", true},
      {"", false},
      {"abcDEF0123456789wxyz1", false},  // 21: past the code's 20
      {"ab cd", false},
      {"ab\r\n", false},
      {std::string("ab\0cd", 5), false},
      {"\x83\x4e", false},
  };
  for (const Case& c : cases) {
    CloneRecord own{};
    // Filled with Q so that leftovers show: storing "A" must clear the 'Q's behind it, and a
    // refused code must leave all of them.
    std::memset(own.bytes + kCode, 'Q', kCodeField);
    const CloneRecord before = own;
    EXPECT_EQ(StoreOwnCloneCode(own, c.code), c.stored) << c.code;
    if (c.stored) {
      EXPECT_EQ(Text(own, kCode, kCodeField), c.code + std::string(kCodeField - c.code.size(), '\0'));
    } else {
      EXPECT_EQ(std::memcmp(&own, &before, sizeof own), 0)
          << c.code << ": an upload failure keeps the record";
    }
  }
}

TEST(CloneResultsTest, RatioFollowsTheLastWrittenCounts) {
  // Without a case for zero games, 0 / 0 would give NaN instead of a ratio.
  EXPECT_EQ(CloneWinRatio(0, 0, 0), 0.0f) << "no games, no division";
  CloneRecord clone{};
  // The clone's score is the second one. The four calls are a win, a loss, a draw and a win, which
  // gives 2, 1 and 1 and a ratio of 2 / 4.
  CountCloneLocalResult(clone, 100, 200);  // the clone scored more: it wins
  CountCloneLocalResult(clone, 300, 200);
  CountCloneLocalResult(clone, 200, 200);
  CountCloneLocalResult(clone, 150, 200);
  EXPECT_EQ(Load<std::uint16_t>(clone, kLocalWins), 2);
  EXPECT_EQ(Load<std::uint16_t>(clone, kLocalLosses), 1);
  EXPECT_EQ(Load<std::uint16_t>(clone, kLocalDraws), 1);
  EXPECT_FLOAT_EQ(Load<float>(clone, kWinRatio), 0.5f);

  // Hit() has no draws, so the ratio becomes 1 / (1 + 9) = 0.1, from the server's counts alone.
  // Local and server counts are kept apart and share this one ratio field.
  CloneSummary refreshed = Hit();
  refreshed.wins = 1;
  refreshed.losses = 9;
  RefreshOwnCloneResults(clone, refreshed);
  EXPECT_FLOAT_EQ(Load<float>(clone, kWinRatio), 0.1f) << "the server's counts, written last";
  EXPECT_EQ(Load<std::uint16_t>(clone, kLocalWins), 2) << "the local counts stay";

  // Another clone win would wrap a 16-bit counter from 65535 to 0, so counting has to stop at the
  // top.
  Store<std::uint16_t>(clone, kLocalWins, 0xFFFF);
  CountCloneLocalResult(clone, 0, 1);
  EXPECT_EQ(Load<std::uint16_t>(clone, kLocalWins), 0xFFFF) << "a full counter stays full";
}

}  // namespace
}  // namespace kwal

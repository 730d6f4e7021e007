#pragma once
// The subtitle banks: the files of "JIMAKU.AFS" (partition 17), file n being
// bank n. A bank holds up to 64 entries, each a line kind and a text of glyph
// codes. Three slots keep a bank each: the scene bank, chosen by the event
// script's subtitle set; the language bank, read for the display language
// when the manager is made; and the movie bank. Their reads go through the
// load-request queue.
//
// Bank file (little-endian 16-bit words): word 0 the entry count N (1 to
// 64); words 1 to N the entry offsets, in words from word N + 1; at an
// entry's offset its kind, then its text up to the end code 4095.

#include <array>
#include <cstdint>
#include <span>

#include "engine/load_queue.h"

namespace kwal {

inline constexpr std::int32_t kSubtitlePartition = 17;
inline constexpr int kSubtitleBankCount = 81;
inline constexpr int kSubtitleEntryLimit = 64;

enum class SubtitleSlot : int { kScene = 0, kLanguage = 1, kMovie = 2 };

// Slot states.
inline constexpr int kSubtitleBankAbsent = 0;
inline constexpr int kSubtitleBankReading = 1;
inline constexpr int kSubtitleBankLoaded = 2;

struct SubtitleEntry {
  int kind = 0;
  // From the entry's first glyph code to the bank's end.
  std::span<const std::uint16_t> text;
};

// The entries of a bank file, given as its 16-bit words: the entry count,
// 0 when the count is not 1 to 64 or the offset table does not fit the file.
// An entry whose offset lies outside the file is left empty (kind 0, no text)
// and counted in `dropped`.
int ParseSubtitleBank(std::span<const std::uint16_t> file,
                      std::array<SubtitleEntry, kSubtitleEntryLimit>& entries, int* dropped);

// The bank of a subtitle set (1 to 12) for a display language; -1 for a set
// outside 1 to 12.
int SceneSubtitleBank(int language, int set);
// The language bank of a display language; -1 for a code outside 2 to 6.
int LanguageSubtitleBank(int language);
// The movie bank (the chapter movies' text lines, one entry per chapter) of
// a display language: bank 0, which no subtitle set uses, for this build's
// language 2; -1 for the others, whose builds bring their own.
int MovieSubtitleBank(int language);

// `GetSubtitleSet`: makes the manager on first use (its slots cleared and the
// language and movie banks of the display language queued).
void EnsureSubtitleManager();
bool SubtitleManagerExists();
// `SelectSubtitleBank`: 0, or the current set, changes nothing; while the
// scene bank is being read nothing is released or queued. Otherwise a loaded
// scene bank is released and the bank of the set is queued. The set is
// remembered in every case.
void SelectSubtitleBank(int set);
int CurrentSubtitleSet();
// The scene bank goes (at a scene change).
void ReleaseSceneSubtitleBank();

int GetSubtitleBankState(SubtitleSlot slot);
// The bank number the slot holds or reads; -1 for none.
int GetSubtitleBankNumber(SubtitleSlot slot);
// Null unless the slot's bank is loaded and has entry `index`.
const SubtitleEntry* FindSubtitleEntry(SubtitleSlot slot, int index);
int GetSubtitleEntryCount(SubtitleSlot slot);

// The load-request handlers of the three slots (the request id is the bank
// number). A bank that cannot be opened or read finishes with the slot
// absent.
std::int32_t LoadSubtitleBank(const LoadJob& job);
std::int32_t LoadRSubtitleBank(const LoadJob& job);
std::int32_t LoadCSubtitleBank(const LoadJob& job);
void RegisterSubtitleBankHandlers();
// Queues the movie bank's read.
std::int32_t RequestCJimBankLoad(std::int32_t bank);

// Back to no manager: reads closed, banks freed (program end and tests).
void ResetSubtitleBanks();

}  // namespace kwal

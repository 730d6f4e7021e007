/*
 * Translates small ids into the keys and stream indexes that the sound sink takes, by searching
 * two constant tables, and forwards the other sound requests unchanged. The sink is fetched anew
 * on each call, so one installed later is used from the next call on, and no playing state is kept
 * here.
 */
#include "gamestate/sound_ids.h"

#include "gamestate/sound_sink.h"

namespace kwal {
namespace {

// {id, sound-effect key, player kind}.
// clang-format off
constexpr SoundIdRow kSoundIds[kSoundIdCount] = {
    {0, 0x20BA9, 0},
    {1, 0x30BA9, 0},
    {2, 0x40BA9, 0},
    {3, 0x70BA9, 0},
    {4, 0xBA9, 0},
    {5, 0x10BA9, 0},
    {6, 0x29FFF, 0},
    {7, 0x340EA9, 0},
    {8, 0x350EA9, 0},
    {9, 0x360EA9, 0},
    {10, 0x370EA9, 0},
    {11, 0x380EA9, 0},
    {12, 0x390EA9, 0},
    {13, 0x3A0EA9, 0},
    {14, 0x3B0EA9, 0},
    {15, 0xEA9, 0},
    {16, 0x10EA9, 0},
    {17, 0x210FA9, 0},
    {18, 0x220FA9, 0},
    {19, 0x400EA9, 0},
    {20, 0x410EA9, 0},
    {21, 0x420EA9, 0},
    {22, 0x42AA9, 0},
    {23, 0x6A0EA9, 0},
    {24, 0x6B0EA9, 0},
    {25, 0x6C0EA9, 0},
    {26, 0x6D0EA9, 0},
    {27, 0x40BA9, 0},
    {28, 0x50BA9, 0},
    {29, 0x60BA9, 0},
    {30, 0x70BA9, 0},
    {31, 0x80BA9, 0},
    {32, 0x90BA9, 0},
    {33, 0xA0BA9, 0},
    {34, 0xB0BA9, 0},
    {35, 0x430EA9, 0},
    {36, 0x440EA9, 0},
    {37, 0x450EA9, 0},
    {38, 0x460EA9, 0},
    {39, 0x4B0EA9, 0},
    {40, 0x4C0EA9, 0},
    {41, 0x4D0EA9, 0},
    {42, 0xFFF, 0},
    {43, 0x1FFF, 0},
    {44, 0x2FFF, 0},
    {45, 0x3FFF, 0},
    {46, 0x4FFF, 0},
    {47, 0x5FFF, 0},
    {48, 0x6FFF, 0},
    {49, 0x7FFF, 0},
    {50, 0x8FFF, 0},
    {51, 0x9FFF, 0},
    {52, 0xAFFF, 0},
    {53, 0xBFFF, 0},
    {54, 0xCFFF, 0},
    {55, 0xDFFF, 0},
    {56, 0xEFFF, 0},
    {57, 0xFFFF, 0},
    {58, 0x10FFF, 0},
    {59, 0x11FFF, 0},
    {60, 0x12FFF, 0},
    {61, 0x13FFF, 0},
    {62, 0x14FFF, 0},
    {63, 0x15FFF, 0},
    {64, 0x16FFF, 0},
    {65, 0x17FFF, 0},
    {66, 0x18FFF, 0},
    {67, 0x19FFF, 0},
    {68, 0x1AFFF, 0},
    {69, 0x1BFFF, 0},
    {70, 0x1CFFF, 0},
    {71, 0x1DFFF, 0},
    {72, 0x1EFFF, 0},
    {73, 0x1FFFF, 0},
    {74, 0x20FFF, 0},
    {75, 0x21FFF, 0},
    {76, 0x22FFF, 0},
    {77, 0x23FFF, 0},
    {78, 0x24FFF, 0},
    {79, 0x25FFF, 0},
    {80, 0x26FFF, 0},
    {81, 0x27FFF, 0},
    {82, 0x28FFF, 0},
    {83, 0x29FFF, 0},
    {84, 0x2AFFF, 0},
};
// clang-format on

// {id, music stream index}: a music id is its row number.
// clang-format off
constexpr MusicIdRow kMusicIds[kMusicIdCount] = {
    {0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4},
    {5, 5}, {6, 6}, {7, 7}, {8, 8}, {9, 9},
    {10, 10}, {11, 11}, {12, 12}, {13, 13}, {14, 14},
    {15, 15}, {16, 16}, {17, 17}, {18, 18}, {19, 19},
    {20, 20}, {21, 21}, {22, 22}, {23, 23}, {24, 24},
    {25, 25}, {26, 26}, {27, 27}, {28, 28}, {29, 29},
    {30, 30}, {31, 31}, {32, 32}, {33, 33}, {34, 34},
    {35, 35}, {36, 36}, {37, 37}, {38, 38}, {39, 39},
    {40, 40}, {41, 41}, {42, 42}, {43, 43}, {44, 44},
};
// clang-format on

const SoundIdRow* FindSoundId(int id) {
  // Matches the stored id, not the row's position, so a negative id or 85 runs through the whole
  // table and gives nullptr instead of reading outside it.
  for (const SoundIdRow& row : kSoundIds) {
    if (row.id == id) return &row;
  }
  return nullptr;
}

const MusicIdRow* FindMusicId(int id) {
  // The same search for music: ids 0 to 44 are found, 45 gives nullptr.
  for (const MusicIdRow& row : kMusicIds) {
    if (row.id == id) return &row;
  }
  return nullptr;
}

}  // namespace

// The span views a constant table with static lifetime, so callers may keep it.
std::span<const SoundIdRow> SoundIdTable() { return kSoundIds; }

std::span<const MusicIdRow> MusicIdTable() { return kMusicIds; }

// Different ids may share a key: 6 and 83 both send 0x29FFF, so a key does not lead back to a
// single id.
void PlaySoundId(int id) {
  // Every row names the sound-effect player, the only player kind there is.
  if (const SoundIdRow* row = FindSoundId(id)) GetSoundSink().PlaySe(row->key);
}

// Skips the table, so a key that no row holds still reaches the sink.
void PlaySeByKey(std::int32_t key) { GetSoundSink().PlaySe(key); }

// Id 0 is a known id, not a missing one: its row holds index 0, which the sink's interface defines
// as stopping the music. Id 45 has no row, so the sink is not called and the music stays as it
// was.
void StartBgmById(int id) {
  if (const MusicIdRow* row = FindMusicId(id)) GetSoundSink().StartBgm(row->value);
}

void StopBgmTrack() { GetSoundSink().StopBgm(); }

void PlayVoiceTrack(int index, int channel) { GetSoundSink().PlayVoice(index, channel); }

// PlayVoiceTrack passes on the channel its caller chose, while this call names channel 0 whatever
// was started last.
void StopVoiceTrack() { GetSoundSink().StopVoice(0); }

// The silent sink answers false, so without a sound system music never counts as playing, even
// right after StartBgmById.
bool IsBgmTrackPlaying() { return GetSoundSink().IsBgmPlaying(); }

}  // namespace kwal

#pragma once
// Base64 with the standard alphabet, as clone records travel: the upload
// encodes the record's first 8,151 bytes (2,717 groups of three) into 10,868
// characters with no padding and no line breaks; the download decodes the
// text back.

#include <cstddef>
#include <cstdint>

#include "gamestate/player_data.h"

namespace kwal {

inline constexpr std::size_t kCloneRecordSize = sizeof(CloneRecord);
inline constexpr std::size_t kCloneBase64Groups = 2717;
inline constexpr std::size_t kCloneBase64Length = kCloneBase64Groups * 4;  // 10,868

// Writes the 10,868 characters (no zero byte) and sets `size` to that count.
// False, writing nothing, when an argument is missing or `size` (the output's
// capacity on entry) is below 10,868.
bool Base64EncodeClone(char* output, const CloneRecord* record, std::size_t* size);

// Decodes up to `length` characters or a zero byte. Characters outside the
// alphabet (line breaks, '=', ...) are skipped; each group of n collected
// characters (4, or fewer at the end) gives n x 6 / 8 bytes. Bytes are written
// only while whole groups fit in the output's capacity (`size` on entry); the
// first group that would not fit stops the writing. `size` returns the
// decoded length of all groups, written or not; true only when everything
// fitted. With no output the text is only measured and false is returned.
bool Base64Decode(std::size_t length, const char* text, std::uint8_t* output, std::size_t* size);

}  // namespace kwal

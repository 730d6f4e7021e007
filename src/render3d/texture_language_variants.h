#pragma once
// The language variants of the common texture archive ".\fs2\ktk_common.zip":
// which archive each value of game-record byte 250 reads, and where five
// known members of the common archive sit in each variant.

#include <cstdint>
#include <string_view>
#include <vector>

namespace kwal {

// The archive path after ".\fs2" that has variants.
inline constexpr std::string_view kCommonTextureArchive = "\\ktk_common.zip";

// Language bytes 0 to 7 choose the common archive and its seven variants;
// higher values read the same variant as 1.
inline constexpr int kCommonTextureLanguages = 8;

// The member texts of the common archive that the variants move, in table order.
std::vector<std::string_view> CommonTextureMemberTexts();

// The archive (after ".\fs2") that language byte `language` reads.
std::string_view CommonTextureArchiveFor(uint8_t language);

// The member text to read in the archive of `language` for a member text of
// the common archive: the variant's text for the five known members,
// `member_text` itself for byte 0. Empty for another member while a variant
// is selected.
std::string_view CommonTextureMemberFor(std::string_view member_text, uint8_t language);

}  // namespace kwal

#pragma once
// Texture archives: zip files in ".\fs2" whose members are addressed by the
// offset of their local header. An entry address is the archive path, a
// slash, and a member text ":offset,length.ext" in lower-case hexadecimal,
// for example .\fs2\ktk_common.zip/:4,60.dds; only the offset is read.
//
// The common texture archive has language variants: byte 250 of the game
// record chooses the archive actually read, and moves five known members to
// their offsets in that archive (texture_language_variants.h).
//
// Member images are handed out as byte vectors; KzFreeFileImage gives one
// back early.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kwal {

// The offset of a member text: characters up to the end or the first comma;
// colons are skipped; each other character c adds the digit c - 0x30 below
// 0x40 and c - 0x57 from there (so a to f are 10 to 15; upper-case letters
// are not digits here). 32-bit arithmetic, as the archives' offsets are.
uint32_t ParseArchiveOffset(std::string_view text);

// The archive file and member text an entry address reads after the language
// variant is applied: ".\fs2" + the archive path from its sixth character on.
// False without a slash or when the archive path is shorter than ".\fs2".
struct TextureArchiveEntry {
  std::string archive_path;
  std::string member_text;
};
bool ResolveTextureArchiveEntry(std::string_view address, uint8_t language, TextureArchiveEntry* entry);

// `OpenTextureArchiveEntry`: reads the member at an entry address, with the
// language byte of the game record. False when the address is malformed, the
// archive cannot be opened or refuses, no member sits at the offset, or the
// member fails its checks.
bool OpenTextureArchiveEntry(std::string_view address, std::vector<uint8_t>* member);

// `KzReadArchiveMemberAt`: the member at a hexadecimal local-header offset of
// an archive image already in memory.
bool KzReadArchiveMemberAt(std::span<const uint8_t> archive_image, std::string_view offset_text,
                           std::vector<uint8_t>* member);

// What KzReadArchiveMemberAt found, told apart: a member the archive does
// not hold (a bank may hold fewer than its slots) from an archive or member
// that is damaged (not a zip, a broken directory, a member that fails its
// check).
enum class ArchiveMemberRead { kRead, kAbsent, kDamaged };
ArchiveMemberRead ReadArchiveMemberAt(std::span<const uint8_t> archive_image, std::string_view offset_text,
                                      std::vector<uint8_t>* member);

// `KzReadArchiveMember`: the same by member name (case-sensitive).
bool KzReadArchiveMember(std::span<const uint8_t> archive_image, std::string_view member_name,
                         std::vector<uint8_t>* member);

// `KzFreeFileImage`: frees a member image of the readers above; answers false.
bool KzFreeFileImage(std::vector<uint8_t>* member);

}  // namespace kwal

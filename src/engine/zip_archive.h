#pragma once
// Zip archives read through minizip with a stream as its input: the texture
// archives of the "fs2" folder, opened from their file or from an image
// already in memory. Members are found by name or by the offset of their
// local header, which is how the texture archives address them.
//
// Every operation answers minizip's status codes (0 success, negative
// failure). Nothing in an archive is trusted: a damaged archive makes the
// calls fail, and no offset or size from it leads to a read outside the data.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/rwops.h"

namespace kwal {

inline constexpr int kZipOk = 0;
inline constexpr int kZipEndOfListOfFile = -100;
inline constexpr int kZipErrno = -1;
inline constexpr int kZipParamError = -102;
inline constexpr int kZipBadZipFile = -103;
inline constexpr int kZipInternalError = -104;
inline constexpr int kZipCrcError = -105;

inline constexpr std::uint16_t kZipMethodStored = 0;
inline constexpr std::uint16_t kZipMethodDeflated = 8;

// An open archive: minizip's archive state and the stream it reads.
struct ZipArchive;

struct ZipArchiveCloser {
  void operator()(ZipArchive* archive) const;
};
using ZipArchivePtr = std::unique_ptr<ZipArchive, ZipArchiveCloser>;

// The current member as its central directory entry states it. The sizes are
// claims of the archive; ZipReadWholeCurrentMember checks them.
struct ZipMemberInfo {
  std::string name;
  std::uint16_t flags = 0;
  std::uint16_t compression_method = 0;
  std::uint32_t crc = 0;
  std::uint64_t compressed_size = 0;
  std::uint64_t uncompressed_size = 0;
  std::uint32_t local_header_offset = 0;
};

// Opens the archive over `stream` and makes its first member current. The
// archive takes the stream: on success it closes and frees it when the archive
// closes, on refusal (no end record, a spanned archive, entry counts that
// differ, a central directory that overlaps the end record) at once.
ZipArchivePtr OpenZipOverStream(RwopsPtr stream);

// Opens the archive file of a game-spelled name under the data folder
// (".\\fs2\\ktk_common.zip"). Null, with a log message, when the file cannot
// be opened or the name leaves the data folder; null when the archive is
// refused. Such a file is reported as unusable data (unusable_data_files.h)
// and never opened again: later calls answer null at once.
ZipArchivePtr rwops_open_file(std::string_view path);

// Opens an archive image in memory without copying it. The caller keeps the
// buffer alive and unchanged until the archive is closed.
ZipArchivePtr OpenZipFromMemory(const void* buffer, std::size_t size);

// Makes current the first member, in central directory order, whose local
// header offset o lies in [offset - 4, offset + 16). 0 when found; -102 for a
// null archive; -100 when the archive has no current member. When no member
// matches, the member that was current stays current and the walk's last
// status (-100 for a complete walk) is answered.
int ZipGoToMemberAtOffset(ZipArchive* archive, std::uint32_t offset);

// minizip's own member operations.
int ZipGoToFirstMember(ZipArchive* archive);
int ZipGoToNextMember(ZipArchive* archive);
// Case-sensitive, like the texture archives' member names.
int ZipLocateMember(ZipArchive* archive, const char* name);
int ZipGetCurrentMemberInfo(ZipArchive* archive, ZipMemberInfo& info);
int ZipOpenCurrentMember(ZipArchive* archive);
// Answers the byte count read, 0 at the member's end, or a negative status.
int ZipReadCurrentMember(ZipArchive* archive, void* buffer, unsigned size);
// kZipCrcError when the whole member was read and its CRC-32 does not match.
int ZipCloseCurrentMember(ZipArchive* archive);

// Reads the whole current member into `bytes` (emptied on failure). Before
// anything is allocated, the member's data must lie inside the archive, be
// stored or deflated and unencrypted, and its stated size must be one its
// compressed size can produce; the bytes read must then match the stated size
// and CRC-32 exactly.
int ZipReadWholeCurrentMember(ZipArchive* archive, std::vector<std::uint8_t>& bytes);

// The largest member ZipReadWholeCurrentMember delivers, far above any
// texture or sheet image, and the most bytes deflate can expand one
// compressed byte into.
inline constexpr std::uint64_t kZipMaxWholeMemberSize = std::uint64_t{256} << 20;
inline constexpr std::uint64_t kZipMaxDeflateRatio = 1032;

}  // namespace kwal

#include "engine/zip_archive.h"

#include <fcntl.h>
#include <minizip/unzip.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <limits>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "engine/unusable_data_files.h"
#include "engine/zip_stream_io.h"
#include "platform/game_path.h"
#include "platform/log.h"

namespace kwal {

static_assert(kZipOk == UNZ_OK);
static_assert(kZipEndOfListOfFile == UNZ_END_OF_LIST_OF_FILE);
static_assert(kZipErrno == UNZ_ERRNO);
static_assert(kZipParamError == UNZ_PARAMERROR);
static_assert(kZipBadZipFile == UNZ_BADZIPFILE);
static_assert(kZipInternalError == UNZ_INTERNALERROR);
static_assert(kZipCrcError == UNZ_CRCERROR);
static_assert(kZipMethodDeflated == Z_DEFLATED);

// A member's local header offset with minizip's address of its directory
// entry, in central directory order.
struct ZipOffsetIndexEntry {
  std::uint32_t local_header_offset = 0;
  unz64_file_pos position{};
};

struct ZipArchive {
  unzFile file = nullptr;
  ZipStreamIo io;
  // Unknown (no usable end record of our own reading) leaves local header
  // offsets unreadable: such members simply match no offset.
  std::optional<std::uint64_t> bytes_before;
  // Read from the central directory on the first search by offset, so that
  // each search costs the same wherever its member lies.
  std::optional<std::vector<ZipOffsetIndexEntry>> offset_index;
  // What a walk of the whole directory ends with: -100, or the error of the
  // entry it stopped at.
  int offset_index_end_status = UNZ_END_OF_LIST_OF_FILE;
};

namespace {

constexpr std::uint32_t kCentralEntrySignature = 0x02014B50;
constexpr std::size_t kCentralEntrySize = 46;
constexpr std::size_t kCentralEntryLocalHeaderOffset = 42;
constexpr std::uint16_t kZipFlagEncrypted = 0x0001;

// minizip keeps the local header offset of the current member to itself; it
// is read back from the member's central directory entry.
int ReadLocalHeaderOffset(ZipArchive& archive, std::uint32_t& offset) {
  unz64_file_pos position{};
  const int status = unzGetFilePos64(archive.file, &position);
  if (status != UNZ_OK) return status;
  if (!archive.bytes_before || archive.io.stream == nullptr) return UNZ_BADZIPFILE;
  const std::uint64_t entry = position.pos_in_zip_directory + *archive.bytes_before;
  if (entry < position.pos_in_zip_directory) return UNZ_BADZIPFILE;
  std::array<std::uint8_t, kCentralEntrySize> bytes;
  if (!ReadZipBytesAt(*archive.io.stream, archive.io.size, entry, bytes.data(), bytes.size()) ||
      ZipLoad32(bytes.data()) != kCentralEntrySignature) {
    return UNZ_BADZIPFILE;
  }
  offset = ZipLoad32(&bytes[kCentralEntryLocalHeaderOffset]);
  return UNZ_OK;
}

constexpr std::size_t kCentralEntryNameLength = 28;
constexpr std::size_t kCentralEntryExtraLength = 30;
constexpr std::size_t kCentralEntryCommentLength = 32;
// minizip's entry count that does not end its walk.
constexpr std::uint64_t kUncountedEntries = 0xFFFF;
// The central directory is read in pieces of this size.
constexpr std::size_t kDirectoryPiece = 16 * 1024;

// Walks the central directory as minizip's member steps do, from the first
// entry (where minizip goes itself) to the stated entry count or the first
// entry that cannot be read. The current member moves to the first one.
void BuildOffsetIndex(ZipArchive& archive) {
  std::vector<ZipOffsetIndexEntry>& index = archive.offset_index.emplace();
  archive.offset_index_end_status = unzGoToFirstFile(archive.file);
  if (archive.offset_index_end_status != UNZ_OK) return;
  archive.offset_index_end_status = UNZ_END_OF_LIST_OF_FILE;
  unz_global_info64 global{};
  unz64_file_pos position{};
  if (!archive.bytes_before || archive.io.stream == nullptr ||
      unzGetGlobalInfo64(archive.file, &global) != UNZ_OK ||
      unzGetFilePos64(archive.file, &position) != UNZ_OK) {
    return;
  }
  // Each entry takes at least its fixed part, which bounds the count.
  index.reserve(static_cast<std::size_t>(
      std::min<std::uint64_t>(global.number_entry, archive.io.size / kCentralEntrySize)));
  const std::unique_ptr<std::uint8_t[]> piece(new std::uint8_t[kDirectoryPiece]);
  std::uint64_t piece_start = 0;
  std::size_t piece_size = 0;
  for (;;) {
    const std::uint64_t entry = position.pos_in_zip_directory + *archive.bytes_before;
    if (entry < position.pos_in_zip_directory || entry > archive.io.size ||
        archive.io.size - entry < kCentralEntrySize) {
      archive.offset_index_end_status = UNZ_ERRNO;
      return;
    }
    if (entry < piece_start || entry + kCentralEntrySize > piece_start + piece_size) {
      piece_start = entry;
      piece_size =
          static_cast<std::size_t>(std::min<std::uint64_t>(kDirectoryPiece, archive.io.size - entry));
      if (!ReadZipBytesAt(*archive.io.stream, archive.io.size, entry, piece.get(), piece_size)) {
        archive.offset_index_end_status = UNZ_ERRNO;
        return;
      }
    }
    const std::uint8_t* bytes = piece.get() + (entry - piece_start);
    if (ZipLoad32(bytes) != kCentralEntrySignature) {
      archive.offset_index_end_status = UNZ_BADZIPFILE;
      return;
    }
    index.push_back({ZipLoad32(bytes + kCentralEntryLocalHeaderOffset), position});
    if (global.number_entry != kUncountedEntries && position.num_of_file + 1 == global.number_entry) return;
    ++position.num_of_file;
    position.pos_in_zip_directory += kCentralEntrySize + ZipLoad16(bytes + kCentralEntryNameLength) +
                                     ZipLoad16(bytes + kCentralEntryExtraLength) +
                                     ZipLoad16(bytes + kCentralEntryCommentLength);
  }
}

bool MatchesOffset(std::uint32_t local_header_offset, std::uint32_t offset) {
  // One unsigned test for offset - 4 <= o < offset + 16; the addresses of the
  // texture archives point a little past the header they name.
  return local_header_offset - offset + 4 < 20;
}

// Whether a deflated member of `compressed` bytes can hold `uncompressed`.
bool DeflateCanProduce(std::uint64_t compressed, std::uint64_t uncompressed) {
  if (compressed >= std::numeric_limits<std::uint64_t>::max() / kZipMaxDeflateRatio - 1) return true;
  return uncompressed <= (compressed + 1) * kZipMaxDeflateRatio;
}

int CheckMemberBeforeReading(const ZipArchive& archive, const ZipMemberInfo& info) {
  if ((info.flags & kZipFlagEncrypted) != 0) return UNZ_BADZIPFILE;
  if (info.compressed_size > archive.io.size) return UNZ_BADZIPFILE;
  if (info.uncompressed_size > kZipMaxWholeMemberSize) return UNZ_BADZIPFILE;
  switch (info.compression_method) {
    case kZipMethodStored:
      return info.uncompressed_size == info.compressed_size ? UNZ_OK : UNZ_BADZIPFILE;
    case kZipMethodDeflated:
      return DeflateCanProduce(info.compressed_size, info.uncompressed_size) ? UNZ_OK : UNZ_BADZIPFILE;
    default:
      return UNZ_BADZIPFILE;
  }
}

// Reads exactly the stated size of the open member, never more.
int ReadOpenMember(ZipArchive& archive, const ZipMemberInfo& info, std::vector<std::uint8_t>& bytes) {
  // Data beyond the archive's end would only show as a failed read later;
  // checked here so that nothing is allocated for it.
  const std::uint64_t data_position = unzGetCurrentFileZStreamPos64(archive.file);
  if (data_position > archive.io.size || info.compressed_size > archive.io.size - data_position) {
    return UNZ_BADZIPFILE;
  }
  // Grown as the data arrives, so that a stated size the data does not back
  // costs no more memory than the data itself.
  constexpr std::size_t kFirstBlock = std::size_t{1} << 20;
  constexpr unsigned kLargestRead = 1u << 30;
  const auto stated = static_cast<std::size_t>(info.uncompressed_size);
  bytes.resize(std::min(stated, kFirstBlock));
  std::size_t filled = 0;
  while (true) {
    if (filled == bytes.size()) {
      if (filled == stated) break;
      bytes.resize(std::min(stated, filled * 2));
    }
    const auto wanted = static_cast<unsigned>(std::min<std::size_t>(bytes.size() - filled, kLargestRead));
    const int count = unzReadCurrentFile(archive.file, bytes.data() + filled, wanted);
    if (count < 0) return count;
    if (count == 0) break;
    filled += static_cast<std::size_t>(count);
  }
  if (filled != stated) return UNZ_BADZIPFILE;
  std::uint8_t beyond = 0;
  if (unzReadCurrentFile(archive.file, &beyond, 1) != 0) return UNZ_BADZIPFILE;
  // Exactly the stated size was read, so closing the member compares the
  // CRC-32 (ZipReadWholeCurrentMember passes on kZipCrcError).
  return UNZ_OK;
}

}  // namespace

void ZipArchiveCloser::operator()(ZipArchive* archive) const {
  if (archive == nullptr) return;
  if (archive->file != nullptr) unzClose(archive->file);
  // Still here when minizip could not allocate its state and so never took it.
  if (archive->io.stream != nullptr) RwopsCloser{}(archive->io.stream);
  delete archive;
}

ZipArchivePtr OpenZipOverStream(RwopsPtr stream) {
  if (!stream) return nullptr;
  ZipArchivePtr archive(new (std::nothrow) ZipArchive{});
  if (!archive) return nullptr;
  const std::int64_t size = stream->size(stream.get());
  archive->io.stream = stream.release();
  if (size < 0) return nullptr;
  archive->io.size = static_cast<std::uint64_t>(size);
  zlib_filefunc64_def functions = MakeZipStreamFunctions(&archive->io);
  // minizip refuses the archive itself (no end record, spanned, entry counts
  // that differ, directory overlapping the end record) and closes the stream.
  archive->file = unzOpen2_64(archive->io.stream, &functions);
  if (archive->file == nullptr) return nullptr;
  archive->bytes_before = FindBytesBeforeArchive(*archive->io.stream, archive->io.size);
  return archive;
}

ZipArchivePtr rwops_open_file(std::string_view path) {
  // Archives that failed once are not opened again: a sheet drawn every frame
  // would otherwise retry (and log) its archive every frame until the run ends.
  const std::optional<std::filesystem::path> resolved = platform::ResolveDataPath(path);
  const std::string label = resolved ? resolved->string() : std::string(path);
  if (HasReadFailed(label)) return nullptr;
  const int descriptor = resolved ? ::open(resolved->c_str(), O_RDONLY | O_CLOEXEC) : -1;
  if (descriptor < 0) {
    const std::string spelled(path);
    platform::LogError("rwops_open_file(%s) - Can't open file !\n", spelled.c_str());
    if (!resolved) {
      ReportUnusableDataFile(label, "it is not a name inside the data folder");
      return nullptr;
    }
    RememberFailedRead(label);
    ReportUnusableDataFile(label, "it cannot be opened");
    return nullptr;
  }
  RwopsPtr stream = rwops_open_fp(descriptor, 1);
  if (!stream) {
    ::close(descriptor);
    return nullptr;
  }
  ZipArchivePtr archive = OpenZipOverStream(std::move(stream));
  if (!archive) {
    const std::string spelled(path);
    platform::LogError("rwops_open_file(%s) - not a zip archive, or a damaged one", spelled.c_str());
    RememberFailedRead(label);
    ReportUnusableDataFile(label, "it is not a zip archive, or a damaged one");
  }
  return archive;
}

ZipArchivePtr OpenZipFromMemory(const void* buffer, std::size_t size) {
  if (buffer == nullptr) return nullptr;
  // The stream is only read from: minizip opens archives for reading.
  return OpenZipOverStream(rwops_open_mem(const_cast<void*>(buffer), size));
}

int ZipGoToMemberAtOffset(ZipArchive* archive, std::uint32_t offset) {
  if (archive == nullptr) return UNZ_PARAMERROR;
  unz64_file_pos current{};
  const int status = unzGetFilePos64(archive->file, &current);
  if (status != UNZ_OK) return status;
  // Building the index moves the current member; every way out that does not
  // find one puts it back.
  const bool built_now = !archive->offset_index;
  if (built_now) BuildOffsetIndex(*archive);
  for (ZipOffsetIndexEntry& entry : *archive->offset_index) {
    if (!MatchesOffset(entry.local_header_offset, offset)) continue;
    // minizip reads the entry in full here and may still refuse it.
    const int found = unzGoToFilePos64(archive->file, &entry.position);
    if (found != UNZ_OK) unzGoToFilePos64(archive->file, &current);
    return found;
  }
  if (built_now) unzGoToFilePos64(archive->file, &current);
  return archive->offset_index_end_status;
}

int ZipGoToFirstMember(ZipArchive* archive) {
  return archive == nullptr ? UNZ_PARAMERROR : unzGoToFirstFile(archive->file);
}

int ZipGoToNextMember(ZipArchive* archive) {
  return archive == nullptr ? UNZ_PARAMERROR : unzGoToNextFile(archive->file);
}

int ZipLocateMember(ZipArchive* archive, const char* name) {
  if (archive == nullptr || name == nullptr) return UNZ_PARAMERROR;
  constexpr int kCaseSensitive = 1;
  return unzLocateFile(archive->file, name, kCaseSensitive);
}

int ZipGetCurrentMemberInfo(ZipArchive* archive, ZipMemberInfo& info) {
  if (archive == nullptr) return UNZ_PARAMERROR;
  unz_file_info64 entry{};
  int status = unzGetCurrentFileInfo64(archive->file, &entry, nullptr, 0, nullptr, 0, nullptr, 0);
  if (status != UNZ_OK) return status;
  std::string name(entry.size_filename, '\0');
  if (!name.empty()) {
    status = unzGetCurrentFileInfo64(archive->file, &entry, name.data(), static_cast<uLong>(name.size()),
                                     nullptr, 0, nullptr, 0);
    if (status != UNZ_OK) return status;
  }
  std::uint32_t local_header_offset = 0;
  status = ReadLocalHeaderOffset(*archive, local_header_offset);
  if (status != UNZ_OK) return status;
  info.name = std::move(name);
  info.flags = static_cast<std::uint16_t>(entry.flag);
  info.compression_method = static_cast<std::uint16_t>(entry.compression_method);
  info.crc = static_cast<std::uint32_t>(entry.crc);
  info.compressed_size = entry.compressed_size;
  info.uncompressed_size = entry.uncompressed_size;
  info.local_header_offset = local_header_offset;
  return UNZ_OK;
}

int ZipOpenCurrentMember(ZipArchive* archive) {
  return archive == nullptr ? UNZ_PARAMERROR : unzOpenCurrentFile(archive->file);
}

int ZipReadCurrentMember(ZipArchive* archive, void* buffer, unsigned size) {
  return archive == nullptr ? UNZ_PARAMERROR : unzReadCurrentFile(archive->file, buffer, size);
}

int ZipCloseCurrentMember(ZipArchive* archive) {
  return archive == nullptr ? UNZ_PARAMERROR : unzCloseCurrentFile(archive->file);
}

int ZipReadWholeCurrentMember(ZipArchive* archive, std::vector<std::uint8_t>& bytes) {
  bytes.clear();
  if (archive == nullptr) return UNZ_PARAMERROR;
  ZipMemberInfo info;
  int status = ZipGetCurrentMemberInfo(archive, info);
  if (status != UNZ_OK) return status;
  status = CheckMemberBeforeReading(*archive, info);
  if (status != UNZ_OK) return status;
  status = unzOpenCurrentFile(archive->file);
  if (status != UNZ_OK) return status;
  status = ReadOpenMember(*archive, info, bytes);
  const int close_status = unzCloseCurrentFile(archive->file);
  if (status == UNZ_OK) status = close_status;
  if (status != UNZ_OK) bytes.clear();
  return status;
}

}  // namespace kwal

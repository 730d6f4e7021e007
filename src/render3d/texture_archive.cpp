/*
 * Turns a textual address or member name into the bytes of one zip member. Reading from disk first
 * resolves the address, where the language may swap the archive, then seeks by the parsed offset;
 * reading from memory opens the given image directly. Each reader empties the output vector before
 * it does anything that can fail, so old contents don't survive a failed call.
 */
#include "render3d/texture_archive.h"

#include <algorithm>
#include <iterator>

#include "engine/zip_archive.h"
#include "gamestate/game_record.h"
#include "render3d/texture_language_variants.h"

namespace kwal {
namespace {

constexpr std::string_view kTextureFolder = ".\\fs2";

bool ReadCurrentMember(ZipArchive* archive, std::vector<uint8_t>* member) {
  member->clear();
  return ZipReadWholeCurrentMember(archive, *member) == kZipOk;
}

// A zip of no members is its end record alone: the bank files of groups
// without models or textures are such; the zip library refuses to open them.
bool IsEmptyZipImage(std::span<const uint8_t> image) {
  constexpr uint8_t kEndRecord[] = {'P', 'K', 5, 6};
  constexpr size_t kEndRecordBytes = 22;
  // The length test comes first, which keeps the signature and count reads below inside the image.
  if (image.size() < kEndRecordBytes ||
      !std::equal(std::begin(kEndRecord), std::end(kEndRecord), image.begin())) {
    return false;
  }
  // Bytes 8 to 11 of the end record are its two 16-bit member counts, for this disk and in total;
  // both must be zero.
  return std::all_of(image.begin() + 8, image.begin() + 12, [](uint8_t byte) { return byte == 0; });
}

}  // namespace

uint32_t ParseArchiveOffset(std::string_view text) {
  uint32_t offset = 0;
  for (const char c : text) {
    if (c == ',') break;
    if (c == ':') continue;
    const auto code = static_cast<uint32_t>(static_cast<uint8_t>(c));
    // For ":1a,60.dds" the colon is skipped, '1' gives 1, 'a' gives 0x61 - 0x57 = 10, and the
    // comma ends the loop at 26. An empty text gives 0.
    offset = offset * 16 + (code < 0x40 ? code - 0x30 : code - 0x57);
  }
  return offset;
}

bool ResolveTextureArchiveEntry(std::string_view address, uint8_t language, TextureArchiveEntry* entry) {
  const size_t slash = address.find('/');
  if (slash == std::string_view::npos) return false;
  const std::string_view archive = address.substr(0, slash);
  std::string_view member = address.substr(slash + 1);
  // Without this check the substr below would throw on a shorter path. The five characters are
  // measured but not compared; the fixed folder takes their place in the result.
  if (archive.size() < kTextureFolder.size()) return false;
  std::string_view rest = archive.substr(kTextureFolder.size());
  if (rest == kCommonTextureArchive) {
    // A member the variant table does not know keeps the common archive, where
    // its offset was taken.
    const std::string_view variant_member = CommonTextureMemberFor(member, language);
    // Archive and member are replaced together, because an offset has meaning only in the archive
    // it was taken from.
    if (!variant_member.empty()) {
      rest = CommonTextureArchiveFor(language);
      member = variant_member;
    }
  }
  entry->archive_path = std::string(kTextureFolder) + std::string(rest);
  entry->member_text = std::string(member);
  return true;
}

bool OpenTextureArchiveEntry(std::string_view address, std::vector<uint8_t>* member) {
  member->clear();
  TextureArchiveEntry entry;
  // The language is read from the game record on each call, so a change takes effect at the next
  // read.
  if (!ResolveTextureArchiveEntry(address, GetUserData().texture_language, &entry)) return false;
  ZipArchivePtr archive = rwops_open_file(entry.archive_path);
  if (archive == nullptr) return false;
  if (ZipGoToMemberAtOffset(archive.get(), ParseArchiveOffset(entry.member_text)) != kZipOk) return false;
  return ReadCurrentMember(archive.get(), member);
}

bool KzReadArchiveMemberAt(std::span<const uint8_t> archive_image, std::string_view offset_text,
                           std::vector<uint8_t>* member) {
  // Absent and damaged both become false here; callers that must tell them apart use the function
  // below.
  return ReadArchiveMemberAt(archive_image, offset_text, member) == ArchiveMemberRead::kRead;
}

ArchiveMemberRead ReadArchiveMemberAt(std::span<const uint8_t> archive_image, std::string_view offset_text,
                                      std::vector<uint8_t>* member) {
  member->clear();
  ZipArchivePtr archive = OpenZipFromMemory(archive_image.data(), archive_image.size());
  if (archive == nullptr) {
    // The open fails for a zip with no members as well as for a broken one, so the raw bytes
    // decide which of the two it was.
    return IsEmptyZipImage(archive_image) ? ArchiveMemberRead::kAbsent : ArchiveMemberRead::kDamaged;
  }
  const int found = ZipGoToMemberAtOffset(archive.get(), ParseArchiveOffset(offset_text));
  // This must be tested before the general check below, which would report a missing member as
  // damage.
  if (found == kZipEndOfListOfFile) return ArchiveMemberRead::kAbsent;
  if (found != kZipOk || !ReadCurrentMember(archive.get(), member)) return ArchiveMemberRead::kDamaged;
  return ArchiveMemberRead::kRead;
}

bool KzReadArchiveMember(std::span<const uint8_t> archive_image, std::string_view member_name,
                         std::vector<uint8_t>* member) {
  member->clear();
  ZipArchivePtr archive = OpenZipFromMemory(archive_image.data(), archive_image.size());
  if (archive == nullptr) return false;
  const std::string name(member_name);
  if (ZipLocateMember(archive.get(), name.c_str()) != kZipOk) return false;
  return ReadCurrentMember(archive.get(), member);
}

bool KzFreeFileImage(std::vector<uint8_t>* member) {
  // Swapping with an empty temporary gives the memory back at once; clear() would keep the
  // capacity.
  if (member != nullptr) std::vector<uint8_t>().swap(*member);
  return false;
}

}  // namespace kwal

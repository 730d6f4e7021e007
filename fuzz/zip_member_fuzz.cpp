// Arbitrary bytes as a zip archive in memory: every member is walked, found
// again by its name and by its local header offset, and read whole with the
// checked reader. libFuzzer hands over a block of exactly the input's size, so
// AddressSanitizer catches any read outside it.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/zip_archive.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

// Each offset search walks the whole directory; a few dozen members reach
// every path while keeping one input fast.
constexpr std::size_t kMembersExamined = 48;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kwal::ZipArchivePtr archive = kwal::OpenZipFromMemory(data, size);
  if (!archive) return 0;

  std::vector<kwal::ZipMemberInfo> members;
  for (int status = kwal::ZipGoToFirstMember(archive.get());
       status == kwal::kZipOk && members.size() < kMembersExamined;
       status = kwal::ZipGoToNextMember(archive.get())) {
    kwal::ZipMemberInfo info;
    if (kwal::ZipGetCurrentMemberInfo(archive.get(), info) == kwal::kZipOk) members.push_back(info);
  }

  std::vector<std::uint8_t> member;
  for (const kwal::ZipMemberInfo& info : members) {
    // A walk that ended on a damaged entry leaves no member current, and the
    // offset search starts only from a current member.
    Check(kwal::ZipGoToFirstMember(archive.get()) == kwal::kZipOk);
    Check(kwal::ZipGoToMemberAtOffset(archive.get(), info.local_header_offset) == kwal::kZipOk);
    kwal::ZipMemberInfo found;
    Check(kwal::ZipGetCurrentMemberInfo(archive.get(), found) == kwal::kZipOk);
    Check(found.local_header_offset - info.local_header_offset + 4 < 20);

    const int status = kwal::ZipReadWholeCurrentMember(archive.get(), member);
    if (status == kwal::kZipOk) {
      Check(member.size() == found.uncompressed_size);
      Check(member.size() <= kwal::kZipMaxWholeMemberSize);
    } else {
      Check(member.empty());
    }

    if (info.name.find('\0') == std::string::npos &&
        kwal::ZipLocateMember(archive.get(), info.name.c_str()) == kwal::kZipOk) {
      Check(kwal::ZipGetCurrentMemberInfo(archive.get(), found) == kwal::kZipOk);
      // minizip compares names as C strings.
      Check(std::strcmp(found.name.c_str(), info.name.c_str()) == 0);
    }
  }
  return 0;
}

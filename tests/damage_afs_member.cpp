// Damages one file inside an AFS archive and leaves the archive whole, as a
// bad copy or a bad disk can: "zero" overwrites the file's bytes with zeros,
// "empty" rewrites the archive with the file cut to 0 bytes (the files after
// it move up, as the layout wants), "flip-tail" inverts every bit of the
// file's last three quarters (its head, where a bank's table lies, stays).
//   damage_afs_member <archive> <file index> zero|empty|flip-tail
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/adx_afs.h"

namespace {

using kwal::platform::AfsTable;
using kwal::platform::kAfsHeaderBytes;
using kwal::platform::kAfsSectorBytes;
using kwal::platform::kAfsTableEntryBytes;

int Fail(const std::string& why) {
  std::fprintf(stderr, "damage_afs_member: %s\n", why.c_str());
  return 1;
}

void PutWord(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) return Fail("usage: damage_afs_member <archive> <file index> zero|empty|flip-tail");
  const std::string path = argv[1];
  const std::size_t member = std::strtoul(argv[2], nullptr, 10);
  const std::string damage = argv[3];
  std::ifstream in(path, std::ios::binary);
  std::vector<std::uint8_t> archive((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in.eof() && in.fail()) return Fail("cannot read " + path);
  std::string error;
  const std::optional<AfsTable> table = kwal::platform::ReadAfsTable(archive, archive.size(), error);
  if (!table) return Fail(path + ": " + error);
  if (member >= table->files.size()) return Fail(path + " holds no file " + std::to_string(member));

  std::vector<std::uint8_t> damaged;
  if (damage == "zero") {
    damaged = archive;
    const auto& file = table->files[member];
    std::memset(damaged.data() + file.start_sector * kAfsSectorBytes, 0, file.size_bytes);
  } else if (damage == "flip-tail") {
    damaged = archive;
    const auto& file = table->files[member];
    const std::size_t start = file.start_sector * kAfsSectorBytes;
    for (std::size_t i = start + file.size_bytes / 4; i < start + file.size_bytes; ++i) damaged[i] ^= 0xFF;
  } else if (damage == "empty") {
    // The header and table stay where they are; every file is copied to the
    // sector after the one before it, the damaged one with no bytes.
    const std::uint64_t first = table->files.front().start_sector * kAfsSectorBytes;
    damaged.assign(archive.begin(), archive.begin() + static_cast<std::ptrdiff_t>(first));
    for (std::size_t i = 0; i < table->files.size(); ++i) {
      const auto& file = table->files[i];
      const std::uint32_t size = i == member ? 0 : file.size_bytes;
      const std::size_t entry = kAfsHeaderBytes + kAfsTableEntryBytes * i;
      PutWord(damaged, entry, static_cast<std::uint32_t>(damaged.size()));
      PutWord(damaged, entry + 4, size);
      const auto from = archive.begin() + static_cast<std::ptrdiff_t>(file.start_sector * kAfsSectorBytes);
      damaged.insert(damaged.end(), from, from + size);
      damaged.resize((damaged.size() + kAfsSectorBytes - 1) / kAfsSectorBytes * kAfsSectorBytes, 0);
    }
  } else {
    return Fail("unknown damage " + damage);
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(damaged.data()), static_cast<std::streamsize>(damaged.size()));
  return out ? 0 : Fail("cannot write " + path);
}

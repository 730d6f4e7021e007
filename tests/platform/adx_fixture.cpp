/*
 * Builds archives and ADX streams byte by byte in memory, so that tests know exactly what a reader
 * should find. An AdxFixture describes a stream by its frames; BuildAdx turns it into bytes,
 * AsString makes those a string, and BuildAfs packs such strings into an archive. Archive fields
 * are written little-endian and stream fields big-endian, each with its own helpers. Nothing here
 * checks its input.
 */
#include "adx_fixture.h"

#include <cstring>

namespace kwal::platform {
namespace {

void Put32(std::string& out, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<char>(value >> (8 * i));
}

void PutBe16(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value) {
  out[at] = static_cast<std::uint8_t>(value >> 8);
  out[at + 1] = static_cast<std::uint8_t>(value);
}

void PutBe32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value) {
  PutBe16(out, at, value >> 16);
  PutBe16(out, at + 2, value & 0xFFFF);
}

}  // namespace

std::string BuildAfs(std::uint32_t first_sector, const std::vector<std::string>& files,
                     const std::vector<std::uint32_t>& stored_offsets) {
  // The table needs 8 + 8 bytes per file and must fit in these sectors: one sector holds at most
  // (2048 - 8) / 8 = 255 files.
  std::string out(std::size_t{first_sector} * 2048, '\0');
  out.replace(0, 3, "AFS");
  Put32(out, 4, static_cast<std::uint32_t>(files.size()));
  for (std::size_t i = 0; i < files.size(); ++i) {
    std::uint32_t offset = static_cast<std::uint32_t>(out.size());
    // Only the table entry changes; the file's data still goes to its true place.
    if (i > 0 && i - 1 < stored_offsets.size()) offset = stored_offsets[i - 1];
    Put32(out, 8 + 8 * i, offset);
    Put32(out, 12 + 8 * i, static_cast<std::uint32_t>(files[i].size()));
    out += files[i];
    // Rounds up to whole sectors: 2049 bytes become 4096, while 2048 stay as they are. This keeps
    // out.size() a valid start for the next file.
    out.resize((out.size() + 2047) / 2048 * 2048, '\0');
  }
  return out;
}

std::vector<std::uint8_t> BuildAdx(const AdxFixture& fixture) {
  const std::uint32_t group_bytes = 18 * fixture.channels;
  std::vector<std::uint8_t> out(fixture.data_offset + fixture.groups.size() * group_bytes, 0);
  const auto total = fixture.total_samples != 0 ? fixture.total_samples
                                                : static_cast<std::uint32_t>(fixture.groups.size() * 32);
  PutBe16(out, 0, 0x8000);
  PutBe16(out, 2, fixture.data_offset - 4);
  out[4] = 3;
  out[5] = 18;
  out[6] = 4;
  out[7] = static_cast<std::uint8_t>(fixture.channels);
  PutBe32(out, 8, fixture.sample_rate);
  PutBe32(out, 12, total);
  PutBe16(out, 16, fixture.highpass_cutoff);
  out[18] = 3;
  if (fixture.loop) {
    PutBe32(out, 0x18, 1);
    PutBe32(out, 0x1C, fixture.loop->first);
    PutBe32(out, 0x24, fixture.loop->second);
  }
  // The mark ends just before the data. In a looping fixture data_offset must be at least 0x2E, or
  // the mark overwrites the loop end at 0x24.
  std::memcpy(out.data() + fixture.data_offset - 6, "(c)CRI", 6);
  for (std::size_t g = 0; g < fixture.groups.size(); ++g) {
    for (std::size_t c = 0; c < fixture.groups[g].size(); ++c) {
      const AdxFixture::Frame& frame = fixture.groups[g][c];
      const std::size_t at = fixture.data_offset + g * group_bytes + c * 18;
      PutBe16(out, at, frame.scale);
      for (std::size_t i = 0; i < frame.nibbles.size() && i < 32; ++i) {
        const auto nibble = static_cast<std::uint8_t>(frame.nibbles[i] & 0x0F);
        // The first sample of a pair goes in the high half. The |= relies on the buffer starting
        // as zeros, which also makes missing nibbles 0.
        out[at + 2 + i / 2] |= (i % 2 == 0) ? static_cast<std::uint8_t>(nibble << 4) : nibble;
      }
    }
  }
  return out;
}

AdxFixture WobbleAdx(std::uint32_t channels, std::uint32_t frames) {
  AdxFixture fixture;
  fixture.channels = channels;
  std::uint32_t seed = 12345;
  for (std::uint32_t g = 0; g < frames; ++g) {
    std::vector<AdxFixture::Frame> group;
    for (std::uint32_t c = 0; c < channels; ++c) {
      AdxFixture::Frame frame;
      frame.scale = static_cast<std::uint16_t>(40 + 30 * ((g + c) % 5));
      for (int i = 0; i < 32; ++i) {
        seed = seed * 1103515245u + 12345u;
        // Gives -4 to 4, within a nibble's range; the fixed seed makes every run alike.
        frame.nibbles.push_back(static_cast<int>((seed >> 16) % 9) - 4);
      }
      group.push_back(frame);
    }
    fixture.groups.push_back(group);
  }
  return fixture;
}

std::string AsString(const std::vector<std::uint8_t>& bytes) {
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace kwal::platform

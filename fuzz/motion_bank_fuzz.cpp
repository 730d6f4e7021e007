// Arbitrary bytes as a motion bank file of "MOT.AFS" or as a member of a
// bank's scale archive of "MSCL.AFS" (the archive itself is zip_member_fuzz's;
// the member is what the motion code reads). The first byte picks the bank,
// and its top bit the scale member. Every key placed lies inside the file and
// decodes (its root, the angles of every bone, and the blend of neighbouring
// keys); every scale channel read lies inside its member and evaluates at any
// time. libFuzzer hands over a block of exactly the input's size, so
// AddressSanitizer catches any read outside it.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "app/motion/motion_bank_file.h"
#include "app/motion/motion_keys.h"
#include "app/motion/motion_tables.h"
#include "engine/stage_services.h"

namespace {

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

// Keys of more than a few bones' worth are walked only in part: a bank of
// long motions would otherwise make one input slow.
constexpr int32_t kKeysDecoded = 64;

void FuzzBankFile(std::span<const std::uint8_t> file, std::int32_t bank) {
  std::vector<std::uint8_t> blended;
  for (const kwal::MotionKeysPlace& place : kwal::PlaceMotionBankKeys(file, bank)) {
    Check(kwal::GetMotionBank(place.motion) == bank);
    if (place.keys == nullptr) continue;
    Check(place.keys >= file.data() &&
          place.keys + static_cast<std::size_t>(place.key_count) * static_cast<std::size_t>(place.stride) <=
              file.data() + file.size());
    const kwal::MotionInfo info = kwal::GetMotionInfo(place.motion);
    blended.assign(static_cast<std::size_t>(place.stride), 0);
    for (std::int32_t k = 0; k < place.key_count && k < kKeysDecoded; ++k) {
      const std::uint8_t* key =
          place.keys + static_cast<std::size_t>(k) * static_cast<std::size_t>(place.stride);
      static_cast<void>(kwal::KeyRootPosition(key));
      for (std::int32_t bone = 0; bone <= info.bone_count; ++bone) {
        static_cast<void>(kwal::KeyAngles(key, bone, info.bone_count));
      }
      if (k + 1 < place.key_count) {
        kwal::MotionInterpolateKeys(place.motion, key, key + place.stride, 0.5f, info.bone_count,
                                    blended.data());
      }
    }
  }
}

void FuzzScaleMember(std::span<const std::uint8_t> member) {
  kwal::MotionScaleData scale;
  std::vector<std::uint32_t> offsets;
  if (!kwal::ReadMotionScaleMember(member, &scale, &offsets)) return;
  Check(offsets.size() == 3 * static_cast<std::size_t>(scale.triple_count));
  for (std::int32_t bone = 0; bone <= scale.triple_count + 1; ++bone) {
    for (std::int32_t axis = -1; axis <= 3; ++axis) {
      const std::span<const std::uint8_t> channel = scale.Channel(bone, axis);
      if (channel.empty()) continue;
      Check(channel.data() > member.data() &&
            channel.data() + channel.size() == member.data() + member.size());
      for (const float time : {-1.0f, 0.0f, 0.5f, static_cast<float>(scale.duration), 1e9f}) {
        static_cast<void>(kwal::EvalSplineChannel(channel, time));
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::span<const std::uint8_t> rest(data + 1, size - 1);
  if ((data[0] & 0x80) != 0) {
    FuzzScaleMember(rest);
  } else {
    FuzzBankFile(rest, 1 + data[0] % (kwal::kMotionBankCount - 1));
  }
  return 0;
}

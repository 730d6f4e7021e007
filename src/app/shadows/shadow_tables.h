#pragma once
// The shadow groups: 167 shadow kinds in 11 groups, each group one file of
// the shadow archive (partition 8) holding its kinds' shapes as zip members
// at fixed local-header offsets.

#include <cstdint>
#include <span>
#include <string_view>

namespace kwal {

inline constexpr int kShadowGroupCount = 11;
inline constexpr int kShadowKindCount = 167;
inline constexpr std::int32_t kShadowPartition = 8;

struct ShadowGroupRow {
  std::int32_t members;
  std::int32_t first_kind;
  std::int32_t file;
};

const ShadowGroupRow& GetShadowGroupRow(int group);
// The group of a kind, -1 for a kind outside 0 to 166.
int ShadowGroupOfKind(int kind);
// A kind's member address text (":offset,length", lower-case hexadecimal).
std::string_view ShadowMemberAddress(int kind);

}  // namespace kwal

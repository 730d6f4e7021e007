#pragma once
// The byte layout of the node record of object images (288 bytes), shared by
// the reader and the writer. Offsets stored in it count from the first byte
// of the image body.

#include <cstdint>

namespace kwal::object_image {

inline constexpr char kNodeTag[4] = {'3', 'J', 'B', 'O'};

inline constexpr uint32_t kNodeRecordSize = 288;
inline constexpr uint32_t kNodeLocal = 0;   // 16 floats, row by row
inline constexpr uint32_t kNodeWorld = 64;  // 16 floats
inline constexpr uint32_t kNodeName = 140;  // not 0: the name follows the record
inline constexpr uint32_t kNodeFlags = 144;
inline constexpr uint32_t kNodeModelCount = 148;
inline constexpr uint32_t kNodeModelEntries = 152;  // 8 offsets of model entries
inline constexpr uint32_t kNodeTransformFlags = 184;
inline constexpr uint32_t kNodeTranslation = 188;
inline constexpr uint32_t kNodeRotation = 200;
inline constexpr uint32_t kNodeSubtreeScale = 212;
inline constexpr uint32_t kNodeTranslation2 = 224;
inline constexpr uint32_t kNodeRotation2 = 236;
inline constexpr uint32_t kNodeScale = 248;
inline constexpr uint32_t kNodeUserValue = 260;
inline constexpr uint32_t kNodeFirstChild = 264;
inline constexpr uint32_t kNodeNextSibling = 268;
inline constexpr uint32_t kNodeUserIndex = 272;
// 128 to 139 (the name cache's run-time fields), 276 (the parent) and 280 to
// 287 are written as 0 and not read.

}  // namespace kwal::object_image

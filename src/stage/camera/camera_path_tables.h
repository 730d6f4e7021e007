#pragma once
// The built-in tables of the camera paths: which CP.AFS file holds each bank
// and which path ids each bank holds. Path ids run from 1 to 338; each is in
// exactly one bank, and the path lists are the bank files' record order.

#include <cstdint>
#include <span>

namespace kwal {

inline constexpr std::int32_t kCameraPathPartition = 5;
// Banks 0 to 29; banks 0 and 29 hold no paths.
inline constexpr std::int32_t kCameraPathBankCount = 30;
// Path ids 0 to 338; id 0 is in no bank's list.
inline constexpr std::int32_t kCameraPathCount = 339;

// The CP.AFS file of a bank (bank - 1 for banks 1 to 28, file 0 for banks 0
// and 29); -1 outside 0 to 29.
std::int32_t CameraPathBankFile(std::int32_t bank);
// The bank's path ids, in file order; empty for banks 0, 29 and unknown banks.
std::span<const std::int16_t> CameraPathBankPaths(std::int32_t bank);
// The bank that holds a path (0 for path 0); -1 outside 0 to 338.
std::int32_t CameraPathBank(std::int32_t path);

}  // namespace kwal

#pragma once
// The camera-path banks: each bank is one file of CP.AFS (partition 5) that
// holds the paths of its built-in list. The event script loads and releases
// banks through the load-request queue ("JOB_CATEGORY_CPBANK"); the camera,
// stage objects and menu figures then evaluate paths by id
// (camera_path_eval.h), loading a missing bank on the spot.
//
// Bank file, little-endian, N = the bank's path count:
//   +0          N x uint32  record offset of each path, in list order, from the file start
//   +4N         uint32      not read
//   +4N + 4     data area   channels, addressed in 4-byte words from here
// Path record, 8 x uint32: the channel offsets (in words, from the data area)
// of position x, y, z, look-at x, y, z (or three angles), roll and field of view.
//
// Every offset and count is checked against the bytes read when the bank
// loads: a path whose record or channels do not fit, or whose channels hold
// no key at all, stays absent, and its bank is reported damaged. A bank
// whose file cannot be read after kCameraPathReadAttempts tries is marked
// failed and absent, and evaluation of its paths holds the caller's last
// pose, until the script asks for the bank again or the stage resets.

#include <array>
#include <cstdint>

#include "engine/load_queue.h"
#include "engine/spline_channel.h"

namespace kwal {

// State words of banks and paths: 0 absent, bit 29 alone while loading,
// bits 31 and 30 once loaded.
inline constexpr std::uint32_t kCameraPathLoading = 0x20000000u;
inline constexpr std::uint32_t kCameraPathLoaded = 0xC0000000u;
inline constexpr std::uint32_t kCameraPathLoadedBit = 0x80000000u;

inline constexpr std::int32_t kCameraPathReadAttempts = 3;
inline constexpr std::int32_t kCameraPathChannelCount = 8;

enum CameraPathChannel : std::int32_t {
  kPathPositionX = 0,
  kPathPositionY,
  kPathPositionZ,
  kPathTargetX,
  kPathTargetY,
  kPathTargetZ,
  kPathRoll,
  kPathFieldOfView,
};

struct CameraPathRecord {
  std::array<SplineChannel, kCameraPathChannelCount> channels;
};

// `IsCameraPathBankLoaded`: the bank's state has bit 31.
bool IsCameraPathBankLoaded(std::int32_t bank);
std::uint32_t GetCameraPathBankState(std::int32_t bank);
std::uint32_t GetCameraPathState(std::int32_t path);
// The bank's last load gave up (its file could not be read or is damaged).
bool HasCameraPathBankFailed(std::int32_t bank);

// The loaded path, or null.
const CameraPathRecord* FindCameraPath(std::int32_t path);
// The path, loading its bank first when it is absent: the pending requests
// are pumped until the bank is there, then, if it is still missing, its load
// is queued and the queue drained. Null when the path is in no bank, its
// bank failed, or its record is damaged.
const CameraPathRecord* EnsureCameraPath(std::int32_t path);

// The stage's camera rides `path` and EnsureCameraPath could not give it (its
// bank is not in CP.AFS, cannot be read, or holds no such path): rather than
// ride on blind from the last pose, the run is stopped as one with unusable
// data, naming CP.AFS, the bank's file and the bank. Path ids of 0 and below
// stand for no path and are let be.
void ReportCameraPathTheStageLacks(std::int32_t path);

// The handlers of "JOB_CATEGORY_CPBANK"; the bank is the id's low 16 bits,
// sign-extended. Each answers 2 while work remains and 1 when done.
std::int32_t CpBankLoadStep(const LoadJob& job);
std::int32_t CpBankRelease(const LoadJob& job);
// Puts both into the queue's table (the load queue's wiring does).
void RegisterCameraPathHandlers();

// Every path and bank absent, every bank buffer freed, the loader idle
// (stage resets).
void ResetCameraPaths();

}  // namespace kwal

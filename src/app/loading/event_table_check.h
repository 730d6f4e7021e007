#pragma once
// The boot's look at the event script "EVTBL.BIN" once it is read: a file
// that cannot hold the scripts it is meant to hold stops the boot with a
// message instead of reaching the interpreter. The file begins with the stage
// table, one 32-bit file offset per stage number (-1 for a stage without
// scripts); each must point inside the file. The tables and scripts behind it
// are checked as the interpreter finds them.

#include <cstdint>
#include <span>
#include <string>

namespace kwal {

// True when the image can be the event script; otherwise `problem` says what
// is wrong with it. `file_bytes` is the file's size, the image may be longer
// (whole sectors).
[[nodiscard]] bool CheckEventTableImage(std::span<const std::uint8_t> image, std::size_t file_bytes,
                                        std::string* problem);

}  // namespace kwal

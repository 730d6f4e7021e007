#pragma once
// The boot's walk through the event file, so that a damaged or cut file
// stops the boot with a message instead of stopping a stage half-way: every
// script the stage, event-scene and variant tables lead to, and every script
// a call or an item jump in them leads to, is followed record by record up
// to the record that ends it, and each record must be inside the file and of
// a length the interpreter knows. The parameter blocks and spawn records the
// records point to are checked by their readers when the script runs.

#include <cstdint>
#include <span>
#include <string>

namespace kwal {

// True when the walk finds nothing wrong; otherwise `problem` says where the
// first fault is. The image is the event file (its length in whole sectors,
// the tail of the last sector zero).
[[nodiscard]] bool CheckEventScripts(std::span<const std::uint8_t> image, std::string* problem);

}  // namespace kwal

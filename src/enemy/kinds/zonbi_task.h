#pragma once
// `zonbiTask`: the plain zombie, the kind of every sub-type without a class
// of its own. It adds nothing to the human-type enemy but its state's name.

#include <cstdint>
#include <span>

#include "enemy/ene_human.h"

namespace kwal {

class zonbiTask : public EneHuman {
 public:
  explicit zonbiTask(std::span<const std::uint8_t> record);
};

}  // namespace kwal

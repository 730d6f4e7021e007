#pragma once
// The films of the boss battle selection: one per boss of the list (the two
// death figures, the two fools, the two suns, the third death facing right
// and left, the wheel and the staff roll), each with an emblem of its own
// so that the carousel tells them apart at a glance.

#include <string_view>

#include "dds_writer.h"

namespace kwal::datagen {

inline constexpr int kBossFilmCount = 10;

// Film `boss` (0 to 9) of `size` texels square, the picture in its top-left
// `used` texels, titled `title`; an unknown boss gets a plain film.
Picture BossFilmPicture(int boss, uint32_t size, uint32_t used, std::string_view title, uint32_t colour);

}  // namespace kwal::datagen

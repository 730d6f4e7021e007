// Arbitrary bytes as a pack bank file, placed for the item counts of the
// real banks: either the offset table does not fit and nothing is placed,
// or every item placed lies inside the file.

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "app/loading/pack_loader.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

constexpr std::size_t kItemCounts[] = {1, 3, 5, 9, 20, 93, 837};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<kwal::PackItemPlace> places;
  for (const std::size_t count : kItemCounts) {
    if (!kwal::PlacePackItems(std::span<const std::uint8_t>(data, size), count, places)) {
      Check(places.empty() && count * 4 > size);
      continue;
    }
    Check(places.size() == count);
    for (const kwal::PackItemPlace& place : places) {
      if (place.valid) Check(place.offset <= size && place.bytes <= size - place.offset);
    }
  }
  return 0;
}

// Arbitrary bytes as an object image: the header check and the node-tree
// reader, one step at a time, on the image and on the raw bytes as a body; a
// tree that loads is duplicated, its matrices computed and released.
// libFuzzer hands over a block of exactly the input's size, so
// AddressSanitizer catches any read outside it.

#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/matrix_stack.h"
#include "platform/log.h"
#include "render3d/node_tree.h"
#include "render3d/object_image_reader.h"

namespace {

using namespace kwal;

void Exercise(Kz3DNode* tree) {
  if (tree == nullptr) return;
  Kz3DNodeFind(tree, "hips");
  Kz3DNodeSetScale(tree, 2, 2, 2);
  Kz3DNodeUpdateMatrices(tree);
  Kz3DNodeRelease(Kz3DNodeDuplicate(tree));
  Kz3DNodeRelease(tree);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool set_up = [] {
    platform::SetLogSink([](platform::LogLevel, std::string_view) {});
    KzInitMatrixStacks();
    return true;
  }();
  (void)set_up;
  const std::span<const std::uint8_t> bytes(data, size);
  Exercise(LoadObjectImage(bytes));
  ObjectTreeLoad load(bytes.size() > 16 ? bytes.subspan(16) : bytes);
  while (load.Step()) {
  }
  Exercise(load.Take());
  return 0;
}

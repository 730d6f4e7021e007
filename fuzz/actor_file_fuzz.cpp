// Arbitrary bytes as an actor file: the header check and the step-by-step
// loader (one step and one build per frame, as the body loader runs it), on
// the file and on the raw bytes as a body; an actor that loads is posed,
// skinned, copied and released. libFuzzer hands over a block of exactly the
// input's size, so AddressSanitizer catches any read outside it.

#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/matrix_stack.h"
#include "platform/log.h"
#include "render3d/actor_build.h"
#include "render3d/actor_copies.h"
#include "render3d/actor_file_loader.h"
#include "render3d/actor_passes.h"
#include "render3d/actor_skin.h"

namespace {

using namespace kwal;

void Exercise(Kz3DActor* actor) {
  if (actor == nullptr) return;
  Kz3DActorUpdateWorld(actor);
  Kz3DActorUpdateLocal(actor);
  Kz3DActorSkin(actor);
  Kz3DActorFree(Kz3DActorDuplicate(actor));
  Kz3DActorFree(actor);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool set_up = [] {
    platform::SetLogSink([](platform::LogLevel, std::string_view) {});
    KzInitMatrixStacks();
    return true;
  }();
  (void)set_up;
  Exercise(LoadActorImage(std::span<const std::uint8_t>(data, size)));
  Kz3DActorLoader loader;
  Kz3DActorLoaderInit(&loader, nullptr, 0, data, static_cast<std::uint32_t>(size));
  while (Kz3DActorLoaderStep(&loader)) Kz3DActorLoaderBuild(&loader);
  Kz3DActor* actor = nullptr;
  std::uint32_t bytes = 0;
  if (Kz3DActorLoaderGetResult(&loader, &actor, &bytes)) {
    Exercise(actor);
  } else {
    Kz3DActorLoaderDiscard(&loader);
  }
  return 0;
}

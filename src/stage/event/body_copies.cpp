/*
 * Maps the object to its chapter's body first, so the count and the resize request name the same
 * body.
 */
#include "stage/event/body_copies.h"

#include "app/models/body_loader.h"
#include "engine/load_requests.h"
#include "stage/event/body_variant.h"

namespace kwal {

void DuplicateK3DBody(std::int32_t object, std::int32_t instances) {
  const std::int32_t body = MapBodyVariant(object);
  SetBodyWantedInstances(body, instances);
  RequestK3DBodyResize(body);
}

}  // namespace kwal

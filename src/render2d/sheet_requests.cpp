/*
 * Queues texture loads in one static map keyed by slot address: RequestSheetTexture fills it and
 * ServiceTextureRequests empties it from the front, writing the loaded texture straight through
 * the slot pointer. A slot must therefore outlive its pending request, or ClearTextureRequests
 * must run first.
 */
#include "render2d/sheet_requests.h"

#include <map>
#include <string>
#include <utility>

#include "render3d/texture_loaders.h"

namespace kwal {
namespace {

struct RequestedTexture {
  std::string archive;
  std::string texture_name;
};

std::map<KzTexture**, RequestedTexture>& Requests() {
  static std::map<KzTexture**, RequestedTexture> requests;
  return requests;
}

}  // namespace

void RequestSheetTexture(std::string_view archive, KzTexture** slot, std::string_view texture_name) {
  if (slot == nullptr || *slot != nullptr) return;
  // emplace keeps the entry already pending for the slot.
  Requests().emplace(slot, RequestedTexture{std::string(archive), std::string(texture_name)});
}

void ServiceTextureRequests() {
  auto& requests = Requests();
  // Skipped entries count too: 23 pending requests take three calls, of 10, 10 and 3.
  for (int served = 0; served < kTextureRequestsPerFrame && !requests.empty(); ++served) {
    auto entry = requests.begin();
    KzTexture** slot = entry->first;
    const RequestedTexture& names = entry->second;
    if (slot != nullptr && (!names.archive.empty() || !names.texture_name.empty()) && *slot == nullptr) {
      *slot = LoadTextureFile(names.archive, names.texture_name);
    }
    // names refers into this entry, so the entry goes only after the load.
    requests.erase(entry);
  }
}

void ClearTextureRequests() { Requests().clear(); }

size_t PendingTextureRequestCount() { return Requests().size(); }

}  // namespace kwal

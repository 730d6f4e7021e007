/*
 * Routes cloth requests through one shared function pointer; installing another maker replaces the
 * earlier one for later requests.
 */
#include "app/objects/cloth.h"

namespace kwal {
namespace {

ClothMaker g_maker = nullptr;

}  // namespace

void InstallClothMaker(ClothMaker maker) { g_maker = maker; }

ClothMaker InstalledClothMaker() { return g_maker; }

std::unique_ptr<ICloth> MakeCloth(std::int32_t kind) { return g_maker != nullptr ? g_maker(kind) : nullptr; }

}  // namespace kwal

#include "stage/background/bg_places.h"

#include <vector>

#include "stage/background/bg_area_models.h"

namespace kwal {
namespace {

struct PlacesTables {
  std::vector<BGPart> parts;
  std::vector<BGAreaList> areas;
  std::vector<BGOffset> offsets;
  BGStageTables tables;
};

BGAreaList EmptyArea() {
  BGAreaList list{};
  list.fill(-1);
  return list;
}

// Every model of a place as one part of `area`, moved by `offset`.
void PutPlace(PlacesTables* places, int area, const BGPlaceModels& place, const BGOffset& offset) {
  const auto row = static_cast<std::uint8_t>(places->offsets.size());
  places->offsets.push_back(offset);
  BGAreaList& list = places->areas[static_cast<std::size_t>(area)];
  int at = 0;
  while (list[static_cast<std::size_t>(at)] != -1) ++at;
  for (int i = 0; i < place.count && at < kBGAreaMaxParts; ++i, ++at) {
    list[static_cast<std::size_t>(at)] = static_cast<std::int16_t>(places->parts.size());
    places->parts.push_back({static_cast<std::int16_t>(place.first_model + i), row, kBGPartWhenInView});
  }
}

// The shaft's top: three 200-high segments round the drop, which the
// camera at the top looks down.
void PutShaft(PlacesTables* places, int area) {
  BGAreaList& list = places->areas[static_cast<std::size_t>(area)];
  int at = 0;
  for (float y : {200.0f, 0.0f, -200.0f}) {
    const auto row = static_cast<std::uint8_t>(places->offsets.size());
    places->offsets.push_back({0, y, 0});
    list[static_cast<std::size_t>(at++)] = static_cast<std::int16_t>(places->parts.size());
    places->parts.push_back({kShaftSegmentModel, row, kBGPartWhenInView});
  }
}

PlacesTables BuildPlaces() {
  PlacesTables places;
  places.areas.assign(kPlacesAreaCount, EmptyArea());
  places.offsets.push_back({0, 0, 0});  // row 0 is never used
  PutPlace(&places, kAreaStreet, kStreetPlace, {0, 0, 0});
  PutPlace(&places, kAreaHospital, kHospitalPlace, {0, 0, 0});
  PutPlace(&places, kAreaTowerTop, kTowerTopPlace, {0, 0, 0});
  PutShaft(&places, kAreaShaft);
  PutPlace(&places, kAreaArena, kArenaPlace, {0, 0, -60});
  PutPlace(&places, kAreaPark, kParkPlace, {0, 0, 0});
  PutPlace(&places, kAreaFacingRoof, kTowerTopPlace, {0, 52, -1000});
  PutPlace(&places, kAreaPracticePark, kParkPlace, {415, 0, 0});
  PutPlace(&places, kAreaMarathonArena, kArenaPlace, {0, 0, -60});
  PutPlace(&places, kAreaLowHospital, kHospitalPlace, {0, -115, 0});
  // The bonus boxes stand 120 up round (411, 29): the park's clearing under
  // them, its lamps and benches clear of them.
  PutPlace(&places, kAreaBonusYard, kParkPlace, {411, 120, 130});
  PutShaft(&places, kAreaFallenShaft);
  PutPlace(&places, kAreaBossArena, kArenaPlace, {0, -20, 0});
  return places;
}

}  // namespace

const BGStageTables& PlacesBGTables() {
  static const PlacesTables places = [] {
    PlacesTables built = BuildPlaces();
    built.tables = {built.parts, built.areas, built.offsets, {}, {}};
    return built;
  }();
  return places.tables;
}

}  // namespace kwal

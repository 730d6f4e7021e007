#pragma once
// `CloneDataInfoClass`: the card of one clone beside the clone menus and
// the search results: its owner's name, registration date, results (and
// the results of the local games in the own clone's form), its rank and
// the two charts of its typing abilities and word genres. Owners hide it
// by clearing `active`, or only its model by clearing `showPreview`.

#include <cstdint>
#include <string>

#include "gamestate/player_data.h"
#include "profile/personal_clone_mode_task.h"
#include "profile/status/ability_chart_values.h"

namespace kwal {

// The card's charts, in their axis order: speed, acceleration, strengths
// and weaknesses, accuracy, reflexes, judgement; the genres daily
// conversation, sports, hobby, trends, culture, study. All 0 for an empty
// record.
ChartValues CloneCardAbilities(const CloneRecord& clone);
ChartValues CloneCardGenres(const CloneRecord& clone);
// "%03d勝%03d負%03d分" of the server's counts, or "(...)" of the local ones.
std::string CloneCardResults(const CloneRecord& clone, bool local);

class CloneDataInfoClass : public PersonalCloneModeTask {
 public:
  CloneDataInfoClass(const CloneRecord& record, bool searchForm, bool showLocal);
  ~CloneDataInfoClass() override;

  void Exec() override;
  void SetRecord(const CloneRecord& record);

  std::uint8_t showPreview = 1;
  std::uint8_t searchForm = 0;
  std::uint8_t showLocal = 0;
  CloneRecord record{};

 private:
  void CacheRecordTexts(bool cache);
  void Draw() const;

  std::string name_;
  std::string date_;
  std::string results_;
  std::string localResults_;
  std::int32_t modelYaw_ = 0;
};

}  // namespace kwal

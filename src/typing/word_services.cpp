/*
 * Answers the word code's questions about the rest of the game by forwarding each call to the
 * game's state or generators. `GetWordRecordServices` returns the installed object, or the game's
 * own when none is set. The lists and the selection keep pointers of their own, so
 * `SetWordRecordServices` has to update them too.
 */
#include "typing/word_services.h"

#include "app/scenes/game_globals.h"
#include "engine/random.h"
#include "gamestate/dynamic_difficulty.h"
#include "gamestate/game_record.h"
#include "gamestate/genre_run.h"
#include "gamestate/player_slot.h"
#include "gamestate/stage_number.h"
#include "typing/word_list_slots.h"
#include "typing/word_selection.h"

namespace kwal {
namespace {

// Not owned: an installed object must outlive its use here.
WordRecordServices* g_installed = nullptr;

}  // namespace

InputLayout InputLayoutFromSetting(std::uint8_t setting) {
  switch (setting) {
    case 1:
      return InputLayout::kKanaKeys;
    case 2:
      return InputLayout::kKeypad;
    default:
      return InputLayout::kRomaji;
  }
}

int GameWordRecordServices::StageNumber() const { return GetStageNumber(); }

// The `kwal::` is needed: the bare name would find this method and call it without end.
int GameWordRecordServices::ComputeStageWordLevel() { return kwal::ComputeStageWordLevel(); }

int GameWordRecordServices::GetTodayGenre() const { return kwal::GetTodayGenre(); }

int GameWordRecordServices::GenreRunLeft() const { return kwal::GenreRunLeft(); }

void GameWordRecordServices::DecrementGenreRun() { kwal::DecrementGenreRun(); }

void GameWordRecordServices::EndGenreRun() { kwal::EndGenreRun(); }

std::uint32_t GameWordRecordServices::GameFlags() const { return kwal::GameFlags; }

void GameWordRecordServices::AddDifficultyPoints(int points) { kwal::AddDifficultyPoints(points); }

InputLayout GameWordRecordServices::RecordInputLayout() const {
  return InputLayoutFromSetting(GetUserData().input_method);
}

// The span views the record's own table, so writes through it change the record. Any player other
// than 1 gets the first table.
std::span<std::uint8_t> GameWordRecordServices::PreferredSpellings(int player) {
  UserData& record = GetUserData();
  if (player == 1) return record.second_key_table;
  return record.active_key_table;
}

std::int32_t GameWordRecordServices::GameRandom() { return NextRandom(); }
std::int32_t GameWordRecordServices::StdRandom() { return StdRand(); }

WordRecordServices& GetWordRecordServices() {
  static GameWordRecordServices game;
  return g_installed != nullptr ? *g_installed : game;
}

void SetWordRecordServices(WordRecordServices* services) {
  // Set first, because the two calls below read it through `GetWordRecordServices`; null makes
  // them hand out the game's services.
  g_installed = services;
  GetWordListSlots().SetServices(GetWordRecordServices());
  GetWordSelection().SetServices(GetWordRecordServices());
}

}  // namespace kwal

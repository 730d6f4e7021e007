#include "typing/word_services.h"

#include "engine/random.h"
#include "gamestate/game_record.h"
#include "typing/word_list_slots.h"
#include "typing/word_selection.h"

namespace kwal {
namespace {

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

InputLayout DefaultWordRecordServices::RecordInputLayout() const {
  return InputLayoutFromSetting(GetUserData().input_method);
}

std::span<std::uint8_t> DefaultWordRecordServices::PreferredSpellings(int player) {
  UserData& record = GetUserData();
  if (player == 1) return record.second_key_table;
  return record.active_key_table;
}

std::int32_t DefaultWordRecordServices::GameRandom() { return NextRandom(); }
std::int32_t DefaultWordRecordServices::StdRandom() { return StdRand(); }

WordRecordServices& GetWordRecordServices() {
  static DefaultWordRecordServices defaults;
  return g_installed != nullptr ? *g_installed : defaults;
}

void SetWordRecordServices(WordRecordServices* services) {
  g_installed = services;
  GetWordListSlots().SetServices(GetWordRecordServices());
  GetWordSelection().SetServices(GetWordRecordServices());
}

}  // namespace kwal

/*
 * Keeps numbered values in a map built on first use, and reading an unknown key does not insert
 * it.
 */
#include "gamestate/game_vars.h"

#include <map>

namespace kwal {
namespace {

std::map<std::int32_t, std::int32_t>& GameVars() {
  static std::map<std::int32_t, std::int32_t> vars;
  return vars;
}

}  // namespace

void SetGameVar(std::int32_t key, std::int32_t value) { GameVars()[key] = value; }

std::int32_t GetGameVar(std::int32_t key) {
  const auto found = GameVars().find(key);
  return found != GameVars().end() ? found->second : kGameVarAbsent;
}

void ClearGameVars() { GameVars().clear(); }

void ResetSceneGameVars() {
  // The keys stay in the map holding the absent value; key 0 and keys above 20 are untouched.
  for (std::int32_t key = 1; key <= 20; ++key) SetGameVar(key, kGameVarAbsent);
}

}  // namespace kwal

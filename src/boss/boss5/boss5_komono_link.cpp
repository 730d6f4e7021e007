/*
 * Finds a minion by its slot and hands out player 0's judge, but only once that judge has a table.
 */
#include "boss/boss5/boss5_komono_link.h"

#include "boss/boss5/boss5_komono.h"
#include "typing/typing_judge.h"

namespace kwal {

const TypingJudge* Boss5KomonoGetLink(int slot) {
  const Boss5KomonoTask* minion = Boss5KomonoGetObject(slot);
  if (minion == nullptr) return nullptr;
  const TypingJudge* judge = minion->judges.For(0);
  if (judge == nullptr || judge->table == nullptr) return nullptr;
  return judge;
}

}  // namespace kwal

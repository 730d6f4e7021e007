#pragma once
// One request function per use of the load-request queue. Each queues
// {category, kind, id} and answers what EnqueueLoadRequest answered (0 queued,
// 1 cancelled a pending opposite request, -1 refused: the pool is full).
//
// The player characters' models and bodies are requested under placeholder
// ids (models 101, 103, 104; bodies 49, 52, 53 and their hands) that stand for
// whichever character the player chose; the functions below swap in the ids
// the game record holds for them.

#include <cstdint>

namespace kwal {

// How the request functions read the game record. A null member leaves the
// ids as given (stage number and play mode value then read as 0).
struct LoadRequestRecordAccess {
  // Current stage number and play mode value; the third character (model 104,
  // body 53 and its hands) is swapped only from stage 5 on in play mode 2 and up.
  std::int32_t (*stage_number)() = nullptr;
  std::int32_t (*play_mode_value)() = nullptr;
  // The model id the game record keeps for placeholder model 101, 103 or 104.
  std::int32_t (*replacement_model_id)(std::int32_t placeholder) = nullptr;
  // Word `word` (0 to 5) of row `row` (0 to 2) of the model substitution table.
  std::int32_t (*model_substitution_word)(std::int32_t row, std::int32_t word) = nullptr;
};
void SetLoadRequestRecordAccess(const LoadRequestRecordAccess& access);

// The ids actually requested for a model or a body id, after the swaps above.
std::int32_t SubstituteRequestModelId(std::int32_t model);
std::int32_t SubstituteRequestBodyId(std::int32_t body);

std::int32_t RequestMdlBankLoad(std::int32_t model);
std::int32_t RequestDupliMdl(std::int32_t model);
std::int32_t RequestFreeAllDuplicates();
std::int32_t RequestK3DBodyLoad(std::int32_t body);
// Brings the body's instance pool to its wanted instance count.
std::int32_t RequestK3DBodyResize(std::int32_t body);
std::int32_t RequestSprBankLoad(std::int32_t group);
std::int32_t RequestSprBankRelease(std::int32_t group);
std::int32_t RequestSprTableLoad();
std::int32_t RequestMotBankLoad(std::int32_t bank);
std::int32_t RequestMotBankRelease(std::int32_t bank);
std::int32_t RequestCpBankLoad(std::int32_t bank);
std::int32_t RequestCpBankRelease(std::int32_t bank);
std::int32_t RequestColliBankLoad(std::int32_t bank);
std::int32_t RequestColliBankRelease(std::int32_t bank);
std::int32_t RequestDynBankLoad(std::int32_t bank);
std::int32_t RequestDynBankRelease(std::int32_t bank);
std::int32_t RequestFcvBankLoad(std::int32_t bank);
std::int32_t RequestFcvBankRelease(std::int32_t bank);
// A pack always loads into sound-pack slot 2: id = pack x 65,536 + 2.
std::int32_t RequestSoundPackLoad(std::int32_t pack);
// The id as given: the slot in the low 16 bits.
std::int32_t RequestSoundPackRelease(std::int32_t id);
std::int32_t RequestShaBankLoad(std::int32_t group);
std::int32_t RequestShaBankRelease(std::int32_t group);
std::int32_t RequestShpdBankLoad(std::int32_t bank);
std::int32_t RequestShpdBankRelease(std::int32_t bank);
std::int32_t RequestShpfBankLoad(std::int32_t bank);
std::int32_t RequestShpfBankRelease(std::int32_t bank);
// id = set x 65,536 + model.
std::int32_t RequestShpMdlLoad(std::int32_t set, std::int32_t model);
std::int32_t RequestShpMdlRelease(std::int32_t id);
std::int32_t RequestJimBankLoad(std::int32_t bank);
std::int32_t RequestRJimBankLoad(std::int32_t bank);

}  // namespace kwal

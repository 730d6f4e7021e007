/*
 * Turns each call into one queue request made of a category, a kind and an id. Model and body ids
 * first go through a substitution that reads the game record through the pointers in g_record; the
 * other ids are passed as given, fixed at 0, or packed from two numbers. Nothing is loaded here:
 * the queue's loaders do the work in later steps, and the queue's answer is returned unchanged.
 */
#include "engine/load_requests.h"

#include "engine/load_queue.h"

namespace kwal {
namespace {

LoadRequestRecordAccess g_record;

// Placeholder model ids; the third character's only counts late in the game.
struct ModelSwap {
  std::int32_t placeholder;
  bool third_character;
};

// Models outside this list are requested as given.
constexpr ModelSwap kModelSwaps[] = {
    {101, false},
    {103, false},
    {104, true},
};

// Placeholder body ids and the word of the model substitution table that
// holds the body really wanted: row = character, word 1 the body, words 3 and
// 4 its two hands.
struct BodySwap {
  std::int32_t placeholder;
  std::int32_t row;
  std::int32_t word;
};

// The row also tells which character an entry belongs to, so no separate flag is needed here: row
// 2 is the third character.
constexpr BodySwap kBodySwaps[] = {
    {49, 0, 1}, {61, 0, 3}, {62, 0, 4},  // "pf01" and hands
    {52, 1, 1}, {65, 1, 3}, {66, 1, 4},  // "pm02" and hands
    {53, 2, 1}, {67, 2, 3}, {68, 2, 4},  // "pm03" and hands
};
constexpr std::int32_t kThirdCharacterRow = 2;

// Read anew at each request, so the same placeholder can give different ids as the game advances.
// Both conditions must hold: stage 4 in mode 2 fails, stage 5 in mode 2 passes. A missing accessor
// counts as 0 and fails its comparison.
bool ThirdCharacterInPlay() {
  const std::int32_t stage = g_record.stage_number != nullptr ? g_record.stage_number() : 0;
  const std::int32_t mode = g_record.play_mode_value != nullptr ? g_record.play_mode_value() : 0;
  return stage >= 5 && mode >= 2;
}

// Both packed ids are built with 32-bit wrap-around, as the request field holds them.
std::int32_t PackHighLow(std::int32_t high, std::int32_t low) {
  // Unsigned arithmetic keeps overflow well defined, which a signed product would not. High 3 and
  // low 2 give 196,610. The low part is added without a mask, so it must stay within 0 to 65,535
  // or it alters the high half.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(high) * 65536u +
                                   static_cast<std::uint32_t>(low));
}

}  // namespace

// Replaces all the pointers together, so a member left null here also clears one set earlier.
void SetLoadRequestRecordAccess(const LoadRequestRecordAccess& access) { g_record = access; }

std::int32_t SubstituteRequestModelId(std::int32_t model) {
  if (g_record.replacement_model_id == nullptr) return model;
  for (const ModelSwap& swap : kModelSwaps) {
    if (swap.placeholder != model) continue;
    // Until the third character counts, 104 itself is requested.
    if (swap.third_character && !ThirdCharacterInPlay()) return model;
    return g_record.replacement_model_id(model);
  }
  return model;
}

// Works like the model swap, but the record is asked by row and word instead of by placeholder:
// body 66 reads row 1, word 4.
std::int32_t SubstituteRequestBodyId(std::int32_t body) {
  if (g_record.model_substitution_word == nullptr) return body;
  for (const BodySwap& swap : kBodySwaps) {
    if (swap.placeholder != body) continue;
    if (swap.row == kThirdCharacterRow && !ThirdCharacterInPlay()) return body;
    return g_record.model_substitution_word(swap.row, swap.word);
  }
  return body;
}

// clang-format off
std::int32_t RequestMdlBankLoad(std::int32_t model)     { return EnqueueLoadRequest(JOB_CATEGORY_MDLBANK, kLoadKindLoad, SubstituteRequestModelId(model)); }
// Sent as the second operation because the category table gives this category no load handler; a
// load request would finish at once and do nothing.
std::int32_t RequestDupliMdl(std::int32_t model)        { return EnqueueLoadRequest(JOB_CATEGORY_DUPLIMDL, kLoadKindSecondOp, SubstituteRequestModelId(model)); }
// Duplicate orders are not loads, so this release does not cancel those already pending; they run
// before it.
std::int32_t RequestFreeAllDuplicates()                 { return EnqueueLoadRequest(JOB_CATEGORY_DUPLIMDL, kLoadKindRelease, 0); }
std::int32_t RequestK3DBodyLoad(std::int32_t body)      { return EnqueueLoadRequest(JOB_CATEGORY_K3DOBODY, kLoadKindLoad, SubstituteRequestBodyId(body)); }
// Uses the same swap as the load, so both name one body as long as the game record has not changed
// in between.
std::int32_t RequestK3DBodyResize(std::int32_t body)    { return EnqueueLoadRequest(JOB_CATEGORY_K3DOBODY, kLoadKindSecondOp, SubstituteRequestBodyId(body)); }
std::int32_t RequestSprBankLoad(std::int32_t group)     { return EnqueueLoadRequest(JOB_CATEGORY_SPRBANK, kLoadKindLoad, group); }
std::int32_t RequestSprBankRelease(std::int32_t group)  { return EnqueueLoadRequest(JOB_CATEGORY_SPRBANK, kLoadKindRelease, group); }
std::int32_t RequestSprTableLoad()                      { return EnqueueLoadRequest(JOB_CATEGORY_SPRTBLDATA, kLoadKindLoad, 0); }
std::int32_t RequestMotBankLoad(std::int32_t bank)      { return EnqueueLoadRequest(JOB_CATEGORY_MOTBANK, kLoadKindLoad, bank); }
std::int32_t RequestMotBankRelease(std::int32_t bank)   { return EnqueueLoadRequest(JOB_CATEGORY_MOTBANK, kLoadKindRelease, bank); }
std::int32_t RequestCpBankLoad(std::int32_t bank)       { return EnqueueLoadRequest(JOB_CATEGORY_CPBANK, kLoadKindLoad, bank); }
std::int32_t RequestCpBankRelease(std::int32_t bank)    { return EnqueueLoadRequest(JOB_CATEGORY_CPBANK, kLoadKindRelease, bank); }
std::int32_t RequestColliBankLoad(std::int32_t bank)    { return EnqueueLoadRequest(JOB_CATEGORY_COLLIBANK, kLoadKindLoad, bank); }
std::int32_t RequestColliBankRelease(std::int32_t bank) { return EnqueueLoadRequest(JOB_CATEGORY_COLLIBANK, kLoadKindRelease, bank); }
std::int32_t RequestDynBankLoad(std::int32_t bank)      { return EnqueueLoadRequest(JOB_CATEGORY_DYNBANK, kLoadKindLoad, bank); }
std::int32_t RequestDynBankRelease(std::int32_t bank)   { return EnqueueLoadRequest(JOB_CATEGORY_DYNBANK, kLoadKindRelease, bank); }
std::int32_t RequestFcvBankLoad(std::int32_t bank)      { return EnqueueLoadRequest(JOB_CATEGORY_FCVBANK, kLoadKindLoad, bank); }
std::int32_t RequestFcvBankRelease(std::int32_t bank)   { return EnqueueLoadRequest(JOB_CATEGORY_FCVBANK, kLoadKindRelease, bank); }
// Pack 5 is queued as 327,682.
std::int32_t RequestSoundPackLoad(std::int32_t pack)    { return EnqueueLoadRequest(JOB_CATEGORY_SNDPACK, kLoadKindLoad, PackHighLow(pack, 2)); }
// The queue compares whole ids, so only the full packed value cancels a pending load: 327,682 for
// pack 5, not the bare slot number 2.
std::int32_t RequestSoundPackRelease(std::int32_t id)   { return EnqueueLoadRequest(JOB_CATEGORY_SNDPACK, kLoadKindRelease, id); }
std::int32_t RequestShaBankLoad(std::int32_t group)     { return EnqueueLoadRequest(JOB_CATEGORY_SHABANK, kLoadKindLoad, group); }
std::int32_t RequestShaBankRelease(std::int32_t group)  { return EnqueueLoadRequest(JOB_CATEGORY_SHABANK, kLoadKindRelease, group); }
std::int32_t RequestShpdBankLoad(std::int32_t bank)     { return EnqueueLoadRequest(JOB_CATEGORY_SHPDBK, kLoadKindLoad, bank); }
std::int32_t RequestShpdBankRelease(std::int32_t bank)  { return EnqueueLoadRequest(JOB_CATEGORY_SHPDBK, kLoadKindRelease, bank); }
std::int32_t RequestShpfBankLoad(std::int32_t bank)     { return EnqueueLoadRequest(JOB_CATEGORY_SHPFBK, kLoadKindLoad, bank); }
std::int32_t RequestShpfBankRelease(std::int32_t bank)  { return EnqueueLoadRequest(JOB_CATEGORY_SHPFBK, kLoadKindRelease, bank); }
// Set 1 with model 7 gives 65,543; a release must pass that same value to cancel the pending load.
std::int32_t RequestShpMdlLoad(std::int32_t set, std::int32_t model) { return EnqueueLoadRequest(JOB_CATEGORY_SHPMDL, kLoadKindLoad, PackHighLow(set, model)); }
std::int32_t RequestShpMdlRelease(std::int32_t id)      { return EnqueueLoadRequest(JOB_CATEGORY_SHPMDL, kLoadKindRelease, id); }
// This category and the next have no release handler in the table, hence no release function here.
std::int32_t RequestJimBankLoad(std::int32_t bank)      { return EnqueueLoadRequest(JOB_CATEGORY_JIMBANK, kLoadKindLoad, bank); }
std::int32_t RequestRJimBankLoad(std::int32_t bank)     { return EnqueueLoadRequest(JOB_CATEGORY_RJIMBANK, kLoadKindLoad, bank); }
// clang-format on

}  // namespace kwal

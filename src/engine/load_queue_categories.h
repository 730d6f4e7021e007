#pragma once
// The job categories of the load-request queue and which operations each one
// has. The queue dispatches by this table; the handlers themselves belong to
// the loaders (model banks, bodies, sprites, sounds ...) and are filled in by
// them through RegisterLoadHandler.

#include <cstdint>

namespace kwal {

// Category numbers as stored in a request; the names are the program's own.
enum JobCategory : std::int32_t {
  JOB_CATEGORY_NONE = 0,
  JOB_CATEGORY_MDLBANK = 1,
  JOB_CATEGORY_DUPLIMDL = 2,
  JOB_CATEGORY_K3DOBODY = 3,
  JOB_CATEGORY_SPRBANK = 4,
  JOB_CATEGORY_SPRTBLDATA = 5,
  JOB_CATEGORY_MOTBANK = 6,
  JOB_CATEGORY_CPBANK = 7,
  JOB_CATEGORY_COLLIBANK = 8,
  JOB_CATEGORY_DYNBANK = 9,
  JOB_CATEGORY_FCVBANK = 10,
  JOB_CATEGORY_SNDPACK = 11,
  JOB_CATEGORY_SHABANK = 12,
  JOB_CATEGORY_SHPDBK = 13,
  JOB_CATEGORY_SHPFBK = 14,
  JOB_CATEGORY_SHPMDL = 15,
  JOB_CATEGORY_JIMBANK = 16,
  JOB_CATEGORY_RJIMBANK = 17,
  JOB_CATEGORY_CJIMBANK = 18,
  JOB_CATEGORY_EXIT = 19,
  JOB_CATEGORY_UNKNOWN = 20,
};

// Request kinds.
inline constexpr std::int32_t kLoadKindLoad = 1;
inline constexpr std::int32_t kLoadKindRelease = 2;
// The category's second operation: a duplicate order, a body's instance growth.
inline constexpr std::int32_t kLoadKindSecondOp = 5;

// One row per category. A handler name is the loader function that serves that
// kind; null where the category has no such operation (such a request finishes
// at once with code 0).
struct JobCategoryRow {
  std::int32_t category;
  const char* name;
  const char* load_handler;
  const char* release_handler;
  const char* second_op_handler;
};

inline constexpr JobCategoryRow kJobCategoryTable[] = {
    // clang-format off
    {JOB_CATEGORY_NONE,       "JOB_CATEGORY_NONE",       nullptr,               nullptr,              nullptr},
    {JOB_CATEGORY_MDLBANK,    "JOB_CATEGORY_MDLBANK",    "MdlBankLoadStep",     "MdlBankReleaseStep", nullptr},
    {JOB_CATEGORY_DUPLIMDL,   "JOB_CATEGORY_DUPLIMDL",   nullptr,               "FreeAllDuplicates",  "DupliMdlStep"},
    {JOB_CATEGORY_K3DOBODY,   "JOB_CATEGORY_K3DOBODY",   "K3DBodyLoadStep",     "K3DBodyRelease",     "K3DBodyGrowStep"},
    {JOB_CATEGORY_SPRBANK,    "JOB_CATEGORY_SPRBANK",    "StepSpriteGroupLoad", "UnloadSpriteGroup",  nullptr},
    {JOB_CATEGORY_SPRTBLDATA, "JOB_CATEGORY_SPRTBLDATA", "StepSpriteTableLoad", nullptr,              nullptr},
    {JOB_CATEGORY_MOTBANK,    "JOB_CATEGORY_MOTBANK",    "MotBankLoadStep",     "MotBankRelease",     nullptr},
    {JOB_CATEGORY_CPBANK,     "JOB_CATEGORY_CPBANK",     "CpBankLoadStep",      "CpBankRelease",      nullptr},
    {JOB_CATEGORY_COLLIBANK,  "JOB_CATEGORY_COLLIBANK",  "ColliBankLoadStep",   "ColliBankRelease",   nullptr},
    {JOB_CATEGORY_DYNBANK,    "JOB_CATEGORY_DYNBANK",    "DynBankLoadStep",     "DynBankRelease",     nullptr},
    {JOB_CATEGORY_FCVBANK,    "JOB_CATEGORY_FCVBANK",    "FcvBankLoadStep",     "FcvBankRelease",     nullptr},
    {JOB_CATEGORY_SNDPACK,    "JOB_CATEGORY_SNDPACK",    "LoadSoundPack",       "ReleaseSoundPack",   nullptr},
    {JOB_CATEGORY_SHABANK,    "JOB_CATEGORY_SHABANK",    "LoadShadowGroupStep", "ReleaseShadowGroup", nullptr},
    {JOB_CATEGORY_SHPDBK,     "JOB_CATEGORY_SHPDBK",     "ShpdBankLoadStep",    "ShpdBankRelease",    nullptr},
    {JOB_CATEGORY_SHPFBK,     "JOB_CATEGORY_SHPFBK",     "ShpfBankLoadStep",    "ShpfBankRelease",    nullptr},
    {JOB_CATEGORY_SHPMDL,     "JOB_CATEGORY_SHPMDL",     "ShpMdlLoadStep",      "ShpMdlRelease",      nullptr},
    {JOB_CATEGORY_JIMBANK,    "JOB_CATEGORY_JIMBANK",    "LoadSubtitleBank",    nullptr,              nullptr},
    {JOB_CATEGORY_RJIMBANK,   "JOB_CATEGORY_RJIMBANK",   "LoadRSubtitleBank",   nullptr,              nullptr},
    {JOB_CATEGORY_CJIMBANK,   "JOB_CATEGORY_CJIMBANK",   "LoadCSubtitleBank",   nullptr,              nullptr},
    // Every kind of the exit category finishes with code 3 without a handler.
    {JOB_CATEGORY_EXIT,       "JOB_CATEGORY_EXIT",       nullptr,               nullptr,              nullptr},
    {JOB_CATEGORY_UNKNOWN,    "JOB_CATEGORY_UNKNOWN",    nullptr,               nullptr,              nullptr},
    // clang-format on
};

inline constexpr std::int32_t kJobCategoryCount = 21;
static_assert(sizeof(kJobCategoryTable) / sizeof(kJobCategoryTable[0]) == kJobCategoryCount);

// The category's name; "JOB_CATEGORY_UNKNOWN" for a number outside the table.
const char* JobCategoryName(std::int32_t category);

// The name of the loader function that serves (category, kind), or null when
// that category has no operation of that kind.
const char* JobHandlerName(std::int32_t category, std::int32_t kind);

}  // namespace kwal

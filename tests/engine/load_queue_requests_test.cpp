/*
 * Checks what the request functions put into the load queue. Each case starts from an empty queue,
 * calls one function, then runs the queue out so the recording handlers reveal the category, kind
 * and id that arrived. The second half installs a fake game record and checks which placeholder
 * ids are swapped for ids read from it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/load_queue.h"
#include "engine/load_queue_fixture.h"
#include "engine/load_requests.h"

namespace kwal {
namespace {

using testing::Job;
using testing::LoadQueueTest;

// The request is a plain function pointer, which a lambda without captures converts to. That lets
// functions with no, one or two parameters share one table, with their arguments fixed inside the
// lambda.
struct WrapperCase {
  const char* name;
  std::int32_t (*request)();
  Job queued;
};

// Rows expect category, kind and id in that order. A sound pack load carries the pack in the upper
// 16 bits and 2 in the lower, so 40000 gives 2621440002, which wraps to -1673527294; its release
// carries the plain number. RequestShpMdlLoad packs 2 and 17 into 131089, the same id its release
// takes ready-made, so the two can match in the queue.
TEST_F(LoadQueueTest, RequestFunctionsQueueTheirCategoryKindAndId) {
  // clang-format off
  const std::vector<WrapperCase> cases = {
      {"RequestMdlBankLoad",       [] { return RequestMdlBankLoad(120); },        {1, 1, 120}},
      {"RequestDupliMdl",          [] { return RequestDupliMdl(130); },           {2, 5, 130}},
      {"RequestFreeAllDuplicates", [] { return RequestFreeAllDuplicates(); },     {2, 2, 0}},
      {"RequestK3DBodyLoad",       [] { return RequestK3DBodyLoad(12); },         {3, 1, 12}},
      {"RequestK3DBodyResize",     [] { return RequestK3DBodyResize(13); },       {3, 5, 13}},
      {"RequestSprBankLoad",       [] { return RequestSprBankLoad(40); },         {4, 1, 40}},
      {"RequestSprBankRelease",    [] { return RequestSprBankRelease(41); },      {4, 2, 41}},
      {"RequestSprTableLoad",      [] { return RequestSprTableLoad(); },          {5, 1, 0}},
      {"RequestMotBankLoad",       [] { return RequestMotBankLoad(6); },          {6, 1, 6}},
      {"RequestMotBankRelease",    [] { return RequestMotBankRelease(7); },       {6, 2, 7}},
      {"RequestCpBankLoad",        [] { return RequestCpBankLoad(8); },           {7, 1, 8}},
      {"RequestCpBankRelease",     [] { return RequestCpBankRelease(9); },        {7, 2, 9}},
      {"RequestColliBankLoad",     [] { return RequestColliBankLoad(10); },       {8, 1, 10}},
      {"RequestColliBankRelease",  [] { return RequestColliBankRelease(11); },    {8, 2, 11}},
      {"RequestDynBankLoad",       [] { return RequestDynBankLoad(12); },         {9, 1, 12}},
      {"RequestDynBankRelease",    [] { return RequestDynBankRelease(13); },      {9, 2, 13}},
      {"RequestFcvBankLoad",       [] { return RequestFcvBankLoad(14); },         {10, 1, 14}},
      {"RequestFcvBankRelease",    [] { return RequestFcvBankRelease(15); },      {10, 2, 15}},
      {"RequestSoundPackLoad",     [] { return RequestSoundPackLoad(3); },        {11, 1, 3 * 65536 + 2}},
      {"RequestSoundPackLoad wraps like a 32-bit field",
                                   [] { return RequestSoundPackLoad(40000); },    {11, 1, -1673527294}},
      {"RequestSoundPackRelease",  [] { return RequestSoundPackRelease(2); },     {11, 2, 2}},
      {"RequestShaBankLoad",       [] { return RequestShaBankLoad(16); },         {12, 1, 16}},
      {"RequestShaBankRelease",    [] { return RequestShaBankRelease(17); },      {12, 2, 17}},
      {"RequestShpdBankLoad",      [] { return RequestShpdBankLoad(18); },        {13, 1, 18}},
      {"RequestShpdBankRelease",   [] { return RequestShpdBankRelease(19); },     {13, 2, 19}},
      {"RequestShpfBankLoad",      [] { return RequestShpfBankLoad(20); },        {14, 1, 20}},
      {"RequestShpfBankRelease",   [] { return RequestShpfBankRelease(21); },     {14, 2, 21}},
      {"RequestShpMdlLoad",        [] { return RequestShpMdlLoad(2, 17); },       {15, 1, 2 * 65536 + 17}},
      {"RequestShpMdlRelease",     [] { return RequestShpMdlRelease(131089); },   {15, 2, 131089}},
      {"RequestJimBankLoad",       [] { return RequestJimBankLoad(22); },         {16, 1, 22}},
      {"RequestRJimBankLoad",      [] { return RequestRJimBankLoad(23); },        {17, 1, 23}},
  };
  // clang-format on
  for (const WrapperCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts each row with nothing pending, so a request left by an earlier row cannot cancel this
    // one or show up in its result.
    InitLoadQueue();
    EXPECT_EQ(c.request(), kEnqueueQueued);
    // Comparing the whole list also proves that the function queued exactly one request.
    EXPECT_EQ(RunOutQueue(), std::vector<Job>{c.queued});
  }
}

// The request functions hand back the queue's own answer, so callers can tell a cancelled pair
// from a queued request. Here the load meets the waiting release and both vanish.
TEST_F(LoadQueueTest, RequestFunctionsCancelLikeTheQueue) {
  ASSERT_EQ(RequestSprBankRelease(3), kEnqueueQueued);
  EXPECT_EQ(RequestSprBankLoad(3), kEnqueueCancelled);
  EXPECT_EQ(GetLoadQueuePending(), 0);
}

// --- Character substitutions ----------------------------------------------

struct Record {
  // Static members let the access lambdas read the current case without capturing anything.
  static inline std::int32_t stage = 0;
  static inline std::int32_t mode = 0;
};

// The replacement values are made up so that the result shows its source: model ids gain 1000, and
// a body id of 2013 can only come from row 1, word 3.
void InstallRecord(std::int32_t stage, std::int32_t mode) {
  Record::stage = stage;
  Record::mode = mode;
  LoadRequestRecordAccess access;
  access.stage_number = [] { return Record::stage; };
  access.play_mode_value = [] { return Record::mode; };
  access.replacement_model_id = [](std::int32_t placeholder) { return placeholder + 1000; };
  // Distinct values per cell: row r, word w holds 2000 + 10 r + w.
  access.model_substitution_word = [](std::int32_t row, std::int32_t word) { return 2000 + 10 * row + word; };
  SetLoadRequestRecordAccess(access);
}

// For a row that expects no swap, queued_id equals id.
struct SubstitutionCase {
  std::int32_t (*request)(std::int32_t);
  const char* name;
  std::int32_t id;
  std::int32_t stage;
  std::int32_t mode;
  std::int32_t queued_id;
};

// Models 101 and 103 are swapped even at stage 0 and mode 0. Model 104 and bodies 53, 67 and 68
// need both conditions: stage 5 with mode 2 swaps, while stage 4 with mode 2 or stage 5 with mode
// 1 does not. Bodies 49, 52 and 53 read word 1 of rows 0, 1 and 2; the hands read words 3 and 4 of
// the same rows, so 68 becomes 2000 + 20 + 4 = 2024.
TEST_F(LoadQueueTest, PlaceholderCharacterIdsAreSwappedFromTheGameRecord) {
  // clang-format off
  const std::vector<SubstitutionCase> cases = {
      {RequestMdlBankLoad,   "model 101",              101, 0, 0, 1101},
      {RequestMdlBankLoad,   "model 103",              103, 0, 0, 1103},
      {RequestMdlBankLoad,   "model 104 early",        104, 4, 2, 104},
      {RequestMdlBankLoad,   "model 104 low mode",     104, 5, 1, 104},
      {RequestMdlBankLoad,   "model 104 late",         104, 5, 2, 1104},
      {RequestMdlBankLoad,   "model 102 is no placeholder", 102, 9, 9, 102},
      {RequestDupliMdl,      "duplicate of 101",       101, 0, 0, 1101},
      {RequestDupliMdl,      "duplicate of 104 late",  104, 6, 3, 1104},
      {RequestK3DBodyLoad,   "body 49",                49, 0, 0, 2001},
      {RequestK3DBodyLoad,   "hand 61",                61, 0, 0, 2003},
      {RequestK3DBodyLoad,   "hand 62",                62, 0, 0, 2004},
      {RequestK3DBodyLoad,   "body 52",                52, 0, 0, 2011},
      {RequestK3DBodyLoad,   "hand 65",                65, 0, 0, 2013},
      {RequestK3DBodyLoad,   "hand 66",                66, 0, 0, 2014},
      {RequestK3DBodyLoad,   "body 53 early",          53, 4, 2, 53},
      {RequestK3DBodyLoad,   "hand 67 low mode",       67, 5, 1, 67},
      {RequestK3DBodyLoad,   "body 53 late",           53, 5, 2, 2021},
      {RequestK3DBodyLoad,   "hand 67 late",           67, 5, 2, 2023},
      {RequestK3DBodyLoad,   "hand 68 late",           68, 5, 2, 2024},
      {RequestK3DBodyLoad,   "body 50 is no placeholder", 50, 9, 9, 50},
      {RequestK3DBodyLoad,   "model id 101 is no body", 101, 9, 9, 101},
      {RequestK3DBodyResize, "resize body 52",         52, 0, 0, 2011},
      {RequestK3DBodyResize, "resize hand 68 late",    68, 5, 2, 2024},
      {RequestSprBankLoad,   "other categories keep their ids", 49, 5, 2, 49},
  };
  // clang-format on
  for (const SubstitutionCase& c : cases) {
    SCOPED_TRACE(c.name);
    InitLoadQueue();
    // The record has to be in place before the request is made. It stays installed until the next
    // case replaces it or TearDown clears it.
    InstallRecord(c.stage, c.mode);
    ASSERT_EQ(c.request(c.id), kEnqueueQueued);
    const std::vector<Job> queued = RunOutQueue();
    // Stops here on an empty result, since the next line indexes the first element.
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0].id, c.queued_id);
  }
}

// SetUp installs an empty record access, so none of these placeholders has a source to be swapped
// from. The ids are the ones that the table above replaces when a record is present.
TEST_F(LoadQueueTest, WithoutGameRecordAccessIdsStayAsGiven) {
  for (std::int32_t id : {101, 103, 104}) EXPECT_EQ(SubstituteRequestModelId(id), id);
  for (std::int32_t id : {49, 61, 62, 52, 65, 66, 53, 67, 68}) EXPECT_EQ(SubstituteRequestBodyId(id), id);
}

}  // namespace
}  // namespace kwal

// A put of kind 6 (a static model shown from its creation) has its model's
// bank loaded before the object exists.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "app/models/model_banks.h"
#include "app/models/model_data_fixture.h"
#include "app/models/model_groups.h"
#include "world/put_dispatch.h"

namespace kwal::testing {
namespace {

bool g_bank_loaded_at_creation = false;
int g_created = 0;

void NoteBank(const PutBody& body) {
  ++g_created;
  g_bank_loaded_at_creation = IsModelBankLoaded(ModelBankOf(body.Int(0)));
}

class PutModelBankTest : public ModelDataTest {
 protected:
  void TearDown() override {
    SetPutFactory(6, nullptr);
    SetPutFactory(4, nullptr);
    ModelDataTest::TearDown();
  }
};

// A record of `kind` for model `model` at offset 0 of an event file.
std::vector<std::uint8_t> ModelRecord(std::int32_t kind, std::int32_t model) {
  std::vector<std::uint8_t> bytes(4 + 48, 0);
  std::memcpy(bytes.data(), &kind, 4);
  std::memcpy(bytes.data() + 4, &model, 4);
  return bytes;
}

TEST_F(PutModelBankTest, KindSixWaitsForItsModelsBankAndKindFourDoesNot) {
  constexpr std::int32_t kShadowModel = 307;  // the "game" bank
  ASSERT_FALSE(IsModelBankLoaded(ModelBankOf(kShadowModel)));
  struct Case {
    std::int32_t kind;
    bool loaded;
  };
  for (const Case c : {Case{4, false}, Case{6, true}}) {
    SetPutFactory(c.kind, &NoteBank);
    g_created = 0;
    const std::vector<std::uint8_t> record = ModelRecord(c.kind, kShadowModel);
    DispatchPutRecord(record, 0);
    EXPECT_EQ(g_created, 1) << "kind " << c.kind;
    EXPECT_EQ(g_bank_loaded_at_creation, c.loaded) << "kind " << c.kind;
  }
}

}  // namespace
}  // namespace kwal::testing

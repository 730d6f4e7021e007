/*
 * Pins where the identity fields start inside the raw network block, at bytes 1, 21 and 37, and
 * checks that clearing the block reaches byte 115, set to a nonzero value beforehand.
 */
#include "gamestate/network_identity.h"

#include <gtest/gtest.h>

#include "gamestate/game_record.h"
#include "gamestate/record_fixture.h"

namespace kwal {
namespace {

using NetworkIdentityTest = test::RecordServicesTest;

TEST_F(NetworkIdentityTest, FieldsLieAtTheirBlockOffsets) {
  NetworkIdentityBlock& block = GetNetworkRecord();
  EXPECT_EQ(GetIdentityField1(), block.bytes + 1);
  EXPECT_EQ(reinterpret_cast<std::uint8_t*>(GetIdentityField2()), block.bytes + 21);
  EXPECT_EQ(reinterpret_cast<std::uint8_t*>(GetIdentityField3()), block.bytes + 37);
  block.bytes[115] = 9;
  ClearNetworkRecord(block);
  EXPECT_EQ(block.bytes[115], 0);
}

}  // namespace
}  // namespace kwal

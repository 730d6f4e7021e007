/*
 * Zeroes an identity block and hands out pointers to three fields at fixed byte offsets inside the
 * game record's block, so a write through them changes the record itself.
 */
#include "gamestate/network_identity.h"

#include <cstring>

#include "gamestate/game_record.h"

namespace kwal {
namespace {

constexpr int kIdentityField1Offset = 1;
constexpr int kIdentityField2Offset = 21;
constexpr int kIdentityField3Offset = 37;
// 37 + 79 = 116: field 3 has to end exactly where the block does.
static_assert(kIdentityField3Offset + kIdentityField3Size == sizeof(NetworkIdentityBlock));

}  // namespace

void ClearNetworkRecord(NetworkIdentityBlock& block) { std::memset(&block, 0, sizeof(block)); }

std::uint8_t* GetIdentityField1() { return GetNetworkRecord().bytes + kIdentityField1Offset; }

char* GetIdentityField2() {
  return reinterpret_cast<char*>(GetNetworkRecord().bytes + kIdentityField2Offset);
}

char* GetIdentityField3() {
  return reinterpret_cast<char*>(GetNetworkRecord().bytes + kIdentityField3Offset);
}

}  // namespace kwal

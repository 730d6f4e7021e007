#pragma once
// The fields of the installation's network identity block that the network
// services fill, read and send.

#include <cstdint>

#include "gamestate/user_data.h"

namespace kwal {

inline constexpr int kIdentityField1Size = 20;
inline constexpr int kIdentityField2Size = 17;  // 16 characters and a zero
inline constexpr int kIdentityField3Size = 79;  // text to the block's end

void ClearNetworkRecord(NetworkIdentityBlock& block);
// In the game record's block.
std::uint8_t* GetIdentityField1();
char* GetIdentityField2();
char* GetIdentityField3();

}  // namespace kwal

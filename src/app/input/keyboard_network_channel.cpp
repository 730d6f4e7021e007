// Channel 1's client work: starting the network keyboard client with this
// game's identity, servicing it every frame (restarting it when it asks),
// handing its keys to the frames one key-down at a time, and the on-screen
// notices when a network keyboard connects or leaves.
#include <algorithm>
#include <array>
#include <string>

#include "app/input/keyboard_channels.h"
#include "platform/input/dik_codes.h"
#include "platform/log.h"
#include "platform/netkey/netkey_server.h"

namespace kwal {
namespace {

constexpr size_t kKeyboardNameCapacity = 256;

// "Network Keyboad [%s]と接続しました。" and "Network Keyboad との接続が切断されました。"
constexpr std::string_view kConnectedPrefix = "Network Keyboad [";
constexpr std::string_view kConnectedSuffix =
    "]\x82\xC6\x90\xDA\x91\xB1\x82\xB5\x82\xDC\x82\xB5\x82\xBD\x81\x42";
constexpr std::string_view kDisconnected =
    "Network Keyboad \x82\xC6\x82\xCC\x90\xDA\x91\xB1\x82\xAA\x90\xD8\x92\x66\x82\xB3\x82\xEA\x82\xDC\x82\xB5"
    "\x82\xBD\x81\x42";

template <size_t N>
void CopyWide(std::string_view text, std::array<char16_t, N>* field) {
  // Room for the terminating NUL inside the field's width.
  size_t i = 0;
  for (; i < text.size() && i + 1 < N; ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    (*field)[i] = byte < 0x80 ? static_cast<char16_t>(byte) : u'?';
  }
  for (; i < N; ++i) {
    (*field)[i] = 0;
  }
}

}  // namespace

platform::NetKeyIdentity MakeNetworkKeyboardIdentity(std::string_view computer_name) {
  platform::NetKeyIdentity identity;
  CopyWide(computer_name, &identity.computer_name);
  CopyWide("Player1", &identity.player_name);
  CopyWide("ORVANTH", &identity.title);
  return identity;
}

void KeyboardInput::StartNetworkClient() {
  if (devices_.network == nullptr) {
    return;
  }
  identity_ = MakeNetworkKeyboardIdentity(platform::LocalComputerName());
  devices_.network->Start();
  devices_.network->SetIdentity(identity_);
}

int32_t KeyboardInput::ReadNetworkChannel(platform::KeyEventRecord* events, uint32_t* count) {
  if (devices_.network == nullptr) {
    *count = 0;
    return platform::kInputNotInitialized;
  }
  ServiceNetworkClient();
  // Whatever the client has waits in the backlog (as much as it holds).
  std::array<platform::KeyEventRecord, kMaxKeyEventsPerFrame> read{};
  const size_t room =
      network_backlog_.size() < kKeyboardBufferEvents ? kKeyboardBufferEvents - network_backlog_.size() : 0;
  uint32_t read_count = static_cast<uint32_t>(std::min(read.size(), room));
  const int32_t result =
      devices_.network->GetBufferedKeyData(platform::kNetKeyRecordSize, read.data(), &read_count, 0);
  if (platform::InputFailed(result)) {
    *count = 0;
    return result;
  }
  // A client may not deliver more than it was asked for; never trust it.
  read_count = std::min<uint32_t>(read_count, static_cast<uint32_t>(read.size()));
  network_backlog_.insert(network_backlog_.end(), read.begin(), read.begin() + read_count);
  // Side 1 is served one character a frame: the frame gets the events up to
  // its first key-down (Shift aside), and the rest wait for the next frames.
  // A sender's keys often arrive together; handed out at once, all but the
  // first would be replaced by the next frame's before they were typed.
  uint32_t taken = 0;
  while (taken < *count && !network_backlog_.empty()) {
    const platform::KeyEventRecord event = network_backlog_.front();
    network_backlog_.pop_front();
    events[taken++] = event;
    if (platform::IsKeyDown(event) && event.key_code != platform::dik::kLeftShift &&
        event.key_code != platform::dik::kRightShift) {
      break;
    }
  }
  *count = taken;
  return result;
}

void KeyboardInput::ServiceNetworkClient() {
  platform::NetworkKeyboardClient& client = *devices_.network;
  if (client.Service() == platform::kNetKeyRestartRequested) {
    client.Stop();
    client.End();
    client.Start();
    client.SetIdentity(identity_);
  }
  const int32_t state = client.ConnectionState();
  if (state == network_connection_state_) {
    return;
  }
  std::string notice;
  if (state == platform::kNetKeyConnected) {
    std::array<char, kKeyboardNameCapacity> name{};
    if (client.GetKeyboardName(name.data(), name.size()) != 0) {
      name.back() = '\0';
      notice.append(kConnectedPrefix).append(name.data()).append(kConnectedSuffix);
    }
  } else {
    notice = kDisconnected;
  }
  if (!notice.empty()) {
    if (hooks_.show_notice) {
      hooks_.show_notice(notice);
    } else {
      platform::LogInfo("%s", notice.c_str());
    }
  }
  network_connection_state_ = state;
}

}  // namespace kwal

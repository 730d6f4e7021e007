/*
 * Ties the file system and the stream players together and drives both through ServerStep, either
 * on its own thread or from ExecServer when no thread runs. players_mutex_ covers the player list
 * and is held while players are served; callback_mutex_ covers the error callback and the set of
 * messages already logged.
 */
#include "platform/adx_kit.h"

#include <algorithm>

#include "platform/log.h"

namespace kwal::platform {
namespace {

// How often the thread serves the players when no file work wakes it: often
// enough that a stream's half second of output never runs dry.
constexpr std::chrono::milliseconds kServerPeriod{5};

}  // namespace

AdxKit::AdxKit(std::filesystem::path base_folder) : file_system_(std::move(base_folder)) {
  file_system_.SetErrorSink([this](const std::string& message) { Report(message); });
}

AdxKit::~AdxKit() {
  // The thread goes first, so that no server step is running while the players are destroyed.
  StopServerThread();
  std::lock_guard guard(players_mutex_);
  players_.clear();
}

void AdxKit::SetDevice(SoundDevice* device) {
  std::lock_guard guard(players_mutex_);
  device_ = device;
}

void AdxKit::SetErrorCallback(ErrorCallback callback, void* object) {
  std::lock_guard guard(callback_mutex_);
  error_callback_ = callback;
  error_object_ = object;
}

void AdxKit::Report(const std::string& message) {
  ErrorCallback callback;
  void* object;
  {
    std::lock_guard guard(callback_mutex_);
    callback = error_callback_;
    object = error_object_;
  }
  // Called with callback_mutex_ released, so the callback may itself set a new callback.
  if (callback != nullptr) callback(object, message.c_str());
}

void AdxKit::ReportPlayerError(const std::string& message) {
  bool first = false;
  {
    std::lock_guard guard(callback_mutex_);
    // Each distinct text is logged once, but the callback gets every repeat.
    first = logged_player_errors_.insert(message).second;
  }
  if (first) LogWarning("ADX stream: %s", message.c_str());
  Report(message);
}

void AdxKit::StartServerThread() {
  if (server_thread_.joinable()) return;
  stopping_ = false;
  server_thread_ = std::thread([this] { ServeLoop(); });
}

void AdxKit::StopServerThread() {
  if (!server_thread_.joinable()) return;
  // Set before the wake, so the loop finds it when its wait ends instead of sleeping out the
  // period.
  stopping_ = true;
  file_system_.Wake();
  server_thread_.join();
}

void AdxKit::ServeLoop() {
  while (!stopping_) {
    ServerStep();
    file_system_.WaitForJobs(kServerPeriod);
  }
}

void AdxKit::ExecServer() {
  if (server_thread_.joinable()) {
    file_system_.Wake();
  } else {
    ServerStep();
  }
}

void AdxKit::ServerStep() {
  // File work comes first, so players can find its results in the same step, and it runs without
  // players_mutex_.
  file_system_.RunJobs();
  std::lock_guard guard(players_mutex_);
  for (const std::unique_ptr<AdxStreamPlayer>& player : players_) player->Serve();
}

AdxStreamPlayer* AdxKit::CreatePlayer(std::int32_t max_channels, std::int32_t work_bytes) {
  if (max_channels < 1) return nullptr;
  std::lock_guard guard(players_mutex_);
  players_.push_back(
      std::make_unique<AdxStreamPlayer>(player_state_mutex_, file_system_, device_, max_channels, work_bytes,
                                        [this](const std::string& message) { ReportPlayerError(message); }));
  return players_.back().get();
}

void AdxKit::DestroyPlayer(AdxStreamPlayer* player) {
  std::lock_guard guard(players_mutex_);
  players_.erase(
      std::remove_if(players_.begin(), players_.end(),
                     [player](const std::unique_ptr<AdxStreamPlayer>& p) { return p.get() == player; }),
      players_.end());
}

// Takes no lock, so the caller must keep the list from changing meanwhile. Only addresses are
// compared, so a destroyed player's pointer is simply not found.
bool AdxKit::IsPlayer(const AdxStreamPlayer* player) const {
  return std::any_of(players_.begin(), players_.end(),
                     [player](const std::unique_ptr<AdxStreamPlayer>& p) { return p.get() == player; });
}

}  // namespace kwal::platform

#pragma once
// The ADX kit: its archive file system, its stream players and the server
// that moves both on. The server runs on the kit's own thread once started
// (the game's setup); without the thread, each ExecServer() call does one
// server step on the caller's thread, which keeps tests step by step.
//
// The game calls the kit through the kit-named functions of adx_kit_calls.h.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/adx_file_system.h"
#include "platform/adx_stream_player.h"
#include "platform/audio_device.h"

namespace kwal::platform {

class AdxKit {
 public:
  using ErrorCallback = void (*)(void* object, const char* message);

  explicit AdxKit(std::filesystem::path base_folder);
  // Stops the thread and every player; open files are closed.
  ~AdxKit();
  AdxKit(const AdxKit&) = delete;
  AdxKit& operator=(const AdxKit&) = delete;

  AdxFileSystem& file_system() { return file_system_; }

  // The device that players created from now on play through (may be null).
  void SetDevice(SoundDevice* device);
  // Every kit error's text goes to the callback as well as to the log. It
  // may call the kit.
  void SetErrorCallback(ErrorCallback callback, void* object);

  void StartServerThread();
  void StopServerThread();
  bool has_server_thread() const { return server_thread_.joinable(); }

  // With the thread: wakes it. Without: runs one server step here.
  void ExecServer();
  // Runs the queued file work, then serves every player.
  void ServerStep();

  // Null only when the arguments are unusable (no channel).
  AdxStreamPlayer* CreatePlayer(std::int32_t max_channels, std::int32_t work_bytes);
  void DestroyPlayer(AdxStreamPlayer* player);

  // Runs `action` on the player when it is one of this kit's, holding the
  // player list so that it cannot be destroyed meanwhile. False otherwise.
  template <typename Action>
  bool WithPlayer(AdxStreamPlayer* player, Action&& action) {
    std::lock_guard guard(players_mutex_);
    if (!IsPlayer(player)) return false;
    action(*player);
    return true;
  }

 private:
  bool IsPlayer(const AdxStreamPlayer* player) const;
  void Report(const std::string& message);
  // A player's error: logged the first time it comes in the kit's life (a
  // damaged stream started again and again says so once), then reported.
  void ReportPlayerError(const std::string& message);
  void ServeLoop();

  AdxFileSystem file_system_;
  SoundDevice* device_ = nullptr;

  std::mutex callback_mutex_;
  ErrorCallback error_callback_ = nullptr;
  void* error_object_ = nullptr;
  std::set<std::string> logged_player_errors_;

  // The list of players; recursive so that an error callback run from a
  // server step may call the kit again.
  std::recursive_mutex players_mutex_;
  std::mutex player_state_mutex_;  // every player's own state
  std::vector<std::unique_ptr<AdxStreamPlayer>> players_;

  std::thread server_thread_;
  std::atomic<bool> stopping_ = false;
};

}  // namespace kwal::platform

#pragma once
// The game's application class: the shell hooks that run the game.

#include <filesystem>

#include "app/xb_application.h"

namespace kwal {

class CMyD3DApplication final : public CXBApplication {
 public:
  // `user_folder` holds the settings file (empty: the current folder).
  CMyD3DApplication(const DisplaySettings& settings, platform::DesktopDisplay& desktop,
                    const std::filesystem::path& user_folder);

  HResult StartUp() override;
  HResult Update() override;
  HResult ShutDown() override;
  HResult AcceptDevice(const void* capabilities, std::uint32_t behaviour_flags,
                       std::uint32_t format) override;
  HResult RebuildDeviceResources() override;
  HResult DropDeviceResources() override;
};

}  // namespace kwal

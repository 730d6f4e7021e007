#include "app/shell/fatal_stop.h"

#include <string>

#include "app/scenes/game_globals.h"
#include "app/shell/window_texts.h"
#include "app/shell/xb_application.h"
#include "platform/display_loss.h"
#include "platform/log.h"

namespace kwal {

void StopProgramWithError(std::string_view message, bool already_logged) {
  const std::string text(message);
  if (!already_logged) platform::LogError("%s", text.c_str());
  CXBApplication* app = GetApplication();
  if (app == nullptr) return;
  platform::LogInfo("the run stops at frame %u", GlobalFrameCount);
  // The box may take the display server with it (or the server go while it
  // is up): the run still ends as the data error it is.
  platform::SetDisplayLossExitStatus(kExitDataError);
  if (app->message_boxes != nullptr) {
    app->message_boxes->Show(kWindowTitle, text, platform::MessageBoxKind::kError);
  }
  if (app->window != nullptr) app->window->PostQuit(kExitDataError);
}

void StopOnUnusableDataFile(const std::string& message) { StopProgramWithError(message, true); }

}  // namespace kwal

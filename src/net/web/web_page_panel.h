#pragma once
// `WebBrowserTask`: the page panel. It fetches an event page over HTTPS on a
// worker thread of its own, with the event-server transport's settings
// (the certificate and host name checked, the CA file, a time-out, a size
// cap, no redirect followed) and only from the event pages' host, turns it
// into plain text and draws it over the full width and upper three quarters
// of the screen; Up and Down, Page Up and Page Down, Home and End scroll it.
// A short message shows while the page loads and when it cannot be shown.
// Game flag 0x80 is on while the panel is shown.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/task_system.h"
#include "net/web/web_browser.h"

namespace kwal {

inline constexpr float kPanelWidth = 640.0f;
inline constexpr float kPanelHeight = 480.0f * 3.0f / 4.0f;
inline constexpr std::size_t kPanelLineBytes = 76;
inline constexpr int kPanelVisibleLines = 16;

// How long a page fetch may take, and the longest page read.
inline constexpr std::int32_t kPageTimeoutMs = 5000;
inline constexpr std::size_t kMaxPageBytes = 256 * 1024;

enum class PanelState { kLoading, kShown, kFailed };

class PageFetch;

class WebBrowserTask : public virtual SystemTask2 {
 public:
  explicit WebBrowserTask(std::string url);
  ~WebBrowserTask() override;

  void PreCtrl();
  void Ctrl();
  void Navigate(std::string url);

  std::string url;
  PanelState state = PanelState::kLoading;
  std::vector<std::string> lines;
  int scroll = 0;

 private:
  void Start();
  void Poll();
  void Scroll();
  void Draw();
  void CacheVisible(bool cache);

  std::unique_ptr<PageFetch> fetch_;
  int cached_from_ = -1;
};

// The backend that shows pages on the panel.
WebBrowserBackend& PageTextPanelBackend();

// The open panel, or null.
WebBrowserTask* LivingWebBrowser();
int OpenWebBrowserCount();

// In runs that must give the same pictures every time, the panel waits for
// its page at the first look instead of showing it whenever it arrives.
void SetWebPagesSettleWhenPolled(bool settle);
bool WebPagesSettleWhenPolled();

}  // namespace kwal

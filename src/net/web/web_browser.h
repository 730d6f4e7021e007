#pragma once
// The web page window of the network event entrance. The game shows the
// event's pages as text on a panel of its own over the upper three quarters
// of the screen (web_page_panel.h); these calls reach it through a backend
// that tests can replace with one that records what the screen asked for.
//
// Main thread only.

#include <string>
#include <vector>

namespace kwal {

class WebBrowserBackend {
 public:
  virtual ~WebBrowserBackend() = default;
  virtual void Open(const std::string& url) = 0;
  virtual void Navigate(const std::string& url) = 0;
  virtual void Close() = 0;
  virtual void Relayout() = 0;
};

// Null puts the page panel back.
void SetWebBrowserBackend(WebBrowserBackend* backend);

// A page window as a child of the running task, on `url`.
void OpenWebBrowser(const std::string& url);
// The open window turns to `url`; nothing without one.
void NavigateWebBrowser(const std::string& url);
// The open window ends on its next visit; nothing without one.
void CloseWebBrowser();
// The open windows follow the game window's size.
void RelayoutWebBrowsers();

// Records every call, for the tests of the screens that show pages.
class RecordingWebBrowser final : public WebBrowserBackend {
 public:
  void Open(const std::string& url) override { calls.push_back("open " + url); }
  void Navigate(const std::string& url) override { calls.push_back("navigate " + url); }
  void Close() override { calls.push_back("close"); }
  void Relayout() override { calls.push_back("relayout"); }

  std::vector<std::string> calls;
};

}  // namespace kwal

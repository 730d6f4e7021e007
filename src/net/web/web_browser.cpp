#include "net/web/web_browser.h"

#include "net/network_services.h"
#include "net/web/web_page_panel.h"

namespace kwal {
namespace {

WebBrowserBackend* g_backend = nullptr;

WebBrowserBackend& Backend() { return g_backend != nullptr ? *g_backend : PageTextPanelBackend(); }

}  // namespace

void SetWebBrowserBackend(WebBrowserBackend* backend) { g_backend = backend; }

void OpenWebBrowser(const std::string& url) { Backend().Open(url); }
void NavigateWebBrowser(const std::string& url) { Backend().Navigate(url); }
void CloseWebBrowser() { Backend().Close(); }
void RelayoutWebBrowsers() { Backend().Relayout(); }

// The panel is drawn with the frame, so a move or a repaint of the window
// only has it follow the window's size.
void LayoutWebBrowsers() { RelayoutWebBrowsers(); }
void RepaintWebBrowsers() { RelayoutWebBrowsers(); }

}  // namespace kwal

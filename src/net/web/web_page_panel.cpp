/*
 * Shows one event page at a time on a panel drawn by the game. The backend spawns a WebBrowserTask
 * or turns the living one to a new address; the task's Start checks the address and hands the
 * download to a PageFetch, whose thread also converts the page to lines. On each visit Ctrl polls
 * that fetch, handles the scroll keys, keeps the visible lines in the font cache and draws. The
 * worker's results cross to the main thread under PageFetch's lock, while the task and the panel
 * globals are left to the main thread.
 */
#include "net/web/web_page_panel.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>

#include "app/menu/menu_cursor_context.h"
#include "app/scenes/game_globals.h"
#include "engine/task_state.h"
#include "net/network_settings.h"
#include "net/web/page_address.h"
#include "net/web/page_text.h"
#include "platform/http/http_post.h"
#include "platform/input/dik_codes.h"
#include "platform/log.h"
#include "render2d/font_module.h"
#include "render2d/menu_sheet.h"
#include "render2d/system_sheet.h"

namespace kwal {

// "ページを読み込んでいます。"
constexpr char kPanelLoading[] =
    "\x83\x79\x81\x5b\x83\x57\x82\xf0\x93\xc7\x82\xdd\x8d\x9e\x82\xf1\x82\xc5\x82\xa2\x82\xdc\x82\xb7\x81\x42";
// "ページを表示できません。"
constexpr char kPanelFailed[] =
    "\x83\x79\x81\x5b\x83\x57\x82\xf0\x95\x5c\x8e\xa6\x82\xc5\x82\xab\x82\xdc\x82\xb9\x82\xf1\x81\x42";

// One page fetched on a thread of its own; the thread is aborted and joined
// when the fetch goes.
class PageFetch {
 public:
  // The thread uses `this` until it ends, so the object can be neither copied nor moved and its
  // destructor must join. Download and conversion run without the lock, which is taken just to
  // hand over the results; Done therefore does not wait for the network.
  explicit PageFetch(platform::HttpPostRequest request) {
    thread_ = std::thread([this, request = std::move(request)] {
      platform::HttpPostResult result = client_.Post(request);
      std::vector<std::string> lines;
      if (result.outcome == platform::HttpPostOutcome::kDone) {
        const std::string_view page(reinterpret_cast<const char*>(result.response.data()),
                                    result.response.size());
        lines = PageToLines(page, PageCharsetOf(result.content_type, page), kPanelLineBytes);
      }
      std::lock_guard guard(lock_);
      outcome_ = result.outcome;
      http_status_ = result.http_status;
      lines_ = std::move(lines);
      done_ = true;
    });
  }
  // Abort comes first so that the join need not wait for the whole download. Destroying a
  // std::thread that is still joinable would end the program.
  ~PageFetch() {
    client_.Abort();
    if (thread_.joinable()) thread_.join();
  }
  PageFetch(const PageFetch&) = delete;
  PageFetch& operator=(const PageFetch&) = delete;

  bool Done() {
    std::lock_guard guard(lock_);
    return done_;
  }
  // Once this returns, Done is true, as setting `done_` is the last thing the thread does. The
  // check makes a second call, or the destructor after it, harmless.
  void Wait() {
    if (thread_.joinable()) thread_.join();
  }
  platform::HttpPostOutcome outcome() {
    std::lock_guard guard(lock_);
    return outcome_;
  }
  long http_status() {
    std::lock_guard guard(lock_);
    return http_status_;
  }
  // Moves the lines out, so it is meant to be called once, after Done.
  std::vector<std::string> TakeLines() {
    std::lock_guard guard(lock_);
    return std::move(lines_);
  }

 private:
  platform::HttpClient client_;
  std::mutex lock_;
  bool done_ = false;
  platform::HttpPostOutcome outcome_ = platform::HttpPostOutcome::kCannotStart;
  long http_status_ = 0;
  std::vector<std::string> lines_;
  std::thread thread_;
};

namespace {

constexpr float kPanelDepth = 0.00015f;
constexpr float kTextLeft = 16.0f;
constexpr float kTextTop = 20.0f;
constexpr int kLineHeight = 20;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;

// The panel that takes Open and Navigate. It may be null while a closed panel still waits for its
// last visit; `g_open_count` counts that one too until its destructor runs.
WebBrowserTask* g_living = nullptr;
int g_open_count = 0;
std::atomic<bool> g_settle{false};

class PanelBackend final : public WebBrowserBackend {
 public:
  // One panel at most: opening again while one is shown turns it to the
  // new page.
  void Open(const std::string& url) override {
    if (g_living != nullptr) {
      g_living->Navigate(url);
      return;
    }
    // The task's constructor sets `g_living`, so the pointer is needed here only to notice a
    // failed spawn.
    WebBrowserTask* task = SpawnTask<WebBrowserTask>(url);
    if (task == nullptr) platform::LogError("page panel: no room for the panel");
  }
  void Navigate(const std::string& url) override {
    if (g_living != nullptr) g_living->Navigate(url);
  }
  // The panel ends on its next visit; a panel opened before then is a new one.
  void Close() override {
    if (g_living == nullptr) return;
    g_living->Kill();
    // Cleared at once, not in the destructor, so that an Open right after Close spawns a new panel
    // instead of turning the dying one.
    g_living = nullptr;
  }
  // The panel is laid out in the game's screen coordinates, which the
  // display scales with the window.
  void Relayout() override {}
};

// Reads as "not pressed" while no key function is set.
std::uint32_t KeyPressed(int key) {
  const MenuCursorContext& context = GetMenuCursorContext();
  return context.get_key_pressed ? context.get_key_pressed(0, key) : 0;
}

}  // namespace

WebBrowserBackend& PageTextPanelBackend() {
  static PanelBackend backend;
  return backend;
}

WebBrowserTask* LivingWebBrowser() { return g_living; }
int OpenWebBrowserCount() { return g_open_count; }
void SetWebPagesSettleWhenPolled(bool settle) { g_settle = settle; }
bool WebPagesSettleWhenPolled() { return g_settle; }

// Every sheet and string taken here is given back in the destructor. Both messages stay cached for
// the panel's whole life, since Navigate can bring either of them back.
WebBrowserTask::WebBrowserTask(std::string address) : url(std::move(address)) {
  ++g_open_count;
  g_living = this;
  AcquireMenuSheet();
  AcquireSystemSheet();
  FontCacheString(0, kPanelLoading, false);
  FontCacheString(0, kPanelFailed, false);
  AddState(this, &WebBrowserTask::PreCtrl, 0, "&WebBrowserTask::PreCtrl", this);
}

WebBrowserTask::~WebBrowserTask() {
  // Joins the worker before the rest is taken down. CacheVisible(false) follows while `lines`
  // still holds the strings to release.
  fetch_.reset();
  CacheVisible(false);
  FontReleaseString(0, kPanelLoading);
  FontReleaseString(0, kPanelFailed);
  ReleaseSystemSheet();
  ReleaseMenuSheet();
  --g_open_count;
  // A closed panel and its successor can overlap, so the flag goes off only with the last one. For
  // the same reason `g_living` is cleared below only if it still points to this panel.
  if (g_open_count == 0) GameFlags &= ~kGameFlagWebPageShown;
  if (g_living == this) g_living = nullptr;
  platform::LogInfo("page panel: closed");
}

// Runs on the first visit, then goes straight on to Ctrl so that the panel is drawn in that same
// visit.
void WebBrowserTask::PreCtrl() {
  GameFlags |= kGameFlagWebPageShown;
  Start();
  SetState(this, &WebBrowserTask::Ctrl, this);
  Ctrl();
}

void WebBrowserTask::Navigate(std::string address) {
  url = std::move(address);
  Start();
}

// Begins a load from any state. Dropping the old fetch aborts and joins it, so a late result
// cannot land on the new page. The cached strings must be released before `lines` is cleared,
// because they are looked up there.
void WebBrowserTask::Start() {
  fetch_.reset();
  CacheVisible(false);
  lines.clear();
  scroll = 0;
  // Each load passes this check, the first one and those from Navigate alike; a refused address
  // starts no thread and shows the failure message.
  const std::optional<PageAddress> address = AllowedPageAddress(url, GetEventServerSettings());
  if (!address) {
    state = PanelState::kFailed;
    platform::LogInfo("page panel: refused an address outside the event pages");
    return;
  }
  platform::HttpPostRequest request;
  request.get = true;
  request.host = address->host;
  request.port = address->port;
  request.path = address->path;
  request.query = address->query;
  request.ca_file = GetEventServerSettings().ca_file;
  request.timeout_ms = kPageTimeoutMs;
  request.max_response_bytes = kMaxPageBytes;
  state = PanelState::kLoading;
  platform::LogInfo("page panel: loading /%s", address->path.c_str());
  fetch_ = std::make_unique<PageFetch>(std::move(request));
}

// Moves kLoading to kShown or kFailed once the worker is done; in the other states it does
// nothing. With `g_settle` on it blocks until the page has arrived or failed.
void WebBrowserTask::Poll() {
  if (state != PanelState::kLoading || fetch_ == nullptr) return;
  if (g_settle) fetch_->Wait();
  if (!fetch_->Done()) return;
  if (fetch_->outcome() == platform::HttpPostOutcome::kDone) {
    lines = fetch_->TakeLines();
    state = PanelState::kShown;
    platform::LogInfo("page panel: shows %zu lines", lines.size());
  } else {
    state = PanelState::kFailed;
    platform::LogInfo("page panel: the page cannot be shown (%s, HTTP %ld)",
                      platform::HttpPostOutcomeName(fetch_->outcome()), fetch_->http_status());
  }
  // Must come after the last use of the fetch's results, including those in the log line above.
  fetch_.reset();
}

void WebBrowserTask::Scroll() {
  // The highest first line that still fills the panel: 40 lines with 16 visible give 24, and a
  // page of 10 lines gives 0, so it cannot scroll.
  const int last = std::max(0, static_cast<int>(lines.size()) - kPanelVisibleLines);
  int next = scroll;
  if (KeyPressed(platform::dik::kUp) != 0) next -= 1;
  if (KeyPressed(platform::dik::kDown) != 0) next += 1;
  if (KeyPressed(platform::dik::kPageUp) != 0) next -= kPanelVisibleLines;
  if (KeyPressed(platform::dik::kPageDown) != 0) next += kPanelVisibleLines;
  // Home and End replace the steps added above, and End wins over Home. The clamp takes care of
  // overshoot: Page Down from 20 with `last` at 24 gives 36, then 24.
  if (KeyPressed(platform::dik::kHome) != 0) next = 0;
  if (KeyPressed(platform::dik::kEnd) != 0) next = last;
  scroll = std::clamp(next, 0, last);
}

// Caches the lines visible at `scroll`, or releases those cached earlier. `cached_from_` remembers
// the first cached line, -1 for none, so a release covers the same strings even after `scroll` has
// changed. `lines` must not change in between.
void WebBrowserTask::CacheVisible(bool cache) {
  if (!cache && cached_from_ < 0) return;
  const int from = cache ? scroll : cached_from_;
  const int to = std::min(static_cast<int>(lines.size()), from + kPanelVisibleLines);
  for (int line = from; line < to; ++line) {
    const std::string& text = lines[static_cast<std::size_t>(line)];
    if (text.empty()) continue;
    if (cache) {
      FontCacheString(0, text.c_str(), false);
    } else {
      FontReleaseString(0, text.c_str());
    }
  }
  cached_from_ = cache ? scroll : -1;
  if (cache) FontUpdateTexture(0);
}

void WebBrowserTask::Ctrl() {
  Poll();
  if (state == PanelState::kShown) {
    const int before = scroll;
    Scroll();
    // The second condition covers a page that has just arrived, which needs caching though
    // `scroll` is still 0. The old lines go first, because caching overwrites `cached_from_`.
    if (scroll != before || cached_from_ < 0) {
      CacheVisible(false);
      CacheVisible(true);
    }
  }
  Draw();
}

void WebBrowserTask::Draw() {
  DrawSystemShadeRect(0.0f, 0.0f, kPanelDepth, kPanelWidth, kPanelHeight, 0.85f);
  DrawMenuMesBox(4.0f, 4.0f, kPanelWidth - 8.0f, kPanelHeight - 8.0f, kPanelDepth, 1.0f, false);
  if (state != PanelState::kShown) {
    const char* message = state == PanelState::kLoading ? kPanelLoading : kPanelFailed;
    FontDrawStringCentered(kWhite, 320, static_cast<int>(kPanelHeight / 2.0f) - 8, kPanelDepth, 16, 16, message);
    return;
  }
  const int to = std::min(static_cast<int>(lines.size()), scroll + kPanelVisibleLines);
  for (int line = scroll; line < to; ++line) {
    const std::string& text = lines[static_cast<std::size_t>(line)];
    if (text.empty()) continue;
    FontDrawStringSized(kWhite, static_cast<int>(kTextLeft),
                        static_cast<int>(kTextTop) + (line - scroll) * kLineHeight, kPanelDepth, 16, 16,
                        text.c_str());
  }
}

}  // namespace kwal

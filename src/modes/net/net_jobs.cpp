/*
 * Routes network job calls through a replaceable table of function pointers. Each entry is tested
 * separately, so a partly filled table works and an empty entry gives a fixed answer.
 */
#include "modes/net/net_jobs.h"

namespace kwal {
namespace {

NetJobServices g_services;

}  // namespace

// The table is copied, so the caller's struct need not outlive the call.
void SetNetJobServices(const NetJobServices& services) { g_services = services; }

void CreateNetJobManager() {
  if (g_services.create != nullptr) g_services.create();
}

bool HasNetJobManager() { return g_services.has_manager != nullptr && g_services.has_manager(); }

void StartNetJob(std::int32_t kind, std::int32_t argument) {
  if (g_services.start != nullptr) g_services.start(kind, argument);
}

std::int32_t GetNetJobState() { return g_services.state != nullptr ? g_services.state() : kNetJobIdle; }

std::int32_t GetNetJobResultCode() {
  return g_services.result_code != nullptr ? g_services.result_code() : -1;
}

const char* GetNetJobReply() { return g_services.reply != nullptr ? g_services.reply() : nullptr; }

void SetNetJobPanel(std::int32_t shown) {
  if (g_services.set_panel != nullptr) g_services.set_panel(shown);
}

// A missing entry counts as offline, hence the test for null here.
bool IsNetJobOffline() { return g_services.offline == nullptr || g_services.offline(); }

// Static because a reference to it is returned.
const DeviationTable& GetNetJobDeviations() {
  static const DeviationTable kNone;
  return g_services.deviations != nullptr ? g_services.deviations() : kNone;
}

}  // namespace kwal

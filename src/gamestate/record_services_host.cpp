/*
 * Keeps the host pointer from ever being null by falling back to the neutral host; the caller
 * still owns its own host.
 */
#include "gamestate/record_services_host.h"

namespace kwal {
namespace {

RecordServicesHost g_neutral_host;
RecordServicesHost* g_host = &g_neutral_host;

}  // namespace

void SetRecordServicesHost(RecordServicesHost* host) { g_host = host != nullptr ? host : &g_neutral_host; }

RecordServicesHost& GetRecordServicesHost() { return *g_host; }

}  // namespace kwal

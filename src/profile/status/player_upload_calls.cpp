/*
 * Passes each upload call on to the function installed for it in one shared table. A function that
 * is not installed is answered here: -1 for ids and codes, false for pending, nothing for erase.
 */
#include "profile/status/player_upload_calls.h"

namespace kwal {
namespace {

PlayerUploadCalls g_calls;

}  // namespace

void SetPlayerUploadCalls(const PlayerUploadCalls& calls) { g_calls = calls; }

std::int32_t StartPlayerUpload(int slot, bool update) {
  return g_calls.start != nullptr ? g_calls.start(slot, update) : -1;
}

bool IsPlayerUploadPending(std::int32_t id) { return g_calls.pending != nullptr && g_calls.pending(id); }

std::int32_t PlayerUploadStatus(std::int32_t id) {
  return g_calls.status != nullptr ? g_calls.status(id) : -1;
}

std::int32_t PlayerUploadError(std::int32_t id) { return g_calls.error != nullptr ? g_calls.error(id) : -1; }

void ErasePlayerUpload(std::int32_t id) {
  if (g_calls.erase != nullptr) g_calls.erase(id);
}

}  // namespace kwal

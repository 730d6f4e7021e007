/*
 * Turns game state into event-server requests in two layers. A Build function fills a form, wraps
 * it with the endpoint's path and queues nothing. The Request function with the same ending passes
 * that result to NetEnqueueRequest with a time-out and attempt count, which come from the settings
 * for the server check and the clone upload, search and download, and are fixed for the others.
 * Builders that can refuse return an empty optional, which the Request layer turns into
 * kNoRequest, so nothing is queued.
 */
#include "net/event_server_requests.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/float_to_int.h"
#include "gamestate/clone_slots.h"
#include "gamestate/player_slot.h"
#include "gamestate/profile_identity.h"
#include "net/base64.h"
#include "net/clone_record_fields.h"
#include "net/clone_search_terms.h"
#include "net/event_server_client.h"
#include "net/game_record_form.h"
#include "net/md5_hex.h"
#include "net/network_settings.h"
#include "net/request_forms.h"

namespace kwal {
namespace {

// The endpoints whose time-out and attempts are not settings.
constexpr std::int32_t kShortTimeoutMs = 5000;
constexpr std::int32_t kShortAttempts = 2;

// Taken from the field itself, so the limit in ProfileName follows a change of the array's size.
constexpr std::size_t kProfileNameBytes = sizeof(PlayerData::name);

// Sex codes 0, 1, 2 travel as letters; any other code sends none.
const char* SexLetter(int code) {
  switch (code) {
    case 0:
      return "M";
    case 1:
      return "F";
    case 2:
      return "N";
    default:
      return "";
  }
}

// A mode outside the three gives an empty string; BuildCloneUpload then passes an empty prcl value
// and does not refuse the request.
const char* CloneUploadLetter(int mode) {
  switch (mode) {
    case kCloneUploadRegister:
      return "R";
    case kCloneUploadUpdate:
      return "U";
    case kCloneUploadChange:
      return "C";
    default:
      return "";
  }
}

// The name may fill its array with no terminating zero, so the scan stops at the array's size. The
// result is a view into the profile, not a copy, and must be used before the profile changes.
std::string_view ProfileName(const PlayerData& profile) {
  const char* name = reinterpret_cast<const char*>(profile.name);
  return std::string_view(name, strnlen(name, kProfileNameBytes));
}

// The form with the network key and the slot, as most requests begin.
FormBuilder KeyAndSlot(int slot) {
  FormBuilder form;
  AddNetworkKeyField(form);
  // Slots count from 0 here and from 1 on the wire: the first profile is sent as 1, the guest slot
  // 4 as 5.
  form.AddDecimal("slot", slot + 1);
  return form;
}

// For requests that send no slot field; BuildCloneSearch may still use a slot to choose its search
// term.
FormBuilder KeyOnly() {
  FormBuilder form;
  AddNetworkKeyField(form);
  return form;
}

std::int32_t Enqueue(const EventServerRequest& request, std::int32_t timeout_ms, std::int32_t attempts) {
  return NetEnqueueRequest(request, timeout_ms, attempts);
}

std::int32_t EnqueueShort(const EventServerRequest& request) {
  return Enqueue(request, kShortTimeoutMs, kShortAttempts);
}

}  // namespace

// The one request built without the network key: its form stays empty.
EventServerRequest BuildServerCheck() { return MakeRequest("interface/svr-ch/", FormBuilder()); }

EventServerRequest BuildPlayerUpload(int slot, bool update) {
  const PlayerData& profile = GetPlayerData(slot);
  FormBuilder form = KeyAndSlot(slot);
  form.AddRaw("prpl", update ? "U" : "R");
  // The name is free text and has to be escaped, while the letters sent with AddRaw come from
  // fixed sets that need no escaping.
  form.AddEscaped("name", ProfileName(profile));
  form.AddDecimal("modl", profile.profile_code.get());
  form.AddDate("bday", profile.birth_year.get(), profile.birth_month, profile.birth_day);
  form.AddRaw("sex", SexLetter(GetProfileSexCode(profile)));
  form.AddTwoDigit("loc", GetProfilePrefectureCode(profile));
  return MakeRequest("interface/pl-up/", form);
}

EventServerRequest BuildGameRecordUpload(int slot) {
  FormBuilder form = KeyAndSlot(slot);
  AddGameRecordFields(form, slot);
  return MakeRequest("interface/gmrt-up/", form);
}

EventServerRequest BuildDeviationDownload() { return MakeRequest("interface/dvtn-dl/", KeyOnly()); }

// `slot` fills only the slot field; the clone is record 0 of the current profile. The score,
// abilities and genres go out as fields of their own beside the encoded record, so they are all
// read from the same `clone`.
std::optional<EventServerRequest> BuildCloneUpload(int slot, int mode) {
  // Without a clone of its own the profile has nothing to send but zeros.
  if (IsCloneSlotEmpty(0)) return std::nullopt;
  // The dereference relies on the empty check above having returned already.
  const CloneRecord& clone = *GetCurrentCloneRecord(0);
  FormBuilder form = KeyAndSlot(slot);
  form.AddRaw("prcl", CloneUploadLetter(mode));
  form.AddDecimal(RecordFieldName("PL", "VAL"), TruncateToInt32(ReadCloneFloat(clone, kCloneScoreOffset)));
  float evaluations[6];
  float genres[6];
  for (int i = 0; i < 6; ++i) {
    // Each group is six consecutive 4-byte floats: i = 3 reads 12 bytes past the group's start.
    evaluations[i] = ReadCloneFloat(clone, kCloneAbilitiesOffset + 4 * static_cast<std::size_t>(i));
    genres[i] = ReadCloneFloat(clone, kCloneGenresOffset + 4 * static_cast<std::size_t>(i));
  }
  AddTypingFields(form, ReadCloneTypingStats(clone), evaluations);
  AddGenreFields(form, genres);
  // The string gets its full length up front, and both the digest and the field take all of it.
  // kCloneBase64Length must therefore match what the encoder writes; a larger value would sign and
  // send trailing zeros.
  std::string text(kCloneBase64Length, '\0');
  std::size_t size = text.size();
  Base64EncodeClone(text.data(), &clone, &size);
  // The digest covers the Base64 text before form escaping, not the raw record, so it can only be
  // compared after the escaping is undone.
  form.AddRaw("clmd", Md5Hex(text.data(), text.size()));
  // Base64 text can hold '+' and '=', which have meanings of their own in a form, so it must be
  // escaped.
  form.AddEscaped("clon", text);
  return MakeRequest("interface/cl-up/", form);
}

// An absent code and an empty one differ: std::nullopt selects the search by kind, while an empty
// string is checked as a code and refused. With a code, the other four arguments are not used.
std::optional<EventServerRequest> BuildCloneSearch(std::optional<std::string_view> code, int slot, int kind,
                                                   int a, int b) {
  FormBuilder form = KeyOnly();
  if (code) {
    if (!IsValidCloneCode(*code)) return std::nullopt;
    form.AddEscaped("clcd", *code);
    form.AddDecimal("scnt", 1);
  } else {
    AddCloneSearchTerm(form, slot, kind, a, b);
  }
  return MakeRequest("interface/clif-dl/", form);
}

std::optional<EventServerRequest> BuildCloneDownload(std::string_view code) {
  if (!IsValidCloneCode(code)) return std::nullopt;
  FormBuilder form = KeyOnly();
  form.AddEscaped("clcd", code);
  return MakeRequest("interface/cl-dl/", form);
}

std::optional<EventServerRequest> BuildCloneResultUpload(std::string_view code, std::uint8_t result) {
  if (!IsValidCloneCode(code)) return std::nullopt;
  FormBuilder form = KeyOnly();
  form.AddEscaped("clcd", code);
  form.AddDecimal("vscl", result);
  return MakeRequest("interface/clrt-up/", form);
}

EventServerRequest BuildRankDownload() { return MakeRequest("interface/rank-dl/", KeyOnly()); }

EventServerRequest BuildEventInfo(int slot) { return MakeRequest("interface/evif-dl/", KeyAndSlot(slot)); }

EventServerRequest BuildPrizeCheck() { return MakeRequest("interface/pzwn-ch/", KeyOnly()); }

std::int32_t RequestServerCheck() {
  const NetworkSettings& settings = GetNetworkSettings();
  return Enqueue(BuildServerCheck(), settings.server_check_timeout_ms, settings.server_check_attempts);
}

std::int32_t RequestPlayerUpload(int slot, bool update) {
  return EnqueueShort(BuildPlayerUpload(slot, update));
}

std::int32_t RequestGameRecordUpload(int slot) { return EnqueueShort(BuildGameRecordUpload(slot)); }

std::int32_t RequestDeviationDownload() { return EnqueueShort(BuildDeviationDownload()); }

// The builder runs first, so an empty clone slot returns before anything reaches the queue. A
// caller has to test for kNoRequest before it polls the id.
std::int32_t RequestCloneUpload(int slot, int mode) {
  const std::optional<EventServerRequest> request = BuildCloneUpload(slot, mode);
  if (!request) return kNoRequest;
  const NetworkSettings& settings = GetNetworkSettings();
  return Enqueue(*request, settings.clone_upload_timeout_ms, settings.clone_upload_attempts);
}

std::int32_t RequestCloneSearch(std::optional<std::string_view> code, int slot, int kind, int a, int b) {
  const std::optional<EventServerRequest> request = BuildCloneSearch(code, slot, kind, a, b);
  if (!request) return kNoRequest;
  const NetworkSettings& settings = GetNetworkSettings();
  return Enqueue(*request, settings.clone_search_timeout_ms, settings.clone_search_attempts);
}

std::int32_t RequestCloneDownload(std::string_view code) {
  const std::optional<EventServerRequest> request = BuildCloneDownload(code);
  if (!request) return kNoRequest;
  const NetworkSettings& settings = GetNetworkSettings();
  return Enqueue(*request, settings.clone_download_timeout_ms, settings.clone_download_attempts);
}

std::int32_t RequestCloneResultUpload(std::string_view code, std::uint8_t result) {
  const std::optional<EventServerRequest> request = BuildCloneResultUpload(code, result);
  return request ? EnqueueShort(*request) : kNoRequest;
}

std::int32_t RequestRankDownload() { return EnqueueShort(BuildRankDownload()); }

std::int32_t RequestEventInfo(int slot) { return EnqueueShort(BuildEventInfo(slot)); }

std::int32_t RequestPrizeCheck() { return EnqueueShort(BuildPrizeCheck()); }

}  // namespace kwal

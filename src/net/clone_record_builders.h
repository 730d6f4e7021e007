#pragma once
// The clone records that the network screens make: a preview from a search
// hit, a downloaded record taken into a slot, the own clone's code after an
// upload and its server counts after a refresh.

#include <string_view>

#include "gamestate/player_data.h"
#include "net/event_server_replies.h"

namespace kwal {

// A record that only shows a search hit: its identity, dates, server counts
// and the clamped scores; no statistics, so it is never ready to play.
CloneRecord BuildClonePreview(const CloneSummary& summary);

// Makes a record from the server safe to show and to play against: texts
// end inside their fields, codes and dates lie in their ranges, the DNA type
// is one of 42 to 50 (else 50), and no float or double is negative or not a
// number.
void SanitizeCloneRecord(CloneRecord& clone);

// A downloaded record into a slot: refused whole (false, the slot as it
// was) unless its version is the server's; otherwise sanitized, with the
// search hit's registration date and server counts written over its own.
bool AcceptDownloadedClone(CloneRecord& slot, const CloneRecord& downloaded, const CloneSummary& summary);

// The code the server gave the uploaded own clone: 1 to 20 letters and
// digits, else false (an upload failure) and the record as it was.
bool StoreOwnCloneCode(CloneRecord& own, std::string_view code);

// The own clone's server counts from the search hit of its own code.
void RefreshOwnCloneResults(CloneRecord& own, const CloneSummary& summary);

}  // namespace kwal

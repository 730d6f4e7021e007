#pragma once
// Pieces of the request forms that several builders share.

#include <string>

#include "gamestate/player_data.h"
#include "net/event_server_request.h"
#include "net/url_form.h"

namespace kwal {

// The first field of every request but the server check: "nwk=" and the
// installation's network key in four groups of four joined by '-'.
void AddNetworkKeyField(FormBuilder& form);

// The request to `path` with the form's bytes.
EventServerRequest MakeRequest(const char* path, const FormBuilder& form);

// The typing-ability fields "recd[TA][TS_]" to "recd[TA][FAW]" of a
// statistics block and six evaluations (0 to 100), then "recd[WG][...]" of
// six genre scores.
void AddTypingFields(FormBuilder& form, const TypingTotals& totals, const float (&evaluations)[6]);
void AddGenreFields(FormBuilder& form, const float (&genres)[6]);

// A record field's name: "recd[category][key]", or with another prefix
// ("srfr", "srto") for the search ranges.
std::string RecordFieldName(std::string_view category, std::string_view key,
                            std::string_view prefix = "recd");

}  // namespace kwal

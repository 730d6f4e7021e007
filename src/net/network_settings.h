#pragma once
// The network section of the settings file.

namespace kwal {

// Writes the settings file with its default "font" and "NETWORK" keys and
// their comments.
void WriteDefaultSettings();
// Reads the "NETWORK" section: time-outs and retry counts per request kind.
void ReadNetworkSettings();

}  // namespace kwal

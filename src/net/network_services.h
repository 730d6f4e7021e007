#pragma once
// What the application shell calls in the network services: the event-server
// client's start and stop, the embedded web browsers and the build identity.

namespace kwal {

// Starts the event-server client's worker over HTTPS to the server named in
// the settings (ReadNetworkSettings first). 0 when no server is set or the
// thread cannot be made: the game then runs with the online features off.
int StartEventServerClient();
// Aborts a transfer in progress, ends the worker and drops every request.
void StopEventServerClient();

// The open web browser windows follow the game window and repaint with it.
void LayoutWebBrowsers();
void RepaintWebBrowsers();

// Seeds the C library's random generator from the current time, draws one
// value from it, and returns the build's 16-character identity, the
// installation's network key (ReadNetworkSettings first).
const char* GetBuildIdentity();

}  // namespace kwal

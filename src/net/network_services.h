#pragma once
// What the application shell calls in the network services: the event-server
// client's start and stop, the clone opponent, the embedded web browsers and
// the build identity.

namespace kwal {

// Whether the client's worker thread was started.
int StartEventServerClient();
void StopEventServerClient();

// The clone opponent's mode and character code; 0 when there is none.
int CloneGetMode();
int CloneGetChar();
void CloneSetChar(int code);

// The open web browser windows follow the game window and repaint with it.
void LayoutWebBrowsers();
void RepaintWebBrowsers();

// Seeds the C library's random generator from the current time, draws one
// value from it, and returns the build's 16-character identity (not
// zero-terminated).
const char* GetBuildIdentity();

}  // namespace kwal

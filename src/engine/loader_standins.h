#pragma once
// STAND-IN for the archive files and the model slot table until they land:
// the archive layer's read-error flag (never raised without archives) and the
// release of every model at shut-down (nothing is loaded). Their own code
// replaces this file; its callers stay.

namespace kwal {

// The archive layer's read-error flag; false: no archive read has failed.
bool IsArchiveReadErrorSet();

// `ReleaseAllModels`: frees every model slot and bank (game shut-down).
void ReleaseAllModels();

}  // namespace kwal

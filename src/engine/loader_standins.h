#pragma once
// STAND-IN for the model slot table until it lands: the release of every
// model at shut-down (nothing is loaded). Its own code replaces this file;
// its callers stay.

namespace kwal {

// `ReleaseAllModels`: frees every model slot and bank (game shut-down).
void ReleaseAllModels();

}  // namespace kwal

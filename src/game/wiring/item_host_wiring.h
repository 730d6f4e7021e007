#pragma once
// The items' host in the running game: the side records, the word-box
// manager, the frame rate and time scale, time-slow, and (until they are
// built) the stand-ins of the in-game display and the drill mode.

namespace kwal {

class ItemHost;

ItemHost& GetGameItemHost();

}  // namespace kwal

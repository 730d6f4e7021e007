#pragma once
// The items' host in the running game: the side records, the word-box
// manager, the frame rate and time scale, time-slow, the drill mode's
// anchor, and (until it is built) the stand-in of the in-game display's
// bonus pop-up.

namespace kwal {

class ItemHost;

ItemHost& GetGameItemHost();

}  // namespace kwal

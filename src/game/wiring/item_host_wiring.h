#pragma once
// The items' host in the running game: the side records, the word-box
// manager, the frame rate and time scale, time-slow, the drill mode's
// anchor, and the in-game display's bonus notice.

namespace kwal {

class ItemHost;

ItemHost& GetGameItemHost();

}  // namespace kwal

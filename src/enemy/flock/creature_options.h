#pragma once
// The two display settings the flocks and swarms read at a death: the death
// display (0 and 1 show the broken parts of dying flock members and condors,
// 2 hides the condors' damaged look) and the dead bat's look (0 one model,
// 1 to 7 the other, any other value keeps the flying model). The game
// record has no bytes for them, so both keep their first value; tests set
// them.

namespace kwal {

int DeathDisplaySetting();
void SetDeathDisplaySetting(int value);
int BatDeathSetting();
void SetBatDeathSetting(int value);

}  // namespace kwal

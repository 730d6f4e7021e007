#!/usr/bin/env bash
# A second game shows its notice in a box drawn by the game's own executable,
# started afresh as its helper, on a private X server. Killed outright while
# the box is up, the game leaves no process behind: the helper and the
# process drawing its box end with it. Skipped (77) where there is no Xvfb.
# Usage: second_game_box.sh <kwal> <data folder> <work folder>
set -u
program=$1
data=$2
work=$3
command -v Xvfb >/dev/null 2>&1 || { echo "Xvfb is not installed: skipped"; exit 77; }
rm -rf "$work" && mkdir -p "$work/user" || exit 1
xvfb=""
game=""
cleanup() {
  [ -n "$game" ] && kill -9 "$game" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
}
trap cleanup EXIT

# A display of its own: Xvfb picks a free number and tells it.
mkfifo "$work/display"
Xvfb -displayfd 3 -nolisten tcp -screen 0 800x600x24 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
if ! read -r -t 30 number <"$work/display"; then
  echo "Xvfb did not start"
  cat "$work/xvfb.log"
  exit 1
fi
export DISPLAY=":$number" SDL_AUDIODRIVER=dummy

# The first game, as far as the second can tell: its lock is held here.
exec 9>"$work/user/KWAL_TRIAL_MUTEX.lock"
flock -n 9 || exit 1
"$program" --data-dir "$data" --user-dir "$work/user" >"$work/game.log" 2>&1 9>&- &
game=$!

# The box is up once the helper's group holds a second process: SDL draws
# the box in a process it starts from the helper.
helper=""
for _ in $(seq 300); do
  helper=$(pgrep -P "$game" | head -n 1)
  if [ -n "$helper" ] && [ "$(pgrep -g "$helper" | wc -l)" -ge 2 ]; then break; fi
  helper=""
  kill -0 "$game" 2>/dev/null || break
  sleep 0.1
done
if [ -z "$helper" ]; then
  echo "no box came up"
  cat "$work/game.log"
  exit 1
fi
group=$(pgrep -g "$helper" | tr '\n' ' ')
echo "the game $game, its box's processes: $group"

kill -9 "$game"
wait "$game" 2>/dev/null
game=""
# Nothing of the group may run on (a process ended but not yet reaped by
# whoever adopted it counts as gone).
left=""
for _ in $(seq 200); do
  left=""
  for process in $group; do
    if [ -e "/proc/$process" ] && [ "$(cut -d ' ' -f 3 "/proc/$process/stat" 2>/dev/null)" != Z ]; then
      left="$left $process"
    fi
  done
  [ -z "$left" ] && break
  sleep 0.1
done
if [ -n "$left" ]; then
  echo "left behind:$left"
  ps -o pid,stat,args -p "$(echo $left | tr ' ' ',')"
  kill -9 $left 2>/dev/null
  exit 1
fi
grep -q "another game is running" "$work/game.log" || { echo "the game did not see the first one"; cat "$work/game.log"; exit 1; }
echo "no process left"

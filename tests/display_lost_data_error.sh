#!/usr/bin/env bash
# A game that stops on damaged data shows the error in a box; when the X
# server goes away while the box is up, the game still ends with the data
# error's status 3 (not the X library's 1), having named the archive and the
# file inside it once. Skipped (77) where there is no Xvfb.
# Usage: display_lost_data_error.sh <kwal> <damage_afs_member> <data folder> <work folder>
set -u
program=$1
damager=$2
data=$3
work=$4
command -v Xvfb >/dev/null 2>&1 || { echo "Xvfb is not installed: skipped"; exit 77; }
rm -rf "$work" && mkdir -p "$work/user" || exit 1
# Every file links to the demo data but the damaged archive, a copy of its own.
cp -r --symbolic-link "$(realpath "$data")/." "$work/data" || exit 1
rm "$work/data/FS/CP.AFS" && cp "$data/FS/CP.AFS" "$work/data/FS/CP.AFS" || exit 1
# The first stage's rail zeroed inside a whole archive.
"$damager" "$work/data/FS/CP.AFS" 0 zero || exit 1
xvfb=""
game=""
cleanup() {
  [ -n "$game" ] && kill -9 "$game" 2>/dev/null
  [ -n "$xvfb" ] && kill -9 "$xvfb" 2>/dev/null
}
trap cleanup EXIT

mkfifo "$work/display"
Xvfb -displayfd 3 -nolisten tcp -screen 0 800x600x24 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
if ! read -r -t 30 number <"$work/display"; then
  echo "Xvfb did not start"
  cat "$work/xvfb.log"
  exit 1
fi
export DISPLAY=":$number" SDL_AUDIODRIVER=dummy

"$program" --stage 1 --data-dir "$work/data" --user-dir "$work/user" >"$work/game.log" 2>&1 &
game=$!

# The error box is up once the helper's group holds a second process.
helper=""
for _ in $(seq 1200); do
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

# The display server goes away under the box and the game.
kill -9 "$xvfb"
wait "$xvfb" 2>/dev/null
xvfb=""
status=""
for _ in $(seq 600); do
  if ! kill -0 "$game" 2>/dev/null; then
    wait "$game"
    status=$?
    break
  fi
  sleep 0.1
done
if [ -z "$status" ]; then
  echo "the game did not end without its display"
  cat "$work/game.log"
  exit 1
fi
game=""
cat "$work/game.log"
named=$(grep -c '^kwal error: KZ_ERROR: .*CP\.AFS" cannot be used: its file 0 (' "$work/game.log")
if [ "$status" != 3 ] || [ "$named" != 1 ]; then
  echo "the game ended with status $status, naming the archive and its file $named times"
  exit 1
fi
echo "status 3, the archive and its file named once"

#!/bin/sh
# Runs a command under a virtual X server of its own, so that X tests run side by side:
#   under-xvfb.sh [--screen WxHxD] [--window-manager JWMRC] COMMAND [ARGUMENTS...]
# The server picks a free display number itself (-displayfd) and admits only clients holding its
# cookie. With --window-manager a jwm with that configuration runs beside the command. As the
# emulator of a test executable, listing the tests (--gtest_list_tests) needs no server.
set -eu
case "${2:-}" in
--gtest_list_tests) exec "$@" ;;
esac

# The default screen is one on which the game's window opens at its game size, 1024 x 768, so that
# a point of the game area is the same point of the window.
screen=1120x840x24
window_manager=
while :; do
  case "${1:-}" in
  --screen) screen=$2; shift 2 ;;
  --window-manager) window_manager=$2; shift 2 ;;
  *) break ;;
  esac
done

folder=$(mktemp -d "${TMPDIR:-/tmp}/xvfb.XXXXXX")
server=
manager=
cleanup() {
  [ -z "$manager" ] || kill "$manager" 2>/dev/null || true
  if [ -n "$server" ]; then
    kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
  fi
  rm -rf "$folder"
}
trap cleanup EXIT
trap 'exit 143' TERM
trap 'exit 130' INT

# The server loads every cookie of its file whatever display the entry names; the client's entry
# names the display the server picked.
export XAUTHORITY="$folder/authority"
cookie=$(mcookie)
: >"$XAUTHORITY"
xauth -q add :0 . "$cookie"
mkfifo "$folder/display"
# -noreset: a server resets when its last client leaves and refuses the connections made meanwhile,
# as when a test starts the game again or a tool connects right after the game closed its window.
Xvfb -displayfd 3 -auth "$XAUTHORITY" -nolisten tcp -noreset -screen 0 "$screen" \
  3>"$folder/display" 2>"$folder/server.log" &
server=$!
# The server writes its display number once it takes connections; nothing when it fails to start.
read -r number <"$folder/display" || true
if [ -z "${number:-}" ]; then
  echo "under-xvfb.sh: the X server did not start:" >&2
  cat "$folder/server.log" >&2
  exit 1
fi
xauth -q add ":$number" . "$cookie"
export DISPLAY=":$number"
# Mesa's software renderer draws on the calling thread: its worker threads cost the program a third
# more processor time for the same frames, and the tests already run side by side on every core.
: "${LP_NUM_THREADS:=0}"
export LP_NUM_THREADS

if [ -n "$window_manager" ]; then
  jwm -f "$window_manager" 2>/dev/null &
  manager=$!
fi
status=0
"$@" || status=$?
exit "$status"

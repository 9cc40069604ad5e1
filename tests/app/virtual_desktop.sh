# A desktop of its own for a check of the workbench: a virtual X display
# with openbox as its window manager, driven with xdotool as a user drives
# it. Sourced by the check, whose exit trap calls end_desktop. Waits poll
# with a bound instead of sleeping a fixed time.

# Exit status that CTest reports as a skipped test.
SKIPPED=77

desktop_pids=""

fail() {
  echo "$*" >&2
  exit 1
}

# need TOOL...: skips the check when one of the tools is missing.
need() {
  for tool in "$@"; do
    command -v "$tool" >/dev/null 2>&1 ||
      { echo "skipped: $tool is not installed (tools/test installs it)"; exit "$SKIPPED"; }
  done
}

# wait_until SECONDS COMMAND...: true once COMMAND succeeds, false when it
# has not within SECONDS.
wait_until() {
  deadline=$(($(date +%s) + $1))
  shift
  until "$@"; do
    test "$(date +%s)" -lt "$deadline" || return 1
    sleep 0.1
  done
}

# start_desktop WORKDIR: a 1280x1024 display in DISPLAY, its window manager
# running.
start_desktop() {
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$1/display" >"$1/xvfb.log" 2>&1 &
  desktop_pids="$! $desktop_pids"
  wait_until 20 test -s "$1/display" || fail "Xvfb did not start: $(cat "$1/xvfb.log")"
  DISPLAY=:$(cat "$1/display")
  export DISPLAY
  openbox --startup "touch $1/wm-ready" >"$1/openbox.log" 2>&1 &
  desktop_pids="$! $desktop_pids"
  wait_until 20 test -e "$1/wm-ready" || fail "openbox did not start: $(cat "$1/openbox.log")"
}

# desktop_with_example EXAMPLES_DIR NAME: a copy of the example in
# $scratch/doc, a fresh folder, and the desktop started; both go at exit.
desktop_with_example() {
  need Xvfb openbox xdotool
  scratch=$(mktemp -d) || exit 1
  trap 'end_desktop; rm -rf "$scratch"' EXIT
  cp -R "$1/$2" "$scratch/doc" || fail "cannot copy the example"
  start_desktop "$scratch"
}

# started PID: the process is ended with the desktop, before it.
started() {
  desktop_pids="$1 $desktop_pids"
}

end_desktop() {
  for pid in $desktop_pids; do
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
  done
}

# window_named REGEX: the id of a shown window whose whole title matches.
window_named() {
  xdotool search --onlyvisible --name "^($1)\$" 2>/dev/null | head -n 1
}

# wait_for_window SECONDS REGEX: prints the window's id once it is shown.
wait_for_window() {
  wait_until "$1" has_window "$2" && window_named "$2"
}

has_window() {
  test -n "$(window_named "$1")"
}

# is_active ID: the window has the window manager's focus.
is_active() {
  test "$(xdotool getactivewindow 2>/dev/null)" = "$1"
}

# The Help button of an error box opens the page in front of the box, in a
# window the user can type in at once while the box is open; after OK the
# page is still in front.
#   sh help_over_error_box.sh VARNEL EXAMPLES_DIR
run=$1
examples=$2
. "$(dirname "$0")/virtual_desktop.sh"
desktop_with_example "$examples" function-plot
# A main input that does not compile: Execute reports it in a box with Help.
printf '(1+' >"$scratch/doc/function-plot.vnl"

cd "$scratch/doc" || exit 1
env -u QT_QPA_PLATFORM "$run" function-plot.vnl >"$scratch/varnel.log" 2>&1 &
started $!
log() { cat "$scratch/varnel.log"; }

main=$(wait_for_window 30 '.*function-plot.*') || fail "the document did not open: $(log)"
wait_until 10 is_active "$main" || fail "the main window did not get the focus"
xdotool key ctrl+e
box=$(wait_for_window 10 'Varnel') || fail "Execute showed no error box: $(log)"
wait_until 10 is_active "$box" || fail "the error box did not get the focus"

xdotool key alt+h
help=$(wait_for_window 10 '.* - Varnel Help') || fail "Help showed no help window"
wait_until 10 is_active "$help" || fail "the help window is not in front of the box"
# The filter takes what is typed, and Enter opens the first page found.
xdotool type --delay 10 WHILE
xdotool key Return
wait_until 10 has_window 'WHILE - Varnel Help' ||
  fail "the help window did not take the keys while the box was open"

xdotool windowactivate --sync "$box" || fail "the box cannot be brought back"
xdotool key Return
wait_until 10 eval '! has_window Varnel' || fail "Enter in the box did not close it"
wait_until 10 is_active "$help" || fail "after OK the help window is not in front"

# A click on a document window makes it the active one, also right after
# the Open dialog, where the name was typed and the dialog's completion list
# was still open when Enter took the name. Which window is active shows in
# what Configure (Ctrl+F) does: the main input window answers with a box,
# an output window with the View Setup dialog.
#   sh click_activates_window.sh VARNEL EXAMPLES_DIR
run=$1
examples=$2
. "$(dirname "$0")/virtual_desktop.sh"
desktop_with_example "$examples" function-plot

cd "$scratch/doc" || exit 1
env -u QT_QPA_PLATFORM "$run" >"$scratch/varnel.log" 2>&1 &
varnel=$!
started "$varnel"
log() { cat "$scratch/varnel.log"; }

dialog=$(wait_for_window 30 'Open Equation') || fail "no Open dialog: $(log)"
wait_until 10 is_active "$dialog" || fail "the Open dialog did not get the focus"
shown=$(xdotool search --onlyvisible --pid "$varnel" | wc -l)
xdotool type --delay 10 "$scratch/doc/function-plot.vnl"
more_shown() { test "$(xdotool search --onlyvisible --pid "$varnel" | wc -l)" -gt "$shown"; }
# The completion list comes once the dialog has read the folder.
wait_until 10 more_shown || fail "the Open dialog showed no completion list"
xdotool key Return
main=$(wait_for_window 30 '.*function-plot.*') || fail "the document did not open: $(log)"

# The windows as the example's layout places them in the area below the
# menu bar and the toolbar: the plot on the left, from the top to y 620, the
# main input at the top right, from x 860 to 1360 and down to y 200. The
# points clicked are inside them for any bar height below 140 pixels.
eval "$(xdotool getwindowgeometry --shell "$main")"
main_input_x=$((X + 1100))
main_input_y=$((Y + 180))
plot_x=$((X + 430))
plot_y=$((Y + 400))

configure_answer() {
  wait_until 10 has_window 'Varnel|View Setup' || return 1
  if has_window 'View Setup'; then echo "View Setup"; else echo "box"; fi
}

# click_and_configure X Y EXPECTED WINDOW_NAME
click_and_configure() {
  xdotool mousemove "$1" "$2" click 1
  xdotool key ctrl+f
  answer=$(configure_answer) || fail "Ctrl+F after a click on the $4 window showed nothing"
  test "$answer" = "$3" ||
    fail "Ctrl+F after a click on the $4 window went to another window: $answer"
  # OK closes the box, Escape the dialog.
  if test "$answer" = box; then xdotool key Return; else xdotool key Escape; fi
  wait_until 10 eval '! has_window "Varnel|View Setup"' || fail "the $3 did not close"
}

click_and_configure "$main_input_x" "$main_input_y" box "Main Input"
click_and_configure "$plot_x" "$plot_y" "View Setup" Plot
click_and_configure "$main_input_x" "$main_input_y" box "Main Input"

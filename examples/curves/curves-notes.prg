"Curves: the program of the Notes view. It prints, for every curve, its
 kind, its range of t and its pen, where it reaches and how long it is,
 all computed by the main program.";

CLEARVIEW(0);
notes.say(notes.text) := {PRINTF("%s", notes.text + cv.nl)};

notes.extent(notes.k) := {
  "reaches x from " + cv.show(cv.lefts[notes.k]) + " to " + cv.show(cv.rights[notes.k])
  + ", y from " + cv.show(cv.bottoms[notes.k]) + " to " + cv.show(cv.tops[notes.k])};

notes.curve(notes.k) := {
  notes.say(cv.show(notes.k + 1) + ". " + cv.names[notes.k]);
  notes.say("   " + cv.kinds[notes.k] + ", t from " + cv.show(cv.froms[notes.k]) + " to "
            + cv.show(cv.tos[notes.k]) + " in " + cv.show(cv.steps) + " steps, pen "
            + cv.show(cv.widths[notes.k]) + " points");
  IF(cv.defined[notes.k] == 0, {notes.say("   no point: the formulas give no number")}, {
    IF(cv.defined[notes.k] <= cv.steps, {
      notes.say("   no point at " + cv.show(cv.steps + 1 - cv.defined[notes.k]) + " of the "
                + cv.show(cv.steps + 1) + " values of t")}, {0});
    notes.say("   " + notes.extent(notes.k));
    notes.say("   length " + cv.show(cv.lengths[notes.k]))});
  notes.say("")};

notes.print(notes.unused) := {
  notes.say(cv.title);
  notes.say("");
  notes.k := 0;
  WHILE({notes.k < cv.count}, {notes.curve(notes.k); notes.k := notes.k + 1});
  0};

IF(STRLEN(cv.problem) > 0, {notes.say("There are no curves."); notes.say(cv.problem)},
   {notes.print(0)})

"Function plot: the main program.

 The main input is a small program of its own that defines the function f
 and the range of x, for example

     f(x) := {SIN(x) * x};
     from := -10;
     to := 10

 and may also set ymin and ymax (the range of y the plot shows; without
 them it shows all of f) and step (the distance between two rows of the
 table of values).

 This program runs the main input, checks it, works out f at many points
 across the range, chooses the ticks of both axes, computes the table and
 what the table's notes say, and then runs the programs of the two views,
 Plot and Values, which draw and print what was computed here.

 A text standing alone, like this one, is a comment. Every name of the
 template begins with fp. (the views' own names with graph. and table.),
 so that it never changes a name of the main input.";

fp.nl := CHR(10);
fp.quote := CHR(34);
"The curve is drawn through this many steps: a step is about a pixel of a
 large picture, so the curve looks smooth at any size.";
fp.samples := 1000;
"A window holds about 32,000 characters of output: 200 rows fit well.";
fp.maxrows := 200;
"The last row is taken when the steps reach it up to rounding: 0.1 * 3 is
 not quite 0.3.";
fp.slack := 0.000000001;
"The axes need a range that is wide compared with where it lies: from 1000
 to 1000.000000001 has no ticks that can be told apart.";
fp.narrowest := 0.000001;


"--- Texts of numbers -------------------------------------------------";

"A number that can be shown: a long, or a double that is neither infinite
 nor a NaN (a NaN fails every >= comparison, even with itself).";
fp.isnumber(fp.v) := {
  IF(VALID(fp.v) == -1, {1}, {
    IF(VALID(fp.v) == -2, {(fp.v >= fp.v) && (ABS(fp.v) < 1e300)}, {0})})};

"The shortest text of a number: six significant digits.";
fp.show(fp.v) := {IF(VALID(fp.v) == -1, {ANYTOS("%ld", fp.v)}, {ANYTOS("%lg", fp.v)})};

"v with d decimals; a value that rounds to zero is shown as 0, never as -0.";
fp.fixed(fp.v, fp.d) := {
  ANYTOS("%1." + ANYTOS("%ld", fp.d) + "lf",
         IF(ABS(fp.v) < 0.5 * POW(10, -fp.d), 0.0, fp.v + 0.0))};

"The fewest decimals, at most eight, that show v exactly: a step of 0.25
 gives values with two decimals, a step of 2 whole numbers.";
fp.hasfraction(fp.w) := {ABS(fp.w - LONG(fp.w)) > 0.000001 * ABS(fp.w)};
fp.decimalsof(fp.v) := {
  fp.dd := 0;
  WHILE({(fp.dd < 8) && (ABS(fp.v) * POW(10, fp.dd) < 1e9)
         && fp.hasfraction(ABS(fp.v) * POW(10, fp.dd))},
        {fp.dd := fp.dd + 1});
  fp.dd};

fp.padleft(fp.s, fp.w) := {WHILE({STRLEN(fp.s) < fp.w}, {fp.s := " " + fp.s}); fp.s};
fp.padright(fp.s, fp.w) := {WHILE({STRLEN(fp.s) < fp.w}, {fp.s := fp.s + " "}); fp.s};
fp.repeated(fp.c, fp.k) := {fp.r := ""; WHILE({STRLEN(fp.r) < fp.k}, {fp.r := fp.r + fp.c}); fp.r};

"The labels of an axis whose ticks lie step apart and reach as far as
 biggest from zero: fixed decimals as the step needs them, or the exponent
 form with as many digits as tell two ticks apart when the numbers are too
 long for fixed decimals.";
fp.labelformat(fp.step, fp.biggest) := {
  fp.places := fp.decimalsof(fp.step);
  IF((fp.biggest < 1e7) && (fp.places <= 6), {"%1." + ANYTOS("%ld", fp.places) + "lf"}, {
    fp.places := TRUNC(LOG10(fp.biggest)) - TRUNC(LOG10(fp.step) + fp.slack);
    "%1." + ANYTOS("%ld", MAX(0, MIN(fp.places, 12))) + "le"})};
fp.label(fp.v, fp.format) := {
  ANYTOS(fp.format, IF(ABS(fp.v) < fp.slack * fp.slack, 0.0, fp.v + 0.0))};


"--- Refusing a main input that cannot make a plot ---------------------";

"Both views say why there is no plot, then the run ends with the message.";
fp.refuse(fp.why) := {fp.problem := fp.why; EXECVIEWTEMPLATES(0); ABORT(fp.why)};

"A value the main input must set: missing, or not a finite number.";
fp.requirenumber(fp.v, fp.what, fp.meaning, fp.example) := {
  IF(VALID(fp.v) == 0, {
    fp.refuse("The main input does not set " + fp.what + ", " + fp.meaning
              + ". Add for example" + fp.nl + "    " + fp.example)}, {0});
  fp.requireoptional(fp.v, fp.what, fp.example)};

"A value the main input may leave out; when it is set it must be a number.";
fp.requireoptional(fp.v, fp.what, fp.example) := {
  IF((VALID(fp.v) == 0) || fp.isnumber(fp.v), {0}, {
    fp.refuse("The value of " + fp.what + " must be a number, as in"
              + fp.nl + "    " + fp.example)})};

"A range from lo to hi: lo below hi, and wide enough for ticks.";
fp.requirerange(fp.lo, fp.hi, fp.names) := {
  IF(fp.lo < fp.hi, {0}, {
    fp.refuse("The range " + fp.names + " is empty: " + fp.show(fp.lo) + " is not less than "
              + fp.show(fp.hi) + ". Give the smaller value first.")});
  IF(fp.hi - fp.lo >= fp.narrowest * MAX(ABS(fp.lo), ABS(fp.hi)), {0}, {
    fp.refuse("The range " + fp.names + " (" + ANYTOS("%1.12lg", fp.lo) + " to "
              + ANYTOS("%1.12lg", fp.hi) + ") is too narrow to be drawn: make it wider.")})};

fp.checkinput(fp.unused) := {
  IF(STRLEN(GETFUNCDEF("f(x)")) == 0, {
    fp.refuse("The main input defines no function f. Give its formula in braces, as in"
              + fp.nl + "    f(x) := {SIN(x) * x}")}, {0});
  fp.requirenumber(from, "from", "the first x of the plot", "from := -10");
  fp.requirenumber(to, "to", "the last x of the plot", "to := 10");
  fp.requirerange(from + 0.0, to + 0.0, "from .. to");
  fp.requireoptional(ymin, "ymin", "ymin := -5");
  fp.requireoptional(ymax, "ymax", "ymax := 5");
  IF(VALID(ymin) == VALID(ymax), {0}, {
    fp.refuse("Set both ymin and ymax, or neither: the plot then shows all of f.")});
  IF(VALID(ymin) == 0, {0}, {fp.requirerange(ymin + 0.0, ymax + 0.0, "ymin .. ymax")});
  fp.requireoptional(step, "step", "step := 0.5");
  IF(VALID(step) == 0, {0}, {
    IF(step > 0, {0}, {
      fp.refuse("The step must be greater than 0; it is " + fp.show(step) + ".")});
    IF((to - from) / (step + 0.0) + fp.slack < fp.maxrows, {0}, {
      fp.refuse("From " + fp.show(from) + " to " + fp.show(to) + " in steps of "
                + fp.show(step) + " the table would have more than "
                + fp.show(fp.maxrows) + " rows. Choose a step of at least "
                + fp.show((to - from) / (fp.maxrows - 1.0)) + ".")})});
  0};


"--- The values of f ---------------------------------------------------";

"f(x) at one x: a double, or NOT VALID where f gives no number (a value
 that is not valid, an infinity or a NaN). Any other value is refused.";
fp.valueat(fp.at) := {
  fp.got := f(fp.at);
  IF(fp.isnumber(fp.got), {fp.got + 0.0}, {
    IF((VALID(fp.got) == 0) || (VALID(fp.got) == -2), {fp.nothing}, {
      fp.refuse("f must give a number, but at " + fp.parameter + " = " + fp.show(fp.at)
                + " it gives "
                + IF(VALID(fp.got) == -4, {"the text " + fp.quote + fp.got + fp.quote},
                     {"a value that is not a number"}) + ".")})})};

"Every point the curve is drawn through, and the least and the greatest of
 the values there.";
fp.computesamples(fp.unused) := {
  fp.defined := 0;
  fp.i := 0;
  WHILE({fp.i <= fp.samples}, {
    fp.xs[fp.i] := fp.from + (fp.to - fp.from) * fp.i / fp.samples;
    fp.ys[fp.i] := fp.valueat(fp.xs[fp.i]);
    IF(VALID(fp.ys[fp.i]) != 0, {
      fp.defined := fp.defined + 1;
      IF(fp.defined == 1, {fp.least := fp.ys[fp.i]; fp.greatest := fp.ys[fp.i]}, {
        fp.least := MIN(fp.least, fp.ys[fp.i]);
        fp.greatest := MAX(fp.greatest, fp.ys[fp.i])})}, {0});
    fp.i := fp.i + 1});
  IF(fp.defined > 0, {0}, {
    fp.refuse("f gives no number at any " + fp.parameter + " from " + fp.show(fp.from)
              + " to " + fp.show(fp.to) + ", so there is nothing to draw.")})};

"The x of the points where f takes the value v, as in x = -7.98 and
 x = 7.98; after four of them the rest are only counted.";
fp.separator(fp.k, fp.n) := {IF(fp.k == 1, {""}, {IF(fp.k == fp.n, {" and "}, {", "})})};
fp.wherevalue(fp.v) := {
  fp.total := 0;
  fp.i := 0;
  WHILE({fp.i <= fp.samples}, {
    IF(VALID(fp.ys[fp.i]) != 0, {IF(fp.ys[fp.i] == fp.v, {fp.total := fp.total + 1}, {0})},
       {0});
    fp.i := fp.i + 1});
  fp.list := "";
  fp.listed := 0;
  fp.i := 0;
  WHILE({(fp.i <= fp.samples) && (fp.listed < 4)}, {
    IF(VALID(fp.ys[fp.i]) != 0, {
      IF(fp.ys[fp.i] == fp.v, {
        fp.listed := fp.listed + 1;
        fp.list := fp.list + fp.separator(fp.listed, fp.total) + fp.parameter + " = "
                   + fp.show(fp.xs[fp.i])}, {0})}, {0});
    fp.i := fp.i + 1});
  IF(fp.total == fp.defined, {"every " + fp.parameter + " of the plot"}, {
    IF(fp.total > 4, {fp.list + " and " + fp.show(fp.total - 4) + " more"}, {fp.list})})};

"Zeros: a point where f is 0, or a change of sign between two neighbouring
 points, narrowed down by halving the step where f changes its sign. Where
 f jumps across a pole (TAN at pi / 2) the sign changes too, but f grows
 as the step narrows down: that is no zero.";
fp.narrowzero(fp.left, fp.right, fp.leftvalue) := {
  fp.halvings := 0;
  WHILE({fp.halvings < 60}, {
    fp.middle := (fp.left + fp.right) / 2;
    fp.middlevalue := fp.valueat(fp.middle);
    IF(VALID(fp.middlevalue) == 0, {fp.halvings := 60}, {
      IF(fp.middlevalue == 0, {fp.left := fp.middle; fp.right := fp.middle; fp.halvings := 60}, {
        IF((fp.middlevalue < 0) == (fp.leftvalue < 0),
           {fp.left := fp.middle; fp.leftvalue := fp.middlevalue},
           {fp.right := fp.middle});
        fp.halvings := fp.halvings + 1})})});
  (fp.left + fp.right) / 2};
fp.addzero(fp.left, fp.right, fp.leftvalue, fp.rightvalue) := {
  fp.found := fp.narrowzero(fp.left, fp.right, fp.leftvalue);
  fp.foundvalue := fp.valueat(fp.found);
  IF(VALID(fp.foundvalue) == 0, {0}, {
    IF(ABS(fp.foundvalue) <= MIN(ABS(fp.leftvalue), ABS(fp.rightvalue)), {
      fp.zeroat[fp.zeros] := fp.found;
      fp.zeros := fp.zeros + 1}, {0})})};
fp.computezeros(fp.unused) := {
  fp.zeros := 0;
  fp.i := 0;
  WHILE({fp.i <= fp.samples}, {
    IF(VALID(fp.ys[fp.i]) != 0, {
      IF(fp.ys[fp.i] == 0, {fp.zeroat[fp.zeros] := fp.xs[fp.i]; fp.zeros := fp.zeros + 1}, {
        IF(fp.i < fp.samples, {
          IF(VALID(fp.ys[fp.i + 1]) != 0, {
            IF(fp.ys[fp.i] * fp.ys[fp.i + 1] < 0, {
              fp.addzero(fp.xs[fp.i], fp.xs[fp.i + 1], fp.ys[fp.i], fp.ys[fp.i + 1])},
              {0})}, {0})}, {0})})}, {0});
    fp.i := fp.i + 1});
  0};


"--- The axes ----------------------------------------------------------";

"The step between two ticks of an axis from lo to hi with about count
 ticks: 1, 2 or 5 times a power of ten.";
fp.nicestep(fp.lo, fp.hi, fp.count) := {
  fp.raw := (fp.hi - fp.lo) / fp.count;
  fp.power := POW(10, TRUNC(LOG10(fp.raw) + fp.slack));
  fp.ratio := fp.raw / fp.power;
  fp.power * IF(fp.ratio < 1.5, 1, IF(fp.ratio < 3.5, 2, IF(fp.ratio < 7.5, 5, 10)))};

"The ticks of an axis: the multiples of the step from lo to hi, numbered
 first .. last (tick k is at k * step).";
fp.firsttick(fp.lo, fp.step) := {-TRUNC(-fp.lo / fp.step + fp.slack)};
fp.lasttick(fp.hi, fp.step) := {TRUNC(fp.hi / fp.step + fp.slack)};

"The x axis spans exactly from .. to; its ticks are chosen so that their
 labels do not run into each other on the plot (the Plot view says how wide
 they may be).";
fp.chooseaxisx(fp.unused) := {
  fp.xstep := fp.nicestep(fp.from, fp.to, 8);
  fp.xformat := fp.labelformat(fp.xstep, MAX(ABS(fp.from), ABS(fp.to)));
  fp.xfirst := fp.firsttick(fp.from, fp.xstep);
  fp.xlast := fp.lasttick(fp.to, fp.xstep)};

"The y axis spans ymin .. ymax when they are given; otherwise it reaches
 from the least to the greatest value, widened to the ticks around them.
 Values too close together for ticks (those of a constant f) get a tenth
 of their size as room above and below, or 1 around 0.";
fp.chooseaxisy(fp.unused) := {
  IF(VALID(ymin) != 0, {fp.ylow := ymin + 0.0; fp.yhigh := ymax + 0.0; fp.yfixed := 1}, {
    fp.yfixed := 0;
    fp.ylow := fp.least;
    fp.yhigh := fp.greatest;
    fp.size := MAX(ABS(fp.ylow), ABS(fp.yhigh));
    IF(fp.yhigh - fp.ylow >= fp.size * fp.narrowest * 10, {0}, {
      fp.spread := IF(fp.size > 0, {fp.size * 0.1}, {1.0});
      fp.ylow := fp.ylow - fp.spread;
      fp.yhigh := fp.yhigh + fp.spread})});
  fp.ystep := fp.nicestep(fp.ylow, fp.yhigh, 6);
  IF(fp.yfixed, {0}, {
    fp.ylow := TRUNC(fp.ylow / fp.ystep + fp.slack) * fp.ystep;
    fp.yhigh := -TRUNC(-fp.yhigh / fp.ystep + fp.slack) * fp.ystep});
  fp.yformat := fp.labelformat(fp.ystep, MAX(ABS(fp.ylow), ABS(fp.yhigh)));
  fp.yfirst := fp.firsttick(fp.ylow, fp.ystep);
  fp.ylast := fp.lasttick(fp.yhigh, fp.ystep)};


"--- The table ---------------------------------------------------------";

"Rows from the first x in steps of step, or of half the distance between
 two ticks of the x axis, up to the last x that the steps reach.";
fp.computetable(fp.unused) := {
  fp.step := IF(VALID(step) != 0, {step + 0.0}, {fp.xstep / 2});
  fp.rows := TRUNC((fp.to - fp.from) / fp.step + fp.slack) + 1;
  fp.xdecimals := MAX(fp.decimalsof(fp.from), fp.decimalsof(fp.step));
  fp.i := 0;
  WHILE({fp.i < fp.rows}, {
    fp.tablex[fp.i] := fp.from + fp.i * fp.step;
    fp.tabley[fp.i] := fp.valueat(fp.tablex[fp.i]);
    fp.i := fp.i + 1});
  0};


"--- The run -----------------------------------------------------------";

"Before each step that may fail, both views are made to say what went
 wrong should it fail, so that no old plot stays beside an error message.";
fp.onfailure(fp.why) := {fp.problem := fp.why; EXECVIEWTEMPLATES(0)};

fp.onfailure("The main input could not be run: see the error message.");
EXECUTE(GETCONFIG(0));
fp.checkinput(0);

fp.definition := GETFUNCDEF("f(x)");
fp.parameter := STRMID(fp.definition, 2, FINDCHAR(fp.definition, ")") - 2);
fp.formula := STRMID(fp.definition, FINDCHAR(fp.definition, ")") + 4,
                     STRLEN(fp.definition) - FINDCHAR(fp.definition, ")") - 5);
fp.fname := "f(" + fp.parameter + ")";
fp.from := from + 0.0;
fp.to := to + 0.0;

fp.onfailure("f could not be worked out at every x of the plot: see the error message."
             + fp.nl + "Where f has no value, let it give a name that is never set, as in"
             + fp.nl + "    f(x) := {IF(x != 0, {1 / x}, {undefined})}");
fp.computesamples(0);
fp.computezeros(0);
fp.chooseaxisx(0);
fp.chooseaxisy(0);
fp.computetable(0);

fp.problem := "";
EXECVIEWTEMPLATES(0)
